// The program's own pictures, all drawn in code here: artwork() gives each
// one by name at the size asked for.
#pragma once

#include <QIcon>
#include <QPixmap>
#include <QSize>

QPixmap startup_image(QSize size); // growing savings: bars under a rising line
QPixmap small_image(QSize size);   // a small coin
QPixmap arrow_image(QSize size);   // the Next arrow
QPixmap notice_image(QSize size);  // the message boxes' notice sign
QIcon program_icon();
QPixmap hand_left_image(QSize size); // Previous: pointing back
QPixmap chart_image(QSize size);     // Chart: a few bars

// Every picture of the program by name, drawn at `size`. Names:
//   "startup", "small", "arrow", "notice", "hand_left", "chart": as above;
//   "last", "time", "method", "length": the icons of the options screen's
//     groups (an hourglass, a calendar, a cheque, a clock) on a clear ground;
//     with "-grey" or "-cyan" appended, the same icon on a grey or a cyan
//     button face (the normal and the highlighted picture of a group);
//   "portfolio0" to "portfolio3": a sample portfolio's picture (title, rate
//     line and a pie of its equity and fixed-income shares), drawn from the
//     portfolio table;
//   "note": a small note pad; "ok": a tick.
// An unknown name gives a clear picture of that size.
QPixmap artwork(const QString& name, QSize size);
