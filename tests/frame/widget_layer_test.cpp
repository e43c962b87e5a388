// The widget layer of the input screens: focus handling bound to real
// widgets, the masked date box, the editable list, option and check arrays,
// the picture button and keys acting as clicks.
#include "frame/focus.h"
#include "frame/frmmsg.h"
#include "frame/inputs.h"
#include "frame/mdifrmd.h"
#include "frame/modal.h"
#include "frame/screen.h"
#include "frame/screen_ui.h"
#include "support/program_folder.h"
#include "support/startup.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

using Log = QStringList;

// A window with two text boxes, an editable list and a button, bound to one
// ScreenFocus that logs every handler.
class FocusScreen : public ::testing::Test {
protected:
    // Only txt1, txt2 and cmb are registered as inputs, each logging its GotFocus, Validate and
    // LostFocus under its object name; cmd and pic are not, so moving the focus onto them runs
    // only the leave of the input that had it.
    void SetUp() override
    {
        window.resize(400, 300);
        txt1 = new QLineEdit(&window);
        txt1->setObjectName("txt1");
        txt1->setGeometry(10, 10, 100, 24);
        txt2 = new QLineEdit(&window);
        txt2->setObjectName("txt2");
        txt2->setGeometry(10, 40, 100, 24);
        cmb = new EditableList(&window);
        cmb->setObjectName("cmb");
        cmb->setGeometry(10, 70, 120, 24);
        for (const char* item : {" 5%", " 6%", " 7%"})
            cmb->add_item(item);
        cmd = new QPushButton("Go", &window);
        cmd->setGeometry(10, 100, 80, 24);
        pic = new PictureButton(&window, QPixmap(), "Next");
        pic->setGeometry(100, 100, 40, 24);
        focus = new ScreenFocus(&window);
        for (QWidget* w : {static_cast<QWidget*>(txt1), static_cast<QWidget*>(txt2), static_cast<QWidget*>(cmb)}) {
            const QString n = w->objectName();
            focus->add_input(
                w, [this, n] { note("GotFocus " + n); }, [this, n] { note("Validate " + n); },
                [this, n] { note("LostFocus " + n); });
        }
        connect_click(cmd, "Click cmd");
        connect_click(pic, "Click pic");
        window.show();
        window.activateWindow();
        // setFocus below only produces focus events in an active window, so the test stops here if
        // the window never becomes active.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        txt1->setFocus();
        // Clears whatever setting the first focus logged, so each test's expectations start from
        // txt1 as the current input.
        log.clear();
        // The default hook notes the box's object name, so a box shown from a handler takes its
        // place in the log.
        set_modal_hook([this](QDialog& box) { note("box " + box.objectName()); });
    }
    void TearDown() override { clear_modal_hook(); }

    void connect_click(QAbstractButton* b, const QString& what)
    {
        QObject::connect(b, &QAbstractButton::clicked, [this, what] { note(what); });
    }
    // Appends the text and then runs the action stored under that same text; take removes it, so
    // each extra action runs at most once even when the same text is noted again.
    void note(const QString& what)
    {
        log << what;
        if (auto f = extra.take(what))
            f();
    }
    // A modal box shown from a handler, as the screens do.
    void show_box(const QString& name)
    {
        // The dialog is local, so it is destroyed as soon as exec_modal returns.
        QDialog box(&window);
        box.setObjectName(name);
        exec_modal(box);
    }

    QWidget window;
    QLineEdit* txt1 = nullptr;
    QLineEdit* txt2 = nullptr;
    EditableList* cmb = nullptr;
    QPushButton* cmd = nullptr;
    PictureButton* pic = nullptr;
    ScreenFocus* focus = nullptr;
    Log log;
    // One-shot actions keyed by the log text that triggers them, filled in by the tests.
    QHash<QString, std::function<void()>> extra;
};

TEST_F(FocusScreen, TabRunsValidateLostFocusThenGotFocus)
{
    QTest::keyClick(txt1, Qt::Key_Tab);
    EXPECT_TRUE(txt2->hasFocus());
    // The leave of txt1 runs Validate before LostFocus, and only then does txt2's GotFocus run.
    EXPECT_EQ(log, (Log{"Validate txt1", "LostFocus txt1", "GotFocus txt2"}));
}

