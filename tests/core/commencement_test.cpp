// The rules of the commencement page, as tables over a fixed clock.
#include "core/commencement.h"

#include "core/module1.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace commencement;

namespace {

std::string s(const QString& t)
{
    return t.toStdString();
}

// Whether the outcome shows a message, and the message it shows.
bool shows(const RuleOutcome& o)
{
    // A refusal is recognised by the presence of any message.
    return !o.messages.isEmpty();
}
std::string message(const RuleOutcome& o)
{
    // The messages are joined with '|' so several can be compared as one string; each table
    // expects exactly one.
    return s(o.messages.join(QLatin1Char('|')));
}

// The outcome with its change of the page's message flag made, as the screen makes it.
RuleOutcome applied(CommencementPage& p, const RuleOutcome& o)
{
    // flag_after derives the new msg_shown from the outcome and the old flag. Applying it here
    // lets later calls see a pending message, as they would on the screen.
    p.msg_shown = flag_after(o, p.msg_shown);
    return o;
}

class Commencement : public ::testing::Test {
protected:
    void SetUp() override
    {
        // module1 is shared by all tests, so every field the rules read is reset. Otherwise a
        // birth date or age stored by one test would carry into the next.
        Module1& m = module1();
        m.birthdate = 0;
        m.curage = 0;
        m.frstmonth = 0;
        m.frstyear = 0;
        m.partage = 0;
        m.in_lastyear = false;
        m.curvalue = 0;
        // Every test starts on 14 June 2010 unless it moves the clock itself.
        today(2010, 6, 14);
    }
    // The clock is released so tests in later suites do not run on this fixed date.
    void TearDown() override { clear_clock(); }

    // Today at a quarter past ten: the rules ignore the time of day.
    static void today(int y, int mo, int d) { set_clock(make_date(y, mo, d) + 0.43); }

    // A loaded page.
    static CommencementPage page()
    {
        CommencementPage p;
        // The page is built from whatever module1 currently holds.
        load(module1(), p);
        return p;
    }

    // A page with an accepted birth date.
    static CommencementPage born(const char* birth)
    {
        CommencementPage p = page();
        p.birth_text = QString::fromLatin1(birth);
        // birth_leave stores the date and age in module1 and rebuilds the year list. The
        // expectation below requires the date to be accepted silently.
        const RuleOutcome r = applied(p, birth_leave(module1(), p));
        EXPECT_FALSE(shows(r)) << birth << ": " << message(r);
        return p;
    }

