#include "frame/images.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <QTransform>

namespace {
QPixmap blank(QSize size)
{
    QPixmap pm(size);
    pm.fill(Qt::transparent);
    return pm;
}

void draw_coin(QPainter& p, QRectF r)
{
    QRadialGradient g(r.center() - QPointF(r.width() * 0.2, r.height() * 0.2), r.width() * 0.7);
    g.setColorAt(0, QColor(255, 236, 140));
    g.setColorAt(1, QColor(200, 150, 20));
    p.setBrush(g);
    p.setPen(QPen(QColor(140, 100, 0), std::max(1.0, r.width() / 16)));
    p.drawEllipse(r);
    QFont f(QStringLiteral("Liberation Serif"));
    f.setBold(true);
    f.setPixelSize(std::max(6, int(r.height() * 0.62)));
    p.setFont(f);
    p.setPen(QColor(120, 80, 0));
    p.drawText(r, Qt::AlignCenter, QStringLiteral("$"));
}
} // namespace

QPixmap startup_image(QSize size)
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
    QRadialGradient sun(QPointF(w * 0.78, h * 0.28), w * 0.14);
    sun.setColorAt(0, QColor(255, 230, 120));
    sun.setColorAt(1, QColor(255, 170, 40));
    p.setPen(Qt::NoPen);
    p.setBrush(sun);
    p.drawEllipse(QPointF(w * 0.78, h * 0.28), w * 0.11, w * 0.11);

    // Bars growing year after year.
    const int bars = 6;
    const qreal base = h * 0.86, left = w * 0.1, span = w * 0.8;
    const qreal bw = span / bars * 0.62;
    for (int i = 0; i < bars; ++i) {
        const qreal bh = h * (0.16 + 0.09 * i);
        QRectF r(left + i * span / bars, base - bh, bw, bh);
        QLinearGradient g(r.topLeft(), r.topRight());
        g.setColorAt(0, QColor(40, 90, 200));
        g.setColorAt(1, QColor(10, 40, 130));
        p.setBrush(g);
        p.drawRect(r);
    }
    // Rising line over the bars.
    QPainterPath line;
    for (int i = 0; i < bars; ++i) {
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

    draw_coin(p, QRectF(w * 0.08, h * 0.08, w * 0.18, w * 0.18));
    return pm;
}

QPixmap small_image(QSize size)
{
    QPixmap pm = blank(size);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    draw_coin(p, QRectF(0.5, 0.5, size.width() - 1.0, size.height() - 1.0));
    return pm;
}

QPixmap arrow_image(QSize size)
{
    QPixmap pm = blank(size);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    const qreal w = size.width(), h = size.height();
    QPolygonF arrow;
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
    tri << QPointF(r.center().x(), r.top()) << r.bottomRight() << r.bottomLeft();
    p.drawPolygon(tri);
    QFont f(QStringLiteral("Liberation Sans"));
    f.setBold(true);
    f.setPixelSize(int(r.height() * 0.6));
    p.setFont(f);
    p.setPen(Qt::black);
    p.drawText(r.adjusted(0, r.height() * 0.25, 0, 0), Qt::AlignCenter, QStringLiteral("!"));
    return pm;
}

QIcon program_icon()
{
    QIcon icon;
    for (int s : {16, 32, 48, 64})
        icon.addPixmap(small_image(QSize(s, s)));
    return icon;
}

QPixmap hand_left_image(QSize size)
{
    return arrow_image(size).transformed(QTransform().scale(-1, 1));
}

QPixmap chart_image(QSize size)
{
    QPixmap pm = blank(size);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    const qreal w = size.width(), h = size.height();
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