TEST_F(FocusScreen, MoveMadeInCodeRunsTheSameHandling)
{
    cmb->setFocus();
    EXPECT_EQ(log, (Log{"Validate txt1", "LostFocus txt1", "GotFocus cmb"}));
    log.clear();
    cmd->setFocus();
    // cmd is no registered input, so the move to it logs no GotFocus, and the later move from cmd
    // to txt2 logs only txt2's GotFocus because leaving cmd runs nothing.
    EXPECT_EQ(log, (Log{"Validate cmb", "LostFocus cmb"}));
    log.clear();
    txt2->setFocus();
    EXPECT_EQ(log, (Log{"GotFocus txt2"}));
}

TEST_F(FocusScreen, LeaveThatPutsTheFocusBackKeepsIt)
{
    // The leave shows a box and puts the focus back on txt1, and the expected log has no GotFocus
    // for txt1 or txt2: putting the focus back is not a new entry.
    extra["LostFocus txt1"] = [this] {
        show_box("refused");
        txt1->setFocus();
    };
    txt2->setFocus();
    EXPECT_TRUE(txt1->hasFocus());
    EXPECT_EQ(log, (Log{"Validate txt1", "LostFocus txt1", "box refused"}));
    EXPECT_EQ(focus->current_control(), txt1);
    // Leaving again runs the leave again.
    log.clear();
    txt2->setFocus();
    // The extra action was taken on its first run, so this second leave shows no box and goes on
    // to txt2.
    EXPECT_EQ(log, (Log{"Validate txt1", "LostFocus txt1", "GotFocus txt2"}));
}

TEST_F(FocusScreen, LeaveThatMovesElsewhereSupersedesTheTarget)
{
    // Validate moves the focus to cmb while the move to txt2 is under way; the log ends with cmb's
    // GotFocus and never shows txt2's.
    extra["Validate txt1"] = [this] { cmb->setFocus(); };
    txt2->setFocus();
    EXPECT_TRUE(cmb->hasFocus());
    EXPECT_EQ(log, (Log{"Validate txt1", "LostFocus txt1", "GotFocus cmb"}));
}

TEST_F(FocusScreen, ModalBoxOpeningAndClosingRunsNothing)
{
    set_modal_hook([this](QDialog& box) {
        note("box");
        // The box takes the focus while it is open, as a real one does.
        box.activateWindow();
        if (QTest::qWaitForWindowActive(&box))
            box.setFocus();
    });
    show_box("info");
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    EXPECT_TRUE(txt1->hasFocus());
    // The box took the focus and gave it back, yet the log holds only the hook's note: no
    // Validate, LostFocus or GotFocus ran for txt1.
    EXPECT_EQ(log, (Log{"box"}));
}

TEST_F(FocusScreen, ListPopupOpeningAndClosingRunsNothing)
{
    cmb->setFocus();
    log.clear();
    // The popup opens a window of its own, which takes the focus while it is shown; the log must
    // stay empty through opening and closing it.
    cmb->showPopup();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(cmb->view()->window()));
    QApplication::processEvents();
    cmb->hidePopup();
    QApplication::processEvents();
    EXPECT_TRUE(cmb->hasFocus());
    EXPECT_EQ(log, Log{});
}

TEST_F(FocusScreen, PictureClickRunsTheLeaveAndItsBoxBeforeTheClickOnce)
{
    extra["LostFocus txt1"] = [this] { show_box("message"); };
    QTest::mouseClick(pic, Qt::LeftButton);
    EXPECT_TRUE(pic->hasFocus());
    // The box from the leave is shown before the click, and the click is logged once.
    EXPECT_EQ(log, (Log{"Validate txt1", "LostFocus txt1", "box message", "Click pic"}));
}

TEST_F(FocusScreen, ButtonClickRunsTheLeaveBeforeTheClickOnce)
{
    extra["Validate txt1"] = [this] { show_box("message"); };
    QTest::mouseClick(cmd, Qt::LeftButton);
    // Here the box comes from Validate, so it appears between Validate and LostFocus, and the
    // click still follows the whole leave.
    EXPECT_EQ(log, (Log{"Validate txt1", "box message", "LostFocus txt1", "Click cmd"}));
}

