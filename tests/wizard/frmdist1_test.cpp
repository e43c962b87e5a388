// The commencement screen driven through its real controls: typing, Tab,
// Enter, choosing from the lists, Next and Previous.
#include "wizard/frmdist1.h"

#include "frame/help.h"
#include "frame/inputs.h"
#include "frame/twips.h"
#include "wizard/frmdist.h"
#include "wizard/frmdist2.h"
#include "wizard_test_support.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTextBrowser>

namespace {

using wizard_test::WizardTest;

// Fixture for the commencement screen with helpers to show it, read a list's entries, fill the
// first two boxes the way a user does, and tell whether the method screen came up.
class Dist1Screen : public WizardTest {
protected:
    // Settling after show_screen lets queued focus and paint events run, so the test only inspects
    // the page once it is in the state the user would see.
    frmdist1& show()
    {
        frmdist1& s = form<frmdist1>();
        s.show_screen();
        settle();
        return s;
    }

    // Copies an EditableList's entries in index order so a whole list can be compared in one
    // expectation.
    static QStringList items(const EditableList* list)
    {
        QStringList l;
        for (int i = 0; i < list->list_count(); ++i)
            l << list->item(i);
        return l;
    }

    // Balance and birth date typed, each box left with Tab.
    void fill(frmdist1& s, const QString& balance, const QString& birth)
    {
        // Tab after each box makes its leave handler run as it does when a person moves on: the
        // balance is reformatted, and the birth date is checked, which fills the age and the year
        // list.
        type_into(s.txtcurvalue, balance);
        tab();
        type_into(s.mskbirth, birth);
        tab();
    }

