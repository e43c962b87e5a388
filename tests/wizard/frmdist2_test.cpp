// The method screen driven through its real controls.
#include "wizard/frmdist2.h"

#include "core/codes.h"
#include "core/module1.h"
#include "frame/frmmsg.h"
#include "frame/help.h"
#include "frame/inputs.h"
#include "frame/mdifrmd.h"
#include "frame/modal.h"
#include "support/program_folder.h"
#include "wizard/frmderrmsg.h"
#include "wizard/frmdist1.h"
#include "wizard/frmdist3.h"
#include "wizard/frmdrate.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTextBrowser>

#include <gtest/gtest.h>

namespace {

// Fixture for the method screen. It seeds the shared module with a participant born on 10 March
// 1945, aged 65, with a balance of 125000 and a first payment in June 2010, and logs every modal
// box it answers.
class Dist2Screen : public ::testing::Test {
protected:
    void SetUp() override
    {
        install_font_substitutes();
        // The database has to open with an empty result string; any other text fails here and is
        // printed.
        ASSERT_EQ(open_db(), QString());
        set_clock(make_date(2010, 5, 15) + 0.45);
        set_modal_hook([this](QDialog& box) {
            if (auto* msg = qobject_cast<frmmsg*>(&box)) {
                shown << module1().msgtext;
                msg->cmdok->click();
                // Reactivating the main window after each box lets the next simulated key or click
                // reach the screen.
                back_to_the_screen();
            } else if (auto* yn = qobject_cast<frmmsg1*>(&box)) {
                // Questions are logged with a "?" prefix so tests can tell them apart from plain
                // messages; answer 1 clicks Yes and anything else clicks No.
                shown << QStringLiteral("?") + module1().msgtext;
                (answer == 1 ? yn->cmdyes : yn->cmdNo)->click();
                back_to_the_screen();
            } else {
                shown << QStringLiteral("other");
                box.reject();
            }
        });
        Module1& m = module1();
        // The values are seeded after reset_vars, so only the fields set here differ from the
        // reset state.
        m.reset_vars();
        m.birthdate = make_date(1945, 3, 10);
        m.curage = 65;
        m.partage = 65;
        m.curvalue = 125000;
        m.frstmonth = 6;
        m.frstyear = 2010;
        main_window().show();
        QApplication::setActiveWindow(&main_window());
        ASSERT_TRUE(QTest::qWaitForWindowActive(&main_window()));
        s = &form<frmdist2>();
        // Previous sets came_back to 1, so clearing it makes show_screen load the page as a first
        // arrival.
        s->start.came_back = 0;
        s->show_screen();
    }
    void TearDown() override
    {
        // Unloading every screen makes the next test build its page again; the hook and clock are
        // then restored.
        screens::unload_all();
        clear_modal_hook();
        clear_clock();
    }

    // The main window is active again once a box or a popup has closed.
    static void back_to_the_screen()
    {
        // Events are processed first so the closed box or popup is gone before the main window is
        // activated.
        QCoreApplication::processEvents();
        QApplication::setActiveWindow(&main_window());
    }

    static void settle()
    {
        for (int i = 0; i < 5; ++i)
            QCoreApplication::processEvents();
    }