TEST_F(FocusScreen, ClickRunsOnceWhenARealBoxRanDuringTheLeave)
{
    // The box runs its own event loop; the mouse button comes up over the
    // box, which a person then closes: the press reaches the picture only
    // after the box has gone, and no release follows it.
    clear_modal_hook();
    // With the hook cleared, exec_modal runs the box for real; the queued single-shot releases the
    // mouse over the box and then accepts it, so the picture gets a press with no release of its
    // own.
    extra["LostFocus txt1"] = [this] {
        QDialog box(&window);
        QTimer::singleShot(0, &box, [&box] {
            QTest::mouseRelease(&box, Qt::LeftButton);
            box.accept();
        });
        note(exec_modal(box) == QDialog::Accepted ? "box closed" : "box?");
    };
    QTest::mousePress(pic, Qt::LeftButton);
    QApplication::processEvents();
    // The picture must not be left drawn as pressed after the release it never received.
    EXPECT_FALSE(pic->isDown());
    EXPECT_EQ(log, (Log{"Validate txt1", "LostFocus txt1", "box closed", "Click pic"}));
}

TEST_F(FocusScreen, ListTakesKeysThroughOnKeyPress)
{
    QList<int> codes;
    // Returning true for 13 consumes Return, so the handler sees '5' and then 13 while only the 5
    // reaches the text.
    on_key_press(cmb, [&codes](int code) {
        codes << code;
        return code == 13;
    });
    cmb->setFocus();
    // The text is emptied first so that the typed 5 becomes the whole text.
    cmb->set_text(QString());
    QTest::keyClicks(cmb, "5");
    QTest::keyClick(cmb, Qt::Key_Return);
    EXPECT_EQ(codes, (QList<int>{'5', 13}));
    EXPECT_EQ(cmb->text(), "5");
}

TEST_F(FocusScreen, ClickStillRunsWhenTheLeavePutsTheFocusBack)
{
    // A refused entry keeps the focus; the click runs and finds the refusal.
    extra["LostFocus txt1"] = [this] {
        show_box("refused");
        txt1->setFocus();
    };
    QTest::mouseClick(cmd, Qt::LeftButton);
    EXPECT_TRUE(txt1->hasFocus());
    // The focus stays on txt1 after the refusal, yet the button's click still runs after the box.
    EXPECT_EQ(log, (Log{"Validate txt1", "LostFocus txt1", "box refused", "Click cmd"}));
}

TEST(ScreenFocus, UnloadedScreenStartsAfreshAndOtherScreensRunNothing)
{
    // Two screens side by side in one window, as in the main window.
    QWidget window;
    window.resize(400, 200);
    auto* screen = new QWidget(&window);
    screen->setGeometry(0, 0, 200, 200);
    auto* other = new QLineEdit(&window);
    other->setGeometry(210, 10, 100, 24);
    auto* a = new QLineEdit(screen);
    a->setGeometry(10, 10, 100, 24);
    auto* b = new QLineEdit(screen);
    b->setGeometry(10, 40, 100, 24);
    // The focus handling is bound to screen only, so other lies outside it, like an input on
    // another screen of the same window.
    ScreenFocus focus(screen);
    QStringList log;
    focus.add_input(
        a, [&] { log << "GotFocus a"; }, [&] { log << "Validate a"; }, [&] { log << "LostFocus a"; });
    focus.add_input(
        b, [&] { log << "GotFocus b"; }, [&] { log << "Validate b"; }, [&] { log << "LostFocus b"; });
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    a->setFocus();
    other->setFocus(); // another screen: the box is not left
    a->setFocus();     // back: nothing
    EXPECT_EQ(log, QStringList{"GotFocus a"});
    log.clear();
    screen->hide(); // unloaded
    screen->show();
    // After the screen is hidden and shown again, entering b logs only b's GotFocus and no leave
    // of a: the screen no longer treats a as its current input.
    b->setFocus();
    EXPECT_EQ(log, QStringList{"GotFocus b"});
}

