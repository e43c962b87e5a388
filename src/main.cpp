#include "frame/mdifrmd.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("OD/YX"));
    install_font_substitutes();
    mdifrmd& window = main_window();
    window.MDIForm_Load();
    const int rc = app.exec();
    return window.startup_failed() ? 1 : rc;
}
