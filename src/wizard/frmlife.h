// The life expectancy table window: every row of the single life table with
// its multiple and the age the expectancy ends, opened modally from the
// withdrawal chart.
#pragma once

#include <QDialog>

class LifeGrid;
class QLabel;
class QPushButton;

class frmlife : public QDialog {
    Q_OBJECT
public:
    explicit frmlife(QWidget* parent = nullptr);
    QLabel* Label1_0;
    LifeGrid* grdlife;
    QLabel* Label1_3;
    QPushButton* cmdprev;
    void Form_Load();
    void add_grid();
    void cmdprev_Click();
};

// Opens the window modally; returns when it is closed.
void show_frmlife();
