// The options screen: the picture groups that light up under the pointer,
// the windows they open, Next, Help, Close and the one clearing of the
// scenario.
#include "frame/help.h"
#include "frame/inputs.h"
#include "wizard/frmdist.h"
#include "wizard/frmdist1.h"
#include "wizard/frmethod.h"
#include "wizard/frmlengt.h"
#include "wizard/frmsarv.h"
#include "wizard/frmtimin.h"
#include "wizard_test_support.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTextBrowser>

#include <functional>
#include <string>
#include <vector>

namespace {

using wizard_test::InfoTest;

// Fixture for the options screen. It shows frmdist after InfoTest's set-up, and its helpers report
// which of the four picture groups is lit.
class OptionsScreen : public InfoTest {
protected:
    void SetUp() override
    {
        InfoTest::SetUp();
        form<frmdist>().show_screen();
    }
    frmdist& page() { return form<frmdist>(); }

    // The highlighted group (1 to 4), 0 for none; fails when more than one is.
    int lit()
    {
        int found = 0, count = 0;
        for (int g = 1; g <= 4; ++g)
            if (page().highlighted(g)) {
                found = g;
                ++count;
            }
        // Two groups lit at once counts as a failure. The first lit group found is still returned.
        EXPECT_LE(count, 1);
        return found;
    }
    // Every group not lit shows exactly its normal picture and no hint.
    void expect_others_normal(int except)
    {
        frmdist& p = page();
        // Groups 1 to 4 are, in order, last longer, commencement, method and length. In each
        // group, index 0 is the normal picture and index 1 is its highlighted twin.
        PictureButton* const* pics[4] = {p.piclast, p.pictime, p.Picmethod, p.piclengt};
        QLabel* hints[4] = {p.lbllast, p.lbltime, p.lblmethod, p.lbllengt};
        for (int g = 1; g <= 4; ++g) {
            if (g == except)
                continue;
            EXPECT_TRUE(pics[g - 1][0]->isVisibleTo(&p)) << g;
            EXPECT_FALSE(pics[g - 1][1]->isVisibleTo(&p)) << g;
            EXPECT_FALSE(hints[g - 1]->isVisibleTo(&p)) << g;
        }
    }
};

// A pointer movement as the handlers receive it.
struct Move {
    const char* what;
    std::function<void(frmdist&)> run;
};
const Move last0{"last0", [](frmdist& p) { p.piclast_MouseMove(0); }};
const Move last1{"last1", [](frmdist& p) { p.piclast_MouseMove(1); }};
const Move time0{"time0", [](frmdist& p) { p.pictime_MouseMove(0); }};
const Move time1{"time1", [](frmdist& p) { p.pictime_MouseMove(1); }};
const Move method0{"method0", [](frmdist& p) { p.Picmethod_MouseMove(0); }};
const Move length0{"length0", [](frmdist& p) { p.piclengt_MouseMove(0); }};
const Move length1{"length1", [](frmdist& p) { p.piclengt_MouseMove(1); }};
const Move background{"background", [](frmdist& p) { p.Form_MouseMove(); }};
// Calls get_pop directly, so the out-of-range cases below can pass indexes no pointer movement
// produces.
Move pop(int index)
{
    return {"pop", [index](frmdist& p) { p.get_pop(index); }};
}

struct HoverCase {
    const char* name;
    std::vector<Move> moves;
    // The cases show that moving onto any picture, normal or highlighted, lights only its group.
    // Moving over the background, or pop(0), clears every group. pop(5), pop(-1) and pop(32767)
    // leave the highlight as it was.
    int lit; // group highlighted after the moves, 0 for none
};

class OptionsHover : public OptionsScreen, public ::testing::WithParamInterface<HoverCase> {};

TEST_P(OptionsHover, ExactlyTheLastPictureLightsUp)
{
    EXPECT_EQ(lit(), 0); // all normal at load
    for (const Move& m : GetParam().moves)
        m.run(page());
    EXPECT_EQ(lit(), GetParam().lit);
    expect_others_normal(GetParam().lit);
}

INSTANTIATE_TEST_SUITE_P(Options, OptionsHover,
                         ::testing::Values(HoverCase{"LastLonger", {last0}, 1}, HoverCase{"Commencement", {time0}, 2},
                                           HoverCase{"Method", {method0}, 3}, HoverCase{"Length", {length0}, 4},
                                           HoverCase{"OverHighlightedTwin", {time0, time1, time1}, 2},
                                           HoverCase{"StraightToAnother", {last0, length0}, 4},
                                           HoverCase{"StraightBack", {length0, last1}, 1},
                                           HoverCase{"EveryPairInTurn", {time0, method0, length1, last0, time0}, 2},
                                           HoverCase{"Background", {method0, background}, 0},
                                           HoverCase{"BackgroundTwice", {background, background}, 0},
                                           HoverCase{"PopZero", {length0, pop(0)}, 0},
                                           HoverCase{"PopFiveChangesNothing", {method0, pop(5)}, 3},
                                           HoverCase{"PopMinusOneChangesNothing", {time0, pop(-1)}, 2},
                                           HoverCase{"PopLargeChangesNothing", {pop(32767)}, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

// The real pointer: pictures light up, lines of text and hints change
// nothing, the bare background puts every group back.
TEST_F(OptionsScreen, RealPointerMoves)
{
    frmdist& p = page();
    // A pointer move over the twin keeps the group lit. Lines of text and the visible hint change
    // nothing. Only the bare background clears the highlight.
    QTest::mouseMove(p.pictime[0], p.pictime[0]->rect().center());
    EXPECT_EQ(lit(), 2);
    QTest::mouseMove(p.pictime[1], p.pictime[1]->rect().center() + QPoint(2, 1));
    EXPECT_EQ(lit(), 2);
    QTest::mouseMove(p.lbl1[1], QPoint(5, 5)); // a line of text
    EXPECT_EQ(lit(), 2);
    QTest::mouseMove(p.lbltime, QPoint(5, 5)); // the visible hint
    EXPECT_EQ(lit(), 2);
    QTest::mouseMove(p.piclengt[0], QPoint(3, 3));
    EXPECT_EQ(lit(), 4);
    QTest::mouseMove(&p, QPoint(p.width() - 5, p.height() - 5)); // bare background
    EXPECT_EQ(lit(), 0);
}

struct OpenCase {
    const char* name;
    std::function<void(frmdist&)> click;
    std::function<bool()> opened;
};

class OptionsOpen : public OptionsScreen, public ::testing::WithParamInterface<OpenCase> {};

TEST_P(OptionsOpen, PictureOpensItsWindow)
{
    EXPECT_FALSE(GetParam().opened());
    GetParam().click(page());
    // settle lets queued events run, so a window opened through the event loop is visible before
    // the check.
    settle();
    EXPECT_TRUE(GetParam().opened());
    // Opening a window leaves the options screen loaded.
    EXPECT_TRUE(page().loaded());
}

// Returns false for a null pointer, so it can take form_if_exists directly when no form was ever
// created.
bool loaded_and_visible(Screen* s)
{
    return s && s->loaded() && s->isVisible();
}

INSTANTIATE_TEST_SUITE_P(
    Options, OptionsOpen,
    ::testing::Values(OpenCase{"LastLongerNormal", [](frmdist& p) { QTest::mouseClick(p.piclast[0], Qt::LeftButton); },
                               [] { return loaded_and_visible(form_if_exists<frmsarv>()); }},
                      OpenCase{"LastLongerHighlighted",
                               [](frmdist& p) {
                                   // Group 1 is lit first so the click lands on its highlighted
                                   // twin.
                                   p.get_pop(1);
                                   QTest::mouseClick(p.piclast[1], Qt::LeftButton);
                               },
                               [] { return loaded_and_visible(form_if_exists<frmsarv>()); }},
                      OpenCase{"FrameAroundLastLonger",
                               [](frmdist& p) { QTest::mouseClick(p.cmdchart, Qt::LeftButton, {}, QPoint(2, 2)); },
                               [] { return loaded_and_visible(form_if_exists<frmsarv>()); }},
                      OpenCase{"Commencement", [](frmdist& p) { QTest::mouseClick(p.pictime[0], Qt::LeftButton); },
                               [] { return loaded_and_visible(form_if_exists<frmtimin>()); }},
                      OpenCase{"Method", [](frmdist& p) { QTest::mouseClick(p.Picmethod[0], Qt::LeftButton); },
                               [] { return frmethod_if_open() && frmethod_if_open()->isVisible(); }},
                      OpenCase{"Length",
                               [](frmdist& p) {
                                   p.get_pop(4);
                                   QTest::mouseClick(p.piclengt[1], Qt::LeftButton);
                               },
                               [] { return loaded_and_visible(form_if_exists<frmlengt>()); }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(OptionsScreen, ClickOnHintDoesNothing)
{
    frmdist& p = page();
    // Lighting group 2 makes its hint visible before the click. The hint opens nothing and keeps
    // the highlight.
    p.get_pop(2);
    QTest::mouseClick(p.lbltime, Qt::LeftButton);
    settle();
    EXPECT_EQ(form_if_exists<frmtimin>(), nullptr);
    EXPECT_EQ(top(), &p);
    EXPECT_EQ(lit(), 2);
}

TEST_F(OptionsScreen, TextsToTheLetter)
{
    frmdist& p = page();
    EXPECT_EQ(p.windowTitle(), " You may withdraw funds without penalty ");
    EXPECT_EQ(p.lbltitle->text(), "Distribution of Your Ellisant Plan Account");
    // The bullet and the one-half sign are written as Unicode escapes, so the comparison does not
    // depend on the source file's encoding.
    EXPECT_EQ(p.lbl1[8]->text(), QString::fromUtf8("  \u2022  from the 457 Plan upon termination of City service  "));
    EXPECT_EQ(p.lbl1[5]->text(), QString::fromUtf8("  \u2022  from the 401 (k) Plan from age 59\u00bd onwards"));
    EXPECT_EQ(p.lbl1[6]->text(), "  OR");
    EXPECT_EQ(p.Label1->text(), "How to make your distribution payments last longer");
    EXPECT_EQ(p.lbl1[4]->text(), "3) How long you wish to receive payments (length) ");
    for (QLabel* hint : {p.lbllast, p.lbltime, p.lblmethod, p.lbllengt})
        EXPECT_EQ(hint->text(), " Click here for more information");
    // The rows stand in their order, top to bottom.
    const std::vector<QWidget*> rows = {p.lbltitle, p.lbl1[0], p.lbl1[8], p.lbl1[5], p.lbl1[6], p.lbl1[7],
                                        p.Label1,   p.lbl1[1], p.lbl1[2], p.lbl1[3], p.lbl1[4]};
    for (size_t i = 1; i < rows.size(); ++i)
        EXPECT_GT(rows[i]->y(), rows[i - 1]->y()) << i;
}

// The load clears the scenario once; coming back from the commencement
// screen shows the page as it was left without clearing again.
TEST_F(OptionsScreen, LoadClearsScenarioExactlyOnce)
{
    // Unloading and showing again makes the load run, and the load resets curvalue and method.
    page().unload();
    module1().curvalue = 5000;
    module1().method = method_code::periodic;
    page().show_screen();
    EXPECT_EQ(module1().curvalue, 0);
    EXPECT_EQ(module1().method, method_code::none);

    page().get_pop(3);
    module1().curvalue = 1234.5;
    // Next opens frmdist1 and leaves this screen loaded.
    page().Cmdnext->click();
    EXPECT_TRUE(loaded_and_visible(form_if_exists<frmdist1>()));
    EXPECT_TRUE(page().loaded());
    module1().birthdate = make_date(1950, 1, 1);
    form<frmdist1>().unload();
    // Showing the still-loaded screen again does not run the clearing. The values set while away,
    // and the lit method group, remain.
    page().show_screen(); // Previous of the commencement screen
    EXPECT_EQ(module1().curvalue, 1234.5);
    EXPECT_EQ(module1().birthdate, make_date(1950, 1, 1));
    EXPECT_EQ(lit(), 3);
}

struct KeyCase {
    const char* name;
    // Returns the button to press from the page, because the page exists only once the fixture has
    // set up.
    QAbstractButton* (*control)(frmdist&);
    int key;
};

class OptionsKeys : public OptionsScreen, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(OptionsKeys, AnyKeyOnNextClicksOnce)
{
    QAbstractButton* b = GetParam().control(page());
    b->setFocus();
    int clicks = 0;
    // Counting clicked shows that a key press on the button gives exactly one click.
    QObject::connect(b, &QAbstractButton::clicked, [&clicks] { ++clicks; });
    QTest::keyClick(b, static_cast<Qt::Key>(GetParam().key));
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(loaded_and_visible(form_if_exists<frmdist1>()));
}

INSTANTIATE_TEST_SUITE_P(
    Options, OptionsKeys,
    ::testing::Values(KeyCase{"NextLetter", [](frmdist& p) -> QAbstractButton* { return p.Cmdnext; }, Qt::Key_Q},
                      KeyCase{"NextSpace", [](frmdist& p) -> QAbstractButton* { return p.Cmdnext; }, Qt::Key_Space},
                      KeyCase{"ArrowLetter", [](frmdist& p) -> QAbstractButton* { return p.picnext; }, Qt::Key_X},
                      KeyCase{"ArrowReturn", [](frmdist& p) -> QAbstractButton* { return p.picnext; }, Qt::Key_Return}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(OptionsScreen, ArrowPictureIsNext)
{
    QTest::mouseClick(page().picnext, Qt::LeftButton);
    EXPECT_TRUE(loaded_and_visible(form_if_exists<frmdist1>()));
    // The arrow picture has the accessible name "Next".
    EXPECT_EQ(page().picnext->accessibleName(), "Next");
}

TEST_F(OptionsScreen, HelpShowsContentsOnAnyKey)
{
    page().cmdhelp->setFocus();
    QTest::keyClick(page().cmdhelp, Qt::Key_H);
    ASSERT_NE(help_window(), nullptr);
    EXPECT_TRUE(help_window()->isVisible());
}

TEST_F(OptionsScreen, CloseEndsTheProgram)
{
    page().cmdclose->click();
    EXPECT_FALSE(page().loaded());
    // Close unloads the options screen and hides the main window.
    EXPECT_FALSE(main_window().isVisible());
}

} // namespace
