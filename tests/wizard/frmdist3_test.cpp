// The length-of-payment screen driven as a participant would: the options,
// the entry boxes, the grids for a start below and from 70, the spouse's
// date of birth, Next's checks and their messages, Previous and the return
// from the rate screen.
#include "core/codes.h"
#include "core/db_fixture.h"
#include "core/length_rules.h"
#include "core/module1.h"
#include "frame/focus.h"
#include "frame/frmmsg.h"
#include "frame/help.h"
#include "frame/inputs.h"
#include "frame/life_grid.h"
#include "frame/mdifrmd.h"
#include "frame/modal.h"
#include "frame/screen.h"
#include "support/program_folder.h"
#include "wizard/frmdist2.h"
#include "wizard/frmdist3.h"
#include "wizard/frmdrate.h"
#include "wizard_test_support.h"

#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QTextBrowser>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>

namespace {

using wizard_test::on_top;
using wizard_test::start_program;

// Both texts are converted from Latin-1 so they compare equal to the QString texts that the modal
// hook collects from module1().msgtext.
const QString invalid_number = QString::fromLatin1(length_msg::invalid_payments);
const QString exceed = QString::fromLatin1(length_msg::payments_exceed);

// Fixture for the length-of-payment screen. It runs the program with a fixed clock, answers every
// modal box, and gives Module1 a monthly periodic scenario starting June 2010, so each test starts
// from the same screen state.
class LengthScreen : public ::testing::Test {
protected:
    // prepare_db runs before start_program, so derived fixtures can change the database before the
    // program first reads it. The clock is fixed on 1 March 2010, and the spouse cases treat that
    // date as today.
    void SetUp() override
    {
        if (prepare_db)
            prepare_db(folder_.path(QStringLiteral("halvoran.db")));
        ASSERT_NO_FATAL_FAILURE(start_program(make_date(2010, 3, 1) + 0.5));
        main_window().activateWindow();
        QApplication::setActiveWindow(&main_window());
        // Each frmmsg has its text recorded and is then closed with OK. Any other dialog is
        // recorded as "other" and rejected, so an unexpected box shows up in messages and does not
        // block the test.
        set_modal_hook([this](QDialog& box) {
            if (auto* msg = qobject_cast<frmmsg*>(&box)) {
                messages << module1().msgtext;
                msg->cmdok->click();
            } else {
                messages << QStringLiteral("other");
                box.reject();
            }
        });
        // Born 15 June 1944, periodic payments from June 2010, monthly.
        Module1& m = module1();
        m.birthdate = make_date(1944, 6, 15);
        // 65 matches the birth date on the fixed 1 March 2010, because the June 1944 birthday has
        // not yet come.
        m.curage = 65;
        m.method = method_code::periodic;
        m.freq = freq_code::monthly;
        m.frstmonth = 6;
        m.frstyear = 2010;
        m.scndmonth = 0;
        m.scndyear = 0;
        // With this balance, the dollar-amount cases below work out their smallest acceptable
        // monthly amount.
        m.curvalue = 10000;
        m.partial = 0;
        m.partage = 65;
    }
    void TearDown() override
    {
        // Every screen, the modal hook and the clock are reset, so the next test loads its forms
        // afresh.
        screens::unload_all();
        clear_modal_hook();
        clear_clock();
    }

    frmdist3& show()
    {
        // show_screen runs the screen's load. Tests that must not reload, such as those after
        // returning from another screen, use page() instead.
        frmdist3& p = form<frmdist3>();
        p.show_screen();
        return p;
    }
    frmdist3& page() { return form<frmdist3>(); }

