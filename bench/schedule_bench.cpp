// How long the longest schedule takes: computed and written through the
// record layer, against a bare SQLite transaction of the same rows; the
// periodic result screen's load (for several lengths, so that the cost of a
// row shows); printing the schedule report to PDF, against the same rows as
// a plain QTextDocument table; start-up to the first painted start-up
// screen, against a bare Qt window.
#include "core/conversions.h"
#include "frame/mdifrmd.h"
#include "frame/modal.h"
#include "core/module1.h"
#include "results/frmperio.h"
#include "results/report.h"
#include "results/printing.h"
#include "core/schedule_calc.h"
#include "core/schedule_store.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QTextDocument>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cerrno>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

// Passed to posix_spawn, so each probe gets this process's environment, including the
// QT_QPA_PLATFORM that main sets.
extern char** environ;

namespace {

// Set by main to its QTemporaryDir before any benchmark runs; it holds the database copy, the
// report templates and every PDF written.
QTemporaryDir* folder = nullptr;

// Monthly payments over the life expectancy from age 16 (66.9 years).
sched_input longest_level()
{
    sched_input in;
    in.rate = 6.71;
    in.first = first_payment_date(1, 2027);
    in.curvalue = 500000;
    in.fee = 80;
    in.freq = per_year(freq_code::monthly);
    // 802 monthly payments, the row count the SetItemsProcessed calls multiply by.
    in.payments = 802;
    return in;
}

// Writes the scenario into the shared Module1 that the screens read; BM_PeriodicScreenLoad passes
// shorter lengths so the cost of a row shows.
void set_scenario(int payments = 802)
{
    Module1& m = module1();
    m.method = method_code::periodic;
    m.curvalue = 500000;
    m.frstmonth = 1;
    m.frstyear = 2027;
    m.freq = freq_code::monthly;
    m.paylength = paylength_code::life_expectancy;
    m.payments = payments;
    m.rates = {6.71};
    m.fee = 80;
}

void BM_ComputeAndStoreSchedule(benchmark::State& state)
{
    // Each iteration both computes and stores; BM_ComputeOnly times the computation alone, so the
    // difference is the cost of the record layer.
    for (auto _ : state) {
        schedule_result r = calcu_yr_value(longest_level());
        store_schedule(r.rows);
        benchmark::DoNotOptimize(r.totalvalue);
    }
    state.SetItemsProcessed(state.iterations() * 802);
}
BENCHMARK(BM_ComputeAndStoreSchedule)->Unit(benchmark::kMillisecond);

void BM_ComputeOnly(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(calcu_yr_value(longest_level()).totalvalue);
}
BENCHMARK(BM_ComputeOnly)->Unit(benchmark::kMillisecond);

void BM_CleanTable(benchmark::State& state)
{
    const std::vector<schedrow> rows = calcu_yr_value(longest_level()).rows;
    for (auto _ : state) {
        // The table is refilled outside the timing, so every timed clean_table deletes a full 802
        // rows rather than an already empty table.
        state.PauseTiming();
        store_schedule(rows);
        state.ResumeTiming();
        clean_table();
    }
}
BENCHMARK(BM_CleanTable)->Unit(benchmark::kMillisecond);

void BM_BareSqliteInsert(benchmark::State& state)
{
    const std::vector<schedrow> rows = calcu_yr_value(longest_level()).rows;
    // Google Benchmark may call this function more than once, so an existing "bare" connection is
    // reused instead of adding a second one of the same name.
    QSqlDatabase db = QSqlDatabase::contains(QStringLiteral("bare"))
                          ? QSqlDatabase::database(QStringLiteral("bare"))
                          : QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("bare"));
    db.setDatabaseName(folder->filePath(QStringLiteral("halvoran.db")));
    db.open();
    // Delete and all inserts share one transaction with a single commit: the plain SQLite baseline
    // for store_schedule.
    for (auto _ : state) {
        db.transaction();
        QSqlQuery del(db);
        del.exec(QStringLiteral("DELETE FROM schedule"));
        QSqlQuery q(db);
        // Prepared once per iteration and only rebound for each row.
        q.prepare(QStringLiteral("INSERT INTO schedule (number, startbalance, remaining, payment, "
                                 "remainbalance, Month, Year) VALUES (?, ?, ?, ?, ?, ?, ?)"));
        for (const schedrow& r : rows) {
            q.bindValue(0, r.number);
            q.bindValue(1, r.startbalance);
            q.bindValue(2, r.remaining);
            q.bindValue(3, r.payment);
            q.bindValue(4, r.remainbalance);
            q.bindValue(5, r.Month);
            q.bindValue(6, r.Year);
            q.exec();
        }
        db.commit();
    }
    state.SetItemsProcessed(state.iterations() * 802);
}
BENCHMARK(BM_BareSqliteInsert)->Unit(benchmark::kMillisecond);

