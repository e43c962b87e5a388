// The rules of the commencement page: the birth date and the current age,
// the age at the first payment, the years offered (this year up to the
// deadline year of the start calendar), the March cap of that last year, the
// no-past-month rule, the repairs of typed month and year texts, the balance
// clean-up and the checks of Next.
//
// The rules work on the page's texts and lists (CommencementPage) and on the
// scenario at the settable clock; they show nothing themselves. A rule that
// wants a message shown, the focus moved or the message flag changed says so
// in its RuleOutcome, which the screen applies.
#pragma once

#include "core/conversions.h"
#include "core/rule_outcome.h"
#include "core/start_calendar.h"

#include <QString>
#include <QStringList>

struct Module1;

// The inputs of the page as texts and lists, and the page's own members.
struct CommencementPage {
    QString balance_text;                              // txtcurvalue
    QString birth_text = QStringLiteral("__/__/____"); // mskbirth: "__/__/____" when empty
    QStringList month_items;                           // Cmbfrstmonth's list
    QString month_text;                                // Cmbfrstmonth's text
    QStringList year_items;                            // Cmbfrstyear's list
    QString year_text;                                 // Cmbfrstyear's text
    QString age_text;                                  // lblage

    bool msg_shown = false; // after a message or a silent repair
    int cur_age = 0;        // current age found by chk_birth
    date_t date_70_half = 0;
    int first_year = 0;
    int last_year = limits::no_birth_last_year; // while no birth date has been accepted
    bool click_busy = false;
    // The month entry a rule made the list's selected entry (-1: none);
    // the screen selects it and sets this back to -1.
    int month_selected = -1;
};

namespace commencement {

// Message texts.
QString invalid_birth();
QString too_young();
QString invalid_month();
QString invalid_balance();

// The page's load (after the standard size): the flag, frstmonth, the age
// text, the month list and the year list.
void load(Module1& m, CommencementPage& p);

// Reads and checks the birth text; on success stores the birth date and the
// current age, shows the age and rebuilds the year list. A failure asks for
// its message (nothing while msg_shown is set) and the focus back on the
// birth box.
RuleOutcome chk_birth(Module1& m, CommencementPage& p);
// The age at the chosen first payment; the birth month counts as reached.
// Throws conv_error when the year text is no number or the age is out of range.
int cmp_birth(const Module1& m, const CommencementPage& p);
void get_year(const Module1& m, CommencementPage& p);
// Sets in_lastyear from the year text, and in that last year caps the month
// at March. Throws conv_error (changing nothing) when the year text is no number.
void set_last_year_and_cap_month(Module1& m, CommencementPage& p);
void less_month_now(CommencementPage& p);
void get_month(const Module1& m, CommencementPage& p);
// Position (1 to 12) of the month text in the month list; 1 when not there.
int get_num(const CommencementPage& p);
RuleOutcome chk_year(CommencementPage& p);
RuleOutcome chk_frstmon(const Module1& m, CommencementPage& p);

// The balance box left: a number to cents, never negative; curvalue follows.
void balance_cleanup(Module1& m, CommencementPage& p);

// The birth box left: chk_birth, then the month goes back to the current one.
RuleOutcome birth_leave(Module1& m, CommencementPage& p);
// A month chosen from the list (or typed and accepted on leaving it).
RuleOutcome month_click(Module1& m, CommencementPage& p);
// A year chosen from the list (or typed and accepted on leaving it).
RuleOutcome year_click(Module1& m, CommencementPage& p);
// The month list left: a text not in the list is repaired; a text typed
// since the list was entered (`typed`) and found in the list runs the rules
// of a click on that entry.
RuleOutcome month_leave(Module1& m, CommencementPage& p, bool typed);
RuleOutcome year_leave(Module1& m, CommencementPage& p, bool typed);

// Whether the chosen month and year make a first payment neither in the past
// nor after the deadline (March of the last year of the list).
bool first_payment_ok(const CommencementPage& p);

// The checks of Next, the first failing one deciding: refused when a check
// failed (its message shown only while msg_shown is not set).
RuleOutcome chk_fields(const Module1& m, const CommencementPage& p);
// Stores the chosen month and year and the age shown. Throws conv_error
// when a text is no whole number (chk_fields refuses those first).
void edit_date(Module1& m, const CommencementPage& p);
// Next: the checks, then (on success, with no message pending) edit_date.
// Not refused: the method screen is to be shown.
RuleOutcome go_next(Module1& m, const CommencementPage& p);

} // namespace commencement
