// The life expectancy table window: every row of the table once, in order,
// with the sum; the same grid on every opening; an empty table.
#include "core/conversions.h"
#include "frame/life_grid.h"
#include "frame/twips.h"
#include "wizard/frmlife.h"
#include "wizard_test_support.h"

#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QSqlDatabase>
#include <QSqlQuery>

namespace {

using wizard_test::InfoTest;

// Opens the window, lets `look` read it, then presses OK.
void open_life(const std::function<void(frmlife&)>& look)
{
    bool opened = false;
    set_modal_hook([&](QDialog& box) {
        auto* life = qobject_cast<frmlife*>(&box);
        ASSERT_NE(life, nullptr);
        opened = true;
        look(*life);
        life->cmdprev->click();
        EXPECT_FALSE(life->isVisible());
    });
    show_frmlife();
    EXPECT_TRUE(opened);
}

class LifeTable : public InfoTest {};

TEST_F(LifeTable, ListsEveryRecordOnceInTableOrder)
{
    Recordset& rs = *module1().rslifexp;
    std::vector<std::pair<double, double>> table;
    for (rs.move_first(); !rs.eof(); rs.move_next())
        table.emplace_back(rs.field("age").toDouble(), rs.field("multiple").toDouble());
    ASSERT_GT(table.size(), 50u);

    for (int opening = 0; opening < 2; ++opening) {
        open_life([&](frmlife& life) {
            const LifeGrid& g = *life.grdlife;
            EXPECT_EQ(life.windowTitle(), "Please Note...");
            EXPECT_EQ(life.Label1_0->text(), "Life Expectancy/Minimum Distribution Chart*");
            EXPECT_EQ(life.Label1_3->text(), "* Life Expectancy=age+multiple");
            EXPECT_EQ(g.text(0, 0), "AGE");
            EXPECT_EQ(g.text(0, 1), "MULTIPLE");
            EXPECT_EQ(g.text(0, 2), "LIFE EXPECTANCY");
            EXPECT_EQ(g.heading_height_twips(), 495); // 500 twips in whole pixels
            // The heading and one row per record: no empty last row.
            ASSERT_EQ(g.rows(), static_cast<int>(table.size()) + 1);
            for (size_t i = 0; i < table.size(); ++i) {
                const int row = static_cast<int>(i) + 1;
                EXPECT_EQ(g.text(row, 0), plain_text(table[i].first)) << row;
                EXPECT_EQ(g.text(row, 1), plain_text(table[i].second)) << row;
                EXPECT_EQ(g.text(row, 2), plain_text(table[i].first + table[i].second)) << row;
                EXPECT_DOUBLE_EQ(g.text(row, 2).toDouble(), g.text(row, 0).toDouble() + g.text(row, 1).toDouble());
            }
            // Columns as wide as their heading text times 4, 2 and 2.
            const double factors[3] = {4, 2, 2};
            for (int c = 0; c < 3; ++c) {
                const double expected = g.text_width_twips(g.text(0, c)) * factors[c];
                EXPECT_NEAR(g.column_width_twips(c), expected, 15) << c;
            }
        });
    }
    EXPECT_TRUE(module1().rslifexp->bof());
}

// The window is half the standard height and 0.78 of its width, centred on
// the screen even when the main window has been moved.
TEST_F(LifeTable, CentredOnTheScreen)
{
    main_window().move(3, 5);
    open_life([](frmlife& life) {
        EXPECT_EQ(life.size(), QSize(tw(8685 * 0.78), tw(6800 * 0.5)));
        const QRect s = QGuiApplication::primaryScreen()->geometry();
        EXPECT_EQ(life.pos(),
                  QPoint(s.left() + (s.width() - life.width()) / 2, s.top() + (s.height() - life.height()) / 2));
    });
}

// An empty table: the heading and one empty row, and no failure.
class EmptyLifeTable : public InfoTest {
protected:
    void SetUp() override
    {
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("empty_lifexp"));
            db.setDatabaseName(folder_.path("halvoran.db"));
            ASSERT_TRUE(db.open());
            QSqlQuery q(db);
            ASSERT_TRUE(q.exec(QStringLiteral("DELETE FROM lifexp")));
            db.close();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("empty_lifexp"));
        InfoTest::SetUp();
    }
};

TEST_F(EmptyLifeTable, HeadingAndOneEmptyRow)
{
    ASSERT_EQ(module1().rslifexp->record_count(), 0);
    open_life([](frmlife& life) {
        const LifeGrid& g = *life.grdlife;
        EXPECT_EQ(g.text(0, 0), "AGE");
        EXPECT_EQ(g.text(0, 2), "LIFE EXPECTANCY");
        ASSERT_EQ(g.rows(), 2);
        for (int c = 0; c < 3; ++c)
            EXPECT_EQ(g.text(1, c), "");
    });
}

} // namespace
