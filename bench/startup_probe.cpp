// Start-up probe: starts the program as main() does and, the moment the
// start-up screen has been painted for the first time, writes "painted" and
// ends. The benchmark times a run of it from the process start.
#include "frame/mdifrmd.h"
#include "results/result_screens.h"
#include "wizard/wizard_screens.h"

#include <QApplication>
#include <QEvent>
#include <QWidget>

#include <cstdio>
#include <unistd.h>

namespace {
class FirstPaint : public QObject {
protected:
    bool eventFilter(QObject* obj, QEvent* e) override
    {
        if (e->type() == QEvent::Paint && obj->inherits("frmodyxd")) {
            obj->event(e); // the paint itself counts
            std::fputs("painted\n", stdout);
            std::fflush(stdout);
            _exit(0);
        }
        return false;
    }
};
} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    FirstPaint probe;
    app.installEventFilter(&probe);
    QApplication::setApplicationName(QStringLiteral("OD/YX"));
    install_font_substitutes();
    add_wizard_screens();
    add_result_screens();
    mdifrmd& window = main_window();
    window.MDIForm_Load();
    return app.exec();
}
