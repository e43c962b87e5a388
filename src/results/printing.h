// Where a print goes: to the default printer, or, where the machine has
// none, the print service cannot be reached or the printer does not accept
// jobs, to a PDF file of a name of its own in the report output folder
// (results/pdf_file.h), so that no print is ever lost in silence. What the
// print system says about the default printer is asked of libcups, loaded
// when a print first asks.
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

// Sends one print, `name` (a template or window name) called `noun` in the
// messages, where the plan says: painted by `paint` onto the default
// printer, else into a PDF file named after pdf_label(name). A printer that
// fails while printing is told, and the print goes to a PDF file instead.
ReportResult print_or_save(const QString& name, const QString& noun, bool landscape, const PagePainter& paint);

// Folder the PDF files go to (default: the user's documents folder, else the
// home folder). An empty text restores the default.
void set_report_output_dir(const QString& dir);
QString report_output_dir();

// Test hook: write PDF files even when a printer exists.
void set_force_pdf(bool force);
