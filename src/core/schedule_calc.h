// Payment schedules of the periodic and the partial lump sum results: level
// payments recomputed each calendar year, or a fixed dollar amount until the
// balance is used up. The engines return the rows and totals; the screens
// copy them into the scenario and write the rows to table schedule.
#pragma once

#include "core/conversions.h"
#include "core/growth.h"

#include <QString>
#include <functional>
#include <vector>

// One row of table schedule.
struct schedrow {
    int number = 0;           // payment number, 1 for the first payment
    double startbalance = 0;  // balance on the payment date, before the payment
    int remaining = 0;        // payments after this one (last row 0)
    double payment = 0;       // amount of this payment
    double remainbalance = 0; // balance right after the payment (last row 0)
    QString Month;            // "January" ...
    QString Year;             // "2010"
};

// Why a schedule could not be made.
enum class calc_failure {
    none,
    life_exp,   // fixed dollar payments ran past the life expectancy (calcfail)
    too_small,  // value at the first (method 3: second) payment date is zero or less
    no_payments // fewer than one payment asked for (length options 1 and 3)
};

inline constexpr const char* too_small_msg =
    "The value of your account at the first payment date is too small to make payments in this scenario.";
inline constexpr const char* no_payments_msg = "The number of payments must be at least 1.";
inline constexpr const char* life_exp_msg =
    "Because of the assumed rate of return you selected, the total number of payments in this "
    "scenario exceeds your life-expectancy / minimum distribution years. Please increase the fixed "
    "dollar distribution amount or change the assumed rate of return.";

struct schedule_result {
    std::vector<schedrow> rows; // in payment order
    double startvalue = 0;      // value at the first payment date
    double scndvalue = 0;       // method 3: value at the second payment date
    double totalvalue = 0;      // sum of the payments in payment order (method 3: + partial)
    int payments = 0;           // rows made (fixed dollar: counted by the schedule)
    bool calcfail = false;      // only when the life-expectancy check stopped the schedule
    calc_failure failure = calc_failure::none;
};

// Inputs of one schedule calculation.
struct sched_input {
    double rate = 0;        // annual rate of return, percent
    first_payment first;    // first payment date and current-month flag
    date_t scndpaydate = 0; // method 3: date of the first periodic payment
    double curvalue = 0;    // current balance
    double partial = 0;     // method 3: partial lump sum paid on the first payment date
    int fee = 0;            // annual fee, whole dollars
    int freq = 0;           // payments per year: 12, 4, 2 or 1
    int payments = 0;       // length options 1 and 3: number of payments
    double fixamount = 0;   // length option 2: dollar amount of each payment
};

// The life-expectancy limit test: payments / freq + partage, in doubles,
// division first, strictly greater than lifeendage.
bool exceeds_life_exp(int payments, int freq, int partage, double lifeendage);

// Called before each fixed-dollar payment with the number of payments already
// scheduled; returns 1 to stop the schedule (after showing life_exp_msg), 0
// to go on. The screen supplies it.
using life_exp_check = std::function<bool(int payments_so_far)>;

// Method 2, length options 1 and 3: level payments.
schedule_result calcu_yr_value(const sched_input& in);
// Method 2, length option 2: fixed dollar payments.
schedule_result calcu_fix(const sched_input& in, const life_exp_check& chk_life_exp);

// Method 3: the partial lump sum on the first payment date, then the
// periodic payments from in.scndpaydate.
namespace parti {
schedule_result calcu_value(const sched_input& in);
schedule_result calcu_fix(const sched_input& in, const life_exp_check& chk_life_exp);
} // namespace parti
