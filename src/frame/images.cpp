/*
 * Draws every picture the program shows with QPainter, at the size asked for, onto a transparent
 * pixmap. artwork() is the single entry by name: it turns a name into one of the drawing
 * functions, and turns "portfolio<n>" into a pie chart of that portfolio. The start-up picture,
 * the coin and the arrow pass through kept(), which stores one pixmap for each picture and size
 * for the whole run. Every other picture is drawn anew on each call. The four group icons come
 * plain or on a raised grey or cyan face, picked by a suffix on the name.
 */
#include "frame/images.h"

#include "core/portfolios.h"

#include <QFontMetricsF>
#include <QHash>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <QTransform>

namespace {
QPixmap blank(QSize size)
{
    // Transparent, so any part the drawing leaves untouched shows what lies behind the picture;
    // artwork() turns an empty size into 1x1 before it gets here.
    QPixmap pm(size);
    pm.fill(Qt::transparent);
    return pm;
}

// The pictures shade from top to bottom only: an antialiased fill with any
// other gradient makes Qt's raster engine start its thread pool, which costs
// more than the whole picture.
void draw_coin(QPainter& p, QRectF r)
{
    QLinearGradient g(r.topLeft(), r.bottomLeft());
    g.setColorAt(0, QColor(255, 236, 140));
    g.setColorAt(1, QColor(200, 150, 20));
    p.setBrush(g);
    // The outline grows with the coin, a sixteenth of its width and at least 1 pixel: 1 pixel on a
    // 16-pixel icon, 4 on a 64-pixel one.
    p.setPen(QPen(QColor(140, 100, 0), std::max(1.0, r.width() / 16)));
    p.drawEllipse(r);
    QFont f(QStringLiteral("Liberation Serif"));
    f.setBold(true);
    // The "$" is 62% of the coin's height, and at least 6 pixels: a 16-pixel coin gives int(9.92)
    // = 9.
    f.setPixelSize(std::max(6, int(r.height() * 0.62)));
    p.setFont(f);
    p.setPen(QColor(120, 80, 0));
    p.drawText(r, Qt::AlignCenter, QStringLiteral("$"));
}
} // namespace

static QPixmap draw_startup_image(QSize size)
{
    QPixmap pm = blank(size);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    const qreal w = size.width(), h = size.height();

    QLinearGradient sky(0, 0, 0, h);
    sky.setColorAt(0, QColor(255, 255, 255));
    sky.setColorAt(1, QColor(210, 235, 250));
    p.setPen(QPen(QColor(0, 0, 128), 2));
    p.setBrush(sky);
    p.drawRoundedRect(QRectF(1, 1, w - 2, h - 2), 8, 8);

    // Sun rising behind the bars.
    QLinearGradient sun(QPointF(0, h * 0.17), QPointF(0, h * 0.39));
    sun.setColorAt(0, QColor(255, 230, 120));
    sun.setColorAt(1, QColor(255, 170, 40));
    p.setPen(Qt::NoPen);
    p.setBrush(sun);
    p.drawEllipse(QPointF(w * 0.78, h * 0.28), w * 0.11, w * 0.11);

    // Bars growing year after year.
    const int bars = 6;
    // The bars stand on a base line at 86% of the height and share the middle 80% of the width;
    // each bar fills 62% of its slot. At w = 400 the span is 320, each slot 53.3 and each bar 33.1
    // wide.
    const qreal base = h * 0.86, left = w * 0.1, span = w * 0.8;
    const qreal bw = span / bars * 0.62;
    for (int i = 0; i < bars; ++i) {
        // Each bar is 9% of the height taller than the one before, from 16% up to 61%; at h = 300
        // that is 48, 75, 102, 129, 156 and 183 pixels.
        const qreal bh = h * (0.16 + 0.09 * i);
        QRectF r(left + i * span / bars, base - bh, bw, bh);
        QLinearGradient g(r.topLeft(), r.bottomLeft());
        g.setColorAt(0, QColor(40, 90, 200));
        g.setColorAt(1, QColor(10, 40, 130));
        p.setBrush(g);
        p.drawRect(r);
    }
    // Rising line over the bars.
    QPainterPath line;
    for (int i = 0; i < bars; ++i) {
        // A point sits over the middle of each bar, at 24% plus 10% per bar above the base. It
        // stays above the bar top by 8% of the height for the first bar and 13% for the last, so
        // the line never cuts a bar.
        const QPointF pt(left + i * span / bars + bw / 2, base - h * (0.24 + 0.1 * i));
        if (i == 0)
            line.moveTo(pt);
        else
            line.lineTo(pt);
    }
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(0, 140, 60), std::max(2.0, w / 60), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(line);
    p.setPen(QPen(QColor(0, 0, 128), 2));
    p.drawLine(QPointF(w * 0.06, base), QPointF(w * 0.94, base));

    // Both sides of the coin are taken from the width, so it stays round when the picture is not
    // square.
    draw_coin(p, QRectF(w * 0.08, h * 0.08, w * 0.18, w * 0.18));
    return pm;
}

