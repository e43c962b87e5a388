#include "results/report.h"

#include "core/codes.h"
#include "results/notes.h"

#include "frame/frmmsg.h"

#include "core/conversions.h"
#include "core/module1.h"

#include <kainjow/mustache.hpp>

#include <cups/cups.h>

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QLibrary>
#include <QLocale>
#include <QPainter>
#include <QPicture>
#include <QPrinter>
#include <QPrinterInfo>
#include <QRandomGenerator>
#include <QScopeGuard>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStandardPaths>
#include <QTextBoundaryFinder>
#include <QTextDocument>
#include <QWidget>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio> // renameat2
#include <functional>
#include <map>
#include <optional>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

namespace mu = kainjow::mustache;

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

// ---------------------------------------------------------------------------
// Reading the tables

using Row = std::map<QString, QVariant>; // field names in lower case

struct TableData {
    std::optional<Row> tervik; // the summary row, when there is one
    QString tervik_error;      // why it could not be read
    std::vector<Row> schedule; // the payment rows, in table order
    QString schedule_error;    // why they could not be read
};

Row read_row(const QSqlQuery& q)
{
    Row row;
    const QSqlRecord rec = q.record();
    for (int i = 0; i < rec.count(); ++i)
        row[rec.fieldName(i).toLower()] = q.value(i);
    return row;
}

// Reads both tables through a read-only connection of our own, so that the
// program's own handles are left alone. Returns an error text when the file
// cannot be opened at all.
QString read_tables(const QString& path, TableData& out)
{
    if (!QFileInfo(path).isFile())
        return QStringLiteral("the data file %1 is missing").arg(QDir::toNativeSeparators(path));

    static int counter = 0;
    const QString name = QStringLiteral("odyx_report_%1").arg(++counter);
    QString error;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(path);
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY;QSQLITE_BUSY_TIMEOUT=5000"));
        if (!db.open()) {
            error = QStringLiteral("the data file %1 could not be opened (%2)")
                        .arg(QDir::toNativeSeparators(path), db.lastError().text());
        } else {
            {
                QSqlQuery q(db);
                if (!q.exec(QStringLiteral("SELECT * FROM tervik ORDER BY rowid LIMIT 1")))
                    out.tervik_error =
                        QStringLiteral("the table \"tervik\" could not be read (%1)").arg(q.lastError().text());
                else if (q.next())
                    out.tervik = read_row(q);
                else if (q.lastError().isValid())
                    out.tervik_error =
                        QStringLiteral("the table \"tervik\" could not be read (%1)").arg(q.lastError().text());
                else
                    out.tervik_error = QStringLiteral("there are no results to print (the table \"tervik\" is empty)");
            }
            {
                QSqlQuery q(db);
                q.setForwardOnly(true);
                if (!q.exec(QStringLiteral("SELECT * FROM schedule ORDER BY rowid")))
                    out.schedule_error =
                        QStringLiteral("the table \"schedule\" could not be read (%1)").arg(q.lastError().text());
                else {
                    while (q.next())
                        out.schedule.push_back(read_row(q));
                    // A step that failed is no end of the rows.
                    if (q.lastError().isValid()) {
                        out.schedule.clear();
                        out.schedule_error =
                            QStringLiteral("the table \"schedule\" could not be read (%1)").arg(q.lastError().text());
                    }
                }
            }
            db.close();
        }
    }
    QSqlDatabase::removeDatabase(name);
    return error;
}

// ---------------------------------------------------------------------------
// Field texts

QVariant field(const Row& row, const char* name)
{
    auto it = row.find(QString::fromLatin1(name));
    return it == row.end() ? QVariant() : it->second;
}

// A number held by the field: a numeric value, or a text that is a plain
// number (no dollar sign, no grouping).
std::optional<double> as_number(const QVariant& v)
{
    if (v.isNull() || !v.isValid())
        return std::nullopt;
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::Bool:
        return v.toDouble();
    default:
        break;
    }
    bool ok = false;
    const double x = QLocale::c().toDouble(v.toString().trimmed(), &ok);
    if (ok)
        return x;
    return std::nullopt;
}

// A whole number or a text as it reads: 240, "January", "2010".
QString plain(const QVariant& v)
{
    if (v.isNull() || !v.isValid())
        return QString();
    if (auto x = as_number(v))
        return plain_text(*x).trimmed();
    return v.toString().trimmed();
}

