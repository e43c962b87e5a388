// Database faults while the result screens handle the participant's events:
// the table schedule or tervik gone, the file locked by another program or
// open for reading only. Each fault shows one message naming the file and
// what failed; the screen shows no half-made result and goes on once the
// fault is gone.
#include "frame/guard.h"
#include "frame/twips.h"
#include "results/frmcperi.h"
#include "results/frmlump.h"
#include "results/frmparti.h"
#include "results/frmperio.h"
#include "core/database.h"
#include "core/schedule_store.h"
#include "result_screen_support.h"

#include <QComboBox>
#include <QFile>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QSqlError>
#include <QSqlQuery>
#include <QTest>

#include <functional>

namespace {

using result_test::periodic_scenario;
using result_test::ResultScreenTest;

// A second connection to the program's database file, as another program
// would hold it.
class OtherProgram {
public:
    explicit OtherProgram(const QString& path)
    {
        db_ = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("other_program"));
        db_.setDatabaseName(path);
        ok_ = db_.open();
    }
    ~OtherProgram()
    {
        db_.close();
        db_ = QSqlDatabase();
        QSqlDatabase::removeDatabase(QStringLiteral("other_program"));
    }
    bool ok() const { return ok_; }
    void exec(const QString& sql)
    {
        QSqlQuery q(db_);
        EXPECT_TRUE(q.exec(sql)) << sql.toStdString() << ": " << q.lastError().text().toStdString();
    }
    QString table_sql(const QString& table)
    {
        QSqlQuery q(db_);
        q.prepare(QStringLiteral("SELECT sql FROM sqlite_master WHERE type = 'table' AND name = ?"));
        q.addBindValue(table);
        return q.exec() && q.next() ? q.value(0).toString() : QString();
    }

private:
    QSqlDatabase db_;
    bool ok_ = false;
};

// Runs a statement on the program's own connection.
void exec_own(const QString& sql)
{
    QSqlQuery q(module1().db.connection());
    EXPECT_TRUE(q.exec(sql)) << sql.toStdString() << ": " << q.lastError().text().toStdString();
}

// The pages the file holds now.
int page_count()
{
    QSqlQuery q(module1().db.connection());
    return q.exec(QStringLiteral("PRAGMA page_count")) && q.next() ? q.value(0).toInt() : 0;
}

struct FaultCase {
    const char* name;
    // Makes the fault and returns what takes it away again.
    std::function<std::function<void()>(OtherProgram&)> make;
    const char* cause;
    bool schedule_kept; // the table schedule still holds the rows from before
};

std::function<void()> drop_table(OtherProgram& other, const QString& table)
{
    const QString sql = other.table_sql(table);
    other.exec(QStringLiteral("DROP TABLE ") + table);
    return [&other, sql] { other.exec(sql); };
}

std::function<void()> rename_table(OtherProgram& other, const QString& table)
{
    other.exec(QStringLiteral("ALTER TABLE %1 RENAME TO %1_gone").arg(table));
    return [&other, table] { other.exec(QStringLiteral("ALTER TABLE %1_gone RENAME TO %1").arg(table)); };
}

std::function<void()> hold_write_lock(OtherProgram& other)
{
    other.exec(QStringLiteral("BEGIN IMMEDIATE"));
    return [&other] { other.exec(QStringLiteral("ROLLBACK")); };
}

std::function<void()> read_only(OtherProgram&)
{
    // The file opened for reading only (a permission would not stop a test
    // that runs as root).
    exec_own(QStringLiteral("PRAGMA query_only = ON"));
    return [] { exec_own(QStringLiteral("PRAGMA query_only = OFF")); };
}

const FaultCase schedule_dropped{"ScheduleDropped",
                                 [](OtherProgram& o) { return drop_table(o, QStringLiteral("schedule")); },
                                 "the table \"schedule\" is missing", false};
const FaultCase tervik_renamed{"TervikRenamed",
                               [](OtherProgram& o) { return rename_table(o, QStringLiteral("tervik")); },
                               "the table \"tervik\" is missing", false};
const FaultCase locked{"Locked", hold_write_lock, "the file is in use by another program", true};
const FaultCase readonly{"ReadOnly", read_only, "the file may only be read, not written", true};

