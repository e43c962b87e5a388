/*
 * Reads the lifexp and joinlife recordsets into plain row vectors and builds grid contents
 * (headed, width-weighted columns and rows of cell texts) from those vectors. The two readers walk
 * the handle from its first record to eof, so they leave it at the end. The grid builders touch no
 * database, so they work on any vector, including an empty one, which gives a grid with headings
 * and no rows.
 */
#include "core/life_rows.h"

#include "core/conversions.h"
#include "core/database.h"

namespace {

// The field name is turned into a QString as Latin-1, and the value is read as a double.
double number_of(const Recordset& rs, const char* field)
{
    return rs.field(QString::fromLatin1(field)).toDouble();
}

} // namespace

std::vector<LifeRow> read_lifexp(Recordset& rslifexp)
{
    std::vector<LifeRow> rows;
    for (rslifexp.move_first(); !rslifexp.eof(); rslifexp.move_next())
        rows.push_back({number_of(rslifexp, "age"), number_of(rslifexp, "multiple")});
    return rows;
}

std::vector<JointRow> read_joinlife(Recordset& rsjoinlife)
{
    std::vector<JointRow> rows;
    for (rsjoinlife.move_first(); !rsjoinlife.eof(); rsjoinlife.move_next())
        rows.push_back(
            {number_of(rsjoinlife, "PartAge"), number_of(rsjoinlife, "BeneAge"), number_of(rsjoinlife, "LifeAge")});
    return rows;
}

QStringList life_cells(const LifeRow& row)
{
    // The third cell is the age at which the period ends: a row of age 65 with multiple 20 shows
    // 85.
    return {plain_text(row.age), plain_text(row.multiple), plain_text(row.age + row.multiple)};
}

GridContent single_life_grid(const std::vector<LifeRow>& table, int startage)
{
    // One test decides both the heading and which rows are kept, so they always switch together.
    // With startage 69, rows below 70 appear under "LIFE EXPECTANCY". With startage 70, rows from
    // 70 on appear under "MIN. DIST. YRS.".
    const bool min_dist = startage >= 70;
    GridContent g;
    g.columns = {{QStringLiteral("AGE"), 1.2},
                 {QStringLiteral("DIVISOR"), 1.1},
                 {min_dist ? QStringLiteral("MIN. DIST. YRS.") : QStringLiteral("LIFE EXPECTANCY"), 1.1}};
    // The table holds the single life expectancy below 70 and the minimum
    // distribution divisor from 70 on: the rows are chosen by their age, so
    // a table without a row of 69 still shows its part.
    for (const LifeRow& row : table)
        if ((row.age >= 70) == min_dist)
            g.rows.push_back(life_cells(row));
    return g;
}

GridContent joint_life_grid(const std::vector<JointRow>& table)
{
    GridContent g;
    g.columns = {{QStringLiteral("Participant's Age"), 1.2},
                 {QStringLiteral("Age of Spouse"), 1.2},
                 {QStringLiteral("Joint Life Expectancy"), 1.3}};
    // Every joint row is kept, so the rows are reserved at the table's size.
    g.rows.reserve(table.size());
    for (const JointRow& row : table)
        g.rows.push_back({plain_text(row.PartAge), plain_text(row.BeneAge), plain_text(row.LifeAge)});
    return g;
}
