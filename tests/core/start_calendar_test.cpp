// The start calendar as tables of cases: the typed date of birth, the age
// rules, the day of 70 1/2 with the deadline year, and the March rule.
#include "core/start_calendar.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A moment of the day: the rules count whole days from it.
date_t at(int y, int m, int d)
{
    return make_date(y, m, d) + 0.43;
}

// ---------------------------------------------------------------------------
// A typed date of birth

struct TypedCase {
    const char* name;
    const char* box;
    const char* text; // the date as the box shows it afterwards; "" when it never read as a date
    int y, m, d;      // the date accepted; 0 when refused
    int age;
};

class TypedBirthTest : public ::testing::TestWithParam<TypedCase> {};

TEST_P(TypedBirthTest, ReadsTheTenPlacesOfTheBox)
{
    const TypedCase& c = GetParam();
    const TypedBirth b = read_typed_birth(QString::fromLatin1(c.box), at(2010, 6, 14));
    EXPECT_EQ(b.text.value_or(QString()), QString::fromLatin1(c.text));
    ASSERT_EQ(b.date.has_value(), c.y != 0);
    if (b.date) {
        EXPECT_EQ(*b.date, make_date(c.y, c.m, c.d));
        EXPECT_EQ(b.age, c.age);
    }
}

// Today 14 June 2010.
INSTANTIATE_TEST_SUITE_P(
    On14June2010, TypedBirthTest,
    ::testing::Values(
        TypedCase{"FourYearDigits", "03/15/1945", "03/15/1945", 1945, 3, 15, 65},
        TypedCase{"TwoYearDigitsMeanThe1900s", "05/10/60__", "05/10/1960", 1960, 5, 10, 50},
        TypedCase{"NineteenAsTwoDigits", "05/10/19__", "05/10/1919", 1919, 5, 10, 91},
        TypedCase{"OneYearDigitMissing", "05/10/196_", "", 0, 0, 0, 0},
        TypedCase{"ThirdYearDigitOnly", "05/10/19_0", "", 0, 0, 0, 0},
        TypedCase{"NoMonth", "__/10/1960", "", 0, 0, 0, 0}, TypedCase{"HalfAMonth", "1_/10/1960", "", 0, 0, 0, 0},
        TypedCase{"NoDay", "05/__/1960", "", 0, 0, 0, 0}, TypedCase{"EmptyBox", "__/__/____", "", 0, 0, 0, 0},
        TypedCase{"LeapDay", "02/29/1960", "02/29/1960", 1960, 2, 29, 50},
        TypedCase{"NoLeapDay", "02/29/1961", "", 0, 0, 0, 0}, TypedCase{"NoSuchMonth", "13/05/1960", "", 0, 0, 0, 0},
        TypedCase{"BirthdayTodayNotYetCounted", "06/14/1950", "06/14/1950", 1950, 6, 14, 59},
        TypedCase{"BirthdayYesterday", "06/13/1950", "06/13/1950", 1950, 6, 13, 60},
        TypedCase{"BornThisYear", "01/01/2010", "01/01/2010", 0, 0, 0, 0},
        TypedCase{"NotBornYet", "01/01/2011", "01/01/2011", 0, 0, 0, 0},
        TypedCase{"HundredYearsBack", "01/01/1910", "01/01/1910", 1910, 1, 1, 100},
        TypedCase{"MoreThanHundredYearsBack", "12/31/1909", "12/31/1909", 0, 0, 0, 0},
        // The box always shows ten places; a shorter text counts
        // the places beyond its end as not typed.
        TypedCase{"ShortText", "05/10/60", "05/10/1960", 1960, 5, 10, 50}),
    [](const ::testing::TestParamInfo<TypedCase>& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------
// Ages

struct AgeCase {
    const char* name;
    int by, bm, bd; // birth
    int y, m, d;    // the day counted at
    int birthday_not_reached;
    int month_reached; // on the 1st of that month
    int month_not_reached;
    int nearest;
    int month_diff;
};

class AgeRules : public ::testing::TestWithParam<AgeCase> {};

TEST_P(AgeRules, EachRuleCountsWhatItIsNamedFor)
{
    const AgeCase& c = GetParam();
    const date_t birth = make_date(c.by, c.bm, c.bd);
    EXPECT_EQ(age_birthday_not_reached(birth, at(c.y, c.m, c.d)), c.birthday_not_reached);
    EXPECT_EQ(age_birth_month_reached(birth, c.y, c.m), c.month_reached);
    EXPECT_EQ(age_birth_month_not_reached(birth, c.y, c.m), c.month_not_reached);
    int diff = 99;
    EXPECT_EQ(nearest_age(birth, at(c.y, c.m, c.d), diff), c.nearest);
    EXPECT_EQ(diff, c.month_diff);
    EXPECT_EQ(nearest_age(birth, at(c.y, c.m, c.d)), c.nearest);
}

INSTANTIATE_TEST_SUITE_P(
    Ages, AgeRules,
    ::testing::Values(
        // name, birth, day, birthday not reached, month reached, month not reached, nearest, month diff
        AgeCase{"MonthBeforeTheBirthMonth", 1940, 6, 15, 2010, 5, 20, 69, 69, 69, 70, -1},
        AgeCase{"BirthMonthBeforeTheBirthday", 1940, 6, 15, 2010, 6, 14, 69, 70, 69, 70, 0},
        AgeCase{"TheBirthdayItself", 1940, 6, 15, 2010, 6, 15, 69, 70, 69, 70, 0},
        AgeCase{"DayAfterTheBirthday", 1940, 6, 15, 2010, 6, 16, 70, 70, 69, 70, 0},
        AgeCase{"MonthAfterTheBirthMonth", 1940, 6, 15, 2010, 7, 1, 70, 70, 70, 70, 1},
        // 69 years 6 months: 69.5 rounds to the even 70; 70.5 to 70.
        AgeCase{"HalfYearToTheEvenAbove", 1940, 6, 15, 2009, 12, 1, 69, 69, 69, 70, 6},
        AgeCase{"HalfYearToTheEvenBelow", 1940, 6, 15, 2010, 12, 1, 70, 70, 70, 70, 6},
        AgeCase{"SevenMonthsRoundUp", 1940, 6, 15, 2011, 1, 1, 70, 70, 70, 71, -5},
        AgeCase{"BornInJanuary", 1944, 1, 1, 2010, 1, 1, 65, 66, 65, 66, 0},
        AgeCase{"BornInDecember", 1944, 12, 31, 2010, 12, 31, 65, 66, 65, 66, 0}),
    [](const ::testing::TestParamInfo<AgeCase>& info) { return std::string(info.param.name); });

TEST(StartAges, AYearReadFromATextKeepsItsFraction)
{
    const date_t birth = make_date(1945, 3, 15);
    EXPECT_DOUBLE_EQ(age_birth_month_reached(birth, 2010.5, 3), 65.5);
    EXPECT_DOUBLE_EQ(age_birth_month_reached(birth, 2010.5, 2), 64.5);
    EXPECT_EQ(age_birth_month_reached(birth, 2010, 2), 64);
}

TEST(StartAges, AgeWithAMonthDifferenceTakenElsewhere)
{
    struct Row {
        int year;
        int month_diff;
        int age;
    };
    // Born March 1945.
    const Row rows[] = {{2016, 6, 72}, {2015, 6, 70}, {2015, -6, 70}, {2015, 7, 71}, {2015, 0, 70}};
    for (const Row& r : rows)
        EXPECT_EQ(age_with_month_diff(r.year, make_date(1945, 3, 10), r.month_diff), r.age)
            << r.year << " " << r.month_diff;
}

TEST(StartAges, LimitsOfAges)
{
    struct Row {
        int age;
        bool older_than_70_half;
        bool minimum_distribution;
    };
    const Row rows[] = {{69, false, false}, {70, false, true}, {71, true, true}, {90, true, true}};
    for (const Row& r : rows) {
        EXPECT_EQ(older_than_70_half(r.age), r.older_than_70_half) << r.age;
        EXPECT_EQ(minimum_distribution_age(r.age), r.minimum_distribution) << r.age;
    }
}

// ---------------------------------------------------------------------------
// 70 1/2 and the deadline

struct DeadlineCase {
    const char* name;
    int by, bm, bd; // birth
    int hy, hm, hd; // the day of 70 1/2
    int ny, nm, nd; // today
    bool passed;
    int year; // the deadline year
};

class DeadlineTest : public ::testing::TestWithParam<DeadlineCase> {};

TEST_P(DeadlineTest, TheYearAfterSeventyAndAHalfOrNextYearOnceItPassed)
{
    const DeadlineCase& c = GetParam();
    const date_t birth = make_date(c.by, c.bm, c.bd);
    EXPECT_EQ(day_70_half(birth), make_date(c.hy, c.hm, c.hd));
    const Deadline d = deadline(birth, at(c.ny, c.nm, c.nd));
    EXPECT_EQ(d.day_70_half, make_date(c.hy, c.hm, c.hd));
    EXPECT_EQ(d.passed, c.passed);
    EXPECT_EQ(d.year, c.year);
}

INSTANTIATE_TEST_SUITE_P(
    Deadlines, DeadlineTest,
    ::testing::Values(DeadlineCase{"LongBefore", 1945, 3, 15, 2015, 9, 15, 2010, 6, 14, false, 2016},
                      DeadlineCase{"DayBefore", 1945, 3, 15, 2015, 9, 15, 2015, 9, 14, false, 2016},
                      // The day itself counts as passed once midnight is behind.
                      DeadlineCase{"OnTheDay", 1945, 3, 15, 2015, 9, 15, 2015, 9, 15, true, 2016},
                      DeadlineCase{"LongPast", 1945, 3, 15, 2015, 9, 15, 2020, 1, 10, true, 2021},
                      // 70 1/2 in January: the deadline is still the year after.
                      DeadlineCase{"BornInJuly", 1945, 7, 20, 2016, 1, 20, 2010, 6, 14, false, 2017},
                      // The end of a month carries to the last day of the shorter month.
                      DeadlineCase{"BornOnTheLastOfAugust", 1945, 8, 31, 2016, 2, 29, 2010, 6, 14, false, 2017},
                      DeadlineCase{"BornOnALeapDay", 1944, 2, 29, 2014, 8, 28, 2010, 6, 14, false, 2015}),
    [](const ::testing::TestParamInfo<DeadlineCase>& info) { return std::string(info.param.name); });

TEST(StartCalendar, TheEmptyDateIsNoBirthDate)
{
    EXPECT_FALSE(has_birth_date(0));
    EXPECT_FALSE(has_birth_date(make_date(1899, 12, 31)));
    EXPECT_TRUE(has_birth_date(make_date(1900, 1, 1)));
}

TEST(StartCalendar, InTheDeadlineYearPaymentsBeginByMarch)
{
    for (int month = 1; month <= limits::months_per_year; ++month)
        EXPECT_EQ(after_deadline_month(month), month >= 4) << month;
    // March is month 3 and the third entry of a list of the months.
    EXPECT_EQ(month_index(limits::deadline_month), 2);
    EXPECT_EQ(month_name(limits::deadline_month), QStringLiteral("March"));
}

} // namespace
