// Report printing: the templates filled from `tervik` and `schedule`, printed
// to PDF files and read back with pdftotext.
#include "results/report.h"
#include "results/pdf_file.h"
#include "results/printing.h"

#include "core/db_fixture.h"
#include "core/database.h"
#include "core/module1.h"
#include "support/program_folder.h"
#include "print_server_support.h"
#include "result_screen_support.h"

#include <iomanip>
#include <gtest/gtest.h>

#include <cups/ipp.h>
#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <QFile>
#include <QFileInfo>
#include <QElapsedTimer>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QPainter>
#include <QPdfWriter>
#include <QDir>
#include <QVariant>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <atomic>
#include <chrono>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <utility>
#include <vector>

namespace {

std::string s(const QString& q)
{
    return q.toStdString();
}

// Collapses runs of blanks so that assertions do not depend on the layout's
// column spacing.
QString squeeze(const QString& text)
{
    // Each run of spaces and tabs becomes one space, while newlines pass through untouched so the
    // page keeps its lines; for example "a \t  b" becomes "a b". A run at the start of a line is
    // kept as one blank, which is why the row patterns below allow an optional leading space.
    QString out;
    bool blank = false;
    for (QChar c : text) {
        if (c == QLatin1Char(' ') || c == QLatin1Char('\t')) {
            if (!blank)
                out += QLatin1Char(' ');
            blank = true;
        } else {
            out += c;
            blank = false;
        }
    }
    return out;
}

// Holds the text that pdftotext gave, one entry per page, so that tests can check what stands on
// each page as well as on the whole document.
struct PdfText {
    QStringList pages; // text of each page, blanks squeezed
    // Pages are joined with a newline, so a phrase that is split across a page break does not
    // match as one line.
    QString all() const { return pages.join(QStringLiteral("\n")); }
};

// Runs a command-line tool and returns what it wrote to standard output, decoded as UTF-8.
// Standard error is not read.
QString run_tool(const QString& tool, const QStringList& args)
{
    QProcess p;
    p.start(tool, args);
    // Waits at most a minute. If the tool is missing or does not end in time, the output read so
    // far (possibly empty) is returned, and the content checks then fail on that text.
    p.waitForFinished(60000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

PdfText read_pdf(const QString& path)
{
    PdfText t;
    // With "-layout" the columns of a row stay on one line, which the row checks depend on; "-"
    // sends the text to standard output.
    const QString text = run_tool(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")});
    // pdftotext ends each page with a form feed. Splitting on it leaves an empty piece after the
    // last page, and that piece is dropped below, so pages.size() is the page count.
    t.pages = text.split(QLatin1Char('\f'));
    // Only trailing pieces that hold nothing but whitespace are removed; a blank page in the
    // middle would still be counted.
    while (!t.pages.isEmpty() && t.pages.last().trimmed().isEmpty())
        t.pages.removeLast();
    for (QString& page : t.pages)
        page = squeeze(page);
    return t;
}

using dbtest::Fields;

// 14 December 2026, 15:04.
const date_t k_now = make_date(2026, 12, 14) + (15 * 60 + 4) / 1440.0;

using result_test::plain_message;

// SetUp points every saved PDF at a fresh temporary folder, forces PDF output, fixes the clock at
// k_now and opens the data file through a connection of the test's own. TearDown puts each of
// those settings, and every hook a test may have set, back, so that one test's settings never
// reach the next.
class ReportFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Every PDF file is written here, so a test can count and read exactly the files that its
        // own prints made.
        ASSERT_TRUE(out_.isValid());
        set_report_output_dir(out_.path());
        // Without this, print_report would ask the print system for a printer; forced, every
        // report ends as a PDF file that can be read back.
        set_force_pdf(true);
        // With the clock fixed, every file name carries the same minute, and the name patterns
        // below can spell it out.
        set_clock(k_now);
        // The connection is named, so it stands apart from any connection the program opens on the
        // same file; TearDown removes it by the same name.
        db_ = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("report_test"));
        // The data file lives in the program folder, which is where the code under test reads it.
        db_.setDatabaseName(folder_.path(QStringLiteral("halvoran.db")));
        ASSERT_TRUE(db_.open());
    }
    void TearDown() override
    {
        // The handle is closed and then replaced by an empty QSqlDatabase before the connection is
        // removed: Qt warns when a connection is removed while a handle still refers to it.
        db_.close();
        db_ = QSqlDatabase();
        QSqlDatabase::removeDatabase(QStringLiteral("report_test"));
        // Each later line resets a global setting that some test in this file changes, so the next
        // test starts from the defaults.
        set_force_pdf(false);
        set_printer_query({});
        set_job_sender({});
        set_print_service_limit(0);
        Database::set_busy_timeout(Database::default_busy_timeout_ms);
        set_report_output_dir(QString());
        clear_clock();
    }

    // Prepares the statement, binds the values in order and runs it. A failed ASSERT here ends
    // only this helper: the calling test is marked failed but carries on with its next line.
    void exec(const QString& sql, const QVariantList& values = {})
    {
        QSqlQuery q(db_);
        ASSERT_TRUE(q.prepare(sql)) << s(q.lastError().text());
        for (const QVariant& v : values)
            q.addBindValue(v);
        ASSERT_TRUE(q.exec()) << s(q.lastError().text());
    }

    // Writes the given fields into the one summary row; the others keep
    // what they held.
    void write_tervik(const Fields& fields)
    {
        // A column name cannot be bound as a parameter, so it is put into the SQL text, and only
        // the value is bound. The UPDATE has no WHERE clause, so it writes every row of tervik.
        for (const auto& [name, value] : fields)
            exec(QStringLiteral("UPDATE tervik SET %1 = ?").arg(QLatin1String(name)), {value});
    }

    // A plain periodic row set: n monthly payments from January of `year`.
    void write_schedule(int n, int year = 2010, double balance = 500000, double payment = 1234.56)
    {
        // The month name comes from i % 12 and the year from year + i / 12. With n = 360 and the
        // default year, row 1 is January 2010 and row 360 (i = 359) is December 2039.
        static const char* months[] = {"January", "February", "March",     "April",   "May",      "June",
                                       "July",    "August",   "September", "October", "November", "December"};
        // Old rows are removed first, so the schedule holds exactly n rows, numbered 1 to n.
        exec(QStringLiteral("DELETE FROM schedule"));
        // One transaction for all the inserts makes a 360-row schedule a single commit instead of
        // 360.
        ASSERT_TRUE(db_.transaction());
        for (int i = 0; i < n; ++i) {
            // Row i has number i + 1 and remaining n - i - 1. Its remainbalance is the start
            // balance less one payment; for example, row 1 of the defaults has 500000, 1234.56 and
            // 498765.44. The year is stored as text.
            exec(QStringLiteral("INSERT INTO schedule (number, startbalance, remaining, payment, remainbalance, "
                                "Month, Year) VALUES (?, ?, ?, ?, ?, ?, ?)"),
                 {i + 1, balance, n - i - 1, payment, balance - payment, QString::fromLatin1(months[i % 12]),
                  QString::number(year + i / 12)});
            // Each row starts from the previous row's remaining balance.
            balance -= payment;
        }
        ASSERT_TRUE(db_.commit());
    }

    // Prints one report and checks that it became a PDF file with a well-formed name in the output
    // folder. It returns the file's text; when the print failed, the path is empty and the text
    // found is empty as well.
    PdfText print(const QString& name)
    {
        const ReportResult r = print_report(name);
        // An EXPECT rather than an ASSERT: the helper still returns the text, so the test goes on
        // to report what was or was not printed.
        EXPECT_EQ(r.outcome, ReportResult::Outcome::SavedAsPdf) << s(name) << ": " << s(r.reason);
        // Named after what it is and when it was made, never replacing a file.
        const QRegularExpression named(QStringLiteral("^%1 2026-12-14 15\\.04( \\(\\d+\\))?\\.pdf$")
                                           .arg(QRegularExpression::escape(pdf_label(name))));
        EXPECT_TRUE(named.match(QFileInfo(r.path).fileName()).hasMatch()) << s(r.path);
        // The file must be directly in the test's output folder; both sides are made absolute so
        // that a relative or differently spelled path compares equal.
        EXPECT_EQ(QFileInfo(r.path).absolutePath(), QFileInfo(out_.path()).absoluteFilePath());
        return read_pdf(r.path);
    }

    // Gives the path of the data file that SetUp opens, and the paths of the report templates that
    // the failure tests remove or add.
    ProgramFolder folder_;
    // Is never shared between tests, so the file counts in the tests below start from empty.
    QTemporaryDir out_;
    QSqlDatabase db_;
};

// The suites, one per behaviour.
class ReportSummary : public ReportFixture {};
// Like the other suites here, this adds nothing to ReportFixture; it only groups the tests by what
// they check.
class ReportSchedule : public ReportFixture {};
class ReportFailure : public ReportFixture {};
class ReportWidget : public ReportFixture {};

// The fields of a periodic result. Tests write these first and then change single fields on top of
// them.
const Fields k_periodic = dbtest::periodic_tervik();

// Notes whose presence or absence tells which parts of a template were printed for the current
// field values.
const char* const k_periodic_note = "For periodic payments:";
const char* const k_projection_note = "This projection is based upon your current life expectancy";
const char* const k_irs_note = "Pursuant to IRS rules";

// ---------------------------------------------------------------------------
// Summary reports

TEST_F(ReportSummary, PeriodicShowsTheFiguresAndTheNotesOfItsLength)
{
    // paylength decides which extras the periodic summary shows: the fixed amount only at 2, and
    // the projection note only at 3.
    struct Case {
        int paylength;
        bool fixed_shown;
        bool projection_note;
    };
    // Each case runs on the same row, and only paylength is rewritten between cases, so every
    // other field stays as it was.
    const std::vector<Case> cases = {{1, false, false}, {2, true, false}, {3, false, true}};
    write_tervik(k_periodic);
    // Written as 1500.5, it is looked for as "$1,500.50", so the check also covers the thousands
    // separator and the two decimals.
    write_tervik({{"fixamount", 1500.5}});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.paylength);
        // Only paylength changes from case to case.
        write_tervik({{"paylength", c.paylength}});
        const QString text = print(QStringLiteral("periodic.rpt")).all();
        // These parts hold for every length.
        for (const char* expected :
             {"Periodic Payments - Monthly", "Current Account Balance: $20,000.00", "First Payment Date: April, 2010",
              "$20,035.76", "Number of Payments: 240", "The Current Annual Fee: $80", "Your Total Pay Back: $31,700.25",
              "Annual Rate of Return: 5%", "Please Note:", "The Assumed Rates of Returns",
              "The estimated distribution payment is before any taxes", k_periodic_note, k_irs_note})
            EXPECT_TRUE(text.contains(QLatin1String(expected))) << expected << "\n" << s(text);
        // The fixed amount appears for paylength 2 and for no other case.
        EXPECT_EQ(text.contains(QLatin1String("$1,500.50")), c.fixed_shown) << s(text);
        EXPECT_EQ(text.contains(QLatin1String(k_projection_note)), c.projection_note) << s(text);
        // The fee is printed as "$80", never as "$80.00".
        EXPECT_FALSE(text.contains(QLatin1String("$80.00")));
        // A summary fits on one page, whatever its length.
        EXPECT_TRUE(text.contains(QLatin1String("Page 1 of 1"))) << s(text);
    }
}

