// The upper half of the rate screen: the four sample portfolio pictures
// under the title "Pre-Arranged Portfolios", the hint that follows the
// pointer over a picture (a click on it opens the portfolio's window), and
// the note picture that opens the note of all four portfolios.
//
// It stands at the top left corner of the rate screen, so its coordinates
// are the rate screen's. It also watches the rate screen's own background:
// the pointer moving over bare background anywhere on the rate screen hides
// every hint.
#pragma once

#include <QLabel>
#include <QWidget>

class PictureButton;

// The hint over a picture: it takes the pointer's moves over it (so that it
// stays where it is and can be clicked) and acts on a click or a double click.
class PortfolioHint : public QLabel {
    Q_OBJECT
public:
    explicit PortfolioHint(QWidget* parent);
signals:
    void clicked();
    void double_clicked();

protected:
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
};

class portfolio_pictures : public QWidget {
    Q_OBJECT
public:
    // Height of the upper half it takes on the rate screen (twips).
    static constexpr double height_twips = 3700;

    explicit portfolio_pictures(QWidget* rate_screen);

    QLabel* lblratetitle;
    QLabel* picrate[4];
    PortfolioHint* lblport[4];
    PictureButton* picnote;
    QLabel* lblnote;

    // 0: every hint hidden; 1: the note's hint shown; anything else: nothing.
    void get_pop(int flag);
    // The pointer over the rate screen's bare background.
    void Form_MouseMove();
    void picnote_MouseMove();
    // The pointer at x, y (twips within picture `index`): that picture's hint
    // moves there and shows, the others hide.
    void picrate_MouseMove(int index, double x, double y);
    void lblport_Click(int index);
    void lblport_DblClick(int index);
    void picnote_Click();

protected:
    void mouseMoveEvent(QMouseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* rate_screen_;
};
