// The calendar of the first payment: the limits the wizard holds the
// participant and the spouse to, reading a date of birth typed into the
// masked box, the ages counted from a date of birth, the day of 70 1/2, the
// deadline year and the March rule of that year.
//
// Plain functions of their arguments: the caller passes the moment it
// counts from (`now_time()` or `today()`).
#pragma once

#include "core/conversions.h"

#include <QString>
#include <optional>

// ---------------------------------------------------------------------------
// Limits

namespace limits {
// The participant's current age must be at least this.
inline constexpr int youngest_participant = 16;
// A date of birth lies at most this many years back.
inline constexpr int oldest_birth_years = 100;
// No payment may fall beyond this age.
inline constexpr int oldest_payment_age = 100;
// 70 1/2: whole years of the age at which the distribution must begin...
inline constexpr int seventy_half_years = 70;
// ...and the months on top of them.
inline constexpr int seventy_half_months = 6;
// 70 1/2 as an age; a whole age above it is 71 or more.
inline constexpr double seventy_half_age = 70.5;
// From this age on the life table is the minimum distribution table.
inline constexpr int minimum_distribution_age = 70;
// The joint life expectancy is offered while the participant is at most this old.
inline constexpr int oldest_for_joint = 90;
// The spouse must be at least this old for the joint life expectancy...
inline constexpr int youngest_spouse = 35;
// ...and more than this many years younger than the participant.
inline constexpr int spouse_years_younger = 10;
// The last month of the deadline year in which payments may begin: they
// must begin by April 1st, so March (month 3, list position 2).
inline constexpr int deadline_month = 3;
// The last month of a year (the month after it is January of the next year).
inline constexpr int december = 12;
// Months in a year, and entries in a list of the months.
inline constexpr int months_per_year = 12;
// The first year of a date of birth; the empty date (no birth date accepted
// yet) lies in 1899.
inline constexpr int first_birth_year = 1900;
// The last year of the year list while no birth date is accepted: below
// any first year, so the list is empty.
inline constexpr int no_birth_last_year = 100;
// The largest balance the screens, the reports and the charts show to the
// cent.
inline constexpr double largest_balance = 999'999'999.99;
} // namespace limits

// The position (from 0) of a month (1 to 12) in a list of the twelve months.
constexpr int month_index(int month)
{
    return month - 1;
}

// ---------------------------------------------------------------------------
// A date of birth typed into the masked box

// What a date of birth typed into the box "MM/DD/YYYY" ("_" in the places
// not typed; two typed year digits mean a year of the 1900s) reads as.
struct TypedBirth {
    // The date as typed with its year in four digits, once it reads as a
    // date; the box shows it from then on.
    std::optional<QString> text;
    // The date, once it is the date typed and lies 1 to 100 years back.
    std::optional<date_t> date;
    // The age at `now` (with `date`), the birthday counted as not yet reached.
    int age = 0;
};
// Reads the ten places of the box at the moment `now`.
TypedBirth read_typed_birth(const QString& masked, date_t now);

// ---------------------------------------------------------------------------
// Ages. Each rule is named for what it counts; only the first looks at the
// day of birth.

// Whole years at `now`, the birthday itself counted as not yet reached: the
// age goes up on the day after the birthday.
int age_birthday_not_reached(date_t birth, date_t now);
// Age on the 1st of `month`/`year`, the birth month counted as reached:
// year - birth year, less 1 when month < birth month. The year may hold a
// fraction (a year read from a text), which the age keeps.
double age_birth_month_reached(date_t birth, double year, int month);
int age_birth_month_reached(date_t birth, int year, int month);
// Age on the 1st of `month`/`year`, the birth month counted as not yet
// reached: year - birth year, less 1 when month <= birth month.
int age_birth_month_not_reached(date_t birth, int year, int month);
// The nearest whole age at `now`, counted in months: years + months / 12,
// halves to the even age (90 years 6 months gives 90, 7 months 91).
// `month_diff` receives now's month less the birth month.
int nearest_age(date_t birth, date_t now, int& month_diff);
int nearest_age(date_t birth, date_t now);
// The age in `year` counted with a month difference taken elsewhere (the
// periodic start with today's month difference): year - birth year +
// month_diff / 12, halves to the even age.
int age_with_month_diff(int year, date_t birth, int month_diff);
// Whether a whole age lies above 70 1/2 (71 or more).
bool older_than_70_half(int age);
// Whether the life table at this age is the minimum distribution table.
bool minimum_distribution_age(int age);

// ---------------------------------------------------------------------------
// 70 1/2 and the deadline

// Whether a date of birth has been accepted (the empty date is of 1899).
bool has_birth_date(date_t birth);
// The day the participant reaches 70 1/2.
date_t day_70_half(date_t birth);

// The year by which payments must begin (in its first three months).
struct Deadline {
    date_t day_70_half = 0; // the day of 70 1/2
    bool passed = false;    // `now` is later than that day (taken at midnight)
    // The year after the one in which 70 1/2 is reached; next year once
    // 70 1/2 has passed.
    int year = 0;
};
Deadline deadline(date_t birth, date_t now);

// Whether a month of the deadline year lies after its last month for a
// first payment (April to December).
bool after_deadline_month(int month);
