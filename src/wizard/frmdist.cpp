/*
 * Builds the wizard's first page: a title, the withdrawal rules, four picture groups (last longer,
 * commencement, method, length) and Next, Help and Close buttons. Each group is a grey and a cyan
 * picture button on the same rectangle, plus a yellow hint label. Pointer moves drive the
 * highlighting: bare background calls get_pop(0), and the event filter on each picture calls
 * get_pop with that group's index, so one group at most shows its cyan picture and hint. Clicking
 * a picture opens that subject's screen; Form_Load applies the form size and resets the module's
 * variables.
 */
#include "wizard/frmdist.h"

#include "core/module1.h"
#include "frame/close_all.h"
#include "frame/guard.h"
#include "frame/help.h"
#include "frame/images.h"
#include "frame/inputs.h"
#include "frame/twips.h"
#include "wizard/frmdist1.h"
#include "wizard/frmethod.h"
#include "wizard/frmlengt.h"
#include "wizard/frmsarv.h"
#include "wizard/frmtimin.h"
#include "wizard/info_texts.h"
#include "wizard/info_ui.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>

using info_ui::make_font;
using info_ui::text;

namespace {
// The texts of the page, top to bottom (twips from the top).
constexpr int text_left = 1200;
constexpr int picture_width = 600; // each picture of a group (twips)
constexpr int picture_height = 480;

// With a width, the label wraps and takes the height it needs at that width. Without one, it
// shrinks to fit its text. Either way its left edge is text_left, converted from twips like top.
QLabel* line(QWidget* parent, const char* name, const char* caption, int top, const QFont& f, int width = 0)
{
    auto* l = new QLabel(text(caption), parent);
    l->setObjectName(QString::fromLatin1(name));
    l->setFont(f);
    if (width > 0) {
        l->setWordWrap(true);
        l->setGeometry(tw(text_left), tw(top), tw(width), l->heightForWidth(tw(width)));
    } else {
        l->adjustSize();
        l->move(tw(text_left), tw(top));
    }
    return l;
}

// Every hint shows the same text, starts hidden and has a pale yellow background; set_highlighted
// shows it and set_normal hides it again.
QLabel* hint(QWidget* parent, const char* name)
{
    auto* l = new QLabel(text(info_text::more_information), parent);
    l->setObjectName(QString::fromLatin1(name));
    l->setAutoFillBackground(true);
    QPalette pal = l->palette();
    pal.setColor(QPalette::Window, QColor(255, 255, 192));
    pal.setColor(QPalette::WindowText, Qt::black);
    l->setPalette(pal);
    l->adjustSize();
    l->hide();
    return l;
}
} // namespace

