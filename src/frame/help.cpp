#include "frame/help.h"

#include "frame/images.h"
#include "frame/mdifrmd.h"
#include "frame/screen.h"

#include <QFileInfo>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QTextBrowser>
#include <QUrl>

#include <algorithm>

namespace {
QPointer<QTextBrowser>& window_slot()
{
    static QPointer<QTextBrowser> window;
    return window;
}

// Room between the help window and the main window or the panel.
constexpr int gap = 8;
// The narrowest help window worth showing beside a panel.
constexpr int min_width = 240;

long long area(const QRect& r)
{
    return r.isEmpty() ? 0 : static_cast<long long>(r.width()) * r.height();
}

// The screen on top in the main window: the one whose Help was pressed.
Screen* top_screen()
{
    QWidget* host = screen_host();
    if (!host)
        return nullptr;
    const QObjectList& kids = host->children(); // in stacking order, top last
    for (auto it = kids.rbegin(); it != kids.rend(); ++it) {
        auto* s = qobject_cast<Screen*>(*it);
        if (s && s->isVisible())
            return s;
    }
    return nullptr;
}

// The buttons of that screen, as one rectangle on the desktop.
QRect panel_of(const QWidget* screen)
{
    QRect panel;
    if (!screen)
        return panel;
    for (const QPushButton* b : screen->findChildren<QPushButton*>())
        if (b->isVisibleTo(screen))
            panel |= QRect(b->mapToGlobal(QPoint(0, 0)), b->size());
    return panel;
}
} // namespace

QRect help_place(const QRect& main, const QRect& panel, const QRect& desktop, QSize size)
{
    const int w = std::min(size.width(), desktop.width());
    const int h = std::min(size.height(), desktop.height());
    const int y = std::clamp(main.top(), desktop.top(), desktop.bottom() - h + 1);

    // Beside the main window.
    const QRect right(main.right() + 1 + gap, y, w, h);
    if (desktop.contains(right))
        return right;
    const QRect left(main.left() - gap - w, y, w, h);
    if (desktop.contains(left))
        return left;

    // Against an edge of the desktop, clear of the panel.
    QRect at_right(desktop.right() - w + 1, y, w, h);
    if (at_right.intersects(panel))
        at_right.setLeft(panel.right() + 1 + gap);
    QRect at_left(desktop.left(), y, w, h);
    if (at_left.intersects(panel))
        at_left.setRight(panel.left() - 1 - gap);
    const bool right_fits = at_right.width() >= std::min(w, min_width);
    const bool left_fits = at_left.width() >= std::min(w, min_width);
    if (right_fits && left_fits)
        return area(at_left & main) < area(at_right & main) ? at_left : at_right;
    if (right_fits)
        return at_right;
    if (left_fits)
        return at_left;
    // Not even a narrow window fits beside the panel: the wider side.
    return at_left.width() > at_right.width() ? at_left : at_right;
}

void show_help(const QString& helpfile, help_topic topic)
{
    QPointer<QTextBrowser>& w = window_slot();
    bool place_new = false;
    if (!w) {
        w = new QTextBrowser();
        w->setAttribute(Qt::WA_DeleteOnClose);
        w->setObjectName(QStringLiteral("helpwindow"));
        w->setWindowTitle(QStringLiteral("OD/YX Help"));
        w->setWindowIcon(program_icon());
        w->setOpenExternalLinks(false);
        w->resize(560, 520);
        place_new = true;
    }
    // A new window goes beside the main window; one already open moves only
    // when it lies over the buttons of the screen that asks for it.
    const QRect panel = panel_of(top_screen());
    if (QScreen* scr = main_window().screen(); scr && (place_new || w->frameGeometry().intersects(panel))) {
        const QRect r = help_place(main_window().frameGeometry(), panel, scr->availableGeometry(), QSize(560, 520));
        w->resize(r.size());
        w->move(r.topLeft());
    }
    QUrl url = QUrl::fromLocalFile(QFileInfo(helpfile).absoluteFilePath());
    url.setFragment(topic == help_topic::contents ? QStringLiteral("contents")
                                                : QStringLiteral("topic%1").arg(static_cast<int>(topic)));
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
