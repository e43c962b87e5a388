// The shared OK box and the shared yes/no box. The text travels in msgtext;
// the yes/no box leaves its answer in answer.
#pragma once

#include <QDialog>

class QLabel;
class QPushButton;

class frmmsg : public QDialog {
    Q_OBJECT
public:
    explicit frmmsg(QWidget* parent = nullptr);
    QLabel* lblmsg;
    QLabel* Picture1;
    QPushButton* cmdok;
    void Form_Load();
    void cmdok_Click();
};

class frmmsg1 : public QDialog {
    Q_OBJECT
public:
    explicit frmmsg1(QWidget* parent = nullptr);
    QLabel* lblmsg;
    QLabel* Picture1;
    QPushButton* cmdyes;
    QPushButton* cmdNo;
    void Form_Load();
    void cmdyes_Click();
    void cmdNo_Click();
};

// Shows msgtext in the OK box, modally.
void show_frmmsg();
// Sets msgtext and shows it.
void show_message(const QString& text);
// Shows msgtext in the yes/no box, modally; answer holds 1 (YES) or 0 (NO).
// Closed with its window's button or Escape, the box leaves answer as it was.
void show_frmmsg1();
