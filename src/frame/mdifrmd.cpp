/*
 * Builds the fixed-size main window around one coloured host area sized to hold a screen. At
 * start-up it centres and shows the window, then shows the first screen. It closes together with
 * the screens and the help window. unload() and the window's own close button lead to the same
 * clean-up, and the unloading_ flag keeps that clean-up from running twice during one close.
 */
#include "frame/mdifrmd.h"

#include "frame/frmodyxd.h"
#include "frame/help.h"
#include "frame/images.h"
#include "core/module1.h"
#include "frame/screen.h"
#include "frame/twips.h"

#include <QCloseEvent>
#include <QFont>
#include <QGuiApplication>
#include <QScreen>

namespace {
// The client area holds one whole screen, the taller result screens included.
constexpr int client_width_twips = 8685;
constexpr int client_height_twips = 7200;
} // namespace

mdifrmd::mdifrmd(QWidget* parent) : QMainWindow(parent)
{
    setWindowTitle(QStringLiteral("OD/YX"));
    setWindowIcon(program_icon());
    auto* host = new QWidget(this);
    host->setObjectName(QStringLiteral("screenhost"));
    host->setAutoFillBackground(true);
    QPalette pal = host->palette();
    pal.setColor(QPalette::Window, QColor(192, 255, 255));
    host->setPalette(pal);
    // The host and the window are both fixed to the client size, so the window cannot be resized
    // and the host fills it exactly.
    host->setFixedSize(tw(client_width_twips), tw(client_height_twips));
    setCentralWidget(host);
    setFixedSize(host->size());
}

void mdifrmd::MDIForm_Load()
{
    Module1& m = module1();
    if (QScreen* scr = QGuiApplication::primaryScreen()) {
        const QRect avail = scr->availableGeometry();
        const QSize frame = frameGeometry().size();
        // The window is centred on the primary screen's available area; without a primary screen
        // it stays where it is.
        move(avail.left() + (avail.width() - frame.width()) / 2, avail.top() + (avail.height() - frame.height()) / 2);
    }
    // The position is stored in twips before the window is shown.
    m.mditop = to_twips(pos().y());
    m.mdileft = to_twips(pos().x());
    show();
    form<frmodyxd>().show_screen();
}

void mdifrmd::unload()
{
    if (unloading_)
        return;
    unloading_ = true;
    screens::unload_all();
    close_help();
    // close() runs closeEvent, which finds unloading_ set and does not unload the screens a second
    // time.
    close();
    screens::unload_log().append(QStringLiteral("mdifrmd"));
    unloading_ = false;
}

void mdifrmd::closeEvent(QCloseEvent* event)
{
    if (!unloading_) {
        // Closed with the window's own button: unload the children the same way.
        unloading_ = true;
        screens::unload_all();
        close_help();
        unloading_ = false;
    }
    // The close is always accepted.
    event->accept();
}

mdifrmd& main_window()
{
    static mdifrmd* window = nullptr;
    // The window is created on the first call, and every later call returns that same window.
    if (!window)
        window = new mdifrmd();
    return *window;
}

void install_font_substitutes()
{
    // Each call maps a requested family name to a replacement family for later font lookups.
    QFont::insertSubstitution(QStringLiteral("MS Sans Serif"), QStringLiteral("Liberation Sans"));
    QFont::insertSubstitution(QStringLiteral("Arial"), QStringLiteral("Liberation Sans"));
    QFont::insertSubstitution(QStringLiteral("Arial Narrow"), QStringLiteral("Liberation Sans Narrow"));
    QFont::insertSubstitution(QStringLiteral("Times New Roman"), QStringLiteral("Liberation Serif"));
}
