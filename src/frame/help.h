// The help window: tervik.html beside the program, shown by contents or by
// topic number in a window of its own that does not block the program.
#pragma once

#include <QString>

class QTextBrowser;

// context 0 shows the contents; 2, 3, 4, 5 and 10 show their topics.
void show_help(const QString& helpfile, int context);
// The help window when it has been opened, else null.
QTextBrowser* help_window();
void close_help();
