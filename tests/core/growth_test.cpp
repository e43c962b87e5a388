/*
 * Checks the money and date rules of core/growth against fixed numbers: daily growth of a balance
 * less a pro-rated yearly fee, the giving back of that fee on remainders, the cutting of payment
 * days to short months, the value at the first payment and the reading of rate texts. Tests that
 * depend on today fix the clock with set_clock and clear it in TearDown, so the fixed day ends
 * with the test. date_t values count days, and the time of day is the fraction added to make_date.
 */
#include "core/growth.h"

#include <gtest/gtest.h>

namespace {

// Fixes the clock at the given day, 10:30 in the morning, for one test.
class EngineClock : public ::testing::Test {
protected:
    void TearDown() override { clear_clock(); }
    // 10.5 / 24 of a day is 10:30. The first-payment test expects that time to be dropped from the
    // date it gets back.
    static void at(int y, int m, int d) { set_clock(make_date(y, m, d) + 10.5 / 24.0); }
};

class EngineFirstPayment : public EngineClock {};
class EngineStartValue : public EngineClock {};

// This is the 30-day share of an 80 yearly fee, 6.5753... Expected values add it back unrounded
// where the fee is waived.
const double fee30 = 80.0 / 365.0 * 30.0;

// ---- growth rule ---------------------------------------------------------

struct growth_case {
    const char* what;
    double balance;
    int days;
    double rate;
    bool remainder; // grown_remainder rather than grown_value
    double expected;
};

class EngineGrowthRule : public ::testing::TestWithParam<growth_case> {};

TEST_P(EngineGrowthRule, GrowsDailyLessProRatedFee)
{
    const growth_case& c = GetParam();
    const date_t d0 = make_date(2010, 3, 1);
    const date_t d1 = d0 + c.days;
    // The expected values fit growth compounded daily at rate / 365, less 80 / 365 of fee per day,
    // taken to the cent. For example, 10,000 over 31 days at 5 grows to 10,042.55, and less a 6.79
    // fee that gives 10,035.76.
    const double got =
        c.remainder ? grown_remainder(c.balance, d0, d1, c.rate, 80) : grown_value(c.balance, d0, d1, c.rate, 80);
    EXPECT_DOUBLE_EQ(got, c.expected) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, EngineGrowthRule,
    ::testing::Values(growth_case{"31 days at 5", 10000.00, 31, 5, false, 10035.76},
                      growth_case{"a year at 5", 10000.00, 365, 5, false, 10432.67},
                      growth_case{"a year at 3, fee above growth", 1000.00, 365, 3, false, 950.45},
                      growth_case{"remainder whose growth covers the fee", 10000.00, 31, 5, true, 10035.76},
                      growth_case{"annual remainder", 5000.00, 365, 5, true, 5176.34},
                      // 100.4117... - 6.5753... = 93.84 is below 100: the fee is given back, unrounded.
                      growth_case{"fee waived", 100.00, 30, 5, true, 93.84 + fee30},
                      // Rate 0: the fee is charged to the first payment date ...
                      growth_case{"rate 0, value", 100.00, 30, 0, false, 93.42},
                      // ... and always given back between payments.
                      growth_case{"rate 0, remainder", 100.00, 30, 0, true, 93.42 + fee30},
                      growth_case{"no days", 1234.56, 0, 5, false, 1234.56}));

TEST(EngineGrowthWaiver, WaivedFeeIsNotTakenToCents)
{
    const date_t d0 = make_date(2010, 3, 1);
    // The rounded 93.84 plus the 6.575342 given back is 100.415342, which has more than two
    // decimals.
    const double v = grown_remainder(100.00, d0, d0 + 30, 5, 80);
    EXPECT_NEAR(v, 100.415342, 1e-6);
    EXPECT_NE(v, round_cents(v));
    // At rate 0 only the fee moves the balance: 100 - 6.58 rounds to 93.42, and the remainder
    // gives the 6.575342 back, for 99.995342.
    const double v0 = grown_remainder(100.00, d0, d0 + 30, 0, 80);
    EXPECT_NEAR(v0, 99.995342, 1e-6);
}

TEST(EngineGrowthWaiver, RemainderDoesNotWaiveWhenGrowthCoversFee)
{
    // 10,000 grows by 42.55 in 31 days, more than the fee: charged.
    const date_t d0 = make_date(2010, 3, 1);
    EXPECT_DOUBLE_EQ(grown_remainder(10000.00, d0, d0 + 31, 5, 80), 10035.76);
}

// ---- payment dates -------------------------------------------------------

TEST_F(EngineFirstPayment, FirstPaymentThisMonthIsTodayWithoutTime)
{
    at(2010, 3, 15);
    // The current month is chosen here, so thismonth is 1 and the date is today's without its
    // time.
    const first_payment f = first_payment_date(3, 2010);
    EXPECT_EQ(f.thismonth, 1);
    EXPECT_EQ(f.date, make_date(2010, 3, 15));
}

struct date_case {
    int ty, tm, td;  // today
    int month, year; // chosen first payment
    int ey, em, ed;  // expected date
};

class EngineFirstPaymentDate : public ::testing::TestWithParam<date_case> {
protected:
    void TearDown() override { clear_clock(); }
};

TEST_P(EngineFirstPaymentDate, TodaysDayInTheChosenMonthClamped)
{
    const date_case& c = GetParam();
    // The +0.75 puts the clock at 18:00. None of these cases is the current month, so thismonth is
    // 0 in each.
    set_clock(make_date(c.ty, c.tm, c.td) + 0.75);
    const first_payment f = first_payment_date(c.month, c.year);
    EXPECT_EQ(f.thismonth, 0);
    EXPECT_EQ(f.date, make_date(c.ey, c.em, c.ed))
        << plain_date(f.date).toStdString() << " from " << c.month << "/" << c.year;
}

// The day is today's day, cut to the chosen month's last day: 31 January gives 28 February in 2010
// but 29 February in 2012. In the 29 February 2012 to March 2013 case, the expected 28 March shows
// that the day cut for February 2013 is kept when the month is then stepped.
INSTANTIATE_TEST_SUITE_P(Cases, EngineFirstPaymentDate,
                         ::testing::Values(date_case{2010, 3, 1, 4, 2010, 2010, 4, 1},
                                           date_case{2010, 3, 15, 3, 2011, 2011, 3, 15},
                                           date_case{2010, 11, 20, 2, 2011, 2011, 2, 20}, // month step backwards
                                           date_case{2010, 1, 31, 2, 2010, 2010, 2, 28},
                                           date_case{2012, 1, 31, 2, 2012, 2012, 2, 29},
                                           date_case{2010, 3, 31, 4, 2010, 2010, 4, 30},
                                           date_case{2012, 2, 29, 3, 2013, 2013, 3, 28}, // year clamp carries
                                           date_case{2012, 2, 29, 2, 2016, 2016, 2, 29}));

TEST_F(EngineFirstPayment, SecondPaymentDateIsClampedAndNeverFlagged)
{
    at(2010, 3, 31);
    // Each second date takes today's day, 31, afresh: May keeps 31 although April and June are cut
    // to 30.
    EXPECT_EQ(second_payment_date(4, 2010), make_date(2010, 4, 30));
    EXPECT_EQ(second_payment_date(6, 2010), make_date(2010, 6, 30));
    EXPECT_EQ(second_payment_date(5, 2010), make_date(2010, 5, 31));
    EXPECT_EQ(second_payment_date(3, 2010), make_date(2010, 3, 31)); // this month: today
}

TEST(EnginePaymentDates, EachDateFollowsTheOneBefore)
{
    // From 31 January a clamped day stays clamped.
    date_t d = make_date(2010, 1, 31);
    const date_t monthly[] = {make_date(2010, 2, 28), make_date(2010, 3, 28), make_date(2010, 4, 28),
                              make_date(2010, 5, 28)};
    for (date_t expected : monthly) {
        // Each step starts from the date before it, so once the day is cut to 28 it stays 28 even
        // in months that have 31 days.
        d = next_payment_date(d, 12);
        EXPECT_EQ(d, expected) << plain_date(d).toStdString();
    }
    d = make_date(2012, 1, 31);
    d = next_payment_date(d, 12);
    EXPECT_EQ(d, make_date(2012, 2, 29));
    EXPECT_EQ(next_payment_date(d, 12), make_date(2012, 3, 29));
}

TEST(EnginePaymentDates, StepIsTwelveOverFrequency)
{
    const date_t d = make_date(2010, 1, 31);
    EXPECT_EQ(next_payment_date(d, 12), make_date(2010, 2, 28));
    // 12 / 4 is a step of 3 months, taking 31 January to 30 April. 12 / 2 is a step of 6 months,
    // taking it to 31 July.
    EXPECT_EQ(next_payment_date(d, 4), make_date(2010, 4, 30));
    EXPECT_EQ(next_payment_date(d, 2), make_date(2010, 7, 31));
    // 12 / 1 is a whole year. A frequency of 0 then gives the same annual step.
    EXPECT_EQ(next_payment_date(d, 1), make_date(2011, 1, 31));
    // An unset frequency must not divide by zero.
    EXPECT_EQ(next_payment_date(d, 0), make_date(2011, 1, 31));
}

// ---- value at the first payment -----------------------------------------

TEST_F(EngineStartValue, ValueThisMonthIsTheBalanceToTheCent)
{
    at(2010, 3, 1);
    const first_payment f = first_payment_date(3, 2010);
    // With the first payment this month, the result is the balance rounded to cents whatever the
    // rate: 1,234.567 gives 1,234.57.
    EXPECT_DOUBLE_EQ(value_at_first_payment(5, f, 10000.00, 80), 10000.00);
    EXPECT_DOUBLE_EQ(value_at_first_payment(8.97, f, 1234.567, 80), 1234.57);
}

TEST_F(EngineStartValue, ValueLaterIsGrownFromToday)
{
    at(2010, 3, 1);
    const first_payment f = first_payment_date(4, 2010);
    EXPECT_EQ(f.date, make_date(2010, 4, 1));
    // 1 March to 1 April is 31 days, the same growth as the first EngineGrowthRule case.
    EXPECT_DOUBLE_EQ(value_at_first_payment(5, f, 10000.00, 80), 10035.76);
    // Rate 0: the fee is still charged up to the first payment.
    EXPECT_DOUBLE_EQ(value_at_first_payment(0, f, 10000.00, 80), round_cents(10000.00 - 80.0 / 365.0 * 31));
}

TEST_F(EngineStartValue, LumpSumValue)
{
    at(2010, 3, 1);
    const first_payment year_ahead = first_payment_date(3, 2011);
    // March 2010 to March 2011 crosses no 29 February, so a year ahead is 365 days. That matches
    // the year cases of the growth rule: 1,030.45 - 80 = 950.45 at 3.
    EXPECT_EQ(year_ahead.date - make_date(2010, 3, 1), 365);
    EXPECT_DOUBLE_EQ(lump_sum_value(5, year_ahead.date, 10000.00, 80), 10432.67);
    EXPECT_DOUBLE_EQ(lump_sum_value(3, year_ahead.date, 1000.00, 80), 950.45);
    // Current month: no days, so the balance itself, at every rate.
    const first_payment now = first_payment_date(3, 2010);
    for (double r : {5.48, 6.71, 7.85, 8.97})
        EXPECT_DOUBLE_EQ(lump_sum_value(r, now.date, 10000.00, 80), 10000.00);
}

// ---- rate list items -----------------------------------------------------

TEST(EngineRateText, ReadsTheRateOfAnItem)
{
    struct {
        QString text;
        double rate;
    } cases[] = {{" 5%", 5},       {" 6.5%", 6.5},     {" 7%", 7}, {" 6.25%", 6.25},
                 {" 8.97%", 8.97}, {"  5.48% ", 5.48}, {"%", 0},   {"", 0}};
    // Spaces around the number are ignored, and a text with no number reads as 0.
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(rate_from_text(c.text), c.rate) << c.text.toStdString();
    // Each rate written with num_text and a "%" reads back as the same number.
    for (double r : {5.48, 6.71, 7.85, 8.97, 0.0, 12.0})
        EXPECT_DOUBLE_EQ(rate_from_text(num_text(r) + QStringLiteral("%")), r);
}

} // namespace
