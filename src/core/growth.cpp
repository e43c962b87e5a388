#include "core/growth.h"

#include <cmath>

namespace {

// The date without its time of day: written as month/day/year and read back.
date_t drop_time(date_t d)
{
    return to_date(fmt(d, QStringLiteral("mm/dd/yyyy")));
}

// round_cents(B * g^n - F) and F, evaluated in this order: the order decides
// the last bits of the result and with them the cent at an exact half.
double grow(double B, date_t d0, date_t d1, double r, int fee, double& F)
{
    const double n = days_between(d0, d1);
    double g = r * 0.01;
    g = g / 365;
    g = g + 1;
    const double G = std::pow(g, n) * B;
    F = static_cast<double>(fee) / 365.0;
    F = F * n;
    return round_cents(G - F);
}

// Today's day of the month moved to the given month and year: the year step
// first, its clamp carrying into the month step; no time of day.
date_t same_day_in(int month, int year)
{
    const date_t now = now_time();
    date_t d = add_years(year - year_of(now), now);
    d = add_months(month - month_of(now), d);
    return drop_time(d);
}

} // namespace

double grown_value(double B, date_t d0, date_t d1, double r, int fee)
{
    double F = 0;
    return grow(B, d0, d1, r, fee, F);
}

double grown_remainder(double R, date_t d0, date_t d1, double r, int fee)
{
    double F = 0;
    double V = grow(R, d0, d1, r, fee, F);
    if (V < R)
        V = V + F; // the period's growth did not cover the fee: waive it
    return V;
}

first_payment first_payment_date(int frstmonth, int frstyear)
{
    const date_t now = now_time();
    if (month_of(now) == frstmonth && year_of(now) == frstyear)
        return {drop_time(now), 1};
    return {same_day_in(frstmonth, frstyear), 0};
}

date_t second_payment_date(int scndmonth, int scndyear)
{
    return same_day_in(scndmonth, scndyear);
}

double value_at_first_payment(double r, const first_payment& first, double curvalue, int fee)
{
    if (first.thismonth == 1)
        return round_cents(curvalue);
    return grown_value(curvalue, drop_time(now_time()), first.date, r, fee);
}

double lump_sum_value(double r, date_t frstpaydate, double curvalue, int fee)
{
    return round_cents(grown_value(curvalue, drop_time(now_time()), frstpaydate, r, fee));
}

date_t next_payment_date(date_t d, int freq)
{
    // Periodic payments always have a frequency; an unset one must not
    // divide by zero.
    return add_months(freq > 0 ? 12 / freq : 12, d);
}

double rate_from_text(const QString& text)
{
    QString t = text.trimmed();
    t.chop(1); // the percent sign
    return num_prefix(t);
}
