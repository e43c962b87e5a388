// The rules of the rate-of-return page: the captions of its five boxes from
// table rate, ALL kept exclusive, the check that a box is ticked and the
// list of chosen rates.
#pragma once

#include <QString>
#include <array>
#include <vector>

class Recordset;

namespace rate_rules {

// Box 0 is ALL; boxes 1 to 4 are one rate each.
constexpr int box_count = 5;
using Ticks = std::array<bool, box_count>;

QString all_caption();
QString no_rate_message();

// Captions of the five boxes: ALL, then the rows of the table in the order
// it yields them ("5.48%_____________Low Return/Risk Portfolio"), for boxes
// 1 to 4 only; a box without a row keeps an empty caption.
std::array<QString, box_count> captions(Recordset& rsrate);

// ALL ticked, or all four rates ticked without ALL: ALL alone is ticked.
// Otherwise nothing changes. Returns whether a box changed.
bool get_rate(Ticks& ticks);

// 1 when no box is ticked (msgtext then holds the message), 0 otherwise.
int chk_rate(const Ticks& ticks);

// The ids looked up for the ticks: 1 to 4 for ALL, else the ticked boxes.
std::vector<int> chosen_ids(const Ticks& ticks);

// The rates (percent) of the chosen ids found in the table, in box order;
// an id without a row is skipped.
std::vector<double> rate_list(const Ticks& ticks, Recordset& rsrate);

} // namespace rate_rules
