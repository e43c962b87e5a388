/*
 * Rules of the method step: converting between the partial lump sum amount and its percentage,
 * choosing the start month and year of periodic payments after a partial lump sum, and the checks
 * run on Next. StartPage holds the screen's texts and lists. The functions correct those texts and
 * then call follow_texts, which copies them into the scenario's scndmonth and scndyear, so the
 * texts lead and the scenario follows. get_month and get_year fill the lists and pick the first
 * selection. month_click and year_click apply the calendar corrections after each choice.
 * next_screen branches on the method and, for a partial lump sum, runs its checks in a fixed order
 * and stops at the first refusal.
 */
#include "core/method_rules.h"

#include "core/codes.h"
#include "core/database.h"
#include "core/module1.h"
#include "core/start_calendar.h"

#include <algorithm>
#include <array>

namespace method_rules {

// ---------------------------------------------------------------------------
// Partial amount and percentage

namespace {
// The whole balance as a percentage: the partial amount stays below it.
constexpr double kWholeBalance = 100;
} // namespace

double read_amount(const QString& text)
{
    // A number is rounded to cents; any other text gives whatever num_prefix reads from it.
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
    // A zero balance throws conv_error instead of dividing. A partial of 2500 against a balance of
    // 10000 gives 25, formatted with the pattern "00.00".
    if (curvalue == 0)
        throw conv_error("division by zero");
    return fmt(partial / curvalue * kWholeBalance, QStringLiteral("00.00"));
}

QString amount_from_percent(double percent, double curvalue)
{
    // For example, 25 percent of 10000 gives 2500, formatted with amount_pattern.
    return fmt(num_text(percent * curvalue / kWholeBalance), amount_pattern);
}

QString raw_amount_from_percent(const QString& percent_text, double curvalue)
{
    // Reads the leading number of the percent text: "12.5" against 8000 gives 1000, unformatted.
    return num_text(curvalue * num_prefix(percent_text) / kWholeBalance);
}

bool percent_computes(double percent)
{
    // Both ends are excluded, so neither 0 nor 100 computes an amount.
    return percent > 0 && percent < kWholeBalance;
}

bool percent_refused(const QString& text)
{
    // Unlike percent_computes, this does not refuse 0; it refuses non-numbers and anything from
    // 100 up.
    return !is_number(text) || num_prefix(text) >= kWholeBalance;
}

bool partial_refused(const QString& box_text, double partial, double curvalue)
{
    // A partial equal to the whole balance is refused as well.
    return !is_number(box_text) || partial >= curvalue;
}

QStringList percent_items()
{
    QStringList items;
    // Gives the items "1" to "99"; 100 is never offered.
    for (int i = 1; i < kWholeBalance; ++i)
        items << num_text(i);
    return items;
}

freq_code freq_of_box(int index)
{
    static constexpr std::array<freq_code, 4> codes = {freq_code::monthly, freq_code::quarterly, freq_code::semi_annually,
                                                 freq_code::annually};
    // Box indexes 0 to 3 map in the order monthly, quarterly, semi-annually, annually; any other
    // index gives none.
    if (index < 0 || index >= static_cast<int>(codes.size()))
        return freq_code::none;
    return codes[static_cast<std::size_t>(index)];
}

// ---------------------------------------------------------------------------
// Start of the periodic payments

std::optional<int> month_number(const QString& text)
{
    // The text read as a date of that month.
    const QString as_date = text + QStringLiteral(",01/2002");
    // A text that does not form a date with the fixed suffix names no month.
    if (!is_date(as_date))
        return std::nullopt;
    return month_of(to_date(as_date));
}

QStringList month_items()
{
    QStringList items;
    // Item i holds month i+1, which item_at and get_num rely on.
    for (int month = 1; month <= limits::months_per_year; ++month)
        items << month_name(month);
    return items;
}

namespace {

const QString& item_at(const QStringList& items, int index)
{
    // An index outside the list throws conv_error rather than reading past it.
    if (index < 0 || index >= items.size())
        throw conv_error("no such list item");
    return items.at(index);
}

void month_text_from_item(StartPage& s, int index)
{
    s.month_text = item_at(s.month_items, index);
}

double year_value(const StartPage& s)
{
    return num_prefix(s.year_text);
}

// The scenario's start follows the month and year texts.
void follow_texts(Module1& m, const StartPage& s)
{
    // If the month text names no month, the step throws before scndmonth is written, so the stored
    // month stays. The year is set in its own step.
    try_step([&] {
        const std::optional<int> n = month_number(s.month_text);
        if (!n)
            throw conv_error("no month");
        m.scndmonth = *n;
    });
    try_step([&] { m.scndyear = to_int(num_prefix(s.year_text)); });
}

void set_year_text(Module1& m, StartPage& s, const QString& text)
{
    s.year_text = text;
    // Every change of the year text goes through year_change, which keeps the scenario in step
    // with the texts.
    year_change(m, s);
}

// In the deadline year a month April to December becomes March.
void march_cap(StartPage& s)
{
    // k+1 is the shown month's number. A text that is not in the list gives -1 and is left alone.
    const int k = static_cast<int>(s.month_items.indexOf(s.month_text));
    if (k >= 0 && k < limits::months_per_year && after_deadline_month(k + 1))
        try_step([&] { month_text_from_item(s, month_index(limits::deadline_month)); });
}

// A stored month outside the year reads as January.
void keep_month_in_year(Module1& m)
{
    // For example, 0 or 13 becomes 1.
    if (m.scndmonth < 1 || m.scndmonth > limits::december)
        m.scndmonth = 1;
}

} // namespace

int get_num(const StartPage& s)
{
    // Searches at most twelve items and returns the 1-based position. A text that is not found
    // gives 1, January.
    const int n = std::min<int>(limits::months_per_year, static_cast<int>(s.month_items.size()));
    for (int i = 0; i < n; ++i)
        if (s.month_items.at(i) == s.month_text)
            return i + 1;
    return 1;
}

void all_months_plus(const Module1& m, StartPage& s)
{
    // Both tests below use this month, read before any change. With frstmonth 5, March (3) becomes
    // June, item 5. June stays June. August is rewritten as August, item 7. So a month not after
    // the first payment month moves to the month after it.
    s.sel_month = get_num(s);
    const int month = s.sel_month;
    // Without a month after the first payment month the correction stops here.
    if (month <= m.frstmonth + 1)
        month_text_from_item(s, m.frstmonth);
    if (month > m.frstmonth)
        month_text_from_item(s, month - 1);
}

void less_month_now(StartPage& s)
{
    const date_t now = now_time();
    // Acts only while the current year is shown. A shown month whose item lies before the current
    // month's item is replaced by that item.
    if (s.year_text != plain_text(year_of(now)))
        return;
    const int current = month_of(now);
    for (int i = 0; i < month_index(current) && i < s.month_items.size(); ++i) {
        if (s.month_items.at(i) == s.month_text) {
            month_text_from_item(s, month_index(current));
            return;
        }
    }
}

void set_last_year(Module1& m, const StartPage& s)
{
    // True only when the shown year equals last_year.
    m.in_lastyear = year_value(s) == s.last_year;
}

RuleOutcome chk_year(Module1& m, StartPage& s, bool msg_shown)
{
    // A listed year, or a message already pending, changes nothing. Otherwise the text is reset to
    // first_year and the start year box is repaired.
    if (s.year_items.contains(s.year_text) || msg_shown)
        return RuleOutcome::none();
    set_year_text(m, s, plain_text(s.first_year));
    return RuleOutcome::repair(input_target::start_year);
}

void get_month(Module1& m, StartPage& s)
{
    // The month list is filled once, on the first call.
    if (s.month_items.isEmpty())
        s.month_items = month_items();
    // A missing text, a return to the screen or no stored month starts the choice at January, the
    // first item.
    if (s.month_text.isEmpty() || s.year_text.isEmpty() || s.came_back || m.scndmonth == 0) {
        m.scndmonth = 1;
        s.month_text = s.month_items.at(0);
        return;
    }
    if (const std::optional<int> n = month_number(s.month_text)) {
        m.scndmonth = *n;
        return;
    }
    // A text that names no month: the stored month stays and shows its name.
    keep_month_in_year(m);
    s.month_text = month_name(m.scndmonth);
}

void get_year(Module1& m, StartPage& s)
{
    const date_t now = now_time();
    const int F = m.frstyear;
    s.date_70_half = 0;
    s.first_year = year_of(now);
    // Without a birth date, the last year is the fixed no_birth_last_year. With one, the deadline
    // sets the last year and the 70½ day. A passed deadline, for someone older than 70½ whose
    // first payment falls in that year, shifts the range one year later. A deadline not yet passed
    // moves the 70½ day a year on, and if F is the deadline year the range becomes that year and
    // the next.
    if (has_birth_date(m.birthdate)) {
        const Deadline d = deadline(m.birthdate, now);
        s.date_70_half = d.day_70_half;
        s.last_year = d.year;
        s.rbd_year = s.last_year;
        if (d.passed) {
            if (older_than_70_half(m.curage) && F == s.last_year) {
                ++s.last_year;
                ++s.first_year;
            }
        } else {
            s.date_70_half = add_years(1, d.day_70_half);
            if (F == s.rbd_year) {
                s.first_year = s.rbd_year;
                s.last_year = s.rbd_year + 1;
            }
        }
    } else {
        s.last_year = limits::no_birth_last_year;
    }

    // An existing list only resets the text to the stored year. On first fill, the list runs from
    // first_year to last_year, starting at F+1 when the first payment is in December and F is
    // below last_year.
    if (!s.year_items.isEmpty()) {
        set_year_text(m, s, plain_text(m.scndyear));
    } else {
        s.first_year = (m.frstmonth == limits::december && F < s.last_year) ? F + 1 : F;
        for (int y = s.first_year; y <= s.last_year; ++y)
            s.year_items << plain_text(y);
        set_year_text(m, s, plain_text(year_of(now)));
    }

    // Uses the same condition as get_month, so both fall back to the first listed month and year
    // together.
    if (s.month_text.isEmpty() || s.year_text.isEmpty() || s.came_back || m.scndmonth == 0) {
        const QString first = s.year_items.value(0);
        try_step([&] { m.scndyear = to_int(num_prefix(first)); });
        set_year_text(m, s, first);
    } else {
        try_step([&] { m.scndyear = to_int(num_prefix(s.year_text)); });
    }
}

namespace {

// The years a choice from either list compares, once the no-past-month rule
// and in_lastyear have run: the first payment's (F), the deadline year (R),
// the last listed (L) and the one shown (y).
struct ClickYears {
    int F;
    int R;
    int L;
    double y;
};
ClickYears click_years(Module1& m, StartPage& s)
{
    // The no-past-month correction and in_lastyear both run before the years are read, and y is
    // taken from the shown year text.
    less_month_now(s);
    set_last_year(m, s);
    return {m.frstyear, s.rbd_year, s.last_year, year_value(s)};
}

} // namespace

RuleOutcome month_click(Module1& m, StartPage& s)
{
    RuleOutcome o;
    // A call made while click_busy is set skips the corrections and returns the default outcome,
    // but still clears the flag and syncs the texts.
    if (!s.click_busy) {
        s.click_busy = true;
        o = RuleOutcome::cleared();
        s.sel_month = get_num(s);
        const auto [F, R, L, y] = click_years(m, s);
        const auto after_first = [&] { try_step([&] { all_months_plus(m, s); }); };
        if (older_than_70_half(m.curage)) {
            // For someone older than 70½, the after-first correction runs only when both F and the
            // shown year are before the deadline year, or both are the deadline year.
            if ((F < R && y < R) || (F == R && y == R))
                after_first();
            // F < R with y = R, and F = R with a later year: no correction.
        } else {
            // get_num is 1-based, so index get_num-1 is the shown month's own item. The text is
            // rewritten to that listed item, or to January when it names none.
            if (y == L && m.in_lastyear)
                try_step([&] { month_text_from_item(s, get_num(s) - 1); });
            // F one year before R corrects every year but R. F more than one year before R
            // corrects F's year and caps R's year at March. F equal to R corrects only R.
            if (F == R - 1) {
                if (y != R)
                    after_first();
            } else if (F < R - 1) {
                if (y == F) {
                    after_first();
                } else if (y == R) {
                    // The deadline year: no later than March.
                    march_cap(s);
                }
            } else if (F == R) {
                if (y == R)
                    after_first();
            }
        }
    }
    s.click_busy = false;
    follow_texts(m, s);
    return o;
}

RuleOutcome year_click(Module1& m, StartPage& s)
{
    const int month = get_num(s);
    const auto [F, R, L, y] = click_years(m, s);
    // When the range spans just F and the next year, the month is rewritten to its own listed
    // item, or to January if it names none.
    if (F + 1 == L)
        try_step([&] { month_text_from_item(s, month - 1); });
    if (F < L - 1 && y == R)
        march_cap(s);
    follow_texts(m, s);
    return RuleOutcome::cleared();
}

void year_change(Module1& m, const StartPage& s)
{
    follow_texts(m, s);
}

void propose(Module1& m, StartPage& s)
{
    // The proposal is the month after the first payment. December wraps to January of the
    // following year.
    const bool december = m.frstmonth == limits::december;
    const int month = december ? 1 : m.frstmonth + 1;
    s.month_text = month_name(month);
    set_year_text(m, s, plain_text(december ? m.frstyear + 1 : m.frstyear));
    m.scndmonth = month;
    m.scndyear = to_int(num_prefix(s.year_text));
}

RuleOutcome month_typed_leave(Module1& m, StartPage& s)
{
    // A typed month name is rewritten in its listed spelling and handled like a click. Otherwise
    // the stored month, kept within 1 to 12, is shown back.
    if (const std::optional<int> n = month_number(s.month_text)) {
        s.month_text = month_name(*n);
        return month_click(m, s);
    }
    keep_month_in_year(m);
    s.month_text = month_name(m.scndmonth);
    return RuleOutcome::repair(input_target::none);
}

RuleOutcome year_leave(Module1& m, StartPage& s, bool msg_shown, bool typed)
{
    // A listed year needs no repair after its rules.
    if (typed && s.year_items.contains(s.year_text))
        return year_click(m, s);
    // An unlisted or untyped year falls to chk_year.
    return chk_year(m, s, msg_shown);
}

// ---------------------------------------------------------------------------
// Checks of Next

double life_end_age(Recordset& lifexp, int age)
{
    // Rewinding first makes the search start at the first record. A missing row gives 0. A row of
    // age 65 with multiple 20 gives 85.
    lifexp.move_first();
    lifexp.find_first(QStringLiteral("age=") + plain_text(age));
    if (lifexp.no_match())
        return 0;
    return lifexp.field(QStringLiteral("age")).toDouble() + lifexp.field(QStringLiteral("multiple")).toDouble();
}

bool start_after_first(int scndyear, int scndmonth, int frstyear, int frstmonth)
{
    // Strictly later only. For a first payment in month 6 of year Y, month 6 of Y is refused and
    // month 5 of Y+1 is accepted.
    return scndyear > frstyear || (scndyear == frstyear && scndmonth > frstmonth);
}

std::optional<double> minimum_distribution(Module1& m, int start_year)
{
    const date_t first_payment = make_date(m.frstyear, m.frstmonth, 1);
    // There is no minimum when the first payment is before the 70½ day or the start year is not
    // after the first payment year. There is also none without a table, without a row for the age
    // at the first payment, or with a multiple that is not positive. A balance of 100000 with
    // multiple 25 gives 4000.
    if (first_payment < day_70_half(m.birthdate) || start_year <= m.frstyear)
        return std::nullopt;
    if (!m.rslifexp)
        return std::nullopt;
    Recordset& rs = *m.rslifexp;
    rs.move_first();
    rs.find_first(QStringLiteral("age=") + plain_text(age_birth_month_reached(m.birthdate, m.frstyear, m.frstmonth)));
    if (rs.no_match())
        return std::nullopt;
    const double multiple = rs.field(QStringLiteral("multiple")).toDouble();
    if (!(multiple > 0))
        return std::nullopt;
    return m.curvalue / multiple;
}

RuleOutcome partial_msg(const QString& box_text, double partial, double curvalue, bool msg_shown)
{
    if (!partial_refused(box_text, partial, curvalue))
        return RuleOutcome::none();
    RuleOutcome o = RuleOutcome::refusal(msg_shown, invalid_partial, input_target::partial_amount);
    // Only when no message is pending is the box emptied as well.
    if (!msg_shown)
        o.prepare = ready::emptied;
    return o;
}

RuleOutcome percent_enter(const QString& text)
{
    if (!percent_refused(text))
        return RuleOutcome::none();
    // Built directly, so the message is always added and the box emptied; no flag is consulted.
    RuleOutcome o;
    o.refused = true;
    o.messages << invalid_percent;
    o.focus = input_target::partial_percent;
    o.prepare = ready::emptied;
    return o;
}

namespace {

// A refusal of Next whose message is shown whatever the flag holds.
RuleOutcome refused_with(const QString& text, input_target focus, flag_change flag = flag_change::keep)
{
    RuleOutcome o;
    o.refused = true;
    o.messages << text;
    o.focus = focus;
    o.flag = flag;
    return o;
}

RuleOutcome partial_checks(Module1& m, const QString& partial_text, const QString& year_text, bool msg_shown,
                           int& month_diff, const std::function<bool(const QString&)>& ask)
{
    // The amount box's own refusal, which Next does not pass.
    const auto box_refused = [&] {
        // refused is forced on, so the outcome stops Next whatever partial_msg returns.
        RuleOutcome o = partial_msg(partial_text, m.partial, m.curvalue, msg_shown);
        o.refused = true;
        return o;
    };
    if (!is_number(partial_text))
        return box_refused();
    if (m.partial == 0)
        return refused_with(invalid_partial_certain, input_target::partial_amount, flag_change::set);
    if (m.freq == freq_code::none)
        return refused_with(invalid_frequency, input_target::partial_frequency, flag_change::set);
    if (m.partial >= m.curvalue)
        return box_refused();

    // nearest_age writes month_diff, which the age at the start reuses and the caller gets back.
    m.curage = nearest_age(m.birthdate, now_time(), month_diff);
    // Without a table or a row, the life end age is 0, so any positive age lies beyond it.
    m.lifeendage = m.rslifexp ? life_end_age(*m.rslifexp, m.partage) : 0;
    // The age at the start, rounded with today's month difference.
    const int age_at_start = age_with_month_diff(m.scndyear, m.birthdate, month_diff);

    // When minimum_distribution_age holds for the current age, passing the life end is a hard
    // refusal. Otherwise the participant is asked, and YES returns to the start year without a
    // message.
    if (m.curage > m.lifeendage && minimum_distribution_age(m.curage))
        return refused_with(beyond_life_70, input_target::start_year);
    if (age_at_start > m.lifeendage && !minimum_distribution_age(m.curage)) {
        if (ask(beyond_life_question)) {
            RuleOutcome back;
            back.refused = true;
            back.focus = input_target::start_year;
            return back;
        }
        if (age_at_start > limits::oldest_payment_age)
            return refused_with(beyond_100, input_target::start_year);
        // NO waives the life expectancy warning only; the checks below still run.
    }

    if (!start_after_first(m.scndyear, m.scndmonth, m.frstyear, m.frstmonth))
        return refused_with(start_before_first, input_target::start_year);

    int start_year = m.scndyear;
    // If the year text fails to convert, the throw comes before the assignment, so start_year
    // keeps scndyear.
    try_step([&] { start_year = to_int(num_prefix(year_text)); });
    if (const std::optional<double> minimum = minimum_distribution(m, start_year))
        if (m.partial < *minimum)
            return refused_with(below_minimum, input_target::partial_amount);

    return RuleOutcome::none();
}

} // namespace

RuleOutcome next_screen(Module1& m, const QString& partial_text, const QString& year_text, bool msg_shown,
                        int& month_diff, const std::function<bool(const QString&)>& ask)
{
    switch (m.method) {
    case method_code::lump_sum:
        return RuleOutcome::none();
    case method_code::periodic:
        // A missing frequency is refused with the flag set, and the focus goes to the periodic
        // frequency box.
        if (m.freq == freq_code::none)
            return refused_with(invalid_frequency, input_target::period_frequency, flag_change::set);
        // Periodic payments have no partial amount, and their life expectancy
        // is looked up at the participant's age at the first payment.
        m.partial = 0;
        m.partage = age_birth_month_reached(m.birthdate, m.frstyear, m.frstmonth);
        return RuleOutcome::none();
    case method_code::partial_lump_sum:
        return partial_checks(m, partial_text, year_text, msg_shown, month_diff, ask);
    default: {
        // Nothing chosen, or the rollover note: Next does nothing.
        RuleOutcome stay;
        // A refusal with no message and no focus, so the screen simply stays.
        stay.refused = true;
        return stay;
    }
    }
}

} // namespace method_rules
