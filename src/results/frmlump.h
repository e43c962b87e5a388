// The result screen of a full lump-sum distribution.
#pragma once

#include "core/conversions.h"
#include "frame/screen.h"

class BarChart;
class PictureButton;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QPushButton;

class frmlump : public Screen {
    Q_OBJECT
public:
    explicit frmlump(QWidget* parent = nullptr);

    // The first payment date (no time of day), set by every load.
    date_t frstpaydate = 0;

    QLabel* lbltitle;
    QLabel* lblsub;
    QLabel* Label1[5];
    QLabel* lblcurvalue;
    QLabel* lblfrstdate;
    QLabel* lblstartvalue;
    QLabel* lblfee;
    QLabel* lbltotalvalue;
    QGroupBox* Frame1;
    QComboBox* cmbrate;
    BarChart* grphlump;
    // The legend: a coloured square and its label for the values at the
    // payment date (0) and for the current balance (1).
    QFrame* shplegend[2];
    QLabel* lbllegend[2];
    QFrame* picnewmnu;
    QPushButton* cmdprev;
    PictureButton* picprev;
    QPushButton* cmdhelp;
    QPushButton* cmdprint;
    QPushButton* cmdclose;

    void add_rate();
    void get_value();
    // Value of the account at the first payment date at rate r (percent).
    double get_startvalue(double r) const;
    void add_table();
    void get_chart();
    // The vertical range of the chart.
    double y_max() const;
    double y_min() const;

    void cmbrate_Click();
    void cmdprev_Click();
    void cmdprint_Click();
    void cmdhelp_Click();
    void cmdclose_Click();

    // Colour codes of the bars of the values at the payment date and of the
    // current balance (the legend's two colours).
    static int value_colour();
    static int balance_colour();

protected:
    void Form_Load() override;
};
