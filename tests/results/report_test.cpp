// Report printing: the templates filled from `tervik` and `schedule`, printed
// to PDF files and read back with pdftotext.
#include "results/report.h"

#include "core/module1.h"
#include "support/program_folder.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QProcess>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QVariant>

#include <utility>
#include <vector>

namespace {

std::string s(const QString& q) { return q.toStdString(); }

// Collapses runs of blanks so that assertions do not depend on the layout's
// column spacing.
QString squeeze(const QString& text)
{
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

struct PdfText {
    QStringList pages; // text of each page, blanks squeezed
    QString all() const { return pages.join(QStringLiteral("\n")); }
};

QString run_tool(const QString& tool, const QStringList& args)
{
    QProcess p;
    p.start(tool, args);
    p.waitForFinished(60000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

PdfText read_pdf(const QString& path)
{
    PdfText t;
    const QString text = run_tool(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")});
    t.pages = text.split(QLatin1Char('\f'));
    while (!t.pages.isEmpty() && t.pages.last().trimmed().isEmpty())
        t.pages.removeLast();
    for (QString& page : t.pages)
        page = squeeze(page);
    return t;
}

using Fields = std::vector<std::pair<const char*, QVariant>>;

class ReportFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(out_.isValid());
        set_report_output_dir(out_.path());
        set_force_pdf(true);
        db_ = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("report_test"));
        db_.setDatabaseName(folder_.path(QStringLiteral("halvoran.db")));
        ASSERT_TRUE(db_.open());
    }
    void TearDown() override
    {
        db_.close();
        db_ = QSqlDatabase();
        QSqlDatabase::removeDatabase(QStringLiteral("report_test"));
        set_force_pdf(false);
        set_report_output_dir(QString());
    }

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
        for (const auto& [name, value] : fields)
            exec(QStringLiteral("UPDATE tervik SET %1 = ?").arg(QLatin1String(name)), {value});
    }

    // A plain periodic row set: n monthly payments from January of `year`.
    void write_schedule(int n, int year = 2010, double balance = 500000, double payment = 1234.56)
    {
        static const char* months[] = {"January", "February", "March", "April", "May", "June", "July",
                                       "August", "September", "October", "November", "December"};
        exec(QStringLiteral("DELETE FROM schedule"));
        ASSERT_TRUE(db_.transaction());
        for (int i = 0; i < n; ++i) {
            exec(QStringLiteral("INSERT INTO schedule (number, startbalance, remaining, payment, remainbalance, "
                                "Month, Year) VALUES (?, ?, ?, ?, ?, ?, ?)"),
                 {i + 1, balance, n - i - 1, payment, balance - payment,
                  QString::fromLatin1(months[i % 12]), QString::number(year + i / 12)});
            balance -= payment;
        }
        ASSERT_TRUE(db_.commit());
    }

    PdfText print(const QString& name)
    {
        const ReportResult r = print_report(name);
        EXPECT_EQ(r.outcome, ReportResult::Outcome::SavedAsPdf) << s(name) << ": " << s(r.reason);
        EXPECT_EQ(QFileInfo(r.path).fileName(), QFileInfo(name).completeBaseName() + QStringLiteral(".pdf"));
        return read_pdf(r.path);
    }

    ProgramFolder folder_;
    QTemporaryDir out_;
    QSqlDatabase db_;
};

// The suites, one per behaviour.
class ReportSummary : public ReportFixture {};
class ReportSchedule : public ReportFixture {};
class ReportFailure : public ReportFixture {};
class ReportWidget : public ReportFixture {};

const Fields k_periodic = {
    {"dtitle", QStringLiteral("Periodic Payments - Monthly")},
    {"curvalue", 20000.0},
    {"startvalue", 20035.76},
    {"frstdate", QStringLiteral("April, 2010")},
    {"payments", 240},
    {"totalvalue", QStringLiteral("$31,700.25")},
    {"rate", QStringLiteral(" 5%")},
    {"fee", QStringLiteral("$80")},
};

const char* const k_periodic_note = "For periodic payments:";
const char* const k_projection_note = "This projection is based upon your current life expectancy";
const char* const k_irs_note = "Pursuant to IRS rules";

// ---------------------------------------------------------------------------
// Summary reports

TEST_F(ReportSummary, PeriodicShowsTheFiguresAndTheNotesOfItsLength)
{
    struct Case {
        int paylength;
        bool fixed_shown;
        bool projection_note;
    };
    const std::vector<Case> cases = {{1, false, false}, {2, true, false}, {3, false, true}};
    write_tervik(k_periodic);
    write_tervik({{"fixamount", 1500.5}});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.paylength);
        write_tervik({{"paylength", c.paylength}});
        const QString text = print(QStringLiteral("periodic.rpt")).all();
        for (const char* expected : {"Periodic Payments - Monthly", "Current Account Balance: $20,000.00",
                                     "First Payment Date: April, 2010", "$20,035.76", "Number of Payments: 240",
                                     "The Current Annual Fee: $80", "Your Total Pay Back: $31,700.25",
                                     "Annual Rate of Return: 5%", "Please Note:", "The Assumed Rates of Returns",
                                     "The estimated distribution payment is before any taxes", k_periodic_note,
                                     k_irs_note})
            EXPECT_TRUE(text.contains(QLatin1String(expected))) << expected << "\n" << s(text);
        EXPECT_EQ(text.contains(QLatin1String("$1,500.50")), c.fixed_shown) << s(text);
        EXPECT_EQ(text.contains(QLatin1String(k_projection_note)), c.projection_note) << s(text);
        EXPECT_FALSE(text.contains(QLatin1String("$80.00")));
        EXPECT_TRUE(text.contains(QLatin1String("Page 1 of 1"))) << s(text);
    }
}

