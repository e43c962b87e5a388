/*
 * Tests the Database and Recordset layer against SQLite files in temporary folders, so no test
 * touches a shared file. It covers opening and refusing files, the criteria that find_first
 * accepts, moving over Table and Snapshot handles, writing, transactions, and faults such as a
 * full disk or a damaged page. DbFile writes a small schema through dbtest::exec_all and then
 * opens it, while DbBuilt copies the database the build delivers. Many checks read the file back
 * through dbtest::scalar on its own connection, so they see what reached the disk rather than what
 * the handle reports. Writes follow a fixed order: add_new or edit, then set_field, then update.
 */
#include "core/database.h"

#include "core/db_fixture.h"
#include "core/schedule_store.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMetaType>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <numeric>
#include <set>
#include <utility>

using dbtest::scalar;

namespace {

// A temporary folder holding a small database, opened through the layer.
class DbFile : public ::testing::Test {
protected:
    // Each test gets a fresh folder and file, and the schema is written before the layer opens it.
    // A fatal assertion here makes gtest skip the test body.
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        path = dir.filePath(QStringLiteral("small.db"));
        // exec_all returns an empty string on success and the error text otherwise, so a failed
        // statement shows up in the assertion message.
        ASSERT_EQ(dbtest::exec_all(path, dbtest::small_schema()), QString());
        // open reports a failure as a reason text; an empty text means the file is open.
        ASSERT_EQ(db.open(path), QString());
    }

    // Appends schedule rows numbered from..to, in one transaction.
    void fill_schedule(Recordset& rs, int from, int to)
    {
        // The begin/commit pair makes the whole range one transaction, whichever row count the
        // caller asks for.
        db.begin();
        for (int n = from; n <= to; ++n) {
            rs.add_new();
            rs.set_field(QStringLiteral("number"), n);
            rs.set_field(QStringLiteral("startbalance"), 1000.0 * n);
            // remaining counts down to 0 on the last row. With from=1 and to=12, row 12 gets 0,
            // which the twelve-row test reads back.
            rs.set_field(QStringLiteral("remaining"), to - n);
            rs.set_field(QStringLiteral("payment"), 12.34);
            // remainbalance is startbalance less payment. For n=2 that is 2000 - 12.34 = 1987.66.
            rs.set_field(QStringLiteral("remainbalance"), 1000.0 * n - 12.34);
            rs.set_field(QStringLiteral("Month"), QStringLiteral("January"));
            rs.set_field(QStringLiteral("Year"), QStringLiteral("2010"));
            rs.update();
        }
        db.commit();
    }

    // The emptying walk the result screens use before each calculation.
    static void empty_schedule(Recordset& rs)
    {
        // With no rows the walk is skipped altogether.
        if (rs.record_count() != 0) {
            rs.move_first();
            while (!rs.eof()) {
                // remove leaves the handle on the removed row, not at eof. So move_next is what
                // reaches the following row, and each row is visited exactly once.
                rs.remove();
                rs.move_next();
            }
        }
    }

    // Walks from the first row to eof and collects "number". The handle is left at eof, so callers
    // must move it again before reading.
    static std::vector<int> numbers(Recordset& rs)
    {
        std::vector<int> out;
        for (rs.move_first(); !rs.eof(); rs.move_next())
            out.push_back(rs.field(QStringLiteral("number")).toInt());
        return out;
    }

    // Members are destroyed in reverse order, so db closes the file before dir deletes the folder.
    QTemporaryDir dir;
    QString path;
    Database db;
};

// ---------------------------------------------------------------------------
// Opening

TEST(DbOpen, MissingFileIsReportedAndNotCreated)
{
    // open must report the missing file and must not create it; the exists check afterwards proves
    // nothing was made.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("halvoran.db"));
    Database db;
    EXPECT_EQ(db.open(path), QStringLiteral("the file does not exist"));
    EXPECT_FALSE(db.is_open());
    EXPECT_FALSE(QFile::exists(path));
}

TEST(DbOpen, FolderAndNonDatabaseFileAreRefused)
{
    QTemporaryDir dir;
    Database db;
    // A folder is refused with some reason, but the test does not fix its wording.
    EXPECT_FALSE(db.open(dir.path()).isEmpty());
    EXPECT_FALSE(db.is_open());

    const QString text = dir.filePath(QStringLiteral("notes.db"));
    QFile f(text);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // This gives a file with a .db name whose contents are not a database. The reason is checked
    // by prefix only, so any detail after it may vary.
    f.write("This is a text file, not a database, and it is long enough to have a header.\n");
    f.close();
    const QString why = db.open(text);
    EXPECT_TRUE(why.startsWith(QStringLiteral("the file is not a readable database"))) << why.toStdString();
    EXPECT_FALSE(db.is_open());
}

TEST(DbOpen, PathWithBlanksAndUrlCharactersOpensTheSameFile)
{
    QTemporaryDir dir;
    // The folder name holds a blank and the characters '#', '?', '%', '&' and '=', which a
    // URL-style path would read as separators or escapes. The layer must open the path exactly as
    // given.
    const QString sub = dir.filePath(QStringLiteral("my odyx #1?x=%20&y"));
    ASSERT_TRUE(QDir().mkpath(sub));
    const QString path = sub + QStringLiteral("/halvoran.db");
    ASSERT_EQ(dbtest::exec_all(path, dbtest::small_schema()), QString());
    // The listing is taken before the open so the comparison afterwards can show the open added no
    // file beside the database.
    const auto before = QDir(sub).entryList(QDir::Files);

    Database db;
    ASSERT_EQ(db.open(path), QString());
    auto rs = db.open_recordset(QStringLiteral("rate"), Recordset::Snapshot);
    EXPECT_EQ(rs->record_count(), 4);
    EXPECT_EQ(QDir(sub).entryList(QDir::Files), before); // no stray file made
}

