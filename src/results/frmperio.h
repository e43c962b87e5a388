// The result screen of periodic payments.
#pragma once

#include "results/schedule_screen.h"

// Overrides the ScheduleScreen hooks: get_value runs the schedule, show_figures fills the labels,
// and Form_Unload returns to the rate screen after a failed run.
class frmperio : public ScheduleScreen {
    Q_OBJECT
public:
    explicit frmperio(QWidget* parent = nullptr);

    QLabel* Label1[6];

    void get_value() override;
    void add_own_fields(Recordset& t) override;

    void Cmdnext_Click();
    void cmdprint_Click();
    void picnewmnu_GotFocus() override;

protected:
    void Form_Load() override;
    void Form_Unload() override;
    void show_figures() override;

private:
    void chart();
    void close_after_failure();
};
