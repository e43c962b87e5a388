// The sample portfolios' table and the place of their window, and the fixed
// withdrawal chart with the examples that quote it.
#include "core/portfolios.h"
#include "core/withdrawal_chart.h"
#include "wizard/info_texts.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

// One window-placement case: index is the portfolio, anchor is the picture the window should open
// over, and top and left are the expected window corner in twips.
struct PlaceCase {
    const char* name;
    int index;
    int anchor;
    double top; // of the window, with mditop 1200 and mdileft 2400
    double left;
};

class PortfolioPlace : public ::testing::TestWithParam<PlaceCase> {};

TEST_P(PortfolioPlace, WindowOpensOverTheOtherColumn)
{
    const PlaceCase& c = GetParam();
    // The cases expect each portfolio to anchor on the top picture of the other column: 0 and 2 on
    // picture 1, and 1 and 3 on picture 0.
    EXPECT_EQ(portfolio_anchor(c.index), c.anchor);
    const twips_point anchor = portfolio_picture_place(portfolio_anchor(c.index));
    // The window corner is the picture corner moved down by mditop and right by mdileft, less 100
    // on the left. For index 0, picture 1 at (480, 4140) gives top 1680 and left 6440.
    const twips_point window = portfolio_window_place(anchor.top, anchor.left, 1200, 2400);
    EXPECT_EQ(window.top, c.top);
    EXPECT_EQ(window.left, c.left);
}

