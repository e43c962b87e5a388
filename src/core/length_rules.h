// Rules of the length-of-payment step: the participant's and the spouse's
// ages, the spouse's date of birth and eligibility for the joint life
// expectancy, the life expectancy lookups and the checks of the number of
// payments and the dollar amount. Plain functions over the scenario, the
// clock and the life tables; the screen only shows what they decide.
#pragma once

#include "core/conversions.h"
#include "core/rule_outcome.h"
#include "core/start_calendar.h"

#include <QString>
#include <optional>
#include <vector>

struct Module1;

// ---------------------------------------------------------------------------
// Ages (the rules themselves are those of the start calendar).

// Nearest whole age today, counted in months (years + months / 12 rounded,
// halves to even). 90 years 6 months gives 90, 90 years 7 months 91.
int currentage(date_t birth);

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
    return minimum_distribution_age(startage);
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
// What the screen does about the spouse's check on Next: a refused date
// shows its message, sets the flag and sends the focus into the date box
// (a beep instead while a message is pending); a spouse too young, or not
// younger by enough, is always told and the flag set.
RuleOutcome spouse_outcome(spouse_check outcome, bool msg_shown);

// ---------------------------------------------------------------------------
// Life expectancy lookups and the length checks.

enum class life_kind {
    number = 1, // tests a number of payments
    amount = 2, // tests a dollar amount
    single = 3, // payments over the single life expectancy
    joint = 4,  // payments over the joint life expectancy
};

// The life expectancy lookup of one kind (writes partage, beneage,
// lifeendage and, for the life expectancy kinds, payments). Returns the
// whether it failed and the message the lookup shows, if any.
struct LifeLookup {
    bool failed = false;
    QString message;
};
LifeLookup chk_life(Module1& m, life_kind kind);

// Length option chosen on the screen (the index of its option button).
enum class length_option { number = 0, amount = 1, life = 2 };

// The length entries of the screen.
struct LengthPage {
    length_option option = length_option::number;
    QString number_text; // the number box
    QString amount_text; // the amount box; an amount above the balance is written back lowered
    // The joint life expectancy chosen for `life` (only after the spouse
    // passed chk_birth1).
    bool joint = false;
};

// Checks the entry of the chosen option and stores it; `msg_shown` is the
// screen's message flag. Refused: the screen stays.
RuleOutcome chk_fld(Module1& m, LengthPage& p, bool msg_shown);

// The text of an entry box after leaving it: "0" when it is not a number,
// a negative number made positive.
QString normalise_entry(const QString& text);
