#include "results/printing.h"

#include "core/module1.h"
#include "frame/screen_ui.h"

#include <cups/cups.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEvent>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QLibrary>
#include <QStandardPaths>
#include <QTimer>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>

namespace {

// How long the print service is given to answer a question or take a job.
constexpr int k_default_limit_ms = 5000;

QString& output_dir_slot()
{
    static QString dir;
    return dir;
}

bool& force_pdf_slot()
{
    static bool force = false;
    return force;
}

int& limit_slot()
{
    static int ms = 0;
    return ms;
}

// The seams are read on the window's thread and copied into the worker.
std::function<PrinterFacts()>& printer_query_slot()
{
    static std::function<PrinterFacts()> query;
    return query;
}

using JobSender = std::function<JobAnswer(const QString&, const QString&, const QString&)>;
JobSender& job_sender_slot()
{
    static JobSender send;
    return send;
}

// What the current run of prints learnt about the default printer.
struct RunState {
    bool active = false;
    std::optional<PrinterFacts> facts;
};
RunState& run_state()
{
    static RunState state;
    return state;
}

// The default printer's name as the participant set it up: the
// environment, then the user's and the system's lpoptions files. Read
// without the print service, so that a service that does not answer is told
// apart from a machine without a printer.
QString configured_default_printer()
{
    for (const char* var : {"LPDEST", "PRINTER"}) {
        const QString v = qEnvironmentVariable(var).trimmed();
        if (!v.isEmpty())
            return v;
    }
    for (const QString& file :
         {QDir::homePath() + QStringLiteral("/.cups/lpoptions"), QStringLiteral("/etc/cups/lpoptions")}) {
        QFile f(file);
        if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
            continue;
        while (!f.atEnd()) {
            const QString line = QString::fromLocal8Bit(f.readLine()).trimmed();
            if (line.startsWith(QStringLiteral("Default "), Qt::CaseInsensitive))
                return line.mid(8).section(QLatin1Char(' '), 0, 0).section(QLatin1Char('/'), 0, 0);
        }
    }
    return QString();
}

// While the print service is waited for, the window goes on painting
// itself, but takes no click, key or close: nothing on the screens may
// change under a print, and a second Print starts nothing.
class InputHold : public QObject {
public:
    InputHold() { QCoreApplication::instance()->installEventFilter(this); }
    ~InputHold() override { QCoreApplication::instance()->removeEventFilter(this); }
    InputHold(const InputHold&) = delete;
    InputHold& operator=(const InputHold&) = delete;

protected:
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (!is_participant_input(*e) && e->type() != QEvent::Close)
            return false;
        e->ignore();
        return true;
    }
};

// Waits at most `limit_ms` for `done`: in the program, the event loop runs
// meanwhile (input held); without an application, the thread just waits.
void wait_for(const std::atomic<bool>& done, std::mutex& lock, std::condition_variable& changed, int limit_ms)
{
    if (!QCoreApplication::instance()) {
        std::unique_lock<std::mutex> hold(lock);
        changed.wait_for(hold, std::chrono::milliseconds(limit_ms), [&] { return done.load(); });
        return;
    }
    InputHold hold;
    QEventLoop loop;
    QElapsedTimer clock;
    clock.start();
    QTimer tick;
    tick.setInterval(10);
    QObject::connect(&tick, &QTimer::timeout, &loop, [&] {
        if (done || clock.elapsed() >= limit_ms)
            loop.quit();
    });
    tick.start();
    if (!done)
        loop.exec();
}

// Runs `ask` on a thread of its own and gives its answer, or nothing when
// it has not answered within `limit_ms`; the thread is then left to end by
// itself (the real calls give up soon after the same limit).
template <class T>
std::optional<T> answer_within(int limit_ms, std::function<T()> ask)
{
    struct Pending {
        std::mutex lock;
        std::condition_variable changed;
        std::optional<T> answer;
        std::atomic<bool> done{false};
    };
    auto pending = std::make_shared<Pending>();
    try {
        std::thread([pending, ask = std::move(ask)] {
            std::optional<T> a;
            try {
                a = ask();
            } catch (...) {
                // no answer
            }
            {
                std::lock_guard<std::mutex> g(pending->lock);
                pending->answer = std::move(a);
                pending->done = true;
            }
            pending->changed.notify_all();
        }).detach();
    } catch (const std::system_error&) {
        return std::nullopt; // no thread to ask with
    }
    wait_for(pending->done, pending->lock, pending->changed, limit_ms);
    std::lock_guard<std::mutex> g(pending->lock);
    return pending->done ? pending->answer : std::nullopt;
}