// Checks that text taken from the table is printed as the characters it holds.
TEST_F(ReportSummary, TextFromTheTableIsPrintedLiterally)
{
    write_tervik(k_periodic);
    // The markup and the ampersand in the title must come out as these characters, not as bold
    // text or an HTML entity.
    write_tervik({{"dtitle", QStringLiteral("Periodic <b>Payments</b> & Co")}, {"paylength", 1}});
    const QString text = print(QStringLiteral("periodic.rpt")).all();
    EXPECT_TRUE(text.contains(QLatin1String("Periodic <b>Payments</b> & Co"))) << s(text);
}

TEST_F(ReportSummary, PartialShowsTheFeeAsDollarsWhetherTextOrNumber)
{
    // One fee is a number and one is text with a dollar sign; both must print as "$80".
    const std::vector<QVariant> fees = {QVariant(80), QVariant(QStringLiteral("$80"))};
    // The subtitle has two spaces in it; the PDF text is squeezed, so the check below looks for
    // one.
    write_tervik({
        {"dtitle", QStringLiteral("Partial Lump Sum Payments")},
        {"dsubtitle", QStringLiteral("Lump Sum  + Remaining Paid Monthly")},
        {"curvalue", 20000.0},
        {"startvalue", 20000.0},
        {"frstdate", QStringLiteral("March, 2010")},
        {"scnddate", QStringLiteral("April, 2010")},
        {"scndvalue", 10035.76},
        {"partial", 10000.0},
        {"payments", 1},
        {"fixamount", 777.77},
        {"paylength", 1},
        {"totalvalue", QStringLiteral("$20,035.76")},
        {"rate", QStringLiteral(" 5%")},
    });
    // The rest of the row stays fixed while only the fee changes from case to case.
    for (const QVariant& fee : fees) {
        SCOPED_TRACE(s(fee.toString()));
        write_tervik({{"fee", fee}});
        const QString text = print(QStringLiteral("partial.rpt")).all();
        for (const char* expected :
             {"Partial Lump Sum Payments", "Lump Sum + Remaining Paid Monthly", "Current Account Balance: $20,000.00",
              "First Payment Date: March, 2010", "Partial Lump Sum Amount: $10,000.00",
              "Second Payment Date: April, 2010", "$10,035.76", "Number of Payments: 1", "The Current Annual Fee: $80",
              "Your Total Pay Back: $20,035.76", "Annual Rate of Return: 5%", k_periodic_note, k_irs_note})
            EXPECT_TRUE(text.contains(QLatin1String(expected))) << expected << "\n" << s(text);
        EXPECT_FALSE(text.contains(QLatin1String("$80.00")));
        // With paylength 1, the fixed amount that an earlier calculation left in the row must not
        // be shown.
        EXPECT_FALSE(text.contains(QLatin1String("$777.77"))) << "fixed amount of an earlier calculation";
        EXPECT_FALSE(text.contains(QLatin1String(k_projection_note)));
    }
    // With paylength 2 the same stored amount is shown, so the earlier check is a choice made by
    // paylength and not a missing value.
    write_tervik({{"paylength", 2}});
    EXPECT_TRUE(print(QStringLiteral("partial.rpt")).all().contains(QLatin1String("$777.77")));
}

// Checks that the lump-sum report shows only the fields that the lump-sum screen writes.
TEST_F(ReportSummary, LumpSumShowsOnlyWhatTheLumpSumScreenWrites)
{
    // An earlier periodic calculation left its title, count and length here.
    write_tervik(k_periodic);
    // Leftovers of an earlier calculation: a length that would show the projection note, a fixed
    // amount and a subtitle.
    write_tervik({{"paylength", 3}, {"fixamount", 1500.5}, {"dsubtitle", QStringLiteral("Old subtitle")}});
    write_tervik({
        {"curvalue", 10000.0},
        {"startvalue", 10432.67},
        {"frstdate", QStringLiteral("March, 2011")},
        {"totalvalue", QStringLiteral("$10,432.67")},
        {"rate", QStringLiteral(" 7.5%")},
        {"fee", QStringLiteral("$80")},
    });
    // The lump-sum template must show its own fields and none of the periodic leftovers listed
    // below.
    const QString text = print(QStringLiteral("lumpsum.rpt")).all();
    for (const char* expected : {"Lump Sum Distribution", "Current Account Balance: $10,000.00", "March, 2011",
                                 "$10,432.67", "The Current Annual Fee: $80", "Annual Rate of Return: 7.5%",
                                 "The Assumed Rates of Returns", "The estimated distribution payment"})
        EXPECT_TRUE(text.contains(QLatin1String(expected))) << expected << "\n" << s(text);
    // The "240" here is the earlier periodic count of payments, which must not show on a lump sum.
    for (const char* stale : {"Periodic Payments", "240", "Number of Payments", "$1,500.50", "Old subtitle",
                              k_periodic_note, k_projection_note, k_irs_note})
        EXPECT_FALSE(text.contains(QLatin1String(stale))) << stale << "\n" << s(text);
}

// ---------------------------------------------------------------------------
// Schedule reports

TEST_F(ReportSchedule, RowsInTheGridsFormats)
{
    // Checks how one row of the schedule is formatted in the grid.
    write_tervik(k_periodic);
    write_tervik({{"paylength", 1}});
    // The schedule is emptied so that exactly the two rows below are printed.
    exec(QStringLiteral("DELETE FROM schedule"));
    // The start balance 1234567.891 has three decimals; it must print rounded to two as
    // "$1,234,567.89".
    exec(QStringLiteral("INSERT INTO schedule (number, startbalance, remaining, payment, remainbalance, Month, "
                        "Year) VALUES (?, ?, ?, ?, ?, ?, ?)"),
         {1, 1234567.891, 1, 1000000.0, 234567.89, QStringLiteral("November"), QStringLiteral("2010")});
    // The year is an integer here and text in the row above; both must print as "2010".
    exec(QStringLiteral("INSERT INTO schedule (number, startbalance, remaining, payment, remainbalance, Month, "
                        "Year) VALUES (?, ?, ?, ?, ?, ?, ?)"),
         {2, 234567.89, 0, 234567.89, 0.0, QStringLiteral("December"), 2010});
    const PdfText pdf = print(QStringLiteral("schedule.rpt"));
    const QString text = pdf.all();
    // After squeezing, a row reads number, remaining count, the three money columns, then month
    // and year, each separated by one space.
    EXPECT_TRUE(text.contains(QLatin1String("1 1 $1,234,567.89 $1,000,000.00 $234,567.89 November 2010"))) << s(text);
    EXPECT_TRUE(text.contains(QLatin1String("2 0 $234,567.89 $234,567.89 $0.00 December 2010"))) << s(text);
    EXPECT_TRUE(text.contains(QLatin1String("Periodic Payments - Monthly"))) << s(text);
    EXPECT_TRUE(text.contains(QLatin1String("Annual Rate of Return: 5%"))) << s(text);
}

// Checks the page header and page numbers on every page of a long schedule.
TEST_F(ReportSchedule, HeaderAndPageNumbersOnEveryPageOfALongSchedule)
{
    write_tervik(k_periodic);
    // paylength 2 and a fixed amount, so that schefix has its amount to show; each of the three
    // schedule templates prints the same 360 rows.
    write_tervik({{"paylength", 2}, {"fixamount", 1234.56}});
    write_schedule(360);
    for (const char* name : {"schedule.rpt", "schefix.rpt", "schelife.rpt"}) {
        SCOPED_TRACE(name);
        const PdfText pdf = print(QLatin1String(name));
        // 360 rows must span at least three pages, so both the first and the later pages are
        // checked.
        ASSERT_GE(pdf.pages.size(), 3);
        const int n = static_cast<int>(pdf.pages.size());
        for (int i = 0; i < n; ++i) {
            const QString& page = pdf.pages[i];
            // Each page says "Page i of n", where n is the real page count taken from the PDF.
            EXPECT_TRUE(page.contains(QStringLiteral("Page %1 of %2").arg(i + 1).arg(n))) << s(page);
            for (const char* header :
                 {"Payment #", "Beginning Balance", "Amount", "Remaining Balance", "Month", "Year"})
                EXPECT_TRUE(page.contains(QLatin1String(header))) << header << " on page " << i + 1;
        }
        // The first row of write_schedule's defaults: number 1, remaining 359, 500000 less 1234.56
        // leaves 498765.44.
        EXPECT_TRUE(pdf.pages.first().contains(QLatin1String("1 359 $500,000.00 $1,234.56 $498,765.44 January 2010")))
            << s(pdf.pages.first());
        // Row 360 has remaining 0 and is dated December 2039.
        EXPECT_TRUE(pdf.pages.last().contains(QLatin1String("360 0 ")) && pdf.pages.last().contains("December 2039"))
            << s(pdf.pages.last());
        // Every row is printed once, in order.
        static const QRegularExpression row(QStringLiteral("^ ?(\\d+) (\\d+) \\$"),
                                            QRegularExpression::MultilineOption);
        // Counts up across all pages: a row that is left out, repeated or out of order breaks the
        // sequence, and 360 rows leave it at 361.
        int expected = 1;
        for (const QString& page : pdf.pages)
            for (auto it = row.globalMatch(page); it.hasNext();)
                EXPECT_EQ(it.next().captured(1).toInt(), expected++);
        EXPECT_EQ(expected, 361);
    }
}

