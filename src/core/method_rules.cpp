#include "core/method_rules.h"

#include "core/codes.h"
#include "core/database.h"
#include "core/module1.h"

#include <algorithm>
#include <array>

namespace method_rules {

// ---------------------------------------------------------------------------
// Partial amount and percentage

double read_amount(const QString& text)
{
    if (is_number(text))
        return round_cents(text_to_number(text));
    return num_prefix(text);
}

QString amount_text(const QString& text)
{
    return fmt(text, amount_pattern);
}

QString percent_text(double partial, double curvalue)
{
    if (curvalue == 0)
        throw conv_error("division by zero");
    return fmt(partial / curvalue * 100, QStringLiteral("00.00"));
}

QString amount_from_percent(double percent, double curvalue)
{
    return fmt(num_text(percent * curvalue / 100), amount_pattern);
}

QString raw_amount_from_percent(const QString& percent_text, double curvalue)
{
    return num_text(curvalue * num_prefix(percent_text) / 100);
}

bool percent_computes(double percent)
{
    return percent > 0 && percent < 100;
}

bool percent_refused(const QString& text)
{
    return !is_number(text) || num_prefix(text) >= 100;
}

bool partial_refused(const QString& box_text, double partial, double curvalue)
{
    return !is_number(box_text) || partial >= curvalue;
}

QStringList percent_items()
{
    QStringList items;
    for (int i = 1; i <= 99; ++i)
        items << num_text(i);
    return items;
}

int freq_of_box(int index)
{
    static constexpr std::array<int, 4> codes = {freq_code::monthly, freq_code::quarterly, freq_code::semi_annually,
                                                 freq_code::annually};
    if (index < 0 || index > 3)
        return freq_code::none;
    return codes[static_cast<std::size_t>(index)];
}

// ---------------------------------------------------------------------------
// Start of the periodic payments

std::optional<int> month_number(const QString& text)
{
    // The text read as a date of that month.
    const QString as_date = text + QStringLiteral(",01/2002");
    if (!is_date(as_date))
        return std::nullopt;
    return month_of(to_date(as_date));
}

QStringList month_items()
{
    QStringList items;
    for (int i = 1; i <= 12; ++i)
        items << month_name(i);
    return items;
}

namespace {

const QString& item_at(const QStringList& items, int index)
{
    if (index < 0 || index >= items.size())
        throw conv_error("no such list item");
    return items.at(index);
}

} // namespace

int StartRules::get_num(const StartLists& l) const
{
    const int n = std::min<int>(12, static_cast<int>(l.month_items.size()));
    for (int i = 0; i < n; ++i)
        if (l.month_items.at(i) == l.month_text)
            return i + 1;
    return 1;
}

void StartRules::month_text_from_item(StartLists& l, int index) const
{
    l.month_text = item_at(l.month_items, index);
}

void StartRules::march_cap(StartLists& l) const
{
    const int k = static_cast<int>(l.month_items.indexOf(l.month_text));
    if (k >= 3 && k <= 11)
        try_step([&] { month_text_from_item(l, 2); });
}

double StartRules::year_value(const StartLists& l) const
{
    return num_prefix(l.year_text);
}

void StartRules::set_year_text(StartLists& l, const QString& text) const
{
    l.year_text = text;
    year_change(l);
}

void StartRules::year_change(const StartLists& l) const
{
    follow_texts(l);
}

void StartRules::follow_texts(const StartLists& l) const
{
    try_step([&] {
        const std::optional<int> n = month_number(l.month_text);
        if (!n)
            throw conv_error("no month");
        m_.scndmonth = *n;
    });
    try_step([&] { m_.scndyear = to_int(num_prefix(l.year_text)); });
}

void StartRules::all_months_plus(StartLists& l)
{
    sel_month = get_num(l);
    const int m = sel_month;
    // Without a month after the first payment month the correction stops here.
    if (m <= m_.frstmonth + 1)
        month_text_from_item(l, m_.frstmonth);
    if (m > m_.frstmonth)
        month_text_from_item(l, m - 1);
}

void StartRules::less_month_now(StartLists& l) const
{
    const date_t now = now_time();
    if (l.year_text != plain_text(year_of(now)))
        return;
    const int current = month_of(now);
    for (int i = 0; i < current - 1 && i < l.month_items.size(); ++i) {
        if (l.month_items.at(i) == l.month_text) {
            month_text_from_item(l, current - 1);
            return;
        }
    }
}

void StartRules::over_72(const StartLists& l) const
{
    m_.in_lastyear = year_value(l) == last_year ? 1 : 0;
}

bool StartRules::chk_year(StartLists& l, int& msg_shown) const
{
    if (l.year_items.contains(l.year_text) || msg_shown != 0)
        return false;
    msg_shown = 1;
    set_year_text(l, plain_text(first_year));
    return true;
}

void StartRules::get_month(StartLists& l)
{
    if (l.month_items.isEmpty())
        l.month_items = month_items();
    if (l.month_text.isEmpty() || l.year_text.isEmpty() || came_back == 1 || m_.scndmonth == 0) {
        m_.scndmonth = 1;
        l.month_text = l.month_items.at(0);
        return;
    }
    if (const std::optional<int> n = month_number(l.month_text)) {
        m_.scndmonth = *n;
        return;
    }
    // A text that names no month: the stored month stays and shows its name.
    if (m_.scndmonth < 1 || m_.scndmonth > 12)
        m_.scndmonth = 1;
    l.month_text = month_name(m_.scndmonth);
}

void StartRules::get_year(StartLists& l)
{
    const date_t now = now_time();
    const int F = m_.frstyear;
    date_70_half = 0;
    first_year = year_of(now);
    if (year_of(m_.birthdate) >= 1900) {
        date_70_half = add_months(6, add_years(70, m_.birthdate));
        if (now > date_70_half) {
            last_year = year_of(add_years(1, now));
            rbd_year = last_year;
            if (m_.curage >= 71 && F == last_year) {
                ++last_year;
                ++first_year;
            }
        } else {
            date_70_half = add_years(1, date_70_half);
            last_year = year_of(date_70_half);
            rbd_year = last_year;
            if (F == rbd_year) {
                first_year = rbd_year;
                last_year = rbd_year + 1;
            }
        }
    } else {
        last_year = 100;
    }

    if (!l.year_items.isEmpty()) {
        set_year_text(l, plain_text(m_.scndyear));
    } else {
        first_year = (m_.frstmonth == 12 && F < last_year) ? F + 1 : F;
        for (int y = first_year; y <= last_year; ++y)
            l.year_items << plain_text(y);
        set_year_text(l, plain_text(year_of(now)));
    }

    if (l.month_text.isEmpty() || l.year_text.isEmpty() || came_back == 1 || m_.scndmonth == 0) {
        const QString first = l.year_items.value(0);
        try_step([&] { m_.scndyear = to_int(num_prefix(first)); });
        set_year_text(l, first);
    } else {
        try_step([&] { m_.scndyear = to_int(num_prefix(l.year_text)); });
    }
}

void StartRules::month_click(StartLists& l, int& msg_shown)
{
    if (!click_busy) {
        click_busy = true;
        msg_shown = 0;
        sel_month = get_num(l);
        less_month_now(l);
        over_72(l);
        const int F = m_.frstyear;
        const int R = rbd_year;
        const int L = last_year;
        const double y = year_value(l);
        const auto after_first = [&] { try_step([&] { all_months_plus(l); }); };
        if (m_.curage > 70.5) {
            if ((F < R && y < R) || (F == R && y == R))
                after_first();
            // F < R with y = R, and F = R with a later year: no correction.
        } else {
            if (y == L && m_.in_lastyear == 1)
                try_step([&] { month_text_from_item(l, get_num(l) - 1); });
            if (F == R - 1) {
                if (y != R)
                    after_first();
            } else if (F < R - 1) {
                if (y == F) {
                    after_first();
                } else if (y == R) {
                    // The deadline year: no later than March.
                    march_cap(l);
                }
            } else if (F == R) {
                if (y == R)
                    after_first();
            }
        }
    }
    click_busy = false;
    follow_texts(l);
}

void StartRules::year_click(StartLists& l, int& msg_shown)
{
    msg_shown = 0;
    const int m = get_num(l);
    less_month_now(l);
    over_72(l);
    const int F = m_.frstyear;
    const int R = rbd_year;
    const int L = last_year;
    const double y = year_value(l);
    if (F + 1 == L)
        try_step([&] { month_text_from_item(l, m - 1); });
    if (F < L - 1 && y == R)
        march_cap(l);
    follow_texts(l);
}

void StartRules::propose(StartLists& l) const
{
    const int month = m_.frstmonth == 12 ? 1 : m_.frstmonth + 1;
    l.month_text = month_name(month);
    set_year_text(l, plain_text(m_.frstmonth == 12 ? m_.frstyear + 1 : m_.frstyear));
    m_.scndmonth = month;
    m_.scndyear = to_int(num_prefix(l.year_text));
}

void StartRules::month_typed_leave(StartLists& l, int& msg_shown)
{
    if (const std::optional<int> n = month_number(l.month_text)) {
        l.month_text = month_name(*n);
        month_click(l, msg_shown);
        return;
    }
    if (m_.scndmonth < 1 || m_.scndmonth > 12)
        m_.scndmonth = 1;
    l.month_text = month_name(m_.scndmonth);
    msg_shown = 1;
}

bool StartRules::year_leave(StartLists& l, int& msg_shown, bool typed)
{
    if (typed && l.year_items.contains(l.year_text))
        year_click(l, msg_shown);
    return chk_year(l, msg_shown);
}

// ---------------------------------------------------------------------------
// Checks of Next

int nearest_age(date_t birthdate, date_t now, int& month_diff)
{
    month_diff = month_of(now) - month_of(birthdate);
    return to_int(static_cast<double>(year_of(now) - year_of(birthdate)) + month_diff / 12.0);
}

double life_end_age(Recordset& lifexp, int age)
{
    lifexp.move_first();
    lifexp.find_first(QStringLiteral("age=") + plain_text(age));
    if (lifexp.no_match())
        return 0;
    return lifexp.field(QStringLiteral("age")).toDouble() + lifexp.field(QStringLiteral("multiple")).toDouble();
}

int start_age(int scndyear, date_t birthdate, int month_diff)
{
    return to_int(static_cast<double>(scndyear - year_of(birthdate)) + month_diff / 12.0);
}

bool start_after_first(int scndyear, int scndmonth, int frstyear, int frstmonth)
{
    return scndyear > frstyear || (scndyear == frstyear && scndmonth > frstmonth);
}

int age_at_first_payment(date_t birthdate, int frstmonth, int frstyear)
{
    int age = frstyear - year_of(birthdate);
    if (frstmonth < month_of(birthdate))
        --age;
    return age;
}

std::optional<double> minimum_distribution(Module1& m, int start_year)
{
    const date_t day_70_half = add_months(6, add_years(70, m.birthdate));
    const date_t first_payment = make_date(m.frstyear, m.frstmonth, 1);
    if (first_payment < day_70_half || start_year <= m.frstyear)
        return std::nullopt;
    if (!m.rslifexp)
        return std::nullopt;
    Recordset& rs = *m.rslifexp;
    rs.move_first();
    rs.find_first(QStringLiteral("age=") + plain_text(age_at_first_payment(m.birthdate, m.frstmonth, m.frstyear)));
    if (rs.no_match())
        return std::nullopt;
    const double multiple = rs.field(QStringLiteral("multiple")).toDouble();
    if (!(multiple > 0))
        return std::nullopt;
    return m.curvalue / multiple;
}

namespace {

NextResult message(const QString& text, focus_to focus, bool sets_msg_shown = false)
{
    NextResult r;
    r.action = next_action::message;
    r.text = text;
    r.focus = focus;
    r.sets_msg_shown = sets_msg_shown;
    return r;
}

NextResult action(next_action a, focus_to focus = focus_to::none)
{
    NextResult r;
    r.action = a;
    r.focus = focus;
    return r;
}

NextResult partial_checks(Module1& m, const QString& partial_text, const QString& year_text, int& month_diff,
                          const std::function<int(const QString&)>& ask)
{
    if (!is_number(partial_text))
        return action(next_action::partial_msg);
    if (m.partial == 0)
        return message(invalid_partial_certain, focus_to::txtpartial, true);
    if (m.freq == freq_code::none)
        return message(invalid_frequency, focus_to::chkpartial0, true);
    if (m.partial >= m.curvalue)
        return action(next_action::partial_msg);

    m.curage = nearest_age(m.birthdate, now_time(), month_diff);
    m.lifeendage = m.rslifexp ? life_end_age(*m.rslifexp, m.partage) : 0;
    const int age_at_start = start_age(m.scndyear, m.birthdate, month_diff);

    if (m.curage > m.lifeendage && m.curage >= 70)
        return message(beyond_life_70, focus_to::cmbscnyear);
    if (age_at_start > m.lifeendage && m.curage < 70) {
        if (ask(beyond_life_question) == 1)
            return action(next_action::nothing, focus_to::cmbscnyear);
        if (age_at_start > 100)
            return message(beyond_100, focus_to::cmbscnyear);
        // NO waives the life expectancy warning only; the checks below still run.
    }

    if (!start_after_first(m.scndyear, m.scndmonth, m.frstyear, m.frstmonth))
        return message(start_before_first, focus_to::cmbscnyear);

    int start_year = m.scndyear;
    try_step([&] { start_year = to_int(num_prefix(year_text)); });
    if (const std::optional<double> minimum = minimum_distribution(m, start_year))
        if (m.partial < *minimum)
            return message(below_minimum, focus_to::txtpartial);

    return action(next_action::show_frmdist3);
}

} // namespace

NextResult next_screen(Module1& m, const QString& partial_text, const QString& year_text, int& month_diff,
                       const std::function<int(const QString&)>& ask)
{
    switch (m.method) {
    case method_code::lump_sum:
        return action(next_action::show_frmdrate);
    case method_code::periodic:
        if (m.freq == freq_code::none)
            return message(invalid_frequency, focus_to::chkperiod0, true);
        // Periodic payments have no partial amount, and their life expectancy
        // is looked up at the participant's age at the first payment.
        m.partial = 0;
        m.partage = age_at_first_payment(m.birthdate, m.frstmonth, m.frstyear);
        return action(next_action::show_frmdist3);
    case method_code::partial_lump_sum:
        return partial_checks(m, partial_text, year_text, month_diff, ask);
    default:
        return {};
    }
}

} // namespace method_rules