    static std::vector<std::string> items(const QStringList& l)
    {
        std::vector<std::string> v;
        for (const QString& t : l)
            v.push_back(s(t));
        return v;
    }
};

// --- The birth text ------------------------------------------------------------

struct BirthCase {
    const char* name;
    int y, m, d;         // today
    const char* text;    // as the masked box shows it
    const char* message; // "" when accepted
    int age;             // the age stored (-1: nothing stored)
    const char* shown;   // the text the box shows afterwards
};

class CommencementBirth : public Commencement, public ::testing::WithParamInterface<BirthCase> {};

TEST_P(CommencementBirth, ReadsChecksAndStores)
{
    const BirthCase& c = GetParam();
    today(c.y, c.m, c.d);
    CommencementPage p = page();
    // An earlier accepted date and age are stored first, so the refused cases can prove that
    // neither is overwritten.
    module1().birthdate = make_date(1930, 1, 1); // an earlier accepted date
    module1().curage = 80;
    p.birth_text = QString::fromLatin1(c.text);
    const RuleOutcome r = applied(p, chk_birth(module1(), p));
    const bool accepted = std::string(c.message).empty();
    EXPECT_EQ(shows(r), !accepted);
    // An accepted date leaves the focus alone; a refusal sends it back to the birth box.
    EXPECT_EQ(r.focus, accepted ? input_target::none : input_target::birth);
    EXPECT_EQ(p.msg_shown, !accepted);
    if (!accepted) {
        EXPECT_EQ(message(r), c.message);
    }
    if (c.age >= 0) {
        EXPECT_EQ(module1().curage, c.age);
        EXPECT_EQ(p.cur_age, c.age);
        EXPECT_EQ(s(p.age_text), std::to_string(c.age));
        // The stored date is compared with the shown text read as m/d/yyyy, so a two-digit year
        // must show up expanded, for example "60__" as 1960.
        EXPECT_EQ(module1().birthdate, to_date(fmt(QString::fromLatin1(c.shown), "m/d/yyyy")));
    } else {
        EXPECT_EQ(module1().curage, 80);
        EXPECT_EQ(module1().birthdate, make_date(1930, 1, 1));
    }
    EXPECT_EQ(s(p.birth_text), c.shown);
    // The year list is rebuilt only for an accepted date.
    EXPECT_EQ(p.year_items.isEmpty(), !accepted);
}

// A birthday counts only once its day has passed: born 14 June 1950, the age is 59 on 14 June 2010
// and 60 on 15 June. Two typed year digits are expanded, so "19__" gives 1919 and age 91, while
// three digits are refused. Ages from 1 to 100 are stored. Born this year or over 100 is refused
// with nothing stored. Age 14 is stored, but it comes with the under-16 message.
INSTANTIATE_TEST_SUITE_P(
    On14June2010, CommencementBirth,
    ::testing::Values(BirthCase{"BirthdayNotYetCounted", 2010, 6, 14, "06/14/1950", "", 59, "06/14/1950"},
                      BirthCase{"DayAfterBirthday", 2010, 6, 15, "06/14/1950", "", 60, "06/14/1950"},
                      BirthCase{"DayBefore", 2010, 6, 14, "06/13/1950", "", 60, "06/13/1950"},
                      BirthCase{"LaterMonth", 2010, 6, 14, "07/01/1950", "", 59, "07/01/1950"},
                      BirthCase{"TwoYearDigits", 2010, 6, 14, "05/10/60__", "", 50, "05/10/1960"},
                      BirthCase{"TwoDigitsNineteen", 2010, 6, 14, "05/10/19__", "", 91, "05/10/1919"},
                      BirthCase{"ThreeYearDigits", 2010, 6, 14, "05/10/196_", "Invalid birth date.", -1, "05/10/196_"},
                      BirthCase{"LeapDay", 2010, 6, 14, "02/29/1960", "", 50, "02/29/1960"},
                      BirthCase{"NoLeapDay", 2010, 6, 14, "02/29/1961", "Invalid birth date.", -1, "02/29/1961"},
                      BirthCase{"NoSuchDay", 2010, 6, 14, "02/30/1960", "Invalid birth date.", -1, "02/30/1960"},
                      BirthCase{"NoSuchMonth", 2010, 6, 14, "13/05/1960", "Invalid birth date.", -1, "13/05/1960"},
                      BirthCase{"MonthHalfTyped", 2010, 6, 14, "1_/05/1960", "Invalid birth date.", -1, "1_/05/1960"},
                      BirthCase{"Empty", 2010, 6, 14, "__/__/____", "Invalid birth date.", -1, "__/__/____"},
                      BirthCase{"NoDay", 2010, 6, 14, "05/__/1960", "Invalid birth date.", -1, "05/__/1960"},
                      BirthCase{"BornThisYear", 2010, 6, 14, "01/01/2010", "Invalid birth date.", -1, "01/01/2010"},
                      BirthCase{"NotBornYet", 2010, 6, 14, "01/01/2011", "Invalid birth date.", -1, "01/01/2011"},
                      BirthCase{"Over100", 2010, 6, 14, "01/01/1909", "Invalid birth date.", -1, "01/01/1909"},
                      BirthCase{"Hundred", 2010, 6, 14, "01/01/1910", "", 100, "01/01/1910"},
                      BirthCase{"NinetyNine", 2010, 6, 14, "12/31/1910", "", 99, "12/31/1910"},
                      BirthCase{"Fourteen", 2010, 6, 14, "01/01/1996", "The current age should be at least 16 years!",
                                14, "01/01/1996"},
                      BirthCase{"Sixteen", 2010, 6, 14, "01/01/1994", "", 16, "01/01/1994"}),
    [](const ::testing::TestParamInfo<BirthCase>& info) { return std::string(info.param.name); });

TEST_F(Commencement, SecondRefusalWhileAMessageIsPendingShowsNothing)
{
    // The first refusal shows its message and sets the flag.
    CommencementPage p = page();
    p.birth_text = "13/05/1960";
    EXPECT_TRUE(shows(applied(p, chk_birth(module1(), p))));
    p.birth_text = "02/30/1960";
    const RuleOutcome r = applied(p, chk_birth(module1(), p));
    // While that message is pending, a second refusal shows nothing, takes no focus and leaves the
    // flag set.
    EXPECT_FALSE(shows(r));
    EXPECT_EQ(r.focus, input_target::none);
    EXPECT_TRUE(p.msg_shown);
}

TEST_F(Commencement, UnderSixteenKeepsTheYearListAsItWas)
{
    // Starts from an accepted date whose year list is already built.
    CommencementPage p = born("03/15/1945");
    const QStringList before = p.year_items;
    p.birth_text = "01/01/1996";
    chk_birth(module1(), p);
    EXPECT_EQ(module1().curage, 14);
    EXPECT_EQ(module1().birthdate, make_date(1996, 1, 1));
    // The under-16 date and age are stored, but the year list of the earlier date stays.
    EXPECT_EQ(p.year_items, before);
}

TEST_F(Commencement, LeavingTheBirthBoxPutsBackTheCurrentMonthAndYear)
{
    CommencementPage p = born("03/15/1945");
    p.month_text = "September";
    p.year_text = "2013";
    module1().frstmonth = 9;
    // Leaving the birth box resets the month and year texts to today's June 2010 and frstmonth to
    // 6.
    birth_leave(module1(), p);
    EXPECT_EQ(s(p.month_text), "June");
    EXPECT_EQ(s(p.year_text), "2010");
    EXPECT_EQ(module1().frstmonth, 6);
    // Also after a refused date (the month only: the year list is kept).
    p.month_text = "September";
    // An invalid month and day make this a refused date.
    p.birth_text = "13/13/1960";
    EXPECT_TRUE(shows(birth_leave(module1(), p)));
    EXPECT_EQ(s(p.month_text), "June");
}

// --- The year list ------------------------------------------------------------

struct YearCase {
    const char* name;
    int y, m, d;
    std::vector<std::string> years;
    int last_year;
};

class CommencementYears : public Commencement, public ::testing::WithParamInterface<YearCase> {};

TEST_P(CommencementYears, RunsToTheYearAfterSeventyAndAHalf)
{
    const YearCase& c = GetParam();
    // Born 15 March 1945, the person reaches 70 and a half on 15 September 2015, so the list runs
    // from the current year to 2016. Once that date has passed, the list holds only the current
    // year and the next, as in the 2020 case.
    today(c.y, c.m, c.d);
    CommencementPage p = born("03/15/1945");
    EXPECT_EQ(items(p.year_items), c.years);
    EXPECT_EQ(p.last_year, c.last_year);
    EXPECT_EQ(p.first_year, c.y);
    EXPECT_EQ(s(p.year_text), std::to_string(c.y));
}

INSTANTIATE_TEST_SUITE_P(
    BornMarch1945, CommencementYears,
    ::testing::Values(YearCase{"Before", 2010, 6, 14, {"2010", "2011", "2012", "2013", "2014", "2015", "2016"}, 2016},
                      YearCase{"OnTheDay", 2015, 9, 15, {"2015", "2016"}, 2016},
                      YearCase{"Past", 2015, 10, 1, {"2015", "2016"}, 2016},
                      YearCase{"LongPast", 2020, 1, 10, {"2020", "2021"}, 2021}),
    [](const ::testing::TestParamInfo<YearCase>& info) { return std::string(info.param.name); });

TEST_F(Commencement, NoBirthDateGivesAnEmptyListAndTheCurrentYear)
{
    // Without a birth date the list is empty and last_year is 100. The month list still holds all
    // 12 months and the texts show June 2010.
    CommencementPage p = page();
    EXPECT_TRUE(p.year_items.isEmpty());
    EXPECT_EQ(p.last_year, 100);
    EXPECT_EQ(s(p.year_text), "2010");
    EXPECT_EQ(s(p.month_text), "June");
    EXPECT_EQ(p.month_items.size(), 12);
    EXPECT_EQ(s(p.age_text), "");
}

TEST_F(Commencement, LoadBuildsFromTheStoredBirthDateAndAge)
{
    // This accepts a birth date, which stores it and the age in module1.
    born("03/15/1945");
    CommencementPage p = page();
    // A fresh load rebuilds the age and the year list from the stored values. The birth box still
    // shows the empty mask and the balance box is empty.
    EXPECT_EQ(s(p.age_text), "65");
    EXPECT_EQ(p.year_items.size(), 7);
    EXPECT_EQ(s(p.birth_text), "__/__/____");
    EXPECT_EQ(s(p.balance_text), "");
}

// --- Month rules ----------------------------------------------------------------

struct MonthCase {
    const char* name;
    const char* year;
    const char* month;
    const char* month_after;
    bool in_lastyear;
};

class CommencementMonths : public Commencement, public ::testing::WithParamInterface<MonthCase> {};

TEST_P(CommencementMonths, MarchCapAndNoPastMonth)
{
    const MonthCase& c = GetParam();
    CommencementPage p = born("03/15/1945");
    p.year_text = c.year;
    p.month_text = c.month;
    // Past months of the current year are raised to the current month first. Then the year is
    // checked against the last year of the list.
    less_month_now(p);
    set_last_year_and_cap_month(module1(), p);
    EXPECT_EQ(s(p.month_text), c.month_after);
    EXPECT_EQ(module1().in_lastyear, c.in_lastyear);
}

// In the last year, 2016, any month after March becomes March and in_lastyear is set, while
// February stays. In 2010 months before June become June. In 2011 every month stays.
INSTANTIATE_TEST_SUITE_P(On14June2010, CommencementMonths,
                         ::testing::Values(MonthCase{"LastYearJune", "2016", "June", "March", true},
                                           MonthCase{"LastYearDecember", "2016", "December", "March", true},
                                           MonthCase{"LastYearFebruary", "2016", "February", "February", true},
                                           MonthCase{"PastMonth", "2010", "March", "June", false},
                                           MonthCase{"January", "2010", "January", "June", false},
                                           MonthCase{"CurrentMonth", "2010", "June", "June", false},
                                           MonthCase{"LaterMonth", "2010", "July", "July", false},
                                           MonthCase{"NextYear", "2011", "March", "March", false}),
                         [](const ::testing::TestParamInfo<MonthCase>& info) { return std::string(info.param.name); });

TEST_F(Commencement, AgeAtTheFirstPaymentCountsTheBirthMonth)
{
    CommencementPage p = born("03/15/1945");
    p.year_text = "2011";
    p.month_text = "March";
    // The birth month counts as reached: March 2011 gives 2011 - 1945 = 66, February gives 65.
    EXPECT_EQ(cmp_birth(module1(), p), 66);
    p.month_text = "February";
    EXPECT_EQ(cmp_birth(module1(), p), 65);
    p.year_text = "abc";
    // A year text that is not a number, or is too large, throws conv_error instead of giving an
    // age.
    EXPECT_THROW(cmp_birth(module1(), p), conv_error);
    p.year_text = "99999";
    EXPECT_THROW(cmp_birth(module1(), p), conv_error);
}

TEST_F(Commencement, AgeWithNoBirthDateCountsFrom1899)
{
    CommencementPage p = page();
    p.month_text = "June";
    // With no birth date, June gives 2010 - 1899 - 1 = 110 and December gives 111. The birthday
    // month is therefore counted as reached only in December.
    EXPECT_EQ(cmp_birth(module1(), p), 2010 - 1899 - 1);
    p.month_text = "December";
    EXPECT_EQ(cmp_birth(module1(), p), 2010 - 1899);
}

TEST_F(Commencement, LastYearCapFailsUntouchedOnANonNumber)
{
    CommencementPage p = born("03/15/1945");
    module1().in_lastyear = true;
    p.year_text = "20x6";
    p.month_text = "June";
    // The throw comes before any change, so in_lastyear and the month text stay as they were.
    EXPECT_THROW(set_last_year_and_cap_month(module1(), p), conv_error);
    EXPECT_TRUE(module1().in_lastyear);
    EXPECT_EQ(s(p.month_text), "June");
}

TEST_F(Commencement, TypedMonthNotInTheListIsRepaired)
{
    CommencementPage p = born("03/15/1945");
    p.year_text = "2013";
    p.month_text = "june";
    EXPECT_EQ(get_num(p), 1);
    module1().frstmonth = 8;
    // A typed month that is not in the list comes back as frstmonth, here 8 for August, and the
    // year as the current 2010. No message is shown, but the focus returns to the month box and
    // the flag is set.
    const RuleOutcome r = applied(p, month_leave(module1(), p, true));
    EXPECT_FALSE(shows(r));
    EXPECT_EQ(r.focus, input_target::first_month);
    EXPECT_TRUE(p.msg_shown);
    EXPECT_EQ(s(p.month_text), "August");
    EXPECT_EQ(s(p.year_text), "2010");
    // With the flag set, a second bad text is left as it is.
    p.month_text = "Junly";
    // With the flag already set, the second bad text is left alone and takes no focus.
    EXPECT_EQ(month_leave(module1(), p, true).focus, input_target::none);
    EXPECT_EQ(s(p.month_text), "Junly");
}

TEST_F(Commencement, TypedYearNotInTheListIsRepaired)
{
    CommencementPage p = born("03/15/1945");
    // Each bad year is refused: past the list, too large, not a number, empty, or with a trailing
    // space. The flag is cleared on each pass so every case is a first refusal.
    for (const char* bad : {"2017", "99999", "abc", "", "2011 "}) {
        p.msg_shown = false;
        p.year_text = bad;
        const RuleOutcome r = applied(p, year_leave(module1(), p, true));
        EXPECT_EQ(r.focus, input_target::first_year) << bad;
        EXPECT_FALSE(shows(r));
        EXPECT_EQ(s(p.year_text), "2010") << bad;
        EXPECT_TRUE(p.msg_shown);
    }
}

// --- The month and year clicks ---------------------------------------------------

struct ClickCase {
    const char* name;
    const char* birth;
    const char* year;  // before the click
    const char* month; // the entry clicked
    const char* year_after;
    const char* month_after;
    const char* age;
};

class CommencementMonthClick : public Commencement, public ::testing::WithParamInterface<ClickCase> {};

TEST_P(CommencementMonthClick, MovesTheYearCapsAndShowsTheAge)
{
    const ClickCase& c = GetParam();
    CommencementPage p = born(c.birth);
    // The flag is set beforehand so the test can show that a click clears it.
    p.msg_shown = true;
    p.year_text = c.year;
    p.month_text = c.month;
    applied(p, month_click(module1(), p));
    EXPECT_EQ(s(p.year_text), c.year_after);
    EXPECT_EQ(s(p.month_text), c.month_after);
    EXPECT_EQ(s(p.age_text), c.age);
    EXPECT_FALSE(p.msg_shown);
    // click_busy must be back to false once the click has been handled.
    EXPECT_FALSE(p.click_busy);
}

// LastYearCapped: October 2016 is capped to March and the age is 2016 - 1945 = 71. LaterMonth:
// August 2010 comes after the March birthday, so the age is 65.
INSTANTIATE_TEST_SUITE_P(On14June2010, CommencementMonthClick,
                         ::testing::Values(
                             // January is before the birth month September: next year.
                             ClickCase{"BeforeBirthMonth", "09/15/1950", "2010", "January", "2011", "January", "60"},
                             // 70 1/2 is past, the list holds two years: the year stays, the
                             // past month becomes the current one.
                             ClickCase{"ShortList", "09/15/1935", "2010", "January", "2010", "June", "74"},
                             ClickCase{"LastYearCapped", "03/15/1945", "2016", "October", "2016", "March", "71"},
                             ClickCase{"LaterMonth", "03/15/1945", "2010", "August", "2010", "August", "65"}),
                         [](const ::testing::TestParamInfo<ClickCase>& info) { return std::string(info.param.name); });

TEST_F(Commencement, MonthClickSelectsTheEntryItKeeps)
{
    CommencementPage p = born("03/15/1945");
    p.year_text = "2016";
    p.month_text = "May";
    month_click(module1(), p);
    // month_selected is a zero-based index into the month list, so March is 2 and August 7.
    EXPECT_EQ(p.month_selected, 2); // March
    p.month_selected = -1;
    p.year_text = "2010";
    p.month_text = "August";
    month_click(module1(), p);
    EXPECT_EQ(p.month_selected, 7);
}

TEST_F(Commencement, YearClickRefreshesMonthAndAge)
{
    CommencementPage p = born("03/15/1945");
    p.msg_shown = true;
    p.month_text = "December";
    p.year_text = "2016";
    applied(p, year_click(module1(), p));
    EXPECT_FALSE(p.msg_shown);
    // December 2016 falls in the last year and is capped to March.
    EXPECT_EQ(s(p.month_text), "March");
    EXPECT_TRUE(module1().in_lastyear);
    EXPECT_EQ(s(p.age_text), "71");
    // A year text that is no number: the age is left, nothing fails.
    p.year_text = "abc";
    // Unlike cmp_birth, year_click does not throw on a year text that is not a number, and it
    // keeps the age text.
    EXPECT_NO_THROW(year_click(module1(), p));
    EXPECT_EQ(s(p.age_text), "71");
}

// A month or year typed and accepted on leaving runs the rules of a click.
TEST_F(Commencement, TypedEntriesRunTheClickRules)
{
    CommencementPage p = born("03/15/1945");
    p.year_text = "2016";
    p.month_text = "November";
    // An accepted typed month runs the click rules: November 2016 is capped to March, the age is
    // 71 and in_lastyear is set.
    EXPECT_EQ(month_leave(module1(), p, true).focus, input_target::none);
    EXPECT_EQ(s(p.month_text), "March");
    EXPECT_EQ(s(p.age_text), "71");
    EXPECT_TRUE(module1().in_lastyear);

    p.year_text = "2010";
    p.month_text = "February";
    // A typed 2010 makes February a past month, so it becomes June and the age is 65.
    year_leave(module1(), p, true);
    EXPECT_EQ(s(p.month_text), "June");
    EXPECT_EQ(s(p.age_text), "65");
    EXPECT_FALSE(module1().in_lastyear);

    // Passing through without typing changes nothing.
    p.month_text = "February";
    p.age_text = "x";
    // A false third argument means nothing was typed, so both rules leave the texts alone.
    month_leave(module1(), p, false);
    year_leave(module1(), p, false);
    EXPECT_EQ(s(p.month_text), "February");
    EXPECT_EQ(s(p.age_text), "x");
}

// --- The balance -------------------------------------------------------------------

TEST_F(Commencement, BalanceCleanUp)
{
    struct Case {
        const char* typed;
        const char* shown;
        double curvalue;
    };
    // Minus signs are dropped and thousands separators are added. Values are rounded to cents, so
    // "1,234.567" becomes 1234.57. A dollar sign with commas is read. Text with letters, including
    // "12abc", gives 0.00, and so does 0.004 after rounding.
    const std::vector<Case> cases = {
        {"1234.5", "1,234.50", 1234.5},
        {"1,234.567", "1,234.57", 1234.57},
        {"abc", "0.00", 0},
        {"", "0.00", 0},
        {"-250", "250.00", 250},
        {"-1,234.56", "1,234.56", 1234.56},
        {"100000", "100,000.00", 100000},
        {"$13,000", "13,000.00", 13000},
        {"0.004", "0.00", 0},
        {"12abc", "0.00", 0},
    };
    for (const Case& c : cases) {
        CommencementPage p = page();
        // curvalue is seeded with 99 so each case proves that the cleanup overwrites it.
        module1().curvalue = 99;
        p.balance_text = c.typed;
        balance_cleanup(module1(), p);
        EXPECT_EQ(s(p.balance_text), c.shown) << c.typed;
        EXPECT_EQ(module1().curvalue, c.curvalue) << c.typed;
    }
}

// --- Next ------------------------------------------------------------------------------

class CommencementNext : public Commencement {
protected:
    // A page filled in: balance, birth date 15 March 1945, month and year.
    static CommencementPage filled()
    {
        CommencementPage p = born("03/15/1945");
        p.balance_text = "100000";
        balance_cleanup(module1(), p);
        p.month_text = "August";
        p.year_text = "2012";
        // year_click settles the month against August 2012 before the page is used.
        year_click(module1(), p);
        return p;
    }
};

TEST_F(CommencementNext, AcceptedPageStoresMonthYearAndAge)
{
    CommencementPage p = filled();
    const RuleOutcome r = go_next(module1(), p);
    EXPECT_FALSE(r.refused);
    EXPECT_FALSE(shows(r));
    EXPECT_EQ(module1().frstmonth, 8);
    EXPECT_EQ(module1().frstyear, 2012);
    // The age at the first payment is 2012 - 1945 = 67, since August comes after the March
    // birthday.
    EXPECT_EQ(module1().partage, 67);
}

TEST_F(CommencementNext, TheLargestBalanceShownToTheCentIsTaken)
{
    CommencementPage p = filled();
    p.balance_text = "999999999.99";
    balance_cleanup(module1(), p);
    // 999,999,999.99 is the largest balance accepted; one cent more is refused below.
    EXPECT_EQ(s(p.balance_text), "999,999,999.99");
    EXPECT_FALSE(go_next(module1(), p).refused);
    EXPECT_EQ(module1().curvalue, 999999999.99);
}

TEST_F(CommencementNext, UntouchedListsStoreTheCurrentAge)
{
    CommencementPage p = born("09/15/1950");
    p.balance_text = "5000";
    balance_cleanup(module1(), p);
    EXPECT_FALSE(go_next(module1(), p).refused);
    // With untouched lists the current June 2010 is stored. Born September 1950, the age there is
    // 59.
    EXPECT_EQ(module1().frstmonth, 6);
    EXPECT_EQ(module1().frstyear, 2010);
    EXPECT_EQ(module1().partage, 59);
}

struct RefusalCase {
    const char* name;
    // This changes the filled page so that go_next refuses it.
    void (*spoil)(CommencementPage&);
    const char* message;
    input_target focus;
};

class CommencementNextRefusal : public CommencementNext, public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(CommencementNextRefusal, RefusesWithItsMessageAndFocus)
{
    const RefusalCase& c = GetParam();
    CommencementPage p = filled();
    module1().frstmonth = 8;
    // Values stored beforehand, so the refusal can be shown to leave them unchanged.
    module1().frstyear = 2012;
    c.spoil(p);
    const RuleOutcome r = applied(p, go_next(module1(), p));
    EXPECT_TRUE(r.refused);
    EXPECT_TRUE(shows(r));
    EXPECT_EQ(message(r), c.message);
    EXPECT_EQ(r.focus, c.focus);
    EXPECT_TRUE(p.msg_shown);
    // Nothing stored.
    EXPECT_EQ(module1().frstyear, 2012);
    // Pressed again while the message is pending: refused, no second box.
    const RuleOutcome again = go_next(module1(), p);
    EXPECT_TRUE(again.refused);
    EXPECT_FALSE(shows(again));
}

// A year past the list, or a month after March in 2016, is refused like a past one. A lowercase
// "august" is refused, a zero or too large balance is refused, and an empty age text is refused
// with the birth date message.
INSTANTIATE_TEST_SUITE_P(
    Next, CommencementNextRefusal,
    ::testing::Values(RefusalCase{"PastMonth",
                                  [](CommencementPage& p) {
                                      p.month_text = "May";
                                      p.year_text = "2010";
                                  },
                                  "Invalid month that you wish to begin payments.", input_target::first_month},
                      RefusalCase{"PastYear", [](CommencementPage& p) { p.year_text = "2009"; },
                                  "Invalid month that you wish to begin payments.", input_target::first_month},
                      RefusalCase{"AfterTheDeadline",
                                  [](CommencementPage& p) {
                                      p.month_text = "April";
                                      p.year_text = "2016";
                                  },
                                  "Invalid month that you wish to begin payments.", input_target::first_month},
                      RefusalCase{"BeyondTheList",
                                  [](CommencementPage& p) {
                                      p.month_text = "January";
                                      p.year_text = "2017";
                                  },
                                  "Invalid month that you wish to begin payments.", input_target::first_month},
                      RefusalCase{"YearNoNumber", [](CommencementPage& p) { p.year_text = "20x2"; },
                                  "Invalid month that you wish to begin payments.", input_target::first_month},
                      RefusalCase{"YearTooLarge", [](CommencementPage& p) { p.year_text = "99999"; },
                                  "Invalid month that you wish to begin payments.", input_target::first_month},
                      RefusalCase{"MonthNoName", [](CommencementPage& p) { p.month_text = "august"; },
                                  "Invalid month that you wish to begin payments.", input_target::first_month},
                      RefusalCase{"NoBalance", [](CommencementPage& p) { p.balance_text = ""; },
                                  "Invalid present value of the account.", input_target::balance},
                      RefusalCase{"ZeroBalance",
                                  [](CommencementPage& p) {
                                      p.balance_text = "0.00";
                                      module1().curvalue = 0;
                                  },
                                  "Invalid present value of the account.", input_target::balance},
                      // More than the screens, reports and charts can show to the cent.
                      RefusalCase{"BalanceTooLarge",
                                  [](CommencementPage& p) {
                                      // The cleanup reads this number as it stands; it is refused
                                      // only by go_next.
                                      p.balance_text = "999999999999999999999";
                                      balance_cleanup(module1(), p);
                                  },
                                  "Invalid present value of the account.", input_target::balance},
                      RefusalCase{"BalanceACentTooLarge",
                                  [](CommencementPage& p) {
                                      p.balance_text = "1000000000.00";
                                      balance_cleanup(module1(), p);
                                  },
                                  "Invalid present value of the account.", input_target::balance},
                      RefusalCase{"EmptyBirth", [](CommencementPage& p) { p.birth_text = "__/__/____"; },
                                  "Invalid birth date.", input_target::birth},
                      RefusalCase{"InvalidBirth", [](CommencementPage& p) { p.birth_text = "02/30/1960"; },
                                  "Invalid birth date.", input_target::birth},
                      RefusalCase{"UnderSixteen", [](CommencementPage& p) { p.birth_text = "01/01/1996"; },
                                  "The current age should be at least 16 years!", input_target::birth},
                      RefusalCase{"EmptyAge", [](CommencementPage& p) { p.age_text = ""; }, "Invalid birth date.",
                                  input_target::birth}),
    [](const ::testing::TestParamInfo<RefusalCase>& info) { return std::string(info.param.name); });

// A refused birth date stays refused after another input cleared the flag.
TEST_F(CommencementNext, RefusedBirthDateCannotPassOnceTheFlagIsCleared)
{
    for (const char* bad : {"02/30/1960", "01/01/1996"}) {
        CommencementPage p = filled();
        p.birth_text = bad;
        EXPECT_TRUE(shows(applied(p, birth_leave(module1(), p)))) << bad;
        // go_next checks the birth text itself, so the refusal holds even when the flag no longer
        // blocks it.
        p.msg_shown = false; // the user entered the month list
        const RuleOutcome r = go_next(module1(), p);
        EXPECT_TRUE(r.refused) << bad;
        EXPECT_TRUE(shows(r));
        EXPECT_EQ(r.focus, input_target::birth);
    }
}

// The chosen month and year are checked, not the stored ones.
TEST_F(CommencementNext, ChecksTheChosenMonthNotTheStoredOne)
{
    CommencementPage p = filled();
    module1().frstmonth = 1; // stale values of an earlier Next
    module1().frstyear = 2009;
    // go_next checks the month and year texts of the page, not the values stored by an earlier
    // Next.
    EXPECT_FALSE(go_next(module1(), p).refused);

    // The calendar moved on while the page was open.
    CommencementPage q = filled();
    q.month_text = "June";
    q.year_text = "2010";
    module1().frstmonth = 6;
    module1().frstyear = 2010;
    // Moving the clock to 2 July makes June 2010 a past month.
    today(2010, 7, 2);
    const RuleOutcome r2 = go_next(module1(), q);
    EXPECT_TRUE(r2.refused);
    EXPECT_EQ(message(r2), "Invalid month that you wish to begin payments.");
}

TEST_F(CommencementNext, DeadlineMonthIsAccepted)
{
    CommencementPage p = filled();
    p.month_text = "March";
    p.year_text = "2016";
    // The last allowed month, March of the last year, is accepted.
    EXPECT_FALSE(go_next(module1(), p).refused);
    EXPECT_EQ(module1().frstmonth, 3);
    EXPECT_EQ(module1().frstyear, 2016);
}

TEST_F(CommencementNext, PendingMessageStopsNextSilently)
{
    CommencementPage p = filled();
    p.msg_shown = true;
    // With a message still pending, Next refuses silently and moves no focus.
    const RuleOutcome r = go_next(module1(), p);
    EXPECT_TRUE(r.refused);
    EXPECT_FALSE(shows(r));
    EXPECT_EQ(r.focus, input_target::none);
}

} // namespace
