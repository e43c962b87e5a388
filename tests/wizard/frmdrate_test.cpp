// The rate-of-return screen driven through its real controls, and the walk
// from the commencement screen to the lump-sum result.
#include "wizard/frmdrate.h"

#include "core/growth.h"
#include "frame/help.h"
#include "frame/inputs.h"
#include "frame/twips.h"
#include "results/frmlump.h"
#include "results/frmparti.h"
#include "results/frmperio.h"
#include "wizard/frmdist1.h"
#include "wizard/frmdist2.h"
#include "wizard/frmdist3.h"
#include "wizard_test_support.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QTextBrowser>

#include <cmath>

namespace {

using wizard_test::WizardTest;

class RateScreen : public WizardTest {
protected:
    void SetUp() override
    {
        WizardTest::SetUp();
        // A full lump sum of 100,000.00 paid in August 2011.
        Module1& m = module1();
        m.method = method_code::lump_sum;
        m.curvalue = 100000;
        m.frstmonth = 8;
        m.frstyear = 2011;
        m.partage = 66;
        m.fee = 80;
    }

    frmdrate& show()
    {
        frmdrate& s = form<frmdrate>();
        s.show_screen();
        settle();
        return s;
    }

    static QVector<bool> ticks(const frmdrate& s)
    {
        QVector<bool> t;
        for (int i = 0; i < s.chkrate->size(); ++i)
            t << s.chkrate->value(i);
        return t;
    }
    // A click on the box itself, at the left of its caption.
    static void click(frmdrate& s, int box)
    {
        QCheckBox* b = s.chkrate->at(box);
        QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(8, b->height() / 2));
        settle();
    }

    template <class T>
    static bool shown_screen()
    {
        T* t = form_if_exists<T>();
        return t && t->loaded() && t->isVisible();
    }

    // Runs statements on the program's database and reads table rate again.
    static void change_rates(const QStringList& statements)
    {
        Module1& m = module1();
        QSqlQuery q(m.db.connection());
        for (const QString& sql : statements)
            ASSERT_TRUE(q.exec(sql)) << sql.toStdString();
        m.rsrate = m.db.open_recordset(QStringLiteral("rate"), Recordset::Snapshot);
    }

    // The lump sum by the formula: daily growth less the fee per day.
    static QString lump(double balance, double rate, double days)
    {
        return fmt(round_cents(balance * std::pow(1 + rate / 100 / 365, days) - days * 80.0 / 365),
                   QStringLiteral("$###,###,##0.00"));
    }
};

TEST_F(RateScreen, LoadCaptionsTheBoxesFromTheTable)
{
    frmdrate& s = show();
    EXPECT_EQ(s.geometry(), QRect(0, 0, tw(8685), tw(6800)));
    EXPECT_EQ(s.windowTitle(), "OD/YX");
    EXPECT_EQ(s.Frame1->title(), "Assumed Annual Rate of Return* (Select one or more)");
    ASSERT_EQ(s.chkrate->size(), 5);
    EXPECT_EQ(s.chkrate->at(0)->text(), "ALL (Select all rates)");
    EXPECT_EQ(s.chkrate->at(1)->text(), "5.48%_____________Low Risk/Low Return Portfolio");
    EXPECT_EQ(s.chkrate->at(2)->text(), "6.71%_____________Moderately Low Return/Risk Portfolio");
    EXPECT_EQ(s.chkrate->at(3)->text(), "7.85%_____________Moderately High Return/Risk Portfolio");
    EXPECT_EQ(s.chkrate->at(4)->text(), "8.97%_____________High Return/High Risk Portfolio");
    EXPECT_EQ(s.Label1->text(),
              "* The Assumed Rates of Return for the Future are based on historical returns, volatility and "
              "correlations, but not exclusively. They are forward-looking, therefore, they will not match "
              "historical returns.");
    EXPECT_EQ(ticks(s), QVector<bool>(5, false));
    EXPECT_EQ(s.picnext->accessibleName(), "Next");
    EXPECT_EQ(s.picprev->accessibleName(), "Previous");
    EXPECT_NE(s.portfolio_area, nullptr);
}

TEST_F(RateScreen, AllStaysExclusive)
{
    frmdrate& s = show();
    click(s, 1);
    click(s, 2);
    click(s, 3);
    EXPECT_EQ(ticks(s), (QVector<bool>{false, true, true, true, false}));
    click(s, 4);
    EXPECT_EQ(ticks(s), (QVector<bool>{true, false, false, false, false}));
    // A rate ticked under ALL is unticked at once.
    click(s, 2);
    EXPECT_EQ(ticks(s), (QVector<bool>{true, false, false, false, false}));
    // Unticking ALL leaves nothing ticked.
    click(s, 0);
    EXPECT_EQ(ticks(s), QVector<bool>(5, false));
    // With the keyboard: space ticks the box that has the focus.
    QTest::keyClick(s.chkrate->at(0), Qt::Key_Space);
    EXPECT_EQ(ticks(s), (QVector<bool>{true, false, false, false, false}));
}

