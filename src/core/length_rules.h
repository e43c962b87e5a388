// Rules of the length-of-payment step: the participant's and the spouse's
// ages, the spouse's date of birth and eligibility for the joint life
// expectancy, the life expectancy lookups and the checks of the number of
// payments and the dollar amount. Plain functions over the scenario, the
// clock and the life tables; the screen only shows what they decide.
#pragma once

#include "core/conversions.h"

#include <QString>
#include <optional>
#include <vector>

struct Module1;

// ---------------------------------------------------------------------------
// Ages. Four rules, each named for what it counts; none looks at the day of
// birth except the last.

// Age on the 1st of `month`/`year`, the birth month counted as not yet
// reached: year - birth year, less 1 when month <= birth month.
int age_birth_month_not_reached(date_t birth, int year, int month);
// Age on the 1st of `month`/`year`, the birth month counted as reached:
// year - birth year, less 1 when month < birth month.
int age_birth_month_reached(date_t birth, int year, int month);
// Nearest whole age today, counted in months (years + months / 12 rounded,
// halves to even). 90 years 6 months gives 90, 90 years 7 months 91.
int currentage(date_t birth);
// Age today in whole years, the birthday itself counted as not yet reached.
int age_birthday_not_reached(date_t birth);

// The participant's ages at the first payment and at the start of the
// periodic payments after a partial lump sum (birth month not yet reached).
struct StartAges {
    int age_first_pay = 0;
    int age_periodic_start = 0;
};
StartAges start_ages(const Module1& m);
// Computes the two ages and writes `startage` for the periodic methods (the
// first payment for periodic payments, the periodic start after a partial
// lump sum); any other method leaves it as it was.
StartAges set_startage(Module1& m);
// From 70 on the table shown is the minimum distribution table.
inline bool minimum_distribution(int startage)
{
    return startage >= 70;
}

// ---------------------------------------------------------------------------
// The texts of this step.
namespace length_msg {
inline constexpr const char* invalid_payments = "Invalid mumber of payments.";
inline constexpr const char* payments_exceed =
    "The number of payments will exceed your life expectancy or result in an amount below your "
    "minimum distribution. Please reduce the number of payments!";
inline constexpr const char* invalid_amount = "Invalid dollar amount of payments";
inline constexpr const char* amount_too_small =
    "This amount will be below your minimum distribution or would result in payments beyond your "
    "life expectancy. Please increase the dollar amount!";
inline constexpr const char* invalid_age = "Your current age is invalid.";
inline constexpr const char* spouse_birthdate = "Please enter the birthdate of your spouse.";
inline constexpr const char* joint_over_90 =
    "Join Life Expectancy is not available when either you or your spouse is older than 90 years!";
inline constexpr const char* spouse_under_35 =
    "You can select Joint Life Expectancy only if your spouse is at least 35 years old, and is at "
    "least 10 years younger than you!";
inline constexpr const char* spouse_not_younger =
    "You cannot select Joint Life Expectancy. It is an option only when your spouse is more than 10 "
    "years younger than you.";
} // namespace length_msg

// ---------------------------------------------------------------------------
// Spouse.

// The joint choice is open while the participant's nearest age today is at
// most 90.
bool joint_allowed(date_t birthdate);

enum class spouse_check {
    eligible,
    date_refused,    // incomplete, not a date, this year or later, or over 100 years ago
    under_35,        // the spouse is younger than 35
    not_ten_younger, // the spouse is not more than 10 years younger
};

struct SpouseResult {
    spouse_check outcome = spouse_check::date_refused;
    // The text the date box shows afterwards (a two-digit year written out
    // in four digits), when the typed date got that far.
    std::optional<QString> box_text;
};

// Reads the spouse's date of birth from the masked box text ("MM/DD/YYYY",
// "_" where nothing was typed; "MM/DD/YY__" means 19YY) and tests the
// spouse's eligibility. Writes `benecurage` and `benebirthdate` once the date
// is accepted (also when the spouse then is not eligible).
SpouseResult chk_birth1(Module1& m, const QString& masked_text);
// The message of a refusal (empty for eligible).
QString spouse_message(spouse_check outcome);

// ---------------------------------------------------------------------------
// Life expectancy lookups and the length checks.

enum class life_kind {
    number = 1, // tests a number of payments
    amount = 2, // tests a dollar amount
    single = 3, // payments over the single life expectancy
    joint = 4,  // payments over the joint life expectancy
};

// One step of what the screen does after a check, in order.
struct LengthStep {
    enum Kind {
        message,       // show `text` in the message box
        set_flag,      // the screen's message flag = 1
        enable_number, // enable the number box
        focus_number,  // focus into the number box
        focus_amount,  // focus into the amount box
        amount_text,   // the amount box shows `text`
    };
    Kind kind;
    QString text;
    bool operator==(const LengthStep& o) const { return kind == o.kind && text == o.text; }
};

struct LengthCheck {
    int result = 0; // 0 passed, 1 failed (the screen stays)
    std::vector<LengthStep> steps;
    // A check failed without showing its message because one is pending.
    bool silent = false;
};

// The life expectancy lookup of one kind (writes partage, beneage,
// lifeendage and, for the life expectancy kinds, payments). Returns the
// result and the message the lookup shows, if any.
struct LifeLookup {
    int result = 0;
    QString message;
};
LifeLookup chk_life(Module1& m, life_kind kind);

// Length option chosen on the screen (the index of its option button).
enum class length_option { number = 0, amount = 1, life = 2 };

// Checks the entry of the chosen option and stores it: `text` is the
// number box's text for `number`, the amount box's for `amount` (ignored for
// `life`); `joint` chooses the joint life expectancy for `life` (only after
// the spouse passed chk_birth1); `msg_shown` is the screen's message flag.
LengthCheck chk_fld(Module1& m, length_option option, const QString& text, bool joint, int msg_shown);

// The text of an entry box after leaving it: "0" when it is not a number,
// a negative number made positive.
QString normalise_entry(const QString& text);
