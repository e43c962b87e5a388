// The note on the commencement date, opened from the options screen.
#pragma once

#include "wizard/info_ui.h"

class QLabel;
class QPushButton;

class frmtimin : public NoteScreen {
    Q_OBJECT
public:
    explicit frmtimin(QWidget* parent = nullptr);
    QLabel* lbloption;
    QLabel* lblnote2;
    QLabel* lblnote1;
    QPushButton* cmdnoteok;
    void cmdnoteok_Click();

protected:
    void Form_Load() override;
};
