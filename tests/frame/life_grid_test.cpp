// The life expectancy grid: heading row, rows in order, the empty last row,
// column widths from the heading texts, and refills that never accumulate.
#include "frame/life_grid.h"

#include "core/conversions.h"
#include "core/life_rows.h"

#include <QFont>
#include <gtest/gtest.h>

namespace {

// Each row's age rises by one from 60 while its divisor falls by one from 25.2, so every row's
// third cell is expected to read 85.2 (60 + 25.2, 62 + 23.2), as the checks on rows 1 and 3 show.
GridContent sample(int rows)
{
    GridContent g;
    g.columns = {{"AGE", 1.2}, {"DIVISOR", 1.1}, {"LIFE EXPECTANCY", 1.1}};
    for (int i = 0; i < rows; ++i)
        g.rows.push_back(life_cells({60.0 + i, 25.2 - i}));
    return g;
}

class LifeGridTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A fixed font and point size keep the heading widths measured in column_width_twips the
        // same on every run.
        QFont f(QStringLiteral("MS Sans Serif"));
        f.setPointSizeF(8.25);
        grid.setFont(f);
        grid.resize(300, 200);
    }
    // The grid is built with four columns, one more than sample supplies, which is why column 3
    // holds no heading and no cells.
    LifeGrid grid{nullptr, 4};
};

TEST_F(LifeGridTest, HeadingRowsInOrderAndAnEmptyLastRow)
{
    grid.fill(sample(3));
    ASSERT_EQ(grid.rows(), 5); // heading, three rows, the empty row
    EXPECT_EQ(grid.cols(), 4);
    EXPECT_EQ(grid.text(0, 0), "AGE");
    EXPECT_EQ(grid.text(0, 1), "DIVISOR");
    EXPECT_EQ(grid.text(0, 2), "LIFE EXPECTANCY");
    EXPECT_EQ(grid.text(0, 3), "");
    EXPECT_EQ(grid.text(1, 0), "60");
    EXPECT_EQ(grid.text(1, 1), "25.2");
    EXPECT_EQ(grid.text(1, 2), "85.2");
    EXPECT_EQ(grid.text(3, 0), "62");
    EXPECT_EQ(grid.text(3, 2), "85.2");
    for (int c = 0; c < 4; ++c) {
        EXPECT_EQ(grid.text(4, c), "") << c;
        EXPECT_EQ(grid.text(2, 3), "");
    }
    // Every cell is centred.
    const QModelIndex cell = grid.model()->index(0, 1);
    EXPECT_EQ(grid.model()->data(cell, Qt::TextAlignmentRole).toInt(), int(Qt::AlignCenter));
}

TEST_F(LifeGridTest, RefillReplacesTheRowsAndTheHeading)
{
    // Forty rows first and then two: a count of 4 afterwards shows that fill drops the old rows
    // and heading instead of adding to them.
    grid.fill(sample(40));
    GridContent other = sample(2);
    other.columns[2].heading = "MIN. DIST. YRS.";
    grid.fill(other);
    EXPECT_EQ(grid.rows(), 4);
    EXPECT_EQ(grid.text(0, 2), "MIN. DIST. YRS.");
    EXPECT_EQ(grid.text(2, 0), "61");
}

TEST_F(LifeGridTest, EmptyContentKeepsTheHeadingAndOneEmptyRow)
{
    // Both values of the flag give two rows when there is no data, so a grid with no data rows
    // always keeps one blank row under the heading.
    for (bool empty_last_row : {true, false}) {
        grid.fill(sample(0), empty_last_row);
        EXPECT_EQ(grid.rows(), 2) << empty_last_row;
        EXPECT_EQ(grid.text(0, 0), "AGE");
        EXPECT_EQ(grid.text(1, 0), "");
    }
    // Without the empty last row a filled grid ends on its last data row.
    grid.fill(sample(3), false);
    EXPECT_EQ(grid.rows(), 4);
    EXPECT_EQ(grid.text(3, 0), "62");
}

TEST_F(LifeGridTest, ColumnWidthsFollowTheHeadingTextsAndTheHeadingIs500TwipsHigh)
{
    grid.fill(sample(1));
    const GridContent g = sample(1);
    for (int c = 0; c < 3; ++c) {
        // The expected width is the heading's measured width times its factor (1.2 for AGE, 1.1
        // for the others), rounded by to_long.
        const double expected = to_long(grid.text_width_twips(g.columns[c].heading) * g.columns[c].width_factor);
        // 7.5 twips is half a pixel when one pixel is 15 twips, so the width may differ only by
        // pixel rounding.
        EXPECT_NEAR(grid.column_width_twips(c), expected, 7.5) << c; // to the nearest pixel
        EXPECT_GT(grid.text_width_twips(g.columns[c].heading), 0);
    }
    EXPECT_GT(grid.column_width_twips(2), grid.column_width_twips(0));
    EXPECT_NEAR(grid.heading_height_twips(), 500, 7.5);
}

TEST_F(LifeGridTest, ContentWithMoreColumnsWidensTheGrid)
{
    // Built with one column, the grid widens to the three columns the content brings, and a cell
    // outside the grid reads as empty text instead of failing.
    LifeGrid narrow(nullptr, 1);
    narrow.fill(sample(2));
    EXPECT_EQ(narrow.cols(), 3);
    EXPECT_EQ(narrow.text(2, 2), "85.2");
    EXPECT_EQ(narrow.text(99, 0), "");
    EXPECT_EQ(narrow.text(1, 7), "");
}

} // namespace
