// The notes that accompany every result: the disclaimer's notes, also
// printed with the summaries, and the life-expectancy note of the schedules.
#pragma once

#include "core/codes.h"

#include <QStringList>

namespace notes {
// First of the four notes every disclaimer shows; disclaimer_notes decodes all these texts with
// QString::fromLatin1, so any character added to them must be Latin-1.
inline constexpr const char* rates =
    "The Assumed Rates of Returns for the Future are based on historical returns, volatility and "
    "correlations, but not exclusively. They are forward-looking, therefore, they will not match "
    "historical returns.";
// Second general note; its double space is part of the text and is kept as written.
inline constexpr const char* change =
    "A change in the method of distribution,  payment date or annual rate of return could "
    "substantially change the figures on the next screen.";
// Third general note, shown for every option.
inline constexpr const char* estimate =
    "The figures on the payment schedule are only estimates and are for illustration purposes only.  "
    "The payment schedule is not intended nor shall it in any way be construed as a guarantee of rate "
    "of return,  account value or payment amounts.";
// Fourth and last general note; the trailing blank is part of the text.
inline constexpr const char* tax =
    "The estimated distribution payment is before any taxes, or penalties (if applicable). ";
// Added only for number_of_payments, dollar_amount and life_expectancy, right after the four
// general notes.
inline constexpr const char* periodic =
    "For periodic payments: In this software, each calendar year, your account's distribution will be "
    "recalculated before the 1st payment for that year. This recalculation is necessary in order to "
    "reflect any growth in your account.  The annual recalculation will be based on the remaining "
    "balance in your account and the number of installment payments left.  Consequently, the dollar "
    "amount of each year's installment payments will either increase, decrease or remain the same "
    "relative to the previous year's payment(s). ";
// Added only for life_expectancy, between the periodic and IRS notes; it reads like life_schedule
// but the spacing after its slashes differs, so the two texts are not equal strings.
inline constexpr const char* projection =
    "This projection is based upon your current life expectancy/joint life expectancy/minimum "
    "distribution and does not reflect the fact that under the Plan, your life expectancy will be "
    "recalculated annually.  The amount of your total annual distribution may vary significantly from "
    "the amounts of this projection due to this recalculation feature and market fluctuation.";
// Last note of every periodic disclaimer, after the projection note when that one is shown.
inline constexpr const char* irs =
    "Pursuant to IRS rules, participants who defer distribution until after the close of the year in "
    "which they reach age 70 1/2, or sever from City service if older than age 70 1/2, must receive "
    "two minimum distribution payments in that year. This software does not incorporate this "
    "condition. ";
// Under the schedule of a result over the life expectancy.
inline constexpr const char* life_schedule =
    "This projection is based upon your current life expectancy/ joint life expectancy/ minimum "
    "distribution and does not reflect the fact that under the Plan, your life expectancy will be "
    "recalculated annually.  The amount of your total annual distribution may vary significantly "
    "from the amounts of this projection due to this recalculation feature and market fluctuation.";
} // namespace notes

// The notes of the results disclaimer that fit a length-of-payment option,
// in the order they are shown.
QStringList disclaimer_notes(paylength_code paylength);