TEST_F(DbFile, MissingTableThrowsNamingIt)
{
    try {
        // A missing table is reported by throwing db_error with the table name in quotes, not by
        // returning an empty handle.
        db.open_recordset(QStringLiteral("nosuch"), Recordset::Table);
        FAIL() << "no error";
    } catch (const db_error& e) {
        EXPECT_STREQ(e.what(), "the table \"nosuch\" is missing");
    }
}

TEST_F(DbFile, TwoDatabasesCoexistAndCloseCleanly)
{
    // A second Database on the same file. Its handle b is released before other.close(), and
    // closing other must leave db and its handle a working.
    Database other;
    ASSERT_EQ(other.open(path), QString());
    auto a = db.open_recordset(QStringLiteral("rate"), Recordset::Snapshot);
    auto b = other.open_recordset(QStringLiteral("rate"), Recordset::Snapshot);
    EXPECT_EQ(a->record_count(), b->record_count());
    b.reset();
    other.close();
    EXPECT_FALSE(other.is_open());
    EXPECT_TRUE(db.is_open());
    EXPECT_EQ(a->record_count(), 4);
}

// ---------------------------------------------------------------------------
// Finding

struct FindCase {
    const char* table;
    const char* criteria;
    const char* field;
    // Holds a double for the numeric columns and text for rate's columns, matching what each
    // column stores.
    QVariant expected;
};

TEST_F(DbFile, FindFirstReadsTheCriteriaForms)
{
    // The cases show the criteria forms: field names and "and" in any case, optional blanks around
    // '=' and "and", "and" glued to the number or to both sides, and 4.0 matching rateid 4.
    const FindCase cases[] = {
        {"lifexp", "age=65", "multiple", 21.0},
        {"lifexp", "age=69", "multiple", 17.8},
        {"lifexp", "age=71", "multiple", 26.5},
        {"lifexp", "AGE=60", "multiple", 25.2},
        {"joinlife", "PartAge=65and BeneAge=60", "LifeAge", 28.8},
        {"joinlife", "PartAge=60and BeneAge=65", "LifeAge", 31.0},
        {"joinlife", "partage = 65 AND beneage = 61", "lifeage", 28.4},
        {"joinlife", "PartAge=65andBeneAge=59", "LifeAge", 29.3},
        {"rate", "rateid = 3", "rate", QStringLiteral("7.85")},
        {"rate", "rateid=1", "ratemark", QStringLiteral("Low")},
        {"rate", "rateid = 4.0", "rate", QStringLiteral("8.97")},
    };
    for (const FindCase& c : cases) {
        SCOPED_TRACE(c.criteria);
        auto rs = db.open_recordset(QString::fromLatin1(c.table), Recordset::Snapshot);
        // Moving to the last row first shows that find_first searches the whole set, not onward
        // from the current row.
        rs->move_last();
        rs->find_first(QString::fromLatin1(c.criteria));
        ASSERT_FALSE(rs->no_match());
        EXPECT_EQ(rs->field(QString::fromLatin1(c.field)), c.expected);
    }
}

TEST_F(DbFile, FindFirstWithoutMatchSetsNoMatchUntilTheNextHit)
{
    auto rs = db.open_recordset(QStringLiteral("joinlife"), Recordset::Snapshot);
    // These are well-formed criteria that match no row: ages swapped, one age off by one, a
    // negative age. Each sets no_match without throwing, and the hit after them clears it.
    const char* misses[] = {"PartAge=66and BeneAge=60", "PartAge=59and BeneAge=65", "PartAge=-65and BeneAge=60"};
    for (const char* m : misses) {
        rs->find_first(QString::fromLatin1(m));
        EXPECT_TRUE(rs->no_match()) << m;
    }
    rs->find_first(QStringLiteral("PartAge=65and BeneAge=60"));
    EXPECT_FALSE(rs->no_match());
    EXPECT_EQ(rs->field(QStringLiteral("LifeAge")).toDouble(), 28.8);

    auto life = db.open_recordset(QStringLiteral("lifexp"), Recordset::Snapshot);
    // The small lifexp has no age 115, while the built one does.
    life->find_first(QStringLiteral("age=115"));
    EXPECT_TRUE(life->no_match());
}

TEST_F(DbFile, FindFirstRefusesTextsThatAreNotCriteria)
{
    auto rs = db.open_recordset(QStringLiteral("lifexp"), Recordset::Snapshot);
    // Each text must throw db_error. They cover empty or incomplete criteria, an unknown column,
    // "or", a semicolon or comment, quotes, a doubled '=', a trailing "and", rowid, an exponent
    // and a lone dot.
    const char* bad[] = {
        "",          "age",        "age=",    "=65",      "wage=65", "age=65 or age=66",          "age=6x",
        "age=65and", "age=65 and", "age==65", "age='65'", "1=1",     "age=65; DROP TABLE lifexp", "age=65 -- x",
        "rowid=1",   "age=1e2",    "age=.",
    };
    for (const char* b : bad) {
        EXPECT_THROW(rs->find_first(QString::fromLatin1(b)), db_error) << b;
    }
    // The small lifexp still holds its 13 rows, so none of the refused texts changed the table.
    EXPECT_EQ(scalar(path, QStringLiteral("SELECT count(*) FROM lifexp")).toInt(), 13);
}

