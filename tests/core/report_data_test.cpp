// The report data: the summary row and the payment rows of a small data file
// put into templates, and the faults of a read, named. No window is needed.
#include "core/report_data.h"

#include "core/db_fixture.h"
#include "core/notes.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <utility>
#include <vector>

namespace {

// Turns Qt strings into std::string so gtest prints them readably on failure.
std::string s(const QString& q)
{
    return q.toStdString();
}

using dbtest::Fields;

// A periodic result of level payments.
const Fields k_periodic = [] {
    // Starts from dbtest::periodic_tervik and adds paylength 1 and fixamount 1500.5. The first
    // summary test shows these as the is_level section and $1,500.50.
    Fields f = dbtest::periodic_tervik();
    f.push_back({"paylength", 1});
    f.push_back({"fixamount", 1500.5});
    return f;
}();

// A temporary folder with the program's tables (one summary row, no payment
// rows) and the templates each test writes.
class ReportData : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir_.isValid());
        // Every test starts from this fresh file. exec_all returns an empty string on success, so
        // any error text fails the setup.
        ASSERT_EQ(dbtest::exec_all(db_path(), dbtest::small_schema()), QString());
    }

    QString db_path() const { return dir_.filePath(QStringLiteral("halvoran.db")); }
    QString template_path(const char* name) const { return dir_.filePath(QString::fromLatin1(name)); }

    // Runs one statement with its values bound.
    void exec(const QString& sql, const QVariantList& values = {})
    {
        // exec_bound binds the values to the statement's ? placeholders in order.
        ASSERT_EQ(dbtest::exec_bound(db_path(), sql, values), QString()) << s(sql);
    }

    void write_tervik(const Fields& fields)
    {
        // Runs one UPDATE per field with no WHERE, so with the single summary row it sets that
        // row. The column name goes into the text because placeholders bind values only.
        for (const auto& [name, value] : fields)
            exec(QStringLiteral("UPDATE tervik SET %1 = ?").arg(QLatin1String(name)), {value});
    }

    void write_template(const char* name, const QByteArray& text)
    {
        QFile f(template_path(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // Comparing the byte count catches a short write.
        ASSERT_EQ(f.write(text), text.size());
    }

    // Fills a template written for the test; a failure fails the test.
    FilledReport fill(const QByteArray& text)
    {
        write_template("t.rpt", text);
        QString error;
        const FilledReport r = fill_report(template_path("t.rpt"), db_path(), error);
        // EXPECT rather than ASSERT, because gtest's fatal assertions can only stand in functions
        // returning void.
        EXPECT_EQ(error, QString());
        return r;
    }

    QTemporaryDir dir_;
};

// ---------------------------------------------------------------------------
// The summary row

TEST_F(ReportData, PeriodicRowGivesItsFiguresAsTheReportShowsThem)
{
    write_tervik(k_periodic);
    // Double-brace tags are values. {{#x}}…{{/x}} shows its content when x holds or once per item,
    // and {{^x}} shows it when x is false or empty.
    const FilledReport r = fill("{{title}}|{{method}}|{{curvalue}}|{{startvalue}}|{{frstdate}}|{{payments}}|"
                                "{{fixamount}}|{{totalvalue}}|{{rate}}|{{fee}}|{{paylength}}|"
                                "{{#is_level}}level{{/is_level}}{{#is_fixed}}fixed{{/is_fixed}}"
                                "{{#is_life}}life{{/is_life}}|{{#show_subtitle}}{{subtitle}}{{/show_subtitle}}");
    // fixamount 1500.5 shows as $1,500.50, and paylength 1 opens only is_level. The empty last
    // field shows that show_subtitle is off for a periodic title.
    EXPECT_EQ(s(r.body), "Periodic Payments - Monthly|Periodic Payments - Monthly|$20,000.00|$20,035.76|April, 2010|"
                         "240|$1,500.50|$31,700.25|5%|$80|1|level|");
    EXPECT_EQ(s(r.page_head), s(r.body)) << "a template without a page head fills the same twice";
}

TEST_F(ReportData, AmountsInDollarsAndTextsAsTheyRead)
{
    struct Case {
        const char* what;
        const char* field;
        QVariant value;
        const char* shown;
    };
    // clang-format off
    const std::vector<Case> cases = {
        {"balance, cents rounded",  "curvalue",   1234567.891,                    "$1,234,567.89"},
        {"balance of nothing",      "curvalue",   0.0,                            "$0.00"},
        {"total as plain text",     "totalvalue", QStringLiteral("20035.76"),     "$20,035.76"},
        {"fee as a number",         "fee",        80,                             "$80"},
        {"fee as written text",     "fee",        QStringLiteral("$80"),          "$80"},
        {"total already formatted", "totalvalue", QStringLiteral("$20,035.76"),   "$20,035.76"},
        {"rate as text, trimmed",   "rate",       QStringLiteral(" 7.5%"),        "7.5%"},
        {"count as a whole number", "payments",   802,                            "802"},
        {"no value at all",         "startvalue", QVariant(),                     ""},
        {"markup is only text",     "dtitle",     QStringLiteral("<b>A</b> & B"), "&lt;b&gt;A&lt;/b&gt; &amp; B"},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case rewrites one field of the same summary row, so values from earlier cases stay
        // in the other fields.
        write_tervik({{c.field, c.value}});
        // dtitle is read through the title tag; every other field is read through a tag of its own
        // name.
        const QByteArray name = c.field == QByteArray("dtitle") ? "title" : c.field;
        // The brackets expose stray spaces, such as the one trimmed off " 7.5%", and an absent
        // value shows as [].
        EXPECT_EQ(s(fill("[{{" + name + "}}]").body), "[" + std::string(c.shown) + "]");
    }
}

TEST_F(ReportData, TheSubtitleBelongsToThePartialLumpSumResultOnly)
{
    struct Case {
        const char* title;
        const char* subtitle;
        const char* shown; // "subtitle|method"
    };
    // A subtitle shows only with the Partial Lump Sum title and a non-empty subtitle. In that case
    // method names the partial method; otherwise method repeats the title.
    const std::vector<Case> cases = {
        {"Partial Lump Sum Payments", "Lump Sum  + Remaining Paid Monthly",
         "Lump Sum  + Remaining Paid Monthly|Partial Lump Sum + Remaining Paid Monthly"},
        {"Periodic Payments - Monthly", "Lump Sum + Remaining Paid Monthly", "|Periodic Payments - Monthly"},
        {"Partial Lump Sum Payments", "", "|Partial Lump Sum Payments"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title + std::string(" / ") + c.subtitle);
        write_tervik({{"dtitle", QString::fromLatin1(c.title)}, {"dsubtitle", QString::fromLatin1(c.subtitle)}});
        EXPECT_EQ(s(fill("{{#show_subtitle}}{{subtitle}}{{/show_subtitle}}|{{method}}").body), c.shown);
    }
}

TEST_F(ReportData, NotesFollowTheLengthOfPayment)
{
    struct Case {
        int paylength;
        int count;
        bool periodic;
        bool projection;
    };
    const std::vector<Case> cases = {
        {0, 4, false, false}, {1, 6, true, false}, {2, 6, true, false}, {3, 7, true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.paylength);
        // paylength_from_value turns the stored number into a paylength_code. The expected list
        // comes from disclaimer_notes itself, so only its size and marker notes are fixed here.
        const QStringList expected = disclaimer_notes(paylength_from_value(c.paylength));
        ASSERT_EQ(expected.size(), c.count);
        EXPECT_EQ(expected.front(), QString::fromLatin1(notes::rates));
        EXPECT_EQ(expected.contains(QString::fromLatin1(notes::periodic)), c.periodic);
        EXPECT_EQ(expected.contains(QString::fromLatin1(notes::projection)), c.projection);
        // The IRS note closes the notes of a periodic result.
        EXPECT_EQ(expected.back() == QString::fromLatin1(notes::irs), c.periodic);

        write_tervik({{"paylength", c.paylength}});
        // notes and lump_notes are joined with '#' so one fill gives both lists, and each item
        // ends in a newline.
        const FilledReport r = fill("{{#notes}}{{text}}\n{{/notes}}#{{#lump_notes}}{{text}}\n{{/lump_notes}}");
        const QStringList halves = r.body.split(QLatin1Char('#'));
        ASSERT_EQ(halves.size(), 2);
        // The notes are plain text: escaped as HTML, they read the same.
        EXPECT_EQ(halves[0], expected.join(QLatin1Char('\n')).toHtmlEscaped() + QLatin1Char('\n'));
        // lump_notes is always the list for paylength_code::none, whatever paylength the row
        // holds.
        EXPECT_EQ(halves[1],
                  disclaimer_notes(paylength_code::none).join(QLatin1Char('\n')).toHtmlEscaped() + QLatin1Char('\n'));
    }
}

TEST_F(ReportData, TheProgramsPeriodicTemplateFilledWithItsHead)
{
    write_tervik(k_periodic);
    // Written after k_periodic, so its paylength 1 is replaced by 3, the life-expectancy case.
    write_tervik({{"paylength", 3}});
    QString error;
    // ODYX_BUILD_DIR comes from the build and leads to the program's own report templates.
    const FilledReport r = fill_report(QStringLiteral(ODYX_BUILD_DIR "/reports/periodic.rpt"), db_path(), error);
    ASSERT_EQ(error, QString());
    for (const char* expected : {"<h1>Periodic Payments - Monthly</h1>", "$20,035.76", "$31,700.25", "5%",
                                 "For periodic payments:", "This projection is based upon your current life"})
        EXPECT_TRUE(r.body.contains(QLatin1String(expected))) << expected << "\n" << s(r.body);
    // A life-expectancy result shows no fixed amount.
    EXPECT_FALSE(r.body.contains(QLatin1String("$1,500.50")));
    // The scenario line belongs to the page head only, and the h1 title belongs to the body only.
    EXPECT_FALSE(r.body.contains(QLatin1String("<p class=\"headscenario\">")));
    EXPECT_TRUE(r.page_head.contains(QLatin1String("Periodic Payments - Monthly")));
    EXPECT_TRUE(r.page_head.contains(QLatin1String("<p class=\"headscenario\">Balance $20,000.00"))) << s(r.page_head);
    EXPECT_FALSE(r.page_head.contains(QLatin1String("<h1>")));
}

// ---------------------------------------------------------------------------
// The payment rows

TEST_F(ReportData, RowsInTableOrderWithTheirPeriods)
{
    // Prints each row's fields and marks the row flagged last. It then prints the count, the first
    // and last periods, and "none" when there are no rows.
    const char* const rows = "{{#rows}}{{number}};{{remaining}};{{startbalance}};{{payment}};{{remainbalance}};"
                             "{{month}} {{year}}{{#last}};last{{/last}}\n{{/rows}}"
                             "{{row_count}}|{{first_period}}|{{last_period}}|{{^has_rows}}none{{/has_rows}}";
    // With no rows, the count is 0, both periods are empty, and "none" comes from the inverted
    // section.
    EXPECT_EQ(s(fill(rows).body), "0|||none");

    // Table order, not the order of the numbers.
    exec(QStringLiteral("INSERT INTO schedule VALUES (?, ?, ?, ?, ?, ?, ?)"),
         {2, 234567.89, 0, 234567.89, 0.0, QStringLiteral("December"), 2010});
    exec(QStringLiteral("INSERT INTO schedule VALUES (?, ?, ?, ?, ?, ?, ?)"),
         {1, 1234567.891, 1, 1000000.0, 234567.89, QStringLiteral("November"), QStringLiteral("2010")});
    // The year is given once as a number and once as text, and shows as 2010 both ways.
    // 1234567.891 rounds to $1,234,567.89.
    EXPECT_EQ(s(fill(rows).body), "2;0;$234,567.89;$234,567.89;$0.00;December 2010\n"
                                  "1;1;$1,234,567.89;$1,000,000.00;$234,567.89;November 2010;last\n"
                                  "2|December, 2010|November, 2010|");
}

// ---------------------------------------------------------------------------
// Faults: nothing is filled, and the error names what failed

TEST_F(ReportData, AFailedReadNamesTheFault)
{
    const QByteArray summary = "{{title}}";
    const QByteArray schedule = "{{#rows}}{{number}}{{/rows}}";
    // Errors name paths with native separators, so the expected texts are built the same way.
    const QString db = QDir::toNativeSeparators(db_path());
    struct Case {
        const char* what;
        std::function<void()> make;
        QByteArray text; // the template; empty: none is written
        QString error;   // the whole error, or its start where the engine's words follow
        bool whole;
    };
    // clang-format off
    const std::vector<Case> cases = {
        {"no template", [] {}, {},
         QStringLiteral("its template file %1 is missing").arg(QDir::toNativeSeparators(template_path("t.rpt"))), true},
        {"template unclosed", [] {}, "<p>{{#rows}}unclosed</p>",
         QStringLiteral("its template file %1 has an error (").arg(QDir::toNativeSeparators(template_path("t.rpt"))),
         false},
        {"no data file", [&] { ASSERT_TRUE(QFile::remove(db_path())); }, summary,
         QStringLiteral("the data file %1 is missing").arg(db), true},
        {"no summary row", [&] { exec(QStringLiteral("DELETE FROM tervik")); }, summary,
         QStringLiteral("there are no results to print (the table \"tervik\" is empty)"), true},
        {"no summary table", [&] { exec(QStringLiteral("DROP TABLE tervik")); }, summary,
         QStringLiteral("the table \"tervik\" could not be read ("), false},
        {"no payment table", [&] { exec(QStringLiteral("DROP TABLE schedule")); }, schedule,
         QStringLiteral("the table \"schedule\" could not be read ("), false},
        {"not a database",
         [&] {
             // 8192 bytes of 'x' replace the database. fill_report reports this as an unreadable
             // tervik table, not as a missing file.
             QFile f(db_path());
             ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
             f.write(QByteArray(8192, 'x'));
         },
         summary, QStringLiteral("the table \"tervik\" could not be read ("), false},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The data file may already be gone after the no-data-file case, so either removal or
        // absence passes.
        ASSERT_TRUE(QFile::remove(db_path()) || !QFileInfo::exists(db_path()));
        QFile::remove(template_path("t.rpt"));
        // Each case gets a fresh file with the small schema before its fault is made.
        ASSERT_EQ(dbtest::exec_all(db_path(), dbtest::small_schema()), QString());
        c.make();
        if (!c.text.isEmpty())
            write_template("t.rpt", c.text);
        // Taken after make(), so the no-data-file case records false and any file created by the
        // read would show up.
        const bool had_file = QFileInfo::exists(db_path());
        QString error;
        const FilledReport r = fill_report(template_path("t.rpt"), db_path(), error);
        EXPECT_EQ(QFileInfo::exists(db_path()), had_file) << "reading never creates the data file";
        // The whole cases compare the full error. The others match the fixed start and the closing
        // parenthesis around the engine's own words.
        if (c.whole)
            EXPECT_EQ(s(error), s(c.error));
        else
            EXPECT_TRUE(error.startsWith(c.error) && error.endsWith(QLatin1Char(')'))) << s(error);
        // A failed read fills neither the body nor the page head.
        EXPECT_TRUE(r.body.isEmpty() && r.page_head.isEmpty());
    }
    // No connection is left behind.
    for (const QString& name : QSqlDatabase::connectionNames())
        EXPECT_FALSE(name.startsWith(QLatin1String("odyx_report"))) << s(name);
}

TEST_F(ReportData, ASummaryNeedsNoPaymentRowsButASchedulesDoes)
{
    write_tervik(k_periodic);
    // The summary reads only tervik, so a summary template still fills with schedule dropped.
    exec(QStringLiteral("DROP TABLE schedule"));
    EXPECT_EQ(s(fill("{{title}}").body), "Periodic Payments - Monthly");
    write_template("rows.rpt", "{{#rows}}{{number}}{{/rows}}");
    QString error;
    // Only the error matters here, so the filled report is discarded.
    fill_report(template_path("rows.rpt"), db_path(), error);
    EXPECT_TRUE(error.startsWith(QLatin1String("the table \"schedule\" could not be read ("))) << s(error);
}

TEST_F(ReportData, ADamagedPaymentPageIsAFaultNotAShortSchedule)
{
    write_tervik(k_periodic);
    // 2000 rows inside one transaction make schedule span many pages before damage_page spoils one
    // of them.
    QStringList rows{QStringLiteral("BEGIN")};
    for (int i = 1; i <= 2000; ++i)
        rows << QStringLiteral("INSERT INTO schedule VALUES (%1, 1000.0, 0, 12.34, 987.66, 'January', '2010')").arg(i);
    rows << QStringLiteral("COMMIT");
    ASSERT_EQ(dbtest::exec_all(db_path(), rows), QString());
    // The damaged page must come out as an error, not as a shorter list of rows with a smaller
    // row_count.
    ASSERT_TRUE(dbtest::damage_page(db_path(), QStringLiteral("schedule")));
    write_template("rows.rpt", "{{#rows}}{{/rows}}{{row_count}}");
    QString error;
    const FilledReport r = fill_report(template_path("rows.rpt"), db_path(), error);
    EXPECT_TRUE(error.startsWith(QLatin1String("the table \"schedule\" could not be read ("))) << s(error);
    // Nothing is filled, even though some rows of the table might still be readable.
    EXPECT_TRUE(r.body.isEmpty());
}

} // namespace