frmdist::frmdist(QWidget* parent) : Screen(parent)
{
    setWindowTitle(QStringLiteral(" You may withdraw funds without penalty "));
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(192, 255, 255));
    setPalette(pal);
    setFont(make_font("MS Sans Serif", 8.25));
    setMouseTracking(true);

    lbltitle = new QLabel(QStringLiteral("Distribution of Your Ellisant Plan Account"), this);
    lbltitle->setObjectName(QStringLiteral("lbltitle"));
    lbltitle->setFont(make_font("Arial", 14.25, true));
    QPalette tp = lbltitle->palette();
    tp.setColor(QPalette::WindowText, QColor(0, 0, 128));
    lbltitle->setPalette(tp);
    lbltitle->adjustSize();
    lbltitle->move(tw(text_left), tw(240));

    const QFont bold = make_font("MS Sans Serif", 8.25, true);
    const QFont group_font = make_font("Arial", 9.75, true);
    // All nine slots are cleared first, then assigned below out of index order (0, 8, 5, 6, 7, 1,
    // 2, 3, 4).
    for (QLabel*& l : lbl1)
        l = nullptr;
    lbl1[0] = line(this, "lbl1_0", "You may withdraw funds without penalty: ", 840, bold);
    lbl1[8] = line(this, "lbl1_8", "  \u2022  from the 457 Plan upon termination of City service  ", 1110, bold);
    lbl1[5] = line(this, "lbl1_5", "  \u2022  from the 401 (k) Plan from age 59\u00bd onwards", 1350, bold);
    lbl1[6] = line(this, "lbl1_6", "  OR", 1590, bold);
    lbl1[7] = line(this, "lbl1_7",
                   "You may leave your funds in the Plan as long as you want up until March 31st of the year after "
                   "you reach age 70\u00bd, when the law requires you to commence distribution payments. ",
                   1860, bold, 7000);
    Label1 = line(this, "Label1", info_text::last_longer_title, 2700, group_font);
    // Shifted 1000 twips right so the group-0 picture fits to its left: that picture starts at
    // text_left + 120 and is 600 wide, so it ends at text_left + 720.
    Label1->move(tw(text_left + 1000), Label1->y());
    lbl1[1] =
        line(this, "lbl1_1", "These are the options available for distribution of your Plan account:", 3600, bold);
    lbl1[2] = line(this, "lbl1_2", "1) When you wish distribution to begin (commencement date)  ", 4200, group_font);
    lbl1[3] = line(this, "lbl1_3", "2) The type of payments you want to receive (method)  ", 4950, group_font);
    lbl1[4] = line(this, "lbl1_4", "3) How long you wish to receive payments (length) ", 5700, group_font);

    // The frame around the "last longer" pictures: a button a little larger
    // than the pictures, with the same centre.
    const QRect last_rect(tw(text_left + 120), Label1->y() + Label1->height() / 2 - tw(picture_height) / 2,
                          tw(picture_width), tw(picture_height));
    cmdchart = new QPushButton(this);
    cmdchart->setObjectName(QStringLiteral("cmdchart"));
    cmdchart->setAccessibleName(text(info_text::last_longer_title));
    // adjusted(-5, -5, 5, 5) adds a 5 px margin on each side. The button is created before the
    // pictures given the same rectangle, so those later siblings paint on top of it.
    cmdchart->setGeometry(last_rect.adjusted(-5, -5, 5, 5));
    on_click(cmdchart, &QPushButton::clicked, this, [this] { cmdchart_Click(); });

    struct GroupLook {
        PictureButton** pictures;
        const char* name;
        const char* icon;
        const char* does;
        QLabel* line;
    };
    // The row order matches the enum: row g serves group g + 1, which the click lambda relies on.
    const GroupLook looks[4] = {
        {piclast, "piclast", "last", "More information: how to make your payments last longer", Label1},
        {pictime, "pictime", "time", "More information: commencement date", lbl1[2]},
        {Picmethod, "Picmethod", "method", "More information: method", lbl1[3]},
        {piclengt, "piclengt", "length", "More information: length", lbl1[4]},
    };
    for (int g = 0; g < 4; ++g) {
        const GroupLook& s = looks[g];
        // Group 0 reuses the rectangle left of Label1. The others sit 120 twips right of their
        // line's right edge, centred on that line's vertical middle.
        QRect r = g == 0 ? last_rect
                         : QRect(s.line->geometry().right() + tw(120),
                                 s.line->y() + s.line->height() / 2 - tw(picture_height) / 2, tw(picture_width),
                                 tw(picture_height));
        for (int member = 0; member < 2; ++member) {
            // Member 0 takes the "-grey" artwork (for example "time-grey") and starts visible.
            // Member 1 takes "-cyan" and starts hidden.
            const QString name = QString::fromLatin1(s.icon) + (member == 0 ? "-grey" : "-cyan");
            auto* b = new PictureButton(this, artwork(name, r.size()), text(s.does));
            b->setObjectName(QStringLiteral("%1_%2").arg(QString::fromLatin1(s.name)).arg(member));
            b->setGeometry(r);
            b->setCursor(Qt::PointingHandCursor);
            b->setMouseTracking(true);
            // Mouse tracking makes moves without a pressed button produce events, and the filter
            // routes them to eventFilter.
            b->installEventFilter(this);
            b->setVisible(member == 0);
            const int index = g + 1;
            // Either member of a group reaches the same handler. The default branch covers index
            // 4, length.
            on_click(b, &QAbstractButton::clicked, this, [this, index, member] {
                switch (index) {
                case last_longer:
                    piclast_Click(member);
                    break;
                case commencement:
                    pictime_Click(member);
                    break;
                case method:
                    Picmethod_Click(member);
                    break;
                default:
                    piclengt_Click(member);
                    break;
                }
            });
            // s.pictures points at the member array, such as piclast, so this fills the screen's
            // own fields.
            s.pictures[member] = b;
        }
    }
    lbllast = hint(this, "lbllast");
    // Each hint sits 2 px below its line, with the same left edge.
    lbllast->move(Label1->x(), Label1->y() + Label1->height() + 2);
    lbltime = hint(this, "lbltime");
    lbltime->move(lbl1[2]->x(), lbl1[2]->y() + lbl1[2]->height() + 2);
    lblmethod = hint(this, "lblmethod");
    lblmethod->move(lbl1[3]->x(), lbl1[3]->y() + lbl1[3]->height() + 2);
    lbllengt = hint(this, "lbllengt");
    lbllengt->move(lbl1[4]->x(), lbl1[4]->y() + lbl1[4]->height() + 2);

    // Next, Help and Close in a column at the left edge, Next at the top.
    Cmdnext = new QPushButton(this);
    Cmdnext->setObjectName(QStringLiteral("Cmdnext"));
    Cmdnext->setAccessibleName(QStringLiteral("Next"));
    Cmdnext->setAccessibleDescription(QStringLiteral("Next"));
    Cmdnext->setGeometry(tw_rect(240, 840, 670, 450));
    // The arrow picture is a child of Cmdnext, inset 30 by 25 twips, so it covers most of the 670
    // by 450 button.
    picnext = new PictureButton(Cmdnext, arrow_image(tw_rect(0, 0, 610, 400).size()), QStringLiteral("Next"));
    picnext->setObjectName(QStringLiteral("picnext"));
    picnext->setGeometry(tw_rect(30, 25, 610, 400));
    cmdhelp = new QPushButton(QStringLiteral("Help"), this);
    cmdhelp->setObjectName(QStringLiteral("cmdhelp"));
    cmdhelp->setGeometry(tw_rect(240, 1380, 670, 450));
    cmdclose = new QPushButton(QStringLiteral("Close"), this);
    cmdclose->setObjectName(QStringLiteral("cmdclose"));
    cmdclose->setGeometry(tw_rect(240, 1920, 670, 450));
    on_click(Cmdnext, &QPushButton::clicked, this, [this] { Cmdnext_Click(); });
    on_click(picnext, &QAbstractButton::clicked, this, [this] { picnext_Click(); });
    on_click(cmdhelp, &QPushButton::clicked, this, [this] { cmdhelp_Click(); });
    on_click(cmdclose, &QPushButton::clicked, this, [this] { cmdclose_Click(); });
    for (QAbstractButton* b : {static_cast<QAbstractButton*>(Cmdnext), static_cast<QAbstractButton*>(picnext),
                               static_cast<QAbstractButton*>(cmdhelp), static_cast<QAbstractButton*>(cmdclose)})
        key_as_click(b);
}

