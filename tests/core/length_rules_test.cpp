// The rules of the length-of-payment step as tables of cases on a fixed
// clock: the four age rules, the spouse's date and eligibility, the life
// expectancy lookups, the number and dollar-amount checks and the rows of
// the life expectancy grids.
#include "core/length_rules.h"

#include "core/codes.h"
#include "core/db_fixture.h"
#include "core/life_rows.h"
#include "core/module1.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Every clock in this file is set on this day unless a test sets one of its own.
const date_t kToday = make_date(2010, 3, 1); // 1 March 2010

// Turns the Latin-1 message constants into QStrings so they can be compared with the messages a
// check returns.
QString msg(const char* text)
{
    return QString::fromLatin1(text);
}

// A scenario with its own database: the small fixture, the built
// halvoran.db, or a fixture of the test's own.
class LengthRules : public ::testing::Test {
protected:
    // Noon of kToday fixes the day from which every age and date in a scenario is worked out.
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        set_clock(kToday + 0.5);
    }
    void TearDown() override { clear_clock(); }

    // Each call writes a new numbered file, f1.db, f2.db and so on. Running the CREATE TABLE
    // statements again on a file already filled would fail the ASSERT.
    void open(const QStringList& schema)
    {
        const QString path = dir.filePath(QStringLiteral("f%1.db").arg(++files));
        ASSERT_EQ(dbtest::exec_all(path, schema), QString());
        open_file(path);
    }
    void open_built()
    {
        ASSERT_TRUE(dbtest::copy_built_db(dir.path()));
        open_file(dir.filePath(QStringLiteral("halvoran.db")));
    }
    // The two recordsets are released before their database is closed and reopened. Both are then
    // opened again as snapshots on the new file.
    void open_file(const QString& path)
    {
        m.rslifexp.reset();
        m.rsjoinlife.reset();
        m.db.close();
        ASSERT_EQ(m.db.open(path), QString());
        m.rslifexp = m.db.open_recordset(QStringLiteral("lifexp"), Recordset::Snapshot);
        m.rsjoinlife = m.db.open_recordset(QStringLiteral("joinlife"), Recordset::Snapshot);
    }
    // Checks the entry of `option` as the screen passes it.
    RuleOutcome check(length_option option, const QString& text, bool joint = false, bool msg_shown = false)
    {
        // The page is rebuilt on every check, so no text or flag from an earlier check carries
        // over. It stays a member so that a test can read the text a check writes back.
        page = LengthPage();
        page.option = option;
        (option == length_option::amount ? page.amount_text : page.number_text) = text;
        page.joint = joint;
        return chk_fld(m, page, msg_shown);
    }
    // Periodic payments, monthly, first payment March 2010, participant of
    // `partage` at that date.
    void periodic(int partage, double curvalue = 100000)
    {
        m.method = method_code::periodic;
        m.freq = freq_code::monthly;
        m.frstmonth = 3;
        m.frstyear = 2010;
        // The June birthday falls after March, so the age at the March 2010 first payment is
        // partage. For 66 the birth is 15 June 1943, and 2010 - 1943 - 1 = 66.
        m.birthdate = make_date(2010 - partage - 1, 6, 15);
        m.partage = partage;
        m.curvalue = curvalue;
        m.partial = 0;
    }

    QTemporaryDir dir;
    int files = 0;
    Module1 m;
    LengthPage page;
};

// The joint table is always created empty. The single table is filled only when values are given,
// so an empty text gives two empty tables.
QStringList schema_with_life_rows(const QString& values)
{
    QStringList s = {QStringLiteral("CREATE TABLE lifexp (age INTEGER, multiple REAL)"),
                     QStringLiteral("CREATE TABLE joinlife (PartAge INTEGER, BeneAge INTEGER, LifeAge REAL)")};
    if (!values.isEmpty())
        s << QStringLiteral("INSERT INTO lifexp VALUES ") + values;
    return s;
}

// ---------------------------------------------------------------------------
// Ages

