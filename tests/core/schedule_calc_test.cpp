/*
 * Google Test cases for the schedule engine, covering level-payment schedules (calcu_yr_value),
 * fixed-dollar schedules (calcu_fix), their partial-lump-sum forms in parti, and the guard cases
 * where either kind returns no rows. Every fixture pins the engine's clock with set_clock before
 * building inputs and clears it in TearDown, so "today" is fixed for each test. The fixed-dollar
 * functions take a life_exp_check callback; the fixture's callbacks log each payment count they
 * are asked about into asked. This lets tests assert how often the engine consults the check and
 * at which counts, as well as the rows it returns. The shared helpers assert the level-payment
 * rule, exact totals and month sequences against the returned rows.
 */
#include "core/schedule_calc.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

// The annual fee of 80 prorated per 365-day year over a 30- or 31-day month; fee31 is about
// 6.794521 and fee30 about 6.575342. Expected balances below are often a rounded figure plus one
// of these, because the fee is subtracted, the result is rounded to cents, and the fee is then
// added back.
const double fee30 = 80.0 / 365.0 * 30.0;
const double fee31 = 80.0 / 365.0 * 31.0;

class EngineScheduleBase : public ::testing::Test {
protected:
    // Clears the pinned clock so a later test never starts with this test's date.
    void TearDown() override { clear_clock(); }
    // Pins today to the given date plus 9.25/24 of a day, so the clock sits partway into that date
    // rather than at its start.
    static void at(int y, int m, int d) { set_clock(make_date(y, m, d) + 9.25 / 24.0); }

    // Inputs with the first payment in the given month (fee 80).
    static sched_input input(double rate, int month, int year, double curvalue, int freq)
    {
        // Only the fields every schedule needs are set here; each test sets payments, fixamount,
        // partial or scndpaydate itself for the function it calls.
        sched_input in;
        in.rate = rate;
        in.first = first_payment_date(month, year);
        in.curvalue = curvalue;
        in.fee = 80;
        in.freq = freq;
        return in;
    }

    // Records the counts the life-expectancy check was asked about.
    std::vector<int> asked;
    // The callback captures this, so its log lands in the fixture's asked vector. It returns 1
    // (stop) only when exceeds_life_exp finds so_far/freq + partage strictly greater than
    // lifeendage.
    life_exp_check limit(int partage, double lifeendage, int freq)
    {
        return [this, partage, lifeendage, freq](int so_far) {
            asked.push_back(so_far);
            return exceeds_life_exp(so_far, freq, partage, lifeendage) ? 1 : 0;
        };
    }
    // A check that only logs and never stops, so a fixed-dollar schedule can end only when the
    // balance is used up.
    life_exp_check never()
    {
        return [this](int so_far) {
            asked.push_back(so_far);
            return 0;
        };
    }
};

// Empty subclasses that exist only to group related tests under their own suite names.
class EngineLevelSchedule : public EngineScheduleBase {};
class EngineFixedSchedule : public EngineScheduleBase {};
class EnginePartialSchedule : public EngineScheduleBase {};
class EngineScheduleMends : public EngineScheduleBase {};

// Adds the payments in row order so the sum can be compared with totalvalue by exact equality;
// floating-point sums can differ in the last bit when the order changes.
double sum_of_payments(const std::vector<schedrow>& rows)
{
    double total = 0;
    for (const schedrow& r : rows)
        total += r.payment;
    return total;
}

// The level rule, row by row: the amount changes only at the first payment of
// a new calendar year, to the balance over the payments still to come; the
// last row pays the whole balance.
void expect_level_rule(const std::vector<schedrow>& rows)
{
    ASSERT_FALSE(rows.empty());
    // N is the row count, which for a level schedule equals the number of payments asked for.
    const int N = static_cast<int>(rows.size());
    for (int k = 0; k < N; ++k) {
        const schedrow& r = rows[k];
        SCOPED_TRACE("row " + std::to_string(k + 1));
        EXPECT_EQ(r.number, k + 1);
        // remaining counts down from N-1 on the first row to 0 on the last.
        EXPECT_EQ(r.remaining, N - k - 1);
        if (k == N - 1) {
            // The last payment equals its start balance exactly, unrounded, so any fraction of a
            // cent left by the fee steps is paid out too.
            EXPECT_EQ(r.payment, r.startbalance);
            EXPECT_EQ(r.remainbalance, 0.0);
            // -0.0 compares equal to 0.0, so only signbit can catch a negative zero left by the
            // final subtraction.
            EXPECT_FALSE(std::signbit(r.remainbalance));
            continue;
        }
        // Every row except the last leaves its balance rounded to cents.
        EXPECT_EQ(r.remainbalance, round_cents(r.startbalance - r.payment));
        if (k == 0) {
            // Example: 12,000.00 over 12 payments gives round_cents(1,000.00) = 1,000.00.
            EXPECT_EQ(r.payment, round_cents(r.startbalance / N));
        } else if (r.Year != rows[k - 1].Year) {
            // The divisor counts this row plus those after it; for example, 10,074.64 with 9 rows
            // remaining after it gives 10,074.64 / 10 = 1,007.46.
            EXPECT_EQ(r.payment, round_cents(r.startbalance / (r.remaining + 1)));
        } else {
            // Within a calendar year the amount is carried forward unchanged, whatever the balance
            // has become.
            EXPECT_EQ(r.payment, rows[k - 1].payment);
        }
    }
}

