#include "core/commencement.h"

#include "core/module1.h"

namespace commencement {

namespace {

const QString kEmptyBirth = QStringLiteral("__/__/____");

// A year list of no more than this many years is the one of a participant
// whose 70 1/2 lies behind: this year and the deadline year.
constexpr qsizetype kShortYearList = 2;

// Entry i of a list; a position outside the list fails like a conversion.
QString entry(const QStringList& list, int i)
{
    if (i < 0 || i >= list.size())
        throw conv_error("list index out of range");
    return list.at(i);
}

// The entry of `month` (1 to 12) in the month list.
QString month_entry(const CommencementPage& p, int month)
{
    return entry(p.month_items, month_index(month));
}

// Position (from 0) of the first of the twelve month entries equal to the
// month text, -1 when none is.
int listed_month(const CommencementPage& p)
{
    const int n = static_cast<int>(std::min<qsizetype>(p.month_items.size(), limits::months_per_year));
    for (int i = 0; i < n; ++i)
        if (p.month_items.at(i) == p.month_text)
            return i;
    return -1;
}

int now_year()
{
    return year_of(now_time());
}
int now_month()
{
    return month_of(now_time());
}

// The message of a refused birth text; empty when it is accepted.
QString birth_message(const TypedBirth& b)
{
    if (!b.date)
        return invalid_birth();
    if (b.age < limits::youngest_participant)
        return too_young();
    return QString();
}

// The month click rule without the flag and the re-entry guard.
void month_rules(Module1& m, CommencementPage& p)
{
    int mon = 1;
    try_step([&] { mon = get_num(p); });
    // A month before the birth month in the current year moves the year on.
    try_step([&] {
        if (p.year_text == plain_text(now_year()) && mon < month_of(m.birthdate)
            && p.year_items.size() > kShortYearList)
            p.year_text = plain_text(text_to_number(p.year_text) + 1);
    });
    try_step([&] { less_month_now(p); });
    try_step([&] { set_last_year_and_cap_month(m, p); });
    try_step([&] { p.age_text = plain_text(cmp_birth(m, p)); });
    // The month kept is made the list's selected entry: up to March in the
    // last year, from April on in the first.
    try_step([&] {
        if (text_to_number(p.year_text) == p.last_year && m.in_lastyear) {
            if (!after_deadline_month(mon))
                p.month_text = month_entry(p, mon);
            for (int month = 1; month <= limits::deadline_month; ++month)
                if (p.month_text == month_entry(p, month)) {
                    p.month_selected = month_index(month);
                    break;
                }
        }
    });
    try_step([&] {
        if (text_to_number(p.year_text) == p.first_year && !m.in_lastyear) {
            for (int month = limits::deadline_month + 1; month <= limits::december; ++month)
                if (p.month_text == month_entry(p, month)) {
                    p.month_selected = month_index(month);
                    break;
                }
        }
    });
}

// The year click rule without the flag.
void year_rules(Module1& m, CommencementPage& p)
{
    try_step([&] { less_month_now(p); });
    try_step([&] { set_last_year_and_cap_month(m, p); });
    try_step([&] { p.age_text = plain_text(cmp_birth(m, p)); });
}

} // namespace

QString invalid_birth()
{
    return QStringLiteral("Invalid birth date.");
}
QString too_young()
{
    return QStringLiteral("The current age should be at least 16 years!");
}
QString invalid_month()
{
    return QStringLiteral("Invalid month that you wish to begin payments.");
}
QString invalid_balance()
{
    return QStringLiteral("Invalid present value of the account.");
}

void load(Module1& m, CommencementPage& p)
{
    p.balance_text.clear();
    p.birth_text = kEmptyBirth;
    p.month_selected = -1;
    p.msg_shown = false;
    m.frstmonth = now_month();
    p.age_text = m.curage != 0 ? plain_text(m.curage) : QString();
    p.date_70_half = 0;
    get_month(m, p);
    get_year(m, p);
}

RuleOutcome chk_birth(Module1& m, CommencementPage& p)
{
    const TypedBirth b = read_typed_birth(p.birth_text, now_time());
    if (b.text)
        p.birth_text = *b.text;
    // A real date is stored, also when the age is too low.
    if (b.date) {
        p.cur_age = b.age;
        m.curage = b.age;
        m.birthdate = *b.date;
        p.age_text = plain_text(m.curage);
    }
    const QString message = birth_message(b);
    if (message.isEmpty()) {
        get_year(m, p);
        return RuleOutcome::none();
    }
    return RuleOutcome::refusal(p.msg_shown, message, input_target::birth);
}

int cmp_birth(const Module1& m, const CommencementPage& p)
{
    return to_int(age_birth_month_reached(m.birthdate, text_to_number(p.year_text), get_num(p)));
}

void get_year(const Module1& m, CommencementPage& p)
{
    const date_t now = now_time();
    p.date_70_half = 0;
    p.first_year = year_of(now);
    if (!has_birth_date(m.birthdate)) {
        p.last_year = limits::no_birth_last_year;
    } else {
        const Deadline d = deadline(m.birthdate, now);
        p.last_year = d.year;
        if (!d.passed)
            p.date_70_half = add_years(1, d.day_70_half);
    }
    p.year_items.clear();
    for (int y = p.first_year; y <= p.last_year; ++y)
        p.year_items << plain_text(y);
    p.year_text = plain_text(year_of(now));
}

void set_last_year_and_cap_month(Module1& m, CommencementPage& p)
{
    if (text_to_number(p.year_text) != p.last_year) {
        m.in_lastyear = false;
        return;
    }
    m.in_lastyear = true;
    for (int month = limits::deadline_month + 1; month <= limits::december; ++month)
        if (p.month_text == month_entry(p, month)) {
            p.month_text = month_entry(p, limits::deadline_month);
            return;
        }
}

void less_month_now(CommencementPage& p)
{
    const date_t now = now_time();
    if (p.year_text != plain_text(year_of(now)))
        return;
    for (int month = 1; month < month_of(now); ++month)
        if (p.month_text == month_entry(p, month))
            p.month_text = month_entry(p, month_of(now));
}

void get_month(const Module1& m, CommencementPage& p)
{
    p.month_items.clear();
    for (int month = 1; month <= limits::months_per_year; ++month)
        p.month_items << month_name(month);
    p.month_text = month_entry(p, m.frstmonth);
}

int get_num(const CommencementPage& p)
{
    const int i = listed_month(p);
    return i < 0 ? 1 : i + 1;
}

RuleOutcome chk_year(CommencementPage& p)
{
    if (p.year_items.contains(p.year_text) || p.msg_shown)
        return RuleOutcome::none();
    p.year_text = plain_text(p.first_year);
    return RuleOutcome::repair(input_target::first_year);
}

RuleOutcome chk_frstmon(const Module1& m, CommencementPage& p)
{
    if (listed_month(p) >= 0 || p.msg_shown)
        return RuleOutcome::none();
    // The stored month comes back, shown by its name, with the current year.
    try_step([&] { p.month_text = month_entry(p, m.frstmonth); });
    try_step([&] { p.year_text = fmt(now_year(), QStringLiteral("##0")); });
    return RuleOutcome::repair(input_target::first_month);
}

void balance_cleanup(Module1& m, CommencementPage& p)
{
    try_step([&] {
        if (!is_number(p.balance_text))
            p.balance_text = fmt(0.0, QStringLiteral("##0"));
    });
    try_step([&] { p.balance_text = chk_negative(p.balance_text); });
    try_step([&] { p.balance_text = fmt(p.balance_text, QStringLiteral("###,###,##0.00")); });
    try_step([&] { m.curvalue = text_to_number(fmt(p.balance_text, QStringLiteral("##0.00"))); });
}

RuleOutcome birth_leave(Module1& m, CommencementPage& p)
{
    const RuleOutcome o = chk_birth(m, p);
    try_step([&] { m.frstmonth = now_month(); });
    try_step([&] { p.month_text = month_entry(p, now_month()); });
    return o;
}

RuleOutcome month_click(Module1& m, CommencementPage& p)
{
    if (p.click_busy) {
        p.click_busy = false;
        return RuleOutcome::none();
    }
    p.click_busy = true;
    month_rules(m, p);
    p.click_busy = false;
    return RuleOutcome::cleared();
}

RuleOutcome year_click(Module1& m, CommencementPage& p)
{
    year_rules(m, p);
    return RuleOutcome::cleared();
}

RuleOutcome month_leave(Module1& m, CommencementPage& p, bool typed)
{
    const RuleOutcome o = chk_frstmon(m, p);
    if (o.focus == input_target::none && typed && listed_month(p) >= 0)
        month_rules(m, p);
    return o;
}

RuleOutcome year_leave(Module1& m, CommencementPage& p, bool typed)
{
    const RuleOutcome o = chk_year(p);
    if (o.focus == input_target::none && typed && p.year_items.contains(p.year_text))
        year_rules(m, p);
    return o;
}

bool first_payment_ok(const CommencementPage& p)
{
    const int mi = listed_month(p);
    if (mi < 0)
        return false;
    const int mon = mi + 1;
    int y = 0;
    if (!try_step([&] { y = to_int(p.year_text); }))
        return false;
    const int ny = now_year();
    if (y < ny || (y == ny && mon < now_month()))
        return false; // in the past
    // The deadline: March of the last year offered, once a birth date is known.
    if (p.last_year >= p.first_year && (y > p.last_year || (y == p.last_year && after_deadline_month(mon))))
        return false;
    return true;
}

RuleOutcome chk_fields(const Module1& m, const CommencementPage& p)
{
    const auto refuse = [&](const QString& message, input_target focus) {
        return RuleOutcome::refusal(p.msg_shown, message, focus);
    };
    if (!first_payment_ok(p))
        return refuse(invalid_month(), input_target::first_month);
    if (!is_number(p.balance_text) || m.curvalue == 0 || m.curvalue > limits::largest_balance)
        return refuse(invalid_balance(), input_target::balance);
    if (p.birth_text == kEmptyBirth)
        return refuse(invalid_birth(), input_target::birth);
    // A refused birth date never passes, whatever became of the flag since.
    const QString birth = birth_message(read_typed_birth(p.birth_text, now_time()));
    if (!birth.isEmpty())
        return refuse(birth, input_target::birth);
    if (!try_step([&] { to_int(p.age_text); }))
        return refuse(invalid_birth(), input_target::birth);
    return RuleOutcome::none();
}

void edit_date(Module1& m, const CommencementPage& p)
{
    const int month = get_num(p);
    const int year = to_int(p.year_text);
    const int age = to_int(p.age_text);
    m.frstmonth = month;
    m.frstyear = year;
    m.partage = age;
}

RuleOutcome go_next(Module1& m, const CommencementPage& p)
{
    RuleOutcome o = chk_fields(m, p);
    if (o.refused)
        return o;
    // A message still pending stops Next silently.
    o.refused = p.msg_shown;
    if (!o.refused)
        o.refused = !try_step([&] { edit_date(m, p); });
    return o;
}

} // namespace commencement
