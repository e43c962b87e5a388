/*
 * Computes the figures of the schedule bar charts from schedule rows: yearly payment totals, the
 * top of the vertical axis and the bar labels. axis_top holds the step rule shared by y_max and
 * lump_y_max, which only choose the tallest bar it works on. periodic_chart_data and
 * partial_chart_data first take the year span from schedule_years, then sum each year with
 * get_amount, which rescans every row once per year. The label functions take that frstyear and
 * numyears to decide which bars get text.
 */
#include "core/chart_calc.h"

#include <algorithm>

namespace {

// The step rule of the axis top, in doubles.
double axis_top(double m)
{
    if (m < 10) {
        // Tiny bars: a whole number above the tallest one.
        return std::max(whole_part(m) + 1, 1.0);
    }
    // L = number of digits of the whole part of m.
    const double w = whole_part(m);
    // Finds the least power of ten above w: for w = 950 the loop ends with L = 3 and pL = 1000, so
    // step is 10.
    int L = 1;
    double pL = 10; // 10^L
    while (pL <= w) {
        ++L;
        pL *= 10;
    }
    double step = 1; // 10^(L - 2), L >= 2 here
    for (int k = 2; k < L; ++k)
        step *= 10;
    // Adding pL to m * 100 raises the two leading digits by one: for 12,345.67, L is 5 and pL
    // 100,000, (1,234,567 + 100,000) / 100,000 = 13.35, cut to 13, times step 1,000 gives 13,000;
    // for 950.50, (95,050 + 1,000) / 1,000 cuts to 96, times 10 gives 960.
    return whole_part((m * 100 + pL) / pL) * step;
}

double largest(const std::vector<double>& values)
{
    // No bars count as a tallest bar of 0, which axis_top turns into a top of 1.
    if (values.empty())
        return 0;
    return *std::max_element(values.begin(), values.end());
}

chart_data schedule_years(const std::vector<schedrow>& rows)
{
    chart_data c;
    if (rows.empty())
        return c;
    c.frstyear = to_int(rows.front().Year);
    c.lastyear = to_int(rows.back().Year);
    // The span comes from the first and the last row only; max keeps numyears at 0 when the last
    // Year is before the first.
    c.numyears = std::max(c.lastyear - c.frstyear + 1, 0);
    return c;
}

} // namespace

long y_max(const std::vector<double>& values)
{
    // The top is a whole number of at most 16 digits: exact in a double.
    return static_cast<long>(axis_top(largest(values)));
}

double lump_y_max(const std::vector<double>& rate_values, double curvalue)
{
    return axis_top(std::max(largest(rate_values), curvalue));
}

double get_amount(const std::vector<schedrow>& rows, int year)
{
    double total = 0;
    for (const schedrow& row : rows) {
        // Each year is a full pass over the rows: 802 rows over 67 years means about 54,000 row
        // visits.
        if (to_int(row.Year) == year)
            total = total + row.payment;
    }
    return total;
}

chart_data periodic_chart_data(const std::vector<schedrow>& rows)
{
    chart_data c = schedule_years(rows);
    for (int year = c.frstyear; year < c.frstyear + c.numyears; ++year)
        c.values.push_back(get_amount(rows, year));
    return c;
}

chart_data partial_chart_data(const std::vector<schedrow>& rows, double partial)
{
    chart_data c = schedule_years(rows);
    // The partial lump sum goes first, so values[i + 1] holds the total of year frstyear + i.
    c.values.push_back(partial);
    for (int year = c.frstyear; year < c.frstyear + c.numyears; ++year)
        c.values.push_back(get_amount(rows, year));
    return c;
}

QString get_month(const QString& datetext)
{
    static const char* const names[] = {"JANUARY", "FEBRUARY", "MARCH",     "APRIL",   "MAY",      "JUNE",
                                        "JULY",    "AUGUST",   "SEPTEMBER", "OCTOBER", "NOVEMBER", "DECEMBER"};
    const int comma = datetext.indexOf(QLatin1Char(','));
    // Only the text before the first comma is compared, uppercased: "March, 2011" gives "MARCH",
    // hence "3"; a text without a comma is compared whole.
    const QString name = (comma < 0 ? datetext : datetext.left(comma)).toUpper();
    for (int i = 0; i < 12; ++i) {
        if (name == QLatin1String(names[i]))
            return QString::number(i + 1);
    }
    return QString();
}

std::vector<QString> periodic_labels(int frstyear, int numyears)
{
    std::vector<QString> labels;
    int year = frstyear;
    for (int i = 1; i <= numyears; ++i) {
        // Above 15 years only odd i get a label: with 16 years, frstyear, frstyear + 2 and so on.
        labels.push_back(numyears <= 15 || i % 2 == 1 ? num_text(year) : QString());
        year = year + 1;
    }
    return labels;
}

std::vector<QString> partial_labels(const QString& frstdate, int frstyear, int numyears)
{
    std::vector<QString> labels;
    const int comma = frstdate.indexOf(QLatin1Char(','));
    // The year of the partial bar is read from the four characters that start two after the comma,
    // "2011" in "March, 2011".
    const int partyear = to_int(frstdate.mid(comma + 2, 4));
    labels.push_back(get_month(frstdate) + QLatin1Char('/') + num_text(partyear));
    int year = frstyear;
    for (int i = 2; i <= numyears + 1; ++i) {
        // Counted from frstyear, so above 10 years frstyear is labelled and frstyear + 1 is left
        // empty.
        const bool same_parity = (year - frstyear) % 2 == 0;
        labels.push_back(numyears <= 10 || same_parity ? num_text(year) : QString());
        year = year + 1;
    }
    return labels;
}
