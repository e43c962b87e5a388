// Rules of the method screen: the partial amount and its percentage of the
// balance, the start of the periodic payments after a partial lump sum (the
// month and year lists with their corrections), and the checks made when the
// participant presses Next. Plain functions over the scenario, the screen's
// texts and the clock; the screen only moves texts, ticks and focus, and
// applies the RuleOutcome of a rule.
#pragma once

#include "core/codes.h"
#include "core/conversions.h"
#include "core/rule_outcome.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

struct Module1;
class Recordset;

namespace method_rules {

// ---------------------------------------------------------------------------
// Partial amount and percentage

// The frame of the amount box.
inline const QString amount_pattern = QStringLiteral("###,###,##0.00");

// The amount a text of the amount box holds: the whole text rounded to cents
// when it is a number (thousands separators included), else its leading
// number (0 when none).
double read_amount(const QString& text);
// The text of the amount box in its frame ("25,000.00"); a text that is no
// number stays as it is.
QString amount_text(const QString& text);
// The percentage of the balance shown beside the amount ("20.00", "05.00").
QString percent_text(double partial, double curvalue);
// The amount a percentage chosen from the list gives, framed ("25,000.00").
QString amount_from_percent(double percent, double curvalue);
// The amount written when the percentage list is left: unformatted, with its
// leading blank (" 12500").
QString raw_amount_from_percent(const QString& percent_text, double curvalue);
// A percentage chosen from the list computes an amount only inside (0, 100).
bool percent_computes(double percent);
// Enter in the percentage list refuses a text that is no number, or 100 or more.
bool percent_refused(const QString& text);
// The amount box refuses a text that is no number, or an amount not below the balance.
bool partial_refused(const QString& box_text, double partial, double curvalue);
// The 99 items of the percentage list: " 1" to " 99".
QStringList percent_items();
// The frequency of box i (0..3) of either frequency row.
freq_code freq_of_box(int index);

inline const QString invalid_partial = QStringLiteral("Invalid partial lump sum amount.");
inline const QString invalid_percent = QStringLiteral("Invalid percentage of Partial Lump Sum amount");

// ---------------------------------------------------------------------------
// Start of the periodic payments

// The month number of a month text (a month name, any case); none when the
// text names no month.
std::optional<int> month_number(const QString& text);
// The twelve month names.
QStringList month_items();

// The month and year lists of the start as the screen shows them, with the
// members the start rules keep between runs. Each rule below reads and
// writes the scenario (birthdate, curage, frstmonth, frstyear, scndmonth,
// scndyear, in_lastyear) and the page; after it the screen shows the lists'
// texts.
struct StartPage {
    QStringList month_items;
    QString month_text;
    QStringList year_items;
    QString year_text;

    date_t date_70_half = 0;
    int first_year = 0;
    int last_year = 0;
    int rbd_year = 0;
    int sel_month = 0;
    bool click_busy = false;
    bool came_back = false; // the screen was left by Previous
};

// Position (from 1) of the month text among the twelve items; 1 when none.
int get_num(const StartPage& s);
// The after-first correction: a month not after the first payment month
// becomes the month after it.
void all_months_plus(const Module1& m, StartPage& s);
// In the current year a month before the current month becomes the current month.
void less_month_now(StartPage& s);
// Sets in_lastyear: whether the year shown is the last listed year.
void set_last_year(Module1& m, const StartPage& s);
// A year text that is none of the items is replaced by first_year when no
// message is pending (`msg_shown`); the repair sets the flag and sends the
// focus back to the year list.
RuleOutcome chk_year(Module1& m, StartPage& s, bool msg_shown);

// Each activation of the screen: month list, then year list.
void get_month(Module1& m, StartPage& s);
void get_year(Module1& m, StartPage& s);

// A month chosen from the list.
RuleOutcome month_click(Module1& m, StartPage& s);
// A year chosen from the list.
RuleOutcome year_click(Module1& m, StartPage& s);
// The year text changed (typed or set in code): the start follows the texts.
void year_change(Module1& m, const StartPage& s);

// The start proposed when the partial lump sum method is chosen: the
// month after the first payment.
void propose(Module1& m, StartPage& s);

// Leaving the month list after typing: a text naming a month is taken as
// that month's item and runs the month rules; any other text is repaired
// to the stored month (the repair sets the flag).
RuleOutcome month_typed_leave(Module1& m, StartPage& s);
// Leaving the year list: a typed listed year runs the year rules; any other
// text goes through chk_year.
RuleOutcome year_leave(Module1& m, StartPage& s, bool msg_shown, bool typed);

// ---------------------------------------------------------------------------
// Checks of Next

// The age at which the life expectancy of a participant aged `age` ends
// (age + multiple of the row), 0 when the table has no row for the age.
double life_end_age(Recordset& lifexp, int age);
// Whether the periodic start lies after the first payment (a later month).
bool start_after_first(int scndyear, int scndmonth, int frstyear, int frstmonth);
// The minimum distribution of the first payment's year when the first payment
// falls on or after the day of 70 1/2 and the periodic start is in a later
// year; none otherwise (or when the table has no usable row for the age).
std::optional<double> minimum_distribution(Module1& m, int start_year);

inline const QString invalid_frequency =
    QStringLiteral("Invalid periodic payments selection. Select frequency of period payments.");
inline const QString invalid_partial_certain = QStringLiteral("Invalid partial amount certain!");
inline const QString beyond_life_70 =
    QStringLiteral("Your selection will result in distribution payments beyound your life expectancy");
inline const QString beyond_life_question =
    QStringLiteral("Your selection will result in distribution payments beyond your life expectancy. Do "
                   "you wish to re-enter your selection?");
inline const QString beyond_100 =
    QStringLiteral("Your selection will result in payments beyond age 100. Please re-enter your selection");
inline const QString start_before_first =
    QStringLiteral("Periodic payments cannot commence prior to the initial partial lump sum (first "
                   "payment) date!");
inline const QString below_minimum =
    QStringLiteral("Your partial amount certain will be below your minimum distribution for that year!");

// The amount box refused (no number, or an amount not below the balance):
// its message, the flag set, the box emptied and given the focus; shown and
// moved only while no message is pending (`msg_shown`).
RuleOutcome partial_msg(const QString& box_text, double partial, double curvalue, bool msg_shown);
// Enter in the percentage list: a text that is no number, or 100 or more, is
// refused with its message, emptied and given the focus; the flag stays.
RuleOutcome percent_enter(const QString& text);

// The checks of Next for the method in the scenario. `partial_text` is the
// amount box, `year_text` the year list's text, `msg_shown` the screen's
// flag; `ask` shows the yes/no question and returns true for YES. Writes
// curage and lifeendage (third method), and for periodic payments the
// participant's age at the first payment in partage with no partial amount.
// month_diff receives today's month less the birth month. Not refused: the
// next screen is shown (the rate screen for a full lump sum, else the length
// screen).
RuleOutcome next_screen(Module1& m, const QString& partial_text, const QString& year_text, bool msg_shown,
                        int& month_diff, const std::function<bool(const QString&)>& ask);

} // namespace method_rules
