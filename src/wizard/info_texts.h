// The fixed texts of the information windows. A text shown by two windows
// lives here once.
#pragma once

namespace info_text {

// inline constexpr gives each text one definition shared by every file that includes this header.
// This one is frmlife's window title.
inline constexpr const char* please_note = "Please Note...";

// Length of payment.
inline constexpr const char* length_heading = "Length:";
// frmlengt shows this as its body under length_heading, setting it after Form_Load has sized the
// label to the space above OK.
inline constexpr const char* length =
    "If you choose periodic payments, you may select the number of payments you want to receive. You may not, "
    "however, choose payments beyond your life expectancy. Payments may be made to you in monthly, quarterly, "
    "semi-annual, or annual installments.";

// Commencement date.
inline constexpr const char* timing_heading = "Commencement Date:";
// frmtimin shows this bold line with timing directly under it, so the two read as one sentence
// that continues "any month after ...".
inline constexpr const char* timing_lead = "Distribution of your account may commence:";
inline constexpr const char* timing =
    "any month after payroll has verified your terminated status. However, payment need not begin immediately. "
    "You may defer payment to a future date, the latest being the March 31st of the year after you reach age 70 "
    "\u00bd.";

// Methods of distribution and rollover.
inline constexpr const char* method_heading = "Method:";
inline constexpr const char* method_lead = "You may receive your payment in one of the following ways:";
inline constexpr const char* lump_sum_heading = "1) Lump Sum Payment";
inline constexpr const char* lump_sum = "A check is issued for the total balance of your account less taxes.";
inline constexpr const char* periodic_heading = "2) Periodic Payments";
inline constexpr const char* periodic =
    "You may elect to receive distribution of your funds on a monthly, quarterly, semi-annual (every six months), "
    "or annual basis. Over the life of the distribution your account continues to be valued daily, you can still "
    "request account transfers at any time, you still receive quarterly statements, and administrative fees are "
    "still charged. ";
inline constexpr const char* partial_heading = "3) Partial Lump Sum (Amount Certain) with Periodic Payments";
inline constexpr const char* partial =
    "You may elect to receive a portion of your account in a lump sum payment with the balance made in periodic "
    "payments.   ";
inline constexpr const char* rollover_heading = "4) Rollover funds out of the 457 and 401(K) Plan";
inline constexpr const char* rollover_457_heading = "         457 Plan";
inline constexpr const char* rollover_401k_heading = "           401 (k) Plan";

// Rollover out of the plans (the method screen's note and the method window).
inline constexpr const char* rollover_title = "Rollover funds out of the 457 and 401(k) Plan";
inline constexpr const char* rollover_457_title = "457 Plan:";
inline constexpr const char* rollover_401k_title = "401(k) Plan:";
inline constexpr const char* rollover_457 =
    "Upon severance from City employment, participants in the 457 Plan can rollover their account to either "
    "another eligible retirement plan (457, 401(k) or 403(b)) or an IRA. However, 457 Plan participants who roll "
    "their account over to a 401(k) or 403(b) plan or to an IRA become subject to the 10% early withdrawal "
    "penalty if they take a distribution from that plan or IRA before age 59 1/2, unless an exception applies.";
inline constexpr const char* rollover_401k =
    "401(k) Plan participants, either upon severance from City employment or upon reaching age 59 1/2, can "
    "rollover their account to either another eligible retirement plan (457,401(k) or 403(b)) or an IRA.";

// How to make the payments last longer.
inline constexpr const char* last_longer_title = "How to make your distribution payments last longer";
inline constexpr const char* last_longer_lead =
    "The duration of your distribution payments depends on how much you withdraw from your account and the rate "
    "of return on your investments.";
// The 75% compares the two durations: 14 years over 8 years is 1.75.
inline constexpr const char* last_longer_withdraw_less =
    "You can increase the period for which you receive distribution checks by reducing the amount you withdraw "
    "from your account. For example, if you withdraw 15% of your current account balance every year and your "
    "funds earn an average annual total return of 5%, your payments will last 8 years. If you withdraw 10% "
    "instead, at the same 5% return, they will last 14 years, a 75% increase in the duration of your payments! "
    "Your total payback is also significantly higher, because the money in your account keeps working for you "
    "for a longer time.";
// This pairs with last_longer_withdraw_less. That text holds the return at 5% and lowers the
// withdrawal; this one holds the withdrawal at 10% and raises the return. frmsarv shows them in
// that order.
inline constexpr const char* last_longer_earn_more =
    "Your distribution payments can also last longer if your funds earn a higher rate of return. For example, if "
    "you withdraw 10% of your current account balance every year, your payments will last 15 years at an "
    "average annual total return of 6%, and 20 years at 8%. To raise your rate of return you may have to "
    "re-examine your investment portfolio; consult a financial advisor before you make such a decision.";

// How to read the chart.
inline constexpr const char* chart_title = "How to use the chart?";
// frmsarv1 sets this in Form_Load, not the constructor. The colours it names are the grounds
// cell() gets for the rate column (yellow), the return headings (red) and the year cells (blue).
inline constexpr const char* chart_reading =
    "From the portion of the table colored yellow, determine the rate of your current account balance that you "
    "will withdraw every year. Then, from the portion colored red, estimate the average annual total return on "
    "your funds. Where the two selections intersect, on the blue portion of the table, you find the approximate "
    "length of your distribution payments.";
// This is the heading placed just above the chart frame in frmsarv1.
inline constexpr const char* chart_heading = "Years your assets (distribution payments) will last";
// This fills the rates heading cell, which spans both heading rows, so it has 29 px of height to
// wrap into.
inline constexpr const char* chart_rates_heading = "Annual Withdrawal Rate";
// This is one line across the heading cell that covers every return column.
inline constexpr const char* chart_returns_heading = "Average Annual Total Return";
// frmsarv1 gives this a 30 px label directly under the chart frame.
inline constexpr const char* chart_disclaimer =
    "The chart is for illustrative purpose only. It is not intended nor shall it in any way be construed as a "
    "guarantee of the rate of return or the duration of distribution payments.     ";
inline constexpr const char* chart_note_caption = "Please Note:";
// chart_note_1 and chart_note_2 are one sentence split across two labels that do not wrap, each a
// 15 px line, so the line break falls exactly at the split.
inline constexpr const char* chart_note_1 =
    "The chart assumes a constant withdrawal rate, which does not rise over time to";
inline constexpr const char* chart_note_2 = "counter inflation's impact on your living costs.";
inline constexpr const char* chart_important_caption = "IMPORTANT:";
// This text keeps its last word, "expectancy.", which fit_important_line cuts off on screen.
// chart_important_2 begins with that word, so the note reads it once across the two lines.
// Changing one text without the other repeats or drops the word.
inline constexpr const char* chart_important_1 =
    "The maximum number of years your distribution may last is limited to your life expectancy.";
// This text goes on the second line of the important note, at the same indent as the first.
inline constexpr const char* chart_important_2 = "expectancy. Please refer to the life expectancy chart. ";

// The life expectancy table window.
inline constexpr const char* life_heading = "Life Expectancy/Minimum Distribution Chart*";
// frmlife's footnote for its AGE, MULTIPLE and LIFE EXPECTANCY columns: the third is the sum of
// the first two.
inline constexpr const char* life_footnote = "* Life Expectancy=age+multiple";

// The sample portfolios.
inline constexpr const char* portfolios_caption = "Sample Investment Allocation Portfolios";
// This differs from portfolios_caption only by the asterisk that ties it to portfolios_footnote.
inline constexpr const char* portfolios_heading = "Sample Investment Allocation Portfolios*";
// Two literals joined at compile time; the run of spaces opening the second one is part of the
// text.
inline constexpr const char* portfolios_footnote =
    "* The funds that make up the four pre-arranged portfolios are varying percentages of the"
    "             Plan's core investment options.";
inline constexpr const char* portfolio_hint = "Click the picture for detailed information";
inline constexpr const char* more_information = " Click here for more information";
inline constexpr const char* portfolios_title = "Pre-Arranged Portfolios";

} // namespace info_text
