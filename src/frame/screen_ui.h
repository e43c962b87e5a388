// Pieces shared by the screens: styling, labels, the busy pointer and the
// button panel at the right.
#pragma once

#include <QRect>
#include <QString>

#include <initializer_list>

class QEvent;

class PictureButton;
class QFrame;
class QLabel;
class QPushButton;
class QWidget;

// Light cyan background (192,255,255) and the base font "MS Sans Serif" 8.25 pt.
void style_screen(QWidget* screen);

// A caption beside a figure or an input (bold unless told), word-wrapped.
QLabel* caption_label(QWidget* parent, const QString& text, QRect r, bool bold = true);
// A figure: bold, dark blue, named after its control.
QLabel* value_label(QWidget* parent, const char* name, QRect r);
// The captions of a screen's figures, Label1(0), Label1(1), ... in the
// table's order, and the figures themselves, each named after its control.
struct Caption {
    QString text;
    QRect rect;
};
struct Figure {
    QLabel*& label;
    const char* name;
    QRect rect;
};
void add_captions(QWidget* parent, QLabel** Label1, std::initializer_list<Caption> captions);
void add_figures(QWidget* parent, std::initializer_list<Figure> figures);
// The look of a figure the program shows: bold, dark blue.
void style_value(QLabel* label);
// A caption that is the buddy of its input (read with it by a screen reader;
// its mnemonic, if any, moves the focus to the input).
QLabel* buddy_caption(QWidget* parent, const QString& text, QRect r, QWidget* buddy);

// A button of the panel at the right, `top` twips down the panel.
QPushButton* menu_button(QWidget* parent, const QString& caption, const char* name, int top);
// The Previous button of a panel, a hand pointing back lying on it.
QPushButton* previous_button(QWidget* panel, PictureButton*& picprev);

// The busy pointer while an object of this type lives (one, not two: nested
// objects show one pointer and the last one restores it).
class BusyPointer {
public:
    BusyPointer();
    ~BusyPointer();
    BusyPointer(const BusyPointer&) = delete;
    BusyPointer& operator=(const BusyPointer&) = delete;
    // Restores the pointer before the object ends (e.g. before a message).
    void restore();

private:
    bool active_ = true;
};

// The panel at the right: Previous and Next (buttons without caption, each
// covered by its picture: a hand pointing back, a right arrow), Help, Close.
struct ButtonPanel {
    QFrame* picnewmnu = nullptr;
    QPushButton* cmdprev = nullptr;
    PictureButton* picprev = nullptr;
    QPushButton* Cmdnext = nullptr; // null without Next
    PictureButton* picnext = nullptr;
    QPushButton* cmdhelp = nullptr;
    QPushButton* cmdclose = nullptr;
};

// Builds the panel in `panel_rect` (pixels); without Next, Help and Close move up.
ButtonPanel make_button_panel(QWidget* screen, QRect panel_rect, bool with_next = true);

// Copies every control of the panel into the screen's members of the same names.
template <class S>
void take_button_panel(S& screen, const ButtonPanel& panel)
{
    screen.picnewmnu = panel.picnewmnu;
    screen.cmdprev = panel.cmdprev;
    screen.picprev = panel.picprev;
    screen.Cmdnext = panel.Cmdnext;
    screen.picnext = panel.picnext;
    screen.cmdhelp = panel.cmdhelp;
    screen.cmdclose = panel.cmdclose;
}

// Adds a button to the panel in the place of `before`, which moves down one
// place with every button under it.
QPushButton* insert_panel_button(ButtonPanel& panel, const QString& caption, const char* name, QPushButton* before);

// Whether an event is the participant's own input to a window: a click, a
// key, the wheel, a menu asked for, a touch, text from an input method, a
// drag and drop. A window that must take none for a while filters these
// out.
bool is_participant_input(const QEvent& event);
