// The rollover note, shown without waiting by the method screen's rollover
// choice.
#pragma once

#include "wizard/info_ui.h"

class QLabel;
class QPushButton;

class frmderrmsg : public NoteScreen {
    Q_OBJECT
public:
    explicit frmderrmsg(QWidget* parent = nullptr);
    QLabel* lblnotetitle;
    QLabel* lblnotetitle1;
    QLabel* lblnote;
    QLabel* lblnotetitle2;
    QLabel* lblnote1;
    QPushButton* cmdnoteok;
    void cmdnoteok_Click();

protected:
    void Form_Load() override;
};

// Shows the rollover note; when it is open already, only brings it to the front.
void show_frmderrmsg();
