// The options screen, first page of the wizard. Its load clears the scenario.
#pragma once

#include "frame/screen.h"

class QLabel;
class QPushButton;

class frmdist : public Screen {
    Q_OBJECT
public:
    explicit frmdist(QWidget* parent = nullptr);
    QLabel* lbltitle;
    QLabel* lblnote;
    QPushButton* cmdhelp;
    QPushButton* cmdclose;
    void cmdhelp_Click();
    void cmdclose_Click();
    void help_but();

protected:
    void Form_Load() override;
};
