#include "core/commencement.h"

#include "core/module1.h"

namespace commencement {

namespace {

const QString kEmptyBirth = QStringLiteral("__/__/____");

// Entry i of a list; a position outside the list fails like a conversion.
QString entry(const QStringList& list, int i)
{
    if (i < 0 || i >= list.size())
        throw conv_error("list index out of range");
    return list.at(i);
}

// Character at position pos (from 1) of the birth text; "_" beyond its end.
QString at(const QString& text, int pos)
{
    return pos <= text.size() ? text.mid(pos - 1, 1) : QStringLiteral("_");
}

QString part(const QString& text, int pos, int len)
{
    QString s;
    for (int i = 0; i < len; ++i)
        s += at(text, pos + i);
    return s;
}

// Position (from 0) of the first of the twelve month entries equal to the
// month text, -1 when none is.
int month_index(const CommencementPage& p)
{
    const int n = static_cast<int>(std::min<qsizetype>(p.month_items.size(), 12));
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

// The month click rule without the flag and the re-entry guard.
void month_rules(CommencementPage& p)
{
    const Module1& m = module1();
    int mon = 1;
    try_step([&] { mon = get_num(p); });
    // A month before the birth month in the current year moves the year on.
    try_step([&] {
        if (p.year_text == plain_text(now_year()) && mon < month_of(m.birthdate) && p.year_items.size() > 2)
            p.year_text = plain_text(text_to_number(p.year_text) + 1);
    });
    try_step([&] { less_month_now(p); });
    try_step([&] { over_72(p); });
    try_step([&] { p.age_text = plain_text(cmp_birth(p)); });
    try_step([&] {
        if (text_to_number(p.year_text) == p.last_year && module1().in_lastyear == 1) {
            if (mon <= 3)
                p.month_text = entry(p.month_items, mon - 1);
            for (int i = 0; i <= 2; ++i)
                if (p.month_text == entry(p.month_items, i)) {
                    p.month_selected = i;
                    break;
                }
        }
    });
    try_step([&] {
        if (text_to_number(p.year_text) == p.first_year && module1().in_lastyear == 0) {
            for (int i = 3; i <= 11; ++i)
                if (p.month_text == entry(p.month_items, i)) {
                    p.month_selected = i;
                    break;
                }
        }
    });
}

// The year click rule without the flag.
void year_rules(CommencementPage& p)
{
    try_step([&] { less_month_now(p); });
    try_step([&] { over_72(p); });
    try_step([&] { p.age_text = plain_text(cmp_birth(p)); });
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

BirthCheck check_birth(const QString& birth_text)
{
    BirthCheck r;
    r.message = invalid_birth();
    const QString mm = part(birth_text, 1, 2);
    const QString dd = part(birth_text, 4, 2);
    const QString c9 = at(birth_text, 9);
    const QString c10 = at(birth_text, 10);
    const QString blank = QStringLiteral("_");
    QString yy;
    if (c9 == blank && c10 == blank)
        yy = QStringLiteral("19") + part(birth_text, 7, 2); // two digits: a year of the 1900s
    else if (c9 == blank || c10 == blank)
        return r;
    else
        yy = part(birth_text, 7, 4);
    if (mm == QStringLiteral("__") || dd == QStringLiteral("__") || yy.mid(2, 2) == QStringLiteral("__"))
        return r;
    const QString t = mm + QStringLiteral("/") + dd + QStringLiteral("/") + yy;
    const QString written = fmt(t, QStringLiteral("m/d/yyyy"));
    if (!is_date(written))
        return r;
    const date_t b = to_date(written);
    r.text = t;
    if (year_of(b) != num_prefix(yy) || month_of(b) != num_prefix(mm) || day_of(b) != num_prefix(dd))
        return r;
    const date_t now = now_time();
    int n = static_cast<int>(year_of(now) - num_prefix(yy));
    if (n <= 0 || n > 100)
        return r;
    const double md = month_of(now) - num_prefix(mm);
    if (md < 0 || (md == 0 && day_of(now) <= num_prefix(dd)))
        n -= 1; // the birthday itself is not yet reached
    r.is_date = true;
    r.date = b;
    r.age = n;
    if (n < 16) {
        r.message = too_young();
        return r;
    }
    r.ok = true;
    r.message.clear();
    return r;
}

void load(CommencementPage& p)
{
    Module1& m = module1();
    p.balance_text.clear();
    p.birth_text = kEmptyBirth;
    p.month_selected = -1;
    p.msg_shown = 0;
    m.frstmonth = now_month();
    p.age_text = m.curage != 0 ? plain_text(m.curage) : QString();
    p.date_70_half = 0;
    get_month(p);
    get_year(p);
}

Reply chk_birth(CommencementPage& p)
{
    Module1& m = module1();
    m.msgtext = invalid_birth();
    const BirthCheck b = check_birth(p.birth_text);
    if (!b.text.isEmpty())
        p.birth_text = b.text;
    if (b.is_date) {
        p.cur_age = b.age;
        m.curage = b.age;
        m.birthdate = b.date;
        p.age_text = plain_text(m.curage);
    }
    if (b.ok) {
        get_year(p);
        return {};
    }
    m.msgtext = b.message;
    Reply r;
    if (p.msg_shown == 0) {
        p.msg_shown = 1;
        r.show = true;
        r.focus = Input::birth;
    }
    return r;
}

int cmp_birth(const CommencementPage& p)
{
    const Module1& m = module1();
    double age = text_to_number(p.year_text) - year_of(m.birthdate);
    if (get_num(p) < month_of(m.birthdate))
        age -= 1;
    return to_int(age);
}

void get_year(CommencementPage& p)
{
    const Module1& m = module1();
    const date_t now = now_time();
    p.date_70_half = 0;
    p.first_year = year_of(now);
    if (year_of(m.birthdate) < 1900) {
        p.last_year = 100;
    } else {
        const date_t h = add_months(6, add_years(70, m.birthdate));
        if (now > h) {
            p.last_year = year_of(add_years(1, now));
        } else {
            p.date_70_half = add_years(1, h);
            p.last_year = year_of(p.date_70_half);
        }
    }
    p.year_items.clear();
    for (int y = p.first_year; y <= p.last_year; ++y)
        p.year_items << plain_text(y);
    p.year_text = plain_text(year_of(now));
}

void over_72(CommencementPage& p)
{
    Module1& m = module1();
    if (text_to_number(p.year_text) != p.last_year) {
        m.in_lastyear = 0;
        return;
    }
    m.in_lastyear = 1;
    for (int i = 3; i <= 11; ++i)
        if (p.month_text == entry(p.month_items, i)) {
            p.month_text = entry(p.month_items, 2);
            return;
        }
}

void less_month_now(CommencementPage& p)
{
    const date_t now = now_time();
    if (p.year_text != plain_text(year_of(now)))
        return;
    for (int i = 0; i <= month_of(now) - 2; ++i)
        if (p.month_text == entry(p.month_items, i))
            p.month_text = entry(p.month_items, month_of(now) - 1);
}

void get_month(CommencementPage& p)
{
    p.month_items.clear();
    for (int i = 1; i <= 12; ++i)
        p.month_items << month_name(i);
    p.month_text = entry(p.month_items, module1().frstmonth - 1);
}

int get_num(const CommencementPage& p)
{
    const int i = month_index(p);
    return i < 0 ? 1 : i + 1;
}

Reply chk_year(CommencementPage& p)
{
    if (p.year_items.contains(p.year_text) || p.msg_shown != 0)
        return {};
    p.msg_shown = 1;
    p.year_text = plain_text(p.first_year);
    return {false, Input::year};
}

Reply chk_frstmon(CommencementPage& p)
{
    if (month_index(p) >= 0 || p.msg_shown != 0)
        return {};
    p.msg_shown = 1;
    // The stored month comes back, shown by its name, with the current year.
    try_step([&] { p.month_text = entry(p.month_items, module1().frstmonth - 1); });
    try_step([&] { p.year_text = fmt(now_year(), QStringLiteral("##0")); });
    return {false, Input::month};
}

void balance_cleanup(CommencementPage& p)
{
    try_step([&] {
        if (!is_number(p.balance_text))
            p.balance_text = fmt(0.0, QStringLiteral("##0"));
    });
    try_step([&] { p.balance_text = chk_negative(p.balance_text); });
    try_step([&] { p.balance_text = fmt(p.balance_text, QStringLiteral("###,###,##0.00")); });
    try_step([&] { module1().curvalue = text_to_number(fmt(p.balance_text, QStringLiteral("##0.00"))); });
}

Reply birth_leave(CommencementPage& p)
{
    const Reply r = chk_birth(p);
    try_step([&] { module1().frstmonth = now_month(); });
    try_step([&] { p.month_text = entry(p.month_items, now_month() - 1); });
    return r;
}

void month_click(CommencementPage& p)
{
    if (p.click_busy) {
        p.click_busy = false;
        return;
    }
    p.click_busy = true;
    p.msg_shown = 0;
    month_rules(p);
    p.click_busy = false;
}

void year_click(CommencementPage& p)
{
    p.msg_shown = 0;
    year_rules(p);
}

Reply month_leave(CommencementPage& p, bool typed)
{
    const Reply r = chk_frstmon(p);
    if (r.focus == Input::none && typed && month_index(p) >= 0)
        month_rules(p);
    return r;
}

Reply year_leave(CommencementPage& p, bool typed)
{
    const Reply r = chk_year(p);
    if (r.focus == Input::none && typed && p.year_items.contains(p.year_text))
        year_rules(p);
    return r;
}

bool first_payment_ok(const CommencementPage& p)
{
    const int mi = month_index(p);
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
    if (p.last_year >= p.first_year && (y > p.last_year || (y == p.last_year && mon > 3)))
        return false;
    return true;
}

int chk_fields(CommencementPage& p, Reply& reply)
{
    Module1& m = module1();
    auto refuse = [&](const QString& message, Input focus) {
        if (p.msg_shown == 0) {
            m.msgtext = message;
            reply.show = true;
            p.msg_shown = 1;
            reply.focus = focus;
        }
        return 1;
    };
    if (!first_payment_ok(p))
        return refuse(invalid_month(), Input::month);
    if (!is_number(p.balance_text) || m.curvalue == 0)
        return refuse(invalid_balance(), Input::balance);
    if (p.birth_text == kEmptyBirth)
        return refuse(invalid_birth(), Input::birth);
    // A refused birth date never passes, whatever became of the flag since.
    const BirthCheck b = check_birth(p.birth_text);
    if (!b.ok)
        return refuse(b.message, Input::birth);
    if (!try_step([&] { to_int(p.age_text); }))
        return refuse(invalid_birth(), Input::birth);
    return 0;
}

void edit_date(const CommencementPage& p)
{
    Module1& m = module1();
    const int month = get_num(p);
    const int year = to_int(p.year_text);
    const int age = to_int(p.age_text);
    m.frstmonth = month;
    m.frstyear = year;
    m.partage = age;
}

bool go_next(CommencementPage& p, Reply& reply)
{
    if (chk_fields(p, reply) != 0 || p.msg_shown != 0)
        return false;
    return try_step([&] { edit_date(p); });
}

} // namespace commencement
