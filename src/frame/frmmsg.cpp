/*
 * Builds the two shared message boxes: an OK box and a yes/no box. Each is white, with a notice
 * picture and a bold dark red label that shows module1().msgtext. Both constructors style the box,
 * add the picture, label and buttons, then call lay_out, which sets the text and grows the box to
 * fit it. The show functions build a box on the main window and run it modally. The yes/no box
 * writes its answer into module1().answer before it closes.
 */
#include "frame/frmmsg.h"

#include "frame/images.h"
#include "frame/mdifrmd.h"
#include "frame/modal.h"
#include "core/module1.h"
#include "frame/twips.h"

#include <QLabel>
#include <QPushButton>

#include <algorithm>

namespace {
void style_box(QDialog& box)
{
    box.setWindowTitle(QStringLiteral("OD/YX"));
    // CustomizeWindowHint turns off the default window hints, so only the title and the close
    // button stay on this fixed-size dialog.
    box.setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint
                       | Qt::CustomizeWindowHint);
    box.setAutoFillBackground(true);
    QPalette pal = box.palette();
    pal.setColor(QPalette::Window, Qt::white);
    box.setPalette(pal);
}

QLabel* make_label(QDialog& box)
{
    auto* lbl = new QLabel(&box);
    lbl->setObjectName(QStringLiteral("lblmsg"));
    QFont f(QStringLiteral("MS Sans Serif"));
    f.setPointSizeF(9.75);
    f.setBold(true);
    lbl->setFont(f);
    QPalette pal = lbl->palette();
    pal.setColor(QPalette::WindowText, QColor(128, 0, 0));
    lbl->setPalette(pal);
    lbl->setWordWrap(true);
    lbl->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return lbl;
}

QLabel* make_picture(QDialog& box)
{
    auto* pic = new QLabel(&box);
    pic->setObjectName(QStringLiteral("Picture1"));
    pic->setGeometry(tw_rect(120, 120, 495, 495));
    pic->setPixmap(notice_image(pic->size()));
    return pic;
}

QPushButton* make_button(QDialog& box, const QString& caption, const char* name)
{
    auto* b = new QPushButton(caption, &box);
    b->setObjectName(QString::fromLatin1(name));
    QFont f(QStringLiteral("MS Sans Serif"));
    f.setPointSizeF(8.25);
    f.setBold(true);
    b->setFont(f);
    return b;
}

// Lays the box out from its designed geometry; the label and the box grow
// when the message needs more room than the design gives it, or would run
// under a button, so no message is ever cut off or hidden.
void lay_out(QDialog& box, QLabel& lbl, double box_height_twips, double label_height_twips,
             std::initializer_list<std::pair<QPushButton*, QRect>> buttons)
{
    const int label_w = tw(4815);
    const int designed_h = tw(label_height_twips);
    lbl.setText(module1().msgtext);
    // The label wraps, so this is the height the whole text needs at the label's fixed width.
    const int needed_h = lbl.heightForWidth(label_w);
    int above_buttons = designed_h;
    for (const auto& [button, rect] : buttons)
        above_buttons = std::min(above_buttons, rect.top() - tw(195));
    // Counting in twips for the OK box: a text needing 1500 gives max(0, 1500 - 1710, 1500 - 1365)
    // = 135. The label, the button and the box all move or grow by 135.
    const int grow = std::max({0, needed_h - designed_h, needed_h - above_buttons});
    lbl.setGeometry(tw(720), tw(195), label_w, designed_h + grow);
    for (const auto& [button, rect] : buttons)
        button->setGeometry(rect.translated(0, grow));
    box.setFixedSize(tw(5900), tw(box_height_twips) + grow);
    const QPoint main_pos = main_window().pos();
    // The box sits at a fixed offset from the main window's corner, not centred on the screen.
    box.move(main_pos.x() + tw(960), main_pos.y() + tw(1845));
}
} // namespace

frmmsg::frmmsg(QWidget* parent) : QDialog(parent)
{
    style_box(*this);
    Picture1 = make_picture(*this);
    lblmsg = make_label(*this);
    cmdok = make_button(*this, QStringLiteral("OK"), "cmdok");
    // Enter presses OK.
    cmdok->setDefault(true);
    connect(cmdok, &QPushButton::clicked, this, &frmmsg::cmdok_Click);
    Form_Load();
    cmdok->setFocus();
}

void frmmsg::Form_Load()
{
    // A designed box of 2400 twips with a 1710-twip label; the OK button's rect is the one lay_out
    // may push down.
    lay_out(*this, *lblmsg, 2400, 1710, {{cmdok, tw_rect(4920, 1560, 735, 375)}});
}

void frmmsg::cmdok_Click()
{
    accept();
}

frmmsg1::frmmsg1(QWidget* parent) : QDialog(parent)
{
    style_box(*this);
    Picture1 = make_picture(*this);
    lblmsg = make_label(*this);
    cmdyes = make_button(*this, QStringLiteral("YES"), "cmdyes");
    cmdNo = make_button(*this, QStringLiteral("NO"), "cmdNo");
    connect(cmdyes, &QPushButton::clicked, this, &frmmsg1::cmdyes_Click);
    connect(cmdNo, &QPushButton::clicked, this, &frmmsg1::cmdNo_Click);
    // The keyboard starts on NO: Enter at once answers NO.
    setTabOrder(cmdNo, cmdyes);
    cmdNo->setDefault(true);
    Form_Load();
    cmdNo->setFocus();
}

void frmmsg1::Form_Load()
{
    lay_out(*this, *lblmsg, 2000, 870,
            {{cmdyes, tw_rect(1560, 1200, 735, 375)}, {cmdNo, tw_rect(3480, 1200, 735, 375)}});
}

void frmmsg1::cmdyes_Click()
{
    module1().answer = true;
    // Both answers close as Accepted, so callers must read module1().answer, not the dialog's
    // result.
    done(QDialog::Accepted);
}

void frmmsg1::cmdNo_Click()
{
    module1().answer = false;
    done(QDialog::Accepted);
}

void show_frmmsg()
{
    // The box lives on the stack, so it exists only while this function runs.
    frmmsg box(&main_window());
    exec_modal(box);
}

void show_message(const QString& text)
{
    // The text must be set before the box is built, because lay_out reads msgtext in the
    // constructor.
    module1().msgtext = text;
    show_frmmsg();
}

void show_frmmsg1()
{
    frmmsg1 box(&main_window());
    exec_modal(box);
}
