/*
 * Exercises the method_rules functions behind a payment-method screen: reading and formatting a
 * partial lump sum amount and its share of the balance, building and correcting the month and year
 * lists for the start of periodic payments, and the checks run when Next is pressed. Every fixture
 * works on the Module1 returned by module1(). MethodScenarioTest resets that object and TearDown
 * clears the fixed clock, so ages and deadlines do not carry from one test to the next.
 * MethodStartTest drives a StartPage through get_month and get_year, then through the click, typed
 * and leave handlers, and folds each RuleOutcome's flag change into msg_shown. MethodNextTest
 * fills a small lifexp table in a temporary database and calls next_screen with a question
 * callback whose reply comes from the answer field.
 */
#include "core/method_rules.h"

#include "core/codes.h"
#include "core/db_fixture.h"
#include "core/module1.h"
#include "core/start_calendar.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace method_rules;

namespace {

// Fixes the clock at the given date plus 10.5/24 of a day, so date values count whole days and the
// time of day is the fraction.
void today_is(int y, int m, int d)
{
    set_clock(make_date(y, m, d) + 10.5 / 24.0);
}

// A scenario with a clean start, the clock fixed.
class MethodScenarioTest : public ::testing::Test {
protected:
    // Runs before each test; birthdate, partage, lifeendage and answer are zeroed explicitly after
    // reset_vars so no test sees values left by another.
    void SetUp() override
    {
        Module1& m = module1();
        m.reset_vars();
        m.birthdate = 0;
        m.partage = 0;
        m.lifeendage = 0;
        m.answer = false;
    }
    // Clearing the clock keeps a date fixed by one test from leaking into the next.
    void TearDown() override { clear_clock(); }
};

// ---------------------------------------------------------------------------
// Partial amount and percentage

TEST(MethodPartialAmount, ReadingTheAmountTakesTheWholeNumberOrItsLeadingNumber)
{
    struct Row {
        const char* text;
        double amount;
    };
    // Expected readings: thousands commas are dropped; values round to cents (1234.567 gives
    // 1234.57, 1.005 gives 1.01); a leading space is accepted; only a leading number counts
    // ("12abc" gives 12); text with no leading number gives 0.
    const Row rows[] = {
        {"25,000.00", 25000}, {"25000", 25000}, {"1234.567", 1234.57}, {"1.005", 1.01}, {"abc", 0},
        {"12abc", 12},        {"", 0},          {" 12500", 12500},
    };
    for (const Row& r : rows)
        EXPECT_DOUBLE_EQ(read_amount(QString::fromLatin1(r.text)), r.amount) << r.text;
}

// The percentage text has two integer digits, zero-padded: 6250 of 125000 is 5%, shown as "05.00".
// In the other direction, 20% of 125000 is 25000, shown with a thousands comma.
TEST(MethodPartialAmount, PercentageOfTheBalanceAndBack)
{
    EXPECT_EQ(percent_text(25000, 125000), QStringLiteral("20.00"));
    EXPECT_EQ(percent_text(6250, 125000), QStringLiteral("05.00"));
    EXPECT_EQ(percent_text(0, 125000), QStringLiteral("00.00"));
    EXPECT_EQ(amount_from_percent(20, 125000), QStringLiteral("25,000.00"));
    // raw_amount_from_percent keeps the leading-space form of the list items: " 10" gives "
    // 12500", and an empty percentage gives " 0".
    EXPECT_EQ(raw_amount_from_percent(QStringLiteral(" 10"), 125000), QStringLiteral(" 12500"));
    EXPECT_EQ(raw_amount_from_percent(QStringLiteral(""), 125000), QStringLiteral(" 0"));
    EXPECT_EQ(amount_text(QStringLiteral("25000")), QStringLiteral("25,000.00"));
    EXPECT_EQ(amount_text(QStringLiteral("0")), QStringLiteral("0.00"));
    // amount_text formats numeric text only; text that is not a number comes back unchanged.
    EXPECT_EQ(amount_text(QStringLiteral("abc")), QStringLiteral("abc"));
    EXPECT_THROW(percent_text(1, 0), conv_error); // a skipped step, never a crash
}

TEST(MethodPartialAmount, RefusedAmountsAndPercentages)
{
    // An amount equal to the balance is refused and one just below it passes. Text that is not a
    // number, or a null string, is refused even with a zero amount.
    EXPECT_TRUE(partial_refused(QStringLiteral("125,000.00"), 125000, 125000));
    EXPECT_FALSE(partial_refused(QStringLiteral("124,999.99"), 124999.99, 125000));
    EXPECT_FALSE(partial_refused(QStringLiteral("0.00"), 0, 125000)); // zero is refused at Next
    EXPECT_TRUE(partial_refused(QStringLiteral("abc"), 0, 125000));
    EXPECT_TRUE(partial_refused(QString(), 0, 125000));
    // An amount too large for any balance is refused, never a failure.
    const QString huge = QStringLiteral("99999999999999999999");
    // Twenty digits must not throw in reading, formatting or percentage; the amount is still
    // refused against a 125000 balance.
    EXPECT_NO_THROW(read_amount(huge));
    EXPECT_NO_THROW(amount_text(huge));
    EXPECT_NO_THROW(percent_text(read_amount(huge), 125000));
    EXPECT_TRUE(partial_refused(huge, read_amount(huge), 125000));

    // Percentages of 100 and above, empty text and non-numeric text are refused; "0" and the list
    // form " 99" pass. percent_computes is true only strictly between 0 and 100.
    EXPECT_TRUE(percent_refused(QStringLiteral("150")));
    EXPECT_TRUE(percent_refused(QStringLiteral("100")));
    EXPECT_TRUE(percent_refused(QString()));
    EXPECT_TRUE(percent_refused(QStringLiteral("abc")));
    EXPECT_FALSE(percent_refused(QStringLiteral("0")));
    EXPECT_FALSE(percent_refused(QStringLiteral(" 99")));
    EXPECT_FALSE(percent_computes(0));
    EXPECT_FALSE(percent_computes(100));
    EXPECT_TRUE(percent_computes(0.5));

    // The list holds 1 to 99, each with a leading space, the same form that percent_refused
    // accepts.
    const QStringList items = percent_items();
    ASSERT_EQ(items.size(), 99);
    EXPECT_EQ(items.front(), QStringLiteral(" 1"));
    EXPECT_EQ(items.back(), QStringLiteral(" 99"));
    // Box indexes 0 to 3 map in order to monthly, quarterly, semi-annual and annual.
    EXPECT_EQ(freq_of_box(0), freq_code::monthly);
    EXPECT_EQ(freq_of_box(1), freq_code::quarterly);
    EXPECT_EQ(freq_of_box(2), freq_code::semi_annually);
    EXPECT_EQ(freq_of_box(3), freq_code::annually);
}

// ---------------------------------------------------------------------------
// Start of the periodic payments

class MethodStartTest : public MethodScenarioTest {
protected:
    // Born 10 March 1945, today 15 May 2010, current age 65.
    void SetUp() override
    {
        // The base reset runs first, so the birth date and age set below are not wiped.
        MethodScenarioTest::SetUp();
        // On 15 May 2010, a person born 10 March 1945 has passed the March birthday, which gives
        // age 65.
        today_is(2010, 5, 15);
        Module1& m = module1();
        m.birthdate = make_date(1945, 3, 10);
        m.curage = 65;
    }

