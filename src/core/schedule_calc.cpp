#include "core/schedule_calc.h"

namespace {

// A zero that prints without a minus sign.
double plain_zero(double x)
{
    return x == 0 ? 0.0 : x;
}

schedrow make_row(int number, double startbalance, int remaining, double payment, double remainbalance, date_t d)
{
    schedrow row;
    row.number = number;
    row.startbalance = plain_zero(startbalance);
    row.remaining = remaining;
    row.payment = plain_zero(payment);
    row.remainbalance = plain_zero(remainbalance);
    row.Month = fmt(d, QStringLiteral("mmmm"));
    row.Year = fmt(d, QStringLiteral("yyyy"));
    return row;
}

int months_per_payment(int freq)
{
    return freq > 0 ? 12 / freq : 12;
}

// Level payments from balance `opening` on date `first`: N rows, the amount
// recomputed at the first payment of every new calendar year, the last
// payment taking the whole balance.
void level_schedule(double opening, date_t first, const sched_input& in, schedule_result& res)
{
    const int N = in.payments;
    res.payments = N;
    if (N < 1) {
        res.failure = calc_failure::no_payments;
        return;
    }
    double B = round_cents(opening);
    if (B <= 0) {
        res.failure = calc_failure::too_small;
        return;
    }
    int m = month_of(first);
    date_t d = first;
    double P = round_cents(B / N);
    res.totalvalue = 0;
    res.rows.reserve(static_cast<size_t>(N));

    for (int i = 1; i <= N; ++i) {
        bool newyear = false;
        double amount;
        double R;
        if (i == N) {
            amount = B;
            R = 0;
        } else {
            // A level amount never takes more than the account holds.
            amount = P <= B ? P : B;
            R = round_cents(B - amount);
        }
        res.rows.push_back(make_row(i, B, N - i, amount, R, d));
        res.totalvalue += amount;

        if (i < N) {
            for (int k = 0; k < months_per_payment(in.freq); ++k) {
                ++m;
                if (m == 13) {
                    m = 1;
                    newyear = true;
                }
            }
            const date_t next = next_payment_date(d, in.freq);
            // An emptied account neither grows nor bears the fee.
            B = R == 0 ? 0.0 : grown_remainder(R, d, next, in.rate, in.fee);
            d = next;
            if (newyear)
                P = round_cents(B / (N - i));
        }
    }
}

// Fixed dollar payments from balance `opening` on date `first`, until the
// balance is used up or the life-expectancy check stops the schedule.
void fixed_schedule(double opening, date_t first, const sched_input& in, const life_exp_check& chk_life_exp,
                    schedule_result& res)
{
    res.calcfail = false;
    res.payments = 0;
    res.totalvalue = 0;
    double B = round_cents(opening);
    double R = round_cents(B);
    double P = round_cents(in.fixamount);
    date_t d = first;
    if (B <= 0) {
        res.failure = calc_failure::too_small;
        return;
    }

    while (R > 0) {
        res.calcfail = chk_life_exp && chk_life_exp(res.payments);
        if (res.calcfail)
            break;
        res.payments += 1;
        if (B <= P)
            P = round_cents(B); // this payment takes the whole balance
        R = round_cents(B - P);
        res.rows.push_back(make_row(res.payments, B, 0, P, R, d));
        res.totalvalue += P;
        if (R > 0) {
            const date_t next = next_payment_date(d, in.freq);
            B = grown_remainder(R, d, next, in.rate, in.fee);
            d = next;
        }
    }

    if (res.calcfail) {
        res.failure = calc_failure::life_exp;
        return;
    }
    res.payments = res.rows.back().number;
    for (schedrow& row : res.rows)
        row.remaining = res.payments - row.number;
}

// Method 3: the value on the first payment date, the partial lump sum paid on
// it, and what remains grown to the second payment date (fee always charged).
void partial_opening(const sched_input& in, schedule_result& res)
{
    res.startvalue = value_at_first_payment(in.rate, in.first, in.curvalue, in.fee);
    const double rest = res.startvalue - in.partial;
    res.scndvalue = plain_zero(grown_value(rest, in.first.date, in.scndpaydate, in.rate, in.fee));
}

} // namespace

bool exceeds_life_exp(int payments, int freq, int partage, double lifeendage)
{
    const double x = static_cast<double>(payments) / static_cast<double>(freq) + static_cast<double>(partage);
    return x > lifeendage;
}

schedule_result calcu_yr_value(const sched_input& in)
{
    schedule_result res;
    res.startvalue = value_at_first_payment(in.rate, in.first, in.curvalue, in.fee);
    level_schedule(res.startvalue, in.first.date, in, res);
    return res;
}

schedule_result calcu_fix(const sched_input& in, const life_exp_check& chk_life_exp)
{
    schedule_result res;
    res.startvalue = value_at_first_payment(in.rate, in.first, in.curvalue, in.fee);
    fixed_schedule(res.startvalue, in.first.date, in, chk_life_exp, res);
    return res;
}

namespace parti {

schedule_result calcu_value(const sched_input& in)
{
    schedule_result res;
    partial_opening(in, res);
    level_schedule(res.scndvalue, in.scndpaydate, in, res);
    if (res.failure == calc_failure::none)
        res.totalvalue = res.totalvalue + in.partial;
    return res;
}

schedule_result calcu_fix(const sched_input& in, const life_exp_check& chk_life_exp)
{
    schedule_result res;
    partial_opening(in, res);
    fixed_schedule(res.scndvalue, in.scndpaydate, in, chk_life_exp, res);
    if (res.failure == calc_failure::none)
        res.totalvalue = res.totalvalue + in.partial;
    return res;
}

} // namespace parti
