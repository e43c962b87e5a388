/*
 * Reads a birth date typed into a masked MM/DD/YYYY box and works out ages and the 70½ deadline
 * from dates. read_typed_birth checks the typed places, builds the date text, checks that it forms
 * a date equal to what was typed and that its year lies within limits::oldest_birth_years before
 * `now`. It fills text, then date and age, so an early return leaves only what was reached. The
 * age helpers differ in whether the birthday or birth month counts as reached.
 */
#include "core/start_calendar.h"

namespace {

const QString kNotTyped = QStringLiteral("_");

// The place `pos` (from 1) of the box text; a place beyond its end was not typed.
QString place(const QString& text, int pos)
{
    // A place past the end and a place holding "_" both read as not typed.
    return pos <= text.size() ? text.mid(pos - 1, 1) : kNotTyped;
}

QString places(const QString& text, int pos, int len)
{
    QString s;
    for (int i = 0; i < len; ++i)
        s += place(text, pos + i);
    return s;
}

} // namespace

TypedBirth read_typed_birth(const QString& masked, date_t now)
{
    // The frame "MM/DD/YYYY": the month at places 1-2, the day at 4-5, the
    // year at 7-10.
    TypedBirth r;
    const QString mm = places(masked, 1, 2);
    const QString dd = places(masked, 4, 2);
    const bool c9 = place(masked, 9) == kNotTyped;
    const bool c10 = place(masked, 10) == kNotTyped;
    QString yy;
    // Example: "03/15/45__" gives yy "1945".
    if (c9 && c10)
        yy = QStringLiteral("19") + places(masked, 7, 2); // two digits: a year of the 1900s
    else if (c9 || c10)
        return r; // one digit of the year missing
    else
        yy = places(masked, 7, 4);
    const QString none_typed = kNotTyped + kNotTyped;
    // yy.mid(2, 2) is the last two digits of the year, so "19__" is refused here.
    if (mm == none_typed || dd == none_typed || yy.mid(2, 2) == none_typed)
        return r;
    const QString t = mm + QLatin1Char('/') + dd + QLatin1Char('/') + yy;
    const QString written = fmt(t, QStringLiteral("m/d/yyyy"));
    if (!is_date(written))
        return r;
    const date_t b = to_date(written);
    // The text is kept once is_date accepts it, so the later refusals return the text with no
    // date.
    r.text = t;
    // The date read must be the date typed.
    if (year_of(b) != num_prefix(yy) || month_of(b) != num_prefix(mm) || day_of(b) != num_prefix(dd))
        return r;
    // Example: now in 2024 and yy "1945" gives 79; a year of now or later is refused.
    const double years_back = year_of(now) - num_prefix(yy);
    if (years_back <= 0 || years_back > limits::oldest_birth_years)
        return r;
    r.date = b;
    r.age = age_birthday_not_reached(b, now);
    return r;
}

int age_birthday_not_reached(date_t birth, date_t now)
{
    const int bm = month_of(birth);
    const int m = month_of(now);
    // On the birthday itself the age is still one less: born 5/10/1950, on 5/10/2020 it gives 69.
    const bool reached = m > bm || (m == bm && day_of(now) > day_of(birth));
    return year_of(now) - year_of(birth) - (reached ? 0 : 1);
}

double age_birth_month_reached(date_t birth, double year, int month)
{
    // Here the birth month counts as reached; in age_birth_month_not_reached below it does not.
    return year - year_of(birth) - (month < month_of(birth) ? 1 : 0);
}

int age_birth_month_reached(date_t birth, int year, int month)
{
    return static_cast<int>(age_birth_month_reached(birth, static_cast<double>(year), month));
}

int age_birth_month_not_reached(date_t birth, int year, int month)
{
    return year - year_of(birth) - (month <= month_of(birth) ? 1 : 0);
}

int nearest_age(date_t birth, date_t now, int& month_diff)
{
    month_diff = month_of(now) - month_of(birth);
    return age_with_month_diff(year_of(now), birth, month_diff);
}

int nearest_age(date_t birth, date_t now)
{
    int month_diff = 0;
    return nearest_age(birth, now, month_diff);
}

int age_with_month_diff(int year, date_t birth, int month_diff)
{
    // month_diff may be negative, as in a birth month later in the year than now's month.
    return to_int(static_cast<double>(year - year_of(birth))
                  + month_diff / static_cast<double>(limits::months_per_year));
}

bool older_than_70_half(int age)
{
    return age > limits::seventy_half_age;
}

bool minimum_distribution_age(int age)
{
    return age >= limits::minimum_distribution_age;
}

bool has_birth_date(date_t birth)
{
    return year_of(birth) >= limits::first_birth_year;
}

date_t day_70_half(date_t birth)
{
    // The years are added first, then the months.
    return add_months(limits::seventy_half_months, add_years(limits::seventy_half_years, birth));
}

Deadline deadline(date_t birth, date_t now)
{
    Deadline d;
    d.day_70_half = day_70_half(birth);
    // On the 70½ day itself the deadline has not passed.
    d.passed = now > d.day_70_half;
    // Example: with the 70½ day in 2020 and `now` before it, the year is 2021; once passed, it is
    // the year after `now`.
    d.year = year_of(add_years(1, d.passed ? now : d.day_70_half));
    return d;
}

bool after_deadline_month(int month)
{
    return month > limits::deadline_month;
}