    // form_if_exists keeps this check from creating the method screen, and the screen only counts
    // when it is both loaded and visible.
    static bool dist2_shown()
    {
        frmdist2* d = form_if_exists<frmdist2>();
        return d && d->loaded() && d->isVisible();
    }
};

TEST_F(Dist1Screen, LoadShowsTheEmptyPage)
{
    // Clears any age left in the shared module, so the page is checked as on a first arrival.
    module1().curage = 0;
    frmdist1& s = show();
    EXPECT_TRUE(s.isVisible());
    EXPECT_EQ(s.geometry(), QRect(0, 0, tw(8685), tw(6800)));
    EXPECT_EQ(s.windowTitle(), "OD/YX");
    EXPECT_EQ(s.lbltitle->text(), "Commencement Date of Distribution");
    EXPECT_EQ(s.framvalue->title(), "Current Account Balance");
    EXPECT_EQ(s.lbldollar->text(), "$");
    EXPECT_EQ(s.fram1->title(), "Date of Birth (MM / DD / YYYY)");
    EXPECT_EQ(s.framtime->title(), "Choose the Month You Wish to Begin Payments");
    EXPECT_EQ(s.lbltime[0]->text(), "At Age:");
    EXPECT_EQ(s.lbltime[1]->text(), "Month");
    EXPECT_EQ(s.lbltime[2]->text(), "Year");
    EXPECT_EQ(s.lbltime[3]->text(), "Note:");
    EXPECT_EQ(s.Label1->text(), "For Participant: you have up until the March 31st after the close of the year in "
                                "which you reach 70 1/2 to begin distribution payments.");
    EXPECT_EQ(s.cmdhelp->text(), "Help");
    EXPECT_EQ(s.cmdclose->text(), "Close");

    // With no birth date the year list has no entries, yet its text shows the current year; the
    // month text and frstmonth both follow the current month, June.
    EXPECT_EQ(s.txtcurvalue->text(), "");
    EXPECT_EQ(s.mskbirth->masked_text(), "__/__/____");
    EXPECT_EQ(items(s.Cmbfrstmonth), (QStringList{"January", "February", "March", "April", "May", "June", "July",
                                                  "August", "September", "October", "November", "December"}));
    EXPECT_EQ(s.Cmbfrstmonth->text(), "June");
    EXPECT_EQ(s.Cmbfrstyear->list_count(), 0);
    EXPECT_EQ(s.Cmbfrstyear->text(), "2010");
    EXPECT_EQ(s.lblage->text(), "");
    EXPECT_EQ(module1().frstmonth, 6);
    EXPECT_EQ(s.page.msg_shown, 0);
    EXPECT_TRUE(s.txtcurvalue->hasFocus());
}

// The birth date is valid before the second Tab, because leaving an empty birth box is refused and
// would hold the focus there.
TEST_F(Dist1Screen, TabOrderAndNamesForScreenReaders)
{
    frmdist1& s = show();
    EXPECT_TRUE(s.txtcurvalue->hasFocus());
    tab();
    EXPECT_TRUE(s.mskbirth->hasFocus());
    QTest::keyClicks(s.mskbirth, "03151945");
    tab();
    EXPECT_TRUE(s.Cmbfrstmonth->hasFocus());
    tab();
    EXPECT_TRUE(s.Cmbfrstyear->hasFocus());

    // The two text boxes carry their own accessible names, while the lists are named through their
    // caption labels' buddies.
    EXPECT_EQ(s.txtcurvalue->accessibleName(), "Current Account Balance");
    EXPECT_EQ(s.mskbirth->accessibleName(), "Date of Birth (MM / DD / YYYY)");
    EXPECT_EQ(s.lbltime[1]->buddy(), s.Cmbfrstmonth);
    EXPECT_EQ(s.lbltime[2]->buddy(), s.Cmbfrstyear);
    EXPECT_EQ(s.picnext->accessibleName(), "Next");
    EXPECT_EQ(s.picprev->accessibleName(), "Previous");
}

TEST_F(Dist1Screen, BalanceIsCleanedUpOnLeaving)
{
    // Each case gives what is typed, the text after leaving, and the stored balance. For example,
    // "1,234.567" is rounded to 1,234.57 both on screen and in curvalue, "abc" becomes 0 and
    // "-250" loses its sign.
    struct Case {
        const char* typed;
        const char* shown;
        double curvalue;
    };
    const std::vector<Case> cases = {
        {"1234.5", "1,234.50", 1234.5}, {"1,234.567", "1,234.57", 1234.57}, {"abc", "0.00", 0},
        {"-250", "250.00", 250},        {"100000", "100,000.00", 100000},
    };
    frmdist1& s = show();
    // A valid birth date is typed first, so moving from the birth box to the balance box raises no
    // message, which the final empty-messages check relies on.
    type_into(s.mskbirth, "03151945");
    for (const Case& c : cases) {
        type_into(s.txtcurvalue, c.typed);
        tab();
        EXPECT_EQ(s.txtcurvalue->text(), c.shown) << c.typed;
        EXPECT_EQ(module1().curvalue, c.curvalue) << c.typed;
    }
    EXPECT_TRUE(messages().isEmpty());
}

TEST_F(Dist1Screen, BirthDateShowsAgeAndYearList)
{
    frmdist1& s = show();
    type_into(s.mskbirth, "06141950");
    tab();
    // In June 2010 the list runs from 2010 to 2021, which is twelve entries, and the Tab lands in
    // the month list.
    EXPECT_EQ(s.lblage->text(), "59");
    EXPECT_EQ(module1().curage, 59);
    EXPECT_EQ(module1().birthdate, make_date(1950, 6, 14));
    // 70 1/2 on 14 December 2020: the list runs to 2021.
    EXPECT_EQ(s.Cmbfrstyear->list_count(), 12);
    EXPECT_EQ(s.Cmbfrstyear->item(0), "2010");
    EXPECT_EQ(s.Cmbfrstyear->item(11), "2021");
    EXPECT_EQ(s.Cmbfrstyear->text(), "2010");
    EXPECT_EQ(s.Cmbfrstmonth->text(), "June");
    EXPECT_TRUE(s.Cmbfrstmonth->hasFocus());

    // Two year digits: a year of the 1900s, shown whole.
    type_into(s.mskbirth, "051060");
    tab();
    EXPECT_EQ(s.mskbirth->masked_text(), "05/10/1960");
    EXPECT_EQ(s.lblage->text(), "50");
    EXPECT_TRUE(messages().isEmpty());
}

TEST_F(Dist1Screen, RefusedBirthDateKeepsTheFocusAndShowsOneBox)
{
    frmdist1& s = show();
    // 30 February does not exist, so the date is refused and msg_shown is set.
    type_into(s.mskbirth, "02301960");
    tab();
    EXPECT_EQ(messages(), QStringList{"Invalid birth date."});
    EXPECT_TRUE(s.mskbirth->hasFocus());
    EXPECT_EQ(s.page.msg_shown, 1);
    // Leaving again while the message is pending says nothing more.
    tab();
    EXPECT_EQ(messages().size(), 1);
    EXPECT_TRUE(s.Cmbfrstmonth->hasFocus());
    // Under 16: the age is shown and stored, with its own message.
    type_into(s.mskbirth, "01011996");
    tab();
    EXPECT_EQ(messages().last(), "The current age should be at least 16 years!");
    EXPECT_EQ(s.lblage->text(), "14");
    EXPECT_EQ(module1().curage, 14);
    EXPECT_TRUE(s.mskbirth->hasFocus());
}

TEST_F(Dist1Screen, LeavingTheEmptyBirthBoxIsRefused)
{
    frmdist1& s = show();
    // The first Tab moves from the balance box to the empty birth box, and the second tries to
    // leave that box and is refused, leaving the mask untouched.
    tab();
    tab();
    EXPECT_EQ(messages(), QStringList{"Invalid birth date."});
    EXPECT_TRUE(s.mskbirth->hasFocus());
    EXPECT_EQ(s.mskbirth->masked_text(), "__/__/____");
}

// Clicking Next while the birth box holds an invalid date: one box, and Next
// does nothing.
TEST_F(Dist1Screen, NextFromAnInvalidBirthDateShowsOneBox)
{
    frmdist1& s = show();
    type_into(s.txtcurvalue, "5000");
    tab();
    // Month 13 is typed without a Tab, so the date is only checked when Next is clicked.
    QTest::keyClicks(s.mskbirth, "13051960");
    QTest::mouseClick(s.picnext, Qt::LeftButton);
    settle();
    EXPECT_EQ(messages(), QStringList{"Invalid birth date."});
    EXPECT_TRUE(s.mskbirth->hasFocus());
    EXPECT_FALSE(dist2_shown());
}

// A refused birth date stays refused after another input cleared the flag.
TEST_F(Dist1Screen, RefusedBirthDateCannotPassNextLater)
{
    // Covers both kinds of refusal, an impossible date and an age under 16. The same screen object
    // comes back on each pass, so the log is cleared first and the page is unloaded at the end.
    for (const char* birth : {"02301960", "01011996"}) {
        frmdist1& s = show();
        shown.clear();
        fill(s, "5000", birth);
        ASSERT_EQ(messages().size(), 1) << birth;
        s.Cmbfrstmonth->setFocus(Qt::MouseFocusReason); // clears the flag
        EXPECT_EQ(s.page.msg_shown, 0);
        // With the flag cleared, Next has to check the birth date again itself, which gives
        // exactly one more message identical to the first.
        QTest::mouseClick(s.Cmdnext, Qt::LeftButton);
        settle();
        EXPECT_EQ(messages().size(), 2) << birth;
        EXPECT_EQ(messages().last(), messages().first());
        EXPECT_TRUE(s.mskbirth->hasFocus());
        EXPECT_FALSE(dist2_shown());
        s.unload();
    }
}

// Next checks the balance before the birth date: the empty balance is refused first, and once it
// holds a value the birth date is the next refusal, for two messages in all.
TEST_F(Dist1Screen, NextRefusesEmptyBalanceThenEmptyBirthDate)
{
    frmdist1& s = show();
    QTest::mouseClick(s.picnext, Qt::LeftButton);
    settle();
    EXPECT_EQ(messages(), QStringList{"Invalid present value of the account."});
    EXPECT_TRUE(s.txtcurvalue->hasFocus());

    QTest::keyClicks(s.txtcurvalue, "5000");
    QTest::mouseClick(s.picnext, Qt::LeftButton);
    settle();
    EXPECT_EQ(messages().last(), "Invalid birth date.");
    EXPECT_TRUE(s.mskbirth->hasFocus());
    EXPECT_EQ(messages().size(), 2);
    EXPECT_FALSE(dist2_shown());
}

// With the lists left alone, Next stores June 2010. The age is 59 because someone born on 15
// September 1950 has not yet had a 60th birthday in June 2010. The page stays loaded behind the
// next screen.
TEST_F(Dist1Screen, NextWithUntouchedListsStoresTheCurrentAge)
{
    frmdist1& s = show();
    fill(s, "5000", "09151950");
    QTest::mouseClick(s.picnext, Qt::LeftButton);
    settle();
    EXPECT_TRUE(messages().isEmpty());
    EXPECT_TRUE(dist2_shown());
    EXPECT_TRUE(s.loaded());
    EXPECT_EQ(module1().frstmonth, 6);
    EXPECT_EQ(module1().frstyear, 2010);
    EXPECT_EQ(module1().partage, 59);
    EXPECT_EQ(module1().curvalue, 5000);
}

TEST_F(Dist1Screen, MonthClickMovesTheYearPastTheBirthMonth)
{
    frmdist1& s = show();
    fill(s, "5000", "09151950");
    // January 2010 has already passed, so the year moves to 2011. Someone born in September 1950
    // is 60 in January 2011.
    choose(s.Cmbfrstmonth, "January");
    EXPECT_EQ(s.Cmbfrstmonth->text(), "January");
    EXPECT_EQ(s.Cmbfrstyear->text(), "2011");
    EXPECT_EQ(s.lblage->text(), "60");

    // 70 1/2 already past: the list holds two years, the year stays and the
    // past month becomes the current one.
    type_into(s.mskbirth, "09151935");
    tab();
    EXPECT_EQ(items(s.Cmbfrstyear), (QStringList{"2010", "2011"}));
    choose(s.Cmbfrstmonth, "January");
    EXPECT_EQ(s.Cmbfrstyear->text(), "2010");
    EXPECT_EQ(s.Cmbfrstmonth->text(), "June");
    EXPECT_TRUE(messages().isEmpty());
}

// Born on 15 March 1945, the participant reaches 70 1/2 on 15 September 2015, so 2016 is the last
// year and its month is capped at March. The age then is 71, and in_lastyear marks that the last
// year was chosen.
TEST_F(Dist1Screen, YearClickCapsTheLastYearAtMarch)
{
    frmdist1& s = show();
    fill(s, "5000", "03151945");
    EXPECT_EQ(items(s.Cmbfrstyear).last(), "2016");
    choose(s.Cmbfrstyear, "2016");
    EXPECT_EQ(s.Cmbfrstmonth->text(), "March");
    EXPECT_EQ(module1().in_lastyear, 1);
    EXPECT_EQ(s.lblage->text(), "71");
    // October is past the cap in 2016 and snaps back to March, but it is allowed in 2012, where
    // the age is 67; Next then stores October 2012 and 67.
    choose(s.Cmbfrstmonth, "October");
    EXPECT_EQ(s.Cmbfrstmonth->text(), "March");
    choose(s.Cmbfrstyear, "2012");
    choose(s.Cmbfrstmonth, "October");
    EXPECT_EQ(s.Cmbfrstmonth->text(), "October");
    EXPECT_EQ(s.lblage->text(), "67");
    QTest::mouseClick(s.picnext, Qt::LeftButton);
    settle();
    EXPECT_TRUE(dist2_shown());
    EXPECT_EQ(module1().frstmonth, 10);
    EXPECT_EQ(module1().frstyear, 2012);
    EXPECT_EQ(module1().partage, 67);
}

// Typed entries, once accepted on leaving the list, run the rules of a click.
TEST_F(Dist1Screen, TypedMonthAndYearRunTheClickRules)
{
    frmdist1& s = show();
    fill(s, "5000", "03151945");
    // Focus is in the month list now.
    type_into(s.Cmbfrstyear, "2016");
    tab();
    EXPECT_EQ(s.Cmbfrstmonth->text(), "March");
    EXPECT_EQ(s.lblage->text(), "71");
    type_into(s.Cmbfrstmonth, "November");
    tab();
    EXPECT_EQ(s.Cmbfrstmonth->text(), "March");

    // April 2010 has already passed, so the month becomes June; someone born in March 1945 is 65
    // then.
    type_into(s.Cmbfrstyear, "2010");
    tab();
    type_into(s.Cmbfrstmonth, "April");
    tab();
    EXPECT_EQ(s.Cmbfrstmonth->text(), "June");
    EXPECT_EQ(s.lblage->text(), "65");
    EXPECT_TRUE(messages().isEmpty());
}

// A month or year text that names nothing in its list is repaired silently.
TEST_F(Dist1Screen, UnknownTypedTextsAreRepairedSilently)
{
    frmdist1& s = show();
    fill(s, "5000", "03151945");
    // 99999 is not in the list, so the year falls back to 2010 and the focus stays in the list.
    type_into(s.Cmbfrstyear, "99999");
    tab();
    EXPECT_EQ(s.Cmbfrstyear->text(), "2010");
    EXPECT_TRUE(s.Cmbfrstyear->hasFocus());

    // Lowercase "june" is not an exact entry, so it is replaced by the stored month.
    type_into(s.Cmbfrstmonth, "june");
    tab();
    EXPECT_EQ(s.Cmbfrstmonth->text(), "June"); // the stored month, by its name
    EXPECT_TRUE(s.Cmbfrstmonth->hasFocus());
    EXPECT_TRUE(messages().isEmpty());

    // Nothing left unrepaired reaches the scenario.
    tab();
    QTest::mouseClick(s.picnext, Qt::LeftButton);
    settle();
    EXPECT_TRUE(messages().isEmpty());
    EXPECT_EQ(module1().frstmonth, 6);
    EXPECT_EQ(module1().frstyear, 2010);
}

// The chosen month and year are checked by Next, not stored ones.
TEST_F(Dist1Screen, NextRefusesAMonthThatHasPassed)
{
    frmdist1& s = show();
    fill(s, "5000", "03151945");
    // The lists still read June, so Next has to compare them with the new date, and June is
    // refused once today is in July.
    today(2010, 7, 2); // the calendar moved on while the page was open
    QTest::mouseClick(s.picnext, Qt::LeftButton);
    settle();
    EXPECT_EQ(messages(), QStringList{"Invalid month that you wish to begin payments."});
    EXPECT_TRUE(s.Cmbfrstmonth->hasFocus());
    EXPECT_FALSE(dist2_shown());
}

TEST_F(Dist1Screen, EnterMovesThroughThePageToNext)
{
    frmdist1& s = show();
    // Enter acts like Tab here: the balance is formatted and the focus moves on. The birth date of
    // 15 March 1945 gives 65 in June 2010 and 66 in June 2011.
    QTest::keyClicks(s.txtcurvalue, "100000");
    enter(s.txtcurvalue);
    EXPECT_TRUE(s.mskbirth->hasFocus());
    EXPECT_EQ(s.txtcurvalue->text(), "100,000.00");
    QTest::keyClicks(s.mskbirth, "03151945");
    enter(s.mskbirth);
    EXPECT_TRUE(s.Cmbfrstmonth->hasFocus());
    EXPECT_EQ(s.Cmbfrstmonth->text(), "June");
    EXPECT_EQ(s.lblage->text(), "65");
    enter(s.Cmbfrstmonth);
    EXPECT_TRUE(s.Cmbfrstyear->hasFocus());
    // Selecting all first makes the typed 2011 replace the current year text instead of adding to
    // it.
    s.Cmbfrstyear->lineEdit()->selectAll();
    QTest::keyClicks(s.Cmbfrstyear, "2011");
    enter(s.Cmbfrstyear);
    // Enter in the year list only moves the focus to Next; it does not press the button.
    EXPECT_TRUE(s.Cmdnext->hasFocus());
    EXPECT_EQ(s.lblage->text(), "66");
    EXPECT_FALSE(dist2_shown());
    // Any key on the Next button is Next.
    QTest::keyClick(s.Cmdnext, Qt::Key_N);
    settle();
    EXPECT_TRUE(dist2_shown());
    EXPECT_EQ(module1().frstyear, 2011);
    EXPECT_EQ(module1().partage, 66);
    EXPECT_TRUE(messages().isEmpty());
}

TEST_F(Dist1Screen, PreviousGoesBackAndTheNextLoadStartsEmpty)
{
    frmdist1& s = show();
    fill(s, "5000", "03151945");
    // Space on Previous unloads this page and shows the options screen.
    QTest::keyClick(s.cmdprev, Qt::Key_Space);
    settle();
    EXPECT_FALSE(s.loaded());
    frmdist& options = form<frmdist>();
    EXPECT_TRUE(options.isVisible());
    EXPECT_EQ(module1().curvalue, 0); // the options screen's load cleared it
    // The balance is put back so the test can show that a reloaded page still starts with empty
    // boxes and does not read it.
    module1().curvalue = 5000;        // as if kept

    s.show_screen();
    settle();
    EXPECT_EQ(s.txtcurvalue->text(), "");
    EXPECT_EQ(s.mskbirth->masked_text(), "__/__/____");
    // The stored birth date of 15 March 1945 gives the years 2010 to 2016, which is seven entries.
    EXPECT_EQ(s.Cmbfrstyear->list_count(), 7); // from the stored birth date
    QTest::mouseClick(s.picnext, Qt::LeftButton);
    settle();
    EXPECT_EQ(messages(), QStringList{"Invalid present value of the account."});
}

TEST_F(Dist1Screen, HelpShowsItsTopic)
{
    frmdist1& s = show();
    // Closing the help window afterwards keeps it from affecting later tests.
    QTest::keyClick(s.cmdhelp, Qt::Key_H);
    settle();
    ASSERT_NE(help_window(), nullptr);
    EXPECT_TRUE(help_window()->isVisible());
    close_help();
}

} // namespace
