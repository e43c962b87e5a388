/*
 * Works out the ages, spouse eligibility and number of payments for a schedule, writing its
 * results into the Module1 it is given. Spouse dates are read from a masked entry. Life lengths
 * come from lookups in the single and joint life tables, and those lookups set lifeendage and, for
 * some kinds, payments. chk_fld checks the number or amount of payments, or the life length, and
 * returns a LengthCheck: a result code plus an ordered list of steps (message, flag, enable,
 * focus, amount text) for the screen to carry out.
 */
#include "core/length_rules.h"

#include "core/codes.h"
#include "core/database.h"
#include "core/module1.h"

#include <cmath>

// ---------------------------------------------------------------------------
// Ages

int age_birth_month_not_reached(date_t birth, int year, int month)
{
    // Here the birth month itself counts as not yet reached. For a birth in March 1950, March 2020
    // gives 2020 − 1950 − 1 = 69 and April 2020 gives 70.
    return year - year_of(birth) - (month <= month_of(birth) ? 1 : 0);
}

int age_birth_month_reached(date_t birth, int year, int month)
{
    // Here the birth month counts as reached: March 2020 for a March 1950 birth gives 70.
    return year - year_of(birth) - (month < month_of(birth) ? 1 : 0);
}

int currentage(date_t birth)
{
    const date_t now = today();
    const int md = month_of(now) - month_of(birth);
    const int years = year_of(now) - year_of(birth);
    // The month difference counts as a fraction of a year before to_int makes the value whole. For
    // example, 70 years with birth month 10 and current month 3 gives 70 − 7/12 ≈ 69.42.
    return to_int(years + md / 12.0);
}

int age_birthday_not_reached(date_t birth)
{
    const date_t now = today();
    const int bm = month_of(birth);
    const int m = month_of(now);
    // On the birthday itself the birthday counts as not yet reached: a birth on 15 March 1950
    // gives 69 on 15 March 2020 and 70 on the 16th.
    const bool reached = m > bm || (m == bm && day_of(now) > day_of(birth));
    return year_of(now) - year_of(birth) - (reached ? 0 : 1);
}

StartAges start_ages(const Module1& m)
{
    return {age_birth_month_not_reached(m.birthdate, m.frstyear, m.frstmonth),
            age_birth_month_not_reached(m.birthdate, m.scndyear, m.scndmonth)};
}

StartAges set_startage(Module1& m)
{
    const StartAges a = start_ages(m);
    // Only these two methods set startage; any other method leaves it as it was.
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
    return currentage(birthdate) <= 90;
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

SpouseResult chk_birth1(Module1& m, const QString& t)
{
    SpouseResult r;
    r.outcome = spouse_check::date_refused;
    // The entry is read as a 10-character mask mm/dd/yyyy, with '_' for each blank place; every
    // early return gives date_refused.
    if (t.size() != 10)
        return r;
    const QChar blank = QLatin1Char('_');
    QString year;
    // If both of the last two year places are blank, the entry is read as a two-digit 19yy year.
    // If only one of them is blank, the date is refused.
    if (t[8] != blank || t[9] != blank) {
        if (t[8] == blank || t[9] == blank)
            return r; // one digit of the year missing
        year = t.mid(6, 4);
    } else {
        year = QStringLiteral("19") + t.mid(6, 2); // a two-digit year means 19yy
    }
    const QString month = t.mid(0, 2);
    const QString day = t.mid(3, 2);
    if (month == QLatin1String("__") || day == QLatin1String("__") || year.mid(2, 2) == QLatin1String("__"))
        return r;
    const QString date_text = month + QLatin1Char('/') + day + QLatin1Char('/') + year;
    const QString typed = fmt(date_text, QStringLiteral("m/d/yyyy"));
    if (!is_date(typed))
        return r;
    const date_t d = to_date(typed);
    // box_text is set before the read-back check, so a date refused below still carries it.
    r.box_text = date_text;
    // The date read must be the date typed.
    if (year_of(d) != num_prefix(year) || month_of(d) != num_prefix(month) || day_of(d) != num_prefix(day))
        return r;
    // Only the year is compared with today's, so a year in the future, the current year, or one
    // more than 100 years back is refused.
    const double years_ago = year_of(today()) - num_prefix(year);
    if (years_ago <= 0 || years_ago > 100)
        return r;
    // The spouse's age and date are stored before the tests, so an under_35 or not_ten_younger
    // outcome still leaves them changed.
    m.benecurage = age_birthday_not_reached(d);
    m.benebirthdate = d;
    // With curage 70: a spouse of 34 is under_35, 60 is not_ten_younger (60 ≥ 60), and 59 is
    // eligible.
    if (m.benecurage < 35)
        r.outcome = spouse_check::under_35;
    else if (m.benecurage >= m.curage - 10)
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
    // A handle that was never opened counts as no match.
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
    // Example: lifeendage 85 and partage 70 at freq 12 give (85 − 70) × 12 = 180 payments.
    try_step([&] { m.payments = to_int(whole_part((m.lifeendage - m.partage) * m.freq)); });
}

} // namespace

