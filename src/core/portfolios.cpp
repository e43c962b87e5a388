/*
 * Holds the four sample portfolios in one static table built on first use and derives where each
 * picture and the portfolio window stand. Each portfolio's equity and fixed shares add up to 100,
 * and each line list starts with its group line. Indexes 0 to 3 fill the picture grid row by row,
 * the anchor picks the picture the window opens over, and the window place adds the main window's
 * offset.
 */
#include "core/portfolios.h"

#include "core/conversions.h"

const std::array<portfolio, portfolio_count>& portfolios()
{
    static const std::array<portfolio, portfolio_count> table = {{
        {QStringLiteral("Low Risk/Low Return Portfolio"),
         QStringLiteral("Low Risk/Low Return Portfolio"),
         5.48,
         20,
         80,
         {QStringLiteral("Equity Funds - 20%"), QStringLiteral("12.5% Equity Index"),
          QStringLiteral("7.5% International Equity")},
         {QStringLiteral("Fixed Income Funds - 80%"), QStringLiteral("65% Stable Income Fund"),
          QStringLiteral("15% Bond Fund")}},
        // The note of all four portfolios has always spelt this title short.
        {QStringLiteral("Moderately Low Return/Risk Portfolio"),
         QStringLiteral("Moderately Low Return/Rsk Portfolio"),
         6.71,
         40,
         60,
         {QStringLiteral("Equity Funds - 40%"), QStringLiteral("17.5% Equity Index"),
          QStringLiteral("7.5% Mid-Cap Equity"), QStringLiteral("10% International Equity"),
          QStringLiteral("5% Small-Cap Equity")},
         {QStringLiteral("Fixed Income Funds - 60%"), QStringLiteral("45% Stable Income Fund"),
          QStringLiteral("15% Bond Fund")}},
        {QStringLiteral("Moderately High Return/Risk Portfolio"),
         QStringLiteral("Moderately High Return/Risk Portfolio"),
         7.85,
         60,
         40,
         {QStringLiteral("Equity Funds - 60%"), QStringLiteral("30% Equity Index"),
          QStringLiteral("7.5% Mid-Cap Equity"), QStringLiteral("15% International Equity"),
          QStringLiteral("7.5% Small-Cap Equity")},
         {QStringLiteral("Fixed Income Funds - 40%"), QStringLiteral("25% Stable Income Fund"),
          QStringLiteral("15% Bond Fund")}},
        {QStringLiteral("High Return/High Risk Portfolio"),
         QStringLiteral("High Return/High Risk Portfolio"),
         8.97,
         80,
         20,
         {QStringLiteral("Equity Funds - 80%"), QStringLiteral("40% Equity Index"),
          QStringLiteral("10% Mid-Cap Equity"), QStringLiteral("20% International Equity"),
          QStringLiteral("10% Small-Cap Equity")},
         {QStringLiteral("Fixed Income Funds - 20%"), QStringLiteral("10% Stable Income Fund"),
          QStringLiteral("10% Bond Fund")}},
    }};
    return table;
}

QString portfolio_rate_text(const portfolio& p)
{
    // The rate text is num_text's with a percent sign appended; no rounding is done here.
    return num_text(p.rate) + QLatin1Char('%');
}

twips_point portfolio_picture_place(int index)
{
    // Indexes 1 and 3 stand in the right column and 2 and 3 in the lower row: index 3 gives top
    // 2100, left 4140; index 0 gives top 480, left 360.
    const bool right = index == 1 || index == 3;
    const bool lower = index == 2 || index == 3;
    return {lower ? 2100.0 : 480.0, right ? 4140.0 : 360.0};
}

int portfolio_anchor(int index)
{
    // Indexes 1 and 3 (right column) anchor on picture 0, the upper left; 0 and 2 anchor on
    // picture 1, the upper right, as does any other index.
    return (index == 1 || index == 3) ? 0 : 1;
}

twips_point portfolio_window_place(double porttop, double portleft, double mditop, double mdileft)
{
    // With porttop 480, portleft 4140, mditop 1000 and mdileft 500 the window opens at top 1480,
    // left 4540; the 100 twips shift it left of the plain sum.
    return {porttop + mditop, portleft + mdileft - 100};
}
