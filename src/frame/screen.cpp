#include "frame/screen.h"

#include "frame/mdifrmd.h"
#include "core/module1.h"
#include "frame/focus.h"
#include "frame/guard.h"
#include "frame/twips.h"

#include <QApplication>
#include <QMouseEvent>
#include <QTimer>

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
    // A load that ends early (on a database fault, which it has shown, or a
    // failed conversion) closes the screen again rather than show what the
    // load did not finish.
    if (!guarded([this] { Form_Load(); }))
        unload();
}

void Screen::show_screen()
{
    load();
    if (!loaded_)
        return; // the load closed the screen again
    show();
    raise();
    activate_top();
}

void Screen::unload()
{
    if (!loaded_)
        return;
    loaded_ = false;
    guarded([this] { Form_Unload(); });
    give_focus_beneath();
    hide();
    screens::unload_log().append(objectName());
    if (active_screen() == this)
        active_screen() = nullptr;
    // The screen beneath comes back to the front once the handler that
    // unloaded this one has ended, unless that handler showed another
    // screen or unloaded them all (closing the program).
    QTimer::singleShot(0, [] { activate_top(); });
}

void Screen::give_focus_beneath()
{
    QWidget* fw = QApplication::focusWidget();
    if (!fw || !isAncestorOf(fw))
        return;
    // The focus goes back where it was on the screen beneath, not to
    // whatever control follows this screen's in the tab order.
    QWidget* host = parentWidget();
    if (!host)
        return;
    const QObjectList& kids = host->children();
    for (auto it = kids.rbegin(); it != kids.rend(); ++it) {
        auto* s = qobject_cast<Screen*>(*it);
        if (!s || s == this || !s->loaded() || !s->isVisible())
            continue;
        if (ScreenFocus* f = screen_focus_of(s))
            if (QWidget* back = f->last_focused())
                if (back->isVisible() && back->isEnabled())
                    back->setFocus(Qt::OtherFocusReason);
        return;
    }
}

QPointer<Screen>& Screen::active_screen()
{
    static QPointer<Screen> active;
    return active;
}

void Screen::activate_top()
{
    Screen* top = screens::top_screen();
    if (!top || top == active_screen())
        return;
    active_screen() = top;
    guarded([top] { top->Form_Activate(); });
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

Screen* named(screen_id id)
{
    auto& reg = registry();
    auto it = reg.find(QString::fromLatin1(screen_name(id)));
    return it == reg.end() ? nullptr : it->second.data();
}

void unload_named(screen_id id)
{
    if (Screen* s = named(id))
        s->unload();
}

void unload_all()
{
    for (auto& [name, screen] : registry())
        if (screen && screen->loaded())
            screen->unload();
}
} // namespace screens

namespace screens {
Screen* top_screen()
{
    QWidget* host = screen_host();
    if (!host)
        return nullptr;
    // Children are kept in stacking order, the topmost last.
    const QObjectList& kids = host->children();
    for (auto it = kids.rbegin(); it != kids.rend(); ++it) {
        auto* s = qobject_cast<Screen*>(*it);
        if (s && s->loaded() && s->isVisible())
            return s;
    }
    return nullptr;
}

namespace {
std::map<screen_id, maker>& makers()
{
    static std::map<screen_id, maker> m;
    return m;
}
} // namespace

void add_maker(screen_id id, maker make)
{
    makers()[id] = make;
}

Screen& of(screen_id id)
{
    const auto it = makers().find(id);
    // Every layer adds its makers before the first screen shows; a missing
    // one is a fault of the program, not of the participant.
    Q_ASSERT_X(it != makers().end(), "screens::of", screen_name(id));
    if (it == makers().end())
        qFatal("No maker for the screen %s", screen_name(id));
    return it->second();
}

Screen& show(screen_id id)
{
    Screen& s = of(id);
    s.show_screen();
    return s;
}

void show_named(screen_id id)
{
    if (Screen* s = named(id))
        s->show_screen();
}
} // namespace screens
