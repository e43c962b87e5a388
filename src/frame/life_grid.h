// The grid of the life expectancy tables: a heading row, rows of cell texts
// and column widths taken from the heading texts. Shared by the length of
// payment screen and the life expectancy table window; what it shows comes
// from core/life_rows.h (or any GridContent).
//
// Rows count as on the screens: row 0 is the heading, rows 1.. the data.
// Every cell is centred. Columns past the content's columns stay empty.
#pragma once

#include "core/life_rows.h"

#include <QTableView>

class LifeGridModel;

class LifeGrid : public QTableView {
    Q_OBJECT
public:
    // `column_count` columns (at least those the content fills).
    explicit LifeGrid(QWidget* parent = nullptr, int column_count = 4);

    // Replaces the whole grid: the headings (row 0, 500 twips high; column i
    // as wide as its heading text times its width factor, in the grid's
    // font), then the rows. With `empty_last_row` one empty row ends the grid;
    // without it, a grid with no row still keeps one empty row under the
    // heading.
    void fill(const GridContent& content, bool empty_last_row = true);

    // Rows, the heading row included.
    int rows() const;
    int cols() const;
    // Text of a cell (row 0: the heading); empty outside the grid.
    QString text(int row, int col) const;
    // Column width and heading height in twips.
    int column_width_twips(int col) const;
    int heading_height_twips() const;
    // Width of a text in the grid's font, in twips.
    double text_width_twips(const QString& text) const;

private:
    LifeGridModel* model_;
};
