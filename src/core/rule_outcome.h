// What an input screen does after one of its rules ran. Every rule of the
// commencement, method and length screens answers with a RuleOutcome, and
// each screen applies it in one place, always in this order:
//   1. the messages, one after the other in the OK box (or a beep for a
//      refusal whose message is held back while one is pending);
//   2. the screen's own follow-up, where it has one;
//   3. the message flag set or cleared (flag_change::set, clear);
//   4. the input the focus goes to readied (enabled or emptied), then the
//      focus moved to it;
//   5. the message flag set after the move (flag_change::set_after_focus:
//      the input's focus-in clears the flag, so the order is part of the rule).
#pragma once

#include <QString>
#include <QStringList>

// The inputs a rule can send the focus to, named for what they hold.
enum class input_target {
    none,
    // commencement screen
    balance,
    birth,
    first_month,
    first_year,
    // method screen
    period_frequency,  // the first frequency of the periodic payments
    partial_amount,    // the partial amount certain
    partial_percent,   // its percentage of the balance
    partial_frequency, // the first frequency after a partial amount
    start_year,        // the year of the periodic start
    // length screen
    payments_number,
    payment_amount,
    spouse_birth,
};

// What becomes of the screen's message flag.
enum class flag_change {
    keep,
    set,             // set before the focus moves
    set_after_focus, // set once the focus has moved
    clear,
};

// How the input is readied before it takes the focus.
enum class ready { as_is, enabled, emptied };

struct RuleOutcome {
    bool refused = false; // a check failed: the screen stays where it is
    QStringList messages; // shown in this order; none: nothing is shown
    bool beep = false;    // refused with its message held back
    flag_change flag = flag_change::keep;
    input_target focus = input_target::none;
    ready prepare = ready::as_is;

    // Nothing to show, nothing to move.
    static RuleOutcome none() { return {}; }
    // A check failed: `message` is shown, the flag set and the focus sent
    // to `target`; while a message is pending (`msg_shown`) the check still
    // fails but shows and moves nothing.
    static RuleOutcome refusal(bool msg_shown, const QString& message, input_target target)
    {
        RuleOutcome o;
        o.refused = true;
        if (msg_shown)
            return o;
        o.messages << message;
        o.flag = flag_change::set;
        o.focus = target;
        return o;
    }
    // A text repaired without a message: the flag is set and the focus goes
    // back to `target`.
    static RuleOutcome repair(input_target target)
    {
        RuleOutcome o;
        o.flag = flag_change::set;
        o.focus = target;
        return o;
    }
    // A choice from a list: the flag is cleared.
    static RuleOutcome cleared()
    {
        RuleOutcome o;
        o.flag = flag_change::clear;
        return o;
    }
};

// The message flag once the outcome has been applied, when no focus-in
// handling runs in between.
inline bool flag_after(const RuleOutcome& o, bool flag)
{
    switch (o.flag) {
    case flag_change::keep:
        return flag;
    case flag_change::set:
    case flag_change::set_after_focus:
        return true;
    case flag_change::clear:
        return false;
    }
    return flag;
}
