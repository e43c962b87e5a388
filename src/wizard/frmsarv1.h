// The chart of how many years a balance lasts by withdrawal rate and
// return, with its notes and the way to the life expectancy table.
#pragma once

#include "frame/screen.h"

class PictureButton;
class QLabel;
class QPushButton;

class frmsarv1 : public Screen {
    Q_OBJECT
public:
    explicit frmsarv1(QWidget* parent = nullptr);
    QLabel* lbltitle0;
    QLabel* lblexp;
    QLabel* lbllast[9];   // 0 heading; 2 disclaimer; 3-5 note; 6-8 important note
    QLabel* lblwithd[11]; // 0 heading, 1-10 rates 15% down to 6%
    QLabel* lblretur[78]; // 0 heading, 1-7 returns, 8 + 10 x column + row the cells
    QPushButton* Cmdnext;
    PictureButton* pichart;
    QPushButton* cmdprev;
    PictureButton* picprev;
    void Cmdnext_Click();
    void pichart_Click();
    void cmdprev_Click();
    void picprev_Click();
    // The first line of the important note shows up to the word the second
    // line begins with, whatever the font.
    void fit_important_line();

protected:
    void Form_Load() override;
};
