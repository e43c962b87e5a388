/*
 * Tests open_db against a throwaway program folder. Each test points the program directory at a
 * fresh QTemporaryDir, then places a copy of the built halvoran.db there, leaves it out or spoils
 * it, and calls open_db. A success is an empty string with five recordsets open on the shared
 * module1() state. A failure is one sentence naming the absolute file path and the fault, with no
 * recordset and no open database left. Because module1() outlives each test, TearDown drops the
 * five handles, closes the database and restores the program directory and the busy timeout.
 */
#include "core/module1.h"

#include "core/db_fixture.h"

#include <QFile>
#include <QFileInfo>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <functional>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

namespace {

class DbOpenDb : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        // open_db looks in the program directory, as the later checks of db.path() and helpfile
        // against this folder show.
        set_program_dir(dir.path());
        // The absolute form is the path that expect_message and the exact-message check expect the
        // message to name.
        file = QFileInfo(dir.filePath(QStringLiteral("halvoran.db"))).absoluteFilePath();
    }
    void TearDown() override
    {
        // The recordsets are released before the connection they were opened on is closed. Every
        // handle is cleared even after a test that failed midway, so the next test starts from
        // no_handles().
        Module1& m = module1();
        m.rstervik.reset();
        m.rsschedule.reset();
        m.rsrate.reset();
        m.rsjoinlife.reset();
        m.rslifexp.reset();
        m.db.close();
        set_program_dir(QString());
        // One test lowers the timeout to 50 ms, and the setting is static, so it is put back for
        // the tests that follow.
        Database::set_busy_timeout(Database::default_busy_timeout_ms);
    }

    // True only when all five recordsets are null and the database is closed; the failure tests
    // use it to show that open_db leaves nothing half opened.
    static bool no_handles()
    {
        const Module1& m = module1();
        return !m.rslifexp && !m.rsjoinlife && !m.rsrate && !m.rsschedule && !m.rstervik && !m.db.is_open();
    }

    // The one message: names the whole path and says what is wrong.
    void expect_message(const QString& message, const QString& what) const
    {
        EXPECT_TRUE(
            message.startsWith(QStringLiteral("The database file ") + file + QStringLiteral(" could not be opened: ")))
            << message.toStdString();
        EXPECT_TRUE(message.contains(what)) << message.toStdString();
        EXPECT_TRUE(message.endsWith(QLatin1Char('.'))) << message.toStdString();
    }

    QTemporaryDir dir;
    QString file;
};

TEST_F(DbOpenDb, OpensTheFiveTablesAndResetsFeeAndLastYear)
{
    ASSERT_TRUE(dbtest::copy_built_db(dir.path()));
    Module1& m = module1();
    // These values differ from the ones open_db sets, so the checks below show that it overwrote
    // them: fee back to 80, in_lastyear back to 0.
    m.fee = 95;
    m.in_lastyear = 1;

    EXPECT_EQ(open_db(), QString());

    EXPECT_EQ(m.fee, 80);
    EXPECT_EQ(m.in_lastyear, 0);
    EXPECT_EQ(m.helpfile, dir.path() + QStringLiteral("/tervik.html"));
    EXPECT_EQ(m.db.path(), file);
    ASSERT_TRUE(m.rslifexp && m.rsjoinlife && m.rsrate && m.rsschedule && m.rstervik);
    EXPECT_EQ(m.rslifexp->kind(), Recordset::Snapshot);
    EXPECT_EQ(m.rsjoinlife->kind(), Recordset::Snapshot);
    EXPECT_EQ(m.rsrate->kind(), Recordset::Snapshot);
    EXPECT_EQ(m.rsschedule->kind(), Recordset::Table);
    EXPECT_EQ(m.rstervik->kind(), Recordset::Table);
    // Each handle stands on its first row.
    EXPECT_EQ(m.rsrate->field(QStringLiteral("rateid")).toInt(), 1);
    EXPECT_EQ(m.rslifexp->field(QStringLiteral("age")).toInt(), 0);
    EXPECT_FALSE(m.rstervik->eof());
    // The built schedule table holds no rows, so its handle is already at eof, while tervik has
    // one.
    EXPECT_TRUE(m.rsschedule->eof());

    // A second start-up (after a run that changed them) opens afresh.
    m.fee = 0;
    // The second open runs with the first open's handles still held; the result must again be
    // empty and rate must count its four rows.
    EXPECT_EQ(open_db(), QString());
    EXPECT_EQ(m.fee, 80);
    EXPECT_EQ(m.rsrate->record_count(), 4);
}

