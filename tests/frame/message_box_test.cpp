/*
 * Checks the OK message box and the YES/NO question box: their text, size, button places, colours,
 * where they open beside the main window and what answer each leaves. Each test installs a modal
 * hook that is handed the dialog while it is shown; the hook records what it sees into captured
 * locals and then answers the box by a click, a key or closing it. The answer and message text are
 * read back from the shared module1() state after the show call returns. TearDown clears the hook
 * so that no test's hook reaches the next test's boxes.
 */
#include "frame/frmmsg.h"
#include "frame/mdifrmd.h"
#include "frame/modal.h"
#include "core/module1.h"
#include "frame/twips.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {

const QString life_exp_message =
    "Because of the assumed rate of return you selected, the total number of payments in this "
    "scenario exceeds your life-expectancy / minimum distribution years. Please increase the fixed "
    "dollar distribution amount or change the assumed rate of return.";

class MessageBox : public ::testing::Test {
protected:
    void SetUp() override
    {
        install_font_substitutes();
        // The main window is put at a known place because the box position is checked as a fixed
        // offset from it.
        main_window().move(100, 80);
        main_window().show();
    }
    void TearDown() override { clear_modal_hook(); }
};

TEST_F(MessageBox, OkBoxShowsTextBesideMainWindow)
{
    QString shown;
    QPoint place, main_place = main_window().pos();
    QColor colour;
    QString focus;
    set_modal_hook([&](QDialog& d) {
        auto& box = static_cast<frmmsg&>(d);
        shown = box.lblmsg->text();
        place = box.pos();
        colour = box.lblmsg->palette().color(QPalette::WindowText);
        focus = box.focusWidget() ? box.focusWidget()->objectName() : QString();
        EXPECT_EQ(box.windowTitle(), "OD/YX");
        EXPECT_EQ(box.size(), QSize(tw(5900), tw(2400)));
        EXPECT_EQ(box.cmdok->text(), "OK");
        EXPECT_EQ(box.cmdok->geometry(), tw_rect(4920, 1560, 735, 375));
        EXPECT_TRUE(box.lblmsg->font().bold());
        // Clicking OK inside the hook answers the box, so show_message returns and the recorded
        // values can be checked.
        box.cmdok->click();
    });
    show_message("Please enter a valid date of birth.");
    EXPECT_EQ(shown, "Please enter a valid date of birth.");
    EXPECT_EQ(module1().msgtext, "Please enter a valid date of birth.");
    // The box opens at the offset of 960 by 1845 (each passed through tw) from the main window's
    // position, which the next test checks again after a move.
    EXPECT_EQ(place, main_place + QPoint(tw(960), tw(1845)));
    // The message text is drawn in dark red (128, 0, 0).
    EXPECT_EQ(colour, QColor(128, 0, 0));
    EXPECT_EQ(focus, "cmdok");
}

TEST_F(MessageBox, BoxFollowsMovedMainWindow)
{
    // Moved far to the right and near the top, the window still gets the same offset, so the box
    // position is derived from the window and not fixed on screen.
    main_window().move(900, 10);
    QPoint place;
    set_modal_hook([&](QDialog& d) { place = d.pos(); });
    show_message("x");
    EXPECT_EQ(place, main_window().pos() + QPoint(tw(960), tw(1845)));
}

TEST_F(MessageBox, LongestMessageIsShownWhole)
{
    int label_height = 0, needed = 0, box_bottom = 0, label_bottom = 0, ok_top = 0, text_bottom = 0;
    set_modal_hook([&](QDialog& d) {
        auto& box = static_cast<frmmsg&>(d);
        label_height = box.lblmsg->height();
        // text_bottom is where the wrapped text ends at the label's current width; comparing it
        // with the OK button's top shows no line is hidden under the button.
        text_bottom = box.lblmsg->y() + box.lblmsg->heightForWidth(box.lblmsg->width());
        needed = box.lblmsg->heightForWidth(box.lblmsg->width());
        box_bottom = box.height();
        label_bottom = box.lblmsg->geometry().bottom();
        ok_top = box.cmdok->geometry().top();
    });
    // Three times the longest message: the box must grow to hold it.
    module1().msgtext = life_exp_message + " " + life_exp_message + " " + life_exp_message;
    show_frmmsg();
    EXPECT_GE(label_height, needed);
    EXPECT_LT(label_bottom, box_bottom);
    // Greater than tw(1560) - 1 means the OK button's top is at or below its usual 1560 twips,
    // never pushed up into the text.
    EXPECT_GT(ok_top, tw(1560) - 1);
    EXPECT_LE(text_bottom, ok_top); // no line runs under the button
    module1().msgtext = life_exp_message;
    // The hook writes the same locals again, so the checks that follow apply to the single message
    // shown after the long one.
    show_frmmsg();
    EXPECT_GE(label_height, needed);
    EXPECT_LT(label_bottom, box_bottom);
    EXPECT_LE(text_bottom, ok_top);
}

// The question asked twice: answered YES or NO the first time, then answered
// or closed the second time.
struct AnswerCase {
    // Becomes the test name suffix through the lambda given to INSTANTIATE_TEST_SUITE_P.
    const char* name;
    // Which button answers the first showing, so that the second showing starts from a known
    // answer.
    bool first_yes;
    // Answers the second showing: a click, a key or closing the box.
    void (*act)(frmmsg1&);
    // The answer module1().answer must hold after the second showing.
    bool expected; // YES
};

