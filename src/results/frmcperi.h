// The chart of the periodic payments result: one bar per calendar year, the
// total of the payments of that year, with the figures of the result. Reads
// the tables schedule and tervik as the result screen has just written them.
#pragma once

#include "results/chart_screen.h"

#include <vector>

class frmcperi : public ChartScreen {
    Q_OBJECT
public:
    explicit frmcperi(QWidget* parent = nullptr);

    // Survives unloading: element i is the total of the year frstyear + i.
    std::vector<double> yeartotal;

    void get_gdata();
    // Top of the vertical axis.
    long y_max() const;
    void period_chart();

protected:
    void Form_Load() override;
    screen_id result_screen() const override { return screen_id::frmperio; }
    QString print_name() const override { return QStringLiteral("periodic_chart"); }
};
