// The help window: tervik.html beside the program, shown by contents or by
// topic number in a window of its own that does not block the program. Each
// topic opens with its heading at the top; Escape closes the window and the
// keyboard goes back to the window it was opened from.
#pragma once

#include <QRect>
#include <QString>

class QTextBrowser;

// Where the help window of the given size (its frame included) goes, all in
// desktop coordinates, from the main window's frame and client area and the
// button panel of the screen that opened it: beside the main window where
// the desktop has room for it (at the right, else at the left); else beside
// it narrowed to the room on the roomier side, when that is room enough;
// else inside the client area beside the panel. It never covers the panel
// nor any part of the main window's frame.
QRect help_place(const QRect& main, const QRect& client, const QRect& panel, const QRect& desktop, QSize size);
// True when `window` lies over part of the frame of the main window whose
// frame and client area are given.
bool covers_frame(const QRect& window, const QRect& main, const QRect& client);

// The topics of the help file: each screen's number, the anchor
// "topic<number>" in tervik.html.
enum class help_topic : int {
    contents = 0,      // the table of contents (the options screen)
    rates = 2,         // rates of return
    method = 3,        // method of distribution
    results = 4,       // the result and chart screens
    length = 5,        // length of payment
    commencement = 10, // balance, birth date and first payment
};

void show_help(const QString& helpfile, help_topic topic);
// The help window when it has been opened, else null.
QTextBrowser* help_window();
void close_help();
