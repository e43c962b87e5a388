// Applies a rule's outcome (core/rule_outcome.h) on an input screen, in the
// order the outcome gives: the messages (or a beep), the screen's follow-up,
// the flag, the input readied and given the focus, the flag after the move.
#pragma once

#include "core/rule_outcome.h"

#include <functional>

class QWidget;

// `msg_shown` is the screen's message flag, `control` the input the
// outcome's focus names (null for none); `follow_up` runs once the messages
// have been read, before the flag and the focus.
void apply_outcome(const RuleOutcome& outcome, bool& msg_shown, QWidget* control,
                   const std::function<void()>& follow_up = {});
