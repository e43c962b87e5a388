// Method of distribution: a full lump sum, periodic payments at a frequency,
// or a partial amount certain first and periodic payments of the rest from a
// chosen month; the rollover choice only shows its note.
#pragma once

#include "core/method_rules.h"
#include "frame/screen.h"

#include <functional>

class CheckArray;
class EditableList;
class OptionArray;
class PictureButton;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class ScreenFocus;

class frmdist2 : public Screen {
    Q_OBJECT
public:
    explicit frmdist2(QWidget* parent = nullptr);

    // Screen members; they keep their values when the screen is unloaded.
    bool msg_shown = false;
    int month_diff = 0;
    // The start lists as the rules see them, with the members the start rules
    // keep (first_year, last_year, rbd_year, date_70_half, sel_month,
    // click_busy, came_back).
    method_rules::StartPage start;

    // Controls.
    QLabel* lbltitle = nullptr;
    QLabel* lblcheck = nullptr;
    QLabel* lblnumber[4] = {};
    OptionArray* optmethod = nullptr;
    CheckArray* chkperiod = nullptr;
    QLabel* lblpartial = nullptr;
    QLineEdit* txtpartial = nullptr;
    QLabel* lblpercent = nullptr;
    EditableList* cmbPercent = nullptr;
    QLabel* lblpercentsign = nullptr;
    QLabel* lblremaining = nullptr;
    CheckArray* chkpartial = nullptr;
    QLabel* lblcommencing = nullptr;
    EditableList* cmbscnmonth = nullptr;
    QLabel* lblmonth = nullptr;
    EditableList* cmbscnyear = nullptr;
    QLabel* lblyear = nullptr;
    QLabel* lblnotetitle = nullptr;
    QLabel* lblnote = nullptr;
    QFrame* picnewmnu = nullptr;
    QPushButton* cmdprev = nullptr;
    PictureButton* picprev = nullptr;
    QPushButton* Cmdnext = nullptr;
    PictureButton* picnext = nullptr;
    QPushButton* cmdhelp = nullptr;
    QPushButton* cmdclose = nullptr;

    ScreenFocus* focus() const { return focus_; }

    // Handlers.
    void optmethod_Click(int Index);
    void chkperiod_Click(int Index);
    void chkpartial_Click(int Index);
    void txtpartial_GotFocus();
    bool txtpartial_KeyPress(int KeyAscii);
    void txtpartial_Validate();
    void txtpartial_LostFocus();
    void cmbPercent_Click();
    bool cmbPercent_KeyPress(int KeyAscii);
    void cmbPercent_Validate();
    void cmbscnmonth_Click();
    bool cmbscnmonth_KeyPress(int KeyAscii);
    void cmbscnmonth_LostFocus();
    void cmbscnyear_Click();
    void cmbscnyear_Change();
    bool cmbscnyear_KeyPress(int KeyAscii);
    void cmbscnyear_LostFocus();
    void Cmdnext_Click();
    void cmdprev_Click();
    void cmdhelp_Click();
    void cmdclose_Click();

    // Procedures.
    void dis_f2();
    void en_f2();
    void dis_f3();
    void en_f3();
    void enable_cmd();
    void disable_cmd();
    void partial_msg();
    void get_month();
    void get_year();
    void next_screen();
    void help_but();

protected:
    void Form_Load() override;
    void Form_Activate() override;

private:
    // Copies the start lists into `start`, and back after a rule ran.
    void read_start();
    void show_start();
    // Runs a start rule over the lists, then applies its outcome.
    void run_start(const std::function<RuleOutcome()>& rule);
    void apply(const RuleOutcome& outcome);
    QWidget* control_of(input_target input) const;
    // Writes an amount into the amount box; the scenario's partial follows it.
    void write_amount(const QString& text);
    void uncheck_row(CheckArray* row, bool disable);
    void frequency_click(CheckArray* row, int Index);
    void clear_msg_flag();

    ScreenFocus* focus_ = nullptr;
    bool syncing_ = false;     // the lists are being set from the rules
    bool month_typed_ = false; // text typed into the month list since it was last taken
    bool year_typed_ = false;
};
