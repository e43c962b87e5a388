// The rules of the rate-of-return page: ALL kept exclusive, the check that a
// box is ticked, the captions and the list of chosen rates.
#include "core/rate_rules.h"

#include "core/database.h"
#include "core/db_fixture.h"
#include "core/module1.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace rate_rules;

namespace {

// Builds a Ticks with only the listed boxes set. Box 0 is ALL and boxes 1 to 4 are the four rates,
// as the captions tests below show.
Ticks ticks(std::initializer_list<int> on)
{
    Ticks t{};
    for (int i : on)
        t[static_cast<size_t>(i)] = true;
    return t;
}

// --- ALL ------------------------------------------------------------------------

struct AllCase {
    const char* name;
    Ticks before;
    Ticks after;
};

class RateRulesAll : public ::testing::TestWithParam<AllCase> {};

TEST_P(RateRulesAll, KeepsAllExclusive)
{
    const AllCase& c = GetParam();
    Ticks t = c.before;
    // get_rate rewrites the boxes in place; the return value of this first call is not checked.
    get_rate(t);
    EXPECT_EQ(t, c.after);
    // A second run finds the boxes in their final state.
    EXPECT_FALSE(get_rate(t));
    EXPECT_EQ(t, c.after);
}

// ALL wins over any rate ticked with it, and four rates collapse into ALL. One to three rates
// without ALL stay as they are, and an empty set stays empty.
INSTANTIATE_TEST_SUITE_P(Boxes, RateRulesAll,
                         ::testing::Values(AllCase{"AllTickedClearsTheRates", ticks({0, 1, 3}), ticks({0})},
                                           AllCase{"FourthRateGivesAll", ticks({1, 2, 3, 4}), ticks({0})},
                                           AllCase{"RateTickedUnderAll", ticks({0, 2}), ticks({0})},
                                           AllCase{"ThreeRatesStay", ticks({1, 2, 3}), ticks({1, 2, 3})},
                                           AllCase{"TwoRatesStay", ticks({2, 4}), ticks({2, 4})},
                                           AllCase{"NothingTicked", ticks({}), ticks({})},
                                           AllCase{"AllAloneStays", ticks({0}), ticks({0})}),
                         [](const ::testing::TestParamInfo<AllCase>& info) { return std::string(info.param.name); });

// chk_rate returns 1 and sets msgtext when no box is ticked. When any box is ticked, ALL included,
// it returns 0 without touching msgtext.
TEST(RateRulesCheck, NoTickGivesTheMessageEveryTime)
{
    module1().msgtext.clear();
    EXPECT_EQ(chk_rate(ticks({})), 1);
    EXPECT_EQ(module1().msgtext.toStdString(), "Select one or more annual rate of return.");
    module1().msgtext.clear();
    // msgtext is cleared and checked again, showing the message is written on every failing call,
    // not only the first.
    EXPECT_EQ(chk_rate(ticks({})), 1);
    EXPECT_FALSE(module1().msgtext.isEmpty());
    module1().msgtext = "x";
    EXPECT_EQ(chk_rate(ticks({4})), 0);
    EXPECT_EQ(chk_rate(ticks({0})), 0);
    EXPECT_EQ(module1().msgtext.toStdString(), "x");
}

// --- The table --------------------------------------------------------------------

class RateRulesTable : public ::testing::Test {
protected:
    void open(const QStringList& rows)
    {
        ASSERT_TRUE(dir.isValid());
        const QString path = dir.filePath(QStringLiteral("rates.db"));
        // The rate column is text, so captions and rate_list read values from strings such as
        // '7.5'.
        QStringList sql{QStringLiteral("CREATE TABLE rate (rateid INTEGER, rate TEXT, ratemark TEXT)")};
        for (const QString& r : rows)
            sql << QStringLiteral("INSERT INTO rate VALUES ") + r;
        ASSERT_EQ(dbtest::exec_all(path, sql), QString());
        ASSERT_EQ(db.open(path), QString());
        // The snapshot handle is what captions and rate_list read in the tests below.
        rs = db.open_recordset(QStringLiteral("rate"), Recordset::Snapshot);
    }
    static QStringList four()
    {
        return {"(1, '5.48', 'Low')", "(2, '6.71', 'Moderately low')", "(3, '7.5', 'Moderately high')",
                "(4, '8.97', 'High')"};
    }
    QTemporaryDir dir;
    Database db;
    std::unique_ptr<Recordset> rs;
};

TEST_F(RateRulesTable, CaptionsFollowTheRowOrder)
{
    open(four());
    // Box 0 has a fixed caption. Box n shows row n's rate, a percent sign, a run of underscores
    // and its ratemark.
    const auto c = captions(*rs);
    EXPECT_EQ(c[0].toStdString(), "ALL (Select all rates)");
    EXPECT_EQ(c[1].toStdString(), "5.48%_____________Low");
    EXPECT_EQ(c[3].toStdString(), "7.5%_____________Moderately high");
    EXPECT_EQ(c[4].toStdString(), "8.97%_____________High");
}

TEST_F(RateRulesTable, CaptionsOnlyBoxesOneToFour)
{
    open(four() << "(5, '9.9', 'Extra')");
    auto c = captions(*rs);
    // A fifth row gets no box: there are still five captions, with box 4 showing id 4.
    EXPECT_EQ(c.size(), 5u);
    EXPECT_EQ(c[4].toStdString(), "8.97%_____________High");
}

TEST_F(RateRulesTable, FewerRowsLeaveEmptyCaptions)
{
    open({"(1, '5.48', 'Low')", "(2, '6.71', 'Moderately low')"});
    auto c = captions(*rs);
    EXPECT_EQ(c[2].toStdString(), "6.71%_____________Moderately low");
    // With two rows, boxes 3 and 4 have no row to show and stay empty.
    EXPECT_TRUE(c[3].isEmpty());
    EXPECT_TRUE(c[4].isEmpty());
}

struct ListCase {
    const char* name;
    Ticks ticked;
    std::vector<double> rates;
};

// Reuses the table fixture's open() and adds a ListCase parameter.
class RateRulesList : public RateRulesTable, public ::testing::WithParamInterface<ListCase> {};

TEST_P(RateRulesList, RatesInBoxOrder)
{
    open(four());
    EXPECT_EQ(rate_list(GetParam().ticked, *rs), GetParam().rates);
}

// ALL gives every rate in box order; otherwise only the ticked boxes' rates come out, still in box
// order.
INSTANTIATE_TEST_SUITE_P(Ticks, RateRulesList,
                         ::testing::Values(ListCase{"All", ticks({0}), {5.48, 6.71, 7.5, 8.97}},
                                           ListCase{"TwoAndFour", ticks({2, 4}), {6.71, 8.97}},
                                           ListCase{"Third", ticks({3}), {7.5}}, ListCase{"None", ticks({}), {}}),
                         [](const ::testing::TestParamInfo<ListCase>& info) { return std::string(info.param.name); });

TEST_F(RateRulesTable, IdWithoutARowIsSkipped)
{
    // The rows come out of id order: ids are looked up, not positions.
    open({"(2, '6.71', 'b')", "(1, '5.48', 'a')", "(4, '8.97', 'd')"});
    // ALL over ids 2, 1 and 4 yields rates in id order and skips the absent id 3. Ticking box 3
    // alone yields nothing.
    EXPECT_EQ(rate_list(ticks({0}), *rs), (std::vector<double>{5.48, 6.71, 8.97}));
    EXPECT_EQ(rate_list(ticks({3}), *rs), std::vector<double>{});
}

} // namespace