// The default printer, asked once a run.
PrinterFacts facts_now()
{
    RunState& run = run_state();
    if (run.facts)
        return *run.facts;
    const int limit = print_service_limit();
    std::function<PrinterFacts()> ask = printer_query_slot();
    if (!ask)
        ask = [limit] { return query_default_printer(limit); };
    PrinterFacts facts;
    if (const std::optional<PrinterFacts> answer = answer_within(limit, std::move(ask)))
        facts = *answer;
    else
        facts.lookup = PrinterFacts::Lookup::Unreachable;
    if (run.active)
        run.facts = facts;
    return facts;
}

// Hands the print copy to the print service; a service that does not answer
// in time holds for the rest of the run.
JobAnswer send_now(const QString& printer, const QString& file, const QString& title)
{
    const int limit = print_service_limit();
    JobSender send = job_sender_slot();
    if (!send)
        send = [limit](const QString& p, const QString& f, const QString& t) { return submit_pdf_job(p, f, t, limit); };
    const std::optional<JobAnswer> answer =
        answer_within<JobAnswer>(limit, [send, printer, file, title] { return send(printer, file, title); });
    JobAnswer job = answer ? *answer : JobAnswer{};
    if (job.outcome == JobAnswer::Outcome::NoAnswer && run_state().active) {
        PrinterFacts gone;
        gone.lookup = PrinterFacts::Lookup::Unreachable;
        gone.name = printer;
        run_state().facts = gone;
    }
    return job;
}

// Why a job that the printer did not take went to a PDF file instead.
QString refusal_note(const QString& printer, const QString& noun, const JobAnswer& job)
{
    if (job.outcome == JobAnswer::Outcome::NoAnswer)
        return QStringLiteral("No printer could be reached.");
    QString why = job.reason.trimmed();
    if (why.isEmpty())
        return QStringLiteral("The printer \"%1\" refused the %2.").arg(printer, noun);
    if (!why.endsWith(QLatin1Char('.')))
        why += QLatin1Char('.');
    return QStringLiteral("The printer \"%1\" refused the %2: %3").arg(printer, noun, why);
}

} // namespace

PrintRun::PrintRun()
{
    run_state() = RunState{true, std::nullopt};
}

PrintRun::~PrintRun()
{
    run_state() = RunState{};
}

ReportResult print_or_save(const QString& name, const QString& noun, bool landscape, const PagePainter& paint)
{
    ReportResult res;
    res.name = name;
    res.noun = noun;

    QString pdf_reason;
    if (!force_pdf_slot()) {
        const PrinterFacts facts = facts_now();
        const PrintPlan plan = plan_print(facts, noun);
        pdf_reason = plan.note;
        if (plan.route == PrintPlan::Route::Print) {
            // The printer gets the very pages a PDF file would hold.
            PrintCopy copy;
            QString error;
            if (copy.write(QDir::tempPath(), pdf_label(name), landscape, paint, error)) {
                const JobAnswer job = send_now(facts.name, copy.path(), pdf_label(name));
                if (job.outcome == JobAnswer::Outcome::Taken) {
                    res.outcome = ReportResult::Outcome::Printed;
                    res.reason = plan.note;
                    if (plan.waits)
                        res.waits_on = facts.name;
                    return res;
                }
                pdf_reason = refusal_note(facts.name, noun, job);
            } else {
                pdf_reason =
                    QStringLiteral("The %1 could not be sent to the printer \"%2\": %3.").arg(noun, facts.name, error);
            }
        }
    }

    const QString dir = report_output_dir();
    if (!QDir().mkpath(dir)) {
        res.reason = QStringLiteral("the folder %1 for PDF files could not be made").arg(QDir::toNativeSeparators(dir));
        if (!pdf_reason.isEmpty())
            res.reason = pdf_reason + QStringLiteral(" Then ") + res.reason;
        return res;
    }
    QString error;
    const QString path = write_pdf(dir, pdf_label(name), now_time(), landscape, paint, error);
    if (path.isEmpty()) {
        res.reason = error;
        if (!pdf_reason.isEmpty())
            res.reason = pdf_reason + QStringLiteral(" Then ") + res.reason;
        return res;
    }
    res.outcome = ReportResult::Outcome::SavedAsPdf;
    res.path = path;
    res.reason = pdf_reason;
    return res;
}

void set_report_output_dir(const QString& dir)
{
    output_dir_slot() = dir;
}

QString report_output_dir()
{
    if (!output_dir_slot().isEmpty())
        return output_dir_slot();
    QString dir = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (dir.isEmpty())
        dir = QDir::homePath();
    return dir;
}

void set_force_pdf(bool force)
{
    force_pdf_slot() = force;
}