// An amount in the given pattern; a text that is not a plain number (one
// already formatted, such as "$80") is shown as it reads.
QString money(const QVariant& v, const QString& pattern)
{
    if (v.isNull() || !v.isValid())
        return QString();
    if (auto x = as_number(v))
        return fmt(*x, pattern).trimmed();
    return v.toString().trimmed();
}

const QString k_balance = QStringLiteral("$###,###,##0.00");
const QString k_amount = QStringLiteral("$###,##0.00");
const QString k_fee = QStringLiteral("$##0");

std::string s(const QString& q)
{
    return q.toStdString();
}

mu::list notes_list(paylength_code paylength)
{
    mu::list l;
    for (const QString& n : disclaimer_notes(paylength))
        l.push_back(mu::object{{"text", s(n)}});
    return l;
}

mu::data build_data(const TableData& t)
{
    const Row& r = *t.tervik;
    mu::object o;

    const QString title = field(r, "dtitle").toString().trimmed();
    const QString subtitle = field(r, "dsubtitle").toString().trimmed();
    o["title"] = s(title);
    o["subtitle"] = s(subtitle);
    // The sub-title belongs to the partial lump sum result only; after a
    // periodic result the field still holds an older one.
    const bool partial = title.startsWith(QStringLiteral("Partial Lump Sum")) && !subtitle.isEmpty();
    o["show_subtitle"] = partial;
    // The method of distribution and how often it pays, for the scenario
    // line at the head of every page: "Periodic Payments - Monthly", or
    // "Partial Lump Sum + Remaining Paid Monthly".
    o["method"] = s(partial ? QStringLiteral("Partial ") + subtitle.simplified() : title);

    o["curvalue"] = s(money(field(r, "curvalue"), k_balance));
    o["startvalue"] = s(money(field(r, "startvalue"), k_balance));
    o["scndvalue"] = s(money(field(r, "scndvalue"), k_balance));
    o["partial"] = s(money(field(r, "partial"), k_balance));
    o["fixamount"] = s(money(field(r, "fixamount"), k_balance));
    o["totalvalue"] = s(money(field(r, "totalvalue"), k_balance));
    o["fee"] = s(money(field(r, "fee"), k_fee));
    o["frstdate"] = s(field(r, "frstdate").toString().trimmed());
    o["scnddate"] = s(field(r, "scnddate").toString().trimmed());
    o["payments"] = s(plain(field(r, "payments")));

    const QVariant rate = field(r, "rate");
    QString rate_text = rate.toString().trimmed();
    if (rate.typeId() != QMetaType::QString && !rate.isNull())
        if (auto x = as_number(rate))
            rate_text = num_text(*x).trimmed() + QStringLiteral("%");
    o["rate"] = s(rate_text);

    paylength_code paylength = paylength_code::none;
    if (auto x = as_number(field(r, "paylength")))
        paylength = paylength_from_value(static_cast<int>(*x));
    o["paylength"] = s(plain(field(r, "paylength")));
    o["is_level"] = paylength == paylength_code::number_of_payments;
    o["is_fixed"] = paylength == paylength_code::dollar_amount;
    o["is_life"] = paylength == paylength_code::life_expectancy;
    o["notes"] = notes_list(paylength);
    o["lump_notes"] = notes_list(paylength_code::none);

    mu::list rows;
    rows.reserve(t.schedule.size());
    for (std::size_t i = 0; i < t.schedule.size(); ++i) {
        const Row& row = t.schedule[i];
        rows.push_back(mu::object{
            {"last", i + 1 == t.schedule.size()}, // the last row also has the rule below it
            {"number", s(plain(field(row, "number")))},
            {"remaining", s(plain(field(row, "remaining")))},
            {"startbalance", s(money(field(row, "startbalance"), k_balance))},
            {"payment", s(money(field(row, "payment"), k_amount))},
            {"remainbalance", s(money(field(row, "remainbalance"), k_balance))},
            {"month", s(plain(field(row, "month")))},
            {"year", s(plain(field(row, "year")))},
        });
    }
    o["rows"] = rows;
    o["has_rows"] = !t.schedule.empty();
    o["row_count"] = s(QString::number(t.schedule.size()));
    if (!t.schedule.empty()) {
        auto period = [](const Row& row) {
            return plain(field(row, "month")) + QStringLiteral(", ") + plain(field(row, "year"));
        };
        o["first_period"] = s(period(t.schedule.front()));
        o["last_period"] = s(period(t.schedule.back()));
    }
    return mu::data(o);
}

QString template_path(const QString& name)
{
    return program_dir() + QStringLiteral("/reports/") + name;
}