TEST_F(DbFile, FindIsForSnapshotsOnly)
{
    auto rs = db.open_recordset(QStringLiteral("schedule"), Recordset::Table);
    // A Table handle refuses find_first even with criteria a snapshot would accept.
    EXPECT_THROW(rs->find_first(QStringLiteral("number=1")), db_error);
}

TEST_F(DbFile, FindComparesStoredTextAsNumber)
{
    // A stored text "65" or a stored real 65.0 meets age=65; an empty field does not.
    ASSERT_EQ(dbtest::exec_all(path, {QStringLiteral("CREATE TABLE mixed (age, v TEXT)"),
                                      QStringLiteral("INSERT INTO mixed VALUES (NULL, 'null'),"
                                                     " ('sixty', 'word'), ('65', 'text'), (65.0, 'real')"),
                                      QStringLiteral("CREATE TABLE reals (age REAL, v TEXT)"),
                                      QStringLiteral("INSERT INTO reals VALUES (0, 'zero'), (65, 'x')")}),
              QString());
    auto rs = db.open_recordset(QStringLiteral("mixed"), Recordset::Snapshot);
    rs->find_first(QStringLiteral("age=65"));
    ASSERT_FALSE(rs->no_match());
    EXPECT_EQ(rs->field(QStringLiteral("v")).toString(), QStringLiteral("text"));
    // Neither the NULL row nor the 'sixty' row counts as 0, so text that is not a number is not
    // read as zero.
    rs->find_first(QStringLiteral("age=0"));
    EXPECT_TRUE(rs->no_match());
    auto reals = db.open_recordset(QStringLiteral("reals"), Recordset::Snapshot);
    reals->find_first(QStringLiteral("age=65"));
    ASSERT_FALSE(reals->no_match());
    EXPECT_EQ(reals->field(QStringLiteral("v")).toString(), QStringLiteral("x"));
}

// ---------------------------------------------------------------------------
// Moving and reading

TEST_F(DbFile, WalksForwardsAndBackwardsOnBothKinds)
{
    ASSERT_EQ(dbtest::exec_all(path, {QStringLiteral("INSERT INTO schedule (number) VALUES (1), (2), (3)")}),
              QString());
    // The same table is walked once through each kind of handle, and SCOPED_TRACE labels failures
    // with the kind.
    const std::pair<const char*, Recordset::Kind> handles[] = {{"schedule", Recordset::Table},
                                                               {"schedule", Recordset::Snapshot}};
    for (const auto& [table, kind] : handles) {
        SCOPED_TRACE(kind);
        auto rs = db.open_recordset(QString::fromLatin1(table), kind);
        // A new handle stands on the first row.
        EXPECT_FALSE(rs->bof());
        EXPECT_FALSE(rs->eof());
        // Field names match regardless of case.
        EXPECT_EQ(rs->field(QStringLiteral("NUMBER")).toInt(), 1);
        rs->move_next();
        rs->move_next();
        EXPECT_EQ(rs->field(QStringLiteral("number")).toInt(), 3);
        rs->move_next();
        EXPECT_TRUE(rs->eof());
        EXPECT_FALSE(rs->bof());
        // Reading a field at eof throws rather than returning an empty value.
        EXPECT_THROW(rs->field(QStringLiteral("number")), db_error);
        // From eof, move_previous lands on the last row again.
        rs->move_previous();
        EXPECT_EQ(rs->field(QStringLiteral("number")).toInt(), 3);
        rs->move_first();
        // Stepping back from the first row reaches bof, which is distinct from eof. The move_next
        // after it returns to row 1.
        rs->move_previous();
        EXPECT_TRUE(rs->bof());
        EXPECT_FALSE(rs->eof());
        rs->move_next();
        EXPECT_EQ(rs->field(QStringLiteral("number")).toInt(), 1);
        rs->move_last();
        EXPECT_EQ(rs->field(QStringLiteral("number")).toInt(), 3);
        EXPECT_EQ(rs->record_count(), 3);
        EXPECT_THROW(rs->field(QStringLiteral("nosuch")), db_error);
    }
}

TEST_F(DbFile, EmptyTableIsAtBothEnds)
{
    for (auto kind : {Recordset::Table, Recordset::Snapshot}) {
        auto rs = db.open_recordset(QStringLiteral("blank"), kind);
        EXPECT_TRUE(rs->eof());
        EXPECT_TRUE(rs->bof());
        EXPECT_EQ(rs->record_count(), 0);
        // Moves on an empty set neither throw nor clear either flag.
        rs->move_first();
        rs->move_next();
        rs->move_last();
        rs->move_previous();
        EXPECT_TRUE(rs->eof());
        EXPECT_TRUE(rs->bof());
    }
}

