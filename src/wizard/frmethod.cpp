/*
 * Shows a separate window of notes on the payout methods, with at most one open at a time.
 * open_note keeps a guarded pointer to it, which goes null when the window closes and deletes
 * itself, so the next show_frmethod builds a fresh one. show_frmethod records which window had the
 * keyboard, and closeEvent gives the keyboard back there when the note is closed while active.
 * Form_Load sizes the window, sets the remaining texts and calls lay_out, which stacks the
 * headings and explanations down the window and puts OK below them.
 */
#include "wizard/frmethod.h"

#include "core/module1.h"
#include "frame/guard.h"
#include "frame/images.h"
#include "frame/inputs.h"
#include "frame/mdifrmd.h"
#include "frame/modal.h"
#include "frame/twips.h"
#include "wizard/info_texts.h"
#include "wizard/info_ui.h"

#include <QCloseEvent>
#include <QLabel>
#include <QPointer>
#include <QPushButton>

using namespace info_ui;

namespace {
// A function-local static, so the pointer is created on first use and shared by show_frmethod and
// frmethod_if_open.
QPointer<frmethod>& open_note()
{
    static QPointer<frmethod> note;
    return note;
}
} // namespace

frmethod::frmethod(QWidget* parent) : QWidget(parent)
{
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint
                   | Qt::MSWindowsFixedSizeDialogHint);
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(text(info_text::please_note));
    setWindowIcon(program_icon());
    setFont(make_font("MS Sans Serif", 8.25));
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);

    icon(this, QStringLiteral("method"), QRect(14, 10, 32, 32));
    lbloption =
        label(this, "lbloption", text(info_text::method_heading), QRect(56, 16, 300, 22), make_font("Arial", 12, true));
    lbloption->setAutoFillBackground(true);

    const char* headings[6] = {info_text::lump_sum_heading,     info_text::periodic_heading,
                               info_text::partial_heading,      info_text::rollover_heading,
                               info_text::rollover_457_heading, info_text::rollover_401k_heading};
    // Entries 1, 4 and 5 are empty here and get their texts in Form_Load; entry 3 is the lead line
    // and is set bold below.
    const char* notes[6] = {info_text::lump_sum, "", info_text::partial, info_text::method_lead, "", ""};
    const QFont bold = make_font("MS Sans Serif", 8.25, true);
    const QFont plain = make_font("MS Sans Serif", 8.25);
    for (int i = 0; i < 6; ++i) {
        lblmethod[i] = label(this, "", text(headings[i]), QRect(), bold, false);
        lblmethod[i]->setObjectName(QStringLiteral("lblmethod%1").arg(i));
        lblnote1[i] = label(this, "", text(notes[i]), QRect(), i == 3 ? bold : plain);
        lblnote1[i]->setObjectName(QStringLiteral("lblnote1_%1").arg(i));
        lblnote1[i]->setAutoFillBackground(true);
    }
    // The last explanation keeps the window colour of the system.
    QPalette own = lblnote1[5]->palette();
    own.setColor(QPalette::Window, own.color(QPalette::Base));
    lblnote1[5]->setPalette(own);

    cmdnoteok = ok_button(this, "cmdnoteok", QRect(0, 0, 80, 26));
    on_click(cmdnoteok, &QPushButton::clicked, this, [this] { cmdnoteok_Click(); });
    ok_on_enter_and_escape(this, cmdnoteok);
}

void frmethod::Form_Load()
{
    Module1& m = module1();
    m.set_form_size();
    setFixedSize(tw(m.frmwidth), tw(m.frmheight));
    // Notes 0 to 4 take the heading's background; note 5 is left out, so it keeps the colour set
    // in the constructor.
    for (int i = 0; i <= 4; ++i) {
        QPalette pal = lblnote1[i]->palette();
        pal.setColor(QPalette::Window, lbloption->palette().color(QPalette::Window));
        lblnote1[i]->setPalette(pal);
    }
    lbloption->setText(text(info_text::method_heading));
    lblnote1[1]->setText(text(info_text::periodic));
    lblnote1[4]->setText(text(info_text::rollover_457));
    lblnote1[5]->setText(text(info_text::rollover_401k));
    lay_out();
}

void frmethod::lay_out()
{
    // Top to bottom: the lead line, then each heading with its explanation.
    const int left = 20, indent = 36;
    // Explanations are indented to 36 and never narrower than 100, even in a very narrow window.
    const int width = std::max(100, this->width() - indent - 20);
    int y = 50;
    auto put = [&](QLabel* l, int x, int w) {
        const int h = l->wordWrap() ? l->heightForWidth(w) : l->sizeHint().height();
        // A label with no height still gets a 1-pixel geometry, while y advances by the real
        // height plus 3.
        l->setGeometry(x, y, w, std::max(h, 1));
        y += h + 3;
    };
    put(lblnote1[3], left, this->width() - left - 20);
    y += 4;
    for (int i : {0, 1, 2}) {
        put(lblmethod[i], left, this->width() - left - 20);
        put(lblnote1[i], indent, width);
        y += 4;
    }
    // Headings 3 and 4 follow each other with no explanation between them; note 3 was already
    // placed as the lead line.
    put(lblmethod[3], left, this->width() - left - 20);
    put(lblmethod[4], left, this->width() - left - 20);
    put(lblnote1[4], indent, width);
    put(lblmethod[5], left, this->width() - left - 20);
    put(lblnote1[5], indent, width);
    // OK goes either 6 below the last label or 36 above the window's bottom, whichever is lower.
    cmdnoteok->move((this->width() - cmdnoteok->width()) / 2, std::max(y + 6, this->height() - 36));
}

void frmethod::cmdnoteok_Click()
{
    close();
}

void frmethod::closeEvent(QCloseEvent* event)
{
    // Closed from the keyboard (or by a click while it had the keyboard):
    // the keys go back to where they were.
    if (isActiveWindow())
        give_keyboard_back(opener);
    QWidget::closeEvent(event);
}

void show_frmethod()
{
    QPointer<frmethod>& note = open_note();
    if (!note) {
        // A window of its own: no parent, so it outlives the main window.
        note = new frmethod();
        note->setObjectName(QStringLiteral("frmethod"));
        // Form_Load runs only when the window is created; showing an open note again does not
        // reload it.
        note->Form_Load();
        // Beside the main window's top left corner, where it is now.
        const QPoint main_pos = main_window().pos();
        note->move(main_pos.x() + 40, main_pos.y() + 40);
    }
    // When the note itself has the keyboard, the earlier opener is kept, so closing still returns
    // the keys to that window.
    if (QWidget* from = keyboard_window(); from != note)
        note->opener = from;
    note->show();
    note->raise();
    note->activateWindow();
    // The window opens with its focus on OK, shown as the keyboard's focus.
    note->setAttribute(Qt::WA_KeyboardFocusChange);
    note->cmdnoteok->setFocus(Qt::OtherFocusReason);
}

frmethod* frmethod_if_open()
{
    // Null when no note window is open.
    return open_note().data();
}