    static void click(QWidget* w)
    {
        // Near the left edge: an option button answers on its circle and text.
        QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(6, w->height() / 2));
    }
    void next() { click(page().picnext); }
    // selectAll makes the typed text replace what the box already holds instead of being added to
    // it.
    void type(QLineEdit* box, const QString& text)
    {
        box->setFocus();
        box->selectAll();
        QTest::keyClicks(box, text);
    }
    // Tab leaves the box, which is when its text is normalised (see
    // LeavingAnEntryBoxNormalisesItsText).
    void tab(QWidget* from) { QTest::keyClick(from, Qt::Key_Tab); }
    // isVisibleTo(&p) judges each widget against the page itself, so the answer does not depend on
    // whether the top-level window is on screen.
    bool single_layout_shown()
    {
        frmdist3& p = page();
        return p.grdlife->isVisibleTo(&p) && p.lblgridtext2->isVisibleTo(&p) && p.lblgridtext5->isVisibleTo(&p)
               && !p.grdlife1->isVisibleTo(&p) && !p.frame3->isVisibleTo(&p) && !p.mskbenebirth->isVisibleTo(&p)
               && !p.lblgrid1text1->isVisibleTo(&p);
    }
    bool joint_layout_shown()
    {
        frmdist3& p = page();
        return !p.grdlife->isVisibleTo(&p) && !p.lblgridtext2->isVisibleTo(&p) && p.grdlife1->isVisibleTo(&p)
               && p.frame3->isVisibleTo(&p) && p.mskbenebirth->isVisibleTo(&p) && p.lblgrid1text1->isVisibleTo(&p);
    }
    // Chooses life expectancy, then joint life expectancy, then types the date into the masked box
    // from its start. The slashes are removed because the mask supplies them, so "07/20/60" is
    // typed as "072060".
    void choose_joint(const QString& spouse_date)
    {
        frmdist3& p = page();
        click(p.optlength->at(2));
        click(p.oplifeexp->at(1));
        p.mskbenebirth->setFocus();
        p.mskbenebirth->home(false);
        QString digits = spouse_date;
        QTest::keyClicks(p.mskbenebirth, digits.remove(QLatin1Char('/')));
    }

    // Left empty in this fixture. The odd-table fixtures set it to delete rows before SetUp starts
    // the program.
    std::function<void(const QString&)> prepare_db;
    ProgramFolder folder_;
    // Message texts in the order the boxes appeared. "other" marks a dialog that was not a frmmsg.
    QStringList messages;
};

// ---------------------------------------------------------------------------
// First showing and the tables

TEST_F(LengthScreen, FirstShowingTicksTheNumberOptionInTheSingleLayout)
{
    frmdist3& p = show();
    EXPECT_EQ(p.optlength->chosen(), 0);
    EXPECT_EQ(module1().paylength, paylength_code::number_of_payments);
    EXPECT_TRUE(p.txtnumber->isEnabled());
    EXPECT_FALSE(p.txtfixamount->isEnabled());
    // The single-life choice is ticked but greyed out, because the number option is chosen rather
    // than life expectancy.
    EXPECT_EQ(p.oplifeexp->chosen(), 0);
    EXPECT_FALSE(p.oplifeexp->at(0)->isEnabled());
    EXPECT_FALSE(p.oplifeexp->at(1)->isEnabled());
    EXPECT_TRUE(single_layout_shown());
    EXPECT_EQ(p.lblmethod[0]->text(), "(Monthly)");
    EXPECT_EQ(p.lbltitle[0]->text(), "Length of Payment (Check only one)");
    EXPECT_EQ(p.optlength->at(2)->text(), "Life Expectancy (payments guaranteed throughout life expectancy)");
    EXPECT_EQ(
        p.oplifeexp->at(1)->text().simplified(),
        QString::fromLatin1(
            "Payments based on joint life expectancy (based on your life expectancy and that of your spouse). You can "
            "only select this option if your spouse is your sole beneficiary and he/she is more than 10 years younger "
            "than you."));
    EXPECT_EQ(p.frame3->title(), "Date of Birth");
    EXPECT_EQ(p.mskbenebirth->masked_text(), "__/__/____");
    // Ages 20 to 115 give 96 values, and the joint table holds every pair: 96 × 96 rows plus a
    // heading row and a trailing empty row. Row 1 is the pair 20/20 and row 9216 is 115/115.
    EXPECT_EQ(p.grdlife1->rows(), 96 * 96 + 2);
    EXPECT_EQ(p.grdlife1->text(1, 0), "20");
    EXPECT_EQ(p.grdlife1->text(96 * 96, 0), "115");
    EXPECT_EQ(p.grdlife1->text(96 * 96, 1), "115");
    EXPECT_EQ(p.grdlife1->text(96 * 96 + 1, 0), "");
}

TEST_F(LengthScreen, QuarterlyFrequencyIsNamedBesideTheNumber)
{
    module1().freq = freq_code::quarterly;
    EXPECT_EQ(show().lblmethod[0]->text(), "(Quarterly)");
}

// One start of payments for the grid test. startage is the age the screen is expected to store for
// the first periodic payment.
struct StartCase {
    const char* name;
    method_code method;
    int frstmonth, scndyear, scndmonth;
    int startage;
};

