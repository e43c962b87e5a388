/*
 * Runs every modal box either in Qt's own modal loop or, when a test hook is set, by showing the
 * box and handing it to the hook. Afterwards the keyboard goes back to the window that had it
 * before.
 */
#include "frame/modal.h"

#include "frame/mdifrmd.h"

#include <QApplication>
#include <QPointer>

namespace {
modal_hook& hook_slot()
{
    static modal_hook hook;
    return hook;
}

int run_box(QDialog& dialog)
{
    if (modal_hook& hook = hook_slot()) {
        dialog.setModal(true);
        dialog.show();
        modal_hook run = hook; // the hook may replace itself
        run(dialog);
        // A box the hook left open is closed as rejected, so the call never returns with the box
        // still showing.
        if (dialog.isVisible())
            dialog.done(QDialog::Rejected);
        return dialog.result();
    }
    return dialog.exec();
}
} // namespace

int exec_modal(QDialog& dialog)
{
    // The owner is held in a QPointer: if it is destroyed while the box runs, it reads null and is
    // skipped.
    const QPointer<QWidget> owner = keyboard_window();
    const int result = run_box(dialog);
    give_keyboard_back(owner);
    return result;
}

void set_modal_hook(modal_hook hook)
{
    hook_slot() = std::move(hook);
}

void clear_modal_hook()
{
    hook_slot() = nullptr;
}

QWidget* keyboard_window()
{
    if (QWidget* active = QApplication::activeWindow())
        return active;
    // main_window() creates the main window if it does not exist yet.
    QWidget& main = main_window();
    return main.isVisible() ? &main : nullptr;
}

void give_keyboard_back(QWidget* window)
{
    if (!window || !window->isVisible() || window->isActiveWindow())
        return;
    window->activateWindow();
}
