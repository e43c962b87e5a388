// The fund mix of one sample portfolio: a small modal window over the other
// column of portfolio pictures of the rate screen.
#pragma once

#include <QDialog>
#include <vector>

class QFrame;
class QLabel;
class QPushButton;

class frmPortfolios : public QDialog {
    Q_OBJECT
public:
    explicit frmPortfolios(QWidget* parent = nullptr);
    QFrame* framPort[4];
    std::vector<QLabel*> PortA; // the title and mix lines of the four frames
    QPushButton* cmdpok;
    void Form_Load();
    void cmdpok_Click();
    // The frame that is shown, or -1.
    int shown_frame() const;
};

// Shows the window of the portfolio in `portindex` modally.
void show_frmPortfolios();