// The cases show that the birth month itself does not count as reached for startage. For a partial
// lump sum, the age comes from scndmonth/scndyear, and frstmonth plays no part.
TEST_F(LengthScreen, GridHeadingAndFootnoteFollowTheAgeAtTheFirstPayment)
{
    // Born June 1940: turns 70 in June 2010.
    const StartCase cases[] = {
        {"June of the year of 70: still 69", method_code::periodic, 6, 0, 0, 69},
        {"July: 70, minimum distribution", method_code::periodic, 7, 0, 0, 70},
        {"partial, periodic start in the birth month", method_code::partial_lump_sum, 3, 2011, 6, 70},
        {"partial, periodic start the month before", method_code::partial_lump_sum, 3, 2010, 5, 69},
    };
    for (const StartCase& c : cases) {
        Module1& m = module1();
        m.birthdate = make_date(1940, 6, 15);
        m.method = c.method;
        m.frstmonth = c.frstmonth;
        m.frstyear = 2010;
        m.scndyear = c.scndyear;
        m.scndmonth = c.scndmonth;
        frmdist3& p = show();
        EXPECT_EQ(m.startage, c.startage) << c.name;
        const bool min_dist = c.startage >= 70;
        EXPECT_EQ(p.lblgridtext2->text(), min_dist ? "MINIMUM DISTRIBUTION" : "SINGLE LIFE EXPECTANCY") << c.name;
        EXPECT_EQ(p.lblgridtext3->text(), "TABLE*");
        EXPECT_EQ(p.lblgridtext5->text(),
                  min_dist ? "*Minimum Distribution Years=age+divisor" : "*Life Expectancy=age+divisor")
            << c.name;
        EXPECT_EQ(p.oplifeexp->at(0)->text(), min_dist
                                                  ? "Payments based on your life expectancy / minimum distribution."
                                                  : "Payments based on your life expectancy")
            << c.name;
        const LifeGrid& g = *p.grdlife;
        EXPECT_EQ(g.text(0, 0), "AGE");
        EXPECT_EQ(g.text(0, 1), "DIVISOR");
        EXPECT_EQ(g.text(0, 2), min_dist ? "MIN. DIST. YRS." : "LIFE EXPECTANCY") << c.name;
        // From 70 the grid lists ages 70 to 115 (46 rows). Below 70 it lists ages 0 to 69 (70
        // rows). Each adds a heading row and an empty last row.
        EXPECT_EQ(g.rows(), min_dist ? 1 + 46 + 1 : 1 + 70 + 1) << c.name;
        EXPECT_EQ(g.text(1, 0), min_dist ? "70" : "0") << c.name;
        EXPECT_EQ(g.text(g.rows() - 2, 0), min_dist ? "115" : "69") << c.name;
        EXPECT_EQ(g.text(g.rows() - 1, 0), "") << c.name;
        // The screen is unloaded so the next case's show() reloads it and rebuilds the grid for
        // that case's age.
        p.unload();
    }
}

// ---------------------------------------------------------------------------
// Options and entry boxes

TEST_F(LengthScreen, LeavingAnEntryBoxNormalisesItsText)
{
    frmdist3& p = show();
    // Leaving a box turns non-numbers into "0", drops a minus sign and thousands separators, and
    // shows no message.
    type(p.txtnumber, "abc");
    tab(p.txtnumber);
    EXPECT_EQ(p.txtnumber->text(), "0");
    type(p.txtnumber, "-24");
    tab(p.txtnumber);
    EXPECT_EQ(p.txtnumber->text(), "24");
    click(p.optlength->at(1));
    type(p.txtfixamount, "-1,500.00");
    tab(p.txtfixamount);
    EXPECT_EQ(p.txtfixamount->text(), "1500");
    EXPECT_TRUE(messages.isEmpty());
}