TEST_F(FocusScreen, OptionAndCheckBoxesRunTheirFocusIn)
{
    // These buttons are made after SetUp and given only a GotFocus handler through on_got_focus,
    // so leaving them runs nothing: moving from opt0 to chk0 logs just chk0's GotFocus.
    OptionArray opt(&window, {"One", "Two"});
    CheckArray chk(&window, {"A"});
    opt.at(0)->setGeometry(200, 10, 80, 24);
    chk.at(0)->setGeometry(200, 40, 80, 24);
    focus->on_got_focus(opt.at(0), [this] { note("GotFocus opt0"); });
    focus->on_got_focus(chk.at(0), [this] { note("GotFocus chk0"); });
    opt.at(0)->show();
    chk.at(0)->show();
    opt.at(0)->setFocus();
    chk.at(0)->setFocus();
    EXPECT_EQ(log, (Log{"Validate txt1", "LostFocus txt1", "GotFocus opt0", "GotFocus chk0"}));
}

// Keys acting as clicks.
struct KeyRow {
    const char* name;
    Qt::Key key;
    Qt::KeyboardModifiers mods;
    // How many times one press of the key must click the button.
    int clicks;
};

class KeyAsClick : public FocusScreen, public ::testing::WithParamInterface<KeyRow> {};

TEST_P(KeyAsClick, ClicksOncePerKeyWithText)
{
    for (QAbstractButton* b : {static_cast<QAbstractButton*>(cmd), static_cast<QAbstractButton*>(pic)}) {
        key_as_click(b);
        b->setFocus();
        // The log is cleared after setFocus so the leave of txt1 does not count among the clicks.
        log.clear();
        QTest::keyClick(b, GetParam().key, GetParam().mods);
        // The accessible name in the failure message tells which of the two buttons failed.
        EXPECT_EQ(log.count(b == cmd ? "Click cmd" : "Click pic"), GetParam().clicks)
            << b->accessibleName().toStdString();
        if (GetParam().clicks == 0) {
            // A key that does not click must still move the focus on.
            EXPECT_FALSE(b->hasFocus()); // Tab still moves on
        }
    }
}