static QPixmap draw_small_image(QSize size)
{
    QPixmap pm = blank(size);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    // Inset by half a pixel, so that a 1-pixel antialiased outline falls on whole pixels and is
    // not cut off at the edge.
    draw_coin(p, QRectF(0.5, 0.5, size.width() - 1.0, size.height() - 1.0));
    return pm;
}

static QPixmap draw_arrow_image(QSize size)
{
    QPixmap pm = blank(size);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    const qreal w = size.width(), h = size.height();
    QPolygonF arrow;
    // Seven points: a shaft from 8% to 58% of the width between 34% and 66% of the height, then a
    // head whose tip is at 94%, half way down.
    arrow << QPointF(w * 0.08, h * 0.34) << QPointF(w * 0.58, h * 0.34) << QPointF(w * 0.58, h * 0.1)
          << QPointF(w * 0.94, h * 0.5) << QPointF(w * 0.58, h * 0.9) << QPointF(w * 0.58, h * 0.66)
          << QPointF(w * 0.08, h * 0.66);
    QLinearGradient g(0, 0, 0, h);
    g.setColorAt(0, QColor(60, 200, 90));
    g.setColorAt(1, QColor(0, 120, 40));
    p.setBrush(g);
    p.setPen(QPen(QColor(0, 80, 20), 1));
    p.drawPolygon(arrow);
    return pm;
}

QPixmap notice_image(QSize size)
{
    QPixmap pm = blank(size);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF r(1, 1, size.width() - 2.0, size.height() - 2.0);
    p.setBrush(QColor(255, 210, 40));
    p.setPen(QPen(QColor(140, 90, 0), 1.5));
    QPolygonF tri;
    // The point of the triangle is at the top centre, and its base lies on the bottom edge.
    tri << QPointF(r.center().x(), r.top()) << r.bottomRight() << r.bottomLeft();
    p.drawPolygon(tri);
    QFont f(QStringLiteral("Liberation Sans"));
    f.setBold(true);
    f.setPixelSize(int(r.height() * 0.6));
    p.setFont(f);
    p.setPen(Qt::black);
    // The text box starts a quarter of the height lower, so the "!" sits in the wider lower part
    // of the triangle.
    p.drawText(r.adjusted(0, r.height() * 0.25, 0, 0), Qt::AlignCenter, QStringLiteral("!"));
    return pm;
}

namespace {
// The start-up screen's pictures, drawn once for each size and kept, so
// that showing the screen again, or painting it, never draws them anew.
QPixmap kept(int which, QSize size, QPixmap (*draw)(QSize))
{
    // Kept for the whole run (never destroyed: pixmaps must not outlive
    // the application object).
    static auto* pictures = new QHash<QPair<int, QPair<int, int>>, QPixmap>;
    // The key is the picture's number plus its width and height, so each size is drawn once;
    // entries are never removed.
    const auto key = qMakePair(which, qMakePair(size.width(), size.height()));
    auto it = pictures->constFind(key);
    if (it == pictures->constEnd())
        it = pictures->insert(key, draw(size));
    return *it;
}

} // namespace

QPixmap startup_image(QSize size)
{
    // 0, 1 and 2 tell the three drawings apart inside the one store kept() shares.
    return kept(0, size, draw_startup_image);
}
QPixmap small_image(QSize size)
{
    return kept(1, size, draw_small_image);
}
QPixmap arrow_image(QSize size)
{
    return kept(2, size, draw_arrow_image);
}

QIcon program_icon()
{
    QIcon icon;
    // Four sizes, each through the store, so building the icon again draws nothing new.
    for (int s : {16, 32, 48, 64})
        icon.addPixmap(small_image(QSize(s, s)));
    return icon;
}

