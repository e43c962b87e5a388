// The options screen, first page of the wizard: when funds may be withdrawn
// and the three choices the wizard asks for, with a picture per subject that
// lights up under the pointer and opens its information window. Its load
// clears the scenario.
#pragma once

#include "frame/screen.h"

class PictureButton;
class QLabel;
class QPushButton;

class frmdist : public Screen {
    Q_OBJECT
public:
    explicit frmdist(QWidget* parent = nullptr);

    // The picture groups, by the index get_pop takes.
    enum group { last_longer = 1, commencement = 2, method = 3, length = 4 };

    QLabel* lbltitle;
    QLabel* lbl1[9];
    QLabel* Label1;
    PictureButton* piclast[2];
    PictureButton* pictime[2];
    PictureButton* Picmethod[2];
    PictureButton* piclengt[2];
    QLabel* lbllast;
    QLabel* lbltime;
    QLabel* lblmethod;
    QLabel* lbllengt;
    QPushButton* cmdchart;
    QPushButton* Cmdnext;
    PictureButton* picnext;
    QPushButton* cmdhelp;
    QPushButton* cmdclose;

    // 0: every group normal; 1 to 4: that group highlighted, the others
    // normal; any other index changes nothing.
    void get_pop(int index);
    // True when the group of the index (1 to 4) shows its highlighted picture
    // and its hint.
    bool highlighted(int index) const;

    void Form_MouseMove();
    void piclast_MouseMove(int member);
    void pictime_MouseMove(int member);
    void Picmethod_MouseMove(int member);
    void piclengt_MouseMove(int member);
    void piclast_Click(int member);
    void cmdchart_Click();
    void pictime_Click(int member);
    void Picmethod_Click(int member);
    void piclengt_Click(int member);
    void Cmdnext_Click();
    void picnext_Click();
    void cmdhelp_Click();
    void cmdclose_Click();
    void help_but();

protected:
    void Form_Load() override;
    void mouseMoveEvent(class QMouseEvent* event) override;
    bool eventFilter(QObject* watched, class QEvent* event) override;

private:
    struct Group {
        PictureButton** pictures;
        QLabel* hint;
    };
    Group group_of(int index) const;
    void set_normal(int index);
    void set_highlighted(int index);
    void next();
};