// Letters, digits, Space, Return and keypad Enter each click once; Tab and Shift+Tab click
// nothing.
INSTANTIATE_TEST_SUITE_P(Keys, KeyAsClick,
                         ::testing::Values(KeyRow{"Letter", Qt::Key_A, Qt::NoModifier, 1},
                                           KeyRow{"Space", Qt::Key_Space, Qt::NoModifier, 1},
                                           KeyRow{"Return", Qt::Key_Return, Qt::NoModifier, 1},
                                           KeyRow{"Enter", Qt::Key_Enter, Qt::KeypadModifier, 1},
                                           KeyRow{"Digit", Qt::Key_7, Qt::NoModifier, 1},
                                           KeyRow{"Tab", Qt::Key_Tab, Qt::NoModifier, 0},
                                           KeyRow{"ShiftTab", Qt::Key_Backtab, Qt::ShiftModifier, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(KeyPress, HandlerGetsCharacterCodesAndMayConsume)
{
    QWidget window;
    auto* txt = new QLineEdit(&window);
    window.show();
    QList<int> codes;
    // The handler gets character codes, with both Return and keypad Enter arriving as 13;
    // returning true for 'x' keeps it out of the text, so "ax1" leaves "a1".
    on_key_press(txt, [&codes](int code) {
        codes << code;
        return code == 'x'; // swallowed
    });
    txt->setFocus();
    QTest::keyClicks(txt, "ax1");
    QTest::keyClick(txt, Qt::Key_Return);
    QTest::keyClick(txt, Qt::Key_Enter, Qt::KeypadModifier);
    // Left carries no text, so the handler never sees it and codes ends at the two 13s.
    QTest::keyClick(txt, Qt::Key_Left); // no text: not passed on
    EXPECT_EQ(codes, (QList<int>{'a', 'x', '1', 13, 13}));
    EXPECT_EQ(txt->text(), "a1");
}

TEST(KeyPress, PictureButtonClickedOnceByKeyAndNotWhenDisabled)
{
    QWidget window;
    // The name passed in becomes the accessible name, and the button must take focus from both Tab
    // and a click.
    auto* pic = new PictureButton(&window, QPixmap(20, 20), "Previous");
    key_as_click(pic);
    window.show();
    int clicks = 0;
    QObject::connect(pic, &QAbstractButton::clicked, [&clicks] { ++clicks; });
    EXPECT_EQ(pic->focusPolicy(), Qt::StrongFocus);
    EXPECT_EQ(pic->accessibleName(), "Previous");
    pic->setFocus();
    QTest::keyClick(pic, Qt::Key_Space);
    EXPECT_EQ(clicks, 1);
    // Disabled, the button ignores the mouse, so clicks stays at the one from Space.
    pic->setEnabled(false);
    QTest::mouseClick(pic, Qt::LeftButton);
    EXPECT_EQ(clicks, 1);
}

// The masked date box.
TEST(MaskedDateBox, EmptyBoxShowsPlaceholdersAndKeepsPositions)
{
    MaskedDateBox box;
    box.show();
    EXPECT_EQ(box.masked_text(), "__/__/____");
    box.setFocus();
    box.setCursorPosition(0);
    // Typed digits fill the placeholders in order and pass over the slashes: "0915" gives
    // "09/15/____".
    QTest::keyClicks(&box, "0915");
    EXPECT_EQ(box.masked_text(), "09/15/____");
    QTest::keyClicks(&box, "1950");
    EXPECT_EQ(box.masked_text(), "09/15/1950");
    // A masked text with gaps keeps its underscores where no digit was given.
    box.set_masked_text("12/__/2020");
    EXPECT_EQ(box.masked_text(), "12/__/2020");
    box.set_masked_text("__/__/____");
    EXPECT_EQ(box.masked_text(), "__/__/____");
    // Position 3 is just after the first slash, so the typed "07" lands in the day field.
    box.setCursorPosition(3);
    QTest::keyClicks(&box, "07");
    EXPECT_EQ(box.masked_text(), "__/07/____");
    EXPECT_NE(box.text(), box.masked_text()); // text() drops the placeholders
}

// The editable list.
class ListEvents : public FocusScreen {
protected:
    // The Click and Change handlers record the list's text at the moment each signal fires; the
    // focus is put on cmb so that keys go to it.
    void SetUp() override
    {
        FocusScreen::SetUp();
        QObject::connect(cmb, &EditableList::Click, [this] { clicks << cmb->text(); });
        QObject::connect(cmb, &EditableList::Change, [this] { changes << cmb->text(); });
        cmb->setFocus();
    }
    QStringList clicks;
    QStringList changes;
};

TEST_F(ListEvents, MousePickIsAClick)
{
    cmb->showPopup();
    QAbstractItemView* view = cmb->view();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(view->window()));
    // Row 2 holds " 7%"; the click lands at the centre of that row in the popup's viewport.
    const QRect r = view->visualRect(view->model()->index(2, 0));
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, r.center());
    QApplication::processEvents();
    EXPECT_EQ(clicks, QStringList{" 7%"});
    EXPECT_EQ(cmb->text(), " 7%");
}

TEST_F(ListEvents, KeyboardPickIsAClick)
{
    // Down on the closed list picks the next item, " 6%", and counts as a click; Down and Return
    // in the open popup then pick " 7%".
    QTest::keyClick(cmb, Qt::Key_Down);
    EXPECT_EQ(clicks, QStringList{" 6%"});
    cmb->showPopup();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(cmb->view()->window()));
    QTest::keyClick(cmb->view(), Qt::Key_Down);
    QTest::keyClick(cmb->view(), Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_EQ(clicks, (QStringList{" 6%", " 7%"}));
}

TEST_F(ListEvents, ChangesMadeInCodeAndTypingAreNoClicks)
{
    // Changes made in code raise no Click; the second select_item(2) finds the same text and
    // raises no Change either.
    cmb->set_text(" 6%");
    cmb->select_item(2);
    cmb->select_item(2); // same text: no change
    cmb->lineEdit()->clear();
    // Changes is emptied after the list is cleared so that only the typed characters count: " ", "
    // 5" and " 5%".
    changes.clear();
    QTest::keyClicks(cmb->lineEdit(), " 5%");
    QTest::keyClick(cmb->lineEdit(), Qt::Key_Return); // an item's text typed is no pick
    // Leaving the list after typing an item's text and pressing Return still records no click.
    txt1->setFocus();
    EXPECT_EQ(clicks, QStringList{});
    EXPECT_EQ(changes, (QStringList{" ", " 5", " 5%"}));
    EXPECT_EQ(cmb->text(), " 5%");
}

TEST_F(ListEvents, SetTextAndSelectItemRaiseChange)
{
    cmb->set_text("abc");
    cmb->select_item(1);
    cmb->select_item(1);
    // Index 9 is past the three items and is ignored: no Change and no change to the text.
    cmb->select_item(9); // out of range: nothing
    EXPECT_EQ(changes, (QStringList{"abc", " 6%"}));
    EXPECT_EQ(clicks, QStringList{});
    EXPECT_EQ(cmb->list_count(), 3);
    EXPECT_EQ(cmb->item(1), " 6%");
}

TEST_F(ListEvents, AddingAndClearingItemsKeepTheText)
{
    EditableList list(&window);
    QStringList seen;
    QObject::connect(&list, &EditableList::Change, [&] { seen << list.text(); });
    // The text is set before any items exist; adding and clearing items leave it as it is and
    // raise no further Change, so seen holds only the first.
    list.set_text(" ");
    list.add_item("January");
    list.add_item("February");
    EXPECT_EQ(list.text(), " ");
    list.clear_items();
    EXPECT_EQ(list.list_count(), 0);
    EXPECT_EQ(list.text(), " ");
    EXPECT_EQ(seen, QStringList{" "});
}

// Option and check arrays.
TEST(OptionArray, ShowsNoneChosenAndClicksOnlyOnANewTick)
{
    QWidget window;
    // The array starts with no button chosen (-1), and set_chosen never raises Click, not even
    // when it clears the choice.
    OptionArray opt(&window, {"Lump", "Periodic", "Partial"});
    for (int i = 0; i < opt.size(); ++i)
        opt.at(i)->setGeometry(10, 10 + 30 * i, 100, 24);
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    QList<int> clicks;
    QObject::connect(&opt, &OptionArray::Click, [&clicks](int i) { clicks << i; });
    EXPECT_EQ(opt.chosen(), -1);
    opt.set_chosen(1);
    EXPECT_EQ(opt.chosen(), 1);
    opt.set_chosen(-1);
    EXPECT_EQ(opt.chosen(), -1);
    EXPECT_FALSE(opt.at(1)->isChecked());
    EXPECT_EQ(clicks, QList<int>{});

    QTest::mouseClick(opt.at(2), Qt::LeftButton);
    // A second click on the button already ticked raises no Click.
    QTest::mouseClick(opt.at(2), Qt::LeftButton); // already ticked: nothing
    EXPECT_EQ(opt.chosen(), 2);
    opt.at(2)->setFocus();
    // Up moves the tick to the button above and raises Click with its index, 1.
    QTest::keyClick(opt.at(2), Qt::Key_Up); // the keyboard ticks the one above
    EXPECT_EQ(opt.chosen(), 1);
    QTest::keyClick(opt.at(1), Qt::Key_Space); // ticked already: nothing
    EXPECT_EQ(clicks, (QList<int>{2, 1}));
    // None chosen again, then a tick is a new one.
    opt.set_chosen(-1);
    // After the choice is cleared in code, Space on button 1 is a new tick and raises Click again.
    QTest::keyClick(opt.at(1), Qt::Key_Space);
    EXPECT_EQ(clicks, (QList<int>{2, 1, 1}));
}

TEST(CheckArray, IndexesFromZeroAndClicksOnlyForTheUser)
{
    QWidget window;
    // The boxes are indexed from 0 in the order of their texts; value for an index past the end
    // (7) reads as false.
    CheckArray chk(&window, {"Monthly", "Quarterly", "Semi-annually", "Annually"});
    for (int i = 0; i < chk.size(); ++i)
        chk.at(i)->setGeometry(10, 10 + 30 * i, 120, 24);
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    QList<std::pair<int, bool>> clicks;
    // The handler reads the value when Click fires, so each pair shows the state after the toggle.
    QObject::connect(&chk, &CheckArray::Click, [&](int i) { clicks << std::pair{i, chk.value(i)}; });
    ASSERT_EQ(chk.size(), 4);
    EXPECT_EQ(chk.at(0)->text(), "Monthly");
    chk.set_value(3, true);
    EXPECT_TRUE(chk.value(3));
    EXPECT_FALSE(chk.value(7));
    QTest::mouseClick(chk.at(0), Qt::LeftButton);
    chk.at(3)->setFocus();
    QTest::keyClick(chk.at(3), Qt::Key_Space);
    chk.set_value(0, false);
    // The mouse ticked box 0 ({0, true}) and Space cleared box 3, which set_value had ticked ({3,
    // false}); set_value raised no Click either time.
    EXPECT_EQ(clicks, (QList<std::pair<int, bool>>{{0, true}, {3, false}}));
}

// Screens: Form_Activate.
class ActivateCounter : public Screen {
public:
    using Screen::Screen;
    // Counts how many times the screen has been activated.
    int activations = 0;

protected:
    void Form_Activate() override { ++activations; }
};

// Two distinct classes, so each form<> call below names its own type and the two screens stay
// apart.
class LowerScreen : public ActivateCounter {
    Q_OBJECT
public:
    using ActivateCounter::ActivateCounter;
};

class UpperScreen : public ActivateCounter {
    Q_OBJECT
public:
    using ActivateCounter::ActivateCounter;
};

class FormActivate : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Every box is answered by accepting it as soon as it opens, so show_message returns
        // without input.
        ASSERT_TRUE(start_up());
        set_modal_hook([](QDialog& box) { box.accept(); });
    }
    void TearDown() override { clear_modal_hook(); }
    // Member initialisers run when the fixture is constructed, before SetUp, so folder exists and
    // both forms are fetched before start_up is called.
    ProgramFolder folder;
    LowerScreen& lower = form<LowerScreen>();
    UpperScreen& upper = form<UpperScreen>();
};

