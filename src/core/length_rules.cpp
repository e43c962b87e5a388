#include "core/length_rules.h"

#include "core/codes.h"
#include "core/database.h"
#include "core/module1.h"

#include <cmath>

// ---------------------------------------------------------------------------
// Ages

int currentage(date_t birth)
{
    return nearest_age(birth, today());
}

StartAges start_ages(const Module1& m)
{
    return {age_birth_month_not_reached(m.birthdate, m.frstyear, m.frstmonth),
            age_birth_month_not_reached(m.birthdate, m.scndyear, m.scndmonth)};
}

StartAges set_startage(Module1& m)
{
    const StartAges a = start_ages(m);
    if (m.method == method_code::periodic)
        m.startage = a.age_first_pay;
    else if (m.method == method_code::partial_lump_sum)
        m.startage = a.age_periodic_start;
    return a;
}

// ---------------------------------------------------------------------------
// Spouse

bool joint_allowed(date_t birthdate)
{
    return currentage(birthdate) <= limits::oldest_for_joint;
}

QString spouse_message(spouse_check outcome)
{
    switch (outcome) {
    case spouse_check::eligible:
        return QString();
    case spouse_check::date_refused:
        return QString::fromLatin1(length_msg::spouse_birthdate);
    case spouse_check::under_35:
        return QString::fromLatin1(length_msg::spouse_under_35);
    case spouse_check::not_ten_younger:
        return QString::fromLatin1(length_msg::spouse_not_younger);
    }
    return QString();
}

RuleOutcome spouse_outcome(spouse_check outcome, bool msg_shown)
{
    switch (outcome) {
    case spouse_check::eligible:
        return RuleOutcome::none();
    case spouse_check::date_refused: {
        RuleOutcome o = RuleOutcome::refusal(msg_shown, spouse_message(outcome), input_target::spouse_birth);
        o.beep = msg_shown;
        return o;
    }
    case spouse_check::under_35:
    case spouse_check::not_ten_younger: {
        RuleOutcome o;
        o.refused = true;
        o.messages << spouse_message(outcome);
        o.flag = flag_change::set;
        return o;
    }
    }
    return RuleOutcome::none();
}

SpouseResult chk_birth1(Module1& m, const QString& masked_text)
{
    SpouseResult r;
    r.outcome = spouse_check::date_refused;
    const TypedBirth b = read_typed_birth(masked_text, today());
    r.box_text = b.text;
    if (!b.date)
        return r;
    m.benecurage = b.age;
    m.benebirthdate = *b.date;
    if (m.benecurage < limits::youngest_spouse)
        r.outcome = spouse_check::under_35;
    else if (m.benecurage >= m.curage - limits::spouse_years_younger)
        r.outcome = spouse_check::not_ten_younger;
    else
        r.outcome = spouse_check::eligible;
    return r;
}

// ---------------------------------------------------------------------------
// Lookups

namespace {

// Finds the first row matching `criteria`; false when there is none.
bool find(const std::unique_ptr<Recordset>& rs, const QString& criteria)
{
    if (!rs)
        return false;
    rs->move_first();
    rs->find_first(criteria);
    return !rs->no_match();
}

double number_of(const std::unique_ptr<Recordset>& rs, const char* field)
{
    return rs->field(QString::fromLatin1(field)).toDouble();
}

// Whole payments over the years from partage to lifeendage.
void payments_to_end(Module1& m)
{
    try_step([&] { m.payments = to_int(whole_part((m.lifeendage - m.partage) * per_year(m.freq))); });
}

} // namespace

LifeLookup chk_life(Module1& m, life_kind kind)
{
    if (kind == life_kind::joint) {
        m.lifeendage = 0;
        int year = 0;
        int month = 0;
        if (m.method == method_code::periodic) {
            year = m.frstyear;
            month = m.frstmonth;
        } else if (m.method == method_code::partial_lump_sum) {
            year = m.scndyear;
            month = m.scndmonth;
        }
        if (year != 0) {
            m.partage = age_birth_month_reached(m.birthdate, year, month);
            m.beneage = age_birth_month_not_reached(m.benebirthdate, year, month);
        }
        const QString criteria =
            QStringLiteral("PartAge=") + plain_text(m.partage) + QStringLiteral("and BeneAge=") + plain_text(m.beneage);
        if (!find(m.rsjoinlife, criteria))
            return {true, QString::fromLatin1(length_msg::spouse_birthdate)};
        m.lifeendage = number_of(m.rsjoinlife, "PartAge") + number_of(m.rsjoinlife, "LifeAge");
        payments_to_end(m);
        return {false, QString()};
    }

    if (m.method == method_code::partial_lump_sum)
        m.partage = age_birth_month_not_reached(m.birthdate, m.scndyear, m.scndmonth);
    m.lifeendage = 0;
    if (!find(m.rslifexp, QStringLiteral("age=") + plain_text(m.partage)))
        return {true, QString::fromLatin1(length_msg::invalid_age)};
    m.lifeendage = number_of(m.rslifexp, "age") + number_of(m.rslifexp, "multiple");
    switch (kind) {
    case life_kind::number: {
        const double years = static_cast<double>(m.payments) / per_year(m.freq);
        return {years + m.partage > m.lifeendage, QString()};
    }
    case life_kind::amount: {
        const double years = (m.curvalue - m.partial) / (per_year(m.freq) * m.fixamount);
        return {years + m.partage > m.lifeendage, QString()};
    }
    default:
        payments_to_end(m);
        return {false, QString()};
    }
}

