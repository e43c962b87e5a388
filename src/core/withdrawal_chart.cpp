/*
 * Answers the withdrawal chart's cells from a fixed table. The captions are counted from the
 * index: row r is 15 - r percent and column c is 4 + c percent. A cell's years come straight from
 * the table, with an empty text for a cell outside it or one holding 0.
 */
#include "core/withdrawal_chart.h"

namespace {
// Years by withdrawal rate (rows, 15% first) and return (columns, 4% first);
// 0 marks a cell without a figure.
constexpr int years[withdrawal_rows][withdrawal_columns] = {
    {7, 8, 8, 9, 9, 10, 11},      // 15%
    {8, 9, 9, 10, 11, 11, 13},    // 14%
    {9, 9, 10, 11, 11, 13, 15},   // 13%
    {10, 11, 11, 12, 14, 16, 18}, // 12%
    {11, 12, 13, 14, 16, 19, 25}, // 11%
    {13, 14, 15, 17, 20, 26, 0},  // 10%
    {14, 16, 18, 22, 28, 0, 0},   // 9%
    {17, 20, 23, 30, 0, 0, 0},    // 8%
    {21, 25, 33, 0, 0, 0, 0},     // 7%
    {28, 36, 0, 0, 0, 0, 0},      // 6%
};

bool inside(int row, int column)
{
    return row >= 0 && row < withdrawal_rows && column >= 0 && column < withdrawal_columns;
}
} // namespace

QString withdrawal_rate_caption(int row)
{
    if (row < 0 || row >= withdrawal_rows)
        return QString();
    // Row 9 gives 15 - 9 = 6, so "6%".
    return QString::number(15 - row) + QLatin1Char('%');
}

QString withdrawal_return_caption(int column)
{
    if (column < 0 || column >= withdrawal_columns)
        return QString();
    return QString::number(4 + column) + QLatin1Char('%');
}

QString withdrawal_years(int row, int column)
{
    // Row 9, column 2 holds 0, so it shows empty.
    if (!inside(row, column) || years[row][column] == 0)
        return QString();
    return QString::number(years[row][column]);
}
