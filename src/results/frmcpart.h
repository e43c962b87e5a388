// The chart of the partial lump sum result: a first bar for the partial lump
// sum, then one bar per calendar year of the periodic payments that follow
// it, with the figures of the result. Reads the tables schedule and tervik as
// the result screen has just written them.
#pragma once

#include "results/chart_screen.h"

#include <QString>
#include <vector>

class frmcpart : public ChartScreen {
    Q_OBJECT
public:
    explicit frmcpart(QWidget* parent = nullptr);

    // Survive unloading.
    QString frstdatetext;
    QString lastdatetext;
    int partyear = 0;
    // Element 0: the partial lump sum; element i: the total of the year
    // frstyear + i - 1.
    std::vector<double> chartvalue;

    QLabel* lblpartial; // "Partial Lump Sum Amount:"
    QLabel* lblpartialvalue;
    QLabel* lblfirstdate; // "First Payment Date:"
    QLabel* lblpartialdate;
    QLabel* Shape2[2]; // the legend's squares, in the looks of the bars

    void get_gdata();
    long y_max() const;
    void period_chart();

protected:
    void Form_Load() override;
    screen_id result_screen() const override { return screen_id::frmparti; }
    QString print_name() const override { return QStringLiteral("partial_chart"); }
};
