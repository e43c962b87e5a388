/*
 * Tests the chart calculations. y_max and lump_y_max give the axis top, periodic_chart_data and
 * partial_chart_data total the schedule rows per calendar year (the partial chart puts a lump sum
 * bar first), and the label builders give the bar captions. The expected axis tops fit a step of
 * two significant digits with the axis placed strictly above the tallest bar.
 */
#include "core/chart_calc.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Builds one schedule row. Year is stored as text, just as schedrow holds it, so the totals read
// the year from that text.
schedrow row(int number, double payment, const char* month, int year)
{
    schedrow r;
    r.number = number;
    r.payment = payment;
    r.Month = QString::fromLatin1(month);
    r.Year = QString::number(year);
    return r;
}

// ---- axis top --------------------------------------------------------------

struct axis_case {
    std::vector<double> values;
    // The expected axis top for these bar values.
    long top;
};

class EngineYMax : public ::testing::TestWithParam<axis_case> {};

TEST_P(EngineYMax, NextStepAboveTheTallestBar)
{
    const axis_case& c = GetParam();
    // For example, 950.50 has a step of 10 and the next step above it is 960. 13000.00 lies
    // exactly on a step, so the axis goes to 14000.
    EXPECT_EQ(y_max(c.values), c.top);
}

// The cases trace the rule. 12345.67 is the tallest bar and gives 13000. 1234567.89 gives 1300000
// with a step of 100000. 10.00 gives 11 with a step of 1. Both zero and no bars at all give 1.
INSTANTIATE_TEST_SUITE_P(Cases, EngineYMax,
                         ::testing::Values(axis_case{{8400.00, 12345.67, 11900.10}, 13000},
                                           axis_case{{13000.00}, 14000}, axis_case{{12999.99}, 13000},
                                           axis_case{{950.50}, 960}, axis_case{{99.99}, 100},
                                           axis_case{{1234567.89}, 1300000}, axis_case{{10.00}, 11},
                                           axis_case{{12.34, 3.00}, 13},
                                           // the largest bar decides wherever it stands
                                           axis_case{{50000.00, 1200.00, 800.00}, 51000},
                                           // below 10: the whole part plus one
                                           axis_case{{7.30}, 8}, axis_case{{0.45}, 1}, axis_case{{9.99}, 10},
                                           axis_case{{0.00}, 1}, axis_case{{}, 1}));

TEST(EngineYMaxRule, AlwaysAboveEveryBar)
{
    // The bar height grows geometrically from 0.01 past 5e7, so every magnitude is crossed. Both
    // axis functions must stay strictly above the bar; a lump sum of 0 leaves the rates alone.
    for (double m = 0.01; m < 5e7; m = m * 1.37 + 0.01) {
        EXPECT_GT(static_cast<double>(y_max({m})), m) << m;
        EXPECT_GT(lump_y_max({m}, 0.0), m) << m;
    }
}

TEST(EngineYMaxRule, LumpSumChartUsesItsTallestBar)
{
    // One rate of 3 a year ahead: 950.45 beside a balance of 1,000.00. The
    // balance bar is the tallest and sets the axis.
    EXPECT_DOUBLE_EQ(lump_y_max({950.45}, 1000.00), 1100);
    // The last rate is not the tallest bar.
    EXPECT_DOUBLE_EQ(lump_y_max({10548.12, 10712.90, 10432.67}, 10000.00), 11000);
    // 12345.67 is taller than the 10000.00 balance, so it sets the axis: 13000.
    EXPECT_DOUBLE_EQ(lump_y_max({12345.67}, 10000.00), 13000);
    EXPECT_DOUBLE_EQ(lump_y_max({13000.00}, 10000.00), 14000);
    // Both values are below 10, so the tallest, 5.25, gives its whole part plus one: 6.
    EXPECT_DOUBLE_EQ(lump_y_max({5.25}, 4.00), 6);
}

// ---- yearly totals ---------------------------------------------------------

TEST(EngineChartData, PeriodicOneBarPerCalendarYear)
{
    // November and December 2011 sum to 2000.00 and January and February 2012 to 2014.92. The
    // larger total has a step of 100, which gives an axis of 2100.
    const std::vector<schedrow> rows = {row(1, 1000.00, "November", 2011), row(2, 1000.00, "December", 2011),
                                        row(3, 1007.46, "January", 2012), row(4, 1007.46, "February", 2012)};
    const chart_data c = periodic_chart_data(rows);
    EXPECT_EQ(c.frstyear, 2011);
    EXPECT_EQ(c.lastyear, 2012);
    EXPECT_EQ(c.numyears, 2);
    ASSERT_EQ(c.values.size(), 2u);
    EXPECT_DOUBLE_EQ(c.values[0], 2000.00);
    EXPECT_DOUBLE_EQ(c.values[1], 2014.92);
    EXPECT_EQ(y_max(c.values), 2100);
}