TEST_F(ReportSummary, TextFromTheTableIsPrintedLiterally)
{
    write_tervik(k_periodic);
    write_tervik({{"dtitle", QStringLiteral("Periodic <b>Payments</b> & Co")}, {"paylength", 1}});
    const QString text = print(QStringLiteral("periodic.rpt")).all();
    EXPECT_TRUE(text.contains(QLatin1String("Periodic <b>Payments</b> & Co"))) << s(text);
}

TEST_F(ReportSummary, PartialShowsTheFeeAsDollarsWhetherTextOrNumber)
{
    const std::vector<QVariant> fees = {QVariant(80), QVariant(QStringLiteral("$80"))};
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
    for (const QVariant& fee : fees) {
        SCOPED_TRACE(s(fee.toString()));
        write_tervik({{"fee", fee}});
        const QString text = print(QStringLiteral("partial.rpt")).all();
        for (const char* expected :
             {"Partial Lump Sum Payments", "Lump Sum + Remaining Paid Monthly", "Current Account Balance: $20,000.00",
              "First Payment Date: March, 2010", "Partial Lump Sum Amount: $10,000.00",
              "Second Payment Date: April, 2010", "$10,035.76", "Number of Payments: 1",
              "The Current Annual Fee: $80", "Your Total Pay Back: $20,035.76", "Annual Rate of Return: 5%",
              k_periodic_note, k_irs_note})
            EXPECT_TRUE(text.contains(QLatin1String(expected))) << expected << "\n" << s(text);
        EXPECT_FALSE(text.contains(QLatin1String("$80.00")));
        EXPECT_FALSE(text.contains(QLatin1String("$777.77"))) << "fixed amount of an earlier calculation";
        EXPECT_FALSE(text.contains(QLatin1String(k_projection_note)));
    }
    write_tervik({{"paylength", 2}});
    EXPECT_TRUE(print(QStringLiteral("partial.rpt")).all().contains(QLatin1String("$777.77")));
}

TEST_F(ReportSummary, LumpSumShowsOnlyWhatTheLumpSumScreenWrites)
{
    // An earlier periodic calculation left its title, count and length here.
    write_tervik(k_periodic);
    write_tervik({{"paylength", 3}, {"fixamount", 1500.5}, {"dsubtitle", QStringLiteral("Old subtitle")}});
    write_tervik({
        {"curvalue", 10000.0},
        {"startvalue", 10432.67},
        {"frstdate", QStringLiteral("March, 2011")},
        {"totalvalue", QStringLiteral("$10,432.67")},
        {"rate", QStringLiteral(" 7.5%")},
        {"fee", QStringLiteral("$80")},
    });
    const QString text = print(QStringLiteral("lumpsum.rpt")).all();
    for (const char* expected : {"Lump Sum Distribution", "Current Account Balance: $10,000.00", "March, 2011",
                                 "$10,432.67", "The Current Annual Fee: $80", "Annual Rate of Return: 7.5%",
                                 "The Assumed Rates of Returns", "The estimated distribution payment"})
        EXPECT_TRUE(text.contains(QLatin1String(expected))) << expected << "\n" << s(text);
    for (const char* stale : {"Periodic Payments", "240", "Number of Payments", "$1,500.50", "Old subtitle",
                              k_periodic_note, k_projection_note, k_irs_note})
        EXPECT_FALSE(text.contains(QLatin1String(stale))) << stale << "\n" << s(text);
}