TEST_F(LengthScreen, OptionChoiceEnablesItsBoxAndClearsTheOthers)
{
    frmdist3& p = show();
    type(p.txtnumber, "24");
    click(p.optlength->at(1));
    EXPECT_EQ(module1().paylength, paylength_code::dollar_amount);
    // Choosing an option clears the box of the option left behind and disables it.
    EXPECT_EQ(p.txtnumber->text(), "");
    EXPECT_FALSE(p.txtnumber->isEnabled());
    EXPECT_TRUE(p.txtfixamount->isEnabled());
    type(p.txtfixamount, "500");
    click(p.optlength->at(2));
    EXPECT_EQ(module1().paylength, paylength_code::life_expectancy);
    EXPECT_EQ(p.txtfixamount->text(), "");
    EXPECT_FALSE(p.txtnumber->isEnabled());
    EXPECT_FALSE(p.txtfixamount->isEnabled());
    EXPECT_TRUE(p.oplifeexp->at(0)->isEnabled());
    EXPECT_TRUE(p.oplifeexp->at(1)->isEnabled());
    EXPECT_EQ(p.oplifeexp->chosen(), 0);

    // The joint choice swaps to the joint grid and the spouse date box, and puts the focus in that
    // box.
    click(p.oplifeexp->at(1));
    EXPECT_TRUE(joint_layout_shown());
    EXPECT_EQ(QApplication::focusWidget(), p.mskbenebirth);
    click(p.oplifeexp->at(0));
    EXPECT_TRUE(single_layout_shown());
    EXPECT_EQ(p.optlength->chosen(), 2);

    click(p.oplifeexp->at(1));
    // Going back to the number option greys out both life-expectancy choices and moves the tick
    // off the joint one. The check is NE rather than EQ 0 because which choice keeps the tick is
    // not fixed here.
    click(p.optlength->at(0));
    EXPECT_EQ(module1().paylength, paylength_code::number_of_payments);
    EXPECT_FALSE(p.oplifeexp->at(0)->isEnabled());
    EXPECT_FALSE(p.oplifeexp->at(1)->isEnabled());
    EXPECT_NE(p.oplifeexp->chosen(), 1);
    EXPECT_TRUE(single_layout_shown());
    EXPECT_EQ(p.txtfixamount->text(), "");
    EXPECT_FALSE(p.txtfixamount->isEnabled());
    EXPECT_TRUE(messages.isEmpty());
}

TEST_F(LengthScreen, JointThenAnotherOptionThenLifeAgainLeavesSingleChosen)
{
    frmdist3& p = show();
    // Re-choosing life expectancy must drop the joint choice, so this spouse date is never checked
    // and Next goes on with no message.
    choose_joint("01/15/1980"); // a spouse the joint check would refuse (under 35)
    click(p.optlength->at(0));
    click(p.optlength->at(2));
    EXPECT_EQ(p.oplifeexp->chosen(), 0);
    EXPECT_TRUE(single_layout_shown());
    next();
    EXPECT_TRUE(messages.isEmpty()) << messages.join('|').toStdString();
    EXPECT_TRUE(on_top("frmdrate"));
    // Single life at 65: 21.0 years of monthly payments.
    EXPECT_EQ(module1().payments, 252);
    EXPECT_DOUBLE_EQ(module1().lifeendage, 86.0);
}

// ---------------------------------------------------------------------------
// Next: number of payments and dollar amount

struct NextCase {
    const char* name;
    int option; // 0 number, 1 amount
    const char* text;
    QStringList messages;
    bool goes_on;
    // -1 skips the check. These two fields are set to -1 before each case, so a skipped check
    // cannot pass on a value left over from an earlier case.
    int payments;      // checked when >= 0
    double fixamount;  // checked when >= 0
    // The box text after Next, which shows whether Next rewrote the entry.
    const char* shown; // box text afterwards
};