TEST_F(FormActivate, RunsOnShowAndWhenTheScreenAboveGoesNotAfterABox)
{
    lower.show_screen();
    EXPECT_EQ(lower.activations, 1);
    lower.show_screen(); // on top already
    EXPECT_EQ(lower.activations, 1);
    upper.show_screen();
    EXPECT_EQ(upper.activations, 1);
    EXPECT_EQ(lower.activations, 1);
    EXPECT_EQ(screens::top_screen(), &upper);

    // Closing a box over the top screen does not activate it again.
    show_message("A message");
    QApplication::processEvents();
    EXPECT_EQ(upper.activations, 1);

    upper.unload();
    QApplication::processEvents();
    // The lower screen is activated again only once the upper screen is unloaded and events are
    // processed.
    EXPECT_EQ(lower.activations, 2);
    EXPECT_EQ(screens::top_screen(), &lower);
}

TEST_F(FormActivate, PreviousActivatesTheScreenBeneathOnce)
{
    lower.show_screen();
    upper.show_screen();
    // Previous: the screen goes and the one beneath is shown again.
    upper.unload();
    // Unloading the upper screen and then showing the lower one activates it once in all, giving 2
    // and not 3.
    lower.show_screen();
    QApplication::processEvents();
    EXPECT_EQ(lower.activations, 2);
    // Showing the upper screen again activates it again.
    upper.show_screen();
    EXPECT_EQ(upper.activations, 2);
}

