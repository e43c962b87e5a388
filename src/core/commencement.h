// The rules of the commencement page: the birth date and the current age,
// the age at the first payment, the years offered (this year up to the year
// after the one in which the participant reaches 70 1/2), the March cap of
// that last year, the no-past-month rule, the repairs of typed month and year
// texts, the balance clean-up and the checks of Next.
//
// The rules work on the page's texts and lists (CommencementPage) and on the
// scenario (module1()) at the settable clock; they show nothing themselves.
// A rule that wants a message shown or the focus moved says so in its Reply;
// the message text is then in module1().msgtext.
#pragma once

#include "core/conversions.h"

#include <QString>
#include <QStringList>

// The inputs of the page as texts and lists, and the page's own members.
struct CommencementPage {
    QString balance_text;                              // txtcurvalue
    QString birth_text = QStringLiteral("__/__/____"); // mskbirth: "__/__/____" when empty
    QStringList month_items;                           // Cmbfrstmonth's list
    QString month_text;                                // Cmbfrstmonth's text
    QStringList year_items;                            // Cmbfrstyear's list
    QString year_text;                                 // Cmbfrstyear's text
    QString age_text;                                  // lblage

    int msg_shown = 0; // 1 after a message or a silent repair
    int cur_age = 0;   // current age found by chk_birth
    date_t date_70_half = 0;
    int first_year = 0;
    int last_year = 100; // 100 while no birth date has been accepted
    bool click_busy = false;
    // The month entry a rule made the list's selected entry (-1: none);
    // the screen selects it and sets this back to -1.
    int month_selected = -1;
};

namespace commencement {

enum class Input { none, balance, birth, month, year };

// What the screen does after a rule: show msgtext in the OK box when `show`,
// then move the focus to `focus`.
struct Reply {
    bool show = false;
    Input focus = Input::none;
};

// The birth text read and checked against today, with nothing stored.
struct BirthCheck {
    bool ok = false;
    QString message;      // when not ok: "Invalid birth date." or the age message
    QString text;         // the date text the box shows from then on (empty: unchanged)
    bool is_date = false; // a real date was read (stored even when the age is too low)
    date_t date = 0;
    int age = 0;
};
BirthCheck check_birth(const QString& birth_text);

// Message texts.
QString invalid_birth();
QString too_young();
QString invalid_month();
QString invalid_balance();

// The page's load (after the standard size): the flag, frstmonth, the age
// text, the month list and the year list.
void load(CommencementPage& p);

// Reads and checks the birth text; on success stores the birth date and the
// current age, shows the age and rebuilds the year list. A failure asks for
// its message once (nothing while msg_shown is 1) and the focus back on the
// birth box.
Reply chk_birth(CommencementPage& p);
// The age at the chosen first payment; the birth month counts as reached.
// Throws conv_error when the year text is no number or the age is out of range.
int cmp_birth(const CommencementPage& p);
void get_year(CommencementPage& p);
// Sets in_lastyear, and caps the month at March in the last year. Throws
// conv_error (changing nothing) when the year text is no number.
void over_72(CommencementPage& p);
void less_month_now(CommencementPage& p);
void get_month(CommencementPage& p);
// Position (1 to 12) of the month text in the month list; 1 when not there.
int get_num(const CommencementPage& p);
Reply chk_year(CommencementPage& p);
Reply chk_frstmon(CommencementPage& p);

// The balance box left: a number to cents, never negative; curvalue follows.
void balance_cleanup(CommencementPage& p);

// The birth box left: chk_birth, then the month goes back to the current one.
Reply birth_leave(CommencementPage& p);
// A month chosen from the list (or typed and accepted on leaving it).
void month_click(CommencementPage& p);
// A year chosen from the list (or typed and accepted on leaving it).
void year_click(CommencementPage& p);
// The month list left: a text not in the list is repaired; a text typed
// since the list was entered (`typed`) and found in the list runs the rules
// of a click on that entry.
Reply month_leave(CommencementPage& p, bool typed);
Reply year_leave(CommencementPage& p, bool typed);

// Whether the chosen month and year make a first payment neither in the past
// nor after the deadline (March of the last year of the list).
bool first_payment_ok(const CommencementPage& p);

// The checks of Next, the first failing one deciding. Returns 1 when a check
// failed (its message shown only while msg_shown is 0), 0 when all passed.
int chk_fields(CommencementPage& p, Reply& reply);
// Stores the chosen month and year and the age shown. Throws conv_error
// when a text is no whole number (chk_fields refuses those first).
void edit_date(const CommencementPage& p);
// Next: the checks, then (on success, with no message pending) edit_date.
// Returns true when the method screen is to be shown.
bool go_next(CommencementPage& p, Reply& reply);

} // namespace commencement
