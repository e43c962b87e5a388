/*
 * Shows the note on the commencement date. The constructor places an icon, the heading, a bold
 * lead line and OK below the bar. Form_Load sizes the window, fits OK and the body to it, and
 * fills in the body text.
 */
#include "wizard/frmtimin.h"

#include "frame/guard.h"
#include "frame/inputs.h"
#include "wizard/info_texts.h"
#include "wizard/note_place.h"

#include <QLabel>
#include <QPushButton>

using namespace info_ui;

frmtimin::frmtimin(QWidget* parent) : NoteScreen(parent)
{
    icon(this, QStringLiteral("time"), QRect(14, bar_height + 8, 32, 32));
    lbloption = label(this, "lbloption", text(info_text::timing_heading), QRect(56, bar_height + 14, 300, 22),
                      make_font("Arial", 12, true));
    lblnote2 = label(this, "lblnote2", text(info_text::timing_lead), QRect(56, bar_height + 46, 450, 18),
                     make_font("MS Sans Serif", 8.25, true));
    lblnote1 =
        label(this, "lblnote1", QString(), QRect(56, bar_height + 66, 450, 60), make_font("MS Sans Serif", 8.25));
    cmdnoteok = ok_button(this, "cmdnoteok", QRect(0, 0, 80, 26));
    on_click(cmdnoteok, &QPushButton::clicked, this, [this] { cmdnoteok_Click(); });
    ok_on_enter_and_escape(this, cmdnoteok);
}

void frmtimin::Form_Load()
{
    place_note(this, 0.42, 0.9, 0.12);
    cmdnoteok->move(width() - 96, height() - 36);
    // The body starts at bar_height + 66, so this height ends it at height() - 40, 4 px above OK's
    // top. width() - 70 leaves 14 px on the right of its 56 px indent.
    lblnote1->resize(width() - 70, height() - bar_height - 106);
    lblnote1->setText(text(info_text::timing));
}

void frmtimin::cmdnoteok_Click()
{
    unload();
}