QPixmap hand_left_image(QSize size)
{
    // The kept arrow mirrored left to right so it points left; the mirroring is done again on each
    // call.
    return arrow_image(size).transformed(QTransform().scale(-1, 1));
}

QPixmap chart_image(QSize size)
{
    QPixmap pm = blank(size);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    const qreal w = size.width(), h = size.height();
    // Three bars at 45%, 70% and 95% of the height less 2 pixels; each takes a third of the width
    // less a 2-pixel gap. At 18x18 the heights are 7.2, 11.2 and 15.2.
    const QColor colours[3] = {QColor(40, 90, 200), QColor(0, 140, 60), QColor(200, 60, 40)};
    const qreal heights[3] = {0.45, 0.7, 0.95};
    for (int i = 0; i < 3; ++i) {
        p.setBrush(colours[i]);
        p.setPen(Qt::NoPen);
        const qreal bh = (h - 2) * heights[i];
        p.drawRect(QRectF(1 + i * w / 3, h - 1 - bh, w / 3 - 2, bh));
    }
    return pm;
}

// ---- Pictures of the options screen, the rate screen and the information
// windows.

namespace {
// The icons of the four groups, drawn into `r`.
void draw_hourglass(QPainter& p, QRectF r)
{
    const qreal w = r.width(), h = r.height();
    const QPointF o = r.topLeft();
    p.setPen(QPen(QColor(90, 50, 10), std::max(1.0, w / 14)));
    p.setBrush(QColor(150, 90, 30));
    // The two wooden caps, top and bottom, each a tenth of the height.
    p.drawRect(QRectF(o.x() + w * 0.12, o.y() + h * 0.04, w * 0.76, h * 0.1));
    p.drawRect(QRectF(o.x() + w * 0.12, o.y() + h * 0.86, w * 0.76, h * 0.1));
    QPolygonF glass;
    // Two triangles meeting at a narrow waist half way down, between 46% and 54% of the width.
    glass << QPointF(o.x() + w * 0.22, o.y() + h * 0.14) << QPointF(o.x() + w * 0.78, o.y() + h * 0.14)
          << QPointF(o.x() + w * 0.54, o.y() + h * 0.5) << QPointF(o.x() + w * 0.78, o.y() + h * 0.86)
          << QPointF(o.x() + w * 0.22, o.y() + h * 0.86) << QPointF(o.x() + w * 0.46, o.y() + h * 0.5);
    p.setBrush(QColor(235, 245, 255));
    p.setPen(QPen(QColor(60, 60, 90), std::max(1.0, w / 18)));
    p.drawPolygon(glass);
    // Sand: a little left on top, a heap below.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(230, 180, 60));
    QPolygonF top_sand;
    top_sand << QPointF(o.x() + w * 0.34, o.y() + h * 0.3) << QPointF(o.x() + w * 0.66, o.y() + h * 0.3)
             << QPointF(o.x() + w * 0.5, o.y() + h * 0.47);
    p.drawPolygon(top_sand);
    QPolygonF heap;
    heap << QPointF(o.x() + w * 0.27, o.y() + h * 0.84) << QPointF(o.x() + w * 0.5, o.y() + h * 0.62)
         << QPointF(o.x() + w * 0.73, o.y() + h * 0.84);
    p.drawPolygon(heap);
}

void draw_calendar(QPainter& p, QRectF r)
{
    const qreal w = r.width(), h = r.height();
    // The page leaves 14% at the top for the rings to hang over it.
    const QRectF page(r.left() + w * 0.1, r.top() + h * 0.14, w * 0.8, h * 0.78);
    p.setPen(QPen(QColor(60, 60, 60), std::max(1.0, w / 20)));
    p.setBrush(Qt::white);
    p.drawRect(page);
    p.setBrush(QColor(200, 30, 30));
    p.drawRect(QRectF(page.left(), page.top(), page.width(), page.height() * 0.28));
    // Rings of the binding.
    p.setBrush(QColor(90, 90, 90));
    // Rings at 30% and 70% of the width, reaching from 6% to 22% of the height, so they overlap
    // the page's top edge at 14%.
    for (qreal x : {0.3, 0.7})
        p.drawRect(QRectF(r.left() + w * x - w * 0.04, r.top() + h * 0.06, w * 0.08, h * 0.16));
    // The days.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(40, 60, 150));
    // Three rows of four day blocks in the part of the page below the red band.
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 4; ++col)
            p.drawRect(QRectF(page.left() + page.width() * (0.1 + col * 0.22),
                              page.top() + page.height() * (0.38 + row * 0.2), page.width() * 0.13,
                              page.height() * 0.12));
    // The first day marked.
    p.setBrush(QColor(220, 30, 30));
    // The circle goes around the first block (row 0, column 0): the block covers 10% to 23% across
    // and 38% to 50% down, and the circle 6% to 27% across and 34% to 54% down.
    p.drawEllipse(QRectF(page.left() + page.width() * 0.06, page.top() + page.height() * 0.34, page.width() * 0.21,
                         page.height() * 0.2));
}