// A page that slips out of the pile still says whose schedule it is: every
// page starts with the title and the scenario line (balance, first payment,
// method, rate) on one line, the column headings under them.
TEST_F(ReportSchedule, EveryPageStartsWithTheTitleAndTheScenarioLine)
{
    // The title and scenario line each page must start with, for each template and for two kinds
    // of result.
    struct Case {
        const char* name;
        Fields tervik;
        const char* title;
        const char* scenario;
    };
    // Only these fields change for the last case; the rest of the row keeps what the periodic
    // cases wrote before it.
    const Fields partial = {
        {"dtitle", QStringLiteral("Partial Lump Sum Payments")},
        {"dsubtitle", QStringLiteral("Lump Sum  + Remaining Paid Semi-Annually")},
        {"curvalue", 1234567.89},
        {"frstdate", QStringLiteral("September, 2010")},
        {"rate", QStringLiteral(" 5.48%")},
    };
    // The parts of the scenario line are separated by a middle dot (U+00B7).
    const char* const periodic_line =
        "Balance $20,000.00 \u00b7 First payment April, 2010 \u00b7 Periodic Payments - Monthly \u00b7 Rate of return 5%";
    const std::vector<Case> cases = {
        {"schedule.rpt", k_periodic, "Periodic Payments - Monthly", periodic_line},
        {"schefix.rpt", k_periodic, "Periodic Payments - Monthly", periodic_line},
        {"schelife.rpt", k_periodic, "Periodic Payments - Monthly", periodic_line},
        {"schedule.rpt", partial, "Partial Lump Sum Payments",
         "Balance $1,234,567.89 \u00b7 First payment September, 2010 \u00b7 Partial Lump Sum + Remaining Paid "
         "Semi-Annually \u00b7 Rate of return 5.48%"},
    };
    // One 360-row schedule serves every case, so each one prints several pages.
    write_schedule(360);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " " + c.title);
        write_tervik(c.tervik);
        const PdfText pdf = print(QLatin1String(c.name));
        ASSERT_GE(pdf.pages.size(), 3);
        for (int i = 0; i < pdf.pages.size(); ++i) {
            SCOPED_TRACE(i + 1);
            const QString& page = pdf.pages[i];
            // Empty lines are dropped, so lines.first() is the first line that holds text.
            const QStringList lines = page.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
            const qsizetype title = page.indexOf(QLatin1String(c.title));
            // Decoded as UTF-8 because the middle dot takes two bytes in the source; read as
            // Latin-1, it would never be found.
            const qsizetype scenario = page.indexOf(QString::fromUtf8(c.scenario));
            // The first "Payment #" on the page marks where the column headings stand.
            const qsizetype headings = page.indexOf(QLatin1String("Payment #"));
            ASSERT_FALSE(lines.isEmpty());
            // The scenario line stands whole on a line of its own text.
            EXPECT_TRUE(scenario >= 0) << s(page);
            EXPECT_NE(title, -1) << s(page);
            // Only from the second page on must the page start with the title, followed by the
            // scenario line, the headings and then the first row. The first page is checked only
            // for the presence of the title and the scenario.
            if (i > 0) {
                EXPECT_TRUE(lines.first().contains(QLatin1String(c.title))) << s(page);
                EXPECT_LT(title, scenario);
                EXPECT_LT(scenario, headings);
                // The first line that begins like a row (a number, a count, then a dollar amount)
                // must come after the headings.
                EXPECT_LT(headings, page.indexOf(QRegularExpression(QStringLiteral("\\n ?\\d+ \\d+ \\$"))));
            }
        }
    }
}

// Each schedule template adds one line that the others lack.
TEST_F(ReportSchedule, EachTemplateAddsItsOwnLine)
{
    struct Case {
        const char* name;
        bool fixed_amount;
        bool life_note;
    };
    // Only schefix shows the fixed amount, and only schelife the life-expectancy note.
    const std::vector<Case> cases = {
        {"schedule.rpt", false, false}, {"schefix.rpt", true, false}, {"schelife.rpt", false, true}};
    write_tervik(k_periodic);
    write_tervik({{"fixamount", 777.77}});
    // Twelve rows from January 2010, so the last one is dated December 2010; each template must
    // print it.
    write_schedule(12);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString text = print(QLatin1String(c.name)).all();
        EXPECT_EQ(text.contains(QLatin1String("$777.77")), c.fixed_amount) << s(text);
        EXPECT_EQ(text.contains(QLatin1String("life expectancy/ joint life expectancy/ minimum distribution")),
                  c.life_note)
            << s(text);
        EXPECT_TRUE(text.contains(QLatin1String("Periodic Payments - Monthly")));
        EXPECT_TRUE(text.contains(QLatin1String("December 2010")));
    }
}

// The subtitle is printed only while the title is the partial lump-sum one.
TEST_F(ReportSchedule, SubtitleOnlyForThePartialLumpSumResult)
{
    // A short schedule keeps these prints to one page.
    write_schedule(3);
    write_tervik({{"dtitle", QStringLiteral("Partial Lump Sum Payments")},
                  {"dsubtitle", QStringLiteral("Lump Sum  + Remaining Paid Quarterly")},
                  {"rate", QStringLiteral(" 6.71%")}});
    EXPECT_TRUE(print(QStringLiteral("schedule.rpt")).all().contains(QLatin1String("Remaining Paid Quarterly")));
    // A periodic result afterwards leaves the old sub-title in the row.
    write_tervik({{"dtitle", QStringLiteral("Periodic Payments - Monthly")}});
    const QString text = print(QStringLiteral("schedule.rpt")).all();
    EXPECT_TRUE(text.contains(QLatin1String("Periodic Payments - Monthly")));
    EXPECT_FALSE(text.contains(QLatin1String("Remaining Paid Quarterly"))) << s(text);
}

// An empty schedule must still give a one-page PDF that says no payments are scheduled.
TEST_F(ReportSchedule, EmptyStillPrintsAndSaysSo)
{
    write_tervik(k_periodic);
    exec(QStringLiteral("DELETE FROM schedule"));
    const QString text = print(QStringLiteral("schedule.rpt")).all();
    EXPECT_TRUE(text.contains(QLatin1String("No payments are scheduled."))) << s(text);
    EXPECT_TRUE(text.contains(QLatin1String("Page 1 of 1")));
}

// ---------------------------------------------------------------------------
// Failures and the message

TEST_F(ReportFailure, MissingTemplateIsNamedAndTheNextStillPrints)
{
    // Both reports have their data, so the only failure left is the template removed below.
    write_tervik(k_periodic);
    write_schedule(12);
    ASSERT_TRUE(QFile::remove(folder_.path(QStringLiteral("reports/periodic.rpt"))));
    // One run of two reports: the first fails, the second must still print, and both are told in
    // one message.
    const QString msg = plain_message(print_reports({QStringLiteral("periodic.rpt"), QStringLiteral("schedule.rpt")}));
    EXPECT_TRUE(msg.contains(QLatin1String("The report \"periodic\" could not be printed"))) << s(msg);
    EXPECT_TRUE(msg.contains(QLatin1String("missing"))) << s(msg);
    // The folder is shown with the platform's own separators.
    EXPECT_TRUE(msg.contains(QDir::toNativeSeparators(out_.path()))) << s(msg);
    EXPECT_TRUE(msg.contains(QLatin1String("schedule 2026-12-14 15.04.pdf"))) << s(msg);
    // Only the second report made a file; the failed one left nothing behind.
    EXPECT_EQ(QDir(out_.path()).entryList(QDir::Files), QStringList{QStringLiteral("schedule 2026-12-14 15.04.pdf")});
}

// Three kinds of broken data, tried in turn: each must give Failed and a reason that names what is
// missing.
TEST_F(ReportFailure, BrokenDataFailsWithAReasonAndNeverThrows)
{
    write_tervik(k_periodic);
    // schefix reads payment rows, so without the table it fails and says "schedule".
    exec(QStringLiteral("DROP TABLE schedule"));
    const ReportResult sched = print_report(QStringLiteral("schefix.rpt"));
    EXPECT_EQ(sched.outcome, ReportResult::Outcome::Failed);
    EXPECT_TRUE(sched.reason.contains(QLatin1String("schedule"))) << s(sched.reason);
    // The summary does not need the payment rows.
    EXPECT_EQ(print_report(QStringLiteral("periodic.rpt")).outcome, ReportResult::Outcome::SavedAsPdf);

    // A tervik table with no rows fails the summary too, and the reason names the table.
    exec(QStringLiteral("DELETE FROM tervik"));
    const ReportResult empty = print_report(QStringLiteral("periodic.rpt"));
    EXPECT_EQ(empty.outcome, ReportResult::Outcome::Failed);
    EXPECT_TRUE(empty.reason.contains(QLatin1String("tervik"))) << s(empty.reason);

    // The test's connection is closed before the file is removed, so nothing holds the file open.
    db_.close();
    ASSERT_TRUE(QFile::remove(folder_.path(QStringLiteral("halvoran.db"))));
    // With the data file gone, the reason names the file.
    const ReportResult no_db = print_report(QStringLiteral("lumpsum.rpt"));
    EXPECT_EQ(no_db.outcome, ReportResult::Outcome::Failed);
    EXPECT_TRUE(no_db.reason.contains(QLatin1String("halvoran.db"))) << s(no_db.reason);
    // Reading never creates the data file.
    EXPECT_FALSE(QFileInfo::exists(folder_.path(QStringLiteral("halvoran.db"))));
}