std::vector<QString> months_of(const std::vector<schedrow>& rows)
{
    std::vector<QString> m;
    for (const schedrow& r : rows)
        m.push_back(r.Month + QLatin1Char(' ') + r.Year);
    return m;
}

// ---- life-expectancy limit -----------------------------------------------

TEST(EngineLifeExp, StrictlyGreaterWithDivisionFirst)
{
    // The rule under test is payments / freq + partage > lifeendage, computed in floating point
    // and strictly greater.
    struct {
        int payments, freq, partage;
        double lifeendage;
        bool exceeds;
    } cases[] = {
        {24, 12, 85, 87, false}, // 87 is not greater than 87
        {25, 12, 85, 87, true},    {0, 12, 87, 87, false},    {1, 1, 86, 87, false}, {2, 1, 86, 87, true},
        {6, 4, 80, 81.5, false},   {7, 4, 80, 81.5, true}, // 1.75 + 80; a whole-number division would give 81
        {13, 12, 70, 71.1, false}, {13, 12, 70, 71.08, true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(exceeds_life_exp(c.payments, c.freq, c.partage, c.lifeendage), c.exceeds)
            << c.payments << "/" << c.freq << " + " << c.partage << " > " << c.lifeendage;
}

TEST(EngineLifeExp, MessageTexts)
{
    // Pins the three user-facing messages word for word, so any change to their text fails here.
    EXPECT_STREQ(too_small_msg, "The value of your account at the first payment date is too small "
                                "to make payments in this scenario.");
    EXPECT_STREQ(no_payments_msg, "The number of payments must be at least 1.");
    EXPECT_STREQ(life_exp_msg, "Because of the assumed rate of return you selected, the total number of payments "
                               "in this scenario exceeds your life-expectancy / minimum distribution years. Please "
                               "increase the fixed dollar distribution amount or change the assumed rate of return.");
}

// ---- level payments (number of payments, life expectancy) ----------------

TEST_F(EngineLevelSchedule, OnePaymentPaysTheWholeValue)
{
    // The first payment falls in April on today's day of month, so the expected start value grows
    // from 15 March to 15 April.
    at(2010, 3, 15);
    sched_input in = input(5, 4, 2010, 10000.00, 12);
    in.payments = 1;
    const schedule_result res = calcu_yr_value(in);
    EXPECT_EQ(res.failure, calc_failure::none);
    EXPECT_DOUBLE_EQ(res.startvalue, grown_value(10000.00, make_date(2010, 3, 15), make_date(2010, 4, 15), 5, 80));
    ASSERT_EQ(res.rows.size(), 1u);
    const schedrow& r = res.rows[0];
    EXPECT_EQ(r.number, 1);
    EXPECT_EQ(r.remaining, 0);
    EXPECT_EQ(r.startbalance, res.startvalue);
    // A single payment takes the whole start value, leaving zero.
    EXPECT_EQ(r.payment, res.startvalue);
    EXPECT_EQ(r.remainbalance, 0.0);
    EXPECT_EQ(r.Month, QStringLiteral("April"));
    EXPECT_EQ(r.Year, QStringLiteral("2010"));
    EXPECT_EQ(res.totalvalue, res.startvalue);
    EXPECT_EQ(res.payments, 1);
    EXPECT_EQ(res.calcfail, 0);
}

TEST_F(EngineLevelSchedule, TwoAnnualPayments)
{
    at(2010, 3, 1);
    // The first payment is due this month, so the start value is the current value with no growth.
    sched_input in = input(5, 3, 2010, 10000.00, 1);
    in.payments = 2;
    const schedule_result res = calcu_yr_value(in);
    EXPECT_DOUBLE_EQ(res.startvalue, 10000.00);
    ASSERT_EQ(res.rows.size(), 2u);
    EXPECT_DOUBLE_EQ(res.rows[0].startbalance, 10000.00);
    EXPECT_DOUBLE_EQ(res.rows[0].payment, 5000.00);
    EXPECT_DOUBLE_EQ(res.rows[0].remainbalance, 5000.00);
    EXPECT_EQ(res.rows[0].remaining, 1);
    EXPECT_EQ(res.rows[0].Month, QStringLiteral("March"));
    EXPECT_EQ(res.rows[0].Year, QStringLiteral("2010"));
    // 365 days later: round_cents(5,256.3374... - 80)
    EXPECT_DOUBLE_EQ(res.rows[1].startbalance, 5176.34);
    EXPECT_DOUBLE_EQ(res.rows[1].payment, 5176.34);
    EXPECT_EQ(res.rows[1].remainbalance, 0.0);
    EXPECT_EQ(res.rows[1].remaining, 0);
    EXPECT_EQ(res.rows[1].Year, QStringLiteral("2011"));
    // Total is 5,000.00 + 5,176.34; the second payment takes the whole grown balance.
    EXPECT_DOUBLE_EQ(res.totalvalue, 10176.34);
}

TEST_F(EngineLevelSchedule, NovemberStartRecomputesInJanuary)
{
    // Twelve monthly payments starting in November: November and December pay 12,000 / 12, and
    // January recomputes over the 10 payments left.
    at(2010, 11, 1);
    sched_input in = input(5, 11, 2010, 12000.00, 12);
    in.payments = 12;
    const schedule_result res = calcu_yr_value(in);
    ASSERT_EQ(res.rows.size(), 12u);
    EXPECT_DOUBLE_EQ(res.rows[0].payment, 1000.00);
    EXPECT_DOUBLE_EQ(res.rows[1].payment, 1000.00);
    EXPECT_EQ(res.rows[1].Month, QStringLiteral("December"));
    EXPECT_EQ(res.rows[2].Month, QStringLiteral("January"));
    EXPECT_EQ(res.rows[2].Year, QStringLiteral("2011"));
    EXPECT_DOUBLE_EQ(res.rows[1].startbalance, 11038.72);
    // This is December's remaining 10,038.72 after one more month, and it becomes the new divisor
    // base in January.
    EXPECT_DOUBLE_EQ(res.rows[2].startbalance, 10074.64);
    EXPECT_DOUBLE_EQ(res.rows[2].payment, 1007.46); // 10,074.64 / 10
    EXPECT_DOUBLE_EQ(res.rows[3].payment, 1007.46);
    expect_level_rule(res.rows);
}

struct level_case {
    const char* what;
    int ty, tm; // today (the 1st) and first payment month
    int freq, N;
    double rate;
    std::vector<const char*> dates; // "Month Year" of the first rows
};

// Parameterized over level_case while keeping the base fixture's clock helpers and input builder.
class EngineLevelRecompute : public EngineScheduleBase, public ::testing::WithParamInterface<level_case> {};

TEST_P(EngineLevelRecompute, AmountChangesAtTheFirstPaymentOfEachYear)
{
    const level_case& c = GetParam();
    at(c.ty, c.tm, 1);
    // Every case starts from 25,000.00 on the first of the first payment month.
    sched_input in = input(c.rate, c.tm, c.ty, 25000.00, c.freq);
    in.payments = c.N;
    const schedule_result res = calcu_yr_value(in);
    ASSERT_EQ(res.rows.size(), static_cast<size_t>(c.N)) << c.what;
    const std::vector<QString> got = months_of(res.rows);
    // Only the leading rows listed in the case are checked; the monthly case lists just three of
    // its 30.
    for (size_t k = 0; k < c.dates.size(); ++k)
        EXPECT_EQ(got[k], QString::fromLatin1(c.dates[k])) << c.what << " row " << k + 1;
    expect_level_rule(res.rows);
    // totalvalue must equal the in-order sum of payments exactly, not a rounded figure.
    EXPECT_EQ(res.totalvalue, sum_of_payments(res.rows));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, EngineLevelRecompute,
    ::testing::Values(
        level_case{"quarterly from October",
                   2010,
                   10,
                   4,
                   6,
                   5,
                   {"October 2010", "January 2011", "April 2011", "July 2011", "October 2011", "January 2012"}},
        level_case{"quarterly from February",
                   2010,
                   2,
                   4,
                   6,
                   5,
                   {"February 2010", "May 2010", "August 2010", "November 2010", "February 2011", "May 2011"}},
        level_case{"semi-annual from September",
                   2010,
                   9,
                   2,
                   5,
                   7.85,
                   {"September 2010", "March 2011", "September 2011", "March 2012", "September 2012"}},
        level_case{"annual", 2010, 6, 1, 4, 8.97, {"June 2010", "June 2011", "June 2012", "June 2013"}},
        level_case{"monthly over three years", 2010, 7, 12, 30, 6.71, {"July 2010", "August 2010", "September 2010"}}));

TEST_F(EngineLevelSchedule, RateZeroNeverGrowsAndWaivesTheFee)
{
    at(2010, 3, 1);
    // At rate 0 the balance never grows, and the subtract-fee, round, add-fee steps change it by
    // less than a cent per month.
    sched_input in = input(0, 3, 2010, 300.00, 12);
    in.payments = 3;
    const schedule_result res = calcu_yr_value(in);
    ASSERT_EQ(res.rows.size(), 3u);
    EXPECT_DOUBLE_EQ(res.rows[0].payment, 100.00);
    EXPECT_DOUBLE_EQ(res.rows[1].startbalance, 193.21 + fee31); // round_cents(200 - F) + F
    EXPECT_DOUBLE_EQ(res.rows[1].payment, 100.00);
    EXPECT_DOUBLE_EQ(res.rows[1].remainbalance, 100.00);
    // 100.00 - fee30 = 93.424658, which rounds to 93.42; adding fee30 back gives 99.995342.
    EXPECT_DOUBLE_EQ(res.rows[2].startbalance, 93.42 + fee30);
    EXPECT_DOUBLE_EQ(res.rows[2].payment, 93.42 + fee30); // the rest, fractions of a cent included
    // 100.00 + 100.00 + 99.995342, with the last fraction of a cent kept.
    EXPECT_NEAR(res.totalvalue, 299.995342, 1e-6);
}

TEST_F(EngineLevelSchedule, ThirtyYearsMonthly)
{
    // Today is 15 January and the first payment falls in February, so 360 monthly rows run from
    // February 2010 to January 2040.
    at(2010, 1, 15);
    sched_input in = input(6.71, 2, 2010, 250000.00, 12);
    in.payments = 360;
    const schedule_result res = calcu_yr_value(in);
    ASSERT_EQ(res.rows.size(), 360u);
    EXPECT_EQ(res.failure, calc_failure::none);
    double total = 0;
    for (int k = 0; k < 360; ++k) {
        const schedrow& r = res.rows[k];
        EXPECT_EQ(r.number, k + 1);
        EXPECT_EQ(r.remaining, 359 - k);
        EXPECT_GT(r.payment, 0.0);
        // (1 + k) % 12 + 1 maps row 0 to 2 (February), row 10 to 12 (December) and row 11 to 1
        // (January).
        EXPECT_EQ(r.Month, month_name((1 + k) % 12 + 1)); // February first
        total += r.payment;
    }
    EXPECT_EQ(res.rows.front().Year, QStringLiteral("2010"));
    EXPECT_EQ(res.rows.back().Year, QStringLiteral("2040"));
    EXPECT_EQ(res.rows.back().Month, QStringLiteral("January"));
    EXPECT_EQ(res.rows.back().remainbalance, 0.0);
    EXPECT_FALSE(std::signbit(res.rows.back().remainbalance));
    EXPECT_EQ(res.totalvalue, total); // summed in payment order, not rounded
    EXPECT_EQ(res.payments, 360);
    expect_level_rule(res.rows);
}

// ---- fixed dollar payments -----------------------------------------------

TEST_F(EngineFixedSchedule, EndsWhenTheBalanceIsUsedUp)
{
    at(2010, 3, 1);
    sched_input in = input(5, 3, 2010, 1000.00, 12);
    in.fixamount = 300.00;
    // No life-expectancy limit is applied, so the schedule ends only when the balance runs out.
    const schedule_result res = calcu_fix(in, never());
    EXPECT_EQ(res.failure, calc_failure::none);
    EXPECT_EQ(res.calcfail, 0);
    // The check is asked before each payment with the number already made, so four payments
    // produce counts 0 to 3 and no call after the last one.
    EXPECT_EQ(asked, (std::vector<int>{0, 1, 2, 3}));
    ASSERT_EQ(res.rows.size(), 4u);
    struct {
        double start, pay, rest;
        int remaining;
        const char* month;
    } expected[] = {{1000.00, 300.00, 700.00, 3, "March"},
                    {696.18 + fee31, 300.00, 402.97, 2, "April"}, // fee waived
                    {398.05 + fee30, 300.00, 104.63, 1, "May"},
                    {98.28 + fee31, 105.07, 0.00, 0, "June"}}; // takes the whole balance
    for (int k = 0; k < 4; ++k) {
        SCOPED_TRACE(k + 1);
        EXPECT_EQ(res.rows[k].number, k + 1);
        EXPECT_DOUBLE_EQ(res.rows[k].startbalance, expected[k].start);
        EXPECT_DOUBLE_EQ(res.rows[k].payment, expected[k].pay);
        EXPECT_DOUBLE_EQ(res.rows[k].remainbalance, expected[k].rest);
        EXPECT_EQ(res.rows[k].remaining, expected[k].remaining);
        EXPECT_EQ(res.rows[k].Month, QString::fromLatin1(expected[k].month));
    }
    // The last payment is the rounded whole balance, 105.07 out of about 105.0745, and the rest
    // must be a positive zero.
    EXPECT_FALSE(std::signbit(res.rows.back().remainbalance));
    EXPECT_EQ(res.payments, 4);
    EXPECT_DOUBLE_EQ(res.totalvalue, 300.00 + 300.00 + 300.00 + 105.07);
    EXPECT_DOUBLE_EQ(res.startvalue, 1000.00);
}

// A fixed amount equal to or above the value gives one payment of the value itself, and the check
// is consulted once, with 0.
TEST_F(EngineFixedSchedule, AmountAtOrAboveTheValueIsOnePayment)
{
    at(2010, 3, 1);
    for (double amount : {10000.00, 10000.01, 25000.00}) {
        asked.clear();
        sched_input in = input(5, 3, 2010, 10000.00, 12);
        in.fixamount = amount;
        const schedule_result res = calcu_fix(in, never());
        ASSERT_EQ(res.rows.size(), 1u) << amount;
        EXPECT_DOUBLE_EQ(res.rows[0].payment, 10000.00);
        EXPECT_EQ(res.rows[0].remainbalance, 0.0);
        EXPECT_EQ(res.rows[0].remaining, 0);
        EXPECT_EQ(res.payments, 1);
        EXPECT_DOUBLE_EQ(res.totalvalue, 10000.00);
        EXPECT_EQ(asked, std::vector<int>{0});
    }
}

TEST_F(EngineFixedSchedule, StopsAtTheLifeExpectancyLimit)
{
    // 100 a month never uses up 100,000 at 8.97 %: the check ends it. 24
    // payments reach 87 exactly and pass; the 25th is still accepted (the
    // check counts the payments before it); the next check fails.
    at(2010, 3, 1);
    sched_input in = input(8.97, 3, 2010, 100000.00, 12);
    in.fixamount = 100.00;
    // With a 100 monthly payment the balance keeps growing, so only the check can end the
    // schedule.
    const schedule_result res = calcu_fix(in, limit(85, 87, 12));
    EXPECT_EQ(res.calcfail, 1);
    EXPECT_EQ(res.failure, calc_failure::life_exp);
    ASSERT_EQ(res.rows.size(), 25u);
    EXPECT_EQ(res.payments, 25);
    // The counts asked run from 0 to 25: 26 calls, of which the last one stops the schedule.
    EXPECT_EQ(asked.size(), 26u);
    EXPECT_EQ(asked.back(), 25);
    for (const schedrow& r : res.rows) {
        // When the check stops the schedule, the remaining countdown is never filled in, so every
        // row keeps 0.
        EXPECT_EQ(r.remaining, 0);
        EXPECT_DOUBLE_EQ(r.payment, 100.00);
    }
    EXPECT_DOUBLE_EQ(res.totalvalue, 2500.00);
}

// ---- partial lump sum ----------------------------------------------------

TEST_F(EnginePartialSchedule, LumpSumThenOnePayment)
{
    at(2010, 3, 1);
    sched_input in = input(5, 3, 2010, 20000.00, 12);
    in.scndpaydate = second_payment_date(4, 2010);
    // Today is 1 March, so the second payment date keeps today's day of month in April.
    EXPECT_EQ(in.scndpaydate, make_date(2010, 4, 1));
    in.partial = 10000.00;
    in.payments = 1;
    // The lump sum comes out at the first date, and the remaining 10,000.00 grows to the second
    // date, where the periodic rows begin.
    const schedule_result res = parti::calcu_value(in);
    EXPECT_EQ(res.failure, calc_failure::none);
    EXPECT_DOUBLE_EQ(res.startvalue, 20000.00);
    EXPECT_DOUBLE_EQ(res.scndvalue, 10035.76);
    ASSERT_EQ(res.rows.size(), 1u);
    EXPECT_DOUBLE_EQ(res.rows[0].startbalance, 10035.76);
    EXPECT_DOUBLE_EQ(res.rows[0].payment, 10035.76);
    EXPECT_EQ(res.rows[0].remaining, 0);
    EXPECT_EQ(res.rows[0].Month, QStringLiteral("April"));
    EXPECT_EQ(res.rows[0].Year, QStringLiteral("2010"));
    // Total includes the lump sum: 10,000.00 + 10,035.76.
    EXPECT_DOUBLE_EQ(res.totalvalue, 20035.76);
}

TEST_F(EnginePartialSchedule, LaterFirstPaymentGrowsFromTheFirstDate)
{
    at(2010, 3, 1);
    sched_input in = input(5, 4, 2010, 20000.00, 12);
    in.scndpaydate = second_payment_date(5, 2010);
    in.partial = 10000.00;
    in.payments = 2;
    const schedule_result res = parti::calcu_value(in);
    EXPECT_DOUBLE_EQ(res.startvalue, 20078.31); // 31 days from today
    EXPECT_DOUBLE_EQ(res.scndvalue, 10113.23);  // 10,078.31 over the 30 days from 1 April
    ASSERT_EQ(res.rows.size(), 2u);
    EXPECT_DOUBLE_EQ(res.rows[0].startbalance, 10113.23);
    EXPECT_EQ(res.rows[0].Month, QStringLiteral("May"));
    EXPECT_EQ(res.rows[1].Month, QStringLiteral("June"));
    EXPECT_DOUBLE_EQ(res.totalvalue, res.rows[0].payment + res.rows[1].payment + 10000.00);
}

TEST_F(EnginePartialSchedule, ThirtyFirstIntoAThirtyDayMonth)
{
    at(2010, 3, 31);
    sched_input in = input(5, 3, 2010, 20000.00, 12);
    in.scndpaydate = second_payment_date(4, 2010);
    // Today is 31 March; April has no 31st, so the second date becomes 30 April.
    EXPECT_EQ(in.scndpaydate, make_date(2010, 4, 30));
    in.partial = 10000.00;
    in.payments = 1;
    const schedule_result res = parti::calcu_value(in);
    EXPECT_DOUBLE_EQ(res.scndvalue, 10034.60); // 30 days, not 31
    EXPECT_EQ(res.rows[0].Month, QStringLiteral("April"));
}

TEST_F(EnginePartialSchedule, SmallRemainderBearsTheFeeInFull)
{
    at(2010, 3, 1);
    sched_input in = input(5, 3, 2010, 10050.00, 12);
    in.scndpaydate = second_payment_date(4, 2010);
    in.partial = 10000.00;
    in.payments = 2;
    const schedule_result res = parti::calcu_value(in);
    // 50.00 grows by 0.21 over 31 days and bears 6.79 of fee: no waiver.
    EXPECT_DOUBLE_EQ(res.scndvalue, 43.42);
    ASSERT_EQ(res.rows.size(), 2u);
    // The 43.42 left is split evenly over the two payments: 43.42 / 2 = 21.71.
    EXPECT_DOUBLE_EQ(res.rows[0].payment, 21.71);
    // Between periodic payments the fee is waived again.
    EXPECT_NEAR(res.rows[1].startbalance, 21.795342, 1e-6);
    EXPECT_DOUBLE_EQ(res.totalvalue, 21.71 + res.rows[1].payment + 10000.00);
}

TEST_F(EnginePartialSchedule, NovemberStartRecomputesInJanuary)
{
    at(2010, 10, 1);
    sched_input in = input(5, 10, 2010, 30000.00, 12);
    in.scndpaydate = second_payment_date(11, 2010);
    in.partial = 18000.00;
    in.payments = 12;
    const schedule_result res = parti::calcu_value(in);
    ASSERT_EQ(res.rows.size(), 12u);
    EXPECT_EQ(res.rows[0].Month, QStringLiteral("November"));
    // The first periodic row starts from the second-date value rounded to cents.
    EXPECT_DOUBLE_EQ(res.rows[0].startbalance, round_cents(res.scndvalue));
    EXPECT_DOUBLE_EQ(res.rows[0].payment, res.rows[1].payment);
    EXPECT_EQ(res.rows[2].Month + res.rows[2].Year, QStringLiteral("January2011"));
    // January is the third row, with 10 payments remaining including itself.
    EXPECT_DOUBLE_EQ(res.rows[2].payment, round_cents(res.rows[2].startbalance / 10));
    expect_level_rule(res.rows);
    // A partial-sum total is the periodic payments plus the lump sum.
    EXPECT_EQ(res.totalvalue, sum_of_payments(res.rows) + 18000.00);
}

TEST_F(EnginePartialSchedule, FixedDollarEndingNormallyCountsDownAndAddsThePartial)
{
    at(2010, 3, 1);
    sched_input in = input(5, 3, 2010, 11000.00, 12);
    in.scndpaydate = second_payment_date(4, 2010);
    in.partial = 10000.00;
    in.fixamount = 300.00;
    // A limit of 60 against 90 never trips within four monthly payments, so the balance running
    // out ends the schedule.
    const schedule_result res = parti::calcu_fix(in, limit(60, 90, 12));
    EXPECT_EQ(res.failure, calc_failure::none);
    EXPECT_EQ(res.calcfail, 0);
    EXPECT_DOUBLE_EQ(res.scndvalue, 997.46);
    ASSERT_EQ(res.rows.size(), 4u);
    EXPECT_EQ(res.payments, 4);
    // When the schedule ends normally, the remaining countdown is filled in, from 3 on the first
    // row down to 0.
    EXPECT_EQ(res.rows.front().remaining, 3);
    EXPECT_EQ(res.rows.back().remaining, 0);
    EXPECT_EQ(res.rows.front().Month, QStringLiteral("April"));
    EXPECT_EQ(res.rows.back().remainbalance, 0.0);
    EXPECT_DOUBLE_EQ(res.totalvalue, sum_of_payments(res.rows) + 10000.00);
}

TEST_F(EnginePartialSchedule, FixedDollarStoppedLeavesThePartialOut)
{
    at(2010, 3, 1);
    sched_input in = input(8.97, 3, 2010, 110000.00, 12);
    in.scndpaydate = second_payment_date(4, 2010);
    in.partial = 10000.00;
    in.fixamount = 100.00;
    // The remaining 100,000.00 under a 100 monthly payment reaches the same 25-payment limit as
    // the non-partial case.
    const schedule_result res = parti::calcu_fix(in, limit(85, 87, 12));
    EXPECT_EQ(res.calcfail, 1);
    EXPECT_EQ(res.failure, calc_failure::life_exp);
    ASSERT_EQ(res.rows.size(), 25u);
    for (const schedrow& r : res.rows)
        EXPECT_EQ(r.remaining, 0);
    // When the check stops the schedule, the total is the 25 payments only, without the 10,000.00
    // lump sum.
    EXPECT_DOUBLE_EQ(res.totalvalue, 2500.00);
}

// ---- mends -----------------------------------------------------------------

TEST_F(EngineScheduleMends, FewerThanOnePaymentMakesNoRows)
{
    at(2010, 3, 1);
    // Zero and negative payment counts both fail as no_payments, in the level and partial paths
    // alike, and the failure flag stays 0.
    for (int n : {0, -3}) {
        sched_input in = input(5, 3, 2010, 10000.00, 12);
        in.payments = n;
        const schedule_result res = calcu_yr_value(in);
        EXPECT_EQ(res.failure, calc_failure::no_payments);
        EXPECT_TRUE(res.rows.empty());
        EXPECT_EQ(res.calcfail, 0);
        EXPECT_EQ(res.totalvalue, 0.0);

        in.scndpaydate = second_payment_date(4, 2010);
        in.partial = 5000.00;
        const schedule_result p = parti::calcu_value(in);
        EXPECT_EQ(p.failure, calc_failure::no_payments);
        EXPECT_TRUE(p.rows.empty());
        EXPECT_EQ(p.calcfail, 0);
    }
}

TEST_F(EngineScheduleMends, ValueOfZeroOrLessMakesNoRows)
{
    at(2010, 3, 1);
    struct {
        const char* what;
        int month, year;
        double curvalue;
    } cases[] = {{"fee eats a small balance", 3, 2011, 50.00},
                 {"empty balance this month", 3, 2010, 0.00},
                 {"half a cent", 3, 2010, 0.004}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        sched_input in = input(5, c.month, c.year, c.curvalue, 12);
        in.payments = 12;
        in.fixamount = 10.00;
        const schedule_result lv = calcu_yr_value(in);
        EXPECT_EQ(lv.failure, calc_failure::too_small);
        EXPECT_TRUE(lv.rows.empty());
        EXPECT_EQ(lv.calcfail, 0);
        // startvalue stays available on failure, and it must not exceed half a cent.
        EXPECT_LE(lv.startvalue, 0.005);

        asked.clear();
        const schedule_result fx = calcu_fix(in, never());
        EXPECT_EQ(fx.failure, calc_failure::too_small);
        EXPECT_TRUE(fx.rows.empty());
        EXPECT_EQ(fx.calcfail, 0);
        EXPECT_EQ(fx.payments, 0);
        // A fixed schedule that is too small returns before it ever consults the life-expectancy
        // check.
        EXPECT_TRUE(asked.empty());
    }
    // The start value is reported even when negative; here a year of fees takes the 50.00 below
    // zero.
    EXPECT_DOUBLE_EQ(calcu_yr_value([] {
                         sched_input in = input(5, 3, 2011, 50.00, 12);
                         in.payments = 1;
                         return in;
                     }())
                         .startvalue,
                     -27.44);
}

TEST_F(EngineScheduleMends, PartialLeavingNothingAtTheSecondDateMakesNoRows)
{
    at(2010, 3, 1);
    // A lump sum equal to the value, or 5.00 short of it, leaves a negative value at the second
    // date once the month's fee is taken.
    for (double partial : {10000.00, 9995.00}) {
        sched_input in = input(5, 3, 2010, 10000.00, 12);
        in.scndpaydate = second_payment_date(4, 2010);
        in.partial = partial;
        in.payments = 12;
        in.fixamount = 100.00;
        const schedule_result lv = parti::calcu_value(in);
        EXPECT_EQ(lv.failure, calc_failure::too_small) << partial;
        EXPECT_TRUE(lv.rows.empty());
        EXPECT_LT(lv.scndvalue, 0.0);
        EXPECT_EQ(lv.calcfail, 0);
        const schedule_result fx = parti::calcu_fix(in, never());
        EXPECT_EQ(fx.failure, calc_failure::too_small);
        EXPECT_TRUE(fx.rows.empty());
        EXPECT_EQ(fx.calcfail, 0);
    }
}

TEST_F(EngineScheduleMends, PaymentLeavingZeroIsNotMadeTwice)
{
    // One cent in two payments: the level amount is the whole cent.
    at(2010, 3, 1);
    sched_input in = input(5, 3, 2010, 0.01, 12);
    in.payments = 2;
    const schedule_result res = calcu_yr_value(in);
    ASSERT_EQ(res.rows.size(), 2u);
    // round_cents(0.01 / 2) gives the whole cent, so the first row empties the account.
    EXPECT_DOUBLE_EQ(res.rows[0].payment, 0.01);
    EXPECT_EQ(res.rows[0].remainbalance, 0.0);
    EXPECT_EQ(res.rows[1].Month, QStringLiteral("April")); // the date moved on
    // The second row is still produced, with a zero balance and zero payment, rather than paying
    // the cent again.
    EXPECT_EQ(res.rows[1].startbalance, 0.0);
    EXPECT_EQ(res.rows[1].payment, 0.0);
    EXPECT_DOUBLE_EQ(res.totalvalue, 0.01);
}

TEST_F(EngineScheduleMends, TinyBalancesNeverPayMoreThanTheAccountHolds)
{
    at(2010, 3, 1);
    // Sweeps tiny balances, payment counts and both a zero and a nonzero rate to check that no row
    // pays more than its start balance, goes negative, or repeats the previous row's month.
    for (double cur : {0.01, 0.02, 0.03, 0.05, 0.07, 0.10}) {
        for (int n : {2, 3, 5, 14}) {
            for (double rate : {0.0, 5.0}) {
                sched_input in = input(rate, 3, 2010, cur, 12);
                in.payments = n;
                const schedule_result res = calcu_yr_value(in);
                ASSERT_EQ(res.rows.size(), static_cast<size_t>(n));
                for (size_t k = 0; k < res.rows.size(); ++k) {
                    const schedrow& r = res.rows[k];
                    SCOPED_TRACE(std::to_string(cur) + " in " + std::to_string(n) + " row " + std::to_string(k + 1));
                    EXPECT_GE(r.startbalance, 0.0);
                    EXPECT_GE(r.payment, 0.0);
                    EXPECT_LE(r.payment, r.startbalance);
                    EXPECT_GE(r.remainbalance, 0.0);
                    EXPECT_FALSE(std::signbit(r.remainbalance));
                    if (k > 0) {
                        EXPECT_NE(r.Month, res.rows[k - 1].Month);
                    }
                }
            }
        }
    }
}

TEST_F(EngineScheduleMends, FixedScheduleStartsWithItsFlagCleared)
{
    at(2010, 3, 1);
    sched_input fail = input(8.97, 3, 2010, 100000.00, 12);
    fail.fixamount = 100.00;
    // The first run sets calcfail to 1 through the life-expectancy stop.
    ASSERT_EQ(calcu_fix(fail, limit(85, 87, 12)).calcfail, 1);

    // The next calculation that never reaches the check reports no failure.
    sched_input small = input(5, 3, 2011, 50.00, 12);
    small.fixamount = 10.00;
    // This run fails as too_small before any check is made, and it must still report calcfail 0
    // rather than the 1 from the run before.
    const schedule_result res = calcu_fix(small, limit(85, 87, 12));
    EXPECT_EQ(res.calcfail, 0);
    EXPECT_NE(res.failure, calc_failure::life_exp);

    sched_input ok = input(5, 3, 2010, 1000.00, 12);
    ok.fixamount = 300.00;
    // A run that ends normally with the same check also reports 0.
    EXPECT_EQ(calcu_fix(ok, limit(85, 87, 12)).calcfail, 0);
}

TEST_F(EngineScheduleMends, LastRemainderIsAPlainZero)
{
    // 200.825342... over a 30-day month: the last payment is 200.83 and
    // 200.825342 - 200.83 rounds to a zero that must not carry a minus sign.
    at(2010, 4, 1);
    sched_input in = input(5, 4, 2010, 500.00, 12);
    in.fixamount = 300.00;
    const schedule_result res = calcu_fix(in, never());
    ASSERT_EQ(res.rows.size(), 2u);
    EXPECT_DOUBLE_EQ(res.rows[1].payment, 200.83);
    EXPECT_EQ(res.rows[1].remainbalance, 0.0);
    EXPECT_FALSE(std::signbit(res.rows[1].remainbalance));
    // The formatted amount must read $0.00, with no minus sign from a negative zero.
    EXPECT_EQ(fmt(res.rows[1].remainbalance, QStringLiteral("$###,###,##0.00")), QStringLiteral("$0.00"));
}

} // namespace
