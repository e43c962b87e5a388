// The program's own pictures, drawn in code.
#pragma once

#include <QIcon>
#include <QPixmap>
#include <QSize>

QPixmap startup_image(QSize size);   // growing savings: bars under a rising line
QPixmap small_image(QSize size);     // a small coin
QPixmap arrow_image(QSize size);     // the Next arrow
QPixmap notice_image(QSize size);    // the message boxes' notice sign
QIcon program_icon();
QPixmap hand_left_image(QSize size);  // Previous: pointing back
QPixmap chart_image(QSize size);      // Chart: a few bars