LifeLookup chk_life(Module1& m, life_kind kind)
{
    if (kind == life_kind::joint) {
        // Cleared first, so a failed lookup leaves lifeendage at 0.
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
        // For other methods year stays 0, and partage and beneage keep their earlier values.
        if (year != 0) {
            // The participant's birth month counts as reached and the spouse's as not reached. For
            // births in March, a March start makes the participant one year older than the same
            // rule would make the spouse.
            m.partage = age_birth_month_reached(m.birthdate, year, month);
            m.beneage = age_birth_month_not_reached(m.benebirthdate, year, month);
        }
        // Produces criteria such as "PartAge=70and BeneAge=60", the joined form that find_first
        // accepts.
        const QString criteria =
            QStringLiteral("PartAge=") + plain_text(m.partage) + QStringLiteral("and BeneAge=") + plain_text(m.beneage);
        if (!find(m.rsjoinlife, criteria))
            return {1, QString::fromLatin1(length_msg::spouse_birthdate)};
        m.lifeendage = number_of(m.rsjoinlife, "PartAge") + number_of(m.rsjoinlife, "LifeAge");
        payments_to_end(m);
        return {0, QString()};
    }

    // Only partial lump sums recompute partage, from the second payment date; the other methods
    // use partage as it stands.
    if (m.method == method_code::partial_lump_sum)
        m.partage = age_birth_month_not_reached(m.birthdate, m.scndyear, m.scndmonth);
    m.lifeendage = 0;
    if (!find(m.rslifexp, QStringLiteral("age=") + plain_text(m.partage)))
        return {1, QString::fromLatin1(length_msg::invalid_age)};
    m.lifeendage = number_of(m.rslifexp, "age") + number_of(m.rslifexp, "multiple");
    switch (kind) {
    case life_kind::number: {
        // Example: 240 monthly payments are 20 years, so from partage 70 they reach 90. That is
        // past a lifeendage of 85.5, which gives result 1.
        const double years = static_cast<double>(m.payments) / m.freq;
        return {years + m.partage > m.lifeendage ? 1 : 0, QString()};
    }
    case life_kind::amount: {
        // Example: a balance of 100000, less a partial payment of 20000, paid at 500 a month,
        // lasts 80000 / 6000 ≈ 13.33 years.
        const double years = (m.curvalue - m.partial) / (m.freq * m.fixamount);
        return {years + m.partage > m.lifeendage ? 1 : 0, QString()};
    }
    // The single kind lands here and fills payments from the life length.
    default:
        payments_to_end(m);
        return {0, QString()};
    }
}

// ---------------------------------------------------------------------------
// The length checks