// Cases worth noting: "1,00" is read as 100 because the separator is dropped. 0.4 and 0.5 both
// come to 0 payments and are refused, while 12.5 comes to 12, so halves go to the even number.
// 10,000 / 252 = 39.68…, so 39 is too small. 12,000 is lowered to the 10,000 balance and shown as
// "10000.00".
TEST_F(LengthScreen, NextChecksTheChosenEntry)
{
    const QString invalid_amount = QString::fromLatin1(length_msg::invalid_amount);
    const QString too_small = QString::fromLatin1(length_msg::amount_too_small);
    // Age 65 at the first payment, end age 86: at most 252 monthly payments;
    // a balance of 10,000 lasts 21 years at 39.69 a month or more.
    const NextCase cases[] = {
        {"a number of payments", 0, "120", {}, true, 120, -1, "120"},
        {"exactly at the end age", 0, "252", {}, true, 252, -1, "252"},
        {"one payment past it", 0, "253", {exceed}, false, 253, -1, "253"},
        {"thousands separator read whole", 0, "1,200", {exceed}, false, 1200, -1, "1,200"},
        {"thousands separator, in range", 0, "1,00", {}, true, 100, -1, "1,00"},
        {"not a number", 0, "abc", {invalid_number}, false, -1, -1, "0"},
        {"zero", 0, "0", {invalid_number}, false, -1, -1, "0"},
        {"0.4 payments", 0, "0.4", {invalid_number}, false, -1, -1, "0.4"},
        {"0.5 payments: halves to even", 0, "0.5", {invalid_number}, false, -1, -1, "0.5"},
        {"12.5 payments", 0, "12.5", {}, true, 12, -1, "12.5"},
        {"an amount", 1, "100", {}, true, -1, 100, "100"},
        {"thousands separator in an amount", 1, "1,500.00", {}, true, -1, 1500, "1,500.00"},
        {"above the balance: lowered to it", 1, "12000", {}, true, -1, 10000, "10000.00"},
        {"too little", 1, "39", {too_small}, false, -1, 39, "39"},
        {"no amount", 1, "0", {invalid_amount}, false, -1, -1, "0"},
    };
    for (const NextCase& c : cases) {
        messages.clear();
        Module1& m = module1();
        m.payments = -1;
        m.fixamount = -1;
        frmdist3& p = show();
        // The flag survives an unload (see MessageFlagSurvivesUnloadAndTheFirstFocusClearsIt), so
        // it is reset here to stop an earlier case's refusal from hiding this case's message.
        p.msg_shown = 0;
        click(p.optlength->at(c.option));
        QLineEdit* box = c.option == 0 ? p.txtnumber : p.txtfixamount;
        type(box, QString::fromLatin1(c.text));
        next();
        EXPECT_EQ(messages, c.messages) << c.name;
        EXPECT_EQ(on_top("frmdrate"), c.goes_on) << c.name;
        if (c.payments >= 0) {
            EXPECT_EQ(m.payments, c.payments) << c.name;
        }
        if (c.fixamount >= 0) {
            EXPECT_DOUBLE_EQ(m.fixamount, c.fixamount) << c.name;
        }
        EXPECT_EQ(box->text(), QString::fromLatin1(c.shown)) << c.name;
        // A refusal puts the focus back in the refused box and keeps that box enabled.
        if (!c.goes_on) {
            EXPECT_EQ(QApplication::focusWidget(), box) << c.name;
            EXPECT_TRUE(box->isEnabled()) << c.name;
        }
        // Every screen is closed and the main window is shown again, so the next case starts with
        // no rate screen on top.
        screens::unload_all();
        main_window().show();
    }
}

TEST_F(LengthScreen, APendingMessageHoldsBackTheNextUntilAFieldIsEntered)
{
    frmdist3& p = show();
    type(p.txtnumber, "300");
    next();
    EXPECT_EQ(messages, QStringList{exceed});
    // The refusal sets msg_shown. While it is set, a further refused Next shows no box.
    EXPECT_EQ(p.msg_shown, 1);
    // Still too many: refused without a further message.
    next();
    EXPECT_EQ(messages.size(), 1);
    EXPECT_FALSE(on_top("frmdrate"));
    // Entering a field clears the flag: the message comes again.
    click(p.optlength->at(0));
    EXPECT_EQ(p.msg_shown, 0);
    next();
    EXPECT_EQ(messages, (QStringList{exceed, exceed}));
    // A right number goes on whatever the flag holds.
    type(p.txtnumber, "200");
    next();
    EXPECT_TRUE(on_top("frmdrate"));
    EXPECT_EQ(module1().payments, 200);
}

// The two refusals of a number set the flag on either side of the focus
// move, and the box's focus-in clears it: after "Invalid mumber" the next
// Next shows the message again, after the life expectancy message it does not.
TEST_F(LengthScreen, RefusalsSetTheFlagOnTheirSideOfTheFocusMove)
{
    struct Case {
        const char* typed;
        QString message;
        bool flag_after;
    };
    // "abc" ends with the flag cleared, so the second Next gives a second message. "300" ends with
    // it set, so the second Next is silent.
    const Case cases[] = {{"abc", invalid_number, false}, {"300", exceed, true}};
    for (const Case& c : cases) {
        messages.clear();
        frmdist3& p = show();
        type(p.txtnumber, QString::fromLatin1(c.typed));
        next();
        ASSERT_EQ(messages, QStringList{c.message}) << c.typed;
        EXPECT_EQ(QApplication::focusWidget(), p.txtnumber) << c.typed;
        EXPECT_EQ(p.msg_shown, c.flag_after) << c.typed;
        next();
        EXPECT_EQ(messages.size(), c.flag_after ? 1 : 2) << c.typed;
        EXPECT_TRUE(on_top("frmdist3")) << c.typed;
        screens::unload_all();
        main_window().show();
    }
}

