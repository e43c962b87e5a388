#include "frame/screen.h"

#include "frame/mdifrmd.h"
#include "core/module1.h"
#include "frame/focus.h"
#include "frame/guard.h"
#include "frame/twips.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMouseEvent>
#include <QTimer>

#include <vector>

namespace {
// The screen that holds `w` (a control of it or the screen itself), or null
// for a widget of another window: a box, the help, a list's popup.
Screen* screen_of(QWidget* w)
{
    for (; w && !w->isWindow(); w = w->parentWidget())
        if (auto* s = qobject_cast<Screen*>(w))
            return s;
    return nullptr;
}

// A control the Tab key stops at, as the screen would show it.
bool takes_tab(const QWidget* w, const QWidget* screen)
{
    return (w->focusPolicy() & Qt::TabFocus) && w->isVisibleTo(screen) && w->isEnabledTo(screen);
}

bool is_input(const QWidget* w)
{
    if (qobject_cast<const QLineEdit*>(w) || qobject_cast<const QComboBox*>(w)
        || qobject_cast<const QAbstractSpinBox*>(w))
        return true;
    const auto* b = qobject_cast<const QAbstractButton*>(w);
    return b && b->isCheckable();
}
} // namespace

// Watches the whole program for the screens: which control of a screen had
// the focus last, and a click on a screen that lies under a note or the focus
// going into it.
class ScreenInput : public QObject {
public:
    static void install()
    {
        static ScreenInput* watch = nullptr;
        if (watch || !qApp)
            return;
        watch = new ScreenInput;
        qApp->installEventFilter(watch);
        connect(qApp, &QApplication::focusChanged, watch, [](QWidget*, QWidget* now) {
            if (Screen* s = screen_of(now)) {
                s->last_focus_ = now;
                // The focus going from a note into the screen beneath (not
                // by Tab: a note keeps that key) brings that screen in
                // front, as a click on it does.
                s->bring_to_front();
            }
        });
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::MouseButtonPress && watched->isWidgetType())
            if (Screen* s = screen_of(static_cast<QWidget*>(watched)))
                s->bring_to_front();
        return false;
    }

private:
    ScreenInput() : QObject(qApp) {}
};

Screen::Screen(QWidget* parent) : QWidget(parent)
{
    setAutoFillBackground(true);
    hide();
    ScreenInput::install();
}

void Screen::load()
{
    if (loaded_)
        return;
    loaded_ = true;
    fresh_ = true;
    last_focus_ = nullptr;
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
    cover_screens();
    activate_top();
}

void Screen::bring_to_front()
{
    if (!loaded_ || !isEnabled() || screens::top_screen() == this)
        return;
    raise();
    cover_screens();
    activate_top();
}

void Screen::unload()
{
    if (!loaded_)
        return;
    loaded_ = false;
    guarded([this] { Form_Unload(); });
    // The screens beneath take input again before the focus goes to them.
    cover_screens();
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
    QWidget* fw = window()->focusWidget();
    if (!fw || !isAncestorOf(fw))
        return;
    // The focus goes back where it was on the screen beneath, not to
    // whatever control follows this screen's in the tab order.
    Screen* beneath = screens::top_screen();
    if (beneath && beneath != this)
        beneath->take_focus();
    // Nothing beneath takes it: it goes nowhere rather than on to some
    // control the tab order finds.
    fw = window()->focusWidget();
    if (fw && isAncestorOf(fw))
        fw->clearFocus();
}

void Screen::take_focus()
{
    QWidget* fw = window()->focusWidget();
    if (fw && isAncestorOf(fw)) {
        fresh_ = false;
        return; // placed by the screen itself
    }
    QWidget* target = first_control();
    QWidget* back = last_focus_.data();
    if (!fresh_ && back && isAncestorOf(back) && takes_tab(back, this))
        target = back;
    fresh_ = false;
    if (target && isEnabled())
        target->setFocus(Qt::OtherFocusReason);
}

QList<QWidget*> Screen::tab_stops() const
{
    QList<QWidget*> stops;
    for (QWidget* w = nextInFocusChain(); w && w != this; w = w->nextInFocusChain())
        if (isAncestorOf(w) && takes_tab(w, this))
            stops.append(w);
    return stops;
}

QWidget* Screen::first_control() const
{
    QWidget* button = nullptr;
    QWidget* first = nullptr;
    for (QWidget* w : tab_stops()) {
        if (is_input(w))
            return w;
        if (!button && qobject_cast<QAbstractButton*>(w))
            button = w;
        if (!first)
            first = w;
    }
    return button ? button : first;
}

bool Screen::full_size() const
{
    const Module1& m = module1();
    return m.frmwidth > 0 && m.frmheight > 0 && width() >= tw(m.frmwidth) && height() >= tw(m.frmheight);
}

void Screen::cover_screens()
{
    QWidget* host = screen_host();
    if (!host)
        return;
    std::vector<Screen*> stack; // the topmost last
    for (QObject* o : host->children())
        if (auto* s = qobject_cast<Screen*>(o))
            stack.push_back(s);
    bool covered = false;
    for (auto it = stack.rbegin(); it != stack.rend(); ++it) {
        Screen* s = *it;
        const bool shown = s->loaded() && s->isVisibleTo(host);
        const bool cover = shown && covered;
        if (cover && s->isEnabledTo(host)) {
            // The focus leaves the covered screen without leaving its
            // control: nothing of that screen runs now or when it is back.
            QWidget* fw = s->window()->focusWidget();
            if (fw && s->isAncestorOf(fw)) {
                s->last_focus_ = fw;
                fw->clearFocus();
            }
            s->setEnabled(false);
        } else if (!cover && !s->isEnabledTo(host)) {
            s->setEnabled(true);
        }
        if (shown && s->full_size())
            covered = true;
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
    if (top == screens::top_screen() && top->loaded())
        top->take_focus();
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