    // The screen's first activation with the first payment in month/year.
    void first_activation(int frstmonth, int frstyear)
    {
        // The first payment month and year are stored before activation, because the list building
        // reads them.
        module1().frstmonth = frstmonth;
        module1().frstyear = frstyear;
        activate();
    }
    void activate()
    {
        // Month first, then year, as the screen's activation does.
        get_month(module1(), start);
        get_year(module1(), start);
    }
    // Empty lists, the members kept.
    void fresh_lists()
    {
        // Empties the lists and texts so the next activate() rebuilds them as on a first
        // activation. The other StartPage members, such as came_back and first_year, keep their
        // values.
        start.month_items.clear();
        start.month_text.clear();
        start.year_items.clear();
        start.year_text.clear();
    }

    // Sets the list texts as a user's selection would, without running any rule.
    void choose(const char* month, const char* year)
    {
        start.month_text = QString::fromLatin1(month);
        start.year_text = QString::fromLatin1(year);
    }

    // A rule's outcome with its change of the flag made, as the screen makes it.
    RuleOutcome applied(const RuleOutcome& o)
    {
        // Folds the outcome's flag change into msg_shown, which chk_year and year_leave read on
        // their next call.
        msg_shown = flag_after(o, msg_shown);
        return o;
    }

    // Inclusive list of year strings, for comparing with year_items.
    static QStringList years(int from, int to)
    {
        QStringList l;
        for (int y = from; y <= to; ++y)
            l << QString::number(y);
        return l;
    }