TEST_F(FormActivate, ClosingEveryScreenActivatesNone)
{
    lower.show_screen();
    upper.show_screen();
    upper.unload();
    lower.unload();
    QApplication::processEvents();
    // With no screen left to show, neither count rises after its first showing.
    EXPECT_EQ(lower.activations, 1);
    EXPECT_EQ(upper.activations, 1);
}

class InputScreen : public Screen {
    Q_OBJECT
public:
    // Each instance has two inputs bound to its own ScreenFocus and keeps its own log, so handlers
    // run on one screen never show up in the other's log.
    explicit InputScreen(QWidget* parent) : Screen(parent)
    {
        setGeometry(0, 0, 300, 200);
        a = new QLineEdit(this);
        a->setGeometry(10, 10, 100, 24);
        b = new QLineEdit(this);
        b->setGeometry(10, 40, 100, 24);
        focus = new ScreenFocus(this);
        for (QLineEdit* e : {a, b}) {
            const QString n = e == a ? "a" : "b";
            focus->add_input(
                e, [this, n] { log << "GotFocus " + n; }, [this, n] { log << "Validate " + n; },
                [this, n] { log << "LostFocus " + n; });
        }
    }
    QLineEdit* a;
    QLineEdit* b;
    ScreenFocus* focus;
    QStringList log;
};

