/*
 * Builds the pieces the screens share: their look, caption and figure labels, the button panel at
 * the right with its picture buttons, a counted busy pointer and a test for input events. Sizes
 * are given in twips and turned into pixels by tw and tw_rect. make_button_panel creates its
 * buttons top to bottom, which by default also makes that their Tab order. insert_panel_button
 * later moves buttons down and threads a new one into that order. All BusyPointer objects share
 * one depth counter, so only the outermost one sets and restores the cursor.
 */
#include "frame/screen_ui.h"

#include "frame/images.h"
#include "frame/inputs.h"
#include "frame/twips.h"

#include <QApplication>
#include <QEvent>
#include <QFrame>
#include <QLabel>
#include <QPushButton>

void style_screen(QWidget* screen)
{
    screen->setWindowTitle(QStringLiteral("OD/YX"));
    QFont base(QStringLiteral("MS Sans Serif"));
    base.setPointSizeF(8.25);
    screen->setFont(base);
    QPalette pal = screen->palette();
    // Only the Window role changes; text colours keep the palette the screen inherits.
    pal.setColor(QPalette::Window, QColor(192, 255, 255));
    screen->setPalette(pal);
}

QLabel* caption_label(QWidget* parent, const QString& text, QRect r, bool bold)
{
    auto* l = new QLabel(text, parent);
    QFont f = l->font();
    f.setBold(bold);
    l->setFont(f);
    l->setGeometry(r);
    l->setWordWrap(true);
    return l;
}

void style_value(QLabel* label)
{
    QFont f = label->font();
    f.setBold(true);
    label->setFont(f);
    QPalette pal = label->palette();
    pal.setColor(QPalette::WindowText, QColor(0, 0, 160));
    label->setPalette(pal);
}

QLabel* value_label(QWidget* parent, const char* name, QRect r)
{
    auto* l = new QLabel(parent);
    l->setObjectName(QString::fromLatin1(name));
    style_value(l);
    l->setGeometry(r);
    return l;
}

void add_captions(QWidget* parent, QLabel** Label1, std::initializer_list<Caption> captions)
{
    // Label1 needs room for as many entries as there are captions; caption i lands in Label1[i]
    // and is named Label1_i, so the names follow the list's order.
    int i = 0;
    for (const Caption& c : captions) {
        Label1[i] = caption_label(parent, c.text, c.rect);
        Label1[i]->setObjectName(QStringLiteral("Label1_%1").arg(i));
        ++i;
    }
}

void add_figures(QWidget* parent, std::initializer_list<Figure> figures)
{
    // f.label refers to the caller's member, so assigning it fills that member even though f is
    // const.
    for (const Figure& f : figures)
        f.label = value_label(parent, f.name, f.rect);
}

QLabel* buddy_caption(QWidget* parent, const QString& text, QRect r, QWidget* buddy)
{
    QLabel* l = caption_label(parent, text, r, true);
    l->setBuddy(buddy);
    // The caption names the input only when the input has no name of its own: "&Amount  due"
    // becomes "Amount due", without the mnemonic sign and with the blanks collapsed.
    if (buddy && buddy->accessibleName().isEmpty()) {
        QString name = text;
        name.remove(QLatin1Char('&'));
        buddy->setAccessibleName(name.simplified());
    }
    return l;
}

QPushButton* menu_button(QWidget* parent, const QString& caption, const char* name, int top)
{
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(QString::fromLatin1(name));
    // At 15 twips a pixel the button is 80 by 30 pixels, 7 pixels in from the left (100 / 15 =
    // 6.67, rounded).
    b->setGeometry(tw_rect(100, top, 1200, 450));
    return b;
}

QPushButton* previous_button(QWidget* panel, PictureButton*& picprev)
{
    QPushButton* cmdprev = menu_button(panel, QString(), "cmdprev", 0);
    cmdprev->setAccessibleDescription(QStringLiteral("Previous"));
    cmdprev->setAccessibleName(QStringLiteral("Previous"));
    // The picture lies inside the button, 22 pixels from its left and 3 from its top, 36 by 24
    // pixels.
    const QRect r = tw_rect(330, 45, 540, 360);
    picprev = new PictureButton(cmdprev, hand_left_image(r.size()), QStringLiteral("Previous"));
    picprev->setObjectName(QStringLiteral("picprev"));
    picprev->setGeometry(r);
    return cmdprev;
}

