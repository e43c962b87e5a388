// Figures of the bar charts: the top of the vertical axis, the yearly totals
// of a payment schedule and the bar labels.
#pragma once

#include "core/schedule_calc.h"

#include <QString>
#include <vector>

// Top of the vertical axis of the schedule charts for the bars `values`:
// the largest value m cut to two significant digits plus one unit of the
// second digit (12,345.67 -> 13,000; 13,000.00 -> 14,000; 950.50 -> 960).
// Below 10 the top is the whole part of m plus one (7.3 -> 8, 0.45 -> 1),
// at least 1. Always above the tallest bar.
long y_max(const std::vector<double>& values);

// Top of the vertical axis of the lump-sum chart: the same step rule, kept
// as a double, applied to the tallest bar of the chart, that is the largest
// of the values at the first payment date (one per rate) and the current
// balance.
double lump_y_max(const std::vector<double>& rate_values, double curvalue);

// Total of `payment` over the rows whose Year is `year`, in row order, not
// rounded.
double get_amount(const std::vector<schedrow>& rows, int year);

// Bars of a schedule chart. frstyear/lastyear are the Year of the first and
// of the last row; numyears = lastyear - frstyear + 1 (0 without rows).
struct chart_data {
    int frstyear = 0;
    int lastyear = 0;
    int numyears = 0;
    // Periodic chart: one total per calendar year (numyears values).
    // Partial lump sum chart: the partial lump sum, then one total per year
    // (numyears + 1 values).
    std::vector<double> values;
};
chart_data periodic_chart_data(const std::vector<schedrow>& rows);
chart_data partial_chart_data(const std::vector<schedrow>& rows, double partial);

// Month number ("1".."12") of a date text "mmmm, yyyy"; empty when the text
// before the first comma is no English month name.
QString get_month(const QString& datetext);

// Bar labels of the periodic chart: every year up to 15 years, else the
// first year and every second one after it; the others empty.
std::vector<QString> periodic_labels(int frstyear, int numyears);

// Bar labels of the partial lump sum chart: the partial bar as month/ year
// of frstdate ("March, 2011" gives "3/ 2011"), then every year up to 10
// years, else the years of the same parity as frstyear; the others empty.
std::vector<QString> partial_labels(const QString& frstdate, int frstyear, int numyears);