TEST_F(LengthScreen, MessageFlagSurvivesUnloadAndTheFirstFocusClearsIt)
{
    frmdist3& p = show();
    // The flag is set by hand to show that unload does not reset it. Only the focus the next
    // showing gives the first option clears it.
    p.msg_shown = 1;
    p.unload();
    EXPECT_EQ(p.msg_shown, 1);
    show();
    EXPECT_EQ(QApplication::focusWidget(), p.optlength->at(0));
    EXPECT_EQ(p.msg_shown, 0);
}

// ---------------------------------------------------------------------------
// Joint life expectancy

struct JointCase {
    const char* name;
    const char* date;
    QStringList messages;
    bool goes_on;
    // 1 means the joint choice stays ticked. 0 means the screen fell back to single life.
    int option_after; // oplifeexp chosen afterwards
};

TEST_F(LengthScreen, SpouseDateAndEligibilityOnNext)
{
    const QString date_msg = QString::fromLatin1(length_msg::spouse_birthdate);
    const QString under35 = QString::fromLatin1(length_msg::spouse_under_35);
    const QString not_younger = QString::fromLatin1(length_msg::spouse_not_younger);
    // The participant is 65 today (curage); first payment June 2010.
    const JointCase cases[] = {
        {"eligible", "07/20/1960", {}, true, 1},
        {"two-digit year", "07/20/60", {}, true, 1},
        {"35th birthday today", "03/01/1975", {under35}, false, 0},
        {"not more than 10 years younger", "01/10/1955", {not_younger}, false, 0},
        {"one year digit missing", "07/20/195", {date_msg}, false, 1},
        {"30 February", "02/30/1950", {date_msg}, false, 1},
    };
    for (const JointCase& c : cases) {
        messages.clear();
        Module1& m = module1();
        // Both are sentinels. If they are unchanged after Next, the joint lookup did not run.
        m.benebirthdate = 0;
        m.payments = -1;
        m.partage = 65; // a joint lookup leaves the age of its own rule
        frmdist3& p = show();
        choose_joint(QString::fromLatin1(c.date));
        next();
        EXPECT_EQ(messages, c.messages) << c.name;
        EXPECT_EQ(on_top("frmdrate"), c.goes_on) << c.name;
        EXPECT_EQ(p.oplifeexp->chosen(), c.option_after) << c.name;
        if (c.goes_on) {
            // Born July 1960 (spouse), June 1944 (participant): 66 and 49 in
            // June 2010 (the participant's birth month counts as reached).
            EXPECT_EQ(m.partage, 66) << c.name;
            EXPECT_EQ(m.beneage, 49) << c.name;
            // A two-digit year is shown with its four-digit year after Next.
            EXPECT_EQ(p.mskbenebirth->masked_text(), "07/20/1960") << c.name;
            // Joint payments are the whole months from the participant's partage to lifeendage.
            // For example, an end age of 86.5 gives (86.5 - 66) × 12 = 246 payments.
            EXPECT_EQ(m.payments, to_int(whole_part((m.lifeendage - 66) * 12))) << c.name;
            EXPECT_GT(m.payments, 0);
        } else if (c.option_after == 0) {
            EXPECT_TRUE(single_layout_shown()) << c.name;
            // An eligibility refusal leaves msg_shown set, and the layout goes back to the single
            // grid.
            EXPECT_EQ(p.msg_shown, 1) << c.name;
            // Next again goes on with the single life expectancy.
            messages.clear();
            next();
            EXPECT_TRUE(messages.isEmpty()) << c.name;
            EXPECT_TRUE(on_top("frmdrate")) << c.name;
            // Single life at 65 gives the same 252 payments as the fixture's default case.
            EXPECT_EQ(m.payments, 252) << c.name;
        } else {
            // A refused date: the joint lookup never ran.
            EXPECT_EQ(m.payments, -1) << c.name;
            EXPECT_EQ(m.benebirthdate, 0) << c.name;
            EXPECT_EQ(QApplication::focusWidget(), p.mskbenebirth) << c.name;
        }
        screens::unload_all();
        main_window().show();
    }
}