namespace {
int busy_depth = 0;
} // namespace

BusyPointer::BusyPointer()
{
    // Only the first live object sets the wait cursor; the others just count.
    if (busy_depth++ == 0)
        QApplication::setOverrideCursor(Qt::WaitCursor);
}

BusyPointer::~BusyPointer()
{
    restore();
}

void BusyPointer::restore()
{
    // active_ makes the object give up its count once, even when restore runs and then the
    // destructor.
    if (!active_)
        return;
    active_ = false;
    // The check keeps the counter from going below zero.
    if (busy_depth > 0 && --busy_depth == 0)
        QApplication::restoreOverrideCursor();
}

ButtonPanel make_button_panel(QWidget* screen, QRect panel_rect, bool with_next)
{
    ButtonPanel p;
    p.picnewmnu = new QFrame(screen);
    p.picnewmnu->setObjectName(QStringLiteral("picnewmnu"));
    p.picnewmnu->setGeometry(panel_rect);
    p.cmdprev = previous_button(p.picnewmnu, p.picprev);
    // Slots are 560 twips apart: Previous at 0, Next at 560, Help at 1120, Close at 1680; without
    // Next, Help takes 560 and Close 1120.
    int top = 560;
    if (with_next) {
        p.Cmdnext = menu_button(p.picnewmnu, QString(), "Cmdnext", top);
        p.Cmdnext->setAccessibleDescription(QStringLiteral("Next"));
        p.Cmdnext->setAccessibleName(QStringLiteral("Next"));
        const QRect r = tw_rect(330, 45, 540, 360);
        p.picnext = new PictureButton(p.Cmdnext, arrow_image(r.size()), QStringLiteral("Next"));
        p.picnext->setObjectName(QStringLiteral("picnext"));
        p.picnext->setGeometry(r);
        top += 560;
    }
    p.cmdhelp = menu_button(p.picnewmnu, QStringLiteral("Help"), "cmdhelp", top);
    p.cmdclose = menu_button(p.picnewmnu, QStringLiteral("Close"), "cmdclose", top + 560);
    return p;
}

QPushButton* insert_panel_button(ButtonPanel& panel, const QString& caption, const char* name, QPushButton* before)
{
    // One slot in pixels: 560 / 15 = 37.33, rounded to 37.
    const int step = tw(560);
    const int at = before->y();
    QPushButton* above = nullptr;
    // Only push buttons that are direct children of the panel move; a picture lying on a button is
    // its child and moves with it. Of the buttons above `before`, the lowest is kept as `above`.
    for (QObject* o : panel.picnewmnu->children()) {
        auto* b = qobject_cast<QPushButton*>(o);
        if (!b)
            continue;
        if (b->y() >= at)
            b->move(b->x(), b->y() + step);
        else if (!above || b->y() > above->y())
            above = b;
    }
    auto* b = new QPushButton(caption, panel.picnewmnu);
    b->setObjectName(QString::fromLatin1(name));
    b->setGeometry(before->x(), at, before->width(), before->height());
    if (above) {
        // After the button above and the picture lying on it.
        QWidget* last = above;
        // The new stop goes after the last widget inside `above` in the focus chain, so Tab passes
        // that button's picture before reaching the new one.
        for (QWidget* w = above->nextInFocusChain(); above->isAncestorOf(w); w = w->nextInFocusChain())
            last = w;
        QWidget::setTabOrder(last, b);
    } else {
        QWidget::setTabOrder(b, before);
    }
    return b;
}

bool is_participant_input(const QEvent& event)
{
    // Decided by the event's type alone, whatever widget it is sent to.
    switch (event.type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::Shortcut:
    case QEvent::Wheel:
    case QEvent::ContextMenu:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::InputMethod:
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::DragLeave:
    case QEvent::Drop:
        return true;
    default:
        return false;
    }
}
