// What the life expectancy grids show: the heading of each column with its
// width factor, and the rows as texts. The rows are built by pure functions
// from the table rows, so a grid can be tested without a window; the grid
// widget (frame/life_grid.h) only displays them.
#pragma once

#include <QString>
#include <QStringList>
#include <vector>

class Recordset;

// A column of a grid: its heading and the factor its width is the heading's
// text width times.
struct GridColumn {
    QString heading;
    double width_factor = 1.0;
};

// A whole grid: headed columns and rows of cell texts.
struct GridContent {
    std::vector<GridColumn> columns;
    std::vector<QStringList> rows;
};

// A row of table lifexp.
struct LifeRow {
    double age = 0;
    double multiple = 0;
};
// A row of table joinlife.
struct JointRow {
    double PartAge = 0;
    double BeneAge = 0;
    double LifeAge = 0;
};

// Every row of the handle's table, in table order (moves the handle).
std::vector<LifeRow> read_lifexp(Recordset& rslifexp);
std::vector<JointRow> read_joinlife(Recordset& rsjoinlife);

// The cells of a lifexp row: age, multiple and their sum (the age at which
// the life expectancy or the minimum distribution period ends).
QStringList life_cells(const LifeRow& row);

// The single life expectancy grid for a participant of `startage` at the
// start of the periodic payments: up to 69, the rows of ages up to 69 and the
// heading "LIFE EXPECTANCY"; from 70, the rows of ages from 70 on and
// "MIN. DIST. YRS.". Rows keep the table order.
GridContent single_life_grid(const std::vector<LifeRow>& table, int startage);
// The whole joint life expectancy table.
GridContent joint_life_grid(const std::vector<JointRow>& table);
