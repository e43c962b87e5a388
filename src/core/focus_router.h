// The order in which the focus handling of a screen's inputs runs, kept
// apart from the widgets: inputs are plain ids, handlers plain functions.
//
// When the focus leaves input X for target T: X's Validate, then X's
// LostFocus, then T's GotFocus. A handler of X's leave that puts the focus
// back on X cancels the move (X was never left, nothing more runs); a handler
// that moves the focus elsewhere supersedes T (T's GotFocus does not run, the
// new move runs its own handling). While suspended (a modal box or a popup
// opening or closing) focus changes run nothing.
#pragma once

#include <functional>
#include <map>
#include <optional>

class FocusRouter {
public:
    static constexpr int none = -1;

    struct Handlers {
        std::function<void()> got_focus;
        std::function<void()> validate;
        std::function<void()> lost_focus;
    };

    // Registers an input (a later add with the same id replaces it).
    void add(int id, Handlers h);
    bool has(int id) const;
    // The handlers of a registered input, or null.
    Handlers* handlers(int id);
    // The registered input that holds the focus, or none.
    int current() const { return current_; }

    // The focus moved from current() to `to` (none: a control with no
    // handling). Runs the handling described above.
    void moved(int to);
    // Makes `id` the current input without running anything (the focus
    // placed while the screen loads, or returning from a suspended change).
    void set_current(int id);

    // Focus changes while suspended run nothing; nests.
    void suspend();
    void resume();
    bool suspended() const { return suspend_depth_ > 0; }

    // True while a move's handlers run.
    bool handling() const { return depth_ > 0; }

    // Suspends for its lifetime.
    class Suspend {
    public:
        explicit Suspend(FocusRouter& r) : r_(r) { r_.suspend(); }
        ~Suspend() { r_.resume(); }
        Suspend(const Suspend&) = delete;
        Suspend& operator=(const Suspend&) = delete;

    private:
        FocusRouter& r_;
    };

private:
    void run(const std::function<void()>& f);

    std::map<int, Handlers> inputs_;
    int current_ = none;
    int suspend_depth_ = 0;
    int depth_ = 0;
    // The move being handled, for the rules on moves made by its handlers.
    std::optional<int> pending_; // target of the move being handled
    std::optional<int> leaving_; // input being left
    bool superseded_ = false;
    bool cancelled_ = false;
};