// A second type, so form<> yields a second screen stacked above the first.
class UpperInputScreen : public InputScreen {
    Q_OBJECT
public:
    using InputScreen::InputScreen;
};

TEST_F(FormActivate, FocusGoesBackBeneathWithNoHandling)
{
    main_window().show();
    main_window().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&main_window()));
    InputScreen& below = form<InputScreen>();
    UpperInputScreen& above = form<UpperInputScreen>();
    below.show_screen();
    // A fresh screen puts the focus on its first input.
    EXPECT_TRUE(below.a->hasFocus());
    EXPECT_EQ(below.log, QStringList{"GotFocus a"});
    below.b->setFocus();
    below.log.clear();
    above.show_screen();
    EXPECT_TRUE(above.a->hasFocus());
    above.b->setFocus();
    above.unload();
    QApplication::processEvents();
    // Unloading the upper screen puts the focus back on the input the lower screen had.
    EXPECT_TRUE(below.b->hasFocus());
    // Leaving for the other screen and coming back ran nothing.
    EXPECT_TRUE(below.log.isEmpty()) << below.log.join('|').toStdString();
    below.a->setFocus();
    // A move within the lower screen runs b's leave before a's GotFocus, so b remained its current
    // input throughout.
    EXPECT_EQ(below.log, (QStringList{"Validate b", "LostFocus b", "GotFocus a"}));
}

TEST(BusyPointer, NestedPointersShowOneAndTheLastRestores)
{
    // The inner restore must not clear the override cursor while the outer pointer is still alive;
    // once the outer restore clears it, neither destructor sets it again.
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    {
        BusyPointer outer;
        {
            BusyPointer inner;
            inner.restore();
            EXPECT_NE(QApplication::overrideCursor(), nullptr);
        }
        EXPECT_NE(QApplication::overrideCursor(), nullptr);
        outer.restore();
        EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    }
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST(ButtonPanel, PreviousNextHelpCloseNamedForScreenReaders)
{
    QWidget screen;
    // The panel's buttons are stacked top to bottom as Previous, Next, Help and Close inside the
    // given rectangle.
    ButtonPanel p = make_button_panel(&screen, QRect(470, 200, 93, 203));
    ASSERT_TRUE(p.picnewmnu && p.cmdprev && p.picprev && p.Cmdnext && p.picnext && p.cmdhelp && p.cmdclose);
    EXPECT_EQ(p.picprev->accessibleName(), "Previous");
    EXPECT_EQ(p.picnext->accessibleName(), "Next");
    EXPECT_EQ(p.cmdhelp->text(), "Help");
    EXPECT_EQ(p.cmdclose->text(), "Close");
    EXPECT_LT(p.cmdprev->y(), p.Cmdnext->y());
    EXPECT_LT(p.Cmdnext->y(), p.cmdhelp->y());
    EXPECT_LT(p.cmdhelp->y(), p.cmdclose->y());
    // The new button goes in just above the one given, between Next and Help.
    QPushButton* print = insert_panel_button(p, "Print", "cmdprint", p.cmdhelp);
    EXPECT_LT(print->y(), p.cmdhelp->y());
    EXPECT_LT(p.Cmdnext->y(), print->y());

    // With false as the last argument the panel has no Next buttons at all.
    ButtonPanel q = make_button_panel(&screen, QRect(0, 0, 93, 203), false);
    EXPECT_EQ(q.Cmdnext, nullptr);
    EXPECT_EQ(q.picnext, nullptr);
}

TEST(Captions, BuddyCaptionNamesItsInput)
{
    QWidget screen;
    auto* box = new MaskedDateBox(&screen);
    // The caption is bold and is set as the label's buddy of the input it names.
    QLabel* l = buddy_caption(&screen, "Date of Birth (MM / DD / YYYY)", QRect(0, 0, 200, 20), box);
    EXPECT_EQ(l->buddy(), box);
    EXPECT_TRUE(l->font().bold());
}

} // namespace

#include "widget_layer_test.moc"
