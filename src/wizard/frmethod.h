// The note on the methods of distribution and rollover: a window of its own,
// outside the main window, that stays open after the program's Close until
// the user closes it.
#pragma once

#include <QWidget>

class QLabel;
class QPushButton;

class frmethod : public QWidget {
    Q_OBJECT
public:
    explicit frmethod(QWidget* parent = nullptr);
    QLabel* lbloption;
    QLabel* lblmethod[6];
    QLabel* lblnote1[6];
    QPushButton* cmdnoteok;
    void Form_Load();
    void cmdnoteok_Click();

private:
    void lay_out();
};

// Shows the method note; when it is open already, only brings it to the front.
void show_frmethod();
// The open method note, or null.
frmethod* frmethod_if_open();
