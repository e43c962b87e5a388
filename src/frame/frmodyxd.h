// The start-up screen: the program's title, Next and Exit.
#pragma once

#include "frame/screen.h"

class QLabel;
class QPushButton;
class PictureButton;

class frmodyxd : public Screen {
    Q_OBJECT
public:
    explicit frmodyxd(QWidget* parent = nullptr);

    QLabel* Picture2;
    QLabel* Picture1;
    PictureButton* lblodyx[2];
    PictureButton* picnext;
    QPushButton* Cmdnext;
    QPushButton* cmdclose;

    void Cmdnext_Click();
    void picnext_Click();
    void lblodyx_Click(int index);
    void cmdclose_Click();

protected:
    void Form_Load() override;
    void Form_Click() override;

private:
    void next();
};