// set_form_size comes before apply_form_size so the screen takes the size just computed.
// reset_vars then clears the scenario before the page is used.
void frmdist::Form_Load()
{
    Module1& m = module1();
    m.set_form_size();
    apply_form_size();
    m.reset_vars();
    unsetCursor();
}

// The const_cast is needed because the member arrays are const inside this const method. Any index
// other than 1 to 3 maps to the length group, so callers check the range first.
frmdist::Group frmdist::group_of(int index) const
{
    switch (index) {
    case last_longer:
        return {const_cast<PictureButton**>(piclast), lbllast};
    case commencement:
        return {const_cast<PictureButton**>(pictime), lbltime};
    case method:
        return {const_cast<PictureButton**>(Picmethod), lblmethod};
    default:
        return {const_cast<PictureButton**>(piclengt), lbllengt};
    }
}

void frmdist::set_normal(int index)
{
    const Group g = group_of(index);
    g.pictures[0]->show();
    g.pictures[1]->hide();
    g.hint->hide();
}

void frmdist::set_highlighted(int index)
{
    const Group g = group_of(index);
    g.pictures[0]->hide();
    g.pictures[1]->show();
    g.hint->show();
}

// Example: get_pop(3) highlights the method group and sets groups 1, 2 and 4 to normal. get_pop(0)
// sets all four to normal.
void frmdist::get_pop(int index)
{
    if (index < 0 || index > 4)
        return;
    if (index > 0)
        set_highlighted(index);
    for (int g = last_longer; g <= length; ++g)
        if (g != index)
            set_normal(g);
}

