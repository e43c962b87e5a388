#include "results/report.h"

#include "results/notes.h"

#include "core/conversions.h"
#include "core/module1.h"

#include <kainjow/mustache.hpp>

#include <QAbstractTextDocumentLayout>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QLocale>
#include <QPainter>
#include <QPixmap>
#include <QPrinter>
#include <QPrinterInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStandardPaths>
#include <QTextDocument>
#include <QWidget>

#include <functional>
#include <map>
#include <optional>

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

// ---------------------------------------------------------------------------
// Reading the tables

using Row = std::map<QString, QVariant>; // field names in lower case

struct TableData {
    std::optional<Row> tervik;     // the summary row, when there is one
    QString tervik_error;          // why it could not be read
    std::vector<Row> schedule;     // the payment rows, in table order
    QString schedule_error;        // why they could not be read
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
                    out.tervik_error = QStringLiteral("the table \"tervik\" could not be read (%1)")
                                           .arg(q.lastError().text());
                else if (q.next())
                    out.tervik = read_row(q);
                else
                    out.tervik_error = QStringLiteral("there are no results to print (the table \"tervik\" is empty)");
            }
            {
                QSqlQuery q(db);
                q.setForwardOnly(true);
                if (!q.exec(QStringLiteral("SELECT * FROM schedule ORDER BY rowid")))
                    out.schedule_error = QStringLiteral("the table \"schedule\" could not be read (%1)")
                                             .arg(q.lastError().text());
                else
                    while (q.next())
                        out.schedule.push_back(read_row(q));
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

std::string s(const QString& q) { return q.toStdString(); }

mu::list notes_list(int paylength)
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
    o["show_subtitle"] = title.startsWith(QStringLiteral("Partial Lump Sum")) && !subtitle.isEmpty();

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

    int paylength = -1;
    if (auto x = as_number(field(r, "paylength")))
        paylength = static_cast<int>(*x);
    o["paylength"] = s(plain(field(r, "paylength")));
    o["is_level"] = paylength == 1;
    o["is_fixed"] = paylength == 2;
    o["is_life"] = paylength == 3;
    o["notes"] = notes_list(paylength);
    o["lump_notes"] = notes_list(0);

    mu::list rows;
    for (const Row& row : t.schedule) {
        rows.push_back(mu::object{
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

QString fill_template(const QString& name, QString& error)
{
    const QString path = template_path(name);
    QFile file(path);
    if (!file.exists()) {
        error = QStringLiteral("its template file %1 is missing").arg(QDir::toNativeSeparators(path));
        return QString();
    }
    if (!file.open(QIODevice::ReadOnly)) {
        error = QStringLiteral("its template file %1 could not be read").arg(QDir::toNativeSeparators(path));
        return QString();
    }
    const std::string text = file.readAll().toStdString();

    mu::mustache tmpl(text);
    if (!tmpl.is_valid()) {
        error = QStringLiteral("its template file %1 has an error (%2)")
                    .arg(QDir::toNativeSeparators(path), QString::fromStdString(tmpl.error_message()));
        return QString();
    }
    tmpl.set_custom_escape([](const std::string& v) {
        return QString::fromStdString(v).toHtmlEscaped().toStdString();
    });

    TableData tables;
    const QString db_error = read_tables(program_dir() + QStringLiteral("/halvoran.db"), tables);
    if (!db_error.isEmpty()) {
        error = db_error;
        return QString();
    }
    if (!tables.tervik) {
        error = tables.tervik_error;
        return QString();
    }
    // Only the schedule reports need the payment rows.
    if (!tables.schedule_error.isEmpty() && text.find("{{#rows}}") != std::string::npos) {
        error = tables.schedule_error;
        return QString();
    }

    const std::string html = tmpl.render(build_data(tables));
    if (!tmpl.is_valid()) {
        error = QStringLiteral("its template file %1 has an error (%2)")
                    .arg(QDir::toNativeSeparators(path), QString::fromStdString(tmpl.error_message()));
        return QString();
    }
    return QString::fromStdString(html);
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

ReportResult output(const QString& name, const QString& doc_name, bool landscape, const PagePainter& paint)
{
    ReportResult res;
    res.name = name;

    QString pdf_reason;
    if (force_pdf_slot()) {
        pdf_reason.clear();
    } else {
        const QPrinterInfo info = QPrinterInfo::defaultPrinter();
        if (info.isNull()) {
            pdf_reason = QStringLiteral("No printer is set up on this computer.");
        } else {
            QPrinter printer(info, QPrinter::HighResolution);
            printer.setDocName(doc_name);
            if (landscape)
                printer.setPageOrientation(QPageLayout::Landscape);
            const QString err = paint(printer);
            if (err.isEmpty() && printer.printerState() != QPrinter::Error) {
                res.outcome = ReportResult::Outcome::Printed;
                return res;
            }
            pdf_reason = QStringLiteral("The printer \"%1\" could not be used.").arg(info.printerName());
        }
    }

    const QString dir = report_output_dir();
    const QString path = QDir(dir).filePath(base_name(name) + QStringLiteral(".pdf"));
    if (!QDir().mkpath(dir)) {
        res.reason = QStringLiteral("the folder %1 for PDF files could not be made").arg(QDir::toNativeSeparators(dir));
        return res;
    }
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);
    printer.setPageSize(QPageSize(QPageSize::Letter));
    printer.setDocName(doc_name);
    printer.setCreator(QStringLiteral("OD/YX"));
    if (landscape)
        printer.setPageOrientation(QPageLayout::Landscape);
    const QString err = paint(printer);
    if (!err.isEmpty() || printer.printerState() == QPrinter::Error || QFileInfo(path).size() == 0) {
        res.reason = QStringLiteral("the PDF file %1 could not be written").arg(QDir::toNativeSeparators(path));
        if (!pdf_reason.isEmpty())
            res.reason = pdf_reason + QStringLiteral(" Then ") + res.reason;
        return res;
    }
    res.outcome = ReportResult::Outcome::SavedAsPdf;
    res.path = path;
    res.reason = pdf_reason;
    return res;
}

// Lays the HTML out on the printer's pages and prints them, with the page
// number at the foot of each page.
QString paint_document(QPrinter& printer, const QString& html)
{
    printer.setPageMargins(QMarginsF(16, 14, 16, 12), QPageLayout::Millimeter);
    QPainter painter;
    if (!painter.begin(&printer))
        return QStringLiteral("the output could not be opened");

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
    const qreal body = page.height() / sy - footer;

    QTextDocument doc;
    doc.documentLayout()->setPaintDevice(&reference);
    QFont font(QStringLiteral("Arial"));
    font.setPointSizeF(10);
    font.setHintingPreference(QFont::PreferNoHinting);
    doc.setDefaultFont(font);
    doc.setDocumentMargin(0);
    doc.setHtml(html);
    doc.setPageSize(QSizeF(width, body));

    const int pages = doc.pageCount();
    QFont foot(QStringLiteral("Arial"));
    foot.setPointSizeF(8);
    for (int i = 0; i < pages; ++i) {
        if (i > 0 && !printer.newPage()) {
            painter.end();
            return QStringLiteral("a new page could not be started");
        }
        painter.save();
        painter.scale(sx, sy);
        painter.translate(0, -i * body);
        const QRectF clip(0, i * body, width, body);
        painter.setClipRect(clip);
        QAbstractTextDocumentLayout::PaintContext ctx;
        ctx.clip = clip;
        ctx.palette.setColor(QPalette::Text, Qt::black);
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

QString paint_pixmap(QPrinter& printer, const QPixmap& pm)
{
    printer.setPageMargins(QMarginsF(12, 12, 12, 12), QPageLayout::Millimeter);
    QPainter painter;
    if (!painter.begin(&printer))
        return QStringLiteral("the output could not be opened");
    const QRectF page = printer.pageRect(QPrinter::DevicePixel);
    QSizeF size = pm.deviceIndependentSize();
    size.scale(page.size(), Qt::KeepAspectRatio);
    const QRectF target(QPointF((page.width() - size.width()) / 2, 0), size);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawPixmap(target, pm, QRectF(pm.rect()));
    if (!painter.end())
        return QStringLiteral("the output could not be finished");
    return QString();
}

bool have_gui()
{
    return qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr;
}

QString document_title(const QString& html, const QString& fallback)
{
    QTextDocument doc;
    doc.setHtml(html);
    const QString t = doc.metaInformation(QTextDocument::DocumentTitle).trimmed();
    return t.isEmpty() ? fallback : t;
}

} // namespace

// ---------------------------------------------------------------------------

QStringList disclaimer_notes(int paylength)
{
    QStringList list{QString::fromLatin1(notes::rates), QString::fromLatin1(notes::change),
                     QString::fromLatin1(notes::estimate), QString::fromLatin1(notes::tax)};
    if (paylength == 1 || paylength == 2 || paylength == 3) {
        list << QString::fromLatin1(notes::periodic);
        if (paylength == 3)
            list << QString::fromLatin1(notes::projection);
        list << QString::fromLatin1(notes::irs);
    }
    return list;
}

void set_report_output_dir(const QString& dir) { output_dir_slot() = dir; }

QString report_output_dir()
{
    if (!output_dir_slot().isEmpty())
        return output_dir_slot();
    QString dir = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (dir.isEmpty())
        dir = QDir::homePath();
    return dir;
}

void set_force_pdf(bool force) { force_pdf_slot() = force; }

ReportResult print_report(const QString& template_name)
{
    ReportResult res;
    res.name = template_name;
    try {
        if (!have_gui()) {
            res.reason = QStringLiteral("printing needs the program's window system");
            return res;
        }
        QString err;
        const QString html = fill_template(template_name, err);
        if (!err.isEmpty()) {
            res.reason = err;
            return res;
        }
        const QString title = document_title(html, base_name(template_name));
        return output(template_name, title, false,
                      [&html](QPrinter& printer) { return paint_document(printer, html); });
    } catch (const std::exception& e) {
        res.outcome = ReportResult::Outcome::Failed;
        res.reason = QStringLiteral("an unexpected error occurred (%1)").arg(QString::fromLocal8Bit(e.what()));
    } catch (...) {
        res.outcome = ReportResult::Outcome::Failed;
        res.reason = QStringLiteral("an unexpected error occurred");
    }
    return res;
}

QString print_reports(const QStringList& names)
{
    std::vector<ReportResult> results;
    for (const QString& n : names)
        results.push_back(print_report(n));
    return report_message(results);
}

ReportResult print_widget_result(QWidget* w, const QString& name)
{
    ReportResult res;
    res.name = name;
    try {
        if (!w) {
            res.reason = QStringLiteral("there is no window to print");
            return res;
        }
        // What grab() takes, at three times the screen's resolution so that
        // the printed page stays sharp.
        const QSize size = w->size();
        if (size.isEmpty()) {
            res.reason = QStringLiteral("the window has no size");
            return res;
        }
        constexpr qreal scale = 3;
        QPixmap pm(size * scale);
        pm.setDevicePixelRatio(scale);
        pm.fill(Qt::white);
        w->render(&pm);
        if (pm.isNull()) {
            res.reason = QStringLiteral("the window could not be captured");
            return res;
        }
        return output(name, base_name(name), pm.width() > pm.height(),
                      [&pm](QPrinter& printer) { return paint_pixmap(printer, pm); });
    } catch (const std::exception& e) {
        res.outcome = ReportResult::Outcome::Failed;
        res.reason = QStringLiteral("an unexpected error occurred (%1)").arg(QString::fromLocal8Bit(e.what()));
    } catch (...) {
        res.outcome = ReportResult::Outcome::Failed;
        res.reason = QStringLiteral("an unexpected error occurred");
    }
    return res;
}

QString print_widget(QWidget* w, const QString& name)
{
    return report_message({print_widget_result(w, name)});
}

QString report_message(const std::vector<ReportResult>& results)
{
    QStringList parts;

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

        bool one_folder = true;
        const QString folder = QFileInfo(pdfs.front()->path).absolutePath();
        for (const ReportResult* r : pdfs)
            one_folder = one_folder && QFileInfo(r->path).absolutePath() == folder;

        if (pdfs.size() == 1) {
            text += QStringLiteral("The report was saved as a PDF file:\n%1")
                        .arg(QDir::toNativeSeparators(pdfs.front()->path));
        } else if (one_folder) {
            text += QStringLiteral("The reports were saved as PDF files in the folder %1:")
                        .arg(QDir::toNativeSeparators(folder));
            for (const ReportResult* r : pdfs)
                text += QStringLiteral("\n") + QFileInfo(r->path).fileName();
        } else {
            text += QStringLiteral("The reports were saved as PDF files:");
            for (const ReportResult* r : pdfs)
                text += QStringLiteral("\n") + QDir::toNativeSeparators(r->path);
        }
        parts << text;
    }

    for (const ReportResult& r : results)
        if (r.outcome == ReportResult::Outcome::Failed)
            parts << QStringLiteral("The report \"%1\" could not be printed: %2.").arg(r.name, r.reason);

    return parts.join(QStringLiteral("\n\n"));
}