namespace {

// An entry read whole: thousands separators belong to the number.
double entry_value(const QString& text)
{
    // A whole numeric entry is converted in full; otherwise only its leading number is taken.
    return is_number(text) ? text_to_number(text) : num_prefix(text);
}

void add(LengthCheck& c, LengthStep::Kind kind, const QString& text = QString())
{
    c.steps.push_back({kind, text});
}

// The lookup's own message comes first, whatever the flag holds.
LifeLookup lookup(LengthCheck& c, Module1& m, life_kind kind)
{
    const LifeLookup r = chk_life(m, kind);
    if (!r.message.isEmpty())
        add(c, LengthStep::message, r.message);
    return r;
}

LengthCheck check_number(Module1& m, const QString& t, int msg_shown)
{
    LengthCheck c;
    const double v = entry_value(t);
    // payments takes the raw entry first, even when the entry is refused below.
    try_step([&] { m.payments = to_int(v); });

    // Fewer than one payment (also after rounding) is refused like none.
    bool valid = is_number(t) && v != 0;
    if (valid) {
        int p = 0; // a negative entry or one below a half gives no payment
        // Entries above 32767 are capped to that value. Entries below 0.5 give no payment, and p
        // below 1 refuses the entry.
        if (v > 32767)
            p = 32767;
        else if (v >= 0.5)
            p = to_int(v);
        valid = p >= 1;
        if (valid)
            m.payments = p;
    }
    if (!valid) {
        c.result = 1;
        // When a message has already been shown, the refusal is silent and no steps are added.
        if (msg_shown == 0) {
            add(c, LengthStep::message, QString::fromLatin1(length_msg::invalid_payments));
            add(c, LengthStep::set_flag);
            add(c, LengthStep::enable_number);
            add(c, LengthStep::focus_number);
        } else {
            c.silent = true;
        }
        return c;
    }

    // Any message from the lookup is added before this one.
    if (lookup(c, m, life_kind::number).result == 1) {
        c.result = 1;
        if (msg_shown == 0) {
            add(c, LengthStep::message, QString::fromLatin1(length_msg::payments_exceed));
            add(c, LengthStep::focus_number);
            add(c, LengthStep::set_flag);
        } else {
            c.silent = true;
        }
    }
    return c;
}

LengthCheck check_amount(Module1& m, const QString& t, int msg_shown)
{
    LengthCheck c;
    const double v = entry_value(t);
    if (!is_number(t) || v <= 0) {
        c.result = 1;
        if (msg_shown == 0) {
            add(c, LengthStep::message, QString::fromLatin1(length_msg::invalid_amount));
            add(c, LengthStep::set_flag);
            add(c, LengthStep::focus_amount);
        } else {
            c.silent = true;
        }
        return c;
    }
    m.fixamount = v;
    // An amount above the balance is capped to it, and an amount_text step puts the capped amount
    // back in the box with two decimals.
    if (m.fixamount > m.curvalue) {
        // An amount above the balance is lowered to it, silently.
        m.fixamount = m.curvalue;
        add(c, LengthStep::amount_text, fmt(m.fixamount, QStringLiteral("##0.00")));
    }
    // On the first check of a partial lump sum, an amount at or above the partial payment is
    // accepted without a life lookup.
    if (msg_shown == 0 && m.method == method_code::partial_lump_sum && m.fixamount >= m.partial)
        return c;
    // These steps are added whatever msg_shown holds.
    if (lookup(c, m, life_kind::amount).result == 1) {
        c.result = 1;
        add(c, LengthStep::message, QString::fromLatin1(length_msg::amount_too_small));
        add(c, LengthStep::focus_amount);
        add(c, LengthStep::set_flag);
    }
    return c;
}

} // namespace

LengthCheck chk_fld(Module1& m, length_option option, const QString& text, bool joint, int msg_shown)
{
    switch (option) {
    case length_option::number:
        return check_number(m, text, msg_shown);
    case length_option::amount:
        return check_amount(m, text, msg_shown);
    case length_option::life:
        break;
    }
    LengthCheck c;
    // A life check adds no steps beyond the lookup's own message.
    c.result = lookup(c, m, joint ? life_kind::joint : life_kind::single).result;
    return c;
}

QString normalise_entry(const QString& text)
{
    // Text that is not a number is replaced by 0, written as "##0", before chk_negative.
    const QString t = is_number(text) ? text : fmt(0.0, QStringLiteral("##0"));
    return chk_negative(t);
}