TEST_F(DbOpenDb, MissingFileIsNamedAndNotCreated)
{
    const QString message = open_db();
    expect_message(message, QStringLiteral("the file does not exist"));
    // The missing file is only reported; this check shows that no empty file is left in its place.
    EXPECT_FALSE(QFile::exists(file));
    EXPECT_TRUE(no_handles());
}

TEST_F(DbOpenDb, UnreadableFileIsNamed)
{
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // 4096 bytes of 'x' carry no SQLite header, so the file exists but cannot be read as a
    // database.
    f.write(QByteArray(4096, 'x'));
    f.close();
    expect_message(open_db(), QStringLiteral("not a readable database"));
    EXPECT_TRUE(no_handles());
}

TEST_F(DbOpenDb, FaultsOfTheFileAreNamedInPlainWords)
{
    // The file held by another program is reported after a short wait, not
    // the program's five seconds.
    Database::set_busy_timeout(50);
    struct Case {
        const char* name;
        std::function<void()> make; // on a fresh copy
        const char* what;
    };
    // Declared outside the lambdas so the locking connection stays open while open_db runs. It is
    // closed and its object destroyed before removeDatabase, which expects no QSqlDatabase still
    // using the connection.
    std::unique_ptr<QSqlDatabase> other;
    const QString other_name = QStringLiteral("open_db_other_program");
    const std::vector<Case> cases = {
        {"damaged joint table page", [&] { ASSERT_TRUE(dbtest::damage_page(file, QStringLiteral("joinlife"))); },
         "the file is damaged"},
        {"empty file", [&] { ASSERT_TRUE(QFile::resize(file, 0)); }, "the file is empty, not this program's database"},
        {"held by another program",
         [&] {
             other = std::make_unique<QSqlDatabase>(QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), other_name));
             other->setDatabaseName(file);
             ASSERT_TRUE(other->open());
             // An exclusive transaction locks the file, so open_db's connection stays busy until
             // the 50 ms timeout runs out.
             ASSERT_TRUE(QSqlQuery(*other).exec(QStringLiteral("BEGIN EXCLUSIVE")));
         },
         "the file is in use by another program"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from a fresh copy, so the fault made by one case never carries into the
        // next.
        QFile::remove(file);
        ASSERT_TRUE(dbtest::copy_built_db(dir.path()));
        c.make();
        const QString message = open_db();
        expect_message(message, QString::fromLatin1(c.what));
        EXPECT_EQ(message, QStringLiteral("The database file %1 could not be opened: %2.").arg(file, c.what));
        EXPECT_TRUE(no_handles());
    }
    if (other)
        other->close();
    other.reset();
    QSqlDatabase::removeDatabase(other_name);
}

TEST_F(DbOpenDb, EachMissingTableIsNamed)
{
    const char* tables[] = {"lifexp", "joinlife", "rate", "schedule", "tervik"};
    for (const char* t : tables) {
        SCOPED_TRACE(t);
        QFile::remove(file);
        ASSERT_TRUE(dbtest::copy_built_db(dir.path()));
        // exec_all returns an empty string on success. Dropping one table at a time shows that
        // each of the five is checked by name.
        ASSERT_EQ(dbtest::exec_all(file, {QStringLiteral("DROP TABLE %1").arg(QLatin1String(t))}), QString());
        expect_message(open_db(), QStringLiteral("the table \"%1\" is missing").arg(QLatin1String(t)));
        EXPECT_TRUE(no_handles());
    }
}

TEST_F(DbOpenDb, BrokenTableContentsAreNamed)
{
    struct Case {
        const char* sql;
        const char* what;
    };
    // The cases expect open_db to demand at least one tervik row, exactly four rate rows with
    // rateid 1 to 4, and a lifexp field named multiple.
    const Case cases[] = {
        {"DELETE FROM tervik", "the table \"tervik\" has no row"},
        {"DELETE FROM rate WHERE rateid = 4", "\"rate\" holds 3 rows instead of its four"},
        {"INSERT INTO rate VALUES (5, '9.5', 'Extra')", "\"rate\" holds 5 rows instead of its four"},
        {"UPDATE rate SET rateid = 7 WHERE rateid = 2", "\"rate\" are not numbered 1 to 4"},
        {"ALTER TABLE lifexp RENAME COLUMN multiple TO years", "the table \"lifexp\" has no field \"multiple\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sql);
        QFile::remove(file);
        ASSERT_TRUE(dbtest::copy_built_db(dir.path()));
        ASSERT_EQ(dbtest::exec_all(file, {QString::fromLatin1(c.sql)}), QString());
        expect_message(open_db(), QString::fromLatin1(c.what));
        EXPECT_TRUE(no_handles());
    }
}

} // namespace