// ---------------------------------------------------------------------------
// The length checks

namespace {

// The largest number of payments (a 16-bit count).
constexpr int kMostPayments = 32767;

// An entry read whole: thousands separators belong to the number.
double entry_value(const QString& text)
{
    return is_number(text) ? text_to_number(text) : num_prefix(text);
}

// The lookup's own message comes first, whatever the flag holds.
bool lookup_failed(RuleOutcome& o, Module1& m, life_kind kind)
{
    const LifeLookup r = chk_life(m, kind);
    if (!r.message.isEmpty())
        o.messages << r.message;
    return r.failed;
}

// A refusal shown only while no message is pending; held back, it beeps.
void refuse(RuleOutcome& o, bool msg_shown, const char* message, input_target focus, flag_change flag)
{
    o.refused = true;
    if (msg_shown) {
        o.beep = true;
        return;
    }
    o.messages << QString::fromLatin1(message);
    o.focus = focus;
    o.flag = flag;
}

RuleOutcome check_number(Module1& m, const QString& t, bool msg_shown)
{
    RuleOutcome o;
    const double v = entry_value(t);
    try_step([&] { m.payments = to_int(v); });

    // Fewer than one payment (also after rounding) is refused like none.
    bool valid = is_number(t) && v != 0;
    if (valid) {
        int p = 0; // a negative entry or one below a half gives no payment
        if (v > kMostPayments)
            p = kMostPayments;
        else if (v >= 0.5)
            p = to_int(v);
        valid = p >= 1;
        if (valid)
            m.payments = p;
    }
    if (!valid) {
        // The flag is set before the box (enabled first) takes the focus.
        refuse(o, msg_shown, length_msg::invalid_payments, input_target::payments_number, flag_change::set);
        if (!o.beep)
            o.prepare = ready::enabled;
        return o;
    }

    if (lookup_failed(o, m, life_kind::number))
        refuse(o, msg_shown, length_msg::payments_exceed, input_target::payments_number, flag_change::set_after_focus);
    return o;
}

RuleOutcome check_amount(Module1& m, LengthPage& p, bool msg_shown)
{
    RuleOutcome o;
    const QString& t = p.amount_text;
    const double v = entry_value(t);
    if (!is_number(t) || v <= 0) {
        refuse(o, msg_shown, length_msg::invalid_amount, input_target::payment_amount, flag_change::set);
        return o;
    }
    m.fixamount = v;
    if (m.fixamount > m.curvalue) {
        // An amount above the balance is lowered to it, silently.
        m.fixamount = m.curvalue;
        p.amount_text = fmt(m.fixamount, QStringLiteral("##0.00"));
    }
    if (!msg_shown && m.method == method_code::partial_lump_sum && m.fixamount >= m.partial)
        return o;
    if (lookup_failed(o, m, life_kind::amount)) {
        // Shown whatever the flag holds.
        refuse(o, false, length_msg::amount_too_small, input_target::payment_amount, flag_change::set_after_focus);
    }
    return o;
}

} // namespace

RuleOutcome chk_fld(Module1& m, LengthPage& p, bool msg_shown)
{
    switch (p.option) {
    case length_option::number:
        return check_number(m, p.number_text, msg_shown);
    case length_option::amount:
        return check_amount(m, p, msg_shown);
    case length_option::life:
        break;
    }
    RuleOutcome o;
    o.refused = lookup_failed(o, m, p.joint ? life_kind::joint : life_kind::single);
    return o;
}

QString normalise_entry(const QString& text)
{
    const QString t = is_number(text) ? text : fmt(0.0, QStringLiteral("##0"));
    return chk_negative(t);
}