TEST_F(RateScreen, TabbingIntoABoxAppliesTheRuleWithoutToggling)
{
    frmdrate& s = show();
    click(s, 1);
    for (int i = 2; i <= 4; ++i)
        s.chkrate->set_value(i, true); // no click
    s.chkrate->at(0)->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(ticks(s), (QVector<bool>{true, false, false, false, false}));
    tab();
    EXPECT_TRUE(s.chkrate->at(1)->hasFocus());
    EXPECT_EQ(ticks(s), (QVector<bool>{true, false, false, false, false}));
}

TEST_F(RateScreen, NextWithoutATickShowsTheMessageEveryTime)
{
    frmdrate& s = show();
    QTest::mouseClick(s.picnext, Qt::LeftButton);
    QTest::mouseClick(s.picnext, Qt::LeftButton);
    settle();
    EXPECT_EQ(messages(),
              (QStringList{"Select one or more annual rate of return.", "Select one or more annual rate of return."}));
    EXPECT_FALSE(shown_screen<frmlump>());
}

TEST_F(RateScreen, NextBuildsTheRatesInBoxOrderAndShowsTheLumpSum)
{
    module1().rates = {1, 2, 3, 4, 5}; // of an earlier run
    frmdrate& s = show();
    click(s, 4);
    click(s, 2);
    QTest::mouseClick(s.picnext, Qt::LeftButton);
    settle();
    EXPECT_EQ(module1().rates, (std::vector<double>{6.71, 8.97}));
    ASSERT_TRUE(shown_screen<frmlump>());
    EXPECT_TRUE(s.loaded());
    EXPECT_EQ(shown, QStringList{"claim"});
    // The result screen's Previous brings the page back with its ticks.
    form<frmlump>().cmdprev->click();
    settle();
    EXPECT_TRUE(s.isVisible());
    EXPECT_EQ(ticks(s), (QVector<bool>{false, false, true, false, true}));

    click(s, 1);
    click(s, 3); // the fourth: ALL
    QTest::mouseClick(s.picnext, Qt::LeftButton);
    settle();
    EXPECT_EQ(module1().rates, (std::vector<double>{5.48, 6.71, 7.85, 8.97}));
}

// Next takes a click only: the mouse's, or the space bar's on the arrow.
// Other keys do nothing; the blank button under the arrow does nothing and
// has no name, and the Tab key passes it by.
TEST_F(RateScreen, OnlyAClickOfTheArrowReachesNext)
{
    frmdrate& s = show();
    click(s, 1);
    EXPECT_TRUE(s.Cmdnext->accessibleName().isEmpty());
    EXPECT_FALSE(s.Cmdnext->focusPolicy() & Qt::TabFocus);
    s.picnext->setFocus(Qt::TabFocusReason);
    QTest::keyClick(s.picnext, Qt::Key_Return);
    QTest::keyClick(s.picnext, Qt::Key_N);
    QTest::mouseClick(s.Cmdnext, Qt::LeftButton);
    QTest::keyClick(s.Cmdnext, Qt::Key_Space);
    settle();
    EXPECT_FALSE(shown_screen<frmlump>());
    EXPECT_TRUE(shown.isEmpty());
    s.picnext->setFocus(Qt::TabFocusReason);
    QTest::keyClick(s.picnext, Qt::Key_Space);
    settle();
    EXPECT_TRUE(shown_screen<frmlump>());
    EXPECT_EQ(shown, QStringList{QStringLiteral("claim")});
}

// No result screen opens without a rate.
TEST_F(RateScreen, ChosenRateMissingFromTheTableStaysWithTheMessage)
{
    change_rates({"DELETE FROM rate WHERE rateid = 3"});
    module1().rates = {5};
    frmdrate& s = show();
    EXPECT_EQ(s.chkrate->at(3)->text(), "8.97%_____________High Return/High Risk Portfolio");
    EXPECT_EQ(s.chkrate->at(4)->text(), "");
    click(s, 3);
    QTest::mouseClick(s.picnext, Qt::LeftButton);
    settle();
    EXPECT_EQ(messages(), QStringList{"Select one or more annual rate of return."});
    EXPECT_TRUE(module1().rates.empty());
    EXPECT_FALSE(shown_screen<frmlump>());
    EXPECT_TRUE(s.isVisible());
}

