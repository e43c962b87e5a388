// Every modal box of the program is run through exec_modal, so that a test
// can answer it instead of a person and no test ever blocks.
#pragma once

#include <QDialog>
#include <functional>

using modal_hook = std::function<void(QDialog&)>;

// Runs the dialog modally (or hands it to the test hook) and returns its result.
int exec_modal(QDialog& dialog);

// With a hook set, exec_modal shows the dialog, calls the hook (which clicks a
// button, presses a key or closes the box) and returns without an event loop.
void set_modal_hook(modal_hook hook);
void clear_modal_hook();
