// The result screen of periodic payments.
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

class frmperio : public Screen {
    Q_OBJECT
public:
    explicit frmperio(QWidget* parent = nullptr);

    // Members that survive unloading; the load resets calcfail, failrate, gridfilled.
    int calcfail = 0;
    double failrate = 100;
    double currate = 0;
    date_t frstpaydate = 0;
    int thismonth = 0;
    int gridfilled = 0;
    // Why the last calculation made no schedule (none when it made one).
    calc_failure lastfailure = calc_failure::none;

    QLabel* lbltitle;
    QLabel* lblsub;
    QLabel* Label1[6];
    QLabel* lblcurvalue;
    QLabel* lblfrstdate;
    QLabel* lblpayments;
    QLabel* lblstartvalue;
    QLabel* lblfee;
    QLabel* lbltotalvalue;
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
    void dis_mnu(int flag);
    void get_cover(int flag);

    void cmbrate_Click();
    void cmbrate_LostFocus();
    void cmdprev_Click();
    void Cmdnext_Click();
    void cmdprint_Click();
    void cmdhelp_Click();
    void cmdclose_Click();
    void picnewmnu_GotFocus();

protected:
    void Form_Load() override;
    void Form_Unload() override;

private:
    void previous();
    void chart();
    void close_after_failure();
    std::vector<schedrow> rows_;
};
