// Growth of the account between dates and the payment dates of a schedule.
// Pure functions of their arguments (and of the clock, where named).
#pragma once

#include "core/conversions.h"

#include <QString>

// Balance B on date d0 grown to date d1 at the annual rate r (percent):
// daily compounding over a 365-day year, less the annual fee pro-rated per
// day, taken to cents. The fee is always charged.
double grown_value(double B, date_t d0, date_t d1, double r, int fee);

// Remainder R after a payment on d0, grown to the next payment date d1.
// When the growth of the period does not cover the fee, the fee is given
// back (unrounded), so the result may carry fractions of a cent.
double grown_remainder(double R, date_t d0, date_t d1, double r, int fee);

// First payment date of the chosen month and year, and whether that month is
// the current one (thismonth 1: the date is today). Reads now_time().
struct first_payment {
    date_t date = 0;
    int thismonth = 0;
};
first_payment first_payment_date(int frstmonth, int frstyear);

// Date of the first periodic payment after a partial lump sum: today's day
// of the month in the chosen month and year (clamped), never flagged as the
// current month. Reads now_time().
date_t second_payment_date(int scndmonth, int scndyear);

// Value of the account at the first payment date: the balance to the cent
// when the first payment is this month, else grown from today.
double value_at_first_payment(double r, const first_payment& first, double curvalue, int fee);

// Value of a full lump sum paid on frstpaydate, grown from today (also when
// the date is today: no days, no growth, no fee).
double lump_sum_value(double r, date_t frstpaydate, double curvalue, int fee);

// The payment date after d: 12 / freq months later.
date_t next_payment_date(date_t d, int freq);

// The rate (percent) shown by a rate list item such as " 6.5%".
double rate_from_text(const QString& text);