    void click(QAbstractButton* b)
    {
        // Options and boxes answer a click on their mark or caption.
        const bool marked = qobject_cast<QRadioButton*>(b) || qobject_cast<QCheckBox*>(b);
        // Option and check buttons get the click 6 pixels in at mid-height; other buttons get it
        // at their centre. Settling afterwards lets the handlers run.
        QTest::mouseClick(b, Qt::LeftButton, {}, marked ? QPoint(6, b->height() / 2) : b->rect().center());
        settle();
    }
    void choose_method(int i) { click(s->optmethod->at(i)); }
    // Selecting all before typing makes the text replace the old contents. The final key is Return
    // by default, and Tab is used where the leave handler is under test.
    void type_into(QWidget* w, const QString& text, Qt::Key end = Qt::Key_Return)
    {
        w->setFocus();
        settle();
        if (auto* e = qobject_cast<QLineEdit*>(w))
            e->selectAll();
        if (auto* c = qobject_cast<QComboBox*>(w))
            c->lineEdit()->selectAll();
        QTest::keyClicks(w, text);
        QTest::keyClick(w, end);
        settle();
    }
    // A choice from the list's popup, as the user makes it.
    void pick(EditableList* list, int index)
    {
        // The list is focused before its popup opens, so leaving it later behaves as after a
        // user's choice; the popup takes the activation, so the main window is activated again
        // afterwards.
        list->setFocus();
        settle();
        list->showPopup();
        QAbstractItemView* v = list->view();
        const QModelIndex mi = v->model()->index(index, 0);
        v->scrollTo(mi);
        QTest::mouseClick(v->viewport(), Qt::LeftButton, {}, v->visualRect(mi).center());
        back_to_the_screen();
        settle();
    }
    static QWidget* focused() { return QApplication::focusWidget(); }
    // Texts set in code: the year's text change moves the start.
    void start_in_code(const QString& month, const QString& year)
    {
        s->cmbscnmonth->set_text(month);
        // Clearing the year first makes the second set_text a real text change even when the year
        // already reads 2010, so the start is always recomputed.
        s->cmbscnyear->set_text(QString());
        s->cmbscnyear->set_text(year);
    }