void draw_cheque(QPainter& p, QRectF r)
{
    const qreal w = r.width(), h = r.height();
    // A wide slip across the middle of the square, 52% high, so the cheque looks like a cheque and
    // not a page.
    const QRectF slip(r.left() + w * 0.04, r.top() + h * 0.24, w * 0.92, h * 0.52);
    p.setPen(QPen(QColor(0, 90, 40), std::max(1.0, w / 22)));
    p.setBrush(QColor(210, 245, 215));
    p.drawRect(slip);
    p.setPen(QPen(QColor(0, 90, 40), std::max(1.0, w / 30)));
    p.drawLine(QPointF(slip.left() + slip.width() * 0.1, slip.top() + slip.height() * 0.35),
               QPointF(slip.left() + slip.width() * 0.6, slip.top() + slip.height() * 0.35));
    p.drawLine(QPointF(slip.left() + slip.width() * 0.1, slip.top() + slip.height() * 0.7),
               QPointF(slip.left() + slip.width() * 0.9, slip.top() + slip.height() * 0.7));
    QFont f(QStringLiteral("Liberation Sans"));
    f.setBold(true);
    f.setPixelSize(std::max(6, int(slip.height() * 0.5)));
    p.setFont(f);
    p.setPen(QColor(0, 90, 40));
    // The "$" goes in the right part of the slip, above the lower line.
    p.drawText(QRectF(slip.left() + slip.width() * 0.62, slip.top(), slip.width() * 0.36, slip.height() * 0.62),
               Qt::AlignCenter, QStringLiteral("$"));
}

void draw_clock(QPainter& p, QRectF r)
{
    const qreal w = r.width(), h = r.height();
    const QRectF face(r.left() + w * 0.08, r.top() + h * 0.08, w * 0.84, h * 0.84);
    p.setPen(QPen(QColor(20, 40, 120), std::max(1.5, w / 12)));
    p.setBrush(Qt::white);
    p.drawEllipse(face);
    const QPointF c = face.center();
    p.setPen(QPen(QColor(20, 40, 120), std::max(1.0, w / 20)));
    // Twelve hour marks: each step turns the transform 30 degrees about the centre and maps one
    // short line from 33% to 40% of the face's height above the centre.
    for (int i = 0; i < 12; ++i) {
        QTransform t;
        t.translate(c.x(), c.y());
        t.rotate(i * 30);
        p.drawLine(t.map(QPointF(0, -face.height() * 0.4)), t.map(QPointF(0, -face.height() * 0.33)));
    }
    p.setPen(QPen(Qt::black, std::max(1.5, w / 14), Qt::SolidLine, Qt::RoundCap));
    // One hand to twelve, a shorter one toward about three.
    p.drawLine(c, c + QPointF(0, -face.height() * 0.3));
    p.drawLine(c, c + QPointF(face.width() * 0.22, face.height() * 0.08));
}

void draw_icon(QPainter& p, const QString& icon, QRectF r)
{
    // A name that is not one of the four draws nothing, and the picture stays transparent.
    if (icon == QLatin1String("last"))
        draw_hourglass(p, r);
    else if (icon == QLatin1String("time"))
        draw_calendar(p, r);
    else if (icon == QLatin1String("method"))
        draw_cheque(p, r);
    else if (icon == QLatin1String("length"))
        draw_clock(p, r);
}

bool is_group_icon(const QString& icon)
{
    // Must name the same four icons draw_icon() draws, or artwork() hands back an empty face.
    return icon == QLatin1String("last") || icon == QLatin1String("time") || icon == QLatin1String("method")
           || icon == QLatin1String("length");
}

