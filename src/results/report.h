// Printing of the result reports and of screen images, and what the
// participant is told of it.
//
// A report is a Mustache HTML template from the "reports" folder beside the
// program, filled from the database file beside the program
// (core/report_data.h). The filled page is laid out by QTextDocument and
// printed as a PDF, every page after the first starting with the
// template's page head (its `page_head` section: the title and the scenario
// line). Where it goes, the default printer or a PDF file, is the printing
// unit's part (results/printing.h).
#pragma once

#include "results/printing.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

class QWidget;

// The title a report template gives its printed document (its HTML title,
// e.g. "Payment Schedule"): what the messages call the report. "" where the
// template cannot be read or has none.
QString report_title(const QString& template_path);

// Prints one template of the program's "reports" folder. Never throws.
// `data_in_use`, when given, tells that it failed because another program
// holds the data file.
ReportResult print_report(const QString& template_name, bool* data_in_use = nullptr);

// Prints the templates in order; a failure does not stop the following ones.
// Returns the one message to show at the end (where PDF files were written,
// which reports could not be printed), or "" when all went to the printer.
QString print_reports(const QStringList& names);
std::vector<ReportResult> print_report_results(const QStringList& names);

// Prints a window as it draws itself (its lines, shapes and texts, not an
// image of it), scaled to fit one page; same printer-or-PDF rule, the PDF
// named after `name`, the messages calling it by its `title` (by `name`
// where it has none). `recorded`, when given, is called once the window's
// drawing is recorded, before the print goes anywhere. Returns the message
// to show, or "".
QString print_widget(QWidget* w, const QString& name, const QString& title = {});
ReportResult print_widget_result(QWidget* w, const QString& name, const QString& title = {},
                                 const std::function<void()>& recorded = {});

// The message the screens show after a run of prints ("" when every one went
// to the printer without a note).
QString report_message(const std::vector<ReportResult>& results);

// What the screens' Print buttons do: runs `prints` under the wait pointer
// as one run of prints (the print service asked once), then shows the one
// closing message, if any. A Print pressed while a run goes on does
// nothing. Never throws.
void print_and_tell(const std::function<std::vector<ReportResult>()>& prints);