INSTANTIATE_TEST_SUITE_P(Portfolios, PortfolioPlace,
                         ::testing::Values(PlaceCase{"UpperLeft", 0, 1, 480 + 1200, 4140 + 2400 - 100},
                                           PlaceCase{"UpperRight", 1, 0, 480 + 1200, 360 + 2400 - 100},
                                           PlaceCase{"LowerLeft", 2, 1, 480 + 1200, 4140 + 2400 - 100},
                                           PlaceCase{"LowerRight", 3, 0, 480 + 1200, 360 + 2400 - 100}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Portfolios, PicturesStandInTwoColumnsOfTwo)
{
    // Pictures run in row order, with tops 480 and 2100 and lefts 360 and 4140.
    EXPECT_EQ(portfolio_picture_place(0), (twips_point{480, 360}));
    EXPECT_EQ(portfolio_picture_place(1), (twips_point{480, 4140}));
    EXPECT_EQ(portfolio_picture_place(2), (twips_point{2100, 360}));
    EXPECT_EQ(portfolio_picture_place(3), (twips_point{2100, 4140}));
}

// The share on each group line, the shares of the funds under it and the
// shares the picture's pie draws all agree.
TEST(Portfolios, GroupLinesAgreeWithSharesAndFunds)
{
    const double rates[4] = {5.48, 6.71, 7.85, 8.97};
    const int equity[4] = {20, 40, 60, 80};
    // Captures the leading percentage of a fund line, such as 10 from a line starting "10% ".
    const QRegularExpression share(QStringLiteral("^([0-9.]+)% "));
    for (int i = 0; i < portfolio_count; ++i) {
        const portfolio& p = portfolios()[static_cast<size_t>(i)];
        SCOPED_TRACE(p.title.toStdString());
        EXPECT_EQ(p.rate, rates[i]);
        EXPECT_EQ(p.equity_share, equity[i]);
        EXPECT_EQ(p.equity_share + p.fixed_share, 100);
        EXPECT_EQ(p.equity_lines.first(), QStringLiteral("Equity Funds - %1%").arg(p.equity_share));
        EXPECT_EQ(p.fixed_lines.first(), QStringLiteral("Fixed Income Funds - %1%").arg(p.fixed_share));
        for (const QStringList* lines : {&p.equity_lines, &p.fixed_lines}) {
            double sum = 0;
            for (int k = 1; k < lines->size(); ++k) {
                const auto m = share.match((*lines)[k]);
                ASSERT_TRUE(m.hasMatch()) << (*lines)[k].toStdString();
                sum += m.captured(1).toDouble();
            }
            // The fund shares under a group must add up to the group's share, so a 60% equity
            // group needs fund lines summing to 60.
            EXPECT_DOUBLE_EQ(sum, lines == &p.equity_lines ? p.equity_share : p.fixed_share);
        }
    }
    // The rate text is padded with one leading space and printed to two decimals.
    EXPECT_EQ(portfolio_rate_text(portfolios()[0]), " 5.48%");
}

TEST(Portfolios, NoteSpellsOneTitleShort)
{
    EXPECT_EQ(portfolios()[1].title, "Moderately Low Return/Risk Portfolio");
    // Only portfolio 1's note title differs from its title, by the spelling Rsk.
    EXPECT_EQ(portfolios()[1].note_title, "Moderately Low Return/Rsk Portfolio");
    for (int i : {0, 2, 3})
        EXPECT_EQ(portfolios()[static_cast<size_t>(i)].note_title, portfolios()[static_cast<size_t>(i)].title);
}

TEST(WithdrawalChart, HoldsExactlyTheFixedFigures)
{
    // The chart is 10 rows by 7 columns. Empty strings mark the blank cells, which fill the
    // lower-right corner.
    const char* expected[withdrawal_rows][withdrawal_columns] = {
        {"7", "8", "8", "9", "9", "10", "11"},      {"8", "9", "9", "10", "11", "11", "13"},
        {"9", "9", "10", "11", "11", "13", "15"},   {"10", "11", "11", "12", "14", "16", "18"},
        {"11", "12", "13", "14", "16", "19", "25"}, {"13", "14", "15", "17", "20", "26", ""},
        {"14", "16", "18", "22", "28", "", ""},     {"17", "20", "23", "30", "", "", ""},
        {"21", "25", "33", "", "", "", ""},         {"28", "36", "", "", "", "", ""},
    };
    int figures = 0, empty = 0;
    for (int r = 0; r < withdrawal_rows; ++r)
        for (int c = 0; c < withdrawal_columns; ++c) {
            EXPECT_EQ(withdrawal_years(r, c), QString::fromLatin1(expected[r][c])) << r << "," << c;
            (withdrawal_years(r, c).isEmpty() ? empty : figures)++;
        }
    // 55 figures plus 15 blanks cover all 70 cells.
    EXPECT_EQ(figures, 55);
    EXPECT_EQ(empty, 15);
    // Row r carries a withdrawal rate of 15 − r percent, and column c carries a return of 4 + c
    // percent.
    EXPECT_EQ(withdrawal_rate_caption(0), "15%");
    EXPECT_EQ(withdrawal_rate_caption(9), "6%");
    EXPECT_EQ(withdrawal_return_caption(0), "4%");
    EXPECT_EQ(withdrawal_return_caption(6), "10%");
    // Indexes outside the chart give an empty string rather than a figure.
    EXPECT_EQ(withdrawal_years(-1, 0), "");
    EXPECT_EQ(withdrawal_years(0, 7), "");
}

// The explanation's examples quote cells of the chart.
TEST(WithdrawalChart, ExamplesAgreeWithTheChart)
{
    // These invert the captions: a 15% rate is row 0, and a 5% return is column 1.
    auto row_of = [](int rate) { return 15 - rate; };
    auto col_of = [](int ret) { return ret - 4; };
    const QString less = QString::fromUtf8(info_text::last_longer_withdraw_less);
    const QString more = QString::fromUtf8(info_text::last_longer_earn_more);
    EXPECT_TRUE(less.contains(QStringLiteral("withdraw 15%")));
    EXPECT_TRUE(less.contains(
        QStringLiteral("return of 5%, your payments will last %1 years").arg(withdrawal_years(row_of(15), col_of(5)))));
    EXPECT_TRUE(less.contains(QStringLiteral("they will last %1 years").arg(withdrawal_years(row_of(10), col_of(5)))));
    // At a 5% return, the chart gives 8 years for 15% and 14 years for 10%. The ratio is 1.75, so
    // the quoted increase is 75%.
    const double increase =
        withdrawal_years(row_of(10), col_of(5)).toDouble() / withdrawal_years(row_of(15), col_of(5)).toDouble();
    EXPECT_TRUE(less.contains(
        QStringLiteral("a %1% increase in the duration of your payments!").arg(qRound((increase - 1) * 100))));
    // At a 10% withdrawal (row 5), the chart gives 15 years at 6% (column 2) and 20 years at 8%
    // (column 4).
    EXPECT_TRUE(more.contains(QStringLiteral("last %1 years at an average annual total return of 6%")
                                  .arg(withdrawal_years(row_of(10), col_of(6)))));
    EXPECT_TRUE(more.contains(QStringLiteral("and %1 years at 8%").arg(withdrawal_years(row_of(10), col_of(8)))));
}

} // namespace