    ProgramFolder folder;
    frmdist2* s = nullptr;
    QStringList shown;
    // The reply given to yes/no questions: 1 answers Yes, and anything else answers No.
    int answer = 1;
};

TEST_F(Dist2Screen, LoadShowsNothingChosenWithEveryGroupReady)
{
    EXPECT_EQ(s->optmethod->chosen(), -1);
    for (int i = 0; i < 4; ++i) {
        EXPECT_TRUE(s->chkperiod->at(i)->isEnabled());
        EXPECT_TRUE(s->chkpartial->at(i)->isEnabled());
        EXPECT_FALSE(s->chkperiod->value(i));
    }
    EXPECT_TRUE(s->txtpartial->isEnabled());
    EXPECT_EQ(s->txtpartial->text(), QString());
    // The percentage list holds 99 entries, and entry 19 reads " 20".
    EXPECT_EQ(s->cmbPercent->list_count(), 99);
    EXPECT_EQ(s->cmbPercent->item(19), QStringLiteral(" 20"));
    EXPECT_EQ(s->cmbPercent->text(), QStringLiteral(" "));
    EXPECT_TRUE(s->cmbscnmonth->isVisible());
    EXPECT_EQ(s->cmbscnmonth->text(), QStringLiteral("January"));
    EXPECT_EQ(s->cmbscnyear->text(), QStringLiteral("2010"));
    // With a birth date in March 1945, 70 1/2 falls in September 2015 and the deadline year is
    // 2016, so the list runs from 2010 to 2016.
    EXPECT_EQ(s->cmbscnyear->list_count(), 7); // 2010 to 2016
    EXPECT_TRUE(s->Cmdnext->isEnabled());
    EXPECT_EQ(module1().scndmonth, 1);
    EXPECT_EQ(module1().scndyear, 2010);
    // Every input is named by the caption beside it.
    EXPECT_EQ(s->lblpartial->buddy(), s->txtpartial);
    EXPECT_EQ(s->lblpercent->buddy(), s->cmbPercent);
    EXPECT_EQ(s->lblmonth->buddy(), s->cmbscnmonth);
    EXPECT_EQ(s->lblyear->buddy(), s->cmbscnyear);
    EXPECT_EQ(s->optmethod->at(2)->accessibleName(), QStringLiteral("3) Amount Certain with Periodic Payments"));
    EXPECT_EQ(s->windowTitle(), QStringLiteral("OD/YX"));
    EXPECT_EQ(s->size(), QSize(579, 453));
}

TEST_F(Dist2Screen, OptionsEnableAndClearTheirGroups)
{
    Module1& m = module1();
    // The periodic method disables the partial amount box and hides the start lists.
    choose_method(1);
    EXPECT_EQ(m.method, method_code::periodic);
    EXPECT_FALSE(s->txtpartial->isEnabled());
    EXPECT_FALSE(s->cmbscnmonth->isVisible());
    click(s->chkperiod->at(0));
    // The frequency boxes behave like options: checking Quarterly clears Monthly, and unchecking
    // the only checked box leaves no frequency.
    click(s->chkperiod->at(1)); // Quarterly replaces Monthly
    EXPECT_FALSE(s->chkperiod->value(0));
    EXPECT_TRUE(s->chkperiod->value(1));
    EXPECT_EQ(m.freq, freq_code::quarterly);
    click(s->chkperiod->at(1));
    EXPECT_EQ(m.freq, freq_code::none);
    click(s->chkperiod->at(3));
    EXPECT_EQ(m.freq, freq_code::annually);

    // Switching to the partial lump sum clears and disables the periodic row, puts the focus in
    // the amount box at 0.00, and sets the start one month after the June 2010 first payment,
    // which is July.
    choose_method(2); // the frequency row of the periodic payments is cleared
    EXPECT_EQ(m.method, method_code::partial_lump_sum);
    EXPECT_EQ(m.freq, freq_code::none);
    EXPECT_FALSE(s->chkperiod->value(3));
    EXPECT_FALSE(s->chkperiod->at(0)->isEnabled());
    EXPECT_EQ(focused(), s->txtpartial);
    EXPECT_EQ(s->txtpartial->text(), QStringLiteral("0.00"));
    EXPECT_EQ(s->cmbPercent->text(), QStringLiteral("0"));
    EXPECT_TRUE(s->cmbscnmonth->isVisible());
    EXPECT_EQ(s->cmbscnmonth->text(), QStringLiteral("July")); // the month after the first payment
    EXPECT_EQ(s->cmbscnyear->text(), QStringLiteral("2010"));
    EXPECT_EQ(m.scndmonth, 7);
    click(s->chkpartial->at(2));
    EXPECT_EQ(m.freq, freq_code::semi_annually);

    // The lump sum clears the partial frequency, hides the start lists and empties the amount box.
    choose_method(0);
    EXPECT_EQ(m.method, method_code::lump_sum);
    EXPECT_EQ(m.freq, freq_code::none);
    EXPECT_FALSE(s->chkpartial->value(2));
    EXPECT_FALSE(s->cmbscnyear->isVisible());
    EXPECT_EQ(s->txtpartial->text(), QString());

    // The rollover option opens the note screen and disables both Next controls until another
    // method is chosen.
    choose_method(3); // the rollover note; no method
    EXPECT_EQ(m.method, method_code::none);
    EXPECT_FALSE(s->Cmdnext->isEnabled());
    EXPECT_FALSE(s->picnext->isEnabled());
    EXPECT_TRUE(form<frmderrmsg>().isVisible());
    choose_method(1);
    EXPECT_TRUE(s->Cmdnext->isEnabled());
    EXPECT_TRUE(s->picnext->isEnabled());
    EXPECT_TRUE(shown.isEmpty()) << shown.join(QLatin1Char('|')).toStdString();
}

TEST_F(Dist2Screen, AmountTypedWithEnterShowsItsPercentage)
{
    Module1& m = module1();
    choose_method(2);
    // 25000 of the 125000 balance is 20 percent, shown as "20.00", and Enter moves on to the first
    // frequency box.
    type_into(s->txtpartial, QStringLiteral("25000"));
    EXPECT_EQ(s->txtpartial->text(), QStringLiteral("25,000.00"));
    EXPECT_EQ(m.partial, 25000);
    EXPECT_EQ(s->cmbPercent->text(), QStringLiteral("20.00"));
    EXPECT_EQ(focused(), s->chkpartial->at(0));

    // Entering the box again starts from 0.00; the amount follows the box.
    s->txtpartial->setFocus();
    settle();
    EXPECT_EQ(s->txtpartial->text(), QStringLiteral("0.00"));
    EXPECT_EQ(s->cmbPercent->text(), QStringLiteral("0"));
    EXPECT_EQ(m.partial, 0);

    type_into(s->txtpartial, QStringLiteral("6250"));
    // 6250 is 5 percent of 125000, and the percentage is shown with two integer digits.
    EXPECT_EQ(s->cmbPercent->text(), QStringLiteral("05.00"));

    // A negative amount loses its sign.
    type_into(s->txtpartial, QStringLiteral("-500"));
    EXPECT_EQ(s->txtpartial->text(), QStringLiteral("500.00"));
    EXPECT_EQ(m.partial, 500);
    EXPECT_TRUE(shown.isEmpty());
}

TEST_F(Dist2Screen, AmountAtTheBalanceIsRefused)
{
    Module1& m = module1();
    choose_method(2);
    // An amount equal to the balance is refused: the box is emptied, the focus stays, and
    // msg_shown is set, but partial keeps the refused amount until the box is left.
    type_into(s->txtpartial, QStringLiteral("125000"));
    EXPECT_EQ(shown, QStringList{QStringLiteral("Invalid partial lump sum amount.")});
    EXPECT_EQ(s->txtpartial->text(), QString());
    EXPECT_EQ(focused(), s->txtpartial);
    EXPECT_EQ(s->msg_shown, 1);
    EXPECT_EQ(m.partial, 125000);
    // Leaving the empty box reads it as 0, with no second message.
    QTest::keyClick(s->txtpartial, Qt::Key_Tab);
    settle();
    EXPECT_EQ(m.partial, 0);
    EXPECT_EQ(shown.size(), 1);

    shown.clear();
    // Text that is not a number is refused with the same message and leaves partial at 0.
    type_into(s->txtpartial, QStringLiteral("abc"));
    EXPECT_EQ(shown, QStringList{QStringLiteral("Invalid partial lump sum amount.")});
    EXPECT_EQ(m.partial, 0);
}

TEST_F(Dist2Screen, AmountLeftByTabIsCheckedOnLeaving)
{
    Module1& m = module1();
    choose_method(2);
    // Leaving with Tab runs the same check as Enter; 30000 of 125000 is 24 percent.
    type_into(s->txtpartial, QStringLiteral("30000"), Qt::Key_Tab);
    EXPECT_EQ(s->txtpartial->text(), QStringLiteral("30,000.00"));
    EXPECT_EQ(m.partial, 30000);
    EXPECT_EQ(s->cmbPercent->text(), QStringLiteral("24.00"));
    EXPECT_TRUE(shown.isEmpty());

    QTest::keyClick(s->cmbPercent, Qt::Key_Tab); // leaving the percentage goes to the first box
    settle();
    EXPECT_EQ(focused(), s->chkpartial->at(0));
    // 200000 is more than the balance, so it is refused on leaving just as it is with Enter.
    type_into(s->txtpartial, QStringLiteral("200000"), Qt::Key_Tab);
    EXPECT_EQ(shown, QStringList{QStringLiteral("Invalid partial lump sum amount.")});
    EXPECT_EQ(focused(), s->txtpartial); // the focus stays in the box
    EXPECT_EQ(s->txtpartial->text(), QString());
}

TEST_F(Dist2Screen, PercentageChosenFromTheList)
{
    Module1& m = module1();
    choose_method(2);
    // 20 percent of 125000 gives an amount of 25000, and the choice moves the focus to the first
    // frequency box.
    pick(s->cmbPercent, 19); // " 20"
    EXPECT_EQ(m.partial, 25000);
    EXPECT_EQ(focused(), s->chkpartial->at(0));
    // The leave that follows shows the amount unformatted.
    EXPECT_EQ(s->txtpartial->text(), QStringLiteral(" 25000"));
    EXPECT_TRUE(shown.isEmpty());
}

TEST_F(Dist2Screen, PercentageTypedWithEnter)
{
    Module1& m = module1();
    choose_method(2);
    // More than 100 percent is refused and the list text emptied, but unlike the amount box
    // msg_shown stays 0.
    type_into(s->cmbPercent, QStringLiteral("150"));
    EXPECT_EQ(shown, QStringList{QStringLiteral("Invalid percentage of Partial Lump Sum amount")});
    EXPECT_EQ(s->cmbPercent->text(), QString());
    EXPECT_EQ(focused(), s->cmbPercent);
    EXPECT_EQ(s->msg_shown, 0);

    shown.clear();
    // Zero percent raises no message, yet the focus does not move on.
    type_into(s->cmbPercent, QStringLiteral("0"));
    EXPECT_TRUE(shown.isEmpty());
    EXPECT_EQ(focused(), s->cmbPercent);

    // 10 percent of 125000 is 12500, written unformatted into the amount box.
    type_into(s->cmbPercent, QStringLiteral("10"));
    EXPECT_EQ(m.partial, 12500);
    EXPECT_EQ(s->txtpartial->text(), QStringLiteral(" 12500"));
    EXPECT_EQ(focused(), s->chkpartial->at(0));
}

// Whenever the screen writes an amount into the box, the amount follows it,
// also while a message is pending.
TEST_F(Dist2Screen, TheBoxAndTheAmountNeverDisagree)
{
    Module1& m = module1();
    choose_method(2);
    type_into(s->txtpartial, QStringLiteral("125000")); // message pending
    ASSERT_EQ(s->msg_shown, 1);
    // The percentage choice made while the amount message is pending must still update both the
    // box and partial.
    pick(s->cmbPercent, 9); // " 10"
    EXPECT_EQ(method_rules::read_amount(s->txtpartial->text()), m.partial);
    EXPECT_EQ(m.partial, 12500);
}

TEST_F(Dist2Screen, StartChosenFromTheLists)
{
    Module1& m = module1();
    choose_method(2);
    // In the deadline year 2016 a June start is capped to March.
    pick(s->cmbscnyear, 6); // 2016, the deadline year
    EXPECT_EQ(s->cmbscnyear->text(), QStringLiteral("2016"));
    pick(s->cmbscnmonth, 5); // June of the deadline year becomes March
    EXPECT_EQ(s->cmbscnmonth->text(), QStringLiteral("March"));
    EXPECT_EQ(m.scndmonth, 3);
    EXPECT_EQ(m.scndyear, 2016);
    // May 2010 comes before July, the month after the June first payment, so the start is moved to
    // July 2010.
    pick(s->cmbscnyear, 0);  // 2010
    pick(s->cmbscnmonth, 4); // May 2010 is before the month after the first payment
    EXPECT_EQ(s->cmbscnmonth->text(), QStringLiteral("July"));
    EXPECT_EQ(m.scndmonth, 7);
    EXPECT_EQ(m.scndyear, 2010);
    // Enter in the month list goes to the year list, Enter there to Next.
    s->cmbscnmonth->setFocus();
    // Enter in the month list moves to the year list, and Enter there moves to Next without
    // pressing it.
    QTest::keyClick(s->cmbscnmonth, Qt::Key_Return);
    settle();
    EXPECT_EQ(focused(), s->cmbscnyear);
    QTest::keyClick(s->cmbscnyear, Qt::Key_Return);
    settle();
    EXPECT_EQ(focused(), s->Cmdnext);
}

// A month or year typed into the lists is taken on leaving them like a
// choice from the list; texts that name none are repaired.
TEST_F(Dist2Screen, TypedStartIsTakenOnLeavingTheList)
{
    Module1& m = module1();
    choose_method(2);
    // The year 2016 is taken first, so the typed October is capped to March.
    type_into(s->cmbscnyear, QStringLiteral("2016"), Qt::Key_Tab);
    type_into(s->cmbscnmonth, QStringLiteral("october"), Qt::Key_Tab);
    EXPECT_EQ(s->cmbscnmonth->text(), QStringLiteral("March"));
    EXPECT_EQ(m.scndmonth, 3);
    EXPECT_EQ(m.scndyear, 2016);

    // A month name that matches nothing leaves the month that was already stored.
    type_into(s->cmbscnmonth, QStringLiteral("Smarch"), Qt::Key_Tab);
    EXPECT_EQ(s->cmbscnmonth->text(), QStringLiteral("March"));
    EXPECT_EQ(m.scndmonth, 3);

    // A year outside the list falls back to the first listed year and keeps the focus in the list.
    type_into(s->cmbscnyear, QStringLiteral("99999"), Qt::Key_Tab);
    EXPECT_EQ(s->cmbscnyear->text(), QStringLiteral("2010")); // the first listed year
    EXPECT_EQ(m.scndyear, 2010);
    EXPECT_EQ(focused(), s->cmbscnyear);

    type_into(s->cmbscnyear, QStringLiteral("2012"), Qt::Key_Tab);
    EXPECT_EQ(m.scndyear, 2012);
    EXPECT_TRUE(shown.isEmpty());
}

TEST_F(Dist2Screen, NextByMethod)
{
    Module1& m = module1();
    choose_method(1);
    // The periodic method without a frequency is refused, and the focus goes to the first
    // frequency box.
    click(s->Cmdnext);
    EXPECT_EQ(shown,
              QStringList{QStringLiteral("Invalid periodic payments selection. Select frequency of period payments.")});
    EXPECT_EQ(focused(), s->chkperiod->at(0));
    EXPECT_FALSE(form<frmdist3>().isVisible());

    shown.clear();
    click(s->chkperiod->at(0));
    m.partial = 25000; // left by an earlier partial lump sum attempt
    m.partage = 70;
    // Next clears the stale partial and recomputes partage for the June 2010 first payment, which
    // gives 65 for a March 1945 birth date.
    click(s->picnext);
    EXPECT_TRUE(form<frmdist3>().isVisible());
    EXPECT_EQ(m.partial, 0);
    EXPECT_EQ(m.partage, 65); // the age at the first payment, June 2010
    form<frmdist3>().unload();
    settle();

    choose_method(0);
    // The lump sum goes straight to the rate screen.
    click(s->Cmdnext);
    EXPECT_TRUE(form<frmdrate>().isVisible());
}

TEST_F(Dist2Screen, NextChecksThePartialLumpSum)
{
    Module1& m = module1();
    choose_method(2);
    // An amount of 0.00 is refused before anything else is checked.
    click(s->Cmdnext); // the box shows 0.00
    EXPECT_EQ(shown, QStringList{QStringLiteral("Invalid partial amount certain!")});
    EXPECT_EQ(focused(), s->txtpartial);

    shown.clear();
    type_into(s->txtpartial, QStringLiteral("25000"));
    click(s->Cmdnext);
    // With an amount in place, the missing frequency is the next refusal.
    EXPECT_EQ(shown,
              QStringList{QStringLiteral("Invalid periodic payments selection. Select frequency of period payments.")});
    EXPECT_EQ(focused(), s->chkpartial->at(0));

    // The start in the month of the first payment.
    shown.clear();
    click(s->chkpartial->at(0));
    start_in_code(QStringLiteral("June"), QStringLiteral("2010"));
    EXPECT_EQ(m.scndmonth, 6);
    // A start in the same month as the first payment is refused with the focus in the year list,
    // after curage and lifeendage have already been set.
    click(s->Cmdnext);
    EXPECT_EQ(shown, QStringList{QStringLiteral("Periodic payments cannot commence prior to the initial partial lump "
                                                "sum (first payment) date!")});
    EXPECT_EQ(focused(), s->cmbscnyear);
    EXPECT_EQ(m.curage, 65);
    EXPECT_DOUBLE_EQ(m.lifeendage, 65 + 21.0);

    shown.clear();
    // An August start comes after the June first payment, so Next passes and came_back stays 0.
    pick(s->cmbscnmonth, 7); // August
    click(s->Cmdnext);
    EXPECT_TRUE(shown.isEmpty()) << shown.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(form<frmdist3>().isVisible());
    EXPECT_EQ(s->start.came_back, 0);
}

// NO to the life expectancy question waives that warning only.
TEST_F(Dist2Screen, AnsweringNoStillChecksTheStart)
{
    Module1& m = module1();
    // With no life table row for this age, the question about outliving the life expectancy is
    // sure to be asked.
    m.partage = 150; // no life row: the life expectancy ends at 0
    choose_method(2);
    type_into(s->txtpartial, QStringLiteral("25000"));
    click(s->chkpartial->at(0));
    start_in_code(QStringLiteral("June"), QStringLiteral("2010"));

    answer = 1;
    // Answering Yes ends the checks and returns the focus to the year list without further
    // messages.
    click(s->Cmdnext);
    const QString question = QStringLiteral("?Your selection will result in distribution payments beyond your life "
                                            "expectancy. Do you wish to re-enter your selection?");
    EXPECT_EQ(shown, QStringList{question}) << shown.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(focused(), s->cmbscnyear);

    shown.clear();
    answer = 0;
    // Answering No waives only the question, so the start check still refuses and both appear in
    // order.
    click(s->Cmdnext);
    EXPECT_EQ(shown, (QStringList{question, QStringLiteral("Periodic payments cannot commence prior to the initial "
                                                           "partial lump sum (first payment) date!")}));
    EXPECT_FALSE(form<frmdist3>().isVisible());
}

TEST_F(Dist2Screen, MinimumDistributionRefusesTheAmount)
{
    Module1& m = module1();
    // Late 2015 with a first payment in April 2016 makes the participant 71. Unloading and showing
    // again rebuilds the page from these values.
    set_clock(make_date(2015, 12, 15) + 0.45);
    m.curage = 71;
    m.partage = 71;
    m.curvalue = 100000;
    m.frstmonth = 4;
    m.frstyear = 2016;
    s->unload();
    s->show_screen();
    choose_method(2);
    type_into(s->txtpartial, QStringLiteral("3000"));
    click(s->chkpartial->at(3));
    pick(s->cmbscnyear, 1); // 2017
    ASSERT_EQ(s->cmbscnyear->text(), QStringLiteral("2017"));
    // The life table multiple for age 71 is used to confirm that 3000 is below balance / multiple,
    // so the refusal tested next really applies.
    const double multiple = [] {
        Recordset& r = *module1().rslifexp;
        r.move_first();
        r.find_first(QStringLiteral("age=71"));
        return r.field(QStringLiteral("multiple")).toDouble();
    }();
    ASSERT_LT(3000, 100000 / multiple);
    click(s->Cmdnext);
    EXPECT_EQ(shown, QStringList{QStringLiteral("Your partial amount certain will be below your minimum "
                                                "distribution for that year!")});
    EXPECT_EQ(focused(), s->txtpartial);
    // On refusal the box goes back to 0.00 and partial is set to 0.
    EXPECT_EQ(s->txtpartial->text(), QStringLiteral("0.00"));
    EXPECT_EQ(module1().partial, 0);
    shown.clear();
    // 10000 passes the minimum check, and Next goes on to the next screen.
    type_into(s->txtpartial, QStringLiteral("10000"));
    click(s->Cmdnext);
    EXPECT_TRUE(shown.isEmpty()) << shown.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(form<frmdist3>().isVisible());
}

TEST_F(Dist2Screen, PreviousGoesBackAndTheStartStartsAgain)
{
    Module1& m = module1();
    choose_method(2);
    pick(s->cmbscnyear, 2);
    // Previous unloads the page, sets came_back and shows the commencement screen, while the
    // method stays stored in the module.
    click(s->cmdprev);
    EXPECT_FALSE(s->loaded());
    EXPECT_EQ(s->start.came_back, 1);
    EXPECT_TRUE(form<frmdist1>().isVisible());
    EXPECT_EQ(m.method, method_code::partial_lump_sum);

    // The reloaded page clears the chosen method and the amount, and resets the start to January
    // 2010.
    s->show_screen();
    EXPECT_EQ(s->optmethod->chosen(), -1);
    EXPECT_EQ(s->cmbscnmonth->text(), QStringLiteral("January"));
    EXPECT_EQ(s->cmbscnyear->text(), QStringLiteral("2010"));
    EXPECT_EQ(m.scndyear, 2010);
    EXPECT_EQ(s->txtpartial->text(), QString());
}

TEST_F(Dist2Screen, KeysOnTheButtonsClickThem)
{
    choose_method(0);
    s->Cmdnext->setFocus();
    // Any key pressed on Next clicks it; the rate screen is unloaded before the help button is
    // tried.
    QTest::keyClick(s->Cmdnext, Qt::Key_X);
    settle();
    EXPECT_TRUE(form<frmdrate>().isVisible());
    form<frmdrate>().unload();
    settle();

    s->cmdhelp->setFocus();
    // Space on the help button opens the help window, which is closed again so later tests are not
    // affected.
    QTest::keyClick(s->cmdhelp, Qt::Key_Space);
    settle();
    ASSERT_NE(help_window(), nullptr);
    EXPECT_TRUE(help_window()->isVisible());
    close_help();
}

} // namespace
