#include "results/printing.h"

#include "core/module1.h"

#include <cups/cups.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLibrary>
#include <QPrinter>
#include <QPrinterInfo>
#include <QStandardPaths>

namespace {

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

std::function<PrinterFacts()>& printer_query_slot()
{
    static std::function<PrinterFacts()> query;
    return query;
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

PrinterFacts facts_now()
{
    if (printer_query_slot())
        return printer_query_slot()();
    return query_default_printer();
}

} // namespace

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
            const QPrinterInfo info = QPrinterInfo::printerInfo(facts.name);
            if (info.isNull()) {
                pdf_reason = QStringLiteral("The printer \"%1\" could not be used.").arg(facts.name);
            } else {
                QPrinter printer(info, QPrinter::HighResolution);
                if (landscape)
                    printer.setPageOrientation(QPageLayout::Landscape);
                const QString err = paint(printer);
                if (err.isEmpty() && printer.printerState() != QPrinter::Error) {
                    res.outcome = ReportResult::Outcome::Printed;
                    res.reason = plan.note;
                    if (plan.waits)
                        res.waits_on = facts.name;
                    return res;
                }
                pdf_reason = QStringLiteral("The printer \"%1\" could not be used.").arg(info.printerName());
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
// The few calls of libcups the query needs, loaded on first use.
struct CupsCalls {
    decltype(&cupsGetDests2) get_dests = nullptr;
    decltype(&cupsGetDest) get_dest = nullptr;
    decltype(&cupsGetOption) get_option = nullptr;
    decltype(&cupsFreeDests) free_dests = nullptr;
    decltype(&cupsLastError) last_error = nullptr;
    decltype(&cupsServer) server = nullptr;
    bool ok() const { return get_dests && get_dest && get_option && free_dests && last_error && server; }
};

const CupsCalls& cups_calls()
{
    static const CupsCalls calls = [] {
        CupsCalls c;
        QLibrary lib(QStringLiteral("cups"), 2);
        if (!lib.load())
            return c;
        c.get_dests = reinterpret_cast<decltype(&cupsGetDests2)>(lib.resolve("cupsGetDests2"));
        c.get_dest = reinterpret_cast<decltype(&cupsGetDest)>(lib.resolve("cupsGetDest"));
        c.get_option = reinterpret_cast<decltype(&cupsGetOption)>(lib.resolve("cupsGetOption"));
        c.free_dests = reinterpret_cast<decltype(&cupsFreeDests)>(lib.resolve("cupsFreeDests"));
        c.last_error = reinterpret_cast<decltype(&cupsLastError)>(lib.resolve("cupsLastError"));
        c.server = reinterpret_cast<decltype(&cupsServer)>(lib.resolve("cupsServer"));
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
} // namespace

PrinterFacts facts_from_answer(const CupsAnswer& answer, const QString& configured, bool service_set_up)
{
    if (answer.default_printer) {
        PrinterFacts found = *answer.default_printer;
        found.lookup = PrinterFacts::Lookup::Found;
        return found;
    }
    PrinterFacts facts;
    const bool no_answer = answer.status == IPP_STATUS_ERROR_SERVICE_UNAVAILABLE
                           || answer.status == IPP_STATUS_ERROR_INTERNAL || answer.status == IPP_STATUS_ERROR_TIMEOUT;
    if (no_answer && (service_set_up || !configured.isEmpty())) {
        facts.lookup = PrinterFacts::Lookup::Unreachable;
        facts.name = configured;
    }
    return facts;
}

PrinterFacts query_default_printer()
{
    const CupsCalls& cups = cups_calls();
    if (!cups.ok()) {
        // No libcups on this machine: Qt's own view of the default printer.
        PrinterFacts facts;
        const QPrinterInfo info = QPrinterInfo::defaultPrinter();
        if (!info.isNull()) {
            facts.lookup = PrinterFacts::Lookup::Found;
            facts.name = info.printerName();
        }
        return facts;
    }
    cups_dest_t* dests = nullptr;
    const int count = cups.get_dests(CUPS_HTTP_DEFAULT, &dests);
    CupsAnswer answer;
    answer.status = cups.last_error();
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
    if (answer.default_printer)
        return facts_from_answer(answer, QString(), true);
    return facts_from_answer(answer, configured_default_printer(),
                             print_service_set_up(QString::fromLocal8Bit(cups.server())));
}

void set_printer_query(std::function<PrinterFacts()> query)
{
    printer_query_slot() = std::move(query);
}
