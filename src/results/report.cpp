#include "results/report.h"

#include "core/module1.h"
#include "core/report_data.h"
#include "frame/frmmsg.h"
#include "frame/screen_ui.h"
#include "results/pdf_file.h"

#include <QAbstractTextDocumentLayout>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPicture>
#include <QScopeGuard>
#include <QPdfWriter>
#include <QRegularExpression>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QWidget>

namespace {

// Lays the report out once, at the size of the printer's pages, names the
// job after the document's title and prints the pages, with the page number
// at the foot of each. Every page after the first starts with the page head
// (the report's title and its scenario line); the table headings that the
// layout repeats follow under it. The first page has its own, fuller head,
// so the room of the page head stays free at its foot.
QString paint_document(QPdfWriter& printer, const FilledReport& report, const QString& fallback_title)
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

    const QRectF page = printer.pageLayout().paintRectPixels(printer.resolution());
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
    printer.setTitle(title.isEmpty() ? fallback_title : title);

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
QString paint_picture(QPdfWriter& printer, const QPicture& picture, QSize size, const QString& doc_name)
{
    printer.setTitle(doc_name);
    printer.setResolution(picture.logicalDpiY());
    printer.setPageMargins(QMarginsF(12, 12, 12, 12), QPageLayout::Millimeter);
    QPainter painter;
    if (!painter.begin(&printer))
        return QStringLiteral("the output could not be opened");
    const QRectF page = printer.pageLayout().paintRectPixels(printer.resolution());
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

const QString k_report = QStringLiteral("report");
const QString k_chart = QStringLiteral("chart");

} // namespace

QString report_title(const QString& template_path)
{
    QFile file(template_path);
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    static const QRegularExpression title(QStringLiteral("<title>(.*)</title>"),
                                          QRegularExpression::CaseInsensitiveOption
                                              | QRegularExpression::DotMatchesEverythingOption
                                              | QRegularExpression::InvertedGreedinessOption);
    const QRegularExpressionMatch m = title.match(QString::fromUtf8(file.read(64 * 1024)));
    return m.hasMatch() ? QTextDocumentFragment::fromHtml(m.captured(1)).toPlainText().simplified() : QString();
}

namespace {
// Where a template of the program's "reports" folder lies.
QString template_path(const QString& template_name)
{
    return program_dir() + QStringLiteral("/reports/") + template_name;
}
} // namespace

ReportResult print_report(const QString& template_name, bool* data_in_use)
{
    if (data_in_use)
        *data_in_use = false;
    const QString title = report_title(template_path(template_name));
    ReportResult result = guarded_print(template_name, k_report, [&] {
        ReportResult res;
        res.name = template_name;
        if (!have_gui()) {
            res.reason = QStringLiteral("printing needs the program's window system");
            return res;
        }
        QString err;
        const FilledReport filled =
            fill_report(template_path(template_name), program_dir() + QStringLiteral("/halvoran.db"), err, data_in_use);
        if (!err.isEmpty()) {
            res.reason = err;
            return res;
        }
        const QString fallback = title.isEmpty() ? print_base_name(template_name) : title;
        return print_or_save(template_name, title, k_report, false,
                             [&](QPdfWriter& printer) { return paint_document(printer, filled, fallback); });
    });
    result.title = title;
    return result;
}

std::vector<ReportResult> print_report_results(const QStringList& names)
{
    std::vector<ReportResult> results;
    // A data file another program holds was waited for once: the reports
    // after it are not printed either, and wait no more.
    QString in_use;
    for (const QString& n : names) {
        if (!in_use.isEmpty()) {
            ReportResult held;
            held.name = n;
            held.title = report_title(template_path(n));
            held.reason = in_use;
            results.push_back(held);
            continue;
        }
        bool data_in_use = false;
        results.push_back(print_report(n, &data_in_use));
        if (data_in_use)
            in_use = results.back().reason;
    }
    return results;
}

QString print_reports(const QStringList& names)
{
    return report_message(print_report_results(names));
}

ReportResult print_widget_result(QWidget* w, const QString& name, const QString& title,
                                 const std::function<void()>& recorded)
{
    ReportResult res = guarded_print(name, k_chart, [&] {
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
        const bool captured = recorder.end() && !picture.isNull();
        if (recorded)
            recorded();
        if (!captured) {
            res.reason = QStringLiteral("the window could not be captured");
            return res;
        }
        const QString doc_name = title.isEmpty() ? pdf_label(name) : title;
        return print_or_save(name, doc_name, k_chart, size.width() > size.height(),
                             [&](QPdfWriter& printer) { return paint_picture(printer, picture, size, doc_name); });
    });
    res.title = title.isEmpty() ? pdf_label(name) : title;
    return res;
}

QString print_widget(QWidget* w, const QString& name, const QString& title)
{
    return report_message({print_widget_result(w, name, title)});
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
        names << QStringLiteral("\"%1\"").arg(r->shown());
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
            text += QDir::toNativeSeparators(folders[i]) + QLatin1Char(':');
            for (const ReportResult* r : pdfs)
                if (QFileInfo(r->path).absolutePath() == folders[i])
                    text += QLatin1Char('\n') + QFileInfo(r->path).fileName();
        }
        parts << text;
    }

    // A print that went nowhere: where it was meant for a printer, why it did
    // not go there comes first, then why no PDF file could be made.
    for (const ReportResult& r : results) {
        if (r.outcome != ReportResult::Outcome::Failed)
            continue;
        if (r.note.isEmpty())
            parts << QStringLiteral("The %1 \"%2\" could not be printed: %3.").arg(r.noun, r.shown(), r.reason);
        else
            parts << QStringLiteral("%1 The %2 \"%3\" could not be saved as a PDF file either: %4.")
                         .arg(r.note, r.noun, r.shown(), r.reason);
    }

    return parts.join(QStringLiteral("\n\n"));
}

void print_and_tell(const std::function<std::vector<ReportResult>()>& prints)
{
    // One run at a time: a Print pressed while one runs starts nothing.
    static bool running = false;
    if (running)
        return;
    running = true;
    const auto done = qScopeGuard([] { running = false; });
    QString message;
    try {
        BusyPointer wait;
        PrintRun run;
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
