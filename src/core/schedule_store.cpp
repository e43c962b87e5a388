/*
 * Reads and writes table schedule through a Database and its schedule Recordset. store_schedule
 * removes the old rows and adds the new ones field by field inside in_transaction. read_schedule
 * fetches all seven columns in one call and rebuilds each schedrow by column position. The
 * overloads without parameters pass module1's db and rsschedule, so that recordset must exist
 * before they are called.
 */
#include "core/schedule_store.h"

#include "core/database.h"
#include "core/module1.h"

namespace {
// Runs the writes in one transaction. A failure, of a write or of the
// commit, rolls back and passes the first fault on.
template <class F>
void in_transaction(Database& db, F&& writes)
{
    db.begin();
    try {
        writes();
        db.commit();
    } catch (...) {
        // Abandoning comes before the rethrow, so the caller sees the original exception with the
        // transaction already ended.
        db.abandon_transaction();
        throw;
    }
}
} // namespace

void clean_table(Database&, Recordset& rs)
{
    // On an empty table remove_all is skipped, and nothing here runs in a transaction.
    if (rs.record_count() == 0)
        return;
    rs.remove_all();
}

void store_schedule(Database& db, Recordset& rs, const std::vector<schedrow>& rows)
{
    in_transaction(db, [&] {
        // The emptying runs inside the transaction, so it is rolled back together with any failed
        // write.
        if (rs.record_count() != 0)
            rs.remove_all();
        for (const schedrow& r : rows) {
            // Each row is added, its seven fields set, then saved by update; an empty `rows`
            // leaves the table empty.
            rs.add_new();
            rs.set_field(QStringLiteral("number"), r.number);
            rs.set_field(QStringLiteral("startbalance"), r.startbalance);
            rs.set_field(QStringLiteral("remaining"), r.remaining);
            rs.set_field(QStringLiteral("payment"), r.payment);
            rs.set_field(QStringLiteral("remainbalance"), r.remainbalance);
            rs.set_field(QStringLiteral("Month"), r.Month);
            rs.set_field(QStringLiteral("Year"), r.Year);
            rs.update();
        }
    });
}

std::vector<schedrow> read_schedule(Recordset& rs)
{
    // One query for the whole table, in table order.
    const std::vector<std::vector<QVariant>> table = rs.all_rows(
        {QStringLiteral("number"), QStringLiteral("startbalance"), QStringLiteral("remaining"),
         QStringLiteral("payment"), QStringLiteral("remainbalance"), QStringLiteral("Month"), QStringLiteral("Year")});
    std::vector<schedrow> rows;
    rows.reserve(table.size());
    for (const std::vector<QVariant>& f : table) {
        schedrow r;
        // The indices follow the order of the column list passed to all_rows; the two must change
        // together.
        r.number = f[0].toInt();
        r.startbalance = f[1].toDouble();
        r.remaining = f[2].toInt();
        r.payment = f[3].toDouble();
        r.remainbalance = f[4].toDouble();
        r.Month = f[5].toString();
        r.Year = f[6].toString();
        rows.push_back(std::move(r));
    }
    return rows;
}

void clean_table()
{
    Module1& m = module1();
    // rsschedule is dereferenced, so it must be set before this is called.
    clean_table(m.db, *m.rsschedule);
}

void store_schedule(const std::vector<schedrow>& rows)
{
    Module1& m = module1();
    store_schedule(m.db, *m.rsschedule, rows);
}

std::vector<schedrow> read_schedule()
{
    return read_schedule(*module1().rsschedule);
}
