// The data of the result reports. A report is a Mustache HTML template
// filled from the tables `tervik` (the one summary row) and `schedule` (the
// payment rows, in table order) of a data file, read through a read-only
// connection of its own, so that the program's own handles are left alone.
// Filling needs no window: laying the page out and printing it is the
// results' part (results/report.h).
#pragma once

#include <QString>

// A template filled in twice: the report itself, and the head that every
// page after the first starts with (the template's `page_head` section;
// empty where the template has none).
struct FilledReport {
    QString body;
    QString page_head;
};

// Fills the template file `template_path` from the data file `db_path`.
// Text from the tables is HTML-escaped; amounts are shown in dollars, and a
// text that already reads as an amount ("$80") as it reads. On failure
// returns nothing and `error` says why, worded to follow "could not be
// printed: ": the template file is missing, unreadable or has an error; the
// data file is missing or cannot be opened; the summary row cannot be read
// or there is none, or the data file is in use by another program (then
// `data_in_use`, when given, is set). The payment rows are needed only by a
// template that lists them (`{{#rows}}`); the file is never created or
// written.
FilledReport fill_report(const QString& template_path, const QString& db_path, QString& error,
                         bool* data_in_use = nullptr);

