/*
 * Shows the note on the length of payment. The constructor places an icon, a heading, the body
 * label and OK below the bar. Form_Load sizes the window, fits OK and the body to it, and fills in
 * both texts.
 */
#include "wizard/frmlengt.h"

#include "frame/guard.h"
#include "frame/inputs.h"
#include "wizard/info_texts.h"
#include "wizard/note_place.h"

#include <QLabel>
#include <QPushButton>

using namespace info_ui;

frmlengt::frmlengt(QWidget* parent) : NoteScreen(parent)
{
    icon(this, QStringLiteral("length"), QRect(14, bar_height + 8, 32, 32));
    lbloption = label(this, "lbloption", QString(), QRect(56, bar_height + 14, 300, 22), make_font("Arial", 12, true));
    lblnote1 =
        label(this, "lblnote1", QString(), QRect(56, bar_height + 46, 450, 80), make_font("MS Sans Serif", 8.25));
    cmdnoteok = ok_button(this, "cmdnoteok", QRect(0, 0, 80, 26));
    on_click(cmdnoteok, &QPushButton::clicked, this, [this] { cmdnoteok_Click(); });
    ok_on_enter_and_escape(this, cmdnoteok);
}

void frmlengt::Form_Load()
{
    place_note(this, 0.42, 0.9, 0.15);
    cmdnoteok->move(width() - 96, height() - 36);
    // The body starts at bar_height + 46, so this height ends it at height() - 40. That is 4 px
    // above OK's top at height() - 36, and width() - 70 leaves 14 px on the right of its 56 px
    // indent.
    lblnote1->resize(width() - 70, height() - bar_height - 86);
    lbloption->setText(text(info_text::length_heading));
    lblnote1->setText(text(info_text::length));
}

void frmlengt::cmdnoteok_Click()
{
    unload();
}