// A template whose {{#rows}} section is never closed must fail, and the reason must name the
// template's file.
TEST_F(ReportFailure, TemplateErrorIsReported)
{
    write_tervik(k_periodic);
    QFile f(folder_.path(QStringLiteral("reports/broken.rpt")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("<html><body>{{#rows}}unclosed</body></html>");
    f.close();
    const ReportResult r = print_report(QStringLiteral("broken.rpt"));
    EXPECT_EQ(r.outcome, ReportResult::Outcome::Failed);
    EXPECT_TRUE(r.reason.contains(QLatin1String("broken.rpt"))) << s(r.reason);
}

// Builds results by hand, so the wording of the message is checked without printing anything.
TEST(ReportMessage, OneTextForAWholeRun)
{
    using O = ReportResult::Outcome;
    // The note given when no printer is set up, shared by the PDF results below.
    const QString none = QStringLiteral("No printer is set up on this computer.");
    // A result that went to the printer needs no path and no reason.
    ReportResult printed{QStringLiteral("periodic.rpt"), O::Printed, {}, {}};
    printed.title = QStringLiteral("Periodic Payments");
    ReportResult pdf1{QStringLiteral("periodic.rpt"), O::SavedAsPdf,
                      QStringLiteral("/home/u/Documents/periodic 2026-12-14 15.04.pdf"), none};
    pdf1.title = printed.title;
    ReportResult pdf2{QStringLiteral("schedule.rpt"), O::SavedAsPdf,
                      QStringLiteral("/home/u/Documents/schedule 2026-12-14 15.04.pdf"), none};
    pdf2.title = QStringLiteral("Payment Schedule");
    // Its title is the one printed on the report; the untitled case below clears it.
    ReportResult failed{QStringLiteral("schefix.rpt"), O::Failed, {}, QStringLiteral("its template file is missing")};
    failed.title = QStringLiteral("Payment Schedule - Fixed Amount");
    // Printed but waiting: the text says the printer is stopped, and waits_on names the printer.
    ReportResult queued{QStringLiteral("periodic.rpt"),
                        O::Printed,
                        {},
                        QStringLiteral("The printer \"lp\" is stopped: the report waits in the printer's queue.")};
    queued.waits_on = QStringLiteral("lp");
    // A second report waiting on the same printer, so that the two can be told in one sentence.
    ReportResult queued2 = queued;
    queued2.name = QStringLiteral("schedule.rpt");
    ReportResult chart{QStringLiteral("periodic_chart"), O::SavedAsPdf,
                       QStringLiteral("/home/u/Documents/periodic chart 2026-12-14 15.04.pdf"), none};
    // The noun makes the message say "chart" instead of "report".
    chart.noun = QStringLiteral("chart");

    // When every report was printed, nothing is said, and an empty run says nothing either.
    EXPECT_EQ(report_message({printed, printed}), QString());
    EXPECT_EQ(report_message({}), QString());

    // Where not all went to the printer, the ones that did are named, by
    // the titles printed on them.
    EXPECT_EQ(s(plain_message(report_message({printed, pdf2}))),
              "The report \"Periodic Payments\" was printed.\n\n"
              "No printer is set up on this computer. The report was saved as a PDF file in the folder\n"
              "/home/u/Documents:\nschedule 2026-12-14 15.04.pdf");
    EXPECT_EQ(s(plain_message(report_message({printed, failed}))),
              "The report \"Periodic Payments\" was printed.\n\n"
              "The report \"Payment Schedule - Fixed Amount\" could not be printed: its template file is missing.");
    ReportResult printed2 = printed;
    printed2.name = QStringLiteral("schedule.rpt");
    printed2.title = QStringLiteral("Payment Schedule");
    // Only the first line is compared: two printed reports are joined with "and" in one plural
    // sentence.
    EXPECT_EQ(s(report_message({printed, printed2, failed}).section(QLatin1Char('\n'), 0, 0)),
              "The reports \"Periodic Payments\" and \"Payment Schedule\" were printed.");
    // Both PDF files are listed under one folder line in the order given, and the failure comes
    // after them as a paragraph of its own.
    EXPECT_EQ(s(plain_message(report_message({pdf1, failed, pdf2}))),
              "No printer is set up on this computer. The reports were saved as PDF files in the folder\n"
              "/home/u/Documents:\nperiodic 2026-12-14 15.04.pdf\nschedule 2026-12-14 15.04.pdf\n\n"
              "The report \"Payment Schedule - Fixed Amount\" could not be printed: its template file is missing.");
    // Without a title, a report is called what its PDF file is called.
    ReportResult untitled = failed;
    // With no title, the name of its PDF label is used: schefix.rpt is labelled "schedule".
    untitled.title.clear();
    EXPECT_EQ(s(plain_message(report_message({untitled}))),
              "The report \"schedule\" could not be printed: its template file is missing.");
    // Neither printed nor saved: why not printed, then why no file, each a
    // sentence of its own.
    ReportResult nowhere = failed;
    // The note says why nothing was printed and the reason says why no file was made; the message
    // joins them with "either".
    nowhere.note = none;
    nowhere.reason = QStringLiteral("no new PDF file could be made in the folder /home/u/Documents because the disk "
                                    "is full");
    EXPECT_EQ(s(plain_message(report_message({nowhere}))),
              "No printer is set up on this computer. The report \"Payment Schedule - Fixed Amount\" could not be "
              "saved as a PDF file either: no new PDF file could be made in the folder /home/u/Documents because the "
              "disk is full.");
    // A chart is called a chart; a print that waits in a stopped printer's
    // queue is told.
    EXPECT_EQ(s(plain_message(report_message({chart}))),
              "No printer is set up on this computer. The chart was saved as a PDF file in the folder\n"
              "/home/u/Documents:\nperiodic chart 2026-12-14 15.04.pdf");
    // One waiting print is told exactly by its own text.
    EXPECT_EQ(s(report_message({queued})), s(queued.reason));
    // Two waiting on the same printer become one sentence in the plural.
    EXPECT_EQ(s(report_message({queued, queued2})),
              "The printer \"lp\" is stopped: the reports wait in the printer's queue.");
}

// A folder and each file stand on lines of their own, character for
// character: a path copied from the message is the real path.
TEST(ReportMessage, PathsStandOnLinesOfTheirOwnAsTheyAre)
{
    // Spaces, a hyphen and parentheses in the folder, and a " (2)" in the file name: none of it
    // may be quoted, escaped or wrapped.
    const QString folder = QStringLiteral("/home/jane-doe/My Documents/odyx-reports (old)");
    const QString file = QStringLiteral("partial lump sum 2026-12-14 15.04 (2).pdf");
    ReportResult r{
        QStringLiteral("partial.rpt"), ReportResult::Outcome::SavedAsPdf, folder + QLatin1Char('/') + file, {}};
    // Three lines: the sentence, the folder with a colon after it, and the file name alone.
    const QStringList lines = plain_message(report_message({r})).split(QLatin1Char('\n'));
    ASSERT_EQ(lines.size(), 3);
    EXPECT_EQ(lines[1], folder + QLatin1Char(':'));
    EXPECT_EQ(lines[2], file);
}

// ---------------------------------------------------------------------------
// Printing a window

TEST_F(ReportWidget, PrintsTheWindowsOwnDrawing)
{
    // A window wider than it is high, with text that can be looked for in the PDF.
    QLabel chart(QStringLiteral("Yearly payments"));
    chart.resize(579, 453);
    // print_widget returns the message; force PDF from SetUp makes it a file named after the label
    // of "periodic_chart".
    const QString msg = plain_message(print_widget(&chart, QStringLiteral("periodic_chart")));
    const QString path = out_.filePath(QStringLiteral("periodic chart 2026-12-14 15.04.pdf"));
    EXPECT_EQ(s(msg), s(QStringLiteral(
                            "The chart was saved as a PDF file in the folder\n%1:\nperiodic chart 2026-12-14 15.04.pdf")
                            .arg(QDir::toNativeSeparators(out_.path()))));
    ASSERT_TRUE(QFileInfo::exists(path));
    // One landscape page (the window is wider than high) holding the
    // window's text as text, and no image of it.
    const QString info = run_tool(QStringLiteral("pdfinfo"), {path});
    // Exactly one page, 792 by 612 points, which is a US Letter page turned to landscape.
    EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+1\\n")))) << s(info);
    EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Page size:\\s+792 x 612 pts")))) << s(info);
    EXPECT_TRUE(read_pdf(path).all().contains(QLatin1String("Yearly payments")));
    // pdfimages -list prints two header lines and then one line per image, so two lines mean that
    // the page holds no image.
    const QStringList images = run_tool(QStringLiteral("pdfimages"), {QStringLiteral("-list"), path})
                                   .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    EXPECT_EQ(images.size(), 2) << s(images.join(QLatin1Char('\n'))); // the two heading lines only

    // A chart is named by its title, or by its file where it has none.
    const QString none = print_widget(nullptr, QStringLiteral("periodic_chart"));
    EXPECT_TRUE(none.contains(QLatin1String("The chart \"periodic chart\" could not be printed"))) << s(none);
    const QString titled = print_widget(nullptr, QStringLiteral("periodic_chart"), QStringLiteral("Periodic Payments"));
    EXPECT_TRUE(titled.contains(QLatin1String("The chart \"Periodic Payments\" could not be printed"))) << s(titled);
}

// ---------------------------------------------------------------------------
// PDF files: a name of their own, never replacing a file

class ReportFiles : public ReportFixture {};

// Printing the same report twice, next to files of the same name, must keep every file.
TEST_F(ReportFiles, PrintingTwiceKeepsBothAndNoFileIsReplaced)
{
    write_tervik(k_periodic);
    write_schedule(12);
    // The participant's own files, one of them of the very name the first
    // print would take.
    for (const char* mine : {"schedule.pdf", "periodic 2026-12-14 15.04.pdf"}) {
        QFile f(out_.filePath(QLatin1String(mine)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("mine");
    }
    write_tervik({{"rate", QStringLiteral(" 5%")}});
    // Its usual name is taken, so the first print gets " (2)" and the second " (3)".
    const ReportResult first = print_report(QStringLiteral("periodic.rpt"));
    write_tervik({{"rate", QStringLiteral(" 7.5%")}});
    const ReportResult second = print_report(QStringLiteral("periodic.rpt"));
    // schelife is labelled "schedule", and that name is still free, so it gets no suffix.
    const ReportResult sched = print_report(QStringLiteral("schelife.rpt"));
    ASSERT_EQ(first.outcome, ReportResult::Outcome::SavedAsPdf) << s(first.reason);
    ASSERT_EQ(second.outcome, ReportResult::Outcome::SavedAsPdf) << s(second.reason);
    EXPECT_EQ(QFileInfo(first.path).fileName(), QStringLiteral("periodic 2026-12-14 15.04 (2).pdf"));
    EXPECT_EQ(QFileInfo(second.path).fileName(), QStringLiteral("periodic 2026-12-14 15.04 (3).pdf"));
    EXPECT_EQ(QFileInfo(sched.path).fileName(), QStringLiteral("schedule 2026-12-14 15.04.pdf"));
    // Both rates' reports are there, each with its own rate.
    EXPECT_TRUE(read_pdf(first.path).all().contains(QLatin1String("Annual Rate of Return: 5%")));
    EXPECT_TRUE(read_pdf(second.path).all().contains(QLatin1String("Annual Rate of Return: 7.5%")));
    // The files that were there before must still hold exactly what was written to them.
    for (const char* mine : {"schedule.pdf", "periodic 2026-12-14 15.04.pdf"}) {
        QFile f(out_.filePath(QLatin1String(mine)));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_EQ(f.readAll(), QByteArray("mine")) << mine;
    }
    // No temporary file is left beside them.
    EXPECT_EQ(QDir(out_.path()).entryList(QDir::Files | QDir::Hidden).size(), 5);
}

// A disk that takes no more: the limit on the size of a file that the
// process may write stands for it (the system refuses to let the file grow,
// as on a full disk). Run in a process of its own.
TEST_F(ReportFiles, AFullDiskLeavesNoPartialFileAndSaysSo)
{
    // The threadsafe style runs the test again from the start in a new process, so the child has
    // its own output folder and program folder.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    write_tervik(k_periodic);
    write_schedule(360);
    const QString expected = QStringLiteral("The report \"Payment Schedule\" could not be printed: the PDF file %1 could "
                                            "not be written because the disk is full.")
                                 .arg(out_.filePath(QStringLiteral("schedule 2026-12-14 15.04.pdf")));
    // Runs only in the child: the size limit and the ignored signal stay in that process.
    const auto print_without_room = [&] {
        // Growing a file past the limit raises SIGXFSZ, which would kill the process; ignored, the
        // write fails with an error instead, as on a full disk.
        std::signal(SIGXFSZ, SIG_IGN);
        // No file of this process may grow beyond 16384 bytes, which is less than the 360-row
        // schedule needs.
        const rlimit limit{16384, 16384};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        const QString msg = print_reports({QStringLiteral("schedule.rpt")});
        const qsizetype left = QDir(out_.path()).entryList(QDir::Files | QDir::Hidden).size();
        // The parent sees only the exit code and standard error; the count of files left is
        // matched there against "files left: 0".
        std::fprintf(stderr, "%s\nfiles left: %d\n", qPrintable(msg), int(left));
        // This process ends without its destructors: its folders go first.
        db_.close();
        // _Exit runs no destructors, so the child's temporary folders are removed by hand; the
        // data file's connection is closed first.
        const bool removed = out_.remove() && folder_.remove();
        // Exit code 0 only when the message is exactly the one expected and both folders were
        // removed.
        std::_Exit(msg == expected && removed ? 0 : 1);
    };
    // Back in the parent, where the test is not limited, the same report prints whole.
    EXPECT_EXIT(print_without_room(), ::testing::ExitedWithCode(0), "files left: 0");
    // With room, the same print is whole.
    EXPECT_EQ(print_report(QStringLiteral("schedule.rpt")).outcome, ReportResult::Outcome::SavedAsPdf);
}

TEST(ReportFileName, SaysWhatItIsAndWhenItWasMade)
{
    // Report names and the labels their PDF files take: known templates get their own words,
    // underscores become spaces, and an empty name is called "report".
    const std::vector<std::pair<const char*, const char*>> labels = {
        {"periodic.rpt", "periodic"},
        {"lumpsum.rpt", "lump sum"},
        {"partial.rpt", "partial lump sum"},
        {"schedule.rpt", "schedule"},
        {"schefix.rpt", "schedule"},
        {"schelife.rpt", "schedule"},
        {"periodic_chart", "periodic chart"},
        {"partial_chart", "partial chart"},
        {"a/b:c*?.rpt", "b c"},
        {"", "report"},
    };
    for (const auto& [name, label] : labels)
        EXPECT_EQ(s(pdf_label(QLatin1String(name))), label) << name;
    // A label, a space, the date and the time with a dot, then ".pdf".
    EXPECT_EQ(s(pdf_file_name(QStringLiteral("periodic"), k_now)), "periodic 2026-12-14 15.04.pdf");
}

// A moment as the clock gives it: the day, and the time of day read to the
// millisecond as a fraction of the day.
date_t clock_moment(int y, int m, int d, int h, int mi, int sec, int ms = 0)
{
    // The time of day is counted in milliseconds and divided by the 86400000 in a day; for
    // example, 8:35:59.900 is 30959900 / 86400000, about 0.358333 of a day.
    return make_date(y, m, d) + ((h * 60 + mi) * 60000.0 + sec * 1000 + ms) / 86400000.0;
}

// The name carries the minute the clock showed, whatever the seconds: never
// the next minute, nor the next day, month or year.
TEST(ReportFileName, CarriesTheMinuteOfTheClock)
{
    // Each moment and the name it must give; the late seconds of a minute test that the minute is
    // never rounded up.
    const struct {
        date_t when;
        const char* name;
    } moments[] = {
        {clock_moment(2026, 12, 14, 8, 35, 0), "schedule 2026-12-14 08.35.pdf"},
        {clock_moment(2026, 12, 14, 8, 35, 30), "schedule 2026-12-14 08.35.pdf"},
        {clock_moment(2026, 12, 14, 8, 35, 50), "schedule 2026-12-14 08.35.pdf"},
        {clock_moment(2026, 12, 14, 8, 35, 59, 900), "schedule 2026-12-14 08.35.pdf"},
        {clock_moment(2026, 12, 14, 15, 4, 0), "schedule 2026-12-14 15.04.pdf"},
        {clock_moment(2026, 12, 14, 15, 4, 0) - 1e-10, "schedule 2026-12-14 15.04.pdf"}, // a hair under
        {clock_moment(2026, 12, 14, 23, 59, 45), "schedule 2026-12-14 23.59.pdf"},
        {clock_moment(2026, 11, 30, 23, 59, 45), "schedule 2026-11-30 23.59.pdf"}, // last day of a month
        {clock_moment(2026, 12, 31, 23, 59, 45), "schedule 2026-12-31 23.59.pdf"}, // and of a year
        {clock_moment(2026, 12, 31, 23, 59, 59, 999), "schedule 2026-12-31 23.59.pdf"},
        {clock_moment(2027, 1, 1, 0, 0, 0), "schedule 2027-01-01 00.00.pdf"},
        {make_date(2027, 1, 2) + 0.9999, "schedule 2027-01-02 23.59.pdf"}, // 23:59:51.36
    };
    // setprecision(17) prints the failing moment's double in full, so that the exact fraction can
    // be seen.
    for (const auto& m : moments)
        EXPECT_EQ(s(pdf_file_name(QStringLiteral("schedule"), m.when)), m.name) << std::setprecision(17) << m.when;

    // On the night the clock goes forward, the minute is still the one the
    // clock showed, not an hour later.
    {
        // The zone is saved, including whether TZ was set at all, so that it can be put back
        // exactly as it was.
        const QByteArray zone = qgetenv("TZ");
        const bool had_zone = qEnvironmentVariableIsSet("TZ");
        // A POSIX zone rule in which summer time begins on the second Sunday of March and ends on
        // the first Sunday of November.
        qputenv("TZ", "EST5EDT,M3.2.0,M11.1.0");
        // Makes the C library read TZ again; without it, the new zone would not be used.
        tzset();
        // The March time falls on the night the clocks go forward and the November time in the
        // hour that occurs twice; both must keep the hour that was given.
        EXPECT_EQ(s(pdf_file_name(QStringLiteral("schedule"), clock_moment(2027, 3, 14, 3, 30, 0))),
                  "schedule 2027-03-14 03.30.pdf");
        EXPECT_EQ(s(pdf_file_name(QStringLiteral("schedule"), clock_moment(2027, 11, 7, 1, 30, 0))),
                  "schedule 2027-11-07 01.30.pdf");
        // Puts TZ back, or removes it when it was not set before, and tzset makes the library read
        // it again.
        if (had_zone)
            qputenv("TZ", zone);
        else
            qunsetenv("TZ");
        tzset();
    }

    // Every minute of a day, at its first and its last millisecond.
    for (int minute = 0; minute < 24 * 60; ++minute) {
        // The minute is split into a zero-padded hour and minute; for example, minute 605 gives
        // "10.05".
        const QString hhmm = QStringLiteral("%1.%2").arg(minute / 60, 2, 10, QLatin1Char('0')).arg(minute % 60, 2, 10,
                                                                                                    QLatin1Char('0'));
        const std::string expected = "periodic 2026-12-14 " + hhmm.toStdString() + ".pdf";
        EXPECT_EQ(s(pdf_file_name(QStringLiteral("periodic"), clock_moment(2026, 12, 14, 0, minute, 0))), expected);
        // The last millisecond of each minute must still give that minute.
        EXPECT_EQ(s(pdf_file_name(QStringLiteral("periodic"), clock_moment(2026, 12, 14, 0, minute, 59, 999))),
                  expected);
    }
}

TEST(ReportFileName, NamingAFinishedFileNeverReplacesOne)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // Writes content to a new hidden ".part" file in the folder, the way a finished print waits
    // for its name.
    const auto finished = [&](const QByteArray& content) {
        // static so that each call gets a new number and never writes over an earlier temporary
        // file.
        static int n = 0;
        const QString path = dir.filePath(QStringLiteral(".finished %1.part").arg(++n));
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(content);
        return path;
    };
    QStringList made;
    for (const char* content : {"first", "second", "third"}) {
        const QString file = finished(content);
        // name_pdf_file moves the temporary file to the first free name and returns its path.
        made << QFileInfo(name_pdf_file(file, dir.path(), QStringLiteral("periodic"), k_now)).fileName();
        // The move takes the temporary file away; it is not copied.
        EXPECT_FALSE(QFileInfo::exists(file)); // the temporary name is gone
    }
    EXPECT_EQ(made, (QStringList{QStringLiteral("periodic 2026-12-14 15.04.pdf"),
                                 QStringLiteral("periodic 2026-12-14 15.04 (2).pdf"),
                                 QStringLiteral("periodic 2026-12-14 15.04 (3).pdf")}));
    // The first name still holds "first", so the later files did not replace it.
    QFile first(dir.filePath(made[0]));
    ASSERT_TRUE(first.open(QIODevice::ReadOnly));
    EXPECT_EQ(first.readAll(), QByteArray("first"));

    // A folder that cannot hold the file: no name at all, and why.
    int error = 0;
    // A temporary file to be named in a folder that does not exist.
    const QString file = finished("kept");
    EXPECT_EQ(name_pdf_file(file, dir.filePath(QStringLiteral("nosuch")), QStringLiteral("periodic"), k_now, &error),
              QString());
    // The reason comes back as errno's value: ENOENT, for the folder that is not there.
    EXPECT_EQ(error, ENOENT);
    // When no name could be given, the temporary file is left where it was.
    EXPECT_TRUE(QFileInfo::exists(file));
}

// ---------------------------------------------------------------------------
// The printer's state: what the print system says -> what to do and say

TEST(ReportPrinterPlan, DecidedFromTheDestinationsAttributes)
{
    using L = PrinterFacts::Lookup;
    using R = PrintPlan::Route;
    // The printer facts, the route they lead to and the note told with it.
    struct Case {
        const char* what;
        PrinterFacts facts;
        R route;
        const char* note;
    };
    // printer-state values 3, 4 and 5 are idle, processing and stopped, as in IPP. Only "false"
    // for accepting turns the print into a PDF file; a stopped printer still gets the job.
    const std::vector<Case> cases = {
        {"no default printer", {L::NoDefault, {}, {}, {}}, R::Pdf, "No printer is set up on this computer."},
        {"service does not answer", {L::Unreachable, "lp", {}, {}}, R::Pdf, "No printer could be reached."},
        {"idle, accepting", {L::Found, "lp", "true", "3"}, R::Print, ""},
        {"printing, accepting", {L::Found, "lp", "true", "4"}, R::Print, ""},
        {"stopped, accepting",
         {L::Found, "lp", "true", "5"},
         R::Print,
         "The printer \"lp\" is stopped: the report waits in the printer's queue."},
        {"rejecting jobs", {L::Found, "lp", "false", "3"}, R::Pdf, "The printer \"lp\" is not accepting jobs."},
        {"rejecting, stopped", {L::Found, "lp", "false", "5"}, R::Pdf, "The printer \"lp\" is not accepting jobs."},
        {"rejecting, in capitals",
         {L::Found, "lp", " FALSE ", ""},
         R::Pdf,
         "The printer \"lp\" is not accepting jobs."},
        {"attributes not told", {L::Found, "lp", "", ""}, R::Print, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const PrintPlan plan = plan_print(c.facts, QStringLiteral("report"));
        EXPECT_EQ(plan.route, c.route);
        EXPECT_EQ(s(plan.note), c.note);
    }
    // The noun given to plan_print appears in the note, here "chart".
    EXPECT_EQ(s(plan_print({L::Found, "pdf", "true", "5"}, QStringLiteral("chart")).note),
              "The printer \"pdf\" is stopped: the chart waits in the printer's queue.");
}

// What the print system's answer means: a service that does not answer is
// no printer that could be reached, where one is set up; never "no printer
// set up" in its place.
TEST(ReportPrinterPlan, TheServiceDownIsToldFromNoPrinter)
{
    using L = PrinterFacts::Lookup;
    // The pieces of a print-system answer and the lookup and note they must give.
    struct Case {
        const char* what;
        bool has_default;
        int status;
        const char* configured;
        bool service_set_up;
        L lookup;
        const char* note;
    };
    // Status codes from IPP, kept as plain ints as CupsAnswer::status takes them.
    const int ok = IPP_STATUS_OK;
    const int none_added = IPP_STATUS_ERROR_NOT_FOUND;
    const int unavailable = IPP_STATUS_ERROR_SERVICE_UNAVAILABLE;
    // An unavailable service counts as no printer set up only when no service is set up and no
    // default printer is named; in any other case it is a printer that could not be reached.
    const std::vector<Case> cases = {
        {"a default printer", true, ok, "", true, L::Found, ""},
        {"no printer added", false, none_added, "", true, L::NoDefault, "No printer is set up on this computer."},
        {"printers, none the default", false, ok, "", true, L::NoneIsDefault,
         "None of the printers on this computer is the default printer: choose a default printer to print."},
        {"service stopped", false, unavailable, "", true, L::Unreachable, "No printer could be reached."},
        {"service stopped, a default named", false, unavailable, "office", true, L::Unreachable,
         "No printer could be reached."},
        {"a default named, no service here", false, unavailable, "office", false, L::Unreachable,
         "No printer could be reached."},
        {"no print service at all", false, unavailable, "", false, L::NoDefault,
         "No printer is set up on this computer."},
        {"timed out", false, IPP_STATUS_ERROR_TIMEOUT, "", true, L::Unreachable, "No printer could be reached."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CupsAnswer answer;
        answer.status = c.status;
        // Two printers are listed except in the NoDefault cases, so that "printers, none the
        // default" has printers to count.
        answer.printers = c.lookup == L::NoDefault ? 0 : 2;
        // The default's own lookup field says NoDefault; the checks below show that
        // facts_from_answer gives Found, so its result does not come from that field.
        if (c.has_default)
            answer.default_printer = PrinterFacts{L::NoDefault, QStringLiteral("lp"), QStringLiteral("true"), {}};
        const PrinterFacts facts = facts_from_answer(answer, QLatin1String(c.configured), c.service_set_up);
        EXPECT_EQ(facts.lookup, c.lookup);
        EXPECT_EQ(s(plan_print(facts, QStringLiteral("report")).note), c.note);
        // Where there is a default, its name passes through to the facts.
        if (c.has_default) {
            EXPECT_EQ(s(facts.name), "lp");
        }
    }
}

// The same decisions through a print, the print system answering through a
// stand-in destination: a refused or unreachable printer still gives a PDF
// and says why; no print waits on a printer.
TEST_F(ReportFiles, ARefusingOrUnreachablePrinterStillGivesAPdfAndSaysWhy)
{
    // The summary needs only tervik rows, so no schedule is written.
    write_tervik(k_periodic);
    // Turned off so that the printer facts decide the route; the stubbed query below gives them.
    set_force_pdf(false);
    struct Case {
        PrinterFacts facts;
        const char* says;
    };
    using L = PrinterFacts::Lookup;
    // Four facts that each lead to a PDF file, each with its own reason first in the message.
    const std::vector<Case> cases = {
        {{L::Found, "office", "false", "3"}, "The printer \"office\" is not accepting jobs."},
        {{L::Unreachable, "office", {}, {}}, "No printer could be reached."},
        {{L::NoDefault, {}, {}, {}}, "No printer is set up on this computer."},
        {{L::NoneIsDefault, {}, {}, {}},
         "None of the printers on this computer is the default printer: choose a default printer to print."},
    };
    // Counts the files made so far: each case must add exactly one to the output folder.
    int files = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.says);
        // The facts are captured by value, so the query gives them whenever it is called.
        set_printer_query([f = c.facts] { return f; });
        const QString msg = plain_message(print_reports({QStringLiteral("periodic.rpt")}));
        EXPECT_TRUE(msg.startsWith(QLatin1String(c.says) + QStringLiteral(" The report was saved as a PDF file")))
            << s(msg);
        EXPECT_EQ(QDir(out_.path()).entryList(QDir::Files).size(), ++files);
    }
}

// ---------------------------------------------------------------------------
// The print service: asked off the window's thread, within a time limit; a
// job is done only when the service took it.

// A print server that takes connections and never answers, as one behind a
// dead network does: a listening socket that is never read.
class SilentServer {
public:
    // Constructing the listener makes it the print server for the object's life. Non-blocking, so
    // that accept returns at once when no connection is waiting.
    SilentServer()
    {
        if (listener_.ok())
            ::fcntl(listener_.fd(), F_SETFL, O_NONBLOCK);
    }
    // The taken connections are closed only here, so until then a client sees an open connection
    // that never answers.
    ~SilentServer()
    {
        for (int c : taken_)
            ::close(c);
    }
    SilentServer(const SilentServer&) = delete;
    SilentServer& operator=(const SilentServer&) = delete;
    bool ok() const { return listener_.ok(); }
    // The connections made to it since it was last asked (taken, never read).
    int connections()
    {
        // Accepts every connection that is waiting and stops at the first -1; with the
        // non-blocking listener, that -1 comes when none is waiting. Each call counts only the new
        // ones.
        int n = 0;
        for (int c; (c = ::accept(listener_.fd(), nullptr, nullptr)) >= 0; ++n)
            taken_.push_back(c);
        return n;
    }

private:
    // The system accepts the TCP connection before accept is called, so a client connects even
    // though nothing is read.
    print_test::LoopbackPrintServer listener_;
    // The descriptors are kept open; closing them would tell the client that the server has gone.
    std::vector<int> taken_;
};

// Print tests that let the program ask the print system, with copies for the printer made in a
// folder the test can watch.
class ReportPrintService : public ReportFixture {
protected:
    void SetUp() override
    {
        // The base SetUp comes first: it sets force PDF, which this SetUp then turns off.
        ReportFixture::SetUp();
        ASSERT_TRUE(tmp_.isValid());
        // The copies handed to the printer are made in the user's runtime
        // folder: here, to see them go.
        runtime_.emplace("XDG_RUNTIME_DIR", tmp_.path().toStdString());
        // A periodic summary and a twelve-row schedule, so either report can be printed.
        write_tervik(k_periodic);
        write_schedule(12);
        set_force_pdf(false);
    }
    void TearDown() override
    {
        // XDG_RUNTIME_DIR is put back before the base TearDown runs, and before tmp_ is removed.
        runtime_.reset();
        // The canceller is not reset by the base TearDown, so it is reset here.
        set_job_canceller({});
        ReportFixture::TearDown();
    }
    // Waits, with the window's events served, until every print thread has
    // ended, or `ms` have passed; true when they all ended.
    static bool workers_end_within(int ms)
    {
        QElapsedTimer clock;
        clock.start();
        // Events are served while waiting, so work that the print threads hand back to the main
        // thread can run; it checks every 20 ms.
        while (print_workers_alive() > 0 && clock.elapsed() < ms) {
            QCoreApplication::processEvents();
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return print_workers_alive() == 0;
    }
    // Hidden files are counted too, so a leftover temporary file is seen.
    QStringList saved() const { return QDir(out_.path()).entryList(QDir::Files | QDir::Hidden); }
    // The copies for the printer; after a print, none may be left.
    QStringList copies_left() const { return QDir(tmp_.path()).entryList(QDir::Files | QDir::Hidden); }

    QTemporaryDir tmp_;
    std::optional<print_test::EnvSetting> runtime_;
};

// The silent server is what the program finds: the print is waited for with a limit, ends as a PDF
// file, and the event loop runs meanwhile.
TEST_F(ReportPrintService, ASilentServerEndsWithAWholePdfAndTheWindowKeepsRunning)
{
    SilentServer server;
    ASSERT_TRUE(server.ok());
    // The wait is 800 ms, which is far shorter than libcups's own wait, so the test stays quick.
    set_print_service_limit(800);
    // The event loop runs while the print waits: a timer fires.
    int ticks = 0;
    QTimer timer;
    QObject::connect(&timer, &QTimer::timeout, [&] { ++ticks; });
    // Ticks every 20 ms, but only while events are served, so ticks above zero show that the loop
    // ran during print_reports.
    timer.start(20);

    const QString msg = plain_message(print_reports({QStringLiteral("periodic.rpt")}));

    EXPECT_TRUE(msg.startsWith(QLatin1String("No printer could be reached. The report was saved as a PDF file")))
        << s(msg);
    EXPECT_GT(ticks, 0);
    // At least one connection shows that the program did ask this server.
    EXPECT_GE(server.connections(), 1); // it was asked, and did not answer
    ASSERT_EQ(saved(), QStringList{QStringLiteral("periodic 2026-12-14 15.04.pdf")});
    // The PDF file must be whole: pdfinfo reads it and counts one page.
    const QString info = run_tool(QStringLiteral("pdfinfo"), {out_.filePath(saved().front())});
    EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+1\\n")))) << s(info);
    // The thread that asked has given up too, soon after the limit: well
    // within these five seconds (libcups alone would wait a minute).
    EXPECT_TRUE(workers_end_within(5000)) << print_workers_alive();
}

// A job handed to a server that takes the connection and never answers:
// every question of the job goes over the program's own connection, which
// gives up at the limit, so the thread ends soon after it, and nothing is
// left to be printed later.
TEST_F(ReportPrintService, AJobToASilentServerEndsSoonAfterItsLimit)
{
    // The query is stubbed to find the printer, but the job itself goes through real libcups to
    // the silent server.
    SilentServer server;
    ASSERT_TRUE(server.ok());
    set_print_service_limit(500);
    set_printer_query([] { return PrinterFacts{PrinterFacts::Lookup::Found, QStringLiteral("office"), "true", "3"}; });

    // With a 500 ms limit the job gives up, and the report becomes a PDF file.
    const QString msg = plain_message(print_reports({QStringLiteral("periodic.rpt")}));

    EXPECT_TRUE(msg.startsWith(QLatin1String("No printer could be reached. The report was saved as a PDF file")))
        << s(msg);
    EXPECT_GE(server.connections(), 1);
    EXPECT_EQ(saved().size(), 1);
    EXPECT_TRUE(workers_end_within(5000)) << print_workers_alive();
    // No copy for the printer is left after a job that never got an answer.
    EXPECT_EQ(copies_left(), QStringList());
}

// A copy the service cannot be handed is told as such, and is not blamed on
// the printer.
TEST_F(ReportPrintService, ACopyThatCannotBeReadIsToldAsSuch)
{
    // A file that was never made: the job is NotSent before any server is reached, and the
    // system's error text ends the reason.
    const JobAnswer job = submit_pdf_job(QStringLiteral("office"), tmp_.filePath(QStringLiteral("gone.pdf")),
                                         QStringLiteral("Periodic Payments"), 300);
    EXPECT_EQ(job.outcome, JobAnswer::Outcome::NotSent);
    EXPECT_EQ(s(job.reason), "its copy for the printer could not be read (No such file or directory)");
}

// While the print service is waited for, nothing typed, sent through an
// input method or dropped reaches the window; afterwards the same does.
TEST_F(ReportPrintService, NoInputReachesTheWindowWhileThePrintWaits)
{
    // The limit of 5000 ms is longer than the sender's 1000 ms, so the job is taken and the print
    // ends as Printed.
    set_print_service_limit(5000);
    set_printer_query([] { return PrinterFacts{PrinterFacts::Lookup::Found, QStringLiteral("office"), "true", "3"}; });
    // The sender sleeps a second and then takes the job with id 7, so the wait is long enough for
    // input to arrive in the middle of it.
    set_job_sender([](const QString&, const QString&, const QString&) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1000));
        return JobAnswer{JobAnswer::Outcome::Taken, 7, {}};
    });
    QLineEdit edit;
    edit.show();
    edit.activateWindow();
    edit.setFocus();
    // A key press and an input-method commit, each of which would add one letter to the edit.
    const auto type_into = [&edit] {
        QTest::keyClick(&edit, Qt::Key_K);
        QInputMethodEvent composed;
        composed.setCommitString(QStringLiteral("m"));
        QCoreApplication::sendEvent(&edit, &composed);
    };
    bool sent = false;
    // Fires after 100 ms, while print_report_results is still waiting for the sender.
    QTimer::singleShot(100, &edit, [&] {
        type_into();
        sent = true;
    });

    const std::vector<ReportResult> results = print_report_results({QStringLiteral("periodic.rpt")});

    // The timer must have fired, or the check of the empty text would prove nothing.
    ASSERT_TRUE(sent); // during the wait
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(results[0].outcome, ReportResult::Outcome::Printed);
    // Nothing sent during the wait reached the edit.
    EXPECT_EQ(s(edit.text()), "");
    type_into();
    // The same input sent afterwards arrives: "k" from the key and "m" from the commit.
    EXPECT_EQ(s(edit.text()), "km");
}

// An error the service answers with is its refusal, not a service out of
// reach: the next report of the run is still handed to it.
TEST_F(ReportPrintService, AServiceErrorIsItsRefusalAndTheRunGoesOn)
{
    set_print_service_limit(2000);
    set_printer_query([] { return PrinterFacts{PrinterFacts::Lookup::Found, QStringLiteral("office"), "true", "3"}; });
    // Shared and atomic, because the sender runs on a print thread and may outlive this scope.
    auto asked = std::make_shared<std::atomic<int>>(0);
    set_job_sender([asked](const QString&, const QString&, const QString&) {
        // The first call refuses and the second takes the job.
        return ++*asked == 1 ? JobAnswer{JobAnswer::Outcome::Refused, 0, QStringLiteral("Internal server error")}
                             : JobAnswer{JobAnswer::Outcome::Taken, 3, {}};
    });
    std::vector<ReportResult> results;
    {
        // Results are collected while the run is alive, and the run ends at the closing brace.
        PrintRun run;
        results = print_report_results({QStringLiteral("periodic.rpt"), QStringLiteral("schedule.rpt")});
    }
    // Both reports were handed to the service: the refusal did not mark it as out of reach.
    EXPECT_EQ(asked->load(), 2);
    ASSERT_EQ(results.size(), 2u);
    // The refused report becomes a PDF file, and its reason carries the service's own words.
    EXPECT_EQ(results[0].outcome, ReportResult::Outcome::SavedAsPdf);
    EXPECT_EQ(s(results[0].reason), "The printer \"office\" refused the report: Internal server error.");
    EXPECT_EQ(results[1].outcome, ReportResult::Outcome::Printed);
    // The message begins with the printed report, named by its title.
    EXPECT_EQ(s(plain_message(report_message(results)).section(QLatin1Char('\n'), 0, 0)),
              "The report \"Payment Schedule\" was printed.");
}

// A PDF file is written without a word to the print system, so a print
// server that does not answer cannot slow it down.
TEST_F(ReportPrintService, APdfFileAsksThePrintSystemNothing)
{
    SilentServer server;
    ASSERT_TRUE(server.ok());
    // With PDF forced, the silent server must see no connection at all.
    set_force_pdf(true);
    const ReportResult r = print_report(QStringLiteral("schedule.rpt"));
    EXPECT_EQ(r.outcome, ReportResult::Outcome::SavedAsPdf) << s(r.reason);
    EXPECT_EQ(server.connections(), 0);
}

TEST_F(ReportPrintService, AJobIsDoneOnlyWhenTheServiceTookIt)
{
    using L = PrinterFacts::Lookup;
    using J = JobAnswer::Outcome;
    using O = ReportResult::Outcome;
    // A 300 ms limit: only the last case answers after it.
    set_print_service_limit(300);
    // Each case gives the printer facts, the sender's answer and its delay, the outcome and the
    // start of the message.
    struct Case {
        const char* what;
        PrinterFacts facts;
        JobAnswer answer;
        int answer_after_ms; // how long the service takes to answer
        O outcome;
        const char* says; // the message, up to the file list
    };
    const std::vector<Case> cases = {
        {"taken", {L::Found, "office", "true", "3"}, {J::Taken, 17, {}}, 0, O::Printed, ""},
        {"taken by a stopped printer",
         {L::Found, "office", "true", "5"},
         {J::Taken, 18, {}},
         0,
         O::Printed,
         "The printer \"office\" is stopped: the report waits in the printer's queue."},
        {"over the quota",
         {L::Found, "office", "true", "3"},
         {J::Refused, 0, QStringLiteral("Quota limit reached.")},
         0,
         O::SavedAsPdf,
         "The printer \"office\" refused the report: Quota limit reached. The report was saved as a PDF file"},
        {"refused without a reason",
         {L::Found, "office", "true", "3"},
         {J::Refused, 0, {}},
         0,
         O::SavedAsPdf,
         "The printer \"office\" refused the report. The report was saved as a PDF file"},
        {"gone before the job",
         {L::Found, "office", "true", "3"},
         {J::NoAnswer, 0, {}},
         0,
         O::SavedAsPdf,
         "No printer could be reached. The report was saved as a PDF file"},
        {"a copy that cannot be read",
         {L::Found, "office", "true", "3"},
         {J::NotSent, 0, QStringLiteral("its copy for the printer could not be read (Permission denied)")},
         0,
         O::SavedAsPdf,
         "The report could not be sent to the printer \"office\": its copy for the printer could not be read "
         "(Permission denied). The report was saved as a PDF file"},
        // Taken well after the window stopped waiting: the job is cancelled,
        // so that only the PDF file is left, as the message says.
        {"answers too late",
         {L::Found, "office", "true", "3"},
         {J::Taken, 19, {}},
         1500,
         O::SavedAsPdf,
         "No printer could be reached. The report was saved as a PDF file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Files from the previous case are removed, so that each case counts only its own.
        for (const QString& f : saved())
            QFile::remove(out_.filePath(f));
        set_printer_query([f = c.facts] { return f; });
        // What the service was handed: a whole PDF, in the runtime folder,
        // for its owner's eyes only, while it was asked.
        auto handed = std::make_shared<QByteArray>();
        auto mode = std::make_shared<unsigned>(0);
        auto folder = std::make_shared<QString>();
        auto lock = std::make_shared<std::mutex>();
        set_job_sender([c, handed, mode, folder, lock](const QString& printer, const QString& file, const QString&) {
            QFile f(file);
            struct stat st {};
            // The mode is read from the copy's own file as it stands while the sender holds it.
            const bool seen = ::stat(QFile::encodeName(file).constData(), &st) == 0;
            if (f.open(QIODevice::ReadOnly)) {
                std::lock_guard<std::mutex> g(*lock);
                *handed = f.readAll();
                *mode = seen ? st.st_mode & 07777 : 0;
                *folder = QFileInfo(file).absolutePath();
            }
            // Makes the answer come this late; 1500 ms is past the 300 ms limit.
            std::this_thread::sleep_for(std::chrono::milliseconds(c.answer_after_ms));
            // A job for any printer other than "office" gets an empty answer.
            return printer == QLatin1String("office") ? c.answer : JobAnswer{};
        });
        auto cancelled = std::make_shared<std::atomic<int>>(0);
        // Records the job id when the program cancels a job on "office".
        set_job_canceller([cancelled](const QString& printer, int job_id) {
            if (printer == QLatin1String("office"))
                *cancelled = job_id;
            return true;
        });

        const std::vector<ReportResult> results = print_report_results({QStringLiteral("periodic.rpt")});
        ASSERT_EQ(results.size(), 1u);
        EXPECT_EQ(results[0].outcome, c.outcome) << s(results[0].reason);
        const QString msg = plain_message(report_message(results));
        // Only the start of the message is compared, as long as says; for "taken", says is empty,
        // so any message passes.
        EXPECT_EQ(s(msg.left(qsizetype(std::strlen(c.says)))), c.says) << s(msg);
        // A PDF file is made only when the outcome is SavedAsPdf.
        EXPECT_EQ(saved().size(), c.outcome == O::SavedAsPdf ? 1 : 0);
        {
            std::lock_guard<std::mutex> g(*lock);
            // The copy handed over is a whole PDF: it starts with %PDF- and ends with %%EOF.
            EXPECT_TRUE(handed->startsWith("%PDF-")) << handed->left(16).toStdString();
            EXPECT_TRUE(handed->trimmed().endsWith("%%EOF"));
            EXPECT_EQ(*mode, 0600u) << std::oct << *mode;
            // The copy was made in the runtime folder that SetUp set, tmp_.
            EXPECT_EQ(s(*folder), s(QFileInfo(tmp_.path()).absoluteFilePath()));
        }
        // A job taken after the window stopped waiting is cancelled on the
        // thread that sent it, once it hears; no other job is.
        EXPECT_TRUE(workers_end_within(10000));
        // Only the case with a delay is cancelled, with the id it was given (19).
        EXPECT_EQ(cancelled->load(), c.answer_after_ms > 0 ? c.answer.job_id : 0);
        // The copy is removed in every case, including the cancelled one.
        EXPECT_EQ(copies_left(), QStringList()); // the copy for the printer is gone
    }
}

// A run of prints asks a service that does not answer once: the next report
// of the run does not wait for it again.
TEST_F(ReportPrintService, AServiceThatDidNotAnswerIsNotAskedAgainInTheRun)
{
    // The sender takes 1500 ms against a 200 ms limit, so the first report gets no answer in time.
    set_print_service_limit(200);
    auto asked = std::make_shared<std::atomic<int>>(0);
    // A printer found without attributes, so the plan is to print.
    set_printer_query([] { return PrinterFacts{PrinterFacts::Lookup::Found, QStringLiteral("office"), {}, {}}; });
    set_job_sender([asked](const QString&, const QString&, const QString&) {
        ++*asked;
        std::this_thread::sleep_for(std::chrono::milliseconds(1500));
        return JobAnswer{JobAnswer::Outcome::Taken, 1, {}};
    });
    std::vector<ReportResult> results;
    {
        PrintRun run;
        // Both reports are printed in one run, so the run can carry over that the service did not
        // answer.
        results = print_report_results({QStringLiteral("periodic.rpt"), QStringLiteral("schedule.rpt")});
    }
    // Only the first report asked the service.
    EXPECT_EQ(asked->load(), 1);
    ASSERT_EQ(results.size(), 2u);
    // Both become PDF files with the same reason.
    for (const ReportResult& r : results) {
        EXPECT_EQ(r.outcome, ReportResult::Outcome::SavedAsPdf);
        EXPECT_EQ(s(r.reason), "No printer could be reached.");
    }
}

// A data file that another program holds: said in plain words, and waited
// for once in a run of reports.
TEST_F(ReportFailure, ADataFileInUseIsSaidSoAndWaitedForOnce)
{
    write_tervik(k_periodic);
    write_schedule(12);
    // A busy timeout of 50 ms keeps the wait short.
    Database::set_busy_timeout(50);
    // The test's own connection takes an exclusive lock, so the program's reads find the file in
    // use.
    exec(QStringLiteral("BEGIN EXCLUSIVE"));
    // A write inside the transaction, which holds the lock until ROLLBACK.
    exec(QStringLiteral("UPDATE tervik SET rate = rate"));
    // The last has no template: were it tried after the wait, it would fail
    // for that.
    const std::vector<ReportResult> results = print_report_results(
        {QStringLiteral("periodic.rpt"), QStringLiteral("schedule.rpt"), QStringLiteral("gone.rpt")});
    // Rolls back, so the row is as it was and the lock is gone.
    exec(QStringLiteral("ROLLBACK"));
    const QString in_use = QStringLiteral("the data file %1 is in use by another program")
                               .arg(QDir::toNativeSeparators(folder_.path(QStringLiteral("halvoran.db"))));
    ASSERT_EQ(results.size(), 3u);
    // Every report fails for the file in use, gone.rpt included, which shows that the run did not
    // wait or try again after the first.
    for (const ReportResult& r : results) {
        EXPECT_EQ(r.outcome, ReportResult::Outcome::Failed);
        EXPECT_EQ(s(r.reason), s(in_use));
    }
    // The message does not use the word "locked".
    EXPECT_FALSE(report_message(results).contains(QLatin1String("locked")));
}

// With every name a file may be given taken, the message says so.
TEST(ReportFileName, NoFreeNameIsSaidSo)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // Takes the name with no suffix and every suffix from (2) to (999).
    for (int n = 1; n <= 999; ++n) {
        QFile f(dir.filePath(n == 1 ? QStringLiteral("periodic 2026-12-14 15.04.pdf")
                                    : QStringLiteral("periodic 2026-12-14 15.04 (%1).pdf").arg(n)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    QString error;
    // The drawing draws one line of text and returns an empty error; it is there only so that
    // write_pdf has something to write.
    const QString path = write_pdf(
        dir.path(), QStringLiteral("periodic"), k_now, false,
        [](QPdfWriter& w) {
            QPainter p(&w);
            p.drawText(100, 100, QStringLiteral("page"));
            return QString();
        },
        error);
    EXPECT_TRUE(path.isEmpty());
    // The reason names the folder and the first and last names that were tried.
    EXPECT_EQ(s(error), s(QStringLiteral("no new PDF file could be made in the folder %1 because the names "
                                         "\"periodic 2026-12-14 15.04.pdf\" to \"periodic 2026-12-14 15.04 (999).pdf\" "
                                         "are all taken")
                              .arg(QDir::toNativeSeparators(dir.path()))));
    // Still 999 files: the failed write left no file of its own behind.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 999); // no file left over
}

} // namespace
