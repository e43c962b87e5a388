// What the two schedule result screens (periodic payments, and a partial
// lump sum followed by periodic payments) share: the figures, the rate list,
// the schedule grid with its note and cover, the button panel, the two
// states (normal and failure) and the common handlers.
#pragma once

#include "core/conversions.h"
#include "frame/screen.h"
#include "core/schedule_calc.h"

class BusyPointer;
class PictureButton;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QPushButton;
class QTableWidget;
class Recordset;
class ScreenFocus;

class ScheduleScreen : public Screen {
    Q_OBJECT
public:
    // The last calculation stopped at the life-expectancy limit; cleared at every load.
    bool calcfail = false;
    bool calc_failed() const override { return calcfail; }
    // Lowest rate (percent) at which the fixed-dollar schedule failed on this screen.
    double failrate = 100;
    double currate = 0;
    date_t frstpaydate = 0;
    int thismonth = 0;
    int gridfilled = 0;
    // Why the last calculation made no schedule (none when it made one).
    calc_failure lastfailure = calc_failure::none;

    QLabel* lbltitle;
    QLabel* lblsub;
    QLabel* lblcurvalue = nullptr;
    QLabel* lblfrstdate = nullptr;
    QLabel* lblpayments = nullptr;
    QLabel* lblstartvalue = nullptr;
    QLabel* lblfee = nullptr;
    QLabel* lbltotalvalue = nullptr;
    QGroupBox* Frame1;
    QComboBox* cmbrate;
    QTableWidget* grddist;
    QLabel* lblnote[2];
    QFrame* picover;
    QFrame* picnewmnu;
    QPushButton* cmdprev;
    PictureButton* picprev;
    QPushButton* Cmdnext;
    PictureButton* pichart;
    QPushButton* cmdprint;
    QPushButton* cmdhelp;
    QPushButton* cmdclose;
    // The focus handling of the screen (the rate list, the panel).
    ScreenFocus* screen_focus = nullptr;

    virtual void get_value() = 0;
    // A typed rate that is not in the list: the first rate is put back and
    // computed, when the screen allows it.
    void chk_rate();
    void add_rate();
    void add_grid();
    void clean_grid();
    void add_note();
    void help_but();
    // 1: the failure look (Print and Chart off, total and count emptied); 0: normal.
    void dis_mnu(int flag);
    // 1: the cover over the schedule and its note; 0: the cover out of sight.
    void get_cover(int flag);

    virtual void cmbrate_Click();
    void cmbrate_LostFocus();
    void cmdprev_Click();
    void cmdhelp_Click();
    void cmdclose_Click();

protected:
    // Whether the schedule may be charted: an empty one charts nothing, and
    // one within a single calendar year is refused with a message when the
    // years are checked.
    bool may_chart(bool check_years);
    struct Layout {
        int schedule_top;     // twips: the grid, its cover and the button panel
        int rate_top;         // twips: the rate frame
        int note_top;         // twips: the life-expectancy note under the grid
        int life_grid_height; // twips: the grid's height when the note shows
        const char* subtitle_family;
        const char* life_note;
    };
    ScheduleScreen(QWidget* parent, const Layout& layout);

    // A rate at or above one that failed is refused without recalculation:
    // the failure state and the life-expectancy message. True when refused.
    bool refuse_failed_rate();
    // Ends a calculation: the failure state (recording a failed rate, or
    // saying why no schedule could be made), or the figures, grid, summary
    // row and note of the schedule.
    void show_outcome(BusyPointer& busy);
    // The figures of a successful calculation.
    virtual void show_figures() = 0;
    // Further figures the failure look empties.
    virtual void clear_failed_figures() {}
    // Writes the result into the one row of table tervik.
    void add_table();
    // The fields of tervik that differ between the screens: the titles,
    // the fee and what only this screen has.
    virtual void add_own_fields(Recordset& t) = 0;
    // Whether chk_rate may put the first rate back now.
    virtual bool may_reset_rate() { return true; }
    // Column widths of the grid, from its header texts.
    virtual void set_grid_widths();
    // The button panel took the focus.
    virtual void picnewmnu_GotFocus() {}
    // Back to the rate screen.
    void previous();
    // The failure state: the cover over the schedule, Print and Chart off,
    // and the notes of the length of payment only.
    void failure_look();
    // A calculation ended on a database fault: the failure look, with no
    // figure of the rate that could not be computed (the table schedule is
    // as it was before; Print and Chart are off until a rate computes).
    void show_fault_state();

private:
    Layout layout_;
};