// All three conditions must hold. isVisibleTo(this) measures visibility relative to the screen, so
// the answer does not depend on whether the screen itself is shown.
bool frmdist::highlighted(int index) const
{
    if (index < last_longer || index > length)
        return false;
    const Group g = group_of(index);
    return g.pictures[1]->isVisibleTo(this) && !g.pictures[0]->isVisibleTo(this) && g.hint->isVisibleTo(this);
}

void frmdist::mouseMoveEvent(QMouseEvent* event)
{
    // Only the bare background: a move over a line of text or a hint that
    // reaches the page changes nothing.
    if (childAt(event->position().toPoint()) == nullptr)
        guarded([this] { Form_MouseMove(); });
    // The event is accepted even when it lands on a child, so it does not travel on to a parent
    // widget.
    event->accept();
}

// Only MouseMove is inspected, against both members of every group. The event always continues to
// Screen::eventFilter, so the pictures still receive it.
bool frmdist::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseMove) {
        for (int member = 0; member < 2; ++member) {
            if (watched == piclast[member])
                guarded([this, member] { piclast_MouseMove(member); });
            else if (watched == pictime[member])
                guarded([this, member] { pictime_MouseMove(member); });
            else if (watched == Picmethod[member])
                guarded([this, member] { Picmethod_MouseMove(member); });
            else if (watched == piclengt[member])
                guarded([this, member] { piclengt_MouseMove(member); });
        }
    }
    return Screen::eventFilter(watched, event);
}

void frmdist::Form_MouseMove()
{
    get_pop(0);
}
// The member is ignored: the grey and the cyan picture of a group act alike.
void frmdist::piclast_MouseMove(int)
{
    get_pop(last_longer);
}
void frmdist::pictime_MouseMove(int)
{
    get_pop(commencement);
}
void frmdist::Picmethod_MouseMove(int)
{
    get_pop(method);
}
void frmdist::piclengt_MouseMove(int)
{
    get_pop(length);
}

// A picture click and a chart click both open the same frmsarv screen.
void frmdist::piclast_Click(int)
{
    form<frmsarv>().show_screen();
}
void frmdist::cmdchart_Click()
{
    form<frmsarv>().show_screen();
}
void frmdist::pictime_Click(int)
{
    form<frmtimin>().show_screen();
}
void frmdist::Picmethod_Click(int)
{
    show_frmethod();
}
void frmdist::piclengt_Click(int)
{
    form<frmlengt>().show_screen();
}

// The Next button and the arrow picture inside it share this path to frmdist1.
void frmdist::next()
{
    form<frmdist1>().show_screen();
}

void frmdist::Cmdnext_Click()
{
    next();
}
void frmdist::picnext_Click()
{
    next();
}

// Opens the contents topic of the help file held by the module.
void frmdist::help_but()
{
    show_help(module1().helpfile, help_topic::contents);
}

void frmdist::cmdhelp_Click()
{
    help_but();
}
// close_all here, unlike frmdist1's Previous, does not just unload this page.
void frmdist::cmdclose_Click()
{
    close_all();
}
