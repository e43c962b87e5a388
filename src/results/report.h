// Printing of the result reports and of screen images.
//
// A report is a Mustache HTML template from the "reports" folder beside the
// program, filled from the tables `tervik` (the one summary row) and
// `schedule` (the payment rows, in table order) of the database file beside
// the program, read through a connection of its own. The filled page is laid
// out by QTextDocument and printed with QPrinter, every page after the first
// starting with the template's page head (its `page_head` section: the
// title and the scenario line): to the default printer, or,
// where the machine has none, the print service cannot be reached or the
// printer does not accept jobs, to a PDF file of a name of its own in the
// report output folder, so that no print is ever lost in silence and no file
// is ever replaced. A PDF file is written under a temporary name and named
// only once it is whole and on the disk; one that is not is removed, and the
// message says why.
#pragma once

#include "core/codes.h"
#include "core/conversions.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <vector>

class QWidget;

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

    bool ok() const { return outcome != Outcome::Failed; }
};

// What the print system says about the default printer.
struct PrinterFacts {
    enum class Lookup {
        NoDefault,   // no default printer is set up
        Unreachable, // one is set up, but the print service does not answer
        Found        // the default destination and its attributes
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
};

// The facts of an answer. A request that the print service did not answer
// means that no printer could be reached, where a print service is set up
// (`service_set_up`) or the user's settings name a default printer
// (`configured`); else no printer is set up on this computer.
PrinterFacts facts_from_answer(const CupsAnswer& answer, const QString& configured, bool service_set_up);

// Asks the print system (libcups) about the default destination.
PrinterFacts query_default_printer();

// Test seam: answers in place of the print system; an empty function
// restores the real query.
void set_printer_query(std::function<PrinterFacts()> query);

// The name a PDF file gets: what it is and when it was made, e.g.
// "periodic 2026-12-14 15.04.pdf".
QString pdf_file_name(const QString& what, date_t when);

// What a template or window name is called in its PDF file name:
// "periodic.rpt" -> "periodic", "schefix.rpt" -> "schedule",
// "periodic_chart" -> "periodic chart".
QString pdf_label(const QString& name);

// Gives the finished `file` its name in `dir`: pdf_file_name(what, when),
// with " (2)", " (3)", ... added before ".pdf" where the name is taken. An
// existing file is never replaced. Returns the new path, or "" when no name
// could be given (`error`, when asked for, then holds the system's error
// number, 0 when every name was taken).
QString name_pdf_file(const QString& file, const QString& dir, const QString& what, date_t when, int* error = nullptr);

// A path, or a file name, written so that the message box never breaks a
// line inside it.
QString unbroken(const QString& text);

// Prints one template of the program's "reports" folder. Never throws.
ReportResult print_report(const QString& template_name);

// Prints the templates in order; a failure does not stop the following ones.
// Returns the one message to show at the end (where PDF files were written,
// which reports could not be printed), or "" when all went to the printer.
QString print_reports(const QStringList& names);
std::vector<ReportResult> print_report_results(const QStringList& names);

// Prints a window as it draws itself (its lines, shapes and texts, not an
// image of it), scaled to fit one page; same printer-or-PDF rule, the PDF
// named after `name`. Returns the message to show, or "".
QString print_widget(QWidget* w, const QString& name);
ReportResult print_widget_result(QWidget* w, const QString& name);

// The message the screens show after a run of prints ("" when every one went
// to the printer without a note).
QString report_message(const std::vector<ReportResult>& results);

// What the screens' Print buttons do: runs `prints` under the wait pointer,
// then shows the one closing message, if any. Never throws.
void print_and_tell(const std::function<std::vector<ReportResult>()>& prints);

// The notes of the results disclaimer that fit a length-of-payment option,
// in the order they are shown.
QStringList disclaimer_notes(paylength_code paylength);

// Folder the PDF files go to (default: the user's documents folder, else the
// home folder). An empty text restores the default.
void set_report_output_dir(const QString& dir);
QString report_output_dir();

// Test hook: write PDF files even when a printer exists.
void set_force_pdf(bool force);
