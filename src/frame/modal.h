// Every modal box of the program is run through exec_modal, so that a test
// can answer it instead of a person and no test ever blocks.
#pragma once

#include <QDialog>
#include <functional>

using modal_hook = std::function<void(QDialog&)>;

// Runs the dialog modally (or hands it to the test hook) and returns its
// result. Once the box has closed, the window that had the keyboard before it
// opened has it again (see give_keyboard_back).
int exec_modal(QDialog& dialog);

// With a hook set, exec_modal shows the dialog, calls the hook (which clicks a
// button, presses a key or closes the box) and returns without an event loop.
void set_modal_hook(modal_hook hook);
void clear_modal_hook();

// The window of the program that has the keyboard now, else the main window
// when it shows: the window a box or a window about to open hands the
// keyboard back to when it closes.
QWidget* keyboard_window();
// Makes `window` the active window again, so the keys go on to the control
// that has its focus (the program may have named another one meanwhile). A
// window manager that hands the keyboard to no window when a box closes would
// otherwise leave the keys going nowhere. Nothing for a window that is gone or
// hidden.
void give_keyboard_back(QWidget* window);
