/*
 * Starts the program: checks for a window system before creating Qt objects, adds the screen
 * makers, loads the main window and runs the event loop.
 */
#include "frame/display_check.h"
#include "frame/mdifrmd.h"
#include "results/result_screens.h"
#include "wizard/wizard_screens.h"

#include <QApplication>

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv)
{
    // Without a display Qt would abort; say what is needed instead.
    if (!window_system_given(argc, argv, [](const char* name) { return std::getenv(name); })) {
        std::fprintf(stderr, "%s\n", no_display_notice(executable_path(argc > 0 ? argv[0] : nullptr)).c_str());
        return 1;
    }
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("OD/YX"));
    install_font_substitutes();
    // Added before the main window loads, so screens::of finds a maker for each screen.
    add_wizard_screens();
    add_result_screens();
    mdifrmd& window = main_window();
    window.MDIForm_Load();
    const int rc = app.exec();
    // A failed startup exits with 1 whatever the event loop returned.
    return window.startup_failed() ? 1 : rc;
}
