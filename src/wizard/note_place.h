// Size and place of the small notes inside the main window.
#pragma once

class QWidget;

// Sizes the note to the given shares of the standard screen size, then
// places it: Left = (screen width - the width it took) x left_share, Top
// centred in the screen height. The size the note actually took (whole
// pixels) is what the place is computed from.
void place_note(QWidget* note, double height_share, double width_share, double left_share);
