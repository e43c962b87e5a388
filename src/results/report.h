// Printing of the result reports and of screen images.
//
// A report is a Mustache HTML template from the "reports" folder beside the
// program, filled from the tables `tervik` (the one summary row) and
// `schedule` (the payment rows, in table order) of the database file beside
// the program, read through a connection of its own. The filled page is laid
// out by QTextDocument and printed with QPrinter: to the default printer, or,
// where the machine has none (or the printer refuses the job), to a PDF file
// in the report output folder, so that no print is ever lost in silence.
#pragma once

#include <QString>
#include <QStringList>
#include <vector>

class QWidget;

struct ReportResult {
    enum class Outcome {
        Printed,    // sent to the default printer
        SavedAsPdf, // written to the PDF file `path`
        Failed      // nothing printed; `reason` says why
    };
    QString name;   // the template (or window) name asked for, e.g. "periodic.rpt"
    Outcome outcome = Outcome::Failed;
    QString path;   // the PDF file written (SavedAsPdf only)
    QString reason; // why it failed, or why a PDF was written instead of a print

    bool ok() const { return outcome != Outcome::Failed; }
};

// Prints one template of the program's "reports" folder. Never throws.
ReportResult print_report(const QString& template_name);

// Prints the templates in order; a failure does not stop the following ones.
// Returns the one message to show at the end (where PDF files were written,
// which reports could not be printed), or "" when all went to the printer.
QString print_reports(const QStringList& names);

// Prints an image of a window, scaled to fit one page; same printer-or-PDF
// rule, the PDF named after `name`. Returns the message to show, or "".
QString print_widget(QWidget* w, const QString& name);
ReportResult print_widget_result(QWidget* w, const QString& name);

// The message the screens show after a run of prints ("" when every one went
// to the printer).
QString report_message(const std::vector<ReportResult>& results);

// The notes of the results disclaimer that fit a length-of-payment option,
// in the order they are shown.
QStringList disclaimer_notes(int paylength);

// Folder the PDF files go to (default: the user's documents folder, else the
// home folder). An empty text restores the default.
void set_report_output_dir(const QString& dir);
QString report_output_dir();

// Test hook: write PDF files even when a printer exists.
void set_force_pdf(bool force);
