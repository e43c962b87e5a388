// How long the longest schedule takes: computed and written through the
// record layer, against a bare SQLite transaction of the same rows; the
// periodic result screen's load; printing the schedule report to PDF.
#include "core/conversions.h"
#include "frame/mdifrmd.h"
#include "frame/modal.h"
#include "core/module1.h"
#include "results/frmperio.h"
#include "results/report.h"
#include "core/schedule_calc.h"
#include "core/schedule_store.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

QTemporaryDir* folder = nullptr;

// Monthly payments over the life expectancy from age 16 (66.9 years).
sched_input longest_level()
{
    sched_input in;
    in.rate = 6.71;
    in.first = first_payment_date(1, 2027);
    in.curvalue = 500000;
    in.fee = 80;
    in.freq = 12;
    in.payments = 802;
    return in;
}

void set_scenario()
{
    Module1& m = module1();
    m.method = 2;
    m.curvalue = 500000;
    m.frstmonth = 1;
    m.frstyear = 2027;
    m.freq = 12;
    m.paylength = 3;
    m.payments = 802;
    m.rates = {6.71};
    m.fee = 80;
}

void BM_ComputeAndStoreSchedule(benchmark::State& state)
{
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
    QSqlDatabase db = QSqlDatabase::contains(QStringLiteral("bare"))
                          ? QSqlDatabase::database(QStringLiteral("bare"))
                          : QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("bare"));
    db.setDatabaseName(folder->filePath(QStringLiteral("halvoran.db")));
    db.open();
    for (auto _ : state) {
        db.transaction();
        QSqlQuery del(db);
        del.exec(QStringLiteral("DELETE FROM schedule"));
        QSqlQuery q(db);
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
    set_scenario();
    set_modal_hook([](QDialog& d) { d.accept(); });
    for (auto _ : state) {
        frmperio& s = form<frmperio>();
        s.show_screen();
        s.unload();
    }
    clear_modal_hook();
}
BENCHMARK(BM_PeriodicScreenLoad)->Unit(benchmark::kMillisecond);

void BM_PrintScheduleReport(benchmark::State& state)
{
    set_scenario();
    set_modal_hook([](QDialog& d) { d.accept(); });
    form<frmperio>().show_screen();
    set_force_pdf(true);
    set_report_output_dir(folder->path());
    for (auto _ : state)
        benchmark::DoNotOptimize(print_report(QStringLiteral("schelife.rpt")));
    clear_modal_hook();
}
BENCHMARK(BM_PrintScheduleReport)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    install_font_substitutes();
    QTemporaryDir dir;
    folder = &dir;
    const QString build = QStringLiteral(ODYX_BUILD_DIR);
    QFile::copy(build + "/halvoran.db", dir.filePath("halvoran.db"));
    QDir().mkpath(dir.filePath("reports"));
    for (const QString& n : QDir(build + "/reports").entryList(QDir::Files))
        QFile::copy(build + "/reports/" + n, dir.filePath("reports/" + n));
    set_program_dir(dir.path());
    set_clock(make_date(2026, 12, 14) + 0.5);
    if (!open_db().isEmpty())
        return 1;
    ::benchmark::Initialize(&argc, argv);
    ::benchmark::RunSpecifiedBenchmarks();
    ::benchmark::Shutdown();
    return 0;
}
