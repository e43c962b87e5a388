// Where a print goes: to the default printer, or, where the machine has
// none, the print service cannot be reached, the printer does not accept
// jobs or refuses the job, to a PDF file of a name of its own in the report
// output folder (results/pdf_file.h), so that no print is ever lost in
// silence. Every print is painted to a PDF first; the print service gets
// that file. What the print system says is asked of libcups, loaded when a
// print first asks, on a thread of its own with a time limit, so that a
// service that does not answer never holds up the window.
#pragma once

#include "results/pdf_file.h"

#include <QString>
#include <functional>
#include <optional>

// What became of one print.
struct ReportResult {
    enum class Outcome {
        Printed,    // sent to the default printer (`reason`: a note, e.g. that it waits in the queue)
        SavedAsPdf, // written to the PDF file `path`
        Failed      // nothing printed; `reason` says why
    };
    QString name; // the template (or window) name asked for, e.g. "periodic.rpt"
    Outcome outcome = Outcome::Failed;
    QString path;   // the PDF file written (SavedAsPdf only)
    QString reason; // why it failed, why a PDF was written instead of a print, or a note on the print
    QString noun = QStringLiteral("report"); // what the messages call it: "report" or "chart"
    QString waits_on = {};                   // Printed: the stopped printer in whose queue it waits
    QString title = {}; // what the messages call it: the title printed on it ("Payment Schedule")
    QString note = {};  // Failed: why it went to no printer, where it was meant for one

    // What the messages call it: its title, else the name its PDF file gets.
    QString shown() const { return title.isEmpty() ? pdf_label(name) : title; }
    bool ok() const { return outcome != Outcome::Failed; }
};

// What the print system says about the default printer.
struct PrinterFacts {
    enum class Lookup {
        NoDefault,     // no printer is set up
        NoneIsDefault, // printers are set up, but none is the default
        Unreachable,   // one is set up, but the print service does not answer
        Found          // the default destination and its attributes
    };
    Lookup lookup = Lookup::NoDefault;
    QString name;      // the destination's name
    QString accepting; // its "printer-is-accepting-jobs": "true", "false" or "" (not told)
    QString state;     // its "printer-state": "3" idle, "4" printing, "5" stopped, or ""
};

// What to do with a print, decided from the facts alone.
struct PrintPlan {
    enum class Route { Print, Pdf };
    Route route = Route::Pdf;
    QString note;       // what to tell the participant ("" when nothing)
    bool waits = false; // printed, but the printer is stopped: it waits in the queue
};

// The decision: print where the default printer takes jobs (noting a
// stopped printer, where the `noun` waits in the queue), else save a PDF
// and say why.
PrintPlan plan_print(const PrinterFacts& facts, const QString& noun);

// What a stopped printer's queue holds: "The printer "lp" is stopped: the
// report waits in the printer's queue." (`count` 1), "... the reports wait
// ..." (more).
QString queue_note(const QString& printer, const QString& noun, int count);

// What the print system answered when asked for its destinations: the
// default destination, where it named one, and the status of the request
// (libcups' last error, an IPP status code; 0 when all went well).
struct CupsAnswer {
    std::optional<PrinterFacts> default_printer;
    int status = 0;
    int printers = 0; // how many destinations it named
};

// The facts of an answer. A request that the print service did not answer
// means that no printer could be reached, where a print service is set up
// (`service_set_up`) or the user's settings name a default printer
// (`configured`); else no printer is set up on this computer. Printers named
// with none of them the default are told as such.
PrinterFacts facts_from_answer(const CupsAnswer& answer, const QString& configured, bool service_set_up);

// Asks the print system (libcups) about the default destination. Waits at
// most `limit_ms` for the answer (a service that answers no sooner counts as
// not answering); call it off the window's thread.
PrinterFacts query_default_printer(int limit_ms);

// What the print service answered to a job.
struct JobAnswer {
    enum class Outcome {
        Taken,    // it took the job (`job_id`)
        Refused,  // it answered, and refused it (`reason`: its own words, where it gave any)
        NoAnswer, // it did not answer in time, or could not be reached
        NotSent   // the copy could not be read here, so nothing went (`reason`: why)
    };
    Outcome outcome = Outcome::NoAnswer;
    int job_id = 0;
    QString reason;
};

// Hands the PDF file `file` to the print service for the printer
// `printer`, as the job `title`. Every question goes over one connection of
// its own that gives up once `limit_ms` have passed; a call under way then
// ends within about a second. A job it made and could not finish is
// cancelled. Call it off the window's thread.
JobAnswer submit_pdf_job(const QString& printer, const QString& file, const QString& title, int limit_ms);

// Cancels the job `job_id` on `printer`, over a connection of its own that
// gives up after `limit_ms`; true when the service said it was cancelled.
bool cancel_print_job(const QString& printer, int job_id, int limit_ms);

// Test seams: answers in place of the print system; an empty function
// restores the real query (or sender, or canceller). They are called off
// the window's thread, as the real ones are. The canceller is called for a
// job the service took after the window had stopped waiting for it.
void set_printer_query(std::function<PrinterFacts()> query);
void set_job_sender(std::function<JobAnswer(const QString& printer, const QString& file, const QString& title)> send);
void set_job_canceller(std::function<bool(const QString& printer, int job_id)> cancel);

// How many threads of the print are still at work. Each ends within about
// a second of its time limit, whether the service answers or not.
int print_workers_alive();

// How long a print waits for the print service to answer (default a few
// seconds); 0 restores the default.
void set_print_service_limit(int ms);
int print_service_limit();

// A run of prints asks the print service about the default printer once;
// what it learns (a service that did not answer, too) holds until the run
// ends. Runs do not nest.
class PrintRun {
public:
    PrintRun();
    ~PrintRun();
    PrintRun(const PrintRun&) = delete;
    PrintRun& operator=(const PrintRun&) = delete;
};

// Sends one print, `name` (a template or window name) called `noun` and
// `title` in the messages, where the plan says: painted by `paint` into a
// PDF, which goes to the default printer as the job `title`; where the
// printer cannot take it, or refuses it, the PDF is saved under a name made
// from pdf_label(name) instead. While the print service is asked, the window
// is repainted but takes no input.
ReportResult print_or_save(const QString& name, const QString& title, const QString& noun, bool landscape,
                           const PagePainter& paint);

// Folder the PDF files go to (default: the user's documents folder, else the
// home folder). An empty text restores the default.
void set_report_output_dir(const QString& dir);
QString report_output_dir();

// Test hook: write PDF files even when a printer exists.
void set_force_pdf(bool force);