    // One StartPage per test. msg_shown stands for the screen's pending-message flag.
    StartPage start;
    bool msg_shown = false;
};

// First payment June 2010. The list starts at this year, yet the shown start is January and not
// the month after the first payment.
TEST_F(MethodStartTest, FirstActivationFillsTheListsAndShowsJanuaryOfThisYear)
{
    first_activation(6, 2010);
    EXPECT_EQ(start.month_items.size(), 12);
    EXPECT_EQ(start.month_items.at(2), QStringLiteral("March"));
    // 70 1/2 on 10 September 2015: the deadline is the next year.
    EXPECT_EQ(start.date_70_half, make_date(2016, 9, 10));
    EXPECT_EQ(start.rbd_year, 2016);
    EXPECT_EQ(start.last_year, 2016);
    EXPECT_EQ(start.first_year, 2010);
    EXPECT_EQ(start.year_items, years(2010, 2016));
    EXPECT_EQ(start.month_text, QStringLiteral("January"));
    EXPECT_EQ(start.year_text, QStringLiteral("2010"));
    EXPECT_EQ(module1().scndmonth, 1);
    EXPECT_EQ(module1().scndyear, 2010);
}

// One correction case: a label, the first payment month and year, the chosen month and year, and
// the month text expected after the rule.
struct Correction {
    const char* name;
    int frstmonth, frstyear;
    const char* month;
    const char* year;
    const char* month_after;
};

// Parameterised form of the start fixture, so each Correction gets a fresh fixture.
class MethodStartCorrection : public MethodStartTest, public ::testing::WithParamInterface<Correction> {};

// A month chosen and a year chosen give the same correction in these cases.
TEST_P(MethodStartCorrection, MonthOrYearChosen)
{
    const Correction& c = GetParam();
    // Each case runs twice, once through month_click and once through year_click. Both passes
    // start from emptied lists, so each activation is a first one.
    for (int by_year = 0; by_year < 2; ++by_year) {
        fresh_lists();
        first_activation(c.frstmonth, c.frstyear);
        choose(c.month, c.year);
        if (by_year)
            applied(year_click(module1(), start));
        else
            applied(month_click(module1(), start));
        EXPECT_EQ(start.month_text, QString::fromLatin1(c.month_after)) << (by_year ? "year chosen" : "month chosen");
        EXPECT_EQ(start.year_text, QString::fromLatin1(c.year));
        // The stored start month must follow the text the rule left. Dereferencing is valid
        // because month_after always names a month.
        EXPECT_EQ(module1().scndmonth, *month_number(start.month_text));
        EXPECT_EQ(module1().scndyear, QString::fromLatin1(c.year).toInt());
    }
}

// The param's name becomes the test name. In the deadline year 2016, a month after March is pulled
// back to March while February stays. When the first payment is already in 2015, the year of 70
// 1/2, June 2016 stays.
INSTANTIATE_TEST_SUITE_P(BornMarch1945, MethodStartCorrection,
                         ::testing::Values(
                             // First payment June 2010; years 2010 to 2016, deadline 2016.
                             Correction{"JuneInDeadlineYearBecomesMarch", 6, 2010, "June", "2016", "March"},
                             Correction{"FebruaryInDeadlineYearStays", 6, 2010, "February", "2016", "February"},
                             Correction{"JuneBetweenStays", 6, 2010, "June", "2012", "June"},
                             // First payment June 2015, the year 70 1/2 is reached: years 2015 and 2016.
                             Correction{"YearOf70HalfJuneOfDeadlineStays", 6, 2015, "June", "2016", "June"}),
                         [](const auto& info) { return std::string(info.param.name); });

// The after-first correction is made when a month is chosen; a year chosen
// leaves it to Next.
TEST_F(MethodStartTest, MonthChosenNotAfterTheFirstPaymentBecomesTheMonthAfter)
{
    // May and June 2010 are not after the June 2010 first payment and become July; August stays.
    // March in the deadline year after a June 2016 first payment becomes July; March 2017 is left
    // alone.
    const Correction rows[] = {
        {"May2010", 6, 2010, "May", "2010", "July"},
        {"June2010", 6, 2010, "June", "2010", "July"},
        {"August2010", 6, 2010, "August", "2010", "August"},
        {"April2015", 6, 2015, "April", "2015", "July"},
        // First payment in the deadline year: its months are corrected, the next year's stay.
        {"DeadlineYearMarch", 6, 2016, "March", "2016", "July"},
        {"YearAfterDeadlineMarch", 6, 2016, "March", "2017", "March"},
    };
    for (const Correction& c : rows) {
        fresh_lists();
        first_activation(c.frstmonth, c.frstyear);
        choose(c.month, c.year);
        applied(month_click(module1(), start));
        EXPECT_EQ(start.month_text, QString::fromLatin1(c.month_after)) << c.name;
        EXPECT_EQ(module1().scndmonth, *month_number(QString::fromLatin1(c.month_after))) << c.name;
    }
}

TEST_F(MethodStartTest, FirstPaymentInTheDeadlineYearListsThatYearAndTheNext)
{
    // A first payment in the deadline year extends the list one year past the deadline, to 2017.
    first_activation(6, 2016);
    EXPECT_EQ(start.year_items, years(2016, 2017));
    EXPECT_EQ(start.first_year, 2016);
}

TEST_F(MethodStartTest, SeventyAndAHalfReachedAtAgeSeventyTwo)
{
    // At 72, 70 1/2 is already past. rbd_year is then the first payment year 2011 and the list
    // runs one year further, to 2012.
    module1().birthdate = make_date(1938, 3, 10); // 70 1/2 on 10 September 2008
    module1().curage = 72;
    first_activation(6, 2011);
    EXPECT_EQ(start.rbd_year, 2011);
    EXPECT_EQ(start.last_year, 2012);
    EXPECT_EQ(start.year_items, years(2011, 2012));
    // The growth of first_year shows on a later activation, when the list stays.
    activate();
    EXPECT_EQ(start.first_year, 2011);
}

TEST_F(MethodStartTest, FirstPaymentInDecember)
{
    // After a December first payment the list starts in the next year, 2011, since no start month
    // in 2010 can follow December.
    first_activation(12, 2010);
    EXPECT_EQ(start.year_items, years(2011, 2016));

    // When December of the last listed year is the first payment, the list holds
    // that year alone and the after-first correction leaves the month alone.
    fresh_lists();
    module1().birthdate = make_date(1939, 3, 10); // 70 1/2 reached in 2009
    module1().curage = 70;
    // With the deadline in 2011 and the first payment in December 2011, the only listed year is
    // 2011.
    first_activation(12, 2011);
    EXPECT_EQ(start.year_items, years(2011, 2011));
    choose("May", "2011");
    // There is no month after December within the listed year. The try_step call returns false and
    // leaves May in place, and month_click keeps May even though May is not after the first
    // payment.
    EXPECT_FALSE(try_step([&] { all_months_plus(module1(), start); }));
    EXPECT_EQ(start.month_text, QStringLiteral("May"));
    applied(month_click(module1(), start));
    EXPECT_EQ(start.month_text, QStringLiteral("May"));
    EXPECT_FALSE(start_after_first(2011, 5, 2011, 12));
}

TEST_F(MethodStartTest, InTheCurrentYearAnEarlierMonthBecomesTheCurrentMonth)
{
    // Today is May 2010. Within 2010 an earlier month is raised to May, while May and later months
    // stay; in 2011 February stays.
    first_activation(6, 2010);
    const Correction rows[] = {
        {"February", 0, 0, "February", "2010", "May"},
        {"January", 0, 0, "January", "2010", "May"},
        {"May", 0, 0, "May", "2010", "May"},
        {"June", 0, 0, "June", "2010", "June"},
        {"NextYear", 0, 0, "February", "2011", "February"},
    };
    for (const Correction& c : rows) {
        choose(c.month, c.year);
        less_month_now(start);
        EXPECT_EQ(start.month_text, QString::fromLatin1(c.month_after)) << c.name;
    }
}

TEST_F(MethodStartTest, ProposalIsTheMonthAfterTheFirstPayment)
{
    // The proposal is the month after the first payment, written both to the texts and to
    // scndmonth/scndyear.
    first_activation(6, 2010);
    propose(module1(), start);
    EXPECT_EQ(start.month_text, QStringLiteral("July"));
    EXPECT_EQ(start.year_text, QStringLiteral("2010"));
    EXPECT_EQ(module1().scndmonth, 7);
    EXPECT_EQ(module1().scndyear, 2010);

    // A December first payment rolls the proposal over to January of the next year: 12 becomes 1,
    // and 2010 becomes 2011.
    module1().frstmonth = 12;
    propose(module1(), start);
    EXPECT_EQ(start.month_text, QStringLiteral("January"));
    EXPECT_EQ(start.year_text, QStringLiteral("2011"));
    EXPECT_EQ(module1().scndmonth, 1);
    EXPECT_EQ(module1().scndyear, 2011);
}

TEST_F(MethodStartTest, UnlistedYearIsPutBackToTheFirstYear)
{
    // 1999 is not in the 2011 to 2012 list, so the year text is put back to first_year. Focus
    // returns to the year and the message flag is set, while the chosen August is still stored.
    first_activation(6, 2011);
    choose("August", "1999");
    EXPECT_EQ(applied(chk_year(module1(), start, msg_shown)).focus, input_target::start_year);
    EXPECT_EQ(start.year_text, QStringLiteral("2011"));
    EXPECT_TRUE(msg_shown);
    EXPECT_EQ(module1().scndyear, 2011);
    EXPECT_EQ(module1().scndmonth, 8);

    // While a message is pending nothing is put back.
    start.year_text = QStringLiteral("abc");
    // With msg_shown already true, chk_year leaves the text and focus alone, so one bad year
    // raises only one message.
    EXPECT_EQ(applied(chk_year(module1(), start, msg_shown)).focus, input_target::none);
    EXPECT_EQ(start.year_text, QStringLiteral("abc"));

    // After a later activation first_year is this year again.
    msg_shown = false;
    start.year_text = QStringLiteral("2012");
    module1().scndyear = 2012;
    // This activation resets first_year to the current year, 2010, so an out-of-range 99999 is now
    // put back to 2010.
    activate();
    EXPECT_EQ(start.first_year, 2010);
    start.year_text = QStringLiteral("99999");
    EXPECT_EQ(applied(chk_year(module1(), start, msg_shown)).focus, input_target::start_year);
    EXPECT_EQ(start.year_text, QStringLiteral("2010"));
}

TEST_F(MethodStartTest, ComingBackKeepsTheStartUnlessThePreviousWasPressed)
{
    // After a chosen August 2012, a plain activation keeps the texts, the filled month list and
    // the stored start.
    first_activation(6, 2010);
    choose("August", "2012");
    applied(month_click(module1(), start));
    activate();
    EXPECT_EQ(start.month_text, QStringLiteral("August"));
    EXPECT_EQ(start.year_text, QStringLiteral("2012"));
    EXPECT_EQ(start.month_items.size(), 12);
    EXPECT_EQ(module1().scndmonth, 8);
    EXPECT_EQ(module1().scndyear, 2012);

    // came_back set makes activation discard the choice and return to January of this year.
    start.came_back = true;
    activate();
    EXPECT_EQ(start.month_text, QStringLiteral("January"));
    EXPECT_EQ(start.year_text, QStringLiteral("2010"));
    EXPECT_EQ(module1().scndmonth, 1);
    EXPECT_EQ(module1().scndyear, 2010);
}

// A month or year typed into a list and accepted on leaving it runs the rules
// of a choice from the list; a text naming no month or year is repaired.
TEST_F(MethodStartTest, TypedStartAcceptedOnLeavingRunsTheSelectionRules)
{
    first_activation(6, 2010);
    choose("July", "2010");
    applied(month_click(module1(), start));

    // Month names are matched without regard to case. June is not after the June 2010 first
    // payment, so the after-first correction gives July.
    start.month_text = QStringLiteral("june"); // typed, any case
    applied(month_typed_leave(module1(), start));
    EXPECT_EQ(start.month_text, QStringLiteral("July")); // the after-first correction
    EXPECT_EQ(module1().scndmonth, 7);

    start.month_text = QStringLiteral("november");
    applied(month_typed_leave(module1(), start));
    EXPECT_EQ(start.month_text, QStringLiteral("November"));
    EXPECT_EQ(module1().scndmonth, 11);
    EXPECT_FALSE(msg_shown);

    // A name of no month is replaced by the stored month's name, the stored month stays 11, and
    // the outcome sets the message flag.
    start.month_text = QStringLiteral("Smarch");
    applied(month_typed_leave(module1(), start));
    EXPECT_EQ(start.month_text, QStringLiteral("November")); // the stored month keeps its name
    EXPECT_EQ(module1().scndmonth, 11);
    EXPECT_TRUE(msg_shown);

    msg_shown = false;
    start.month_text = QStringLiteral("October");
    start.year_text = QStringLiteral("2016"); // typed deadline year
    // year_change then year_leave treats the typed 2016 as a choice from the list: October in the
    // deadline year is pulled back to March.
    year_change(module1(), start);
    EXPECT_EQ(applied(year_leave(module1(), start, msg_shown, true)).focus, input_target::none);
    EXPECT_EQ(start.month_text, QStringLiteral("March"));
    EXPECT_EQ(module1().scndmonth, 3);
    EXPECT_EQ(module1().scndyear, 2016);

    start.year_text = QStringLiteral("99999");
    // A year too large for the list leaves scndyear unchanged until year_leave puts the text back
    // to first_year and sends focus to the year.
    year_change(module1(), start); // too large: the stored year stays meanwhile
    EXPECT_EQ(module1().scndyear, 2016);
    EXPECT_EQ(applied(year_leave(module1(), start, msg_shown, true)).focus, input_target::start_year);
    EXPECT_EQ(start.year_text, QStringLiteral("2010"));
    EXPECT_EQ(module1().scndyear, 2010);
}

TEST_F(MethodStartTest, ActivationWithAMonthTextNamingNoMonthKeepsTheStoredMonth)
{
    first_activation(6, 2010);
    // When the month text names no month, activation rebuilds it from the stored scndmonth: 9
    // gives September.
    module1().scndmonth = 9;
    start.month_text = QStringLiteral("xyz");
    get_month(module1(), start);
    EXPECT_EQ(start.month_text, QStringLiteral("September"));
    EXPECT_EQ(module1().scndmonth, 9);
}

TEST(MethodMonthNumber, NamesOfMonthsOnly)
{
    // Full month names only, in any case; empty text, a number or an unknown word gives nullopt.
    EXPECT_EQ(month_number(QStringLiteral("January")), 1);
    EXPECT_EQ(month_number(QStringLiteral("december")), 12);
    EXPECT_EQ(month_number(QStringLiteral("")), std::nullopt);
    EXPECT_EQ(month_number(QStringLiteral("13")), std::nullopt);
    EXPECT_EQ(month_number(QStringLiteral("Smarch")), std::nullopt);
}

// ---------------------------------------------------------------------------
// Checks of Next

TEST(MethodNearestAge, YearAndMonthDifferenceRoundedHalfToEven)
{
    struct Row {
        int by, bm, ty, tm, td;
        int age;
        int month_diff;
    };
    // The month difference is the today month minus the birth month; the age is the year
    // difference plus diff/12, rounded half to even. For example, December 1945 to May 2010: diff
    // 5 - 12 = -7, and 65 - 7/12 is about 64.42, which gives 64. March 1945 to September 2009:
    // 64.5 goes to the even 64.
    const Row rows[] = {
        {1945, 3, 2010, 9, 1, 66, 6},    // 65.5 gives 66
        {1945, 3, 2009, 9, 30, 64, 6},   // 64.5 gives 64
        {1945, 3, 2010, 1, 15, 65, -2},  // 65 less 2/12
        {1945, 3, 2010, 3, 1, 65, 0},    // the day plays no part
        {1945, 12, 2010, 5, 20, 64, -7}, // 65 less 7/12
    };
    for (const Row& r : rows) {
        // Preset to 99 so a call that never writes the month difference fails the check.
        int diff = 99;
        EXPECT_EQ(nearest_age(make_date(r.by, r.bm, 28), make_date(r.ty, r.tm, r.td), diff), r.age)
            << r.by << "/" << r.bm << " at " << r.ty << "/" << r.tm;
        EXPECT_EQ(diff, r.month_diff);
    }
    // Same rounding from a year and a month difference: 2016 - 1945 = 71, plus 6/12 is 71.5, which
    // goes to the even 72.
    EXPECT_EQ(age_with_month_diff(2016, make_date(1945, 3, 10), 6), 72); // 71.5 to the even 72
    EXPECT_EQ(age_with_month_diff(2015, make_date(1945, 3, 10), 6), 70); // 70.5 to the even 70
}

TEST(MethodStartOrder, TheStartMustBeAfterTheFirstPayment)
{
    // The start must be strictly later than the first payment; the same month is refused, and a
    // later year wins over an earlier month.
    EXPECT_FALSE(start_after_first(2010, 6, 2010, 6));
    EXPECT_TRUE(start_after_first(2010, 7, 2010, 6));
    EXPECT_FALSE(start_after_first(2010, 5, 2010, 6));
    EXPECT_TRUE(start_after_first(2011, 1, 2010, 12));
    EXPECT_FALSE(start_after_first(2009, 12, 2010, 1));
    // In 2016 the age is 70 before the March birth month and 71 from March on.
    EXPECT_EQ(age_birth_month_reached(make_date(1945, 3, 10), 2016, 2), 70);
    EXPECT_EQ(age_birth_month_reached(make_date(1945, 3, 10), 2016, 3), 71);
}

// The checks of Next over a small life table.
class MethodNextTest : public MethodScenarioTest {
protected:
    // The lifexp rows leave gaps at 67 to 69 and above 72 for the no-row cases. Age 65 carries a
    // low multiple of 5 so its life expectancy ends early.
    void SetUp() override
    {
        MethodScenarioTest::SetUp();
        ASSERT_TRUE(dir.isValid());
        const QString path = dir.filePath(QStringLiteral("life.db"));
        // exec_all and open report errors as text, so an empty result means success.
        ASSERT_EQ(dbtest::exec_all(path, {QStringLiteral("CREATE TABLE lifexp (age INTEGER, multiple REAL)"),
                                          QStringLiteral("INSERT INTO lifexp VALUES (63, 20.0), (64, 21.8),"
                                                         " (65, 5.0), (66, 20.2), (70, 27.4), (71, 25.0),"
                                                         " (72, 25.6)")}),
                  QString());
        ASSERT_EQ(db.open(path), QString());
        Module1& m = module1();
        // The snapshot recordset is held by module1 for life-table lookups. TearDown releases it
        // before closing the database.
        m.rslifexp = db.open_recordset(QStringLiteral("lifexp"), Recordset::Snapshot);
        // Born 10 March 1945, today 15 May 2010; third method, 125000 balance.
        today_is(2010, 5, 15);
        m.birthdate = make_date(1945, 3, 10);
        m.curage = 65;
        // Base case: a partial lump sum of 25000 out of 125000 paid monthly, with the first
        // payment in June 2010 and periodic payments from July 2010.
        m.partage = 66;
        m.curvalue = 125000;
        m.method = method_code::partial_lump_sum;
        m.freq = freq_code::monthly;
        m.partial = 25000;
        m.frstmonth = 6;
        m.frstyear = 2010;
        m.scndmonth = 7;
        m.scndyear = 2010;
    }
    void TearDown() override
    {
        module1().rslifexp.reset();
        db.close();
        MethodScenarioTest::TearDown();
    }

