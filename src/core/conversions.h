// Conversions between numbers, texts and dates, money rounding and date
// arithmetic. US English always, whatever the machine's locale.
#pragma once

#include <QString>
#include <optional>
#include <stdexcept>
#include <utility>

// A date is a count of days since 30 December 1899 (0), the time of day as
// the fraction; 0 doubles as the empty date.
using date_t = double;

// The one error a failing conversion raises.
class conv_error : public std::runtime_error {
public:
    explicit conv_error(const std::string& what) : std::runtime_error(what) {}
};

// Runs one statement of a handler that ignores failing conversions: a
// conv_error skips the statement (and the rest of a routine it calls).
// Returns false when the statement was skipped.
template <class F>
bool try_step(F&& statement)
{
    try {
        std::forward<F>(statement)();
        return true;
    } catch (const conv_error&) {
        return false;
    }
}

double num_prefix(const QString& text);
QString num_text(double x);
QString plain_text(double x);
QString plain_date(date_t d); // 3/1/2010
int to_int(double x);         // banker's rounding, 16-bit range
int to_int(const QString& text);
long to_long(double x); // banker's rounding, 32-bit range
long to_long(const QString& text);
double whole_part(double x);
QString fmt(double x, const QString& pattern);
QString fmt(const QString& x, const QString& pattern);
double round_cents(double x);
bool is_number(const QString& text);
double text_to_number(const QString& text); // throws conv_error
// The number a text reads as, where text_to_number would fail none.
std::optional<double> read_number(const QString& text);
date_t add_months(int n, date_t d);
date_t add_years(int n, date_t d);
double days_between(date_t a, date_t b);
date_t make_date(int y, int m, int d);
date_t to_date(const QString& text); // throws conv_error
bool is_date(const QString& text);   // whether to_date would succeed
date_t now_time();
date_t today(); // now_time() without the time of day
int year_of(date_t d);
int month_of(date_t d);
int day_of(date_t d);
int year_of(const QString& text);
int month_of(const QString& text);
int day_of(const QString& text);
QString month_name(int m);
QString chk_negative(const QString& text);

// The clock behind now_time(); tests fix it. An unset clock reads the system.
void set_clock(date_t fixed);
void clear_clock();
