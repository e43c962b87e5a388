// The four sample investment portfolios of the rate screen: what each one
// holds, where its picture stands and where its window opens. The pictures,
// the portfolio window and the note of all four read this one table.
#pragma once

#include <QString>
#include <QStringList>
#include <array>

struct portfolio {
    QString title;            // as the portfolio window shows it
    QString note_title;       // as the note of all four portfolios shows it
    double rate;              // assumed rate of return for the future, percent
    int equity_share;         // percent of equity funds
    int fixed_share;          // percent of fixed-income funds
    QStringList equity_lines; // the group line first ("Equity Funds - 20%"), then the funds
    QStringList fixed_lines;  // the group line first, then the funds
};

inline constexpr int portfolio_count = 4;

// The portfolios by index: 0 upper left, 1 upper right, 2 lower left, 3 lower right.
const std::array<portfolio, portfolio_count>& portfolios();
// The rate as a picture shows it: " 5.48%".
QString portfolio_rate_text(const portfolio& p);

// A place on a screen, in twips.
struct twips_point {
    double top = 0;
    double left = 0;
    bool operator==(const twips_point&) const = default;
};

// Width and height of a portfolio picture on the rate screen (twips).
inline constexpr double portfolio_picture_width = 3800;
inline constexpr double portfolio_picture_height = 1500;

// Top and Left of picture `index` (0 to 3) within the rate screen.
twips_point portfolio_picture_place(int index);
// The picture over which the window of portfolio `index` opens: the upper
// picture of the column that does not hold the clicked picture.
int portfolio_anchor(int index);
// Top and Left of the portfolio window on the desktop, from the anchor's
// place and the main window's place kept at start-up.
twips_point portfolio_window_place(double porttop, double portleft, double mditop, double mdileft);
