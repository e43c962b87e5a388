// The help window: tervik.html beside the program, shown by contents or by
// topic number in a window of its own that does not block the program.
#pragma once

#include <QRect>
#include <QString>

class QTextBrowser;

// Where the help window of the given size goes, all in desktop coordinates:
// beside the main window where the desktop has room for it (at the right,
// else at the left); else against the edge of the desktop on the side where
// it covers less of the main window, narrowed where it would lie over the
// button panel of the screen that opened it. It never covers the panel.
QRect help_place(const QRect& main, const QRect& panel, const QRect& desktop, QSize size);

// context 0 shows the contents; 2, 3, 4, 5 and 10 show their topics.
void show_help(const QString& helpfile, int context);
// The help window when it has been opened, else null.
QTextBrowser* help_window();
void close_help();
