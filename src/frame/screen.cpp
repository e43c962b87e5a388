#include "frame/screen.h"

#include "frame/mdifrmd.h"
#include "core/module1.h"
#include "frame/twips.h"

#include <QMouseEvent>

Screen::Screen(QWidget* parent) : QWidget(parent)
{
    setAutoFillBackground(true);
    hide();
}

void Screen::load()
{
    if (loaded_)
        return;
    loaded_ = true;
    Form_Load();
}

void Screen::show_screen()
{
    load();
    if (!loaded_)
        return; // the load closed the screen again
    show();
    raise();
}

void Screen::unload()
{
    if (!loaded_)
        return;
    loaded_ = false;
    Form_Unload();
    hide();
    screens::unload_log().append(objectName());
}

void Screen::apply_form_size(int height_twips)
{
    Module1& m = module1();
    const int h = height_twips > 0 ? height_twips : m.frmheight;
    setGeometry(0, 0, tw(m.frmwidth), tw(h));
}

void Screen::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && childAt(event->position().toPoint()) == nullptr) {
        Form_Click();
        return;
    }
    QWidget::mousePressEvent(event);
}

QWidget* screen_host()
{
    return main_window().centralWidget();
}

namespace screens {
std::map<QString, QPointer<Screen>>& registry()
{
    static std::map<QString, QPointer<Screen>> reg;
    return reg;
}

QStringList& unload_log()
{
    static QStringList log;
    return log;
}

void unload_named(const QString& name)
{
    auto& reg = registry();
    auto it = reg.find(name);
    if (it != reg.end() && it->second)
        it->second->unload();
}
} // namespace screens

namespace screens {
void show_named(const QString& name)
{
    auto& reg = registry();
    auto it = reg.find(name);
    if (it != reg.end() && it->second)
        it->second->show_screen();
}
} // namespace screens