PrintPlan plan_print(const PrinterFacts& facts, const QString& noun)
{
    PrintPlan plan;
    switch (facts.lookup) {
    case PrinterFacts::Lookup::NoDefault:
        plan.note = QStringLiteral("No printer is set up on this computer.");
        return plan;
    case PrinterFacts::Lookup::NoneIsDefault:
        plan.note = QStringLiteral(
            "None of the printers on this computer is the default printer: choose a default printer to print.");
        return plan;
    case PrinterFacts::Lookup::Unreachable:
        plan.note = QStringLiteral("No printer could be reached.");
        return plan;
    case PrinterFacts::Lookup::Found:
        break;
    }
    const QString accepting = facts.accepting.trimmed().toLower();
    if (accepting == QLatin1String("false") || accepting == QLatin1String("0")) {
        plan.note = QStringLiteral("The printer \"%1\" is not accepting jobs.").arg(facts.name);
        return plan;
    }
    plan.route = PrintPlan::Route::Print;
    plan.waits = facts.state.trimmed() == QLatin1String("5");
    if (plan.waits)
        plan.note = queue_note(facts.name, noun, 1);
    return plan;
}

QString queue_note(const QString& printer, const QString& noun, int count)
{
    return count == 1 ? QStringLiteral("The printer \"%1\" is stopped: the %2 waits in the printer's queue.")
                            .arg(printer, noun)
                      : QStringLiteral("The printer \"%1\" is stopped: the %2s wait in the printer's queue.")
                            .arg(printer, noun);
}

namespace {
// The few calls of libcups the print needs, loaded on first use.
struct CupsCalls {
    decltype(&httpConnect2) connect = nullptr;
    decltype(&httpSetTimeout) set_timeout = nullptr;
    decltype(&httpClose) close = nullptr;
    decltype(&cupsGetDests2) get_dests = nullptr;
    decltype(&cupsGetDest) get_dest = nullptr;
    decltype(&cupsGetOption) get_option = nullptr;
    decltype(&cupsFreeDests) free_dests = nullptr;
    decltype(&cupsLastError) last_error = nullptr;
    decltype(&cupsLastErrorString) last_error_text = nullptr;
    decltype(&cupsServer) server = nullptr;
    decltype(&ippPort) port = nullptr;
    decltype(&cupsEncryption) encryption = nullptr;
    decltype(&cupsPrintFile2) print_file = nullptr;
    bool ok() const
    {
        return connect && set_timeout && close && get_dests && get_dest && get_option && free_dests && last_error
               && last_error_text && server && port && encryption && print_file;
    }
};

template <class F>
void resolve(QLibrary& lib, F& f, const char* symbol)
{
    f = reinterpret_cast<F>(lib.resolve(symbol));
}

const CupsCalls& cups_calls()
{
    static const CupsCalls calls = [] {
        CupsCalls c;
        QLibrary lib(QStringLiteral("cups"), 2);
        if (!lib.load())
            return c;
        resolve(lib, c.connect, "httpConnect2");
        resolve(lib, c.set_timeout, "httpSetTimeout");
        resolve(lib, c.close, "httpClose");
        resolve(lib, c.get_dests, "cupsGetDests2");
        resolve(lib, c.get_dest, "cupsGetDest");
        resolve(lib, c.get_option, "cupsGetOption");
        resolve(lib, c.free_dests, "cupsFreeDests");
        resolve(lib, c.last_error, "cupsLastError");
        resolve(lib, c.last_error_text, "cupsLastErrorString");
        resolve(lib, c.server, "cupsServer");
        resolve(lib, c.port, "ippPort");
        resolve(lib, c.encryption, "cupsEncryption");
        resolve(lib, c.print_file, "cupsPrintFile2");
        return c; // the library stays loaded for the rest of the run
    }();
    return calls;
}

// Whether a print service is set up for this computer: a print server of
// another machine named in the client's settings, or the settings of the
// print scheduler on this one.
bool print_service_set_up(const QString& server)
{
    const bool here = server.isEmpty() || server.startsWith(QLatin1Char('/'))
                      || server.startsWith(QLatin1String("localhost")) || server.startsWith(QLatin1String("127."))
                      || server.startsWith(QLatin1String("[::1]")) || server == QLatin1String("::1");
    if (!here)
        return true;
    QString root = qEnvironmentVariable("CUPS_SERVERROOT");
    if (root.isEmpty())
        root = QStringLiteral("/etc/cups");
    return QFileInfo::exists(root + QStringLiteral("/cupsd.conf"));
}

// A connection to the print service that gives up once `limit_ms` have
// passed since it was asked for, whatever it waits for.
class ServiceLink {
public:
    ServiceLink(const CupsCalls& cups, int limit_ms) : cups_(cups), limit_ms_(limit_ms)
    {
        clock_.start();
        server_ = QString::fromLocal8Bit(cups.server());
        http_ = cups.connect(cups.server(), cups.port(), nullptr, AF_UNSPEC, cups.encryption(), 1, limit_ms, nullptr);
        if (http_)
            cups.set_timeout(http_, 0.2, &ServiceLink::keep_waiting, this);
    }
    ~ServiceLink()
    {
        if (http_)
            cups_.close(http_);
    }
    ServiceLink(const ServiceLink&) = delete;
    ServiceLink& operator=(const ServiceLink&) = delete;

