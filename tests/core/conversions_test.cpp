// Conversions between numbers, texts and dates, money rounding and date
// arithmetic: one table of cases per operation.
#include "core/conversions.h"

#include <QDate>

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <vector>

namespace {

// Day numbers of a few well-known dates, independent of make_date.
constexpr double kJan1_1900 = 2;
// From kJan1_1900 = 2, January (31 days) and February 1900 (28 days, as 1900 is no leap year) give
// 2 + 31 + 28 = 61, so this count has no 29 February 1900.
constexpr double kMar1_1900 = 61;
constexpr double kJan1_2000 = 36526;
// Ten years of 365 days after kJan1_2000, plus the leap days of 2000, 2004 and 2008: 36526 + 3650
// + 3 = 40179.
constexpr double kJan1_2010 = 40179;
// 40179 + 31 (January) + 28 (February 2010) = 40238; ConvDaysBetween checks the same gap of 59.
constexpr double kMar1_2010 = 40238;

// Turns a QString into a std::string, so EXPECT_EQ can compare it with a plain literal and print
// both sides readably when a case fails.
std::string s(const QString& q)
{
    return q.toStdString();
}

// ---------------------------------------------------------------------------
// Reading numbers

TEST(ConvNumPrefix, ReadsTheLeadingNumberOnly)
{
    struct Case {
        const char* text;
        double expected;
    };
    // num_prefix first removes every blank, then reads an optional sign, digits and at most one
    // point, and stops at the first other character; with no digit it gives 0. For example, "
    // \t-\n4 2" becomes "-42" and gives -42, and "3.2.1" stops at the second point and gives 3.2.
    const std::vector<Case> cases = {
        {"12", 12},         {"1,234.50", 1}, // the comma stops the reading
        {"12 abc", 12},     {"$12", 0},      // no digit at the start
        {"-3.5%", -3.5},    {"1 2 3", 123},  // blanks are removed wherever they stand
        {" \t-\n4 2", -42}, {"+7", 7},       {".5", 0.5}, {"-.25x", -0.25}, {"5.", 5}, {"3.2.1", 3.2}, {"", 0},
        {"abc", 0},         {"-", 0},        {".", 0},    {"1e3", 1}, // no exponents
        {"0.1", 0.1},
    };
    // The input text goes into the failure message, so a failing row in the table can be found.
    for (const Case& c : cases)
        EXPECT_EQ(num_prefix(QString::fromUtf8(c.text)), c.expected) << c.text;
}

// -0.0 == 0.0, so EXPECT_EQ could not tell the two apart; signbit shows that a zero result carries
// no minus sign.
TEST(ConvNumPrefix, NegativeZeroIsPlainZero)
{
    EXPECT_FALSE(std::signbit(num_prefix(QStringLiteral("-0"))));
    EXPECT_FALSE(std::signbit(num_prefix(QStringLiteral("-0.000"))));
}

// Per the table, a number here is blanks, an optional sign, an optional "$", and then digits with
// commas anywhere between them, with an optional point that needs digits on both sides. The sign
// must come before the "$", so "$-5" is rejected. Percent signs, exponents and hex are also
// rejected.
TEST(ConvTextToNumber, ReadsByTheNumberGrammar)
{
    struct Case {
        const char* text;
        std::optional<double> expected;
    };
    const std::vector<Case> cases = {
        {"1,234.50", 1234.5},
        {"$13,000", 13000},
        {"  42  ", 42},
        {"-7.25", -7.25},
        {"+7", 7},
        {"-$1,234.56", -1234.56},
        {"0", 0},
        {"1,2,3", 123},
        {"1234567.125", 1234567.125},
        {"0.1", 0.1},
        // texts that are no number
        {"", std::nullopt},
        {"   ", std::nullopt},
        {"abc", std::nullopt},
        {"12abc", std::nullopt},
        {".5", std::nullopt},
        {"5.", std::nullopt},
        {"$", std::nullopt},
        {"-", std::nullopt},
        {"$-5", std::nullopt},
        {",123", std::nullopt},
        {"123,", std::nullopt},
        {"1.234,5", std::nullopt},
        {"1 234", std::nullopt},
        {"- 5", std::nullopt},
        {"1e3", std::nullopt},
        {"0x10", std::nullopt},
        {"12%", std::nullopt},
        {"1.2.3", std::nullopt},
        {"\xd9\xa3", std::nullopt}, // an Arabic-Indic digit is no digit here
    };
    // Each row checks is_number and text_to_number together, so the test and the converter must
    // accept exactly the same texts; a rejected text makes text_to_number throw conv_error.
    for (const Case& c : cases) {
        const QString text = QString::fromUtf8(c.text);
        EXPECT_EQ(is_number(text), c.expected.has_value()) << c.text;
        if (c.expected)
            EXPECT_EQ(text_to_number(text), *c.expected) << c.text;
        else
            EXPECT_THROW(text_to_number(text), conv_error) << c.text;
    }
}

// ---------------------------------------------------------------------------
// Writing numbers

TEST(ConvNumText, ShortestFormWithLeadingBlankOrSign)
{
    struct Case {
        double x;
        const char* num;
        const char* plain;
    };
    // num_text puts a blank before values that are not negative and "-" before negative ones;
    // plain_text writes the same digits with no blank. Both round to 15 significant digits, trim
    // trailing zeros and never use an exponent, so 1e15 is written in full. The carry can run
    // through every digit: 99999.99999999999 rounds to 100000.
    const std::vector<Case> cases = {
        {5, " 5", "5"},
        {7.5, " 7.5", "7.5"},
        {-2, "-2", "-2"},
        {0, " 0", "0"},
        {-0.0, " 0", "0"},
        {0.1 + 0.2, " 0.3", "0.3"}, // 15 significant digits hide the binary tail
        {1.0 / 3.0, " 0.333333333333333", "0.333333333333333"},
        {2.0 / 3.0, " 0.666666666666667", "0.666666666666667"},
        {5.48, " 5.48", "5.48"},
        {-1234.5, "-1234.5", "-1234.5"},
        {2010, " 2010", "2010"},
        {123456789012345.0, " 123456789012345", "123456789012345"},
        {1e15, " 1000000000000000", "1000000000000000"},
        {0.000001, " 0.000001", "0.000001"},
        {99999.99999999999, " 100000", "100000"}, // carry through every digit
    };
    for (const Case& c : cases) {
        EXPECT_EQ(s(num_text(c.x)), c.num) << c.x;
        EXPECT_EQ(s(plain_text(c.x)), c.plain) << c.x;
    }
}

// Exact equality is required, so the 15-digit text of each of these rates must read back as the
// very same double.
TEST(ConvNumText, RateListTextReadsBack)
{
    // A rate is shown as num_text followed by "%", and read back by its leading number.
    for (double rate : {5.48, 6.71, 7.85, 8.97, 10.0}) {
        // The result looks like " 5.48%". num_prefix drops the blank and stops at "%", which gives
        // back 5.48.
        const QString item = num_text(rate) + QLatin1Char('%');
        EXPECT_TRUE(item.startsWith(QLatin1Char(' '))) << s(item);
        EXPECT_EQ(num_prefix(item), rate) << s(item);
    }
}

// ---------------------------------------------------------------------------
// Whole numbers

TEST(ConvToInt, RoundsHalvesToEvenWithinSixteenBits)
{
    struct Case {
        double x;
        std::optional<int> expected;
    };
    // to_int rounds halves to the even neighbour and accepts only results in -32768..32767. NaN,
    // infinity and any value that rounds outside that range throw conv_error. For example, 32767.5
    // ties to the even 32768 and is out of range, while -32768.5 ties to the even -32768 and is
    // accepted.
    const std::vector<Case> cases = {
        {2.5, 2},
        {3.5, 4},
        {-2.5, -2},
        {-3.5, -4},
        {12.5, 12},
        {13.5, 14},
        {0.5, 0},
        {1.5, 2},
        {-0.5, 0},
        {2.4999, 2},
        {2.5001, 3},
        {-2.7, -3},
        {7, 7},
        {32767, 32767},
        {32767.4, 32767},
        {-32768, -32768},
        {-32768.5, -32768},
        {32767.5, std::nullopt}, // rounds to 32768
        {32768, std::nullopt},
        {40000, std::nullopt},
        {-32769, std::nullopt},
        {1e300, std::nullopt},
        {NAN, std::nullopt},
        {INFINITY, std::nullopt},
    };
    for (const Case& c : cases) {
        if (c.expected)
            EXPECT_EQ(to_int(c.x), *c.expected) << c.x;
        else
            EXPECT_THROW(to_int(c.x), conv_error) << c.x;
    }
}

// To convert a text, to_int reads it by the text_to_number grammar and then rounds. So "13.5"
// gives 14 and " 12.5 " gives 12, while "12 years" and ".5" are no number and throw.
TEST(ConvToInt, ReadsTextByTheNumberGrammar)
{
    struct Case {
        const char* text;
        std::optional<int> expected;
    };
    const std::vector<Case> cases = {
        {"1,234", 1234},       {" 12.5 ", 12},     {"13.5", 14},
        {"$80", 80},           {"-7", -7},         {"40000", std::nullopt},
        {"abc", std::nullopt}, {"", std::nullopt}, {"12 years", std::nullopt},
        {".5", std::nullopt},
    };
    for (const Case& c : cases) {
        const QString text = QString::fromUtf8(c.text);
        if (c.expected)
            EXPECT_EQ(to_int(text), *c.expected) << c.text;
        else
            EXPECT_THROW(to_int(text), conv_error) << c.text;
    }
}

TEST(ConvToLong, RoundsHalvesToEvenWithinThirtyTwoBits)
{
    struct Case {
        double x;
        std::optional<long> expected;
    };
    // to_long follows the same rule within -2147483648..2147483647. 2147483647.5 ties to the even
    // 2147483648, which is outside the range, so it throws.
    const std::vector<Case> cases = {
        {40000, 40000L},
        {2.5, 2L},
        {-2.5, -2L},
        {100000.5, 100000L},
        {100001.5, 100002L},
        {2147483647, 2147483647L},
        {-2147483648.0, -2147483648L},
        {2147483647.5, std::nullopt},
        {2147483648.0, std::nullopt},
        {-2147483649.0, std::nullopt},
        {NAN, std::nullopt},
    };
    for (const Case& c : cases) {
        if (c.expected)
            EXPECT_EQ(to_long(c.x), *c.expected) << c.x;
        else
            EXPECT_THROW(to_long(c.x), conv_error) << c.x;
    }
    // Texts go through the same number grammar here, so thousands separators are accepted.
    EXPECT_EQ(to_long(QStringLiteral("1,000,000")), 1000000L);
    EXPECT_THROW(to_long(QStringLiteral("many")), conv_error);
}

// whole_part rounds toward minus infinity, not toward zero: -0.001 gives -1. For a date with a
// time, such as 40238.75, it leaves the day number 40238.
TEST(ConvWholePart, TakesTheFloor)
{
    struct Case {
        double x;
        double expected;
    };
    const std::vector<Case> cases = {
        {2.7, 2}, {-2.7, -3}, {2, 2}, {-2, -2}, {0.999, 0}, {-0.001, -1}, {40238.75, 40238},
    };
    for (const Case& c : cases)
        EXPECT_EQ(whole_part(c.x), c.expected) << c.x;
}

// ---------------------------------------------------------------------------
// Money to cents

TEST(ConvRoundCents, HalfCentsGoAwayFromZeroOnTheDecimalForm)
{
    struct Case {
        double x;
        double expected;
    };
    // round_cents rounds the decimal form of the value, so 2.675, stored just below itself, still
    // gives 2.68. Halves go away from zero in both directions: 99.995 gives 100 and -99.995 gives
    // -100.
    const std::vector<Case> cases = {
        {2.675, 2.68}, // the double is just below 2.675
        {1.005, 1.01}, // the double is just below 1.005
        {0.125, 0.13}, {0.135, 0.14},   {-1.005, -1.01}, {-2.675, -2.68},  {0.004, 0},
        {0.005, 0.01}, {0.0049999, 0},  {1.234, 1.23},   {1.236, 1.24},    {1234567.895, 1234567.9},
        {99.995, 100}, {-99.995, -100}, {10, 10},        {0.1 + 0.2, 0.3}, {1000000.125, 1000000.13},
    };
    for (const Case& c : cases)
        EXPECT_EQ(round_cents(c.x), c.expected) << c.x;
}

// Small negative amounts round to zero, and the zero must be positive, or a sign could show up
// when it is written.
TEST(ConvRoundCents, NeverGivesNegativeZero)
{
    for (double x : {-0.0, -0.004, -0.001, -1e-12}) {
        const double r = round_cents(x);
        EXPECT_EQ(r, 0.0) << x;
        EXPECT_FALSE(std::signbit(r)) << x;
    }
}

// fmt with "0.00" writes the amount to cents and text_to_number reads it back. The two must match
// round_cents, which includes 7/3 giving "2.33" read back as 2.33.
TEST(ConvRoundCents, AgreesWithFmtToCents)
{
    for (double x : {2.675, 1.005, -1.005, 0.125, 1234.565, 7.0 / 3.0})
        EXPECT_EQ(round_cents(x), text_to_number(fmt(x, QStringLiteral("0.00")))) << x;
}

// ---------------------------------------------------------------------------
// Patterns

TEST(ConvFmt, NumberPatterns)
{
    struct Case {
        double x;
        const char* pattern;
        const char* expected;
    };
    // In these patterns "0" always writes a digit, "#" writes one only when needed, "," groups the
    // whole part by threes along its full length, and "$" comes after any minus sign. Unlike
    // to_int, halves go away from zero: "##0" turns 2.5 into "3". A whole part wider than the
    // pattern is never cut short.
    const std::vector<Case> cases = {
        {2.675, "0.00", "2.68"},
        {0.125, "0.00", "0.13"},
        {-1.005, "0.00", "-1.01"},
        {0, "0.00", "0.00"},
        {-0.004, "0.00", "0.00"}, // rounds to zero: no minus sign
        {5, "00.00", "05.00"},
        {12.345, "00.00", "12.35"},
        {123.4, "00.00", "123.40"},
        {2.5, "##0", "3"},
        {3.5, "##0", "4"},
        {-2.5, "##0", "-3"},
        {0, "##0", "0"},
        {0.4, "##0", "0"},
        {-0.4, "##0", "0"},
        {123456, "##0", "123456"}, // the whole part is written in full
        {2010, "##0", "2010"},
        {1234.5, "##0.00", "1234.50"},
        {0.5, "##0.00", "0.50"},
        {1234.5, "###,###,##0.00", "1,234.50"},
        {1234567890, "###,###,##0.00", "1,234,567,890.00"},
        {999.995, "###,###,##0.00", "1,000.00"},
        {0, "###,###,##0.00", "0.00"},
        {-1234.5, "###,###,##0.00", "-1,234.50"},
        {1234567.891, "$###,###,##0.00", "$1,234,567.89"},
        {0.5, "$###,###,##0.00", "$0.50"},
        {-1234.5, "$###,###,##0.00", "-$1,234.50"},
        {1234.5, "$###,##0.00", "$1,234.50"},
        {12345678.9, "$###,##0.00", "$12,345,678.90"},
        {80, "$##0", "$80"},
        {1234, "$##0", "$1234"},
        {250000, "$###,###,##0", "$250,000"},
        {999, "$###,###,##0", "$999"},
        {1000, "$###,###,##0", "$1,000"},
        {1e15, "###,###,##0", "1,000,000,000,000,000"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(s(fmt(c.x, QString::fromUtf8(c.pattern))), c.expected) << c.x << " with " << c.pattern;
}

// A text is first read by the number grammar. A text that is no number, even one num_prefix could
// read, such as ".5" or "12abc", comes back unchanged.
TEST(ConvFmt, NumberPatternsOfTexts)
{
    struct Case {
        const char* x;
        const char* pattern;
        const char* expected;
    };
    const std::vector<Case> cases = {
        {"abc", "###,###,##0.00", "abc"}, // no number: unchanged
        {"1234.5", "###,###,##0.00", "1,234.50"},
        {"1,234.5", "##0.00", "1234.50"},
        {"$13,000", "###,###,##0.00", "13,000.00"},
        {" 5", "##0", "5"},
        {"", "##0", ""},
        {"12abc", "##0", "12abc"},
        {".5", "0.00", ".5"},
        {"-2.675", "0.00", "-2.68"},
        {"25", "00.00", "25.00"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(s(fmt(QString::fromUtf8(c.x), QString::fromUtf8(c.pattern))), c.expected)
            << c.x << " with " << c.pattern;
}

// mmmm is the full month name, mm and dd are zero-padded, m and d are not, and yyyy is the
// four-digit year. Only the whole day counts, so a fraction of a day changes nothing.
TEST(ConvFmt, DatePatterns)
{
    // 40179 + 4 = 40183.
    const double jan5 = kJan1_2010 + 4;  // 5 January 2010
    // 36526 - 7 = 36519.
    const double dec25 = kJan1_2000 - 7; // 25 December 1999
    struct Case {
        double d;
        const char* pattern;
        const char* expected;
    };
    const std::vector<Case> cases = {
        {kMar1_2010, "mmmm", "March"},
        {kMar1_2010, "yyyy", "2010"},
        {kMar1_2010, "mm", "03"},
        {kMar1_2010, "mmmm, yyyy", "March, 2010"},
        {kMar1_2010, "mm/dd/yyyy", "03/01/2010"},
        {kMar1_2010, "m/d/yyyy", "3/1/2010"},
        {jan5, "mmmm", "January"},
        {dec25, "mm/dd/yyyy", "12/25/1999"},
        {dec25, "m/d/yyyy", "12/25/1999"},
        {dec25, "mmmm, yyyy", "December, 1999"},
        {kMar1_2010 + 0.75, "mm/dd/yyyy", "03/01/2010"}, // the time of day is dropped
        {0, "mm/dd/yyyy", "12/30/1899"},
        {kJan1_1900, "m/d/yyyy", "1/1/1900"},
        {kMar1_1900, "m/d/yyyy", "3/1/1900"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(s(fmt(c.d, QString::fromUtf8(c.pattern))), c.expected) << c.d << " with " << c.pattern;
}

// The text is read as a date in one of the forms to_date accepts and then written in the pattern.
// Any text that is not a real date, such as 30 February, comes back as it was.
TEST(ConvFmt, DatePatternsOfTexts)
{
    struct Case {
        const char* x;
        const char* pattern;
        const char* expected;
    };
    const std::vector<Case> cases = {
        {"3/1/2010", "mmmm", "March"},
        {"03/01/2010", "m/d/yyyy", "3/1/2010"},
        {"March 01,2002", "mm/dd/yyyy", "03/01/2002"},
        {"2/29/2012", "m/d/yyyy", "2/29/2012"},
        {"2/30/2012", "m/d/yyyy", "2/30/2012"}, // no such date: unchanged
        {"__/__/____", "m/d/yyyy", "__/__/____"},
        {"abc", "mmmm", "abc"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(s(fmt(QString::fromUtf8(c.x), QString::fromUtf8(c.pattern))), c.expected)
            << c.x << " with " << c.pattern;
}

// ---------------------------------------------------------------------------
// Dates

TEST(ConvMakeDate, CarriesMonthsAndDays)
{
    struct Case {
        int y, m, d;
        double expected;
    };
    // A month outside 1..12 carries into the year, and a day outside its month carries into the
    // months. For example, (2010, 0, 1) is December 2009, or 40179 - 31, and (2010, 3, 0) is the
    // day before 1 March, 40237.
    const std::vector<Case> cases = {
        {2010, 1, 1, kJan1_2010},
        {2010, 3, 1, kMar1_2010},
        {2000, 1, 1, kJan1_2000},
        {1900, 1, 1, kJan1_1900},
        {1900, 3, 1, kMar1_1900},
        {1899, 12, 30, 0},
        {2010, 2, 30, kMar1_2010 + 1},    // 2 March 2010
        {2009, 13, 1, kJan1_2010},        // month 13 of 2009
        {2010, 0, 1, kJan1_2010 - 31},    // December 2009
        {2010, -11, 1, kJan1_2010 - 365}, // January 2009
        {2010, 25, 1, kJan1_2010 + 365 + 365},
        {2010, 3, 0, kMar1_2010 - 1},    // last day of February
        {2010, 1, -30, kJan1_2010 - 31}, // 1 December 2009
        {2010, 1, 32, kJan1_2010 + 31},  // 1 February 2010
        {2012, 2, 29, 40968},
    };
    for (const Case& c : cases)
        EXPECT_EQ(make_date(c.y, c.m, c.d), c.expected) << c.y << "-" << c.m << "-" << c.d;
    // Years 10000 and 99 are both refused with conv_error instead of being carried or mapped.
    EXPECT_THROW(make_date(10000, 1, 1), conv_error);
    EXPECT_THROW(make_date(99, 12, 31), conv_error);
}

TEST(ConvDateParts, YearMonthDayOfDateValues)
{
    struct Case {
        double d;
        int y, m, day;
    };
    // The parts come from the whole day, so 40238.999 is still 1 March 2010. Day numbers below 0
    // count back before 30 December 1899, so -1 is 29 December 1899.
    const std::vector<Case> cases = {
        {0, 1899, 12, 30}, // the empty date
        {1, 1899, 12, 31},
        {kJan1_1900, 1900, 1, 1},
        {kMar1_1900, 1900, 3, 1},
        {kMar1_2010, 2010, 3, 1},
        {kMar1_2010 - 1, 2010, 2, 28},
        {kMar1_2010 + 0.999, 2010, 3, 1}, // time of day does not move the date
        {40968, 2012, 2, 29},
        {-1, 1899, 12, 29},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(year_of(c.d), c.y) << c.d;
        EXPECT_EQ(month_of(c.d), c.m) << c.d;
        EXPECT_EQ(day_of(c.d), c.day) << c.d;
    }
    // Text arguments are read as dates first. A text that is no date, or NaN, throws conv_error.
    EXPECT_EQ(year_of(QStringLiteral("3/1/2010")), 2010);
    EXPECT_EQ(month_of(QStringLiteral("March,01/2002")), 3);
    EXPECT_EQ(day_of(QStringLiteral("12/25/1999")), 25);
    EXPECT_THROW(year_of(QStringLiteral("__/__/____")), conv_error);
    EXPECT_THROW(month_of(NAN), conv_error);
}

TEST(ConvToDate, ReadsBothDateForms)
{
    // These expected values come from make_date rather than fixed constants, so these rows also
    // depend on make_date being correct.
    const double mar1_2002 = make_date(2002, 3, 1);
    const double mar1_2000 = make_date(2000, 3, 1);
    struct Case {
        const char* text;
        std::optional<double> expected;
    };
    // Two forms are accepted. The first is month/day/year with one- or two-digit month and day and
    // exactly four year digits. The second is the full month name in any letter case, then a day
    // and a year, split by a blank, a comma, a comma and a blank, or a comma before the day and a
    // slash before the year. Leap years are checked, so 2/29/2011 and February 29,2001 fail.
    const std::vector<Case> cases = {
        {"3/1/2010", kMar1_2010},
        {"03/01/2010", kMar1_2010},
        {" 3/1/2010 ", kMar1_2010},
        {"12/30/1899", 0.0},
        {"2/29/2012", 40968.0},
        {"March 01,2002", mar1_2002},
        {"March 1,2000", mar1_2000},
        {"March,01/2002", mar1_2002},
        {"March 1 2002", mar1_2002},
        {"March 1, 2002", mar1_2002},
        {"march 1,2002", mar1_2002},
        {"February 29,2000", make_date(2000, 2, 29)},
        {"December 31,2099", make_date(2099, 12, 31)},
        // not a date
        {"02/30/1990", std::nullopt}, // no such day
        {"13/05/1990", std::nullopt}, // no month 13
        {"0/5/1990", std::nullopt},
        {"5/0/1990", std::nullopt},
        {"2/29/2011", std::nullopt},
        {"February 29,2001", std::nullopt},
        {"April 31,2002", std::nullopt},
        {"3/1/10", std::nullopt}, // two-digit year
        {"3/1/02010", std::nullopt},
        {"003/1/2010", std::nullopt},
        {"3-1-2010", std::nullopt},
        {"3/1", std::nullopt},
        {"__/__/____", std::nullopt},
        {"03/__/2010", std::nullopt},
        {"Mar 1,2002", std::nullopt}, // abbreviated name
        {"Marchx 1,2002", std::nullopt},
        {"March1,2002", std::nullopt},
        {"March 1,,2002", std::nullopt},
        {"", std::nullopt},
        {"40238", std::nullopt},
    };
    // As with numbers, is_date must agree exactly with whether to_date throws.
    for (const Case& c : cases) {
        const QString text = QString::fromUtf8(c.text);
        EXPECT_EQ(is_date(text), c.expected.has_value()) << c.text;
        if (c.expected)
            EXPECT_EQ(to_date(text), *c.expected) << c.text;
        else
            EXPECT_THROW(to_date(text), conv_error) << c.text;
    }
}

// Each name from month_name must be accepted by both name forms that to_date reads.
TEST(ConvToDate, EveryMonthNameReadsBack)
{
    for (int m = 1; m <= 12; ++m) {
        EXPECT_EQ(to_date(month_name(m) + QStringLiteral(" 01,2002")), make_date(2002, m, 1));
        EXPECT_EQ(to_date(month_name(m) + QStringLiteral(",01/2002")), make_date(2002, m, 1));
    }
}

// Only months 1 to 12 have a name; 0 and 13 throw conv_error.
TEST(ConvMonthName, EnglishNames)
{
    const char* names[] = {"January", "February", "March",     "April",   "May",      "June",
                           "July",    "August",   "September", "October", "November", "December"};
    for (int m = 1; m <= 12; ++m)
        EXPECT_EQ(s(month_name(m)), names[m - 1]);
    EXPECT_THROW(month_name(0), conv_error);
    EXPECT_THROW(month_name(13), conv_error);
}

// plain_date writes m/d/yyyy with no padding, and the second check in each row makes sure to_date
// can read that text back.
TEST(ConvPlainDate, MonthDayYearWithoutLeadingZeros)
{
    struct Case {
        double d;
        const char* expected;
    };
    const std::vector<Case> cases = {
        {kMar1_2010, "3/1/2010"},
        {kJan1_2000 - 7, "12/25/1999"},
        {0, "12/30/1899"},
        {40968, "2/29/2012"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(s(plain_date(c.d)), c.expected) << c.d;
        EXPECT_EQ(to_date(plain_date(c.d)), c.d) << c.d; // writes what to_date reads
    }
}

TEST(ConvAddMonths, SameDayOrTheLastDayOfTheTargetMonth)
{
    const double ten_am = 10.0 / 24.0;
    struct Case {
        int n;
        double d;
        double expected;
    };
    // The day of the month is kept, or, when the target month is shorter, its last day is used: 31
    // January 2010 plus one month is 28 February. The fraction of a day is carried over. Day 0, 30
    // December 1899, plus one month is 30 January 1900.
    const std::vector<Case> cases = {
        {1, make_date(2010, 1, 31), make_date(2010, 2, 28)},
        {-1, make_date(2010, 3, 31), make_date(2010, 2, 28)},
        {1, make_date(2011, 1, 30), make_date(2011, 2, 28)},
        {1, make_date(2012, 1, 31), make_date(2012, 2, 29)},
        {1, make_date(2010, 12, 15), make_date(2011, 1, 15)},
        {-1, make_date(2010, 1, 15), make_date(2009, 12, 15)},
        {12, make_date(2010, 3, 1), make_date(2011, 3, 1)},
        {-13, make_date(2010, 3, 1), make_date(2009, 2, 1)},
        {3, make_date(2010, 11, 30), make_date(2011, 2, 28)},
        {0, make_date(2010, 5, 31), make_date(2010, 5, 31)},
        {1, make_date(2010, 3, 31), make_date(2010, 4, 30)},
        {-1, make_date(2010, 3, 15) + ten_am, make_date(2010, 2, 15) + ten_am},
        {1, make_date(2010, 1, 31) + 0.5, make_date(2010, 2, 28) + 0.5},
        {1, 0, make_date(1900, 1, 30)},
    };
    // EXPECT_DOUBLE_EQ allows small differences in the last bits, which can appear when a day
    // fraction like 10/24 is split off and added again.
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(add_months(c.n, c.d), c.expected) << c.n << " months from " << s(plain_date(c.d));
}

TEST(ConvAddYears, SameMonthAndDay)
{
    const double ten_am = 10.0 / 24.0;
    struct Case {
        int n;
        double d;
        double expected;
    };
    // 29 February moves to 28 February in a year without it, and stays 29 February in a leap year
    // four years on.
    const std::vector<Case> cases = {
        {1, make_date(2012, 2, 29), make_date(2013, 2, 28)},
        {4, make_date(2012, 2, 29), make_date(2016, 2, 29)},
        {-1, make_date(2012, 2, 29), make_date(2011, 2, 28)},
        {1, make_date(2010, 3, 1), make_date(2011, 3, 1)},
        {-70, make_date(2010, 7, 1), make_date(1940, 7, 1)},
        {1, make_date(2010, 3, 1) + ten_am, make_date(2011, 3, 1) + ten_am},
    };
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(add_years(c.n, c.d), c.expected) << c.n << " years from " << s(plain_date(c.d));
    // 9000 years after 2010 lands in year 11010, beyond what make_date accepts, so it throws.
    EXPECT_THROW(add_years(9000, make_date(2010, 1, 1)), conv_error);
}

TEST(ConvDaysBetween, LaterMinusEarlier)
{
    struct Case {
        double a, b, expected;
    };
    // The result is b minus a, fractions included, so it is negative when b comes first. The 2012
    // row gives 60 because of 29 February.
    const std::vector<Case> cases = {
        {make_date(2010, 1, 1), make_date(2010, 3, 1), 59},
        {make_date(2012, 1, 1), make_date(2012, 3, 1), 60},
        {make_date(2010, 3, 1), make_date(2010, 1, 1), -59},
        {make_date(2010, 3, 1), make_date(2010, 3, 1) + 0.5, 0.5},
        {0, make_date(1900, 1, 1), 2},
    };
    for (const Case& c : cases)
        EXPECT_EQ(days_between(c.a, c.b), c.expected);
}

// ---------------------------------------------------------------------------
// The clock

class ConvClock : public ::testing::Test {
protected:
    // Clearing the clock after each test keeps a fixed time from reaching later tests.
    void TearDown() override { clear_clock(); }
};

TEST_F(ConvClock, FixedClockGivesNowAndToday)
{
    struct Case {
        double fixed;
        double today;
        const char* written;
    };
    // today() is the whole day of now_time(). For example, 36525.75 gives 36525, which is 31
    // December 1999, so the last row writes "12/31/1999".
    const std::vector<Case> cases = {
        {kMar1_2010 + 0.75, kMar1_2010, "03/01/2010"},
        {kMar1_2010, kMar1_2010, "03/01/2010"},
        {kJan1_2000 - 0.25, kJan1_2000 - 1, "12/31/1999"},
    };
    for (const Case& c : cases) {
        set_clock(c.fixed);
        EXPECT_EQ(now_time(), c.fixed);
        EXPECT_EQ(today(), c.today);
        EXPECT_EQ(s(fmt(now_time(), QStringLiteral("mm/dd/yyyy"))), c.written);
        // The write-and-read-back idiom agrees with today().
        EXPECT_EQ(to_date(fmt(now_time(), QStringLiteral("mm/dd/yyyy"))), today());
    }
}

// The clock is set and then cleared, so the test shows that clearing it really brings back the
// system time.
TEST_F(ConvClock, ClearedClockReadsTheSystem)
{
    set_clock(kJan1_1900);
    clear_clock();
    // Each read lies between the system's dates before and after it, so the
    // test holds at any time of day, midnight included.
    const auto system_day = [] {
        // System dates are built with make_date so they are day numbers that can be compared
        // directly with now_time() and today().
        const QDate d = QDate::currentDate();
        return make_date(d.year(), d.month(), d.day());
    };
    const double day_before = system_day();
    const double now = now_time();
    const double day = today();
    const double day_after = system_day();
    EXPECT_GE(now, day_before);
    // now_time() comes before the midnight that ends day_after, so it must be below day_after + 1.
    EXPECT_LT(now, day_after + 1);
    // today() must be a whole day, with no time fraction.
    EXPECT_EQ(day, std::floor(day));
    EXPECT_GE(day, day_before);
    EXPECT_LE(day, day_after);
}

// ---------------------------------------------------------------------------
// Negative entries

TEST(ConvChkNegative, NegativeEntriesLoseTheirSign)
{
    struct Case {
        const char* text;
        const char* expected;
    };
    // Only an entry whose value is negative loses its sign. A number is taken whole, including
    // separators and "$", and is written again without separators, so "-.5" becomes "0.5". Text
    // that is no number uses its leading number, so "-3.5%" gives 3.5. "-0", "-" and "$-5" read as
    // zero and stay unchanged.
    const std::vector<Case> cases = {
        {"-250.5", "250.5"},
        {"-1,234.56", "1234.56"}, // the whole entry, thousands separators included
        {"-$1,234.56", "1234.56"},
        {" -12 ", "12"},
        {"-3.5%", "3.5"}, // no number: its leading number
        {"-12abc", "12"},
        {"- 5", "5"},
        {"-.5", "0.5"},
        {"1,234.56", "1,234.56"}, // positive: unchanged
        {"250", "250"},
        {"abc", "abc"},
        {"", ""},
        {"-", "-"},
        {"-0", "-0"},
        {"12-3", "12-3"},
        {"$-5", "$-5"}, // leading number is 0
    };
    for (const Case& c : cases)
        EXPECT_EQ(s(chk_negative(QString::fromUtf8(c.text))), c.expected) << c.text;
}

// ---------------------------------------------------------------------------
// Failing steps

TEST(ConvTryStep, SkipsOnlyTheFailingStatement)
{
    // try_step runs the lambda and returns false when conv_error is thrown, so the statements
    // after the failing call do not run.
    int reached = 0;
    EXPECT_FALSE(try_step([&] {
        to_int(QStringLiteral("abc"));
        reached = 1;
    }));
    EXPECT_EQ(reached, 0);
    // A lambda that does not throw returns true and keeps its effects.
    EXPECT_TRUE(try_step([&] { reached = to_int(QStringLiteral("12")); }));
    EXPECT_EQ(reached, 12);
    // Exceptions other than conv_error are not caught and reach the caller.
    EXPECT_THROW(try_step([] { throw std::logic_error("other"); }), std::logic_error);
}

} // namespace