TEST(LengthAges, BirthMonthReachedOrNotOnTheFirstOfTheMonth)
{
    // not_reached and reached hold the expected results of the two age rules for the same birth
    // date and month.
    struct Case {
        const char* name;
        date_t birth;
        int year, month;
        int not_reached, reached;
    };
    // The two rules differ only in the birth month itself, where one counts the birthday as
    // passed: June 2010 gives 69 or 70 for a June 1940 birth.
    const Case cases[] = {
        {"month before the birth month", make_date(1940, 6, 30), 2010, 5, 69, 69},
        {"the birth month itself", make_date(1940, 6, 30), 2010, 6, 69, 70},
        {"month after the birth month", make_date(1940, 6, 1), 2010, 7, 70, 70},
        {"born in January, paid in January", make_date(1944, 1, 1), 2010, 1, 65, 66},
        {"born in December, paid in December", make_date(1944, 12, 31), 2010, 12, 65, 66},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(age_birth_month_not_reached(c.birth, c.year, c.month), c.not_reached) << c.name;
        EXPECT_EQ(age_birth_month_reached(c.birth, c.year, c.month), c.reached) << c.name;
    }
}

TEST(LengthAges, NearestAgeTodayCountsMonthsAndRoundsHalvesToEven)
{
    // The clock is set to midnight of kToday and cleared at the end, since this TEST has no
    // fixture to clear it.
    set_clock(kToday);
    struct Case {
        const char* name;
        date_t birth;
        int age;
        bool joint;
    };
    // Ages count whole months from the birth month to March 2010. September 1919 to March 2010 is
    // 90 years 6 months, or 90.5, which rounds to 90, while 91.5 rounds to 92. joint_allowed holds
    // in the cases whose nearest age is 90 or less and fails at 91 and 92.
    const Case cases[] = {
        {"90 years 6 months: 90.5 gives 90", make_date(1919, 9, 30), 90, true},
        {"91 years 6 months: 91.5 gives 92", make_date(1918, 9, 1), 92, false},
        {"90 years 7 months gives 91", make_date(1919, 8, 31), 91, false},
        {"90 years 5 months gives 90", make_date(1919, 10, 1), 90, true},
        {"the day plays no part", make_date(1944, 3, 31), 66, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(currentage(c.birth), c.age) << c.name;
        EXPECT_EQ(joint_allowed(c.birth), c.joint) << c.name;
    }
    clear_clock();
}

TEST(LengthAges, AgeTodayCountsTheBirthdayAsNotYetReached)
{
    // The time of day, 0.9, does not bring the birthday forward: a person born 1 March 1975 is
    // still 34 on 1 March 2010.
    const date_t now = kToday + 0.9;
    EXPECT_EQ(age_birthday_not_reached(make_date(1975, 2, 28), now), 35); // yesterday
    EXPECT_EQ(age_birthday_not_reached(make_date(1975, 3, 1), now), 34);  // today
    EXPECT_EQ(age_birthday_not_reached(make_date(1975, 3, 2), now), 34);  // tomorrow
    EXPECT_EQ(age_birthday_not_reached(make_date(1975, 1, 31), now), 35);
}

TEST(LengthAges, StartAgeByMethod)
{
    struct Case {
        const char* name;
        method_code method;
        int frstmonth, scndyear, scndmonth;
        int startage;
    };
    // Born June 1940, first payment in 2010.
    const Case cases[] = {
        {"periodic, June: 69, single life table", method_code::periodic, 6, 2012, 6, 69},
        {"periodic, July: 70, minimum distribution", method_code::periodic, 7, 2012, 6, 70},
        {"partial, periodic start in the birth month", method_code::partial_lump_sum, 3, 2012, 6, 71},
        {"partial, periodic start after it", method_code::partial_lump_sum, 3, 2012, 7, 72},
        {"lump sum leaves it", method_code::lump_sum, 7, 2012, 7, -5},
    };
    // Periodic uses the first payment month, and partial lump sum uses the periodic start
    // (scndyear, scndmonth). In each, the birth month counts as not reached, so June 2012 gives
    // 2012 - 1940 - 1 = 71. Lump sum leaves the -5 set before the call.
    for (const Case& c : cases) {
        Module1 m;
        m.birthdate = make_date(1940, 6, 20);
        m.method = c.method;
        m.frstyear = 2010;
        m.frstmonth = c.frstmonth;
        m.scndyear = c.scndyear;
        m.scndmonth = c.scndmonth;
        m.startage = -5;
        set_startage(m);
        EXPECT_EQ(m.startage, c.startage) << c.name;
        // minimum_distribution is expected to hold exactly when the start age is 70 or more.
        EXPECT_EQ(minimum_distribution(m.startage), m.startage >= 70) << c.name;
    }
}

// ---------------------------------------------------------------------------
// Spouse

TEST(LengthSpouse, DateOfBirthAndEligibility)
{
    // The clock is 6:00 on kToday.
    set_clock(kToday + 0.25);
    struct Case {
        const char* name;
        const char* box;
        spouse_check outcome;
        const char* shown; // box text afterwards; "" = unchanged
        int benecurage;    // -1: not written
    };
    using sc = spouse_check;
    // Dates are month/day/year, so "02/30" is 30 February. Where shown is empty, the result
    // carries no box text. A benecurage of -1 marks a refusal, after which the field keeps the -1
    // set below.
    const Case cases[] = {
        {"two-digit year means 19yy", "05/10/62__", sc::eligible, "05/10/1962", 47},
        {"one year digit missing", "05/10/196_", sc::date_refused, "", -1},
        {"no month", "__/10/1962", sc::date_refused, "", -1},
        {"no day", "05/__/1962", sc::date_refused, "", -1},
        {"no year", "05/10/____", sc::date_refused, "", -1},
        {"empty box", "__/__/____", sc::date_refused, "", -1},
        {"half a month", "1_/10/1962", sc::date_refused, "", -1},
        {"30 February", "02/30/1962", sc::date_refused, "", -1},
        {"month 13", "13/10/1962", sc::date_refused, "", -1},
        {"born this year", "01/10/2010", sc::date_refused, "01/10/2010", -1},
        {"born in the future", "01/10/2011", sc::date_refused, "01/10/2011", -1},
        {"more than 100 years ago", "05/10/1909", sc::date_refused, "05/10/1909", -1},
        {"100 years ago, not younger", "05/10/1910", sc::not_ten_younger, "05/10/1910", 99},
        {"35th birthday yesterday", "02/28/1975", sc::eligible, "02/28/1975", 35},
        {"35th birthday today counts 34", "03/01/1975", sc::under_35, "03/01/1975", 34},
        {"spouse 56 of a 66-year-old", "01/15/1954", sc::not_ten_younger, "01/15/1954", 56},
        {"spouse 55 of a 66-year-old", "01/15/1955", sc::eligible, "01/15/1955", 55},
    };
    // "05/10/62__" is read as 10 May 1962 and comes back in full, age 47 on 1 March 2010. Births
    // in 2010 or later and the 1909 birth are refused but still return their text. A 35th birthday
    // today counts as 34 and is refused as under 35.
    for (const Case& c : cases) {
        Module1 m;
        // The participant is 66, so the spouse must be at least 11 years younger: 55 passes, while
        // 56, a difference of exactly 10, is refused.
        m.curage = 66;
        m.benecurage = -1;
        // 1234 only marks whether a refused date gets written. An accepted date replaces it with
        // the date of the returned box text.
        m.benebirthdate = 1234;
        const SpouseResult r = chk_birth1(m, QString::fromLatin1(c.box));
        EXPECT_EQ(r.outcome, c.outcome) << c.name;
        EXPECT_EQ(r.box_text.value_or(QString()), QString::fromLatin1(c.shown)) << c.name;
        EXPECT_EQ(m.benecurage, c.benecurage) << c.name;
        if (c.benecurage < 0)
            EXPECT_EQ(m.benebirthdate, 1234) << c.name << ": a refused date is not kept";
        else
            EXPECT_EQ(m.benebirthdate, to_date(*r.box_text)) << c.name;
    }
    clear_clock();
}

TEST(LengthSpouse, MessagesToTheLetter)
{
    EXPECT_EQ(spouse_message(spouse_check::eligible), QString());
    EXPECT_EQ(spouse_message(spouse_check::date_refused), "Please enter the birthdate of your spouse.");
    EXPECT_EQ(spouse_message(spouse_check::under_35),
              "You can select Joint Life Expectancy only if your spouse is at least 35 years old, and is "
              "at least 10 years younger than you!");
    EXPECT_EQ(spouse_message(spouse_check::not_ten_younger),
              "You cannot select Joint Life Expectancy. It is an option only when your spouse is more "
              "than 10 years younger than you.");
}

// ---------------------------------------------------------------------------
// Lookups

TEST_F(LengthRules, SingleLifeAt66GivesTheWholePaymentsOfItsMultiple)
{
    // The small fixture's lifexp row for 66 holds 20.2, so the end age is 86.2. Payments are 20.2
    // years times the payments a year, cut to whole numbers: 242.4 gives 242, 80.8 gives 80, 40.4
    // gives 40 and 20.2 gives 20.
    open(dbtest::small_schema());
    struct Case {
        freq_code freq;
        int payments;
    };
    for (const Case c : {Case{freq_code::monthly, 242}, Case{freq_code::quarterly, 80}, Case{freq_code::semi_annually, 40},
                         Case{freq_code::annually, 20}}) {
        periodic(66);
        m.freq = c.freq;
        const LifeLookup r = chk_life(m, life_kind::single);
        EXPECT_FALSE(r.failed);
        EXPECT_EQ(r.message, QString());
        EXPECT_DOUBLE_EQ(m.lifeendage, 86.2);
        EXPECT_EQ(m.payments, c.payments) << "freq " << code_value(c.freq);
    }
}

TEST_F(LengthRules, JointLookupTakesTheFirstRowOfThePairNotTheSwappedOne)
{
    // The fixture holds (60, 65), then (65, 60, 28.8) and a later (65, 60, 99.9).
    open(dbtest::small_schema());
    periodic(65);
    m.birthdate = make_date(1945, 3, 10);     // 65 in March 2010, birth month reached
    m.benebirthdate = make_date(1949, 4, 10); // 60 in March 2010
    // The participant's birth month counts as reached, 2010 - 1945 = 65, and the spouse's April
    // birth is not yet reached in March, 2010 - 1949 - 1 = 60. The first (65, 60) row gives 28.8,
    // and 65 + 28.8 = 93.8.
    const LifeLookup r = chk_life(m, life_kind::joint);
    EXPECT_FALSE(r.failed);
    EXPECT_EQ(m.partage, 65);
    EXPECT_EQ(m.beneage, 60);
    EXPECT_DOUBLE_EQ(m.lifeendage, 93.8);
    EXPECT_EQ(m.payments, 345); // 28.8 years of monthly payments, whole
}

TEST_F(LengthRules, JointLookupOnTheBuiltTableBothBornInThePaymentMonth)
{
    open_built();
    periodic(66);
    // Both born in March: the participant's age is the plain difference of
    // the years (66), the spouse's one less (52): PartAge=66and BeneAge=52.
    m.birthdate = make_date(1944, 3, 20);
    m.benebirthdate = make_date(1957, 3, 20);
    ASSERT_FALSE(chk_life(m, life_kind::joint).failed);
    EXPECT_EQ(m.partage, 66);
    EXPECT_EQ(m.beneage, 52);
    EXPECT_DOUBLE_EQ(m.lifeendage, 100.0); // 66 + 34.0
    // 34.0 years of monthly payments is 34 × 12 = 408.
    EXPECT_EQ(m.payments, 408);

    // Partial lump sum: both ages at the start of the periodic payments.
    m.method = method_code::partial_lump_sum;
    // The periodic start in February 2011 comes before both March birthdays: 2011 - 1944 - 1 = 66
    // and 2011 - 1957 - 1 = 53. Then 33.3 × 4 = 133.2 quarterly payments, cut to 133.
    m.scndyear = 2011;
    m.scndmonth = 2;
    m.freq = freq_code::quarterly;
    ASSERT_FALSE(chk_life(m, life_kind::joint).failed);
    EXPECT_EQ(m.partage, 66);
    EXPECT_EQ(m.beneage, 53);
    EXPECT_DOUBLE_EQ(m.lifeendage, 66 + 33.3);
    EXPECT_EQ(m.payments, 133);
}

TEST_F(LengthRules, LookupWithoutARowRefusesWithItsMessage)
{
    open(dbtest::small_schema());
    periodic(50); // the fixture's life table starts at 60
    m.payments = 7;
    // A failed lookup sets lifeendage to 0 but leaves payments as they were, here 7.
    LifeLookup r = chk_life(m, life_kind::single);
    EXPECT_TRUE(r.failed);
    EXPECT_EQ(r.message, "Your current age is invalid.");
    EXPECT_EQ(m.lifeendage, 0);
    EXPECT_EQ(m.payments, 7);

    m.benebirthdate = make_date(1990, 1, 1); // no pair (51, 20)
    r = chk_life(m, life_kind::joint);
    EXPECT_TRUE(r.failed);
    EXPECT_EQ(r.message, "Please enter the birthdate of your spouse.");
    EXPECT_EQ(m.lifeendage, 0);

    // Empty tables: the same refusals, never a fault.
    open(schema_with_life_rows(QString()));
    periodic(66);
    EXPECT_EQ(chk_life(m, life_kind::single).message, "Your current age is invalid.");
    EXPECT_EQ(chk_life(m, life_kind::joint).message, "Please enter the birthdate of your spouse.");
}

TEST_F(LengthRules, PartialLumpSumLooksUpTheAgeAtThePeriodicStart)
{
    open(dbtest::small_schema());
    periodic(60);
    m.method = method_code::partial_lump_sum;
    m.birthdate = make_date(1944, 6, 1);
    m.scndyear = 2011;
    m.scndmonth = 6; // birth month not yet reached: 66
    ASSERT_FALSE(chk_life(m, life_kind::single).failed);
    EXPECT_EQ(m.partage, 66);
    // 66 has the multiple 20.2 in the small fixture, whatever the 60 set by periodic: 20.2 × 12 =
    // 242.4, cut to 242.
    EXPECT_EQ(m.payments, 242);
}

// ---------------------------------------------------------------------------
// Number of payments

struct NumberCase {
    const char* name;
    const char* text;
    bool msg_shown;
    bool refused;
    int payments; // stored afterwards
    // The messages expected, in order. The list is empty when the refusal is silent.
    std::vector<const char*> messages;
};

TEST_F(LengthRules, NumberOfPaymentsIsReadWholeRoundedAndTestedAgainstTheEndAge)
{
    open_built();
    const char* invalid = length_msg::invalid_payments;
    const char* exceed = length_msg::payments_exceed;
    // Age 65, multiple 21.0: the life expectancy ends at 86, 252 monthly payments.
    const NumberCase cases[] = {
        {"not a number", "abc", false, true, 0, {invalid}},
        {"zero", "0", false, true, 0, {invalid}},
        {"0.4 rounds to no payment", "0.4", false, true, 0, {invalid}},
        {"0.5 rounds half to even: no payment", "0.5", false, true, 0, {invalid}},
        {"0.6 is one payment", "0.6", false, false, 1, {}},
        {"12.5 halves to even", "12.5", false, false, 12, {}},
        {"13.5 halves to even", "13.5", false, false, 14, {}},
        {"exactly at the end age", "252", false, false, 252, {}},
        {"one payment more", "253", false, true, 253, {exceed}},
        {"thousands separator read whole", "1,200", false, true, 1200, {exceed}},
        {"thousands separator, passing", "$1,00", false, false, 100, {}},
        {"largest", "32767", false, true, 32767, {exceed}},
        {"above the largest", "40000", false, true, 32767, {exceed}},
        {"pending message: refused silently", "abc", true, true, 0, {}},
        {"pending message: too many, silently", "253", true, true, 253, {}},
    };
    // Numbers are rounded half to even before the test: 0.5 gives 0 and is refused, 12.5 gives 12
    // and 13.5 gives 14. Commas and the dollar sign are dropped, so "$1,00" reads as 100. A count
    // above 252 is refused but still stored, and a text above 32767 is stored as 32767.
    for (const NumberCase& c : cases) {
        periodic(65);
        // The -1 shows whether a refusal writes the field: a text that is not a number stores 0.
        m.payments = -1;
        const RuleOutcome r = check(length_option::number, QString::fromLatin1(c.text), false, c.msg_shown);
        EXPECT_EQ(r.refused, c.refused) << c.name;
        EXPECT_EQ(m.payments, c.payments) << c.name;
        QStringList expected;
        for (const char* text : c.messages)
            expected << msg(text);
        EXPECT_EQ(r.messages, expected) << c.name;
        // A refusal beeps exactly when it shows no message.
        EXPECT_EQ(r.beep, c.refused && c.messages.empty()) << c.name;
    }
}

TEST_F(LengthRules, NumberStepsOrderTheFlagAndTheFocus)
{
    open_built();
    periodic(65);
    // Not a number: the flag is set, then the box is enabled and takes the focus.
    RuleOutcome r = check(length_option::number, "x");
    // For a text that is not a number, the flag is set before the box is enabled and takes the
    // focus. For too many payments, the focus comes first and the flag after it.
    EXPECT_EQ(r.messages, QStringList{msg(length_msg::invalid_payments)});
    EXPECT_EQ(r.flag, flag_change::set);
    EXPECT_EQ(r.prepare, ready::enabled);
    EXPECT_EQ(r.focus, input_target::payments_number);
    // Too many: the box takes the focus, then the flag is set.
    r = check(length_option::number, "300");
    EXPECT_EQ(r.messages, QStringList{msg(length_msg::payments_exceed)});
    EXPECT_EQ(r.flag, flag_change::set_after_focus);
    EXPECT_EQ(r.prepare, ready::as_is);
    EXPECT_EQ(r.focus, input_target::payments_number);
    // No row for the age: the lookup's message, then the option's own.
    periodic(120);
    r = check(length_option::number, "12");
    EXPECT_EQ(r.messages, (QStringList{msg(length_msg::invalid_age), msg(length_msg::payments_exceed)}));
    EXPECT_EQ(r.flag, flag_change::set_after_focus);
    EXPECT_EQ(r.focus, input_target::payments_number);
    r = check(length_option::number, "12", false, true);
    EXPECT_EQ(r.messages, QStringList{msg(length_msg::invalid_age)});
    EXPECT_EQ(r.flag, flag_change::keep);
    EXPECT_EQ(r.focus, input_target::none);
}

// ---------------------------------------------------------------------------
// Dollar amount

TEST_F(LengthRules, DollarAmountIsTestedOnTheBalanceWithoutGrowth)
{
    open_built();
    // What the screen is told: the messages, the flag and the focus, and the
    // amount box's text when the check writes it back.
    struct Told {
        QStringList messages;
        flag_change flag = flag_change::keep;
        input_target focus = input_target::none;
        const char* box = nullptr;
    };
    struct Case {
        const char* name;
        method_code method;
        double partial;
        const char* text;
        // msg_shown is 1 when a message is already pending, and result is 1 when the entry is
        // refused.
        int msg_shown;
        int result;
        double fixamount;
        Told told;
    };
    const QString small = msg(length_msg::amount_too_small);
    const QString invalid = msg(length_msg::invalid_amount);
    // Refused as no amount: the flag set, then the focus moved.
    const Told no_amount{{invalid}, flag_change::set, input_target::payment_amount};
    // Refused as too small: the focus moved, then the flag set.
    const Told too_small{{small}, flag_change::set_after_focus, input_target::payment_amount};
    // Age 66 (end age 86.2), balance 100,000, monthly: 20.2 years need at
    // least 412.55 a month.
    const Case cases[] = {
        {"not a number", method_code::periodic, 0, "abc", 0, 1, -1, no_amount},
        {"zero", method_code::periodic, 0, "0.00", 0, 1, -1, no_amount},
        {"pending message: silently", method_code::periodic, 0, "0", 1, 1, -1, {}},
        {"just enough", method_code::periodic, 0, "412.55", 0, 0, 412.55, {}},
        {"too little", method_code::periodic, 0, "412.50", 0, 1, 412.5, too_small},
        {"too little, shown even when pending", method_code::periodic, 0, "400", 1, 1, 400, too_small},
        {"thousands separator read whole", method_code::periodic, 0, "1,500.00", 0, 0, 1500, {}},
        {"above the balance: lowered to it", method_code::periodic, 0, "250,000", 0, 0, 100000,
         Told{{}, flag_change::keep, input_target::none, "100000.00"}},
        {"partial: at the partial sum the test is skipped",
         method_code::partial_lump_sum,
         50000,
         "50000",
         0,
         0,
         50000,
         {}},
        {"partial: at a small partial sum, skipped", method_code::partial_lump_sum, 100, "100", 0, 0, 100, {}},
        {"partial: skipped only while no message is pending", method_code::partial_lump_sum, 100, "100", 1, 1, 100,
         too_small},
        {"partial: below it, tested on the rest", method_code::partial_lump_sum, 50000, "206", 0, 1, 206, too_small},
        {"partial: below it, enough for the rest", method_code::partial_lump_sum, 50000, "206.30", 0, 0, 206.3, {}},
        {"periodic still subtracts a partial sum left over", method_code::periodic, 50000, "206.30", 0, 0, 206.3, {}},
    };
    // 100,000 / (20.2 × 12) = 412.54..., so 412.55 is accepted and 412.50 refused. Below a partial
    // sum, the rest is tested: 50,000 / 242.4 = 206.27..., so 206 fails and 206.30 passes.
    // Periodic also subtracts a partial sum left in the field. An amount above the balance is
    // lowered to it and written back as "100000.00".
    for (const Case& c : cases) {
        periodic(66);
        m.method = c.method;
        m.partial = c.partial;
        m.scndyear = 2010;
        m.scndmonth = 3; // the same age at the periodic start
        // The -1 shows which cases leave fixamount unwritten: only the texts read as no amount.
        m.fixamount = -1;
        const RuleOutcome r = check(length_option::amount, QString::fromLatin1(c.text), false, c.msg_shown == 1);
        EXPECT_EQ(r.refused, c.result == 1) << c.name;
        EXPECT_DOUBLE_EQ(m.fixamount, c.fixamount) << c.name;
        EXPECT_EQ(r.messages, c.told.messages) << c.name;
        EXPECT_EQ(r.flag, c.told.flag) << c.name;
        EXPECT_EQ(r.focus, c.told.focus) << c.name;
        // When the check writes no text back, the box keeps the text that was typed.
        EXPECT_EQ(page.amount_text, QString::fromLatin1(c.told.box ? c.told.box : c.text)) << c.name;
        // A refusal with its message held back beeps.
        EXPECT_EQ(r.beep, r.refused && r.messages.isEmpty()) << c.name;
    }
}

TEST_F(LengthRules, LifeExpectancyOptionFollowsTheLookup)
{
    open_built();
    periodic(66);
    m.birthdate = make_date(1944, 3, 20);
    m.benebirthdate = make_date(1957, 3, 20);
    // Without the joint flag, the single table gives 242 at 66. With it, the joint row for the
    // 1944 and 1957 births gives 408, as in the built-table joint lookup test.
    RuleOutcome r = check(length_option::life, QString(), false);
    EXPECT_FALSE(r.refused);
    EXPECT_EQ(m.payments, 242);
    r = check(length_option::life, QString(), true);
    EXPECT_FALSE(r.refused);
    EXPECT_EQ(m.payments, 408);
    m.benebirthdate = make_date(2000, 1, 1);
    // The joint lookup fails for a spouse born in 2000, and the spouse message is shown even
    // though a message is pending.
    r = check(length_option::life, QString(), true, true);
    EXPECT_TRUE(r.refused);
    EXPECT_EQ(r.messages, QStringList{msg(length_msg::spouse_birthdate)});
}

TEST(LengthEntry, LeavingABoxNormalisesItsText)
{
    // Text that is not a plain number reads as "0", including "12abc", and a leading minus is
    // dropped. "1,200" keeps its comma, but "-1,200.5" comes back as "1200.5".
    const std::pair<const char*, const char*> cases[] = {
        {"abc", "0"},           {"", "0"},      {"-24", "24"}, {"24", "24"}, {"1,200", "1,200"},
        {"-1,200.5", "1200.5"}, {"12abc", "0"},
    };
    for (const auto& [in, out] : cases)
        EXPECT_EQ(normalise_entry(QString::fromLatin1(in)), QString::fromLatin1(out)) << in;
}

// ---------------------------------------------------------------------------
// Grid rows

TEST_F(LengthRules, SingleLifeGridUpTo69AndFrom70)
{
    open_built();
    const std::vector<LifeRow> table = read_lifexp(*m.rslifexp);
    // The built lifexp holds 116 rows, ages 0 to 115.
    ASSERT_EQ(table.size(), 116u);

    // Up to 69, the grid lists ages 0 to 69, which is 70 rows, with age plus divisor as the life
    // expectancy: 66 + 20.2 = 86.2.
    const GridContent g69 = single_life_grid(table, 69);
    ASSERT_EQ(g69.columns.size(), 3u);
    EXPECT_EQ(g69.columns[0].heading, "AGE");
    EXPECT_EQ(g69.columns[0].width_factor, 1.2);
    EXPECT_EQ(g69.columns[1].heading, "DIVISOR");
    EXPECT_EQ(g69.columns[1].width_factor, 1.1);
    EXPECT_EQ(g69.columns[2].heading, "LIFE EXPECTANCY");
    EXPECT_EQ(g69.columns[2].width_factor, 1.1);
    ASSERT_EQ(g69.rows.size(), 70u);
    EXPECT_EQ(g69.rows.front(), (QStringList{"0", "82.4", "82.4"}));
    EXPECT_EQ(g69.rows[66], (QStringList{"66", "20.2", "86.2"}));
    EXPECT_EQ(g69.rows.back(), (QStringList{"69", "17.8", "86.8"}));

    // From 70, the grid lists ages 70 to 115, which is 46 rows, under the minimum distribution
    // heading.
    const GridContent g70 = single_life_grid(table, 70);
    EXPECT_EQ(g70.columns[2].heading, "MIN. DIST. YRS.");
    ASSERT_EQ(g70.rows.size(), 46u);
    EXPECT_EQ(g70.rows.front(), (QStringList{"70", "27.4", "97.4"}));
    EXPECT_EQ(g70.rows.back(), (QStringList{"115", "1.9", "116.9"}));
    for (const QStringList& row : g70.rows)
        EXPECT_EQ(row[2], plain_text(row[0].toDouble() + row[1].toDouble()));
}

TEST_F(LengthRules, SingleLifeGridChoosesRowsByAgeWithoutA69Row)
{
    // Rows are chosen by their own age, below 70 or from 70 on, not by where a 69 row stands: 60
    // gets 66 and 67, and 75 gets 71 and 72.
    open(schema_with_life_rows(QStringLiteral("(66, 16.3), (67, 19.4), (71, 26.5), (72, 25.6)")));
    const std::vector<LifeRow> table = read_lifexp(*m.rslifexp);
    const GridContent young = single_life_grid(table, 60);
    ASSERT_EQ(young.rows.size(), 2u);
    EXPECT_EQ(young.rows[0], (QStringList{"66", "16.3", "82.3"}));
    EXPECT_EQ(single_life_grid(table, 75).rows.size(), 2u);

    open(schema_with_life_rows(QString()));
    EXPECT_TRUE(read_lifexp(*m.rslifexp).empty());
    // An empty table gives no rows but still three columns.
    EXPECT_TRUE(single_life_grid({}, 69).rows.empty());
    EXPECT_EQ(single_life_grid({}, 70).columns.size(), 3u);
}

TEST_F(LengthRules, JointGridListsTheWholeTableInItsOrder)
{
    open(dbtest::small_schema());
    // All six fixture rows come back in table order, the swapped pair and the duplicate (65, 60)
    // included, unlike the lookup, which takes the first match.
    const GridContent g = joint_life_grid(read_joinlife(*m.rsjoinlife));
    ASSERT_EQ(g.columns.size(), 3u);
    EXPECT_EQ(g.columns[0].heading, "Participant's Age");
    EXPECT_EQ(g.columns[1].heading, "Age of Spouse");
    EXPECT_EQ(g.columns[2].heading, "Joint Life Expectancy");
    EXPECT_EQ(g.columns[2].width_factor, 1.3);
    ASSERT_EQ(g.rows.size(), 6u);
    EXPECT_EQ(g.rows[0], (QStringList{"64", "60", "30.1"}));
    EXPECT_EQ(g.rows[5], (QStringList{"65", "60", "99.9"}));
}

} // namespace