    // Resets the question count, then runs the checks of Next. The year text is built from the
    // stored scndyear, and month_diff receives the month difference. The callback counts
    // questions, keeps the last one, and answers yes only when answer is 1.
    RuleOutcome next(const QString& box = QStringLiteral("25,000.00"))
    {
        asked = 0;
        return next_screen(module1(), box, plain_text(module1().scndyear), false, month_diff, [this](const QString& q) {
            ++asked;
            question = q;
            return answer == 1;
        });
    }

    QTemporaryDir dir;
    Database db;
    int month_diff = 0;
    int asked = 0;
    int answer = 1;
    QString question;
};

TEST_F(MethodNextTest, FullLumpSumGoesToTheRatesWithoutChecks)
{
    // A full lump sum passes even with an unreadable amount box, so none of the partial checks
    // run.
    module1().method = method_code::lump_sum;
    module1().freq = freq_code::none;
    const RuleOutcome r = next(QStringLiteral("abc"));
    EXPECT_FALSE(r.refused);
    EXPECT_TRUE(r.messages.isEmpty());
}

TEST_F(MethodNextTest, NothingChosenOrRolloverDoesNothing)
{
    // With no method chosen, Next is refused silently, with no message and no focus target.
    module1().method = method_code::none;
    const RuleOutcome r = next();
    EXPECT_TRUE(r.refused);
    EXPECT_TRUE(r.messages.isEmpty());
    EXPECT_EQ(r.focus, input_target::none);
}

TEST_F(MethodNextTest, PeriodicPaymentsNeedAFrequency)
{
    Module1& m = module1();
    // Periodic payments without a frequency are refused. The outcome sets the message flag and
    // sends focus to the periodic frequency.
    m.method = method_code::periodic;
    m.freq = freq_code::none;
    RuleOutcome r = next();
    EXPECT_TRUE(r.refused);
    EXPECT_EQ(r.messages,
              QStringList{QStringLiteral("Invalid periodic payments selection. Select frequency of period payments.")});
    EXPECT_EQ(r.focus, input_target::period_frequency);
    EXPECT_EQ(r.flag, flag_change::set);

    m.freq = freq_code::quarterly;
    r = next();
    EXPECT_FALSE(r.refused);
}

// Periodic payments leave no value of an earlier partial lump sum attempt: no
// partial amount, and the age at the first payment for the life expectancy.
TEST_F(MethodNextTest, PeriodicPaymentsLeaveNoPartialLumpSumValues)
{
    // Periodic payments zero the partial amount. They set partage to the age at the first payment:
    // February 2011 is before the March birth month and gives 65, while March 2011 gives 66.
    Module1& m = module1();
    m.method = method_code::periodic;
    m.freq = freq_code::monthly;
    m.partial = 25000;
    m.partage = 67; // left by a lookup at an earlier periodic start
    m.frstmonth = 2;
    m.frstyear = 2011; // before the birth month: 65
    EXPECT_FALSE(next().refused);
    EXPECT_EQ(m.partial, 0);
    EXPECT_EQ(m.partage, 65);
    m.frstmonth = 3;
    next();
    EXPECT_EQ(m.partage, 66);
}

TEST_F(MethodNextTest, PartialAmountChecksInOrder)
{
    Module1& m = module1();
    struct Row {
        const char* name;
        const char* box;
        double partial;
        freq_code freq;
        bool refused;
        const char* text;
        input_target focus;
        flag_change flag;
        ready prepare; // the amount box's own refusal empties it
    };
    using it = input_target;
    using fc = flag_change;
    // Rows follow the order of the checks. An unreadable box is caught first and emptied. A zero
    // amount passes partial_refused but is refused by its own check. A missing frequency comes
    // next. An amount at the balance fails like the box and is also emptied.
    const Row rows[] = {
        {"BoxNoNumber", "", 25000, freq_code::monthly, true, "Invalid partial lump sum amount.", it::partial_amount,
         fc::set, ready::emptied},
        {"ZeroAmount", "0.00", 0, freq_code::monthly, true, "Invalid partial amount certain!", it::partial_amount,
         fc::set, ready::as_is},
        {"NoFrequency", "25,000.00", 25000, freq_code::none, true,
         "Invalid periodic payments selection. Select frequency of period payments.", it::partial_frequency, fc::set,
         ready::as_is},
        {"AtTheBalance", "125,000.00", 125000, freq_code::monthly, true, "Invalid partial lump sum amount.",
         it::partial_amount, fc::set, ready::emptied},
        {"Passes", "25,000.00", 25000, freq_code::annually, false, "", it::none, fc::keep, ready::as_is},
    };
    for (const Row& r : rows) {
        m.partial = r.partial;
        m.freq = r.freq;
        const RuleOutcome res = next(QString::fromLatin1(r.box));
        EXPECT_EQ(res.refused, r.refused) << r.name;
        EXPECT_EQ(res.messages.join(QString()), QString::fromLatin1(r.text)) << r.name;
        EXPECT_EQ(res.focus, r.focus) << r.name;
        EXPECT_EQ(res.flag, r.flag) << r.name;
        EXPECT_EQ(res.prepare, r.prepare) << r.name;
    }
}

TEST_F(MethodNextTest, NearestCurrentAgeIsKeptAfterNext)
{
    // On 15 September 2010 the month difference is 9 - 3 = 6, so 65.5 rounds to 66 and is stored
    // as curage. lifeendage is partage 66 plus the 20.2 multiple.
    today_is(2010, 9, 15); // 65.5 gives 66
    next();
    EXPECT_EQ(module1().curage, 66);
    EXPECT_EQ(month_diff, 6);
    EXPECT_DOUBLE_EQ(module1().lifeendage, 66 + 20.2);
}

TEST_F(MethodNextTest, LifeExpectancyQuestionYesGoesBackToTheYear)
{
    // Multiple 5 at age 65 gives a life expectancy ending at 70, and a start at 71 goes past it. A
    // yes answer refuses Next with no message, sends focus to the year and leaves curage
    // unchanged.
    Module1& m = module1();
    m.partage = 65; // multiple 5: the life expectancy ends at 70
    m.curage = 64;
    today_is(2009, 5, 15);
    m.scndyear = 2016; // age at the start 71
    m.scndmonth = 1;
    answer = 1;
    const RuleOutcome r = next();
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(question, QStringLiteral("Your selection will result in distribution payments beyond your life "
                                       "expectancy. Do you wish to re-enter your selection?"));
    EXPECT_DOUBLE_EQ(m.lifeendage, 70);
    EXPECT_EQ(m.curage, 64);
    EXPECT_TRUE(r.refused);
    EXPECT_TRUE(r.messages.isEmpty());
    EXPECT_EQ(r.focus, input_target::start_year);
}

// NO waives the life expectancy warning only: the order of the dates and the
// minimum distribution are still checked.
TEST_F(MethodNextTest, LifeExpectancyQuestionNoStillChecksTheStart)
{
    // With the answer set to no, a start past the life expectancy is accepted.
    Module1& m = module1();
    m.partage = 65;
    today_is(2009, 5, 15);
    answer = 0;

    m.scndyear = 2016;
    m.scndmonth = 1;
    EXPECT_FALSE(next().refused);

    // Start not after the first payment: refused despite NO.
    m.frstyear = 2016;
    m.frstmonth = 6;
    m.scndmonth = 6;
    RuleOutcome r = next();
    EXPECT_EQ(asked, 1);
    EXPECT_TRUE(r.refused);
    EXPECT_EQ(r.messages, QStringList{QStringLiteral("Periodic payments cannot commence prior to the initial partial "
                                                     "lump sum (first payment) date!")});
    EXPECT_EQ(r.focus, input_target::start_year);

    // Age at the start above 100.
    m.frstyear = 2010;
    // A start in 2047 is 102 years after the 1945 birth year, beyond age 100.
    m.scndyear = 2047;
    r = next();
    EXPECT_TRUE(r.refused);
    EXPECT_EQ(r.messages,
              QStringList{QStringLiteral(
                  "Your selection will result in payments beyond age 100. Please re-enter your selection")});
    EXPECT_EQ(r.focus, input_target::start_year);
}

TEST_F(MethodNextTest, NoLifeRowWarnsFromSeventyOn)
{
    Module1& m = module1();
    // With no row, lifeendage is 0. At nearest age 70 (May 2015: 70 + 2/12, about 70.17) the
    // warning is a fixed message and refusal, with no question asked and no flag change.
    m.partage = 99;        // no row: the life expectancy ends at 0
    today_is(2015, 5, 15); // nearest age 70
    RuleOutcome r = next();
    EXPECT_TRUE(r.refused);
    EXPECT_EQ(r.messages, QStringList{QStringLiteral(
                              "Your selection will result in distribution payments beyound your life expectancy")});
    EXPECT_EQ(r.focus, input_target::start_year);
    EXPECT_EQ(asked, 0);
    EXPECT_EQ(r.flag, flag_change::keep);

    // At nearest age 69 the same case asks the question instead.
    today_is(2014, 5, 15); // 69: the question instead
    answer = 1;
    r = next();
    EXPECT_EQ(asked, 1);
}

TEST_F(MethodNextTest, StartInTheMonthOfTheFirstPaymentIsRefused)
{
    Module1& m = module1();
    // A start in the first payment month is refused with the start_before_first text.
    m.scndmonth = 6;
    m.scndyear = 2010;
    RuleOutcome r = next();
    EXPECT_EQ(r.messages, QStringList{start_before_first});
    m.scndmonth = 7;
    EXPECT_FALSE(next().refused);
}

TEST_F(MethodNextTest, MinimumDistributionOfTheFirstPaymentYear)
{
    Module1& m = module1();
    // First payment April 2016, after 70 1/2 (10 September 2015): age 71, multiple 25.
    today_is(2015, 12, 15);
    m.curage = 71;
    m.partage = 71;
    m.curvalue = 100000;
    m.frstmonth = 4;
    m.frstyear = 2016;
    m.scndmonth = 1;
    m.scndyear = 2017;
    m.partial = 3999.99;
    RuleOutcome r = next(QStringLiteral("3,999.99"));
    EXPECT_TRUE(r.refused);
    EXPECT_EQ(r.messages, QStringList{QStringLiteral(
                              "Your partial amount certain will be below your minimum distribution for that year!")});
    EXPECT_EQ(r.focus, input_target::partial_amount);
    EXPECT_EQ(r.flag, flag_change::keep);

    // Exactly the minimum passes, so only an amount strictly below it is refused.
    m.partial = 4000;
    EXPECT_FALSE(next(QStringLiteral("4,000.00")).refused);

    // A start in the year of the first payment: no minimum.
    m.partial = 100;
    m.scndmonth = 5;
    m.scndyear = 2016;
    EXPECT_FALSE(next(QStringLiteral("100.00")).refused);

    // A first payment before 70 1/2: no minimum.
    m.frstmonth = 8;
    m.frstyear = 2015;
    m.scndyear = 2016;
    EXPECT_FALSE(next(QStringLiteral("100.00")).refused);
}

TEST_F(MethodNextTest, MinimumDistributionWithoutALifeRowIsNotMade)
{
    Module1& m = module1();
    // Born 1930, the first payment in June 2010 is at age 80, which has no lifexp row. With no
    // minimum to compare against, a partial amount of 1 passes.
    m.birthdate = make_date(1930, 3, 10);
    today_is(2010, 5, 15);
    m.partage = 72;
    m.curage = 80;
    m.scndyear = 2011;
    m.scndmonth = 1;
    m.partial = 1;
    // No row for the age at the first payment (80): no minimum to fall below.
    EXPECT_EQ(minimum_distribution(m, 2011), std::nullopt);
    EXPECT_FALSE(next(QStringLiteral("1.00")).refused);
}

} // namespace