TEST_F(DbFile, SnapshotKeepsTableOrderIgnoresLaterChangesAndRefusesWrites)
{
    auto rs = db.open_recordset(QStringLiteral("joinlife"), Recordset::Snapshot);
    // The rows are read at the first use; changes after it are not seen.
    ASSERT_EQ(rs->record_count(), 6);
    // The delete goes through a separate connection after record_count has fixed the snapshot. The
    // walk still yields all six values in table order while the file holds five.
    ASSERT_EQ(dbtest::exec_all(path, {QStringLiteral("DELETE FROM joinlife WHERE PartAge = 64")}), QString());
    std::vector<double> seen;
    for (rs->move_first(); !rs->eof(); rs->move_next())
        seen.push_back(rs->field(QStringLiteral("LifeAge")).toDouble());
    EXPECT_EQ(seen, (std::vector<double>{30.1, 31.0, 29.3, 28.8, 28.4, 99.9}));

    rs->move_first();
    // Every write call on a snapshot throws. The file count of 5 shows only the outside delete
    // took effect.
    EXPECT_THROW(rs->add_new(), db_error);
    EXPECT_THROW(rs->edit(), db_error);
    EXPECT_THROW(rs->remove(), db_error);
    EXPECT_THROW(rs->set_field(QStringLiteral("LifeAge"), 1), db_error);
    EXPECT_THROW(rs->update(), db_error);
    EXPECT_EQ(scalar(path, QStringLiteral("SELECT count(*) FROM joinlife")).toInt(), 5);
}

// A snapshot reads its rows when first asked for, whatever the first
// request is; the table and its fields are still checked at open.
TEST_F(DbFile, SnapshotReadsItsRowsAtFirstUseWhateverItIs)
{
    using First = std::function<void(Recordset&)>;
    // Each entry is a different first request. For each one the PartAge=1 row is cleared, a
    // snapshot opened, a row inserted behind its back, and then the request made. The new row must
    // be seen, giving seven rows.
    const std::vector<std::pair<const char*, First>> firsts = {
        {"find_first", [](Recordset& rs) { rs.find_first(QStringLiteral("PartAge=1 and BeneAge=2")); }},
        {"field", [](Recordset& rs) { (void)rs.field(QStringLiteral("LifeAge")); }},
        {"move_last", [](Recordset& rs) { rs.move_last(); }},
        {"eof", [](Recordset& rs) { (void)rs.eof(); }},
        {"record_count", [](Recordset& rs) { (void)rs.record_count(); }},
    };
    for (const auto& [name, first] : firsts) {
        SCOPED_TRACE(name);
        ASSERT_EQ(dbtest::exec_all(path, {QStringLiteral("DELETE FROM joinlife WHERE PartAge = 1")}), QString());
        auto rs = db.open_recordset(QStringLiteral("joinlife"), Recordset::Snapshot);
        // has_field answers from what the open checked and does not read the rows, since the
        // insert made after it is still seen.
        EXPECT_TRUE(rs->has_field(QStringLiteral("lifeage")));
        // Written after the open, before the first use: seen.
        ASSERT_EQ(dbtest::exec_all(path, {QStringLiteral("INSERT INTO joinlife VALUES (1, 2, 3.5)")}), QString());
        first(*rs);
        rs->find_first(QStringLiteral("PartAge=1 and BeneAge=2"));
        ASSERT_FALSE(rs->no_match());
        EXPECT_DOUBLE_EQ(rs->field(QStringLiteral("LifeAge")).toDouble(), 3.5);
        EXPECT_EQ(rs->record_count(), 7);
    }
    // For a snapshot too, a missing table throws at open rather than at first use.
    EXPECT_THROW(db.open_recordset(QStringLiteral("nosuch"), Recordset::Snapshot), db_error);
}

// All the rows of a table in one read: table order, the fields asked for,
// the current row left alone.
TEST_F(DbFile, AllRowsInTableOrderLeaveThePositionAlone)
{
    auto sched = db.open_recordset(QStringLiteral("schedule"), Recordset::Table);
    // all_rows on an empty table returns an empty vector rather than throwing.
    EXPECT_TRUE(sched->all_rows({QStringLiteral("number")}).empty());
    fill_schedule(*sched, 1, 5);
    fill_schedule(*sched, 20, 21); // appended after: read after
    sched->move_first();
    sched->move_next();
    // Names match regardless of case, and each returned row holds its values in the order the
    // names were asked.
    const auto rows = sched->all_rows({QStringLiteral("NUMBER"), QStringLiteral("Year"), QStringLiteral("payment")});
    ASSERT_EQ(rows.size(), 7u);
    std::vector<int> numbers;
    for (const auto& r : rows) {
        ASSERT_EQ(r.size(), 3u);
        numbers.push_back(r[0].toInt());
        EXPECT_EQ(r[1].toString(), QStringLiteral("2010"));
        EXPECT_DOUBLE_EQ(r[2].toDouble(), 12.34);
    }
    EXPECT_EQ(numbers, (std::vector<int>{1, 2, 3, 4, 5, 20, 21}));
    // After all_rows the handle still stands on row 2, where the two moves before it put it.
    EXPECT_EQ(sched->field(QStringLiteral("number")).toInt(), 2);
    // One unknown name makes the whole call throw.
    EXPECT_THROW(sched->all_rows({QStringLiteral("number"), QStringLiteral("nosuch")}), db_error);

    auto life = db.open_recordset(QStringLiteral("joinlife"), Recordset::Snapshot);
    // The first and last values are 30.1 and 99.9, the same ends the snapshot walk sees in table
    // order.
    const auto pairs = life->all_rows({QStringLiteral("LifeAge")});
    ASSERT_EQ(pairs.size(), 6u);
    EXPECT_DOUBLE_EQ(pairs.front()[0].toDouble(), 30.1);
    EXPECT_DOUBLE_EQ(pairs.back()[0].toDouble(), 99.9);
}