TEST_F(RateScreen, AFifthRowCaptionsNoBox)
{
    change_rates({"INSERT INTO rate VALUES (5, '9.99', 'Extra')"});
    frmdrate& s = show();
    EXPECT_EQ(s.chkrate->size(), 5);
    EXPECT_EQ(s.chkrate->at(4)->text(), "8.97%_____________High Return/High Risk Portfolio");
}

TEST_F(RateScreen, FailedPartialLumpSumIsClosedAtOnce)
{
    Module1& m = module1();
    m.method = method_code::partial_lump_sum;
    m.curvalue = 20000;
    m.partial = 20000; // nothing left for the payments
    m.frstmonth = 6;
    m.frstyear = 2010;
    m.scndmonth = 7;
    m.scndyear = 2010;
    m.freq = freq_code::monthly;
    m.paylength = paylength_code::number_of_payments;
    m.payments = 3;
    m.partage = 70;
    m.lifeendage = 90;
    frmdrate& s = show();
    click(s, 2);
    QTest::mouseClick(s.picnext, Qt::LeftButton);
    settle();
    frmparti* p = form_if_exists<frmparti>();
    ASSERT_NE(p, nullptr);
    EXPECT_FALSE(p->loaded());
    EXPECT_TRUE(s.isVisible());
    EXPECT_EQ(ticks(s), (QVector<bool>{false, false, true, false, false}));
    EXPECT_EQ(messages().size(), 1);
}

TEST_F(RateScreen, HelpOpensItsTopic)
{
    frmdrate& s = show();
    QTest::mouseClick(s.cmdhelp, Qt::LeftButton);
    settle();
    ASSERT_NE(help_window(), nullptr);
    EXPECT_TRUE(help_window()->isVisible());
    close_help();
}

struct BackCase {
    const char* name;
    method_code method;
    bool to_length_screen;
};

class RatePrevious : public RateScreen, public ::testing::WithParamInterface<BackCase> {};

TEST_P(RatePrevious, GoesBackToTheScreenOfTheMethod)
{
    module1().method = GetParam().method;
    form<frmdist2>().show_screen();
    if (GetParam().to_length_screen)
        form<frmdist3>().show_screen();
    frmdrate& s = show();
    click(s, 1);
    QTest::keyClick(s.cmdprev, Qt::Key_P);
    settle();
    EXPECT_FALSE(s.loaded());
    EXPECT_EQ(screens::top_screen(), GetParam().to_length_screen ? static_cast<Screen*>(&form<frmdist3>())
                                                                 : static_cast<Screen*>(&form<frmdist2>()));
    // The next load starts unticked.
    s.show_screen();
    EXPECT_EQ(ticks(s), QVector<bool>(5, false));
}

INSTANTIATE_TEST_SUITE_P(Rate, RatePrevious,
                         ::testing::Values(BackCase{"LumpSum", method_code::lump_sum, false},
                                           BackCase{"Periodic", method_code::periodic, true},
                                           BackCase{"Partial", method_code::partial_lump_sum, true}),
                         [](const ::testing::TestParamInfo<BackCase>& info) { return std::string(info.param.name); });

// The walk of a full lump sum: the commencement page filled in, the method
// chosen, a rate ticked, and the value at the payment date.
TEST_F(RateScreen, WalkToTheLumpSumValue)
{
    frmdist1& d1 = form<frmdist1>();
    d1.show_screen();
    settle();
    fill_commencement(d1, "100000", "03151945", "2011", "August");
    EXPECT_EQ(d1.lblage->text(), "66");
    QTest::mouseClick(d1.picnext, Qt::LeftButton);
    settle();
    ASSERT_TRUE(shown_screen<frmdist2>());
    Module1& m = module1();
    EXPECT_EQ(m.curvalue, 100000);
    EXPECT_EQ(m.frstmonth, 8);
    EXPECT_EQ(m.frstyear, 2011);
    EXPECT_EQ(m.partage, 66);

    // The method screen's Next for a full lump sum.
    m.method = method_code::lump_sum;
    frmdrate& s = show();
    click(s, 1);
    QTest::mouseClick(s.picnext, Qt::LeftButton);
    settle();
    ASSERT_TRUE(shown_screen<frmlump>());
    frmlump& l = form<frmlump>();
    // Paid on today's day of the chosen month: 14 August 2011, 426 days on.
    EXPECT_EQ(l.frstpaydate, make_date(2011, 8, 14));
    EXPECT_EQ(l.lblstartvalue->text(), lump(100000, 5.48, 426));
    EXPECT_EQ(l.lblstartvalue->text(),
              fmt(lump_sum_value(5.48, make_date(2011, 8, 14), 100000, 80), QStringLiteral("$###,###,##0.00")));
    EXPECT_EQ(l.lbltotalvalue->text(), l.lblstartvalue->text());
    EXPECT_EQ(messages(), QStringList{});
}

} // namespace
