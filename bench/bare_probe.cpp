// The plain-Qt baseline of the start-up probe: a bare QMainWindow of the
// program's size holding one QLabel; "painted" once the label is painted.
#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QMainWindow>

#include <cstdio>
#include <unistd.h>

namespace {
class FirstPaint : public QObject {
public:
    explicit FirstPaint(QObject* target) : target_(target) {}

protected:
    bool eventFilter(QObject* obj, QEvent* e) override
    {
        if (e->type() == QEvent::Paint && obj == target_) {
            obj->event(e);
            std::fputs("painted\n", stdout);
            std::fflush(stdout);
            _exit(0);
        }
        return false;
    }

private:
    QObject* target_;
};
} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QMainWindow window;
    auto* label = new QLabel(QStringLiteral("OD/YX"), &window);
    window.setCentralWidget(label);
    window.setFixedSize(579, 480); // the program's client area: 8685 x 7200 twips
    FirstPaint probe(label);
    app.installEventFilter(&probe);
    window.show();
    return app.exec();
}