TEST_F(LengthScreen, ARefusedDateAfterAnAcceptedOneNeverReachesTheJointLookup)
{
    frmdist3& p = show();
    choose_joint("07/20/1960");
    next();
    ASSERT_TRUE(on_top("frmdrate"));
    // Unloading the rate screen brings back this screen, still loaded, with its spouse date, so
    // the next Next checks the date again.
    form<frmdrate>().unload();
    ASSERT_TRUE(on_top("frmdist3"));
    module1().payments = -1;
    p.mskbenebirth->setFocus();
    p.mskbenebirth->selectAll();
    // Delete empties the masked box, leaving a date that cannot be read.
    QTest::keyClick(p.mskbenebirth, Qt::Key_Delete);
    next();
    EXPECT_EQ(messages, QStringList{QString::fromLatin1(length_msg::spouse_birthdate)});
    EXPECT_EQ(module1().payments, -1);
    // The box keeps the focus; a second Next with the flag set shows nothing
    // and still stops.
    p.msg_shown = 1;
    next();
    EXPECT_EQ(messages.size(), 1);
    EXPECT_FALSE(on_top("frmdrate"));
}

TEST_F(LengthScreen, JointIsRefusedForAParticipantOver90)
{
    // The joint choice is refused as soon as it is clicked, before any Next. The tick and the
    // focus go to the single choice.
    module1().birthdate = make_date(1919, 8, 10); // 90 years 7 months: 91
    module1().frstyear = 2010;
    frmdist3& p = show();
    click(p.optlength->at(2));
    click(p.oplifeexp->at(1));
    EXPECT_EQ(messages, QStringList{QString::fromLatin1(length_msg::joint_over_90)});
    EXPECT_EQ(p.oplifeexp->chosen(), 0);
    EXPECT_EQ(p.optlength->chosen(), 2);
    EXPECT_TRUE(single_layout_shown());
    EXPECT_EQ(QApplication::focusWidget(), p.oplifeexp->at(0));
}

