// The results disclaimer: a modal notice shown over the figures.
#pragma once

#include <QDialog>

class QLabel;
class QPushButton;

class frmclaim : public QDialog {
    Q_OBJECT
public:
    explicit frmclaim(QWidget* parent = nullptr);
    QLabel* lblnote1;
    QLabel* lblnote[7];
    QPushButton* cmdok;
    void Form_Load();
    void cmdok_Click();
};

// Shows the disclaimer modally for the scenario's length of payment.
void show_frmclaim();