void BM_PeriodicScreenLoad(benchmark::State& state)
{
    // The schedule length from the Arg list, 12 to 802 rows.
    set_scenario(int(state.range(0)));
    // Every dialog the screen opens is accepted at once, so no iteration waits for input.
    set_modal_hook([](QDialog& d) { d.accept(); });
    for (auto _ : state) {
        frmperio& s = form<frmperio>();
        s.show_screen();
        s.unload();
    }
    // Cleared so the hook does not reach benchmarks that run after this one.
    clear_modal_hook();
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_PeriodicScreenLoad)->Arg(12)->Arg(100)->Arg(400)->Arg(802)->Unit(benchmark::kMillisecond);

void BM_PrintScheduleReport(benchmark::State& state)
{
    set_scenario();
    set_modal_hook([](QDialog& d) { d.accept(); });
    // The screen is shown once, outside the timed loop, so only print_report is timed.
    form<frmperio>().show_screen();
    set_force_pdf(true);
    set_report_output_dir(folder->path());
    for (auto _ : state)
        benchmark::DoNotOptimize(print_report(QStringLiteral("schelife.rpt")));
    clear_modal_hook();
}
BENCHMARK(BM_PrintScheduleReport)->Unit(benchmark::kMillisecond);

// (e) What plain Qt does with the same work: the 802 rows, formatted as the
// report formats them, as an HTML table in a plain QTextDocument printed to
// PDF through QPdfWriter on the same page size.
void BM_PlainDocumentPdf(benchmark::State& state)
{
    // Rows computed once, untimed; each iteration times building the HTML and printing it.
    const std::vector<schedrow> rows = calcu_yr_value(longest_level()).rows;
    const QString path = folder->filePath(QStringLiteral("plain.pdf"));
    for (auto _ : state) {
        QString html = QStringLiteral("<html><head><title>Payment Schedule</title></head><body>"
                                      "<h1>Payment Schedule</h1><table width=\"100%\"><thead><tr>"
                                      "<th>Payment #</th><th>Payments Remaining</th><th>Beginning Balance</th>"
                                      "<th>Amount</th><th>Remaining Balance</th><th>Month</th><th>Year</th>"
                                      "</tr></thead><tbody>");
        for (const schedrow& r : rows)
            html += QStringLiteral("<tr><td>%1</td><td>%2</td><td align=\"right\">%3</td><td align=\"right\">%4</td>"
                                   "<td align=\"right\">%5</td><td>%6</td><td>%7</td></tr>")
                        .arg(plain_text(r.number).trimmed(), plain_text(r.remaining).trimmed(),
                             fmt(r.startbalance, QStringLiteral("$###,###,##0.00")).trimmed(),
                             fmt(r.payment, QStringLiteral("$###,##0.00")).trimmed(),
                             fmt(r.remainbalance, QStringLiteral("$###,###,##0.00")).trimmed(), r.Month, r.Year);
        html += QStringLiteral("</tbody></table></body></html>");
        // A new writer each iteration overwrites plain.pdf.
        QPdfWriter writer(path);
        writer.setPageSize(QPageSize(QPageSize::Letter));
        writer.setPageMargins(QMarginsF(16, 14, 16, 12), QPageLayout::Millimeter);
        QTextDocument doc;
        doc.setHtml(html);
        doc.print(&writer);
        // Keeps the laid-out page count in use, so the layout work is not dropped.
        benchmark::DoNotOptimize(doc.pageCount());
    }
}
BENCHMARK(BM_PlainDocumentPdf)->Unit(benchmark::kMillisecond);

