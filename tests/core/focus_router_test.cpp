// The order of the focus handling of a screen's inputs, without widgets.
#include "core/focus_router.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace {

// Ids start at 1 so that 'a' + id - 1 in Screen gives each input's letter: 1 is a and 3 is c.
enum { a = 1, b = 2, c = 3 };

// A screen of three inputs that logs each handler as "Validate a",
// "LostFocus a", "GotFocus b"; a test may give a handler an extra action.
struct Screen {
    FocusRouter router;
    std::vector<std::string> log;
    // Extra actions are keyed by the exact log text, such as "Validate a". An action runs right
    // after its line is logged, so it runs from inside the router's own handling of a move.
    std::map<std::string, std::function<void()>> extra;

    Screen()
    {
        for (int id : {a, b, c}) {
            const std::string n(1, static_cast<char>('a' + id - 1));
            // The handlers are given in the order GotFocus, Validate, LostFocus. The expected logs
            // show that a move runs Validate and LostFocus of the input left, then GotFocus of the
            // new one.
            router.add(id, {[this, n] { note("GotFocus " + n); }, [this, n] { note("Validate " + n); },
                            [this, n] { note("LostFocus " + n); }});
        }
    }
    void note(const std::string& what)
    {
        log.push_back(what);
        auto it = extra.find(what);
        if (it != extra.end()) {
            // The action is copied and erased before it is called. A move it starts that logs the
            // same line again therefore does not run it a second time.
            auto f = it->second;
            extra.erase(it); // each extra action runs once
            f();
        }
    }
};

using Log = std::vector<std::string>;

struct Row {
    const char* name;
    std::function<void(Screen&)> act; // starts with the focus on a
    Log expected;
    int ends_on;
};

class FocusSequence : public ::testing::TestWithParam<Row> {};

TEST_P(FocusSequence, RunsHandlersInOrder)
{
    Screen s;
    // Each row starts on a without running a handler, as SetCurrentRunsNothing checks.
    s.router.set_current(a);
    GetParam().act(s);
    EXPECT_EQ(s.log, GetParam().expected);
    EXPECT_EQ(s.router.current(), GetParam().ends_on);
}

const Row rows[] = {
    {"UserMovesToAnotherInput", [](Screen& s) { s.router.moved(b); }, {"Validate a", "LostFocus a", "GotFocus b"}, b},
    {"MoveToButtonRunsOnlyTheLeave",
     [](Screen& s) { s.router.moved(FocusRouter::none); },
     {"Validate a", "LostFocus a"},
     FocusRouter::none},
    {"MoveFromButtonRunsOnlyGotFocus",
     [](Screen& s) {
         // The log is cleared so that only the move back from no input is compared.
         s.router.moved(FocusRouter::none);
         s.log.clear();
         s.router.moved(c);
     },
     {"GotFocus c"},
     c},
    {"UnknownIdCountsAsNoHandling",
     [](Screen& s) { s.router.moved(42); },
     {"Validate a", "LostFocus a"},
     FocusRouter::none},
    {"MoveToTheCurrentInputRunsNothing", [](Screen& s) { s.router.moved(a); }, {}, a},
    {"ValidatePutsFocusBackCancelsTheMove",
     [](Screen& s) {
         // A move back to a from inside Validate cancels the move to b. LostFocus a and GotFocus b
         // never run, and a stays current.
         s.extra["Validate a"] = [&s] { s.router.moved(a); };
         s.router.moved(b);
     },
     {"Validate a"},
     a},
    {"LostFocusPutsFocusBackCancelsTheMove",
     [](Screen& s) {
         s.extra["LostFocus a"] = [&s] { s.router.moved(a); };
         s.router.moved(b);
     },
     {"Validate a", "LostFocus a"},
     a},
    {"LeaveMovingElsewhereSupersedesTheTarget",
     [](Screen& s) {
         // The new target c replaces b: a's leave handlers still finish, and b never gets the
         // focus.
         s.extra["Validate a"] = [&s] { s.router.moved(c); };
         s.router.moved(b);
     },
     {"Validate a", "LostFocus a", "GotFocus c"},
     c},
    {"LeaveMovingToAButtonSupersedesTheTarget",
     [](Screen& s) {
         s.extra["LostFocus a"] = [&s] { s.router.moved(FocusRouter::none); };
         s.router.moved(b);
     },
     {"Validate a", "LostFocus a"},
     FocusRouter::none},
    {"GotFocusMovingOnRunsAFullSecondMove",
     [](Screen& s) {
         // Moving on from inside GotFocus b runs the whole leave handling of b before c gets the
         // focus.
         s.extra["GotFocus b"] = [&s] { s.router.moved(c); };
         s.router.moved(b);
     },
     {"Validate a", "LostFocus a", "GotFocus b", "Validate b", "LostFocus b", "GotFocus c"},
     c},
    {"CodeMoveAfterAMoveRunsTheSameHandling",
     [](Screen& s) {
         s.router.moved(b);
         s.router.moved(a); // e.g. a check sending the user back
     },
     {"Validate a", "LostFocus a", "GotFocus b", "Validate b", "LostFocus b", "GotFocus a"},
     a},
    {"SuspendedMovesRunNothing",
     [](Screen& s) {
         // Suspend holds the router off for as long as it lives; the moves made meanwhile run no
         // handler.
         FocusRouter::Suspend box(s.router);
         s.router.moved(FocusRouter::none); // a box takes the focus
         s.router.moved(a);                 // and gives it back
     },
     {},
     a},
    {"ResumedRouterRunsAgain",
     [](Screen& s) {
         {
             // The suspended move to b leaves a current. The later move to b still runs a's leave
             // handlers, which a move to the current input would not do.
             FocusRouter::Suspend popup(s.router);
             s.router.moved(b);
         }
         s.router.moved(b);
     },
     {"Validate a", "LostFocus a", "GotFocus b"},
     b},
};

INSTANTIATE_TEST_SUITE_P(Router, FocusSequence, ::testing::ValuesIn(rows),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(FocusRouter, InputWithoutLeaveHandlersOnlyGetsFocus)
{
    FocusRouter r;
    std::vector<std::string> log;
    // The empty Validate and LostFocus functions are skipped. The first move of a fresh router
    // logs only GotFocus a, with no leave handling before it.
    r.add(a, {[&] { log.push_back("GotFocus a"); }, {}, {}});
    r.add(b, {[&] { log.push_back("GotFocus b"); }, {}, {}});
    r.moved(a);
    r.moved(b);
    EXPECT_EQ(log, (Log{"GotFocus a", "GotFocus b"}));
}

TEST(FocusRouter, SetCurrentRunsNothing)
{
    FocusRouter r;
    int runs = 0;
    r.add(a, {[&] { ++runs; }, [&] { ++runs; }, [&] { ++runs; }});
    r.set_current(a);
    EXPECT_EQ(r.current(), a);
    r.set_current(FocusRouter::none);
    EXPECT_EQ(r.current(), FocusRouter::none);
    EXPECT_EQ(runs, 0);
}

TEST(FocusRouter, HandlingIsOverAfterACancelledMove)
{
    // After a cancelled move the next move is handled normally.
    Screen s;
    s.router.set_current(a);
    // The move to b is cancelled from Validate a, so a stays current and the move to c leaves a.
    s.extra["Validate a"] = [&s] { s.router.moved(a); };
    s.router.moved(b);
    EXPECT_FALSE(s.router.handling());
    s.log.clear();
    s.router.moved(c);
    EXPECT_EQ(s.log, (Log{"Validate a", "LostFocus a", "GotFocus c"}));
}

} // namespace
