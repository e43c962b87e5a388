#include "frame/help.h"

#include "frame/images.h"
#include "frame/mdifrmd.h"

#include <QFileInfo>
#include <QPointer>
#include <QScreen>
#include <QTextBrowser>
#include <QUrl>

namespace {
QPointer<QTextBrowser>& window_slot()
{
    static QPointer<QTextBrowser> window;
    return window;
}
} // namespace

void show_help(const QString& helpfile, int context)
{
    QPointer<QTextBrowser>& w = window_slot();
    if (!w) {
        w = new QTextBrowser();
        w->setAttribute(Qt::WA_DeleteOnClose);
        w->setObjectName(QStringLiteral("helpwindow"));
        w->setWindowTitle(QStringLiteral("OD/YX Help"));
        w->setWindowIcon(program_icon());
        w->setOpenExternalLinks(false);
        w->resize(560, 520);
        // Beside the main window where the screen has room, else over it.
        const QRect main = main_window().frameGeometry();
        QPoint place = main.topRight() + QPoint(8, 0);
        if (QScreen* scr = main_window().screen()) {
            const QRect avail = scr->availableGeometry();
            if (place.x() + w->width() > avail.right())
                place.setX(std::max(avail.left(), avail.right() - w->width()));
            place.setY(std::clamp(place.y(), avail.top(), std::max(avail.top(), avail.bottom() - w->height())));
        }
        w->move(place);
    }
    QUrl url = QUrl::fromLocalFile(QFileInfo(helpfile).absoluteFilePath());
    url.setFragment(context == 0 ? QStringLiteral("contents") : QStringLiteral("topic%1").arg(context));
    if (!QFileInfo::exists(helpfile))
        w->setHtml(QStringLiteral("<p>The help file %1 could not be found.</p>").arg(helpfile.toHtmlEscaped()));
    else
        w->setSource(url);
    w->show();
    w->raise();
    w->activateWindow();
}

QTextBrowser* help_window()
{
    return window_slot().data();
}

void close_help()
{
    if (QTextBrowser* w = window_slot().data())
        w->close();
}
