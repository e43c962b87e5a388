// The note on the length of payment, opened from the options screen.
#pragma once

#include "wizard/info_ui.h"

class QLabel;
class QPushButton;

class frmlengt : public NoteScreen {
    Q_OBJECT
public:
    explicit frmlengt(QWidget* parent = nullptr);
    QLabel* lbloption;
    QLabel* lblnote1;
    QPushButton* cmdnoteok;
    void cmdnoteok_Click();

protected:
    void Form_Load() override;
};