// ---------------------------------------------------------------------------
// Writing

TEST_F(DbFile, EmptyingTwoHundredFortyRowsLeavesNoneAndEof)
{
    auto rs = db.open_recordset(QStringLiteral("schedule"), Recordset::Table);
    empty_schedule(*rs); // already empty: nothing happens
    EXPECT_EQ(rs->record_count(), 0);
    fill_schedule(*rs, 1, 240);
    ASSERT_EQ(rs->record_count(), 240);
    empty_schedule(*rs);
    EXPECT_EQ(rs->record_count(), 0);
    // Once every row is removed, the handle sits at both eof and bof, like a freshly opened empty
    // table.
    EXPECT_TRUE(rs->eof());
    EXPECT_TRUE(rs->bof());
    // The separate connection confirms the removals reached the file.
    EXPECT_EQ(scalar(path, QStringLiteral("SELECT count(*) FROM schedule")).toInt(), 0);
}

TEST_F(DbFile, TwelveRowsAfterTwoHundredFortyLeavesExactlyTwelveInOrder)
{
    auto rs = db.open_recordset(QStringLiteral("schedule"), Recordset::Table);
    fill_schedule(*rs, 1, 240);
    empty_schedule(*rs);
    // The refilled table must hold exactly the 12 new rows, with nothing left over from the 240.
    fill_schedule(*rs, 1, 12);
    EXPECT_EQ(rs->record_count(), 12);
    std::vector<int> expected(12);
    for (int i = 0; i < 12; ++i)
        expected[std::size_t(i)] = i + 1;
    EXPECT_EQ(numbers(*rs), expected);
    rs->move_last();
    EXPECT_EQ(rs->field(QStringLiteral("remaining")).toInt(), 0);
    // The report templates read the file through their own connection.
    EXPECT_EQ(scalar(path, QStringLiteral("SELECT count(*) FROM schedule")).toInt(), 12);
    // group_concat in rowid order gives the file's own row order, which must match the handle's
    // walk.
    EXPECT_EQ(
        scalar(path, QStringLiteral("SELECT group_concat(number) FROM (SELECT number FROM schedule ORDER BY rowid)"))
            .toString(),
        QStringLiteral("1,2,3,4,5,6,7,8,9,10,11,12"));
}

TEST_F(DbFile, DeleteThenMoveNextReachesTheFollowingRow)
{
    auto rs = db.open_recordset(QStringLiteral("schedule"), Recordset::Table);
    fill_schedule(*rs, 1, 5);
    rs->move_first();
    rs->move_next(); // 2
    rs->remove();
    EXPECT_FALSE(rs->eof());
    // The handle still stands on the removed row, so it is not at eof, yet reading it throws.
    EXPECT_THROW(rs->field(QStringLiteral("number")), db_error); // the row is gone
    rs->move_next();
    EXPECT_EQ(rs->field(QStringLiteral("number")).toInt(), 3);
    rs->move_last();
    // Removing the last row and then moving next reaches eof. The move back lands on 4, the new
    // last row.
    rs->remove();
    rs->move_next();
    EXPECT_TRUE(rs->eof());
    rs->move_previous();
    EXPECT_EQ(rs->field(QStringLiteral("number")).toInt(), 4);
    EXPECT_EQ(numbers(*rs), (std::vector<int>{1, 3, 4}));
}

TEST_F(DbFile, AddNewAppendsVisibleAtOnceWithOtherFieldsEmpty)
{
    auto rs = db.open_recordset(QStringLiteral("schedule"), Recordset::Table);
    fill_schedule(*rs, 1, 2);
    rs->move_first();
    rs->add_new();
    rs->set_field(QStringLiteral("NUMBER"), 99);
    rs->set_field(QStringLiteral("payment"), 5.5);
    rs->set_field(QStringLiteral("payment"), 6.25); // the last write counts
    rs->update();
    // The current row is still the one before add_new.
    EXPECT_EQ(rs->field(QStringLiteral("number")).toInt(), 1);
    // record_count includes the appended row as soon as update returns.
    EXPECT_EQ(rs->record_count(), 3);
    rs->move_last();
    EXPECT_EQ(rs->field(QStringLiteral("number")).toInt(), 99);
    EXPECT_EQ(rs->field(QStringLiteral("payment")).toDouble(), 6.25);
    // Fields the writer never set read as null.
    EXPECT_TRUE(rs->field(QStringLiteral("Month")).isNull());
    EXPECT_EQ(scalar(path, QStringLiteral("SELECT payment FROM schedule WHERE number = 99")).toDouble(), 6.25);
}

