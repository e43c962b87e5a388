/*
 * Builds the upper part of the rate screen and runs its pointer hints. The constructor creates the
 * title, one picture per portfolio with a hidden PortfolioHint inside it, the note PictureButton
 * and its hidden lblnote. It then installs this object as the event filter of every picture, of
 * the note and of the rate screen. eventFilter sends mouse moves to picrate_MouseMove,
 * picnote_MouseMove or Form_MouseMove, each wrapped in guarded, and these show or hide hints. A
 * click on a hint stores the chosen portfolio and the place of its anchor picture in module1, then
 * opens the portfolios window.
 */
#include "wizard/portfolio_pictures.h"

#include "core/module1.h"
#include "core/portfolios.h"
#include "frame/guard.h"
#include "frame/images.h"
#include "frame/inputs.h"
#include "frame/twips.h"
#include "wizard/frmPortfolios.h"
#include "wizard/frmdnote.h"
#include "wizard/info_texts.h"
#include "wizard/info_ui.h"

#include <QMouseEvent>

using namespace info_ui;

namespace {
// The background colour shared by every hint label and lblnote.
const QColor light_yellow(255, 255, 192);

void paint_hint(QLabel* l)
{
    l->setAutoFillBackground(true);
    QPalette pal = l->palette();
    pal.setColor(QPalette::Window, light_yellow);
    pal.setColor(QPalette::WindowText, Qt::black);
    l->setPalette(pal);
    l->setFrameShape(QFrame::Box);
    // The label is sized to its text before it is hidden, so its width and height are valid for
    // the placement of lblnote in the constructor.
    l->adjustSize();
    l->hide();
}

// The note picture's place at the top right corner (twips).
constexpr double note_left = 8685 - 150 - 450;
// Together with note_left: 8685 is the width given to this widget and 450 is the note picture's
// width, so the picture's right edge sits 150 twips inside the widget's right edge.
constexpr double note_top = 60;
} // namespace

PortfolioHint::PortfolioHint(QWidget* parent) : QLabel(parent)
{
    // Tracking makes moves without a pressed button reach mouseMoveEvent, where they are accepted.
    setMouseTracking(true);
    setCursor(Qt::PointingHandCursor);
}

void PortfolioHint::mouseMoveEvent(QMouseEvent* event)
{
    // Accepting keeps the move from propagating to the picture beneath. That picture's filtered
    // moves would otherwise move this hint to the pointer on every step.
    event->accept();
}

void PortfolioHint::mousePressEvent(QMouseEvent* event)
{
    event->accept();
}

void PortfolioHint::mouseReleaseEvent(QMouseEvent* event)
{
    // A release counts as a click only inside the hint's own rectangle, so pressing and then
    // dragging off it does nothing.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit clicked();
    event->accept();
}

void PortfolioHint::mouseDoubleClickEvent(QMouseEvent* event)
{
    // The double click is passed on as well. lblport_DblClick then runs the same action as a
    // single click.
    if (event->button() == Qt::LeftButton)
        emit double_clicked();
    event->accept();
}

portfolio_pictures::portfolio_pictures(QWidget* rate_screen) : QWidget(rate_screen), rate_screen_(rate_screen)
{
    setObjectName(QStringLiteral("portfolio_pictures"));
    // The rectangle is given in twips and converted by tw. It starts at the rate screen's origin,
    // so coordinates in this widget equal the rate screen's.
    setGeometry(0, 0, tw(8685), tw(height_twips));
    setMouseTracking(true);
    setFont(make_font("MS Sans Serif", 8.25));

    lblratetitle = label(this, "lblratetitle", text(info_text::portfolios_title), tw_rect(360, 150, 5000, 320),
                         make_font("Arial", 12, true), false);
    QPalette tp = lblratetitle->palette();
    tp.setColor(QPalette::WindowText, QColor(0, 0, 128));
    lblratetitle->setPalette(tp);

    // picrate and lblport hold 4 entries each, so portfolio_count must not exceed 4.
    for (int i = 0; i < portfolio_count; ++i) {
        const twips_point place = portfolio_picture_place(i);
        auto* pic = new QLabel(this);
        pic->setObjectName(QStringLiteral("picrate%1").arg(i));
        pic->setGeometry(tw_rect(place.left, place.top, portfolio_picture_width, portfolio_picture_height));
        pic->setPixmap(artwork(QStringLiteral("portfolio%1").arg(i), pic->size()));
        const portfolio& port = portfolios()[static_cast<size_t>(i)];
        pic->setAccessibleName(port.title);
        pic->setAccessibleDescription(
            QStringLiteral("Assumed Rate of Return for the Future:") + portfolio_rate_text(port)
            + QStringLiteral(", equity %1%, fixed income %2%").arg(port.equity_share).arg(port.fixed_share));
        pic->setMouseTracking(true);
        // This filter is the route by which moves over a picture reach picrate_MouseMove.
        pic->installEventFilter(this);
        picrate[i] = pic;

        auto* hint = new PortfolioHint(pic);
        hint->setObjectName(QStringLiteral("lblport%1").arg(i));
        hint->setText(text(info_text::portfolio_hint));
        paint_hint(hint);
        // i is captured by value, so each hint reports its own portfolio index.
        on_click(hint, &PortfolioHint::clicked, this, [this, i] { lblport_Click(i); });
        on_click(hint, &PortfolioHint::double_clicked, this, [this, i] { lblport_DblClick(i); });
        lblport[i] = hint;
    }

    const QRect note_rect = tw_rect(note_left, note_top, 450, 420);
    picnote =
        new PictureButton(this, artwork(QStringLiteral("note"), note_rect.size()), text(info_text::portfolios_caption));
    picnote->setObjectName(QStringLiteral("picnote"));
    picnote->setGeometry(note_rect);
    picnote->setCursor(Qt::PointingHandCursor);
    picnote->setMouseTracking(true);
    picnote->installEventFilter(this);
    on_click(picnote, &QAbstractButton::clicked, this, [this] { picnote_Click(); });

    lblnote = new QLabel(text(info_text::more_information), this);
    lblnote->setObjectName(QStringLiteral("lblnote"));
    paint_hint(lblnote);
    // lblnote ends 4 pixels to the left of the note and is centred vertically on it. For example,
    // a note 30 pixels high and a label 18 pixels high put the label's top 6 pixels below the
    // note's top.
    lblnote->move(note_rect.left() - lblnote->width() - 4,
                  note_rect.top() + (note_rect.height() - lblnote->height()) / 2);

    // A null rate screen is allowed; the background is then simply not watched.
    if (rate_screen_) {
        rate_screen_->setMouseTracking(true);
        rate_screen_->installEventFilter(this);
    }
}

