/*
 * Keeps the five tick boxes of the rate page consistent with table rate: captions come from its
 * rows, ALL replaces a full set of ticks, an empty set is refused through msgtext, and the chosen
 * ids are looked up one by one for their rates.
 */
#include "core/rate_rules.h"

#include "core/conversions.h"
#include "core/database.h"
#include "core/module1.h"

namespace rate_rules {

QString all_caption()
{
    return QStringLiteral("ALL (Select all rates)");
}
QString no_rate_message()
{
    return QStringLiteral("Select one or more annual rate of return.");
}

std::array<QString, box_count> captions(Recordset& rsrate)
{
    std::array<QString, box_count> c;
    c[0] = all_caption();
    rsrate.move_first();
    // Stops at the end of the table, so fewer than four rows leave the later captions empty; rows
    // beyond the fourth are never read.
    for (int i = 1; i < box_count && !rsrate.eof(); ++i) {
        c[static_cast<size_t>(i)] = rsrate.field(QStringLiteral("rate")).toString() + QStringLiteral("%_____________")
                                    + rsrate.field(QStringLiteral("ratemark")).toString();
        rsrate.move_next();
    }
    return c;
}

bool get_rate(Ticks& ticks)
{
    const bool four = ticks[1] && ticks[2] && ticks[3] && ticks[4];
    if (!(ticks[0] || four))
        return false;
    // Compares with a copy so the caller learns whether to refresh the boxes: with ALL alone
    // already ticked the result is false.
    const Ticks before = ticks;
    ticks[0] = true;
    for (int i = 1; i < box_count; ++i)
        ticks[static_cast<size_t>(i)] = false;
    return ticks != before;
}

int chk_rate(const Ticks& ticks)
{
    for (bool t : ticks)
        if (t)
            return 0;
    // The message goes into the shared module; the caller shows it.
    module1().msgtext = no_rate_message();
    return 1;
}

std::vector<int> chosen_ids(const Ticks& ticks)
{
    // ALL wins over any other ticks.
    if (ticks[0])
        return {1, 2, 3, 4};
    std::vector<int> ids;
    for (int i = 1; i < box_count; ++i)
        if (ticks[static_cast<size_t>(i)])
            ids.push_back(i);
    return ids;
}

std::vector<double> rate_list(const Ticks& ticks, Recordset& rsrate)
{
    std::vector<double> rates;
    for (int id : chosen_ids(ticks)) {
        // Each lookup starts from the first row; an id with no row is skipped, so the list can be
        // shorter than the ticks, and ticks 2 and 4 give ids 2 and 4 in that order.
        rsrate.move_first();
        rsrate.find_first(QStringLiteral("rateid = ") + plain_text(id));
        if (rsrate.no_match())
            continue;
        rates.push_back(num_prefix(rsrate.field(QStringLiteral("rate")).toString()));
    }
    return rates;
}

} // namespace rate_rules
