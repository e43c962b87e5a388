// The result screen of a partial lump sum followed by periodic payments.
#pragma once

#include "results/schedule_screen.h"

class frmparti : public ScheduleScreen {
    Q_OBJECT
public:
    explicit frmparti(QWidget* parent = nullptr);

    // Besides the life-expectancy stop, calcfail is set after a load that
    // could make no schedule at all. The rate screen reads it right after
    // showing this screen and closes the screen when it is set.

    date_t scndpaydate = 0;
    // 1 after chk_rate has put the first rate back; cleared when the rate
    // list gets the focus.
    int rateguard = 0;

    QLabel* Label1[9];
    QLabel* lblscndvalue;
    QLabel* lblpartial;
    QLabel* lblscnddate;

    void get_value() override;
    void add_own_fields(Recordset& t) override;

    void cmbrate_Click() override;
    void cmbrate_GotFocus();
    void Cmdnext_Click();
    void pichart_Click();
    void cmdprint_Click();

protected:
    void Form_Load() override;
    void show_figures() override;
    void clear_failed_figures() override;
    void set_grid_widths() override;
    bool may_reset_rate() override;

private:
    void open_chart(bool check_years);
    void close_after_failure();
};
