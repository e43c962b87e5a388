// Screens of the program: child windows of the main window, one instance
// each, created on first use, stacked at the top left corner of the main
// window's client area. Loading runs Form_Load (which resets the controls);
// unloading hides the screen and keeps its members.
//
// Only what can be seen takes input: a screen covered by a later full-size
// screen takes no focus, no key and no click, and keeps its values; when it
// is on top again the focus goes back to the control that had it. A smaller
// screen (a note) leaves the screen beneath usable, and a click on that
// screen, or the focus going into it, brings it in front of the note (the
// Tab key never takes the focus there: a note keeps it to itself). A
// screen that comes on top puts the focus on its first input (its first
// button where it has none) when it was loaded afresh, else back where it was.
#pragma once

#include "frame/screen_names.h"

#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <map>

class Screen : public QWidget {
    Q_OBJECT
public:
    explicit Screen(QWidget* parent = nullptr);

    bool loaded() const { return loaded_; }
    // Loads the screen when it is not loaded, then shows it on top.
    void show_screen();
    // Runs Form_Unload and hides the screen; nothing when it is not loaded.
    void unload();
    // Loads without showing (a screen whose load runs before it is seen).
    void load();
    // The control a fresh load puts the focus on: the first input in the tab
    // order, else the first button, else the first control; null for none.
    QWidget* first_control() const;
    // The controls of the screen the Tab key stops at, in Tab order.
    QList<QWidget*> tab_stops() const;

protected:
    virtual void Form_Load() {}
    virtual void Form_Unload() {}
    // Runs each time the screen becomes the one on top: shown by show_screen
    // (after Form_Load on the first show; not again while it stays on top)
    // or back in front because the screen above it was unloaded (once the
    // handler that unloaded it has ended); never when a message box or the
    // help window closes.
    virtual void Form_Activate() {}
    // The standard size and place: Height = frmheight (or the given height),
    // Width = frmwidth, Left = 0, Top = 0, in twips.
    void apply_form_size(int height_twips = 0);
    void mousePressEvent(class QMouseEvent* event) override;
    // A click on the bare background of the screen.
    virtual void Form_Click() {}

public:
    // True after a load that could not compute what the screen shows; the
    // screen that opened it closes it again.
    virtual bool calc_failed() const { return false; }

private:
    // The screen on top runs Form_Activate when it was not the active one,
    // then takes the focus unless its Form_Activate placed it.
    static void activate_top();
    static QPointer<Screen>& active_screen();
    // Enables every screen that no later full-size screen covers and
    // disables the others (a focus inside one of them is taken away first,
    // so no control of a covered screen is left or entered).
    static void cover_screens();
    // True when the screen lies over the whole of a standard screen.
    bool full_size() const;
    // Puts the focus inside the screen unless it is there: back on the
    // control that had it, or on first_control() after a fresh load.
    void take_focus();
    // Before the screen goes: a focus inside it goes back to the control
    // that had it last on the screen beneath.
    void give_focus_beneath();
    // Brings a loaded screen that lies under a note in front of it (nothing
    // for the screen on top or a covered one).
    void bring_to_front();
    friend class ScreenInput;
    bool loaded_ = false;
    bool fresh_ = false;
    // The control of this screen that had the focus last.
    QPointer<QWidget> last_focus_;
};

// The area of the main window that holds the screens.
QWidget* screen_host();

namespace screens {
std::map<QString, QPointer<Screen>>& registry();
// Names of the screens in the order they were unloaded (read by tests).
QStringList& unload_log();
// The instance of a screen of the list when it has been created, else null.
Screen* named(screen_id id);
// Unloads the screen when its instance exists and is loaded.
void unload_named(screen_id id);
// Unloads every screen still loaded (the main window going).
void unload_all();
} // namespace screens

// The one instance of a screen class, created on first use.
template <class T>
T& form()
{
    const QString name = QString::fromLatin1(T::staticMetaObject.className());
    auto& reg = screens::registry();
    auto it = reg.find(name);
    if (it != reg.end() && it->second)
        return *static_cast<T*>(it->second.data());
    T* created = new T(screen_host());
    created->setObjectName(name);
    reg[name] = created;
    return *created;
}

// The instance when it has been created, else null.
template <class T>
T* form_if_exists()
{
    auto& reg = screens::registry();
    auto it = reg.find(QString::fromLatin1(T::staticMetaObject.className()));
    return it == reg.end() ? nullptr : static_cast<T*>(it->second.data());
}

namespace screens {
// Makes the one instance of a listed screen. Each screen layer adds the
// makers of its own screens at start, so a screen opens another by name
// without including it.
using maker = Screen& (*)();
void add_maker(screen_id id, maker make);
// The one instance of a listed screen, created on first use by its maker.
Screen& of(screen_id id);
// Loads the listed screen when it is not loaded, then shows it on top.
Screen& show(screen_id id);
// Shows a screen by name when its instance exists (a screen of another part
// of the program that may not have been created).
void show_named(screen_id id);
// The loaded screen shown on top of the others, or null.
Screen* top_screen();
} // namespace screens