class DbFault : public ResultScreenTest {
protected:
    void SetUp() override
    {
        ResultScreenTest::SetUp();
        // A write that finds the file locked gives up at once.
        exec_own(QStringLiteral("PRAGMA busy_timeout = 50"));
        other_ = std::make_unique<OtherProgram>(folder_.path("halvoran.db"));
        ASSERT_TRUE(other_->ok());
        rate_screen_->show_screen();
    }
    void TearDown() override
    {
        ResultScreenTest::TearDown();
        other_.reset();
    }

    // Picks a rate with the keys, as the participant does.
    static void choose_rate(QComboBox* list, int index)
    {
        list->setFocus();
        while (list->currentIndex() < index)
            QTest::keyClick(list, Qt::Key_Down);
        while (list->currentIndex() > index)
            QTest::keyClick(list, Qt::Key_Up);
    }

    QString fault_message(const char* cause) const
    {
        return QStringLiteral("The database file %1 could not be used: %2. What you asked for was not done.")
            .arg(folder_.path("halvoran.db"), QString::fromLatin1(cause));
    }

    std::unique_ptr<OtherProgram> other_;
};

// --- A rate choice that recomputes and writes the schedule ------------------

class PeriodicRateFault : public DbFault, public ::testing::WithParamInterface<FaultCase> {};

TEST_P(PeriodicRateFault, ShowsTheFaultLeavesTheTableAndGoesOn)
{
    periodic_scenario();
    frmperio& s = form<frmperio>();
    s.show_screen();
    ASSERT_TRUE(s.isVisible());
    const QString total5 = s.lbltotalvalue->text();
    const std::vector<schedrow> before = read_schedule();
    ASSERT_EQ(before.size(), 24u);
    log_.shown.clear();

    const std::function<void()> undo = GetParam().make(*other_);
    choose_rate(s.cmbrate, 1);

    EXPECT_EQ(log_.shown, QStringList{fault_message(GetParam().cause)});
    // The screen stays, in its failure look: no figure of the 7% schedule.
    EXPECT_TRUE(s.loaded());
    EXPECT_TRUE(s.isVisible());
    EXPECT_FALSE(s.picover->isHidden());
    EXPECT_FALSE(s.cmdprint->isEnabled());
    EXPECT_FALSE(s.Cmdnext->isEnabled());
    EXPECT_TRUE(s.lbltotalvalue->text().isEmpty());
    EXPECT_TRUE(s.lblstartvalue->text().isEmpty());
    EXPECT_EQ(s.failrate, 100); // a fault is no failing rate
    if (GetParam().schedule_kept) {
        const std::vector<schedrow> after = read_schedule();
        ASSERT_EQ(after.size(), before.size());
        EXPECT_EQ(after.front().payment, before.front().payment);
    }

    // Once the fault is gone, the next choice computes as ever.
    undo();
    log_.shown.clear();
    choose_rate(s.cmbrate, 0);
    EXPECT_TRUE(log_.shown.isEmpty()) << log_.shown.join(" | ").toStdString();
    EXPECT_TRUE(s.picover->isHidden());
    EXPECT_TRUE(s.cmdprint->isEnabled());
    EXPECT_EQ(s.lbltotalvalue->text(), total5);
    EXPECT_EQ(read_schedule().size(), 24u);
    EXPECT_EQ(tervik("rate").toString(), " 5%");
}