// An icon on a raised button face of the given colour.
QPixmap icon_on_face(const QString& icon, QColor face, QSize size)
{
    QPixmap pm = blank(size);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF r(0, 0, size.width(), size.height());
    p.fillRect(r, face);
    // A raised edge: light on the top and left, dark on the bottom and right.
    p.setPen(QPen(face.lighter(150), 2));
    p.drawLine(QPointF(1, size.height() - 1), QPointF(1, 1));
    p.drawLine(QPointF(1, 1), QPointF(size.width() - 1, 1));
    p.setPen(QPen(face.darker(170), 2));
    p.drawLine(QPointF(size.width() - 1, 1), QPointF(size.width() - 1, size.height() - 1));
    p.drawLine(QPointF(size.width() - 1, size.height() - 1), QPointF(1, size.height() - 1));
    // The icon takes 78% of the shorter side, centred; at 40x30 the square is 23.4 wide, at (8.3,
    // 3.3).
    const qreal side = std::min(size.width(), size.height()) * 0.78;
    draw_icon(p, icon, QRectF((size.width() - side) / 2, (size.height() - side) / 2, side, side));
    return pm;
}

QPixmap plain_icon(const QString& icon, QSize size)
{
    QPixmap pm = blank(size);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    // Without a face the icon fills the whole shorter side.
    const qreal side = std::min(size.width(), size.height());
    draw_icon(p, icon, QRectF((size.width() - side) / 2, (size.height() - side) / 2, side, side));
    return pm;
}

const QColor equity_colour(30, 90, 200);
const QColor fixed_colour(240, 170, 40);

QPixmap portfolio_image(int index, QSize size)
{
    QPixmap pm = blank(size);
    // An index outside the portfolio table gives a transparent picture.
    if (index < 0 || index >= portfolio_count)
        return pm;
    const portfolio& port = portfolios()[static_cast<size_t>(index)];
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    const qreal w = size.width(), h = size.height();
    p.setPen(QPen(QColor(0, 0, 128), 1));
    p.setBrush(QColor(255, 255, 240));
    p.drawRect(QRectF(0.5, 0.5, w - 1, h - 1));

    QFont title(QStringLiteral("Arial"));
    title.setBold(true);
    // The title is 12% of the height, at least 8 pixels; the rate line below it is 10%, at least
    // 7.
    title.setPixelSize(std::max(8, int(h * 0.12)));
    p.setFont(title);
    p.setPen(QColor(0, 0, 128));
    const qreal title_h = QFontMetricsF(title).height();
    p.drawText(QRectF(4, 3, w - 8, title_h), Qt::AlignHCenter | Qt::AlignTop, port.title);

    QFont line(QStringLiteral("Arial"));
    line.setPixelSize(std::max(7, int(h * 0.1)));
    p.setFont(line);
    p.setPen(Qt::black);
    const qreal line_h = QFontMetricsF(line).height();
    p.drawText(QRectF(4, 3 + title_h, w - 8, line_h), Qt::AlignHCenter | Qt::AlignTop,
               QStringLiteral("Assumed Rate of Return for the Future:") + portfolio_rate_text(port));

    // The pie: equity from twelve o'clock clockwise, fixed income the rest.
    const qreal top = 3 + title_h + line_h + 4;
    // The pie fills the rest of the height below the two lines of text, with 5 pixels to spare,
    // and is never less than 8 across.
    const qreal side = std::max(8.0, h - top - 5);
    const QRectF pie(w * 0.12, top, side, side);
    // In sixteenths of a degree, negative to run clockwise from twelve o'clock; a 60% equity share
    // gives -60*5760/100 = -3456, that is 216 degrees.
    const int equity_span = -port.equity_share * 360 * 16 / 100;
    p.setPen(QPen(Qt::white, 1));
    p.setBrush(equity_colour);
    p.drawPie(pie, 90 * 16, equity_span);
    p.setBrush(fixed_colour);
    // The fixed-income slice starts where equity ends and takes what is left: with equity at -3456
    // it spans -2304, so the two together come to the full 5760.
    p.drawPie(pie, 90 * 16 + equity_span, -(360 * 16 + equity_span));

    // The legend beside the pie.
    const qreal lx = pie.right() + w * 0.08;
    const qreal box = line_h * 0.7;
    const QString captions[2] = {QStringLiteral("Equity %1%").arg(port.equity_share),
                                 QStringLiteral("Fixed Income %1%").arg(port.fixed_share)};
    const QColor colours[2] = {equity_colour, fixed_colour};
    for (int i = 0; i < 2; ++i) {
        // The two legend rows sit at 25% and 60% of the pie's height.
        const qreal y = top + side * (0.25 + 0.35 * i);
        p.setPen(QPen(Qt::black, 0.5));
        p.setBrush(colours[i]);
        p.drawRect(QRectF(lx, y + (line_h - box) / 2, box, box));
        p.setPen(Qt::black);
        p.drawText(QRectF(lx + box + 4, y, w - lx - box - 8, line_h), Qt::AlignLeft | Qt::AlignVCenter, captions[i]);
    }
    return pm;
}

