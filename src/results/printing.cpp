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
#include <QScopeGuard>
#include <QStandardPaths>
#include <QTimer>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <memory>
#include <mutex>
#include <thread>

#include <fcntl.h>
#include <unistd.h>

namespace {

// How long the print service is given to answer a question or take a job.
constexpr int k_default_limit_ms = 5000;
// How long a job taken too late is given to be cancelled.
constexpr int k_cancel_limit_ms = 1000;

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

using JobCanceller = std::function<bool(const QString&, int)>;
JobCanceller& job_canceller_slot()
{
    static JobCanceller cancel;
    return cancel;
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

// Where the copy handed to the print service is made: the user's own
// runtime folder, else the temporary folder. The copy itself is readable by
// its owner only.
QString print_copy_dir()
{
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (!runtime.isEmpty() && QFileInfo(runtime).isDir() && QFileInfo(runtime).isWritable())
        return runtime;
    return QDir::tempPath();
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
// itself, but takes no input at all (clicks, keys, text from an input
// method, things dropped on it) and no close: nothing on the screens may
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

std::atomic<int>& workers_alive()
{
    static std::atomic<int> alive{0};
    return alive;
}

// Counts a print thread from its start to its very end.
struct WorkerCount {
    WorkerCount() { ++workers_alive(); }
    ~WorkerCount() { --workers_alive(); }
    WorkerCount(const WorkerCount&) = delete;
    WorkerCount& operator=(const WorkerCount&) = delete;
};

// Runs `ask` on a thread of its own and gives its answer, or nothing when
// it has not answered within `limit_ms`. Either the window hears the answer
// or the thread knows that nobody did: an answer that comes after the window
// stopped waiting goes to `unheard`, on the same thread, so that what the
// participant is told stays true. The thread ends by itself, held to the
// same limit by the calls it makes.
template <class T>
std::optional<T> answer_within(int limit_ms, std::function<T()> ask, std::function<void(const T&)> unheard = {})
{
    struct Pending {
        std::mutex lock;
        std::condition_variable changed;
        std::optional<T> answer;
        std::atomic<bool> done{false};
        bool abandoned = false;
    };
    auto pending = std::make_shared<Pending>();
    try {
        std::thread([pending, ask = std::move(ask), unheard = std::move(unheard)] {
            const WorkerCount counted;
            std::optional<T> a;
            try {
                a = ask();
            } catch (...) {
                // no answer
            }
            bool heard = false;
            {
                std::lock_guard<std::mutex> g(pending->lock);
                heard = !pending->abandoned;
                if (heard) {
                    pending->answer = std::move(a);
                    pending->done = true;
                }
            }
            if (heard) {
                pending->changed.notify_all();
            } else if (a && unheard) {
                try {
                    unheard(*a);
                } catch (...) {
                    // nothing more can be done on this thread
                }
            }
        }).detach();
    } catch (const std::system_error&) {
        return std::nullopt; // no thread to ask with
    }
    wait_for(pending->done, pending->lock, pending->changed, limit_ms);
    std::lock_guard<std::mutex> g(pending->lock);
    if (pending->done)
        return pending->answer;
    pending->abandoned = true;
    return std::nullopt;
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
// in time holds for the rest of the run. A job it takes after the window
// stopped waiting is cancelled at once, so that only the PDF file is left,
// as the message says.
JobAnswer send_now(const QString& printer, const QString& file, const QString& title)
{
    const int limit = print_service_limit();
    JobSender send = job_sender_slot();
    if (!send)
        send = [limit](const QString& p, const QString& f, const QString& t) { return submit_pdf_job(p, f, t, limit); };
    JobCanceller cancel = job_canceller_slot();
    if (!cancel)
        cancel = [](const QString& p, int id) { return cancel_print_job(p, id, k_cancel_limit_ms); };
    const std::optional<JobAnswer> answer = answer_within<JobAnswer>(
        limit, [send, printer, file, title] { return send(printer, file, title); },
        [cancel, printer](const JobAnswer& late) {
            if (late.outcome == JobAnswer::Outcome::Taken && late.job_id > 0 && !cancel(printer, late.job_id))
                qWarning("The print job %d, taken by \"%s\" after the time limit, could not be cancelled", late.job_id,
                         qUtf8Printable(printer));
        });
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
    if (job.outcome == JobAnswer::Outcome::NotSent)
        return QStringLiteral("The %1 could not be sent to the printer \"%2\": %3.").arg(noun, printer, job.reason);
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

ReportResult print_or_save(const QString& name, const QString& title, const QString& noun, bool landscape,
                           const PagePainter& paint)
{
    ReportResult res;
    res.name = name;
    res.noun = noun;
    res.title = title;

    QString pdf_reason;
    if (!force_pdf_slot()) {
        const PrinterFacts facts = facts_now();
        const PrintPlan plan = plan_print(facts, noun);
        pdf_reason = plan.note;
        if (plan.route == PrintPlan::Route::Print) {
            // The printer gets the very pages a PDF file would hold.
            PrintCopy copy;
            QString error;
            if (copy.write(print_copy_dir(), pdf_label(name), landscape, paint, error)) {
                const JobAnswer job = send_now(facts.name, copy.path(), res.shown());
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

    // Nothing printed, and no PDF file either: the printer's side is told
    // first, as a sentence of its own.
    res.note = pdf_reason;
    const QString dir = report_output_dir();
    if (!QDir().mkpath(dir)) {
        res.reason = QStringLiteral("the folder %1 for PDF files could not be made").arg(QDir::toNativeSeparators(dir));
        return res;
    }
    QString error;
    const QString path = write_pdf(dir, pdf_label(name), now_time(), landscape, paint, error);
    if (path.isEmpty()) {
        res.reason = error;
        return res;
    }
    res.outcome = ReportResult::Outcome::SavedAsPdf;
    res.path = path;
    res.reason = pdf_reason;
    res.note.clear();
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
// The few calls of libcups the print needs, loaded on first use. Every
// question is an IPP request of our own over a connection of our own: none
// of libcups' helpers that fall back on its default connection is used.
struct CupsCalls {
    decltype(&httpConnect2) connect = nullptr;
    decltype(&httpSetTimeout) set_timeout = nullptr;
    decltype(&httpClose) close = nullptr;
    decltype(&httpGetStatus) http_status = nullptr;
    decltype(&httpAssembleURI) assemble_uri = nullptr;
    decltype(&cupsLastError) last_error = nullptr;
    decltype(&cupsLastErrorString) last_error_text = nullptr;
    decltype(&cupsServer) server = nullptr;
    decltype(&ippPort) port = nullptr;
    decltype(&cupsEncryption) encryption = nullptr;
    decltype(&cupsUser) user = nullptr;
    decltype(&cupsDoIORequest) do_request = nullptr;
    decltype(&ippNewRequest) new_request = nullptr;
    decltype(&ippAddString) add_string = nullptr;
    decltype(&ippAddStrings) add_strings = nullptr;
    decltype(&ippAddInteger) add_integer = nullptr;
    decltype(&ippAddBoolean) add_boolean = nullptr;
    decltype(&ippFindAttribute) find = nullptr;
    decltype(&ippGetInteger) get_integer = nullptr;
    decltype(&ippGetBoolean) get_boolean = nullptr;
    decltype(&ippGetString) get_string = nullptr;
    decltype(&ippGetStatusCode) status_code = nullptr;
    decltype(&ippDelete) free_ipp = nullptr;
    decltype(&cupsSetPasswordCB2) set_password_cb = nullptr;
    bool ok() const
    {
        return connect && set_timeout && close && http_status && assemble_uri && last_error && last_error_text && server
               && port && encryption && user && do_request && new_request && add_string && add_strings && add_integer
               && add_boolean && find && get_integer && get_boolean && get_string && status_code && free_ipp
               && set_password_cb;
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
        resolve(lib, c.http_status, "httpGetStatus");
        resolve(lib, c.assemble_uri, "httpAssembleURI");
        resolve(lib, c.last_error, "cupsLastError");
        resolve(lib, c.last_error_text, "cupsLastErrorString");
        resolve(lib, c.server, "cupsServer");
        resolve(lib, c.port, "ippPort");
        resolve(lib, c.encryption, "cupsEncryption");
        resolve(lib, c.user, "cupsUser");
        resolve(lib, c.do_request, "cupsDoIORequest");
        resolve(lib, c.new_request, "ippNewRequest");
        resolve(lib, c.add_string, "ippAddString");
        resolve(lib, c.add_strings, "ippAddStrings");
        resolve(lib, c.add_integer, "ippAddInteger");
        resolve(lib, c.add_boolean, "ippAddBoolean");
        resolve(lib, c.find, "ippFindAttribute");
        resolve(lib, c.get_integer, "ippGetInteger");
        resolve(lib, c.get_boolean, "ippGetBoolean");
        resolve(lib, c.get_string, "ippGetString");
        resolve(lib, c.status_code, "ippGetStatusCode");
        resolve(lib, c.free_ipp, "ippDelete");
        resolve(lib, c.set_password_cb, "cupsSetPasswordCB2");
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
// passed since it was asked for, whatever it waits for. libcups asks
// whether to go on waiting every tenth of a second, but first waits up to
// a second of its own for the service to say "continue" on each request,
// so a request begun just before the limit ends about a second after it.
// No request is begun after the limit.
class ServiceLink {
public:
    ServiceLink(const CupsCalls& cups, int limit_ms) : cups_(cups), limit_ms_(limit_ms)
    {
        clock_.start();
        // A service that asks for a password is not answered: libcups would
        // otherwise ask for it on the terminal, and wait there.
        cups.set_password_cb(
            [](const char*, http_t*, const char*, const char*, void*) -> const char* { return nullptr; }, nullptr);
        server_ = QString::fromLocal8Bit(cups.server());
        http_ = cups.connect(cups.server(), cups.port(), nullptr, AF_UNSPEC, cups.encryption(), 1, limit_ms, nullptr);
        if (http_)
            cups.set_timeout(http_, 0.1, &ServiceLink::keep_waiting, this);
    }
    ~ServiceLink()
    {
        drop_response();
        if (http_)
            cups_.close(http_);
    }
    ServiceLink(const ServiceLink&) = delete;
    ServiceLink& operator=(const ServiceLink&) = delete;

    http_t* http() const { return http_; }
    const QString& server() const { return server_; }
    // Whether it gave up waiting, or the time was gone anyway.
    bool timed_out() const { return gave_up_ || clock_.elapsed() >= limit_ms_; }

    // What the service said to one request.
    struct Reply {
        enum class Kind { Ok, Refused, NoAnswer };
        Kind kind = Kind::NoAnswer;
        int status = IPP_STATUS_ERROR_SERVICE_UNAVAILABLE; // its IPP status, where it answered
        QString text;                                      // its own words, where it refused
        ipp_t* response = nullptr;                         // owned by the link until the next request
    };

    // Sends `request` (taken over) to `resource`, with the file `fd` after it
    // where it is not -1. A request is begun only while there is time; an
    // answer is an answer whatever it says, and no answer (time gone, the
    // connection lost) is told apart from it.
    Reply ask(ipp_t* request, const QByteArray& resource, int fd = -1)
    {
        drop_response();
        Reply reply;
        if (!http_ || timed_out()) {
            cups_.free_ipp(request);
            return reply;
        }
        ipp_t* response = cups_.do_request(http_, request, resource.constData(), fd, -1);
        const int http_status = cups_.http_status(http_);
        if (response) {
            response_ = response;
            reply.response = response;
            reply.status = cups_.status_code(response);
            if (reply.status < IPP_STATUS_REDIRECTION_OTHER_SITE) {
                reply.kind = Reply::Kind::Ok;
            } else {
                reply.kind = Reply::Kind::Refused;
                reply.text = QString::fromUtf8(cups_.last_error_text());
            }
        } else if (!timed_out() && http_status >= HTTP_STATUS_BAD_REQUEST) {
            // The service answered the request with an error of its own.
            reply.kind = Reply::Kind::Refused;
            reply.status = cups_.last_error();
            reply.text = QString::fromUtf8(cups_.last_error_text());
        } else {
            reply.status = IPP_STATUS_ERROR_TIMEOUT;
        }
        return reply;
    }

    // A new request for `op` on the printer `printer` ("" for the service).
    ipp_t* request(ipp_op_t op, const QString& printer = QString()) const
    {
        ipp_t* r = cups_.new_request(op);
        if (!printer.isEmpty()) {
            char uri[1024];
            cups_.assemble_uri(HTTP_URI_CODING_ALL, uri, sizeof uri, "ipp", nullptr, "localhost", cups_.port(),
                               printer_resource(printer).constData());
            cups_.add_string(r, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, uri);
        }
        cups_.add_string(r, IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr, cups_.user());
        return r;
    }

    static QByteArray printer_resource(const QString& printer)
    {
        return QByteArrayLiteral("/printers/") + printer.toUtf8();
    }

private:
    static int keep_waiting(http_t*, void* self)
    {
        auto* link = static_cast<ServiceLink*>(self);
        if (link->clock_.elapsed() < link->limit_ms_)
            return 1;
        link->gave_up_ = true;
        return 0;
    }

    void drop_response()
    {
        if (response_)
            cups_.free_ipp(response_);
        response_ = nullptr;
    }

private:
    const CupsCalls& cups_;
    int limit_ms_;
    QElapsedTimer clock_;
    QString server_;
    http_t* http_ = nullptr;
    ipp_t* response_ = nullptr;
    bool gave_up_ = false;
};

bool is_no_answer(int status)
{
    return status == IPP_STATUS_ERROR_SERVICE_UNAVAILABLE || status == IPP_STATUS_ERROR_TIMEOUT;
}

// Asks for the printer state attributes that the print plan reads.
void ask_for_state(const CupsCalls& cups, ipp_t* request)
{
    static const char* const wanted[] = {"printer-name", "printer-state", "printer-is-accepting-jobs"};
    cups.add_strings(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", 3, nullptr, wanted);
}

PrinterFacts facts_of(const CupsCalls& cups, ipp_t* response, const QString& name)
{
    PrinterFacts found;
    found.name = name;
    if (ipp_attribute_t* a = cups.find(response, "printer-name", IPP_TAG_NAME))
        found.name = QString::fromUtf8(cups.get_string(a, 0, nullptr));
    if (ipp_attribute_t* a = cups.find(response, "printer-is-accepting-jobs", IPP_TAG_BOOLEAN))
        found.accepting = cups.get_boolean(a, 0) ? QStringLiteral("true") : QStringLiteral("false");
    if (ipp_attribute_t* a = cups.find(response, "printer-state", IPP_TAG_ENUM))
        found.state = QString::number(cups.get_integer(a, 0));
    return found;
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
    const QString configured = configured_default_printer();
    ServiceLink link(cups, limit_ms);
    if (!link.http())
        return facts_from_answer(CupsAnswer{{}, IPP_STATUS_ERROR_SERVICE_UNAVAILABLE, 0}, configured,
                                 print_service_set_up(link.server()));
    // It took the connection: from here on a question not answered in time
    // means a service that is there and could not be reached.
    const auto unreachable = [&] {
        return facts_from_answer(CupsAnswer{{}, IPP_STATUS_ERROR_TIMEOUT, 0}, configured, true);
    };
    using Kind = ServiceLink::Reply::Kind;

    // The default the participant set, else the service's own default.
    ServiceLink::Reply reply;
    if (!configured.isEmpty()) {
        ipp_t* request = link.request(IPP_OP_GET_PRINTER_ATTRIBUTES, configured);
        ask_for_state(cups, request);
        reply = link.ask(request, ServiceLink::printer_resource(configured));
    }
    if (configured.isEmpty() || reply.kind == Kind::Refused) {
        ipp_t* request = link.request(IPP_OP_CUPS_GET_DEFAULT);
        ask_for_state(cups, request);
        reply = link.ask(request, QByteArrayLiteral("/"));
    }
    if (reply.kind == Kind::Ok) {
        const PrinterFacts found = facts_of(cups, reply.response, configured);
        if (!found.name.isEmpty())
            return facts_from_answer(CupsAnswer{found, reply.status, 1}, QString(), true);
    }
    if (reply.kind == Kind::NoAnswer)
        return unreachable();

    // No default: are there printers at all?
    ipp_t* request = link.request(IPP_OP_CUPS_GET_PRINTERS);
    static const char* const name_only[] = {"printer-name"};
    cups.add_strings(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", 1, nullptr, name_only);
    cups.add_integer(request, IPP_TAG_OPERATION, IPP_TAG_INTEGER, "limit", 1);
    reply = link.ask(request, QByteArrayLiteral("/"));
    if (reply.kind == Kind::NoAnswer)
        return unreachable();
    const bool printers = reply.kind == Kind::Ok && cups.find(reply.response, "printer-name", IPP_TAG_NAME);
    return facts_from_answer(CupsAnswer{{}, reply.status, printers ? 1 : 0}, QString(), true);
}

namespace {
bool cancel_on(ServiceLink& link, const QString& printer, int job_id)
{
    ipp_t* request = link.request(IPP_OP_CANCEL_JOB, printer);
    cups_calls().add_integer(request, IPP_TAG_OPERATION, IPP_TAG_INTEGER, "job-id", job_id);
    const ServiceLink::Reply reply = link.ask(request, QByteArrayLiteral("/jobs/"));
    // A job that already ended is cancelled as much as it can be.
    return reply.kind == ServiceLink::Reply::Kind::Ok || reply.status == IPP_STATUS_ERROR_NOT_POSSIBLE;
}
} // namespace

bool cancel_print_job(const QString& printer, int job_id, int limit_ms)
{
    const CupsCalls& cups = cups_calls();
    if (!cups.ok() || job_id <= 0)
        return false;
    ServiceLink link(cups, limit_ms);
    return cancel_on(link, printer, job_id);
}

JobAnswer submit_pdf_job(const QString& printer, const QString& file, const QString& title, int limit_ms)
{
    JobAnswer job;
    const CupsCalls& cups = cups_calls();
    if (!cups.ok())
        return job;
    // The copy is read here: a copy that cannot be read is no fault of the
    // printer's.
    const int fd = ::open(QFile::encodeName(file).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        job.outcome = JobAnswer::Outcome::NotSent;
        job.reason = QStringLiteral("its copy for the printer could not be read (%1)")
                         .arg(QString::fromLocal8Bit(std::strerror(errno)));
        return job;
    }
    const auto close_copy = qScopeGuard([fd] { ::close(fd); });

    ServiceLink link(cups, limit_ms);
    if (!link.http())
        return job;
    using Kind = ServiceLink::Reply::Kind;
    const auto refused = [&](const ServiceLink::Reply& reply) {
        job.outcome = JobAnswer::Outcome::Refused;
        job.reason = reply.text;
        return job;
    };

    ipp_t* create = link.request(IPP_OP_CREATE_JOB, printer);
    cups.add_string(create, IPP_TAG_OPERATION, IPP_TAG_NAME, "job-name", nullptr, title.toUtf8().constData());
    const ServiceLink::Reply created = link.ask(create, ServiceLink::printer_resource(printer));
    if (created.kind == Kind::Refused)
        return refused(created);
    ipp_attribute_t* id = created.kind == Kind::Ok ? cups.find(created.response, "job-id", IPP_TAG_INTEGER) : nullptr;
    if (!id)
        return created.kind == Kind::Ok ? refused(created) : job;
    const int job_id = cups.get_integer(id, 0);

    ipp_t* send = link.request(IPP_OP_SEND_DOCUMENT, printer);
    cups.add_integer(send, IPP_TAG_OPERATION, IPP_TAG_INTEGER, "job-id", job_id);
    cups.add_string(send, IPP_TAG_OPERATION, IPP_TAG_NAME, "document-name", nullptr, title.toUtf8().constData());
    cups.add_string(send, IPP_TAG_OPERATION, IPP_TAG_MIMETYPE, "document-format", nullptr, "application/pdf");
    cups.add_boolean(send, IPP_TAG_OPERATION, "last-document", 1);
    const ServiceLink::Reply sent = link.ask(send, ServiceLink::printer_resource(printer), fd);
    if (sent.kind == Kind::Ok) {
        job.outcome = JobAnswer::Outcome::Taken;
        job.job_id = job_id;
        return job;
    }
    // The job was made, but did not get its document in time: it goes, so
    // that nothing is printed that the participant is told was not.
    ServiceLink again(cups, k_cancel_limit_ms);
    if (!cancel_on(again, printer, job_id))
        qWarning("The print job %d on \"%s\" could not be cancelled", job_id, qUtf8Printable(printer));
    return sent.kind == Kind::Refused ? refused(sent) : job;
}

void set_printer_query(std::function<PrinterFacts()> query)
{
    printer_query_slot() = std::move(query);
}

void set_job_sender(std::function<JobAnswer(const QString&, const QString&, const QString&)> send)
{
    job_sender_slot() = std::move(send);
}

void set_job_canceller(std::function<bool(const QString&, int)> cancel)
{
    job_canceller_slot() = std::move(cancel);
}

int print_workers_alive()
{
    return workers_alive().load();
}

void set_print_service_limit(int ms)
{
    limit_slot() = ms;
}

int print_service_limit()
{
    return limit_slot() > 0 ? limit_slot() : k_default_limit_ms;
}