    http_t* http() const { return http_; }
    const QString& server() const { return server_; }
    // Whether it gave up waiting, or the time was gone anyway.
    bool timed_out() const { return gave_up_ || clock_.elapsed() >= limit_ms_; }

private:
    static int keep_waiting(http_t*, void* self)
    {
        auto* link = static_cast<ServiceLink*>(self);
        if (link->clock_.elapsed() < link->limit_ms_)
            return 1;
        link->gave_up_ = true;
        return 0;
    }

    const CupsCalls& cups_;
    int limit_ms_;
    QElapsedTimer clock_;
    QString server_;
    http_t* http_ = nullptr;
    bool gave_up_ = false;
};

bool is_no_answer(int status)
{
    return status == IPP_STATUS_ERROR_SERVICE_UNAVAILABLE || status == IPP_STATUS_ERROR_INTERNAL
           || status == IPP_STATUS_ERROR_TIMEOUT;
}
} // namespace

PrinterFacts facts_from_answer(const CupsAnswer& answer, const QString& configured, bool service_set_up)
{
    if (answer.default_printer) {
        PrinterFacts found = *answer.default_printer;
        found.lookup = PrinterFacts::Lookup::Found;
        return found;
    }
    PrinterFacts facts;
    if (is_no_answer(answer.status)) {
        if (service_set_up || !configured.isEmpty()) {
            facts.lookup = PrinterFacts::Lookup::Unreachable;
            facts.name = configured;
        }
        return facts;
    }
    if (answer.printers > 0)
        facts.lookup = PrinterFacts::Lookup::NoneIsDefault;
    return facts;
}

PrinterFacts query_default_printer(int limit_ms)
{
    const CupsCalls& cups = cups_calls();
    if (!cups.ok())
        return PrinterFacts{}; // no print system on this machine
    ServiceLink link(cups, limit_ms);
    CupsAnswer answer;
    if (!link.http()) {
        answer.status = IPP_STATUS_ERROR_SERVICE_UNAVAILABLE;
    } else {
        cups_dest_t* dests = nullptr;
        const int count = cups.get_dests(link.http(), &dests);
        answer.status = cups.last_error();
        answer.printers = count;
        if (const cups_dest_t* d = cups.get_dest(nullptr, nullptr, count, dests)) {
            PrinterFacts found;
            found.name = QString::fromLocal8Bit(d->name);
            if (const char* v = cups.get_option("printer-is-accepting-jobs", d->num_options, d->options))
                found.accepting = QString::fromLatin1(v);
            if (const char* v = cups.get_option("printer-state", d->num_options, d->options))
                found.state = QString::fromLatin1(v);
            answer.default_printer = found;
        }
        cups.free_dests(count, dests);
        // It took the connection and did not answer in time: a service is
        // there, and could not be reached.
        if (!answer.default_printer && link.timed_out()) {
            answer.status = IPP_STATUS_ERROR_TIMEOUT;
            return facts_from_answer(answer, configured_default_printer(), true);
        }
    }
    if (answer.default_printer)
        return facts_from_answer(answer, QString(), true);
    return facts_from_answer(answer, configured_default_printer(), print_service_set_up(link.server()));
}

JobAnswer submit_pdf_job(const QString& printer, const QString& file, const QString& title, int limit_ms)
{
    JobAnswer job;
    const CupsCalls& cups = cups_calls();
    if (!cups.ok())
        return job;
    ServiceLink link(cups, limit_ms);
    if (!link.http())
        return job;
    const int id = cups.print_file(link.http(), printer.toLocal8Bit().constData(), QFile::encodeName(file).constData(),
                                   title.toUtf8().constData(), 0, nullptr);
    if (id > 0) {
        job.outcome = JobAnswer::Outcome::Taken;
        job.job_id = id;
        return job;
    }
    if (link.timed_out() || is_no_answer(cups.last_error()))
        return job;
    job.outcome = JobAnswer::Outcome::Refused;
    job.reason = QString::fromUtf8(cups.last_error_text());
    return job;
}

void set_printer_query(std::function<PrinterFacts()> query)
{
    printer_query_slot() = std::move(query);
}

void set_job_sender(std::function<JobAnswer(const QString&, const QString&, const QString&)> send)
{
    job_sender_slot() = std::move(send);
}

void set_print_service_limit(int ms)
{
    limit_slot() = ms;
}

int print_service_limit()
{
    return limit_slot() > 0 ? limit_slot() : k_default_limit_ms;
}
