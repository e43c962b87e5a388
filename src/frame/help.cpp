#include "frame/help.h"

#include "frame/images.h"
#include "frame/mdifrmd.h"
#include "frame/modal.h"
#include "frame/screen.h"

#include <QCloseEvent>
#include <QFileInfo>
#include <QKeyEvent>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QTextBrowser>
#include <QTextDocument>
#include <QTextFrame>
#include <QUrl>

#include <algorithm>

namespace {
// The help window. Escape closes it, and the keyboard goes back to the window
// it was opened from. Below the last topic it keeps a blank page's height,
// so that every topic, the last one too, can open with its heading at the top.
class HelpBrowser : public QTextBrowser {
public:
    // The window that had the keyboard when help was asked for.
    QPointer<QWidget> opener;

protected:
    void doSetSource(const QUrl& name, QTextDocument::ResourceType type) override
    {
        QTextBrowser::doSetSource(name, type);
        room_below_end();
        // The anchor again, now that there is room to bring it to the top.
        if (name.hasFragment())
            scrollToAnchor(name.fragment());
    }
    void resizeEvent(QResizeEvent* event) override
    {
        QTextBrowser::resizeEvent(event);
        room_below_end();
    }
    void keyPressEvent(QKeyEvent* event) override
    {
        if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
            close();
            return;
        }
        QTextBrowser::keyPressEvent(event);
    }
    void closeEvent(QCloseEvent* event) override
    {
        if (isActiveWindow())
            give_keyboard_back(opener);
        QTextBrowser::closeEvent(event);
    }

private:
    void room_below_end()
    {
        QTextFrame* root = document()->rootFrame();
        QTextFrameFormat f = root->frameFormat();
        const qreal room = viewport()->height();
        if (f.bottomMargin() != room) {
            f.setBottomMargin(room);
            root->setFrameFormat(f);
        }
    }
};

QPointer<HelpBrowser>& window_slot()
{
    static QPointer<HelpBrowser> window;
    return window;
}

// Room between the help window and the main window or the panel.
constexpr int gap = 8;
// The narrowest help window worth showing beside a panel.
constexpr int min_width = 240;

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

QRect help_place(const QRect& main, const QRect& client, const QRect& panel, const QRect& desktop, QSize size)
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

    // Beside it still, narrowed to the room on the roomier side.
    const int room_right = desktop.right() - main.right() - gap;
    const int room_left = main.left() - gap - desktop.left();
    if (std::max(room_right, room_left) >= std::min(w, min_width)) {
        if (room_right >= room_left)
            return QRect(main.right() + 1 + gap, y, std::min(w, room_right), h);
        return QRect(main.left() - gap - std::min(w, room_left), y, std::min(w, room_left), h);
    }

    // Inside the client area, beside the panel: over part of the screen,
    // never over the frame around it nor over its buttons.
    const QRect area = client & desktop;
    const int height = std::min(h, area.height());
    if (panel.isEmpty())
        return QRect(area.left(), area.top(), std::min(w, area.width()), height);
    const int width_left = std::min(w, panel.left() - gap - area.left());
    const int width_right = std::min(w, area.right() - panel.right() - gap);
    if (width_left >= width_right)
        return QRect(area.left(), area.top(), std::max(width_left, 0), height);
    return QRect(panel.right() + 1 + gap, area.top(), width_right, height);
}

bool covers_frame(const QRect& window, const QRect& main, const QRect& client)
{
    return window.intersects(main) && !client.contains(window);
}

void show_help(const QString& helpfile, help_topic topic)
{
    QPointer<HelpBrowser>& w = window_slot();
    bool place_new = false;
    if (!w) {
        w = new HelpBrowser();
        w->setAttribute(Qt::WA_DeleteOnClose);
        w->setObjectName(QStringLiteral("helpwindow"));
        w->setWindowTitle(QStringLiteral("OD/YX Help"));
        w->setWindowIcon(program_icon());
        w->setOpenExternalLinks(false);
        w->resize(560, 520);
        place_new = true;
    }
    // A new window goes beside the main window; one already open moves only
    // when it lies over the buttons of the screen that asks for it or over
    // the main window's frame. The help window's own frame is taken to be as
    // wide as the main window's.
    const QRect panel = panel_of(top_screen());
    const QRect main = main_window().frameGeometry();
    const QRect client = main_window().geometry();
    const QSize margins = main.size() - client.size();
    if (QScreen* scr = main_window().screen();
        scr && (place_new || w->frameGeometry().intersects(panel) || covers_frame(w->frameGeometry(), main, client))) {
        const QRect r = help_place(main, client, panel, scr->availableGeometry(), QSize(560, 520) + margins);
        w->resize(r.size() - margins);
        w->move(r.topLeft());
    }
    if (QWidget* from = keyboard_window(); from != w)
        w->opener = from;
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