// A template filled in twice: the report itself, and the head that every
// page after the first starts with (the template's `page_head` section;
// empty where the template has none).
struct FilledReport {
    QString body;
    QString page_head;
};

FilledReport fill_template(const QString& name, QString& error)
{
    const QString path = template_path(name);
    QFile file(path);
    if (!file.exists()) {
        error = QStringLiteral("its template file %1 is missing").arg(QDir::toNativeSeparators(path));
        return {};
    }
    if (!file.open(QIODevice::ReadOnly)) {
        error = QStringLiteral("its template file %1 could not be read").arg(QDir::toNativeSeparators(path));
        return {};
    }
    const std::string text = file.readAll().toStdString();

    mu::mustache tmpl(text);
    if (!tmpl.is_valid()) {
        error = QStringLiteral("its template file %1 has an error (%2)")
                    .arg(QDir::toNativeSeparators(path), QString::fromStdString(tmpl.error_message()));
        return {};
    }
    tmpl.set_custom_escape(
        [](const std::string& v) { return QString::fromStdString(v).toHtmlEscaped().toStdString(); });

    TableData tables;
    const QString db_error = read_tables(program_dir() + QStringLiteral("/halvoran.db"), tables);
    if (!db_error.isEmpty()) {
        error = db_error;
        return {};
    }
    if (!tables.tervik) {
        error = tables.tervik_error;
        return {};
    }
    // Only the schedule reports need the payment rows.
    if (!tables.schedule_error.isEmpty() && text.find("{{#rows}}") != std::string::npos) {
        error = tables.schedule_error;
        return {};
    }

    mu::data data = build_data(tables);
    data.set("page_head", mu::data(false));
    const std::string html = tmpl.render(data);
    data.set("page_head", mu::data(true));
    const std::string head = tmpl.is_valid() ? tmpl.render(data) : std::string();
    if (!tmpl.is_valid()) {
        error = QStringLiteral("its template file %1 has an error (%2)")
                    .arg(QDir::toNativeSeparators(path), QString::fromStdString(tmpl.error_message()));
        return {};
    }
    return {QString::fromStdString(html), QString::fromStdString(head)};
}

// ---------------------------------------------------------------------------
// Output: the default printer, else a PDF file

using PagePainter = std::function<QString(QPrinter&)>; // returns an error text or ""