INSTANTIATE_TEST_SUITE_P(Results, PeriodicRateFault,
                         ::testing::Values(schedule_dropped, tervik_renamed, locked, readonly),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(DbFault, PartialLumpSumRateChoiceOnALockedFileStaysOnTheScreen)
{
    result_test::partial_scenario();
    module1().rates = {5, 7};
    frmparti& s = form<frmparti>();
    s.show_screen();
    ASSERT_TRUE(s.isVisible());
    log_.shown.clear();

    const std::function<void()> undo = hold_write_lock(*other_);
    choose_rate(s.cmbrate, 1);
    settle();
    EXPECT_EQ(log_.shown, QStringList{fault_message(locked.cause)});
    EXPECT_TRUE(s.loaded());
    EXPECT_TRUE(s.isVisible());
    EXPECT_FALSE(s.picover->isHidden());
    EXPECT_FALSE(s.cmdprint->isEnabled());
    EXPECT_TRUE(s.lblscndvalue->text().isEmpty());

    undo();
    log_.shown.clear();
    choose_rate(s.cmbrate, 0);
    settle();
    EXPECT_TRUE(log_.shown.isEmpty());
    EXPECT_TRUE(s.loaded());
    EXPECT_EQ(s.lbltotalvalue->text(), "$20,035.76");
    EXPECT_TRUE(s.cmdprint->isEnabled());
}

// A full disk: the file may grow no further, and the longer schedule of the
// higher rate needs more room than the shorter one it replaces.
TEST_F(DbFault, AFullDiskOnARateChoiceSaysSoAndKeepsTheSchedule)
{
    periodic_scenario();
    Module1& m = module1();
    m.paylength = paylength_code::dollar_amount; // a dollar amount a month: the higher rate pays for longer
    m.curvalue = 100000;
    m.fixamount = 650; // 241 payments at 5%, far more at 7%
    m.partage = 40;
    frmperio& s = form<frmperio>();
    s.show_screen();
    ASSERT_TRUE(s.isVisible());
    const std::vector<schedrow> before = read_schedule();
    ASSERT_EQ(before.size(), 241u);
    log_.shown.clear();

    exec_own(QStringLiteral("PRAGMA max_page_count = %1").arg(page_count()));
    choose_rate(s.cmbrate, 1);

    EXPECT_EQ(log_.shown.join(" | ").toStdString(), fault_message("the disk is full").toStdString());
    EXPECT_FALSE(s.picover->isHidden());
    EXPECT_FALSE(s.cmdprint->isEnabled());
    const std::vector<schedrow> after = read_schedule();
    ASSERT_EQ(after.size(), before.size());
    EXPECT_EQ(after.back().number, before.back().number);
    EXPECT_EQ(tervik("rate").toString(), " 5%");
}

// --- A conversion that fails in a handler -----------------------------------

QStringList& warnings()
{
    static QStringList list;
    return list;
}

// Another program left a year in the schedule that is no number: the chart
// button's handler cannot convert it. That handler ends and says so in the
// log; the screen and the program go on.
TEST_F(DbFault, AHandlerWhoseConversionFailsEndsAloneAndTheProgramGoesOn)
{
    periodic_scenario();
    frmperio& s = form<frmperio>();
    s.show_screen();
    log_.shown.clear();
    other_->exec(QStringLiteral("UPDATE schedule SET Year = 'soon' WHERE number = 24"));

    warnings().clear();
    const QtMessageHandler previous =
        qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& text) {
            if (type == QtWarningMsg)
                warnings() << text;
        });
    QTest::mouseClick(s.Cmdnext, Qt::LeftButton);
    qInstallMessageHandler(previous);

    ASSERT_EQ(warnings().size(), 1);
    EXPECT_TRUE(warnings()[0].contains(QStringLiteral("failed conversion"))) << warnings()[0].toStdString();
    EXPECT_TRUE(log_.shown.isEmpty());
    EXPECT_FALSE(form<frmcperi>().loaded());
    EXPECT_TRUE(s.isVisible());
    EXPECT_TRUE(s.Cmdnext->isEnabled());

    // The next handler runs as ever.
    other_->exec(QStringLiteral("UPDATE schedule SET Year = '2012' WHERE number = 24"));
    QTest::mouseClick(s.Cmdnext, Qt::LeftButton);
    EXPECT_TRUE(form<frmcperi>().isVisible());
}

// --- A rate choice of the lump sum, which writes tervik ---------------------

class LumpRateFault : public DbFault, public ::testing::WithParamInterface<FaultCase> {};

TEST_P(LumpRateFault, ShowsNoValueAndNoPrintUntilARateIsWritten)
{
    result_test::lump_scenario();
    module1().rates = {5, 7};
    frmlump& s = form<frmlump>();
    s.show_screen();
    const QString value5 = s.lblstartvalue->text();
    log_.shown.clear();

    const std::function<void()> undo = GetParam().make(*other_);
    choose_rate(s.cmbrate, 1);
    EXPECT_EQ(log_.shown, QStringList{fault_message(GetParam().cause)});
    EXPECT_TRUE(s.isVisible());
    EXPECT_TRUE(s.lblstartvalue->text().isEmpty());
    EXPECT_TRUE(s.lbltotalvalue->text().isEmpty());
    EXPECT_FALSE(s.cmdprint->isEnabled());

    undo();
    log_.shown.clear();
    choose_rate(s.cmbrate, 0);
    EXPECT_TRUE(log_.shown.isEmpty());
    EXPECT_EQ(s.lblstartvalue->text(), value5);
    EXPECT_TRUE(s.cmdprint->isEnabled());
    EXPECT_EQ(tervik("rate").toString(), " 5%");
}

INSTANTIATE_TEST_SUITE_P(Results, LumpRateFault, ::testing::Values(tervik_renamed, locked, readonly),
                         [](const auto& info) { return std::string(info.param.name); });

