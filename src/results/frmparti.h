// The result screen of a partial lump sum followed by periodic payments.
#pragma once

#include "frame/conversions.h"
#include "frame/screen.h"
#include "results/schedule_calc.h"

class ClickLabel;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QPushButton;
class QTableWidget;

class frmparti : public Screen {
    Q_OBJECT
public:
    explicit frmparti(QWidget* parent = nullptr);

    // 1 when the last calculation failed: a fixed-dollar schedule stopped at
    // the life-expectancy limit, or (at load) no schedule could be made at
    // all. 0 at every load. The rate screen reads it right after showing
    // this screen and closes the screen when it is 1.
    int calcfail = 0;

    // Members that survive unloading; the load sets failrate, the dates and
    // the flag again.
    double failrate = 100;
    double currate = 0;
    date_t frstpaydate = 0;
    date_t scndpaydate = 0;
    int thismonth = 0;
    int gridfilled = 0;
    int rateguard = 0;
    // Why the last calculation made no schedule (none when it made one).
    calc_failure lastfailure = calc_failure::none;

    QLabel* lbltitle;
    QLabel* lblsub;
    QLabel* Label1[9];
    QLabel* lblcurvalue;
    QLabel* lblfrstdate;
    QLabel* lblpayments;
    QLabel* lblstartvalue;
    QLabel* lblfee;
    QLabel* lbltotalvalue;
    QLabel* lblscndvalue;
    QLabel* lblpartial;
    QLabel* lblscnddate;
    QGroupBox* Frame1;
    QComboBox* cmbrate;
    QTableWidget* grddist;
    QLabel* lblnote[2];
    QFrame* picover;
    QFrame* picnewmnu;
    QPushButton* cmdprev;
    ClickLabel* picprev;
    QPushButton* Cmdnext;
    ClickLabel* pichart;
    QPushButton* cmdprint;
    QPushButton* cmdhelp;
    QPushButton* cmdclose;

    void get_value();
    void chk_rate();
    void add_rate();
    void add_grid();
    void clean_grid();
    void add_table();
    void add_note();
    void help_but();
    void dis_mnu(int n);
    void get_cover(int n);

    void cmbrate_Click();
    void cmbrate_GotFocus();
    void cmbrate_LostFocus();
    void cmdprev_Click();
    void Cmdnext_Click();
    void pichart_Click();
    void cmdprint_Click();
    void cmdhelp_Click();
    void cmdclose_Click();

protected:
    void Form_Load() override;

private:
    void previous();
    void open_chart(bool check_years);
    void close_after_failure();
};