TEST_F(LengthScreen, LeavingTheDateBoxByEnterLeadsToNextTabGoesOnAndAClickGoesWhereAimed)
{
    frmdist3& p = show();
    choose_joint("07/20/1960");
    // Tab and Shift+Tab follow the Tab order: on to the joint table, back
    // to the joint choice.
    tab(p.mskbenebirth);
    // The tab order goes from the date box to the joint grid, and Shift+Tab goes back to the joint
    // choice.
    EXPECT_EQ(QApplication::focusWidget(), p.grdlife1);
    p.mskbenebirth->setFocus();
    QTest::keyClick(p.mskbenebirth, Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(QApplication::focusWidget(), p.oplifeexp->at(1));
    EXPECT_FALSE(on_top("frmdrate"));

    p.mskbenebirth->setFocus();
    // Return moves the focus to one of the two Next controls without running Next.
    QTest::keyClick(p.mskbenebirth, Qt::Key_Return);
    EXPECT_TRUE(QApplication::focusWidget() == p.picnext || QApplication::focusWidget() == p.Cmdnext);
    EXPECT_FALSE(on_top("frmdrate"));

    // A click on Previous from the box runs Previous.
    p.mskbenebirth->setFocus();
    // A click elsewhere is not caught by the date box: Previous unloads this screen and brings
    // back frmdist2.
    click(p.picprev);
    EXPECT_FALSE(p.loaded());
    EXPECT_TRUE(on_top("frmdist2"));
}

// ---------------------------------------------------------------------------
// Navigation

TEST_F(LengthScreen, ReturningFromTheRateScreenKeepsTheChoice)
{
    frmdist3& p = show();
    click(p.optlength->at(1));
    type(p.txtfixamount, "250");
    next();
    ASSERT_TRUE(on_top("frmdrate"));
    form<frmdrate>().unload();
    ASSERT_TRUE(on_top("frmdist3"));
    EXPECT_EQ(p.optlength->chosen(), 1);
    EXPECT_EQ(module1().paylength, paylength_code::dollar_amount);
    EXPECT_EQ(p.txtfixamount->text(), "250");
    EXPECT_TRUE(p.txtfixamount->isEnabled());
    EXPECT_FALSE(p.txtnumber->isEnabled());
    // Returning does not reload the screen, so the grid keeps ages 0 to 69 once each, with no rows
    // added.
    EXPECT_EQ(p.grdlife->rows(), 1 + 70 + 1); // each age once
}

TEST_F(LengthScreen, PreviousGoesBackAndTheNextShowingStartsAfresh)
{
    frmdist3& p = show();
    click(p.optlength->at(2));
    click(p.picprev);
    EXPECT_FALSE(p.loaded());
    EXPECT_TRUE(on_top("frmdist2"));
    // Previous keeps the life-expectancy choice in Module1. The next showing resets both the
    // screen and paylength to the number option.
    EXPECT_EQ(module1().paylength, paylength_code::life_expectancy);
    show();
    EXPECT_EQ(p.optlength->chosen(), 0);
    EXPECT_EQ(module1().paylength, paylength_code::number_of_payments);
    EXPECT_TRUE(single_layout_shown());
}

TEST_F(LengthScreen, KeysOnTheButtonsActAsClicks)
{
    frmdist3& p = show();
    type(p.txtnumber, "24");
    p.Cmdnext->setFocus();
    // Any key, even a letter, acts as a click on these buttons.
    QTest::keyClick(p.Cmdnext, Qt::Key_X);
    EXPECT_TRUE(on_top("frmdrate"));
    form<frmdrate>().unload();
    p.picprev->setFocus();
    QTest::keyClick(p.picprev, Qt::Key_Space);
    EXPECT_TRUE(on_top("frmdist2"));
}

TEST_F(LengthScreen, HelpShowsItsTopicAndKeepsTheScreen)
{
    frmdist3& p = show();
    QTest::mouseClick(p.cmdhelp, Qt::LeftButton);
    ASSERT_NE(help_window(), nullptr);
    EXPECT_TRUE(help_window()->isVisible());
    EXPECT_TRUE(on_top("frmdist3"));
    // The help window is closed so no window is left open for later tests.
    close_help();
}

// ---------------------------------------------------------------------------
// Tables without the expected rows

class LengthScreenOddTable : public LengthScreen {
protected:
    void SetUp() override
    {
        prepare_db = [](const QString& path) {
            // Deleting ages 65 and 69 leaves the single grid with ages 0 to 68 except 65: 68 rows,
            // plus the heading and the empty row.
            ASSERT_EQ(dbtest::exec_all(path, {QStringLiteral("DELETE FROM lifexp WHERE age = 69 OR age = 65")}),
                      QString());
        };
        LengthScreen::SetUp();
    }
};

TEST_F(LengthScreenOddTable, NoRowOf69StillShowsBothPartsAndAMissingAgeIsRefused)
{
    frmdist3& p = show();
    EXPECT_EQ(p.grdlife->rows(), 1 + 68 + 1);
    EXPECT_EQ(p.grdlife->text(p.grdlife->rows() - 2, 0), "68");
    click(p.optlength->at(2));
    next();
    // Life expectancy at the start age of 65 has no table row, so Next refuses with invalid_age
    // and stays on this screen.
    EXPECT_EQ(messages, QStringList{QString::fromLatin1(length_msg::invalid_age)});
    EXPECT_TRUE(on_top("frmdist3"));
    // Number of payments: the lookup's message, then the option's own.
    messages.clear();
    click(p.optlength->at(0));
    type(p.txtnumber, "12");
    next();
    // The number option also looks up the end age. The missing row gives invalid_age, and then 12
    // payments are refused with the exceed message.
    EXPECT_EQ(messages, (QStringList{QString::fromLatin1(length_msg::invalid_age), exceed}));
    EXPECT_TRUE(on_top("frmdist3"));
}

class LengthScreenEmptyTable : public LengthScreen {
protected:
    void SetUp() override
    {
        prepare_db = [](const QString& path) {
            // Both life tables are emptied before the program starts.
            ASSERT_EQ(
                dbtest::exec_all(path, {QStringLiteral("DELETE FROM lifexp"), QStringLiteral("DELETE FROM joinlife")}),
                QString());
        };
        LengthScreen::SetUp();
    }
};

TEST_F(LengthScreenEmptyTable, EmptyTablesShowTheHeadingAndOneEmptyRow)
{
    frmdist3& p = show();
    EXPECT_EQ(p.grdlife->rows(), 2);
    EXPECT_EQ(p.grdlife->text(0, 0), "AGE");
    EXPECT_EQ(p.grdlife->text(1, 0), "");
    EXPECT_EQ(p.grdlife1->rows(), 2);
    choose_joint("07/20/1960");
    next();
    // With no joint rows, the joint lookup refuses the accepted spouse date with the spouse
    // birth-date message.
    EXPECT_EQ(messages, QStringList{QString::fromLatin1(length_msg::spouse_birthdate)});
    EXPECT_TRUE(on_top("frmdist3"));
}

} // namespace
