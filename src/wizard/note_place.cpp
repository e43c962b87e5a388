/*
 * Sizes a note from shares of module1's frmwidth and frmheight in twips, then places it from its
 * actual pixel size converted back to twips.
 */
#include "wizard/note_place.h"

#include "core/module1.h"
#include "frame/twips.h"

#include <QWidget>

void place_note(QWidget* note, double height_share, double width_share, double left_share)
{
    const Module1& m = module1();
    note->resize(tw(m.frmwidth * width_share), tw(m.frmheight * height_share));
    const double left = (m.frmwidth - to_twips(note->width())) * left_share;
    const double top = (m.frmheight - to_twips(note->height())) / 2;
    note->move(tw(left), tw(top));
}