QPixmap note_image(QSize size)
{
    QPixmap pm = blank(size);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    const qreal w = size.width(), h = size.height();
    const QRectF pad(w * 0.14, h * 0.06, w * 0.72, h * 0.88);
    p.setPen(QPen(QColor(120, 100, 20), std::max(1.0, w / 24)));
    p.setBrush(QColor(255, 250, 170));
    p.drawRect(pad);
    p.setPen(QPen(QColor(60, 90, 180), std::max(1.0, w / 28)));
    // Four ruled lines at 28%, 45%, 62% and 79% of the pad; a red line at 14% crosses it near the
    // top.
    for (int i = 0; i < 4; ++i) {
        const qreal y = pad.top() + pad.height() * (0.28 + 0.17 * i);
        p.drawLine(QPointF(pad.left() + pad.width() * 0.15, y), QPointF(pad.right() - pad.width() * 0.15, y));
    }
    p.setPen(QPen(QColor(200, 40, 40), std::max(1.0, w / 24)));
    p.drawLine(QPointF(pad.left(), pad.top() + pad.height() * 0.14),
               QPointF(pad.right(), pad.top() + pad.height() * 0.14));
    return pm;
}

QPixmap tick_image(QSize size)
{
    QPixmap pm = blank(size);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    const qreal w = size.width(), h = size.height();
    QPainterPath tick;
    // Short stroke down to the bottom point, then a long one up to the top right.
    tick.moveTo(w * 0.12, h * 0.55);
    tick.lineTo(w * 0.4, h * 0.82);
    tick.lineTo(w * 0.88, h * 0.18);
    p.setPen(QPen(QColor(0, 130, 50), std::max(2.0, w / 7), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(tick);
    return pm;
}
} // namespace

QPixmap artwork(const QString& name, QSize size)
{
    // A pixmap needs a size of at least one pixel, so an empty size becomes 1x1.
    if (size.isEmpty())
        size = QSize(1, 1);
    if (name == QLatin1String("startup"))
        return startup_image(size);
    if (name == QLatin1String("small"))
        return small_image(size);
    if (name == QLatin1String("arrow"))
        return arrow_image(size);
    if (name == QLatin1String("notice"))
        return notice_image(size);
    if (name == QLatin1String("hand_left"))
        return hand_left_image(size);
    if (name == QLatin1String("chart"))
        return chart_image(size);
    if (name == QLatin1String("note"))
        return note_image(size);
    if (name == QLatin1String("ok"))
        return tick_image(size);
    if (name.startsWith(QLatin1String("portfolio"))) {
        bool ok = false;
        // mid(9) skips the nine letters of "portfolio": "portfolio2" gives 2, while "portfolio"
        // alone or "portfolioX" fails toInt and gives a blank picture.
        const int index = name.mid(9).toInt(&ok);
        return ok ? portfolio_image(index, size) : blank(size);
    }
    // The part before the first '-': "time-grey" gives "time", and "time" gives itself.
    const QString icon = name.section(QLatin1Char('-'), 0, 0);
    // Only three forms draw a group icon: ending in "-grey", ending in "-cyan", or the bare name;
    // "time-red" falls through to a blank.
    if (is_group_icon(icon)) {
        if (name.endsWith(QLatin1String("-grey")))
            return icon_on_face(icon, QColor(192, 192, 192), size);
        if (name.endsWith(QLatin1String("-cyan")))
            return icon_on_face(icon, QColor(0, 230, 240), size);
        if (name == icon)
            return plain_icon(icon, size);
    }
    // Any other name gives a transparent picture of the size asked for.
    return blank(size);
}