class YesNo : public MessageBox, public ::testing::WithParamInterface<AnswerCase> {};

TEST_P(YesNo, LeavesAnswer)
{
    module1().msgtext = "Do you want to re-enter your selection?";
    set_modal_hook([](QDialog& d) {
        auto& box = static_cast<frmmsg1&>(d);
        (GetParam().first_yes ? box.cmdyes : box.cmdNo)->click();
    });
    show_frmmsg1();
    // ASSERT stops here, so an escape or close case is never judged from a first answer that was
    // wrong.
    ASSERT_EQ(module1().answer, GetParam().first_yes);

    bool layout_ok = false;
    set_modal_hook([&](QDialog& d) {
        auto& box = static_cast<frmmsg1&>(d);
        layout_ok = box.cmdyes->text() == "YES" && box.cmdNo->text() == "NO" && box.size() == QSize(tw(5900), tw(2000))
                    && box.cmdyes->geometry() == tw_rect(1560, 1200, 735, 375)
                    && box.cmdNo->geometry() == tw_rect(3480, 1200, 735, 375)
                    && box.lblmsg->text() == "Do you want to re-enter your selection?";
        // The layout is checked before the box is answered, because once it is answered it no
        // longer shows its layout.
        GetParam().act(box);
    });
    show_frmmsg1();
    EXPECT_TRUE(layout_ok);
    EXPECT_EQ(module1().answer, GetParam().expected);
}

void yes(frmmsg1& b)
{
    b.cmdyes->click();
}
void no(frmmsg1& b)
{
    b.cmdNo->click();
}
void enter_at_once(frmmsg1& b)
{
    // Return goes to the focused widget, or to the box when none has focus; the EnterAtOnceIsNo
    // case expects false, so Return on a freshly opened question answers NO.
    QTest::keyClick(b.focusWidget() ? b.focusWidget() : &b, Qt::Key_Return);
}
void escape(frmmsg1& b)
{
    QTest::keyClick(&b, Qt::Key_Escape);
}
void close_button(frmmsg1& b)
{
    b.close();
}

// Escape and the close button leave whichever answer the first showing gave, so they are checked
// after both a YES and a NO.
INSTANTIATE_TEST_SUITE_P(Frame, YesNo,
                         ::testing::Values(AnswerCase{"Yes", false, yes, true}, AnswerCase{"No", true, no, false},
                                           AnswerCase{"EnterAtOnceIsNo", true, enter_at_once, false},
                                           AnswerCase{"EscapeAfterYesKeepsYes", true, escape, true},
                                           AnswerCase{"EscapeAfterNoKeepsNo", false, escape, false},
                                           AnswerCase{"CloseButtonAfterYesKeepsYes", true, close_button, true},
                                           AnswerCase{"CloseButtonAfterNoKeepsNo", false, close_button, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// However a box is answered from the keyboard, the main window has the
// keyboard again once the box has closed, with the focus where it was: no
// window manager is relied on to hand it back.
struct KeyboardBackCase {
    const char* name;
    void (*show)();
    Qt::Key key;
};

class KeyboardBack : public MessageBox, public ::testing::WithParamInterface<KeyboardBackCase> {};

TEST_P(KeyboardBack, MainWindowIsActiveAgainOnceTheBoxCloses)
{
    // An input in the main window holds the focus before the box opens, so the test can see the
    // focus come back to it.
    QLineEdit input(main_window().centralWidget());
    input.show();
    main_window().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&main_window()));
    input.setFocus();
    bool box_had_keyboard = false;
    set_modal_hook([&](QDialog& box) {
        // Records whether the box became the active window before it is answered.
        box_had_keyboard = QTest::qWaitForWindowActive(&box);
        QTest::keyClick(box.focusWidget() ? box.focusWidget() : &box, GetParam().key);
        // The key alone must have closed the box.
        EXPECT_FALSE(box.isVisible());
        // A bare window manager: once the box has gone, no window has the keyboard.
        QApplication::processEvents();
        // Clearing the active window here means that the main window being active afterwards comes
        // from the code under test and not from the platform.
        QApplication::setActiveWindow(nullptr);
    });
    GetParam().show();
    EXPECT_TRUE(box_had_keyboard);
    EXPECT_TRUE(QTest::qWaitForWindowActive(&main_window()));
    EXPECT_EQ(QApplication::activeWindow(), &main_window());
    // The focus returns to the same input it was on before the box opened.
    EXPECT_EQ(QApplication::focusWidget(), &input);
}

// Both boxes are closed with both Return and Escape, once each.
INSTANTIATE_TEST_SUITE_P(
    Frame, KeyboardBack,
    ::testing::Values(KeyboardBackCase{"MessageOk", [] { show_message("Invalid birth date."); }, Qt::Key_Return},
                      KeyboardBackCase{"MessageEscape", [] { show_message("Invalid birth date."); }, Qt::Key_Escape},
                      KeyboardBackCase{"QuestionNo", show_frmmsg1, Qt::Key_Return},
                      KeyboardBackCase{"QuestionEscape", show_frmmsg1, Qt::Key_Escape}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