TEST_F(DbFile, RowsAddedToAnEmptiedTableAreWalkedFromTheFirst)
{
    auto rs = db.open_recordset(QStringLiteral("schedule"), Recordset::Table);
    // The table starts empty and at eof. After rows are added, move_first still finds row 1, so
    // the handle is not stuck past the end.
    EXPECT_TRUE(rs->eof());
    fill_schedule(*rs, 1, 3);
    EXPECT_EQ(numbers(*rs), (std::vector<int>{1, 2, 3}));
    // A second handle on the same table sees the rows too.
    auto other = db.open_recordset(QStringLiteral("schedule"), Recordset::Table);
    EXPECT_EQ(numbers(*other), (std::vector<int>{1, 2, 3}));
}

TEST_F(DbFile, EditKeepsFieldsTheWriterDoesNotSet)
{
    auto rs = db.open_recordset(QStringLiteral("tervik"), Recordset::Table);
    // edit works on tervik's single row, and only some of its fields are set.
    rs->edit();
    rs->set_field(QStringLiteral("dtitle"), QStringLiteral("Periodic payments"));
    rs->set_field(QStringLiteral("fixamount"), 1234.5);
    rs->set_field(QStringLiteral("paylength"), 2);
    rs->update();

    // A later calculation for another length option leaves fixamount alone.
    auto later = db.open_recordset(QStringLiteral("tervik"), Recordset::Table);
    later->edit();
    later->set_field(QStringLiteral("dtitle"), QStringLiteral("Lump sum"));
    later->set_field(QStringLiteral("paylength"), 1);
    later->update();

    // The second update left fixamount at the value written by the first.
    EXPECT_EQ(later->field(QStringLiteral("fixamount")).toDouble(), 1234.5);
    // rs was opened before later, yet it reads the title written through later, so Table handles
    // see writes made through other handles.
    EXPECT_EQ(rs->field(QStringLiteral("dtitle")).toString(), QStringLiteral("Lump sum"));
    // "$80" is the fee the small schema stores.
    EXPECT_EQ(rs->field(QStringLiteral("fee")).toString(), QStringLiteral("$80"));
    EXPECT_EQ(later->record_count(), 1);
    EXPECT_EQ(scalar(path, QStringLiteral("SELECT fixamount FROM tervik")).toDouble(), 1234.5);
    EXPECT_EQ(scalar(path, QStringLiteral("SELECT paylength FROM tervik")).toInt(), 1);
}

TEST_F(DbFile, FeeKeepsTextAndWholeNumberAsWritten)
{
    auto rs = db.open_recordset(QStringLiteral("tervik"), Recordset::Table);
    // Writing text, then an integer, then text again checks that the stored type follows each
    // write in both directions.
    const std::pair<QVariant, const char*> writes[] = {
        {QStringLiteral("$80"), "text"}, {80, "integer"}, {QStringLiteral("$80"), "text"}};
    for (const auto& [value, type] : writes) {
        SCOPED_TRACE(type);
        rs->edit();
        rs->set_field(QStringLiteral("fee"), value);
        rs->update();
        const QVariant back = rs->field(QStringLiteral("FEE"));
        // typeof reports the storage class in the file: text for "$80" and integer for 80.
        EXPECT_EQ(scalar(path, QStringLiteral("SELECT typeof(fee) FROM tervik")).toString(), QString::fromLatin1(type));
        if (value.typeId() == QMetaType::QString) {
            EXPECT_EQ(back.typeId(), QMetaType::QString);
            EXPECT_EQ(back.toString(), QStringLiteral("$80"));
        } else {
            // An integer comes back as a value that is not a string, equal to 80 and printing as
            // "80".
            EXPECT_NE(back.typeId(), QMetaType::QString);
            EXPECT_EQ(back.toLongLong(), 80);
            EXPECT_EQ(back.toString(), QStringLiteral("80"));
        }
    }
}

TEST_F(DbFile, ValuesAreStoredVerbatimNeverAsSql)
{
    // The title holds quotes, a semicolon and comment dashes. It must read back from the file
    // exactly as written.
    const QString title = QStringLiteral("O'Brien's \"plan\"; DROP TABLE tervik; --");
    auto rs = db.open_recordset(QStringLiteral("tervik"), Recordset::Table);
    rs->edit();
    rs->set_field(QStringLiteral("dtitle"), title);
    rs->update();
    EXPECT_EQ(scalar(path, QStringLiteral("SELECT dtitle FROM tervik")).toString(), title);
    rs->edit();
    // set_field checks the name against the table's columns, so a text holding a second
    // assignment, or an unknown name, throws.
    EXPECT_THROW(rs->set_field(QStringLiteral("dtitle = 'x', fee"), 1), db_error);
    EXPECT_THROW(rs->set_field(QStringLiteral("nosuch"), 1), db_error);
}

TEST_F(DbFile, WritesOutOfOrderAreRefused)
{
    auto rs = db.open_recordset(QStringLiteral("tervik"), Recordset::Table);
    // Without a prior edit or add_new, both set_field and update throw.
    EXPECT_THROW(rs->set_field(QStringLiteral("dtitle"), QStringLiteral("x")), db_error);
    EXPECT_THROW(rs->update(), db_error);
    // A move abandons an edit that was not updated.
    rs->edit();
    rs->set_field(QStringLiteral("dtitle"), QStringLiteral("lost"));
    // The move drops the pending edit. update then has nothing to write and throws, and dtitle
    // stays empty.
    rs->move_first();
    EXPECT_THROW(rs->update(), db_error);
    EXPECT_EQ(rs->field(QStringLiteral("dtitle")).toString(), QString());

    auto empty = db.open_recordset(QStringLiteral("blank"), Recordset::Table);
    // With no current row, edit and remove both throw.
    EXPECT_THROW(empty->edit(), db_error);
    EXPECT_THROW(empty->remove(), db_error);
}

