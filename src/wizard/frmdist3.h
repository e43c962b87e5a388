// Length of payment: a number of payments, a fixed dollar amount, or
// payments over the single or the joint life expectancy, beside the life
// expectancy tables.
#pragma once

#include "core/rule_outcome.h"
#include "frame/screen.h"

#include <QString>
#include <functional>

class LifeGrid;
class MaskedDateBox;
class OptionArray;
class PictureButton;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class ScreenFocus;

class frmdist3 : public Screen {
    Q_OBJECT
public:
    explicit frmdist3(QWidget* parent = nullptr);

    // Screen members; they keep their values when the screen is unloaded.
    bool next_pressed = false;
    bool msg_shown = false;
    int age_first_pay = 0;
    int age_periodic_start = 0;

    // Controls.
    QLabel* lbltitle[1] = {};
    QWidget* fralength = nullptr; // holds the length options and their boxes
    OptionArray* optlength = nullptr;
    QLabel* lblmethod[2] = {};
    QLineEdit* txtnumber = nullptr;
    QLineEdit* txtfixamount = nullptr;
    QWidget* fralife = nullptr; // holds the two life expectancy choices
    QLabel* Label1[2] = {};
    OptionArray* oplifeexp = nullptr;
    LifeGrid* grdlife = nullptr;
    QLabel* lblgridtext2 = nullptr;
    QLabel* lblgridtext3 = nullptr;
    QLabel* lblgridtext4 = nullptr;
    QLabel* lblgridtext5 = nullptr;
    LifeGrid* grdlife1 = nullptr;
    QLabel* lblgrid1text1 = nullptr;
    QGroupBox* frame3 = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* Label3 = nullptr;
    MaskedDateBox* mskbenebirth = nullptr;
    QFrame* picnewmnu = nullptr;
    QPushButton* Cmdnext = nullptr;
    PictureButton* picnext = nullptr;
    QPushButton* cmdprev = nullptr;
    PictureButton* picprev = nullptr;
    QPushButton* cmdhelp = nullptr;
    QPushButton* cmdclose = nullptr;

    ScreenFocus* focus() const { return focus_; }

    // Handlers.
    void optlength_Click(int Index);
    void optlength_GotFocus();
    void oplifeexp_Click(int Index);
    void txtnumber_GotFocus();
    void txtfixamount_GotFocus();
    void txtnumber_LostFocus();
    void txtfixamount_LostFocus();
    void mskbenebirth_GotFocus();
    bool mskbenebirth_KeyPress(int KeyAscii);
    void mskbenebirth_Validate();
    void Cmdnext_Click();
    void cmdprev_Click();
    void cmdhelp_Click();
    void cmdclose_Click();

    // Procedures.
    void dis_f1();
    void dis_f2();
    void dis_f3();
    void en_f1();
    void en_f2();
    void en_f3();
    void help_but();
    void add_grid();
    void add_grid1();
    void single_layout();
    void joint_layout();
    // The spouse's date and eligibility, from Next with the joint choice.
    // Returns true when the spouse is eligible.
    bool chk_birth1();

protected:
    void Form_Load() override;
    void Form_Activate() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void compute_ages();
    // Applies a rule's outcome; `follow_up` runs once its messages are read.
    void apply(const RuleOutcome& outcome, const std::function<void()>& follow_up = {});
    QWidget* control_of(input_target input) const;
    void set_life_caption(const QString& caption);
    // The focus into the date box, ready for typing the whole date.
    void focus_date_box();

    ScreenFocus* focus_ = nullptr;
    bool mouse_down_ = false; // a mouse button is held: the focus moves by the mouse
};
