// The note on the methods of distribution and rollover: a window of its own,
// outside the main window, that stays open after the program's Close until
// the user closes it.
#pragma once

#include <QPointer>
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
    // The window that had the keyboard when the note was shown; it has the
    // keyboard again when the note closes.
    QPointer<QWidget> opener;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void lay_out();
};

// Shows the method note; when it is open already, only brings it to the front.
void show_frmethod();
// The open method note, or null.
frmethod* frmethod_if_open();
