// The chart of how many years a balance lasts, by annual withdrawal rate
// and average annual total return. Its cells are fixed captions, not the
// result of a formula.
#pragma once

#include <QString>

inline constexpr int withdrawal_rows = 10;   // 15% down to 6%
inline constexpr int withdrawal_columns = 7; // 4% up to 10%

// Caption of the withdrawal rate of row r: "15%" ... "6%".
QString withdrawal_rate_caption(int row);
// Caption of the return of column c: "4%" ... "10%".
QString withdrawal_return_caption(int column);
// The years of row r and column c as shown ("8"), or an empty text where the
// chart has no figure.
QString withdrawal_years(int row, int column);
