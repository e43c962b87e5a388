/*
 * Carries out a rule outcome on an input screen: shows its messages, beeps, runs the follow-up,
 * updates the message flag, then readies and focuses the control.
 */
#include "wizard/apply_outcome.h"

#include "frame/frmmsg.h"
#include "frame/inputs.h"

#include <QApplication>
#include <QLineEdit>

void apply_outcome(const RuleOutcome& outcome, bool& msg_shown, QWidget* control,
                   const std::function<void()>& follow_up)
{
    for (const QString& text : outcome.messages)
        show_message(text);
    if (outcome.beep)
        QApplication::beep();
    if (follow_up)
        follow_up();
    // set_after_focus leaves the flag alone until after setFocus below; every other flag goes
    // through flag_after here.
    if (outcome.flag != flag_change::set_after_focus)
        msg_shown = flag_after(outcome, msg_shown);
    if (control) {
        switch (outcome.prepare) {
        case ready::as_is:
            break;
        case ready::enabled:
            control->setEnabled(true);
            break;
        case ready::emptied:
            // Only an EditableList or a QLineEdit is emptied; other controls keep their content.
            if (auto* list = qobject_cast<EditableList*>(control))
                list->set_text(QString());
            else if (auto* box = qobject_cast<QLineEdit*>(control))
                box->clear();
            break;
        }
        control->setFocus(Qt::OtherFocusReason);
    }
    if (outcome.flag == flag_change::set_after_focus)
        msg_shown = true;
}
