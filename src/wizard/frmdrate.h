// The rate-of-return page, last of the wizard: the rates to show results
// for, then the result screen of the chosen method.
#pragma once

#include "core/rate_rules.h"
#include "frame/screen.h"

class CheckArray;
class PictureButton;
class QFrame;
class QGroupBox;
class QLabel;
class QPushButton;
class ScreenFocus;

class frmdrate : public Screen {
    Q_OBJECT
public:
    explicit frmdrate(QWidget* parent = nullptr);

    // The upper half of the page: the sample portfolio pictures (null until
    // they are placed there).
    QWidget* portfolio_area = nullptr;

    QGroupBox* Frame1;
    // 0 ALL, 1 to 4 one rate each.
    CheckArray* chkrate;
    QLabel* Label1;
    QFrame* picnewmnu;
    QPushButton* cmdprev;
    PictureButton* picprev;
    QPushButton* Cmdnext;
    PictureButton* picnext;
    QPushButton* cmdhelp;
    QPushButton* cmdclose;
    ScreenFocus* focus;

    void chkrate_Click(int index);
    void chkrate_GotFocus(int index);
    void get_rate(int index);
    int chk_rate();
    void rate_list();
    void pick_one();
    void picnext_Click();
    void picprev_Click();
    void cmdprev_Click();
    void cmdhelp_Click();
    void cmdclose_Click();

    // The ticks of the five boxes.
    rate_rules::Ticks ticks() const;

protected:
    void Form_Load() override;
};
