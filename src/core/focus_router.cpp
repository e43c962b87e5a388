/*
 * Runs one input's focus handling in a fixed order when the focus moves: moved() takes the input
 * being left through its validate and lost_focus handlers, then runs got_focus on the target.
 * While a leave is being handled, leaving_, pending_, cancelled_ and superseded_ hold the move, so
 * a handler that moves the focus again only records the change instead of starting a new move.
 * Inputs and their handlers live in one map keyed by id; current_ is changed only by moved() and
 * set_current().
 */
#include "core/focus_router.h"

void FocusRouter::add(int id, Handlers h)
{
    inputs_[id] = std::move(h);
}

bool FocusRouter::has(int id) const
{
    return inputs_.count(id) != 0;
}

FocusRouter::Handlers* FocusRouter::handlers(int id)
{
    auto it = inputs_.find(id);
    return it == inputs_.end() ? nullptr : &it->second;
}

void FocusRouter::set_current(int id)
{
    current_ = has(id) ? id : none;
}

void FocusRouter::suspend()
{
    ++suspend_depth_;
}

void FocusRouter::resume()
{
    if (suspend_depth_ > 0)
        --suspend_depth_;
}

void FocusRouter::run(const std::function<void()>& f)
{
    if (f)
        f();
}

void FocusRouter::moved(int to)
{
    // An unregistered target counts as none, so the input being left still runs its leave handling
    // and current_ then becomes none.
    if (!has(to))
        to = none;
    // A suspended change does not update current_; the caller places the focus afterwards with
    // set_current().
    if (suspended())
        return;
    // This check comes before the same-input test, so a handler that puts the focus back on the
    // input being left is seen as a cancel rather than ignored.
    if (leaving_) {
        // A handler of the leave of *leaving_ moved the focus.
        if (to == *leaving_)
            cancelled_ = true;
        else if (!pending_ || to != *pending_) {
            superseded_ = true;
            pending_ = to;
        }
        return;
    }
    if (to == current_)
        return;

    const int from = current_;
    ++depth_;
    // Lowers depth_ on every return, including the cancel return, so handling() stays true for the
    // whole move.
    struct Done {
        int& d;
        ~Done() { --d; }
    } done{depth_};

    if (from != none) {
        const Handlers& h = inputs_[from];
        const std::optional<int> outer_leaving = leaving_;
        leaving_ = from;
        pending_ = to;
        cancelled_ = false;
        superseded_ = false;
        run(h.validate);
        // A cancel made by validate skips lost_focus. Once cancelled_ is set, a later redirect in
        // the same leave does not undo the cancel.
        if (!cancelled_)
            run(inputs_[from].lost_focus);
        const bool cancelled = cancelled_;
        // A redirect made by a handler replaces the first target, so got_focus runs for the new
        // target and not for the one first asked for.
        to = pending_.value_or(none);
        leaving_ = outer_leaving;
        pending_.reset();
        cancelled_ = false;
        superseded_ = false;
        if (cancelled) {
            current_ = from; // never left
            return;
        }
    }
    current_ = to;
    if (to != none)
        run(inputs_[to].got_focus);
}
