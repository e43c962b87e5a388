#include "frame/focus.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QApplication>
#include <QEvent>
#include <QFocusEvent>
#include <QMouseEvent>
#include <QTimer>
#include <QWidget>

namespace {
// Counts the modal boxes shown, so a screen knows whether one opened while
// the leave of an input was handled.
class ModalWatch : public QObject {
public:
    static ModalWatch& instance()
    {
        static ModalWatch* watch = [] {
            auto* w = new ModalWatch;
            qApp->installEventFilter(w);
            return w;
        }();
        return *watch;
    }
    unsigned shown() const { return shown_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show && watched->isWidgetType()) {
            auto* w = static_cast<QWidget*>(watched);
            if (w->isWindow() && w->windowModality() != Qt::NonModal)
                ++shown_;
        }
        return false;
    }

private:
    ModalWatch() : QObject(qApp) {}
    unsigned shown_ = 0;
};
} // namespace

ScreenFocus::ScreenFocus(QWidget* screen) : QObject(screen), screen_(screen)
{
    ModalWatch::instance();
    connect(qApp, &QApplication::focusChanged, this, &ScreenFocus::focus_changed);
    screen->installEventFilter(this);
    qApp->installEventFilter(this);
}

ScreenFocus::~ScreenFocus()
{
    if (qApp)
        qApp->removeEventFilter(this);
}

int ScreenFocus::register_control(QWidget* w, FocusRouter::Handlers h)
{
    auto it = ids_.find(w);
    const int id = it != ids_.end() ? it->second : next_id_++;
    ids_[w] = id;
    controls_[id] = w;
    router_.add(id, std::move(h));
    connect(w, &QObject::destroyed, this, [this, w, id] {
        ids_.erase(w);
        controls_.erase(id);
    });
    if (w->hasFocus())
        router_.set_current(id);
    return id;
}

void ScreenFocus::add_input(QWidget* input, std::function<void()> got_focus, std::function<void()> validate,
                            std::function<void()> lost_focus)
{
    register_control(input, {std::move(got_focus), std::move(validate), std::move(lost_focus)});
}

void ScreenFocus::on_got_focus(QWidget* control, std::function<void()> got_focus)
{
    // An input registered already keeps its leave handling.
    auto it = ids_.find(control);
    if (it != ids_.end()) {
        if (FocusRouter::Handlers* h = router_.handlers(it->second)) {
            FocusRouter::Handlers merged = *h;
            merged.got_focus = std::move(got_focus);
            router_.add(it->second, std::move(merged));
            return;
        }
    }
    register_control(control, {std::move(got_focus), {}, {}});
}

QWidget* ScreenFocus::current_control() const
{
    auto it = controls_.find(router_.current());
    return it == controls_.end() ? nullptr : it->second.data();
}

bool ScreenFocus::inside_screen(QWidget* w) const
{
    // isAncestorOf stops at windows: a combo box's popup or a box is outside.
    return w && screen_ && (w == screen_ || screen_->isAncestorOf(w));
}

int ScreenFocus::id_of(QWidget* w) const
{
    if (!w)
        return FocusRouter::none;
    auto it = ids_.find(w);
    if (it != ids_.end())
        return it->second;
    // The text part of an editable list or a spin box is the input itself.
    QWidget* p = w->parentWidget();
    if (p && (qobject_cast<QComboBox*>(p) || qobject_cast<QAbstractSpinBox*>(p))) {
        it = ids_.find(p);
        if (it != ids_.end())
            return it->second;
    }
    return FocusRouter::none;
}

void ScreenFocus::focus_changed(QWidget* old, QWidget* now)
{
    if (!screen_ || !inside_screen(now))
        return; // another screen, a box or a popup: nothing runs
    if (now == last_)
        return; // back from a box, a popup or another window
    // Coming back from another screen: the input that had the focus was not
    // left (the screen was), so only the control entered is handled.
    if (!inside_screen(old))
        router_.set_current(FocusRouter::none);
    last_ = now;
    const unsigned boxes = ModalWatch::instance().shown();
    // The focus-in event has come before this signal; a move made by the
    // handlers runs its own handling inside this one.
    const Qt::FocusReason outer = move_reason_;
    move_reason_ = entered_reason_;
    router_.moved(id_of(now));
    move_reason_ = outer;
    // A box shown while the leave was handled took the mouse press's release:
    // the button pressed is clicked when the press reaches it.
    if (ModalWatch::instance().shown() != boxes && qobject_cast<QAbstractButton*>(now)) {
        owed_click_ = now;
        QTimer::singleShot(0, this, [this] { owed_click_ = nullptr; });
    }
}

bool ScreenFocus::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == screen_) {
        if (event->type() == QEvent::Hide) {
            // An unloaded screen starts afresh when it is shown again.
            router_.set_current(FocusRouter::none);
            last_ = nullptr;
        }
        return false;
    }
    if (event->type() == QEvent::FocusIn && watched->isWidgetType() && inside_screen(static_cast<QWidget*>(watched))) {
        entered_reason_ = static_cast<QFocusEvent*>(event)->reason();
        return false;
    }
    if (event->type() != QEvent::MouseButtonPress || !watched->isWidgetType())
        return false;
    auto* w = static_cast<QWidget*>(watched);
    auto* button = qobject_cast<QAbstractButton*>(w);
    if (!button || !inside_screen(button) || static_cast<QMouseEvent*>(event)->button() != Qt::LeftButton)
        return false;
    if (!button->hasFocus() && button->isEnabled() && !(button->focusPolicy() & Qt::ClickFocus))
        button->setFocus(Qt::MouseFocusReason); // the input left is handled first
    if (owed_click_ && owed_click_ == button) {
        owed_click_ = nullptr;
        if (button->isEnabled() && button->isVisible())
            button->click();
        return true;
    }
    return false;
}