// Runs a probe program until it says it has painted; false when it failed.
// `cpu_ms` gets the processor time the probe used (user and system), which
// a busy machine disturbs far less than the time on the clock.
bool run_probe(const char* name, double& cpu_ms)
{
    // The probes are looked up in the build directory by file name.
    const std::string exe = std::string(ODYX_BUILD_DIR) + "/" + name;
    int fds[2];
    if (pipe(fds) != 0)
        return false;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The child's stdout goes to the pipe's write end, and the child closes the read end it
    // inherits.
    posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, fds[0]);
    char* argv[] = {const_cast<char*>(exe.c_str()), nullptr};
    pid_t pid = 0;
    const int rc = posix_spawn(&pid, exe.c_str(), &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    // The parent's copy of the write end must be closed here, or read never sees end of file and
    // the loop below never ends.
    close(fds[1]);
    bool painted = false;
    if (rc == 0) {
        char buf[64];
        ssize_t n = 0;
        std::string out;
        // Reads to end of file, retrying a read cut short by a signal; any other read error ends
        // the loop.
        while ((n = read(fds[0], buf, sizeof buf)) > 0 || (n < 0 && errno == EINTR))
            if (n > 0)
                out.append(buf, std::size_t(n));
        // Success rests only on the text "painted"; the exit status is not looked at.
        painted = out.find("painted") != std::string::npos;
        int status = 0;
        struct rusage use {};
        wait4(pid, &status, 0, &use);
        // Seconds and microseconds of user and system time, in milliseconds: 0 s 180,000 µs user
        // plus 0 s 40,000 µs system gives 220 ms.
        cpu_ms =
            (use.ru_utime.tv_sec + use.ru_stime.tv_sec) * 1e3 + (use.ru_utime.tv_usec + use.ru_stime.tv_usec) / 1e3;
    }
    close(fds[0]);
    return painted;
}

void startup(benchmark::State& state, const char* probe)
{
    double cpu_total = 0;
    for (auto _ : state) {
        double cpu_ms = 0;
        // A probe that did not paint ends the loop and marks the benchmark failed.
        if (!run_probe(probe, cpu_ms)) {
            state.SkipWithError("the probe did not paint");
            break;
        }
        cpu_total += cpu_ms;
    }
    // Mean CPU milliseconds per probe run; the max keeps the divisor at least 1.
    state.counters["probe_cpu_ms"] =
        benchmark::Counter(cpu_total / double(std::max<benchmark::IterationCount>(1, state.iterations())));
}

// Start-up to the first painted start-up screen (a process of its own each
// time), against a bare QMainWindow with one QLabel of the same size.
void BM_StartupToFirstPaint(benchmark::State& state)
{
    startup(state, "odyx_startup_probe");
}
// Timed on the clock, because the work happens in the child process and this process's own CPU
// time would show almost none of it.
BENCHMARK(BM_StartupToFirstPaint)->Unit(benchmark::kMillisecond)->UseRealTime();
void BM_BareWindowFirstPaint(benchmark::State& state)
{
    startup(state, "bare_startup_probe");
}
BENCHMARK(BM_BareWindowFirstPaint)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    // A headless platform unless one is set; the spawned probes inherit it.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    install_font_substitutes();
    QTemporaryDir dir;
    folder = &dir;
    const QString build = QStringLiteral(ODYX_BUILD_DIR);
    // The benchmarks write to a copy of the fixture database, never to the one in the build
    // directory.
    QFile::copy(build + "/fixture/halvoran.db", dir.filePath("halvoran.db"));
    QDir().mkpath(dir.filePath("reports"));
    for (const QString& n : QDir(build + "/reports").entryList(QDir::Files))
        QFile::copy(build + "/reports/" + n, dir.filePath("reports/" + n));
    set_program_dir(dir.path());
    // A fixed clock at noon of the given day, so the first payment in January 2027 lies ahead and
    // every run sees the same dates.
    set_clock(make_date(2026, 12, 14) + 0.5);
    // A non-empty text from open_db ends the program with 1 before any benchmark runs.
    if (!open_db().isEmpty())
        return 1;
    ::benchmark::Initialize(&argc, argv);
    ::benchmark::RunSpecifiedBenchmarks();
    ::benchmark::Shutdown();
    return 0;
}
