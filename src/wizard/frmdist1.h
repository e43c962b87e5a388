// The commencement page of the wizard: the account balance, the date of
// birth, and the month and year of the first payment with the age then.
#pragma once

#include "core/commencement.h"
#include "frame/screen.h"

class EditableList;
class MaskedDateBox;
class PictureButton;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class ScreenFocus;

class frmdist1 : public Screen {
    Q_OBJECT
public:
    explicit frmdist1(QWidget* parent = nullptr);

    QLabel* lbltitle;
    QGroupBox* framvalue;
    QLabel* lbldollar;
    QLineEdit* txtcurvalue;
    QGroupBox* fram1;
    MaskedDateBox* mskbirth;
    QGroupBox* framtime;
    // 0 "At Age:", 1 "Month", 2 "Year", 3 "Note:"
    QLabel* lbltime[4];
    EditableList* Cmbfrstmonth;
    EditableList* Cmbfrstyear;
    QLabel* lblage;
    QLabel* Label1;
    QFrame* picnewmnu;
    QPushButton* cmdprev;
    PictureButton* picprev;
    QPushButton* Cmdnext;
    PictureButton* picnext;
    QPushButton* cmdhelp;
    QPushButton* cmdclose;
    ScreenFocus* focus;

    // The page's texts and lists as the rules see them, with the page's own
    // members (msg_shown, cur_age, date_70_half, first_year, last_year,
    // click_busy).
    CommencementPage page;

    void txtcurvalue_GotFocus();
    void txtcurvalue_LostFocus();
    bool txtcurvalue_KeyPress(int code);
    void mskbirth_GotFocus();
    void mskbirth_LostFocus();
    bool mskbirth_KeyPress(int code);
    void mskbirth_Change();
    void Cmbfrstmonth_Click();
    void Cmbfrstmonth_GotFocus();
    void Cmbfrstmonth_LostFocus();
    bool Cmbfrstmonth_KeyPress(int code);
    void Cmbfrstyear_Click();
    void Cmbfrstyear_GotFocus();
    void Cmbfrstyear_LostFocus();
    bool Cmbfrstyear_KeyPress(int code);

    void go_dnxt2();
    void get_back();
    void help_but();
    void err_box();

protected:
    void Form_Load() override;

private:
    // Copies the controls into `page`, and back after a rule ran.
    void read_page();
    void write_page();
    // Runs a rule over the page, then applies its outcome.
    void run(const std::function<RuleOutcome()>& rule);
    void apply(const RuleOutcome& outcome);
    QWidget* control_of(input_target input) const;

    // The month and year texts as they stood when the list was entered or
    // last chosen from: a different text on leaving was typed.
    QString month_entered_;
    QString year_entered_;
};