TEST_F(DbFile, TransactionCommitsOrRollsBackAWholeSchedule)
{
    auto rs = db.open_recordset(QStringLiteral("schedule"), Recordset::Table);
    fill_schedule(*rs, 1, 800);
    EXPECT_EQ(scalar(path, QStringLiteral("SELECT count(*) FROM schedule")).toInt(), 800);

    // The transaction is begun outside the emptying walk, so the rollback undoes all 800 removes.
    // The handle then sees every row again, ending with 800.
    db.begin();
    empty_schedule(*rs);
    EXPECT_EQ(rs->record_count(), 0);
    db.rollback();
    EXPECT_EQ(rs->record_count(), 800);
    EXPECT_EQ(numbers(*rs).back(), 800);
}

// ---------------------------------------------------------------------------
// Faults of the file: a full disk, a damaged page

std::vector<schedrow> rows_numbered(int count)
{
    // Builds count rows that differ only in the first value, 1 to count, and the third, count-1
    // down to 0. With count 12 the rows run from (1, …, 11, …) to (12, …, 0, …).
    std::vector<schedrow> rows(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i)
        rows[static_cast<std::size_t>(i)] = {
            i + 1, 1000.0, count - i - 1, 12.34, 987.66, QStringLiteral("January"), QStringLiteral("2010")};
    return rows;
}

TEST_F(DbFile, AFullDiskKeepsTheOldScheduleAndTellsTheFirstFault)
{
    auto rs = db.open_recordset(QStringLiteral("schedule"), Recordset::Table);
    // Twelve rows are stored first; the later store of 5 leaving a count of 5 shows that a store
    // replaces the table's contents.
    store_schedule(db, *rs, rows_numbered(12));
    // The file may grow no further: the disk is full for it.
    QSqlQuery(db.connection())
        .exec(QStringLiteral("PRAGMA max_page_count = ")
              + scalar(path, QStringLiteral("PRAGMA page_count")).toString());
    try {
        // 802 rows cannot fit under the ceiling. The message must name the disk-full fault and
        // must not mention the rollback.
        store_schedule(db, *rs, rows_numbered(802));
        ADD_FAILURE() << "a schedule larger than the room left was written";
    } catch (const db_error& e) {
        // The write's own fault, never the failing rollback after it.
        EXPECT_TRUE(QString::fromLatin1(e.what()).contains(QStringLiteral("database or disk is full"))) << e.what();
        EXPECT_FALSE(QString::fromLatin1(e.what()).contains(QStringLiteral("rollback"))) << e.what();
    }
    // The old twelve rows survive, so the failed store was undone as a whole.
    std::vector<int> old_numbers(12);
    std::iota(old_numbers.begin(), old_numbers.end(), 1);
    EXPECT_EQ(numbers(*rs), old_numbers);
    // No transaction is left open: the next write that fits goes through.
    store_schedule(db, *rs, rows_numbered(5));
    EXPECT_EQ(scalar(path, QStringLiteral("SELECT count(*) FROM schedule")).toInt(), 5);
}

// name becomes the test-name suffix, and kind picks the handle type.
struct WalkCase {
    const char* name;
    Recordset::Kind kind;
};

class DbDamagedPage : public ::testing::TestWithParam<WalkCase> {};

// A walk over a table with a damaged page ends on a fault, never as if the
// table ended there.
TEST_P(DbDamagedPage, AWalkThatMeetsItIsAFault)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dbtest::copy_built_db(dir.path()));
    const QString path = dir.filePath(QStringLiteral("halvoran.db"));
    // One page of joinlife in the copied file is damaged. open still succeeds, and only
    // check_whole reports the damage.
    ASSERT_TRUE(dbtest::damage_page(path, QStringLiteral("joinlife")));
    Database db;
    ASSERT_EQ(db.open(path), QString());
    EXPECT_EQ(db.check_whole(), QStringLiteral("the file is damaged"));

    int rows = 0;
    try {
        auto rs = db.open_recordset(QStringLiteral("joinlife"), GetParam().kind);
        // Reaching eof here would mean the damage passed as a shorter table. The walk must end in
        // db_error whose text contains "malformed".
        for (rs->move_first(); !rs->eof(); rs->move_next())
            ++rows;
        ADD_FAILURE() << "the walk ended after " << rows << " rows";
    } catch (const db_error& e) {
        EXPECT_TRUE(QString::fromLatin1(e.what()).contains(QStringLiteral("malformed"))) << e.what();
    }
    // Fewer rows than the full 96 * 96 were counted before the fault.
    EXPECT_LT(rows, 96 * 96);
}

// The name lambda gives the two instances the suffixes Snapshot and Table.
INSTANTIATE_TEST_SUITE_P(Db, DbDamagedPage,
                         ::testing::Values(WalkCase{"Snapshot", Recordset::Snapshot},
                                           WalkCase{"Table", Recordset::Table}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(DbOpen, AnEmptyFileIsNoDatabaseOfOurs)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("halvoran.db"));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    Database db;
    // SQLite treats a zero-length file as a new empty database. The expected reason and the
    // unchanged size show open refuses it and writes nothing.
    EXPECT_EQ(db.open(path), QStringLiteral("the file is empty, not this program's database"));
    EXPECT_EQ(QFileInfo(path).size(), 0); // left as it was
}