QString base_name(const QString& name)
{
    QString n = QFileInfo(name).fileName();
    if (n.endsWith(QStringLiteral(".rpt"), Qt::CaseInsensitive))
        n.chop(4);
    if (n.isEmpty())
        n = QStringLiteral("report");
    return n;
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

using Painter = std::function<QString(QPrinter&)>; // fills the printer; returns an error text or ""

// ---------------------------------------------------------------------------
// PDF files: painted under a temporary name, checked whole, then named

QByteArray encoded(const QString& path)
{
    return QFile::encodeName(path);
}

QString native(const QString& path)
{
    return QDir::toNativeSeparators(path);
}

// Why the system refused to write a file, in plain words.
QString write_cause(int err)
{
    switch (err) {
    case ENOSPC:
    case EDQUOT:
    case EFBIG: // the file may grow no further here
        return QStringLiteral("the disk is full");
    case EACCES:
    case EPERM:
    case EROFS:
        return QStringLiteral("the folder cannot be written");
    case ENOENT:
    case ENOTDIR:
        return QStringLiteral("the folder does not exist");
    case ENAMETOOLONG:
        return QStringLiteral("the name of the file is too long");
    default:
        return QStringLiteral("the disk could not be written");
    }
}

class FileHandle {
public:
    FileHandle() = default;
    FileHandle(const FileHandle&) = delete;
    FileHandle& operator=(const FileHandle&) = delete;
    ~FileHandle()
    {
        if (fd >= 0)
            ::close(fd);
    }
    int fd = -1;
};

// Makes a new, empty file in `dir` for a PDF in the making, named with a
// leading dot so that it stays out of sight until it is whole. Returns its
// path, or "" with errno telling why.
QString make_temporary_file(const QString& dir, const QString& what, FileHandle& file)
{
    for (int attempt = 0; attempt < 100; ++attempt) {
        const QString path =
            QDir(dir).filePath(QStringLiteral(".%1 %2.part")
                                   .arg(what)
                                   .arg(QRandomGenerator::global()->generate(), 8, 16, QLatin1Char('0')));
        file.fd = ::open(encoded(path).constData(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (file.fd >= 0)
            return path;
        if (errno != EEXIST)
            return QString();
    }
    return QString();
}

// Whether the file holds a whole PDF: its header, and at its end the
// trailer, "startxref" with the place of the cross-reference table, which
// is found there, then "%%EOF".
bool is_whole_pdf(int fd)
{
    struct stat st {};
    if (::fstat(fd, &st) != 0 || st.st_size < 64)
        return false;
    char head[5];
    if (::pread(fd, head, sizeof head, 0) != sizeof head || QByteArray(head, sizeof head) != "%PDF-")
        return false;
    const off_t tail_size = std::min<off_t>(st.st_size, 2048);
    QByteArray tail(tail_size, '\0');
    if (::pread(fd, tail.data(), tail_size, st.st_size - tail_size) != tail_size)
        return false;
    tail = tail.trimmed();
    const qsizetype start = tail.lastIndexOf("startxref");
    if (!tail.endsWith("%%EOF") || start < 0 || !tail.left(start).contains("trailer"))
        return false;
    bool ok = false;
    const qint64 xref = tail.mid(start + 9, tail.size() - 5 - start - 9).trimmed().toLongLong(&ok);
    if (!ok || xref <= 0 || xref >= st.st_size)
        return false;
    char word[4];
    return ::pread(fd, word, sizeof word, xref) == sizeof word && QByteArray(word, sizeof word) == "xref";
}

// Why a file was not written whole, where the painter cannot tell: what the
// system answers when the file is made to grow once more (a full disk
// refuses at once). 0 when it grows.
int growth_error(int fd)
{
    static const QByteArray zeros(64 * 1024, '\0');
    struct stat st {};
    if (::fstat(fd, &st) != 0)
        return errno;
    off_t at = st.st_size;
    for (int i = 0; i < 16; ++i) {
        const ssize_t n = ::pwrite(fd, zeros.constData(), std::size_t(zeros.size()), at);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return errno;
        }
        at += n;
    }
    return ::fsync(fd) == 0 ? 0 : errno;
}

// Writes the folder's entries to the disk, so that the new name lasts.
void sync_folder(const QString& dir)
{
    FileHandle folder;
    folder.fd = ::open(encoded(dir).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder.fd >= 0)
        ::fsync(folder.fd);
}

// Writes a PDF into `dir`: painted into a temporary file, checked whole and
// flushed to the disk, then given its name without replacing any file.
// Returns its path; on any failure the temporary file is removed and
// `error` says why.
QString write_pdf(const QString& dir, const QString& what, date_t when, bool landscape, const Painter& paint,
                  QString& error)
{
    const auto failed = [&](const QString& text, int err) {
        error = err != 0 ? QStringLiteral("%1 because %2").arg(text, write_cause(err)) : text;
        return QString();
    };
    const QString no_file = QStringLiteral("no new PDF file could be made in the folder %1").arg(native(dir));
    FileHandle file;
    const QString temporary = make_temporary_file(dir, what, file);
    if (temporary.isEmpty())
        return failed(no_file, errno);
    bool named = false;
    const auto remove_temporary = qScopeGuard([&] {
        if (!named)
            ::unlink(encoded(temporary).constData());
    });

    const QString not_written = QStringLiteral("the PDF file %1 could not be written")
                                    .arg(native(QDir(dir).filePath(pdf_file_name(what, when))));
    QString painted;
    bool printer_failed = false;
    {
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(temporary);
        printer.setPageSize(QPageSize(QPageSize::Letter));
        printer.setCreator(QStringLiteral("OD/YX"));
        if (landscape)
            printer.setPageOrientation(QPageLayout::Landscape);
        painted = paint(printer);
        printer_failed = printer.printerState() == QPrinter::Error;
    }
    if (!painted.isEmpty() || printer_failed) {
        const int err = growth_error(file.fd);
        return failed(err != 0 || painted.isEmpty() ? not_written : not_written + QStringLiteral(" (%1)").arg(painted),
                      err);
    }
    // The painter does not hear of a write the disk refused: the file itself
    // must be whole, and on the disk.
    if (::fsync(file.fd) != 0)
        return failed(not_written, errno);
    if (!is_whole_pdf(file.fd))
        return failed(not_written, growth_error(file.fd));

    int err = 0;
    const QString path = name_pdf_file(temporary, dir, what, when, &err);
    if (path.isEmpty())
        return failed(no_file, err);
    named = true;
    sync_folder(dir);
    return path;
}

ReportResult output(const QString& name, const QString& noun, bool landscape, const Painter& paint)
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

// Lays the report out once, at the size of the printer's pages, names the
// job after the document's title and prints the pages, with the page number
// at the foot of each. Every page after the first starts with the page head
// (the report's title and its scenario line); the table headings that the
// layout repeats follow under it. The first page has its own, fuller head,
// so the room of the page head stays free at its foot.
QString paint_document(QPrinter& printer, const FilledReport& report, const QString& fallback_title)
{
    printer.setPageMargins(QMarginsF(16, 14, 16, 12), QPageLayout::Millimeter);

    // The document is laid out at 96 dots per inch, where the lengths of the
    // style sheets and the font sizes agree, and scaled to the printer.
    constexpr qreal layout_dpi = 96;
    QImage reference(1, 1, QImage::Format_RGB32);
    reference.setDotsPerMeterX(qRound(layout_dpi / 0.0254));
    reference.setDotsPerMeterY(qRound(layout_dpi / 0.0254));
    const qreal sx = printer.logicalDpiX() / layout_dpi;
    const qreal sy = printer.logicalDpiY() / layout_dpi;

    const QRectF page = printer.pageRect(QPrinter::DevicePixel);
    const qreal width = page.width() / sx;
    const qreal footer = layout_dpi * 0.35;

    QFont font(QStringLiteral("Arial"));
    font.setPointSizeF(10);
    font.setHintingPreference(QFont::PreferNoHinting);
    auto prepare = [&](QTextDocument& d) {
        d.documentLayout()->setPaintDevice(&reference);
        d.setDefaultFont(font);
        d.setDocumentMargin(0);
    };

    QTextDocument head;
    prepare(head);
    head.setTextWidth(width);
    head.setHtml(report.page_head);
    const qreal head_height = head.isEmpty() || head.toPlainText().trimmed().isEmpty() ? 0 : head.size().height();
    const qreal body = page.height() / sy - footer - head_height;

    QTextDocument doc;
    prepare(doc);
    // The page size first, so that the HTML is laid out only once.
    doc.setPageSize(QSizeF(width, body));
    doc.setHtml(report.body);
    const QString title = doc.metaInformation(QTextDocument::DocumentTitle).trimmed();
    printer.setDocName(title.isEmpty() ? fallback_title : title);

    QPainter painter;
    if (!painter.begin(&printer))
        return QStringLiteral("the output could not be opened");
    const int pages = doc.pageCount();
    QFont foot(QStringLiteral("Arial"));
    foot.setPointSizeF(8);
    QAbstractTextDocumentLayout::PaintContext ctx;
    ctx.palette.setColor(QPalette::Text, Qt::black);
    for (int i = 0; i < pages; ++i) {
        if (i > 0 && !printer.newPage()) {
            painter.end();
            return QStringLiteral("a new page could not be started");
        }
        const qreal top = i > 0 ? head_height : 0;
        if (i > 0 && head_height > 0) {
            painter.save();
            painter.scale(sx, sy);
            ctx.clip = QRectF(0, 0, width, head_height);
            painter.setClipRect(ctx.clip);
            head.documentLayout()->draw(&painter, ctx);
            painter.restore();
        }

        painter.save();
        painter.scale(sx, sy);
        painter.translate(0, top - i * body);
        ctx.clip = QRectF(0, i * body, width, body);
        painter.setClipRect(ctx.clip);
        doc.documentLayout()->draw(&painter, ctx);
        painter.restore();

        painter.save();
        painter.setFont(foot);
        painter.setPen(Qt::black);
        painter.drawText(QRectF(0, page.height() - footer * sy, page.width(), footer * sy),
                         Qt::AlignHCenter | Qt::AlignBottom, QStringLiteral("Page %1 of %2").arg(i + 1).arg(pages));
        painter.restore();
    }
    if (!painter.end())
        return QStringLiteral("the output could not be finished");
    return QString();
}

// True where a sibling laid over `child` later hides it whole.
bool covered(const QWidget& child, const QObjectList& siblings, qsizetype index)
{
    for (qsizetype i = index + 1; i < siblings.size(); ++i) {
        const auto* over = qobject_cast<const QWidget*>(siblings[i]);
        if (over && !over->isHidden() && over->autoFillBackground() && over->geometry().contains(child.geometry()))
            return true;
    }
    return false;
}

// Records a window as it paints itself, child by child in the order they lie
// on each other; a child that a box laid over it hides whole is left out, so
// that nothing on the page lies under something else.
void record_window(QPainter& painter, QWidget& w)
{
    w.render(&painter, QPoint(), QRegion(), QWidget::DrawWindowBackground);
    const QObjectList& children = w.children();
    for (qsizetype i = 0; i < children.size(); ++i) {
        auto* child = qobject_cast<QWidget*>(children[i]);
        if (!child || child->isHidden() || child->isWindow() || covered(*child, children, i))
            continue;
        child->render(&painter, child->pos(), QRegion(), QWidget::DrawWindowBackground | QWidget::DrawChildren);
    }
}

// Draws a recorded window on one page, scaled to fit, at the top and centred
// across. The printer works at the resolution the window was recorded at, so
// that its fonts keep their sizes; what reaches the page is the window's own
// drawing (lines, shapes and text), sharp at any size.
QString paint_picture(QPrinter& printer, const QPicture& picture, QSize size, const QString& doc_name)
{
    printer.setDocName(doc_name);
    printer.setResolution(picture.logicalDpiY());
    printer.setPageMargins(QMarginsF(12, 12, 12, 12), QPageLayout::Millimeter);
    QPainter painter;
    if (!painter.begin(&printer))
        return QStringLiteral("the output could not be opened");
    const QRectF page = printer.pageRect(QPrinter::DevicePixel);
    QSizeF fit(size);
    fit.scale(page.size(), Qt::KeepAspectRatio);
    painter.translate((page.width() - fit.width()) / 2, 0);
    painter.scale(fit.width() / size.width(), fit.height() / size.height());
    painter.setClipRect(QRect(QPoint(0, 0), size));
    painter.drawPicture(0, 0, picture);
    if (!painter.end())
        return QStringLiteral("the output could not be finished");
    return QString();
}

bool have_gui()
{
    return qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr;
}

// Runs one print; whatever is thrown becomes a failure with its reason.
ReportResult guarded_print(const QString& name, const QString& noun, const std::function<ReportResult()>& print)
{
    ReportResult res;
    res.name = name;
    res.noun = noun;
    try {
        return print();
    } catch (const std::exception& e) {
        res.reason = QStringLiteral("an unexpected error occurred (%1)").arg(QString::fromLocal8Bit(e.what()));
    } catch (...) {
        res.reason = QStringLiteral("an unexpected error occurred");
    }
    return res;
}

struct WaitPointer {
    WaitPointer() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitPointer() { QApplication::restoreOverrideCursor(); }
    WaitPointer(const WaitPointer&) = delete;
    WaitPointer& operator=(const WaitPointer&) = delete;
};

const QString k_report = QStringLiteral("report");
const QString k_chart = QStringLiteral("chart");

} // namespace

// ---------------------------------------------------------------------------

QStringList disclaimer_notes(paylength_code paylength)
{
    QStringList list{QString::fromLatin1(notes::rates), QString::fromLatin1(notes::change),
                     QString::fromLatin1(notes::estimate), QString::fromLatin1(notes::tax)};
    if (paylength == paylength_code::number_of_payments || paylength == paylength_code::dollar_amount
        || paylength == paylength_code::life_expectancy) {
        list << QString::fromLatin1(notes::periodic);
        if (paylength == paylength_code::life_expectancy)
            list << QString::fromLatin1(notes::projection);
        list << QString::fromLatin1(notes::irs);
    }
    return list;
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

ReportResult print_report(const QString& template_name)
{
    return guarded_print(template_name, k_report, [&] {
        ReportResult res;
        res.name = template_name;
        if (!have_gui()) {
            res.reason = QStringLiteral("printing needs the program's window system");
            return res;
        }
        QString err;
        const FilledReport filled = fill_template(template_name, err);
        if (!err.isEmpty()) {
            res.reason = err;
            return res;
        }
        const QString fallback = base_name(template_name);
        return output(template_name, k_report, false,
                      [&](QPrinter& printer) { return paint_document(printer, filled, fallback); });
    });
}

std::vector<ReportResult> print_report_results(const QStringList& names)
{
    std::vector<ReportResult> results;
    for (const QString& n : names)
        results.push_back(print_report(n));
    return results;
}

QString print_reports(const QStringList& names)
{
    return report_message(print_report_results(names));
}

ReportResult print_widget_result(QWidget* w, const QString& name)
{
    return guarded_print(name, k_chart, [&] {
        ReportResult res;
        res.name = name;
        res.noun = k_chart;
        if (!w) {
            res.reason = QStringLiteral("there is no window to print");
            return res;
        }
        // The window's drawing, recorded as it paints itself: the page gets
        // its lines and texts, not an image of them.
        const QSize size = w->size();
        if (size.isEmpty()) {
            res.reason = QStringLiteral("the window has no size");
            return res;
        }
        QPicture picture;
        QPainter recorder;
        if (!recorder.begin(&picture)) {
            res.reason = QStringLiteral("the window could not be captured");
            return res;
        }
        recorder.fillRect(QRect(QPoint(0, 0), size), Qt::white);
        record_window(recorder, *w);
        if (!recorder.end() || picture.isNull()) {
            res.reason = QStringLiteral("the window could not be captured");
            return res;
        }
        const QString doc_name = base_name(name);
        return output(name, k_chart, size.width() > size.height(),
                      [&](QPrinter& printer) { return paint_picture(printer, picture, size, doc_name); });
    });
}

QString print_widget(QWidget* w, const QString& name)
{
    return report_message({print_widget_result(w, name)});
}

// ---------------------------------------------------------------------------
// The printer's state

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
} // namespace

namespace {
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

// ---------------------------------------------------------------------------
// PDF file names

QString pdf_label(const QString& name)
{
    const QString base = base_name(name).toLower();
    static const std::map<QString, QString> labels = {
        {QStringLiteral("lumpsum"), QStringLiteral("lump sum")},
        {QStringLiteral("partial"), QStringLiteral("partial lump sum")},
        {QStringLiteral("periodic"), QStringLiteral("periodic")},
        {QStringLiteral("schedule"), QStringLiteral("schedule")},
        {QStringLiteral("schefix"), QStringLiteral("schedule")},
        {QStringLiteral("schelife"), QStringLiteral("schedule")},
    };
    if (auto it = labels.find(base); it != labels.end())
        return it->second;
    QString label = base_name(name);
    label.replace(QLatin1Char('_'), QLatin1Char(' '));
    // Only what a file name may hold on every system.
    for (QChar& c : label)
        if (QStringLiteral("/\\:*?\"<>|").contains(c) || c.unicode() < 32)
            c = QLatin1Char(' ');
    label = label.simplified();
    return label.isEmpty() ? QStringLiteral("report") : label;
}

QString pdf_file_name(const QString& what, date_t when)
{
    // The clock's days since 30 December 1899, the time of day as a fraction.
    const double day = std::floor(when);
    const qint64 minutes = qRound64((when - day) * 24 * 60);
    const QDateTime stamp(QDate(1899, 12, 30).addDays(qint64(day)), QTime(0, 0));
    return QStringLiteral("%1 %2.pdf")
        .arg(what, stamp.addSecs(minutes * 60).toString(QStringLiteral("yyyy-MM-dd HH.mm")));
}

QString name_pdf_file(const QString& file, const QString& dir, const QString& what, date_t when, int* error)
{
    const QString first = pdf_file_name(what, when);
    const QString stem = first.chopped(4); // without ".pdf"
    const QByteArray from = encoded(file);
    int err = EEXIST;
    for (int n = 1; n < 1000 && err == EEXIST; ++n) {
        const QString path = QDir(dir).filePath(n == 1 ? first : QStringLiteral("%1 (%2).pdf").arg(stem).arg(n));
        const QByteArray to = encoded(path);
        // Never over an existing file: the rename fails where the name is taken.
        if (::renameat2(AT_FDCWD, from.constData(), AT_FDCWD, to.constData(), RENAME_NOREPLACE) == 0)
            return path;
        err = errno;
        if (err == EINVAL || err == ENOSYS || err == EOPNOTSUPP) {
            // A file system without that rename: a second name, which is never
            // made over an existing file either, then the first name goes.
            if (::link(from.constData(), to.constData()) == 0) {
                ::unlink(from.constData());
                return path;
            }
            err = errno;
        }
    }
    if (error)
        *error = err == EEXIST ? 0 : err;
    return QString();
}

QString unbroken(const QString& text)
{
    // Blanks become no-break spaces; wherever the line breaker would still
    // break, a word joiner holds the two sides together.
    QString kept = text;
    kept.replace(QLatin1Char(' '), QChar(0x00A0));
    QTextBoundaryFinder finder(QTextBoundaryFinder::Line, kept);
    QString out;
    qsizetype from = 0;
    for (qsizetype at = finder.toNextBoundary(); at > 0 && at < kept.size(); at = finder.toNextBoundary()) {
        out += kept.mid(from, at - from);
        out += QChar(0x2060);
        from = at;
    }
    out += kept.mid(from);
    return out;
}

// ---------------------------------------------------------------------------
// The closing message

namespace {
// What the messages call a group of prints: their noun where they share it.
QString common_noun(const std::vector<const ReportResult*>& group)
{
    for (const ReportResult* r : group)
        if (r->noun != group.front()->noun)
            return k_report;
    return group.empty() ? k_report : group.front()->noun;
}

// "periodic.rpt"; "periodic.rpt" and "schedule.rpt"; "a", "b" and "c".
QString quoted_names(const std::vector<const ReportResult*>& group)
{
    QStringList names;
    for (const ReportResult* r : group)
        names << QStringLiteral("\"%1\"").arg(r->name);
    if (names.size() < 2)
        return names.join(QString());
    const QString last = names.takeLast();
    return names.join(QStringLiteral(", ")) + QStringLiteral(" and ") + last;
}
} // namespace

QString report_message(const std::vector<ReportResult>& results)
{
    QStringList parts;

    // Where not every print went to the printer, the ones that did.
    std::vector<const ReportResult*> printed;
    for (const ReportResult& r : results)
        if (r.outcome == ReportResult::Outcome::Printed)
            printed.push_back(&r);
    if (!printed.empty() && printed.size() < results.size()) {
        const QString noun = common_noun(printed);
        parts << (printed.size() == 1 ? QStringLiteral("The %1 %2 was printed.").arg(noun, quoted_names(printed))
                                      : QStringLiteral("The %1s %2 were printed.").arg(noun, quoted_names(printed)));
    }

    // Notes on prints that went to the printer: those that wait in a stopped
    // printer's queue, counted by printer, then any other.
    QStringList notes;
    QStringList stopped;
    for (const ReportResult* r : printed)
        if (!r->waits_on.isEmpty() && !stopped.contains(r->waits_on))
            stopped << r->waits_on;
    for (const QString& printer : stopped) {
        std::vector<const ReportResult*> waiting;
        for (const ReportResult* r : printed)
            if (r->waits_on == printer)
                waiting.push_back(r);
        notes << queue_note(printer, common_noun(waiting), int(waiting.size()));
    }
    for (const ReportResult* r : printed)
        if (r->waits_on.isEmpty() && !r->reason.isEmpty() && !notes.contains(r->reason))
            notes << r->reason;
    if (!notes.isEmpty())
        parts << notes.join(QLatin1Char(' '));

    std::vector<const ReportResult*> pdfs;
    for (const ReportResult& r : results)
        if (r.outcome == ReportResult::Outcome::SavedAsPdf)
            pdfs.push_back(&r);
    if (!pdfs.empty()) {
        QStringList reasons;
        for (const ReportResult* r : pdfs)
            if (!r->reason.isEmpty() && !reasons.contains(r->reason))
                reasons << r->reason;
        QString text = reasons.join(QLatin1Char(' '));
        if (!text.isEmpty())
            text += QLatin1Char(' ');

        const QString noun = common_noun(pdfs);
        if (pdfs.size() == 1)
            text += QStringLiteral("The %1 was saved as a PDF file").arg(noun);
        else
            text += QStringLiteral("The %1s were saved as PDF files").arg(noun);

        // The files by folder, in order: the folder on a line of its own,
        // then each file name on its own line.
        QStringList folders;
        for (const ReportResult* r : pdfs) {
            const QString folder = QFileInfo(r->path).absolutePath();
            if (!folders.contains(folder))
                folders << folder;
        }
        for (int i = 0; i < folders.size(); ++i) {
            text += i == 0 ? QStringLiteral(" in the folder\n") : QStringLiteral("\nand in the folder\n");
            text += unbroken(QDir::toNativeSeparators(folders[i])) + QLatin1Char(':');
            for (const ReportResult* r : pdfs)
                if (QFileInfo(r->path).absolutePath() == folders[i])
                    text += QLatin1Char('\n') + unbroken(QFileInfo(r->path).fileName());
        }
        parts << text;
    }

    for (const ReportResult& r : results)
        if (r.outcome == ReportResult::Outcome::Failed)
            parts << QStringLiteral("The %1 \"%2\" could not be printed: %3.").arg(r.noun, r.name, r.reason);

    return parts.join(QStringLiteral("\n\n"));
}

void print_and_tell(const std::function<std::vector<ReportResult>()>& prints)
{
    QString message;
    try {
        WaitPointer wait;
        message = report_message(prints());
    } catch (const std::exception& e) {
        message = QStringLiteral("Nothing could be printed: an unexpected error occurred (%1).")
                      .arg(QString::fromLocal8Bit(e.what()));
    } catch (...) {
        message = QStringLiteral("Nothing could be printed: an unexpected error occurred.");
    }
    if (!message.isEmpty())
        show_message(message);
}
