#include "frame/modal.h"

namespace {
modal_hook& hook_slot()
{
    static modal_hook hook;
    return hook;
}
} // namespace

int exec_modal(QDialog& dialog)
{
    if (modal_hook& hook = hook_slot()) {
        dialog.setModal(true);
        dialog.show();
        modal_hook run = hook; // the hook may replace itself
        run(dialog);
        if (dialog.isVisible())
            dialog.done(QDialog::Rejected);
        return dialog.result();
    }
    return dialog.exec();
}

void set_modal_hook(modal_hook hook)
{
    hook_slot() = std::move(hook);
}

void clear_modal_hook()
{
    hook_slot() = nullptr;
}