// ---------------------------------------------------------------------------
// The database the build delivers

class DbBuilt : public ::testing::Test {
protected:
    // The built database is copied into a temporary folder so the tests never change the delivered
    // file. A failed copy prints the source path.
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        ASSERT_TRUE(dbtest::copy_built_db(dir.path())) << dbtest::built_db().toStdString();
        ASSERT_EQ(db.open(dir.filePath(QStringLiteral("halvoran.db"))), QString());
    }
    QTemporaryDir dir;
    Database db;
};

TEST_F(DbBuilt, LifeTableHasEveryAgeFromZeroTo115InOrder)
{
    auto rs = db.open_recordset(QStringLiteral("lifexp"), Recordset::Snapshot);
    int expected_age = 0;
    // expected_age advances with each move, so after the walk it equals the row count. 116 means
    // ages 0 to 115 each appear once, in order.
    for (rs->move_first(); !rs->eof(); rs->move_next(), ++expected_age) {
        EXPECT_EQ(rs->field(QStringLiteral("age")).toInt(), expected_age);
        EXPECT_GT(rs->field(QStringLiteral("multiple")).toDouble(), 0.0);
    }
    EXPECT_EQ(expected_age, 116);
    // Life expectancy up to 69, the distribution divisor from 70.
    const std::pair<const char*, double> spots[] = {
        {"age=0", 82.4}, {"age=65", 21.0}, {"age=69", 17.8}, {"age=70", 27.4}, {"age=115", 1.9}};
    for (const auto& [criteria, multiple] : spots) {
        rs->find_first(QString::fromLatin1(criteria));
        ASSERT_FALSE(rs->no_match()) << criteria;
        EXPECT_EQ(rs->field(QStringLiteral("multiple")).toDouble(), multiple) << criteria;
    }
}

TEST_F(DbBuilt, JointTableHoldsEveryPairOnceSorted)
{
    auto rs = db.open_recordset(QStringLiteral("joinlife"), Recordset::Snapshot);
    // Both ages 20 to 115: 96 * 96 pairs.
    EXPECT_EQ(rs->record_count(), 96 * 96);
    std::pair<int, int> previous{-1, -1};
    std::set<std::pair<int, int>> pairs;
    for (rs->move_first(); !rs->eof(); rs->move_next()) {
        const std::pair<int, int> p{rs->field(QStringLiteral("PartAge")).toInt(),
                                    rs->field(QStringLiteral("BeneAge")).toInt()};
        // std::pair compares first and then second, so each pair must exceed the one before it.
        // That keeps rows sorted by PartAge, then BeneAge, with no duplicates, and the set size
        // confirms the count.
        EXPECT_LT(previous, p);
        EXPECT_GE(p.first, 20);
        EXPECT_LE(p.first, 115);
        EXPECT_GE(p.second, 20);
        EXPECT_LE(p.second, 115);
        EXPECT_GT(rs->field(QStringLiteral("LifeAge")).toDouble(), 0.0);
        pairs.insert(p);
        previous = p;
    }
    EXPECT_EQ(pairs.size(), std::size_t(96 * 96));
    rs->find_first(QStringLiteral("PartAge=65and BeneAge=60"));
    ASSERT_FALSE(rs->no_match());
    EXPECT_EQ(rs->field(QStringLiteral("LifeAge")).toDouble(), 28.8);
}

TEST_F(DbBuilt, RateHasFourNumberedRowsWithTexts)
{
    auto rs = db.open_recordset(QStringLiteral("rate"), Recordset::Snapshot);
    ASSERT_EQ(rs->record_count(), 4);
    // rate is stored as text, so the expected values are compared as strings.
    const char* rates[] = {"5.48", "6.71", "7.85", "8.97"};
    int i = 0;
    for (rs->move_first(); !rs->eof(); rs->move_next(), ++i) {
        EXPECT_EQ(rs->field(QStringLiteral("rateid")).toInt(), i + 1);
        EXPECT_EQ(rs->field(QStringLiteral("rate")).toString(), QString::fromLatin1(rates[i]));
        EXPECT_FALSE(rs->field(QStringLiteral("ratemark")).toString().isEmpty());
    }
    rs->find_first(QStringLiteral("rateid = 1"));
    // The built database holds the full ratemark text, unlike the small schema's "Low".
    EXPECT_EQ(rs->field(QStringLiteral("ratemark")).toString(), QStringLiteral("Low Risk/Low Return Portfolio"));
}

TEST_F(DbBuilt, TervikHasOneRowAndScheduleIsEmpty)
{
    EXPECT_EQ(db.open_recordset(QStringLiteral("tervik"), Recordset::Table)->record_count(), 1);
    EXPECT_EQ(db.open_recordset(QStringLiteral("schedule"), Recordset::Table)->record_count(), 0);
    // fee has no declared type, so that it keeps both "$80" and 80 as written.
    EXPECT_EQ(scalar(dir.filePath(QStringLiteral("halvoran.db")),
                     QStringLiteral("SELECT type FROM pragma_table_info('tervik') WHERE name = 'fee'")),
              QVariant(QString()));
}

} // namespace