// ---------------------------------------------------------------------------
// Schedule reports

TEST_F(ReportSchedule, RowsInTheGridsFormats)
{
    write_tervik(k_periodic);
    write_tervik({{"paylength", 1}});
    exec(QStringLiteral("DELETE FROM schedule"));
    exec(QStringLiteral("INSERT INTO schedule (number, startbalance, remaining, payment, remainbalance, Month, "
                        "Year) VALUES (?, ?, ?, ?, ?, ?, ?)"),
         {1, 1234567.891, 1, 1000000.0, 234567.89, QStringLiteral("November"), QStringLiteral("2010")});
    exec(QStringLiteral("INSERT INTO schedule (number, startbalance, remaining, payment, remainbalance, Month, "
                        "Year) VALUES (?, ?, ?, ?, ?, ?, ?)"),
         {2, 234567.89, 0, 234567.89, 0.0, QStringLiteral("December"), 2010});
    const PdfText pdf = print(QStringLiteral("schedule.rpt"));
    const QString text = pdf.all();
    EXPECT_TRUE(text.contains(QLatin1String("1 1 $1,234,567.89 $1,000,000.00 $234,567.89 November 2010")))
        << s(text);
    EXPECT_TRUE(text.contains(QLatin1String("2 0 $234,567.89 $234,567.89 $0.00 December 2010"))) << s(text);
    EXPECT_TRUE(text.contains(QLatin1String("Periodic Payments - Monthly"))) << s(text);
    EXPECT_TRUE(text.contains(QLatin1String("Annual Rate of Return: 5%"))) << s(text);
}

TEST_F(ReportSchedule, HeaderAndPageNumbersOnEveryPageOfALongSchedule)
{
    write_tervik(k_periodic);
    write_tervik({{"paylength", 2}, {"fixamount", 1234.56}});
    write_schedule(360);
    for (const char* name : {"schedule.rpt", "schefix.rpt", "schelife.rpt"}) {
        SCOPED_TRACE(name);
        const PdfText pdf = print(QLatin1String(name));
        ASSERT_GE(pdf.pages.size(), 3);
        const int n = static_cast<int>(pdf.pages.size());
        for (int i = 0; i < n; ++i) {
            const QString& page = pdf.pages[i];
            EXPECT_TRUE(page.contains(QStringLiteral("Page %1 of %2").arg(i + 1).arg(n))) << s(page);
            for (const char* header : {"Payment #", "Beginning Balance", "Amount", "Remaining Balance", "Month",
                                       "Year"})
                EXPECT_TRUE(page.contains(QLatin1String(header))) << header << " on page " << i + 1;
        }
        EXPECT_TRUE(pdf.pages.first().contains(QLatin1String("1 359 $500,000.00 $1,234.56 $498,765.44 January 2010")))
            << s(pdf.pages.first());
        EXPECT_TRUE(pdf.pages.last().contains(QLatin1String("360 0 ")) && pdf.pages.last().contains("December 2039"))
            << s(pdf.pages.last());
        // Every row is printed once, in order.
        static const QRegularExpression row(QStringLiteral("^ ?(\\d+) (\\d+) \\$"),
                                            QRegularExpression::MultilineOption);
        int expected = 1;
        for (const QString& page : pdf.pages)
            for (auto it = row.globalMatch(page); it.hasNext();)
                EXPECT_EQ(it.next().captured(1).toInt(), expected++);
        EXPECT_EQ(expected, 361);
    }
}