TEST(EngineChartData, TotalsAreSummedInRowOrderUnrounded)
{
    std::vector<schedrow> rows;
    double expected = 0;
    for (int k = 0; k < 12; ++k) {
        // The payments differ by thousandths, so the exact EXPECT_EQ below holds only if the
        // totals are added in row order with no rounding.
        const double p = 833.33 + k * 0.001;
        rows.push_back(row(k + 1, p, "March", 2010));
        expected += p;
    }
    // No row falls in 2011, yet numyears counts every year from the first to the last, so 2011
    // gets a 0.0 total.
    rows.push_back(row(13, 10.0, "January", 2012)); // a year without payments in between
    const chart_data c = periodic_chart_data(rows);
    ASSERT_EQ(c.numyears, 3);
    EXPECT_EQ(c.values[0], expected);
    EXPECT_EQ(c.values[1], 0.0);
    EXPECT_EQ(c.values[2], 10.0);
    EXPECT_EQ(get_amount(rows, 2010), expected);
    // A year without rows totals 0.0.
    EXPECT_EQ(get_amount(rows, 2009), 0.0);
}

TEST(EngineChartData, PartialLumpSumFirstThenYears)
{
    const std::vector<schedrow> rows = {row(1, 500.00, "November", 2011), row(2, 500.00, "December", 2011),
                                        row(3, 510.00, "January", 2012)};
    // values holds the lump sum first and then one total per year, while numyears counts only the
    // years.
    const chart_data c = partial_chart_data(rows, 10000.00);
    EXPECT_EQ(c.numyears, 2);
    ASSERT_EQ(c.values.size(), 3u);
    EXPECT_DOUBLE_EQ(c.values[0], 10000.00);
    EXPECT_DOUBLE_EQ(c.values[1], 1000.00);
    EXPECT_DOUBLE_EQ(c.values[2], 510.00);
    // The partial lump sum is the tallest bar and sets the axis.
    EXPECT_EQ(y_max(c.values), 11000);

    // The last year holding the largest total: the axis lies above it.
    const std::vector<schedrow> late = {row(1, 100.00, "December", 2011), row(2, 12345.67, "January", 2012)};
    // The 2012 total of 12345.67 is taller than the 5000.00 lump sum and gives 13000.
    EXPECT_EQ(y_max(partial_chart_data(late, 5000.00).values), 13000);
}

TEST(EngineChartData, NoRowsNoYears)
{
    EXPECT_EQ(periodic_chart_data({}).numyears, 0);
    EXPECT_TRUE(periodic_chart_data({}).values.empty());
    const chart_data p = partial_chart_data({}, 100.00);
    EXPECT_EQ(p.numyears, 0);
    // Without rows the partial chart keeps its lump sum bar alone.
    EXPECT_EQ(p.values, std::vector<double>{100.00});
}

// ---- labels ----------------------------------------------------------------

TEST(EngineChartLabels, PeriodicEveryYearUpToFifteen)
{
    const std::vector<QString> two = periodic_labels(2011, 2);
    // Each year label carries a leading space.
    EXPECT_EQ(two, (std::vector<QString>{QStringLiteral(" 2011"), QStringLiteral(" 2012")}));

    const std::vector<QString> fifteen = periodic_labels(2010, 15);
    ASSERT_EQ(fifteen.size(), 15u);
    for (int i = 0; i < 15; ++i)
        EXPECT_EQ(fifteen[i], num_text(2010 + i));

    // Past 15 years only the even positions keep a label, starting with the first year; the odd
    // ones are empty.
    const std::vector<QString> sixteen = periodic_labels(2010, 16);
    ASSERT_EQ(sixteen.size(), 16u);
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(sixteen[i], i % 2 == 0 ? num_text(2010 + i) : QString()) << i + 1;
}

TEST(EngineChartLabels, PartialBarThenYears)
{
    // The first label is the month number, a slash and the year, all taken from the date text:
    // "March, 2011" gives "3/ 2011".
    const std::vector<QString> l = partial_labels(QStringLiteral("March, 2011"), 2011, 3);
    EXPECT_EQ(l, (std::vector<QString>{QStringLiteral("3/ 2011"), QStringLiteral(" 2011"), QStringLiteral(" 2012"),
                                       QStringLiteral(" 2013")}));

    const std::vector<QString> ten = partial_labels(QStringLiteral("December, 2010"), 2011, 10);
    ASSERT_EQ(ten.size(), 11u);
    EXPECT_EQ(ten[0], QStringLiteral("12/ 2010"));
    for (int i = 1; i <= 10; ++i)
        EXPECT_EQ(ten[i], num_text(2010 + i));

    // Past 10 years the year labels alternate. Here 2012, the first year, is labelled.
    const std::vector<QString> eleven = partial_labels(QStringLiteral("June, 2012"), 2012, 11);
    ASSERT_EQ(eleven.size(), 12u);
    for (int i = 1; i <= 11; ++i) {
        const int year = 2011 + i;
        EXPECT_EQ(eleven[i], year % 2 == 0 ? num_text(year) : QString()) << year;
    }
}

TEST(EngineChartLabels, MonthNumberOfADateText)
{
    EXPECT_EQ(get_month(QStringLiteral("January, 2011")), QStringLiteral("1"));
    // Month names match without regard to case. An unknown name gives an empty number, and the
    // partial label then starts with "/".
    EXPECT_EQ(get_month(QStringLiteral("march, 2011")), QStringLiteral("3"));
    EXPECT_EQ(get_month(QStringLiteral("December, 2030")), QStringLiteral("12"));
    EXPECT_EQ(get_month(QStringLiteral("Maerz, 2011")), QString());
    EXPECT_EQ(partial_labels(QStringLiteral("Maerz, 2011"), 2011, 2)[0], QStringLiteral("/ 2011"));
}

} // namespace