void portfolio_pictures::get_pop(int flag)
{
    // Flag 0 hides lblnote and every picture hint. Flag 1 shows lblnote but leaves the picture
    // hints as they are.
    if (flag == 0) {
        lblnote->hide();
        for (PortfolioHint* hint : lblport)
            hint->hide();
    } else if (flag == 1) {
        lblnote->show();
    }
}

void portfolio_pictures::Form_MouseMove()
{
    get_pop(0);
}
void portfolio_pictures::picnote_MouseMove()
{
    get_pop(1);
}

void portfolio_pictures::picrate_MouseMove(int index, double x, double y)
{
    for (int k = 0; k < portfolio_count; ++k) {
        if (k == index) {
            // x and y are twips inside the picture and go back to pixels. Because the hint is a
            // child of that picture, its top left corner lands at the pointer.
            lblport[k]->move(tw(x), tw(y));
            lblport[k]->show();
            lblport[k]->raise();
        } else {
            lblport[k]->hide();
        }
    }
}

void portfolio_pictures::lblport_Click(int index)
{
    if (index < 0 || index >= portfolio_count)
        return;
    Module1& m = module1();
    m.portindex = index;
    // The stored place is that of picture portfolio_anchor(index), which need not be the clicked
    // picture.
    QLabel* anchor = picrate[portfolio_anchor(index)];
    // The anchor's place on the rate screen.
    const QPoint at = rate_screen_ ? anchor->mapTo(rate_screen_, QPoint(0, 0)) : anchor->pos();
    m.porttop = to_twips(at.y());
    m.portleft = to_twips(at.x());
    lblport[index]->hide();
    show_frmPortfolios();
}

void portfolio_pictures::lblport_DblClick(int index)
{
    lblport_Click(index);
}

void portfolio_pictures::picnote_Click()
{
    form<frmdnote>().show_screen();
}

void portfolio_pictures::mouseMoveEvent(QMouseEvent* event)
{
    // Only moves over this widget's bare area hide the hints here. Moves over children reach
    // eventFilter or the hints themselves.
    if (childAt(event->position().toPoint()) == nullptr)
        guarded([this] { Form_MouseMove(); });
    event->accept();
}

bool portfolio_pictures::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseMove) {
        auto* move = static_cast<QMouseEvent*>(event);
        const QPoint at = move->position().toPoint();
        if (watched == picnote) {
            guarded([this] { picnote_MouseMove(); });
        } else if (watched == rate_screen_) {
            // The rate screen's bare background, outside this upper half.
            if (rate_screen_->childAt(at) == nullptr)
                guarded([this] { Form_MouseMove(); });
        } else {
            for (int i = 0; i < portfolio_count; ++i)
                if (watched == picrate[i]) {
                    guarded([this, i, at] { picrate_MouseMove(i, to_twips(at.x()), to_twips(at.y())); });
                    // Returning true consumes the move so the picture does not handle it as well.
                    // Other filtered moves fall through to the base class.
                    return true;
                }
        }
    }
    return QWidget::eventFilter(watched, event);
}