TEST_F(ReportSchedule, EachTemplateAddsItsOwnLine)
{
    struct Case {
        const char* name;
        bool fixed_amount;
        bool life_note;
    };
    const std::vector<Case> cases = {
        {"schedule.rpt", false, false}, {"schefix.rpt", true, false}, {"schelife.rpt", false, true}};
    write_tervik(k_periodic);
    write_tervik({{"fixamount", 777.77}});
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

TEST_F(ReportSchedule, SubtitleOnlyForThePartialLumpSumResult)
{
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
    write_tervik(k_periodic);
    write_schedule(12);
    ASSERT_TRUE(QFile::remove(folder_.path(QStringLiteral("reports/periodic.rpt"))));
    const QString msg = print_reports({QStringLiteral("periodic.rpt"), QStringLiteral("schedule.rpt")});
    EXPECT_TRUE(msg.contains(QLatin1String("\"periodic.rpt\" could not be printed"))) << s(msg);
    EXPECT_TRUE(msg.contains(QLatin1String("missing"))) << s(msg);
    EXPECT_TRUE(msg.contains(QDir::toNativeSeparators(out_.path()))) << s(msg);
    EXPECT_TRUE(msg.contains(QLatin1String("schedule.pdf"))) << s(msg);
    EXPECT_TRUE(QFileInfo::exists(out_.filePath(QStringLiteral("schedule.pdf"))));
    EXPECT_FALSE(QFileInfo::exists(out_.filePath(QStringLiteral("periodic.pdf"))));
}

TEST_F(ReportFailure, BrokenDataFailsWithAReasonAndNeverThrows)
{
    write_tervik(k_periodic);
    exec(QStringLiteral("DROP TABLE schedule"));
    const ReportResult sched = print_report(QStringLiteral("schefix.rpt"));
    EXPECT_EQ(sched.outcome, ReportResult::Outcome::Failed);
    EXPECT_TRUE(sched.reason.contains(QLatin1String("schedule"))) << s(sched.reason);
    // The summary does not need the payment rows.
    EXPECT_EQ(print_report(QStringLiteral("periodic.rpt")).outcome, ReportResult::Outcome::SavedAsPdf);

    exec(QStringLiteral("DELETE FROM tervik"));
    const ReportResult empty = print_report(QStringLiteral("periodic.rpt"));
    EXPECT_EQ(empty.outcome, ReportResult::Outcome::Failed);
    EXPECT_TRUE(empty.reason.contains(QLatin1String("tervik"))) << s(empty.reason);

    db_.close();
    ASSERT_TRUE(QFile::remove(folder_.path(QStringLiteral("halvoran.db"))));
    const ReportResult no_db = print_report(QStringLiteral("lumpsum.rpt"));
    EXPECT_EQ(no_db.outcome, ReportResult::Outcome::Failed);
    EXPECT_TRUE(no_db.reason.contains(QLatin1String("halvoran.db"))) << s(no_db.reason);
    // Reading never creates the data file.
    EXPECT_FALSE(QFileInfo::exists(folder_.path(QStringLiteral("halvoran.db"))));
}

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

TEST(ReportMessage, OneTextForAWholeRun)
{
    using O = ReportResult::Outcome;
    const ReportResult printed{QStringLiteral("periodic.rpt"), O::Printed, {}, {}};
    const ReportResult pdf1{QStringLiteral("periodic.rpt"), O::SavedAsPdf, QStringLiteral("/home/u/Documents/periodic.pdf"),
                            QStringLiteral("No printer is set up on this computer.")};
    const ReportResult pdf2{QStringLiteral("schedule.rpt"), O::SavedAsPdf, QStringLiteral("/home/u/Documents/schedule.pdf"),
                            QStringLiteral("No printer is set up on this computer.")};
    const ReportResult failed{QStringLiteral("schefix.rpt"), O::Failed, {}, QStringLiteral("its template file is missing")};

    EXPECT_EQ(report_message({printed, printed}), QString());
    EXPECT_EQ(report_message({}), QString());

    const QString one = report_message({printed, pdf2});
    EXPECT_EQ(s(one), "No printer is set up on this computer. The report was saved as a PDF file:\n"
                      "/home/u/Documents/schedule.pdf");

    const QString two = report_message({pdf1, failed, pdf2});
    EXPECT_EQ(s(two), "No printer is set up on this computer. The reports were saved as PDF files in the folder "
                      "/home/u/Documents:\nperiodic.pdf\nschedule.pdf\n\n"
                      "The report \"schefix.rpt\" could not be printed: its template file is missing.");
}

// ---------------------------------------------------------------------------
// Printing a window

TEST_F(ReportWidget, PrintsAnImageOfTheWindow)
{
    QLabel chart(QStringLiteral("Yearly payments"));
    chart.resize(579, 453);
    const QString msg = print_widget(&chart, QStringLiteral("chart"));
    const QString path = out_.filePath(QStringLiteral("chart.pdf"));
    EXPECT_TRUE(msg.contains(QDir::toNativeSeparators(path))) << s(msg);
    ASSERT_TRUE(QFileInfo::exists(path));
    // One landscape page (the window is wider than high) holding the image.
    const QString info = run_tool(QStringLiteral("pdfinfo"), {path});
    EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+1\\n")))) << s(info);
    EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Page size:\\s+792 x 612 pts")))) << s(info);
    const QStringList images =
        run_tool(QStringLiteral("pdfimages"), {QStringLiteral("-list"), path}).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    EXPECT_EQ(images.size(), 3) << s(images.join(QLatin1Char('\n'))); // two heading lines, one image

    const QString none = print_widget(nullptr, QStringLiteral("chart"));
    EXPECT_TRUE(none.contains(QLatin1String("could not be printed"))) << s(none);
}

} // namespace
