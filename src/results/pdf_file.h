// PDF files of prints: painted under a temporary name in the output folder,
// checked whole and on the disk, then given a name that says what they are
// and when they were made, never replacing a file. A file that is not whole
// is removed, and the error says why.
#pragma once

#include "core/conversions.h"

#include <QString>
#include <functional>

class QPdfWriter;

// Paints a print onto the PDF pages it is given; returns an error text, or
// "" when all was painted.
using PagePainter = std::function<QString(QPdfWriter&)>;

// The name a print goes by: a template's file name without ".rpt"
// ("periodic"), or a window's name; "report" when there is none.
QString print_base_name(const QString& name);

// What a template or window name is called in its PDF file name:
// "periodic.rpt" -> "periodic", "schefix.rpt" -> "schedule",
// "periodic_chart" -> "periodic chart".
QString pdf_label(const QString& name);

// The name a PDF file gets: what it is and the minute it was made, e.g.
// "periodic 2026-12-14 15.04.pdf" for any moment from 15:04:00 to 15:04:59.
QString pdf_file_name(const QString& what, date_t when);

// Gives the finished `file` its name in `dir`: pdf_file_name(what, when),
// with " (2)", " (3)", ... added before ".pdf" where the name is taken. An
// existing file is never replaced. Returns the new path, or "" when no name
// could be given (`error`, when asked for, then holds the system's error
// number, 0 when every name was taken).
QString name_pdf_file(const QString& file, const QString& dir, const QString& what, date_t when, int* error = nullptr);

// Writes a PDF of Letter pages (`landscape` or upright) into `dir`: painted
// into a temporary file, checked whole and flushed to the disk, then named
// by name_pdf_file. Returns its path; on any failure the temporary file is
// removed and `error` says why ("the PDF file ... could not be written
// because the disk is full"). Nothing here asks the print system.
QString write_pdf(const QString& dir, const QString& what, date_t when, bool landscape, const PagePainter& paint,
                  QString& error);

// A whole PDF under a hidden name of its own in a folder, readable and
// writable by its owner only, for the print service to get; the file goes
// with the object.
class PrintCopy {
public:
    PrintCopy() = default;
    PrintCopy(const PrintCopy&) = delete;
    PrintCopy& operator=(const PrintCopy&) = delete;
    ~PrintCopy();
    // Paints the copy into `dir` as write_pdf does; false with `error` saying
    // why when it is not whole.
    bool write(const QString& dir, const QString& what, bool landscape, const PagePainter& paint, QString& error);
    const QString& path() const { return path_; }

private:
    QString path_;
};