// --- Loads ------------------------------------------------------------------

TEST_F(DbFault, ALoadThatCannotWriteItsScheduleShowsNoScreenAndNoDisclaimer)
{
    periodic_scenario();
    const std::function<void()> undo = drop_table(*other_, QStringLiteral("schedule"));
    frmperio& s = form<frmperio>();
    s.show_screen();
    settle();
    EXPECT_EQ(log_.shown, QStringList{fault_message(schedule_dropped.cause)});
    EXPECT_FALSE(s.loaded());
    EXPECT_FALSE(s.isVisible());
    EXPECT_TRUE(rate_screen_->isVisible());

    undo();
    log_.shown.clear();
    s.show_screen();
    EXPECT_TRUE(s.isVisible());
    EXPECT_EQ(log_.shown, QStringList{"claim"});
}

TEST_F(DbFault, AChartThatCannotReadTervikStaysClosedAndTheResultGoesOn)
{
    periodic_scenario();
    frmperio& s = form<frmperio>();
    s.show_screen();
    log_.shown.clear();

    const std::function<void()> undo = rename_table(*other_, QStringLiteral("tervik"));
    QTest::mouseClick(s.Cmdnext, Qt::LeftButton);
    EXPECT_EQ(log_.shown, QStringList{fault_message(tervik_renamed.cause)});
    EXPECT_FALSE(form<frmcperi>().loaded());
    EXPECT_TRUE(s.isVisible());

    undo();
    log_.shown.clear();
    QTest::mouseClick(s.Cmdnext, Qt::LeftButton);
    EXPECT_TRUE(log_.shown.isEmpty());
    EXPECT_TRUE(form<frmcperi>().isVisible());
}

// The file deleted under an open result screen: missing, on a rate choice
// and on Print alike.
TEST_F(DbFault, ADeletedFileIsCalledMissingWhereverItIsMet)
{
    periodic_scenario();
    frmperio& s = form<frmperio>();
    s.show_screen();
    ASSERT_TRUE(s.isVisible());
    log_.shown.clear();

    ASSERT_TRUE(QFile::remove(folder_.path("halvoran.db")));
    QTest::mouseClick(s.cmdprint, Qt::LeftButton);
    ASSERT_EQ(log_.messages().size(), 1);
    EXPECT_TRUE(log_.messages()[0].contains(QStringLiteral("is missing"))) << log_.messages()[0].toStdString();
    log_.shown.clear();

    choose_rate(s.cmbrate, 1);
    EXPECT_EQ(log_.shown, QStringList{fault_message("the file is missing")});
    EXPECT_TRUE(s.isVisible());
}

// A file that another program holds whole: Print says so in plain words,
// for every report.
TEST_F(DbFault, APrintOnAFileInUseSaysSo)
{
    Database::set_busy_timeout(50);
    periodic_scenario();
    frmperio& s = form<frmperio>();
    s.show_screen();
    log_.shown.clear();

    other_->exec(QStringLiteral("BEGIN EXCLUSIVE"));
    other_->exec(QStringLiteral("UPDATE tervik SET rate = rate"));
    QTest::mouseClick(s.cmdprint, Qt::LeftButton);
    other_->exec(QStringLiteral("ROLLBACK"));
    Database::set_busy_timeout(Database::default_busy_timeout_ms);
    ASSERT_EQ(log_.messages().size(), 1);
    const QString msg = log_.messages()[0];
    EXPECT_EQ(msg.count(QStringLiteral("is in use by another program")), 2) << msg.toStdString();
    EXPECT_FALSE(msg.contains(QStringLiteral("locked"))) << msg.toStdString();
    EXPECT_TRUE(s.cmdprint->isEnabled());
}

TEST_F(DbFault, APrintThatCannotReadTheTablesSaysSoAndTheScreenGoesOn)
{
    periodic_scenario();
    frmperio& s = form<frmperio>();
    s.show_screen();
    log_.shown.clear();

    const std::function<void()> undo = drop_table(*other_, QStringLiteral("tervik"));
    QTest::mouseClick(s.cmdprint, Qt::LeftButton);
    ASSERT_EQ(log_.messages().size(), 1);
    EXPECT_TRUE(log_.messages()[0].contains(QStringLiteral("tervik"))) << log_.messages()[0].toStdString();
    EXPECT_TRUE(s.isVisible());
    EXPECT_TRUE(s.cmdprint->isEnabled());
    undo();
}

} // namespace
