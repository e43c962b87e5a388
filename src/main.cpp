#include "frame/mdifrmd.h"
#include "results/result_screens.h"
#include "wizard/wizard_screens.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("OD/YX"));
    install_font_substitutes();
    add_wizard_screens();
    add_result_screens();
    mdifrmd& window = main_window();
    window.MDIForm_Load();
    const int rc = app.exec();
    return window.startup_failed() ? 1 : rc;
}
