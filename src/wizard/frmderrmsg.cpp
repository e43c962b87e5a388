/*
 * Builds the rollover note: a NoteScreen with a bold title, two subtitled blocks of text and a
 * centred OK button that Enter and Escape also press. The constructor sizes the window from twip
 * constants plus the bar height and places it at the designed top. Form_Load then moves it
 * sideways but keeps that top. OK unloads the note, and show_frmderrmsg shows whatever
 * form<frmderrmsg>() returns.
 */
#include "wizard/frmderrmsg.h"

#include "frame/guard.h"
#include "frame/inputs.h"
#include "frame/twips.h"
#include "wizard/info_texts.h"

#include <QLabel>
#include <QPushButton>

using namespace info_ui;

namespace {
// The note's inner area and its place (twips).
constexpr double inner_width = 6585;
constexpr double inner_height = 3465;
constexpr double designed_top = 1200;
} // namespace

frmderrmsg::frmderrmsg(QWidget* parent) : NoteScreen(parent)
{
    const int w = tw(inner_width);
    // The bar height is added on top of the inner area, and every label is offset by bar_height,
    // so the twip layout starts just below the bar.
    const int h = tw(inner_height) + bar_height;
    resize(w, h);
    move(0, tw(designed_top));
    const QFont plain = make_font("MS Sans Serif", 8.25);
    const QFont bold = make_font("MS Sans Serif", 8.25, true);
    lblnotetitle = label(this, "lblnotetitle", text(info_text::rollover_title), QRect(14, bar_height + 8, w - 28, 20),
                         make_font("Arial", 10, true));
    lblnotetitle1 =
        label(this, "lblnotetitle1", text(info_text::rollover_457_title), QRect(14, bar_height + 34, w - 28, 16), bold);
    lblnote = label(this, "lblnote", text(info_text::rollover_457), QRect(14, bar_height + 52, w - 28, 84), plain);
    lblnotetitle2 = label(this, "lblnotetitle2", text(info_text::rollover_401k_title),
                          QRect(14, bar_height + 140, w - 28, 16), bold);
    lblnote1 = label(this, "lblnote1", text(info_text::rollover_401k), QRect(14, bar_height + 158, w - 28, 44), plain);
    // Centred horizontally at (w - 80) / 2; placing it 32 px above the bottom with a height of 26
    // leaves a 6 px margin.
    cmdnoteok = ok_button(this, "cmdnoteok", QRect((w - 80) / 2, h - 32, 80, 26));
    on_click(cmdnoteok, &QPushButton::clicked, this, [this] { cmdnoteok_Click(); });
    ok_on_enter_and_escape(this, cmdnoteok);
}

void frmderrmsg::Form_Load()
{
    // Only x changes here, to tw(720); y stays at tw(designed_top), set in the constructor.
    move(tw(720), y());
}

void frmderrmsg::cmdnoteok_Click()
{
    unload();
}

void show_frmderrmsg()
{
    form<frmderrmsg>().show_screen();
}
