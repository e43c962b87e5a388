// The periodic result screen driven as a participant would: load, rate
// choices, failures, chart, print, previous and close.
#include "results/frmperio.h"

#include "frame/inputs.h"
#include "core/conversions.h"
#include "frame/mdifrmd.h"
#include "frame/modal.h"
#include "core/module1.h"
#include "frame/twips.h"
#include "results/frmclaim.h"
#include "results/frmcperi.h"
#include "results/printing.h"
#include "core/schedule_store.h"
#include "support/program_folder.h"
#include "result_screen_support.h"
#include "support/controls.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {

using result_test::plain_message;

// The text a failed rate shows, converted once to a QString so the failure tests can compare it
// with what message_shown recorded.
const QString life_exp_text = QString::fromLatin1(life_exp_msg);

// Fixture that sets a fixed clock and the periodic scenario, then records every disclaimer and
// message the screen shows, so each test can check what a participant saw and in what order.
class PerioScreen : public result_test::ResultScreenTest {
protected:
    void SetUp() override
    {
        ResultScreenTest::SetUp();
        // The fraction 0.4 of a day is 9.6 hours, or 09:36, which is the time the print test
        // expects in its file names.
        set_clock(make_date(2010, 3, 1) + 0.4);
        module1().set_form_size();
        // Each test starts from this scenario and changes only the module1 fields it needs before
        // calling load.
        result_test::periodic_scenario();
    }
    void claim_shown(frmclaim& claim) override
    {
        // The fifth note label tells the two disclaimers apart: it has text only in the
        // life-expectancy one.
        claims.push_back(claim.lblnote[4]->text().isEmpty() ? "short" : "life");
    }
    void message_shown(const QString& text) override { messages.push_back(text); }
    // Tests that unload and then call load again keep using their first reference s, so they rely
    // on form returning the same instance each time.
    frmperio& load()
    {
        frmperio& s = form<frmperio>();
        s.show_screen();
        return s;
    }
    // A cell with no item gives empty text instead of a null dereference, so the empty row at the
    // end can be compared with "".
    static QString cell(const frmperio& s, int row, int col)
    {
        const QTableWidgetItem* item = s.grddist->item(row, col);
        return item ? item->text() : QString();
    }

    // Every message in the order shown; claims holds "short" or "life" for each disclaimer.
    std::vector<QString> messages;
    std::vector<std::string> claims;
};

TEST_F(PerioScreen, LoadShowsValuesGridAndSummaryRow)
{
    frmperio& s = load();
    EXPECT_TRUE(s.isVisible());
    EXPECT_EQ(s.height(), tw(7200));
    EXPECT_EQ(s.lbltitle->text(), "Distribution Schedule ");
    EXPECT_EQ(s.lblsub->text(), "(Periodic Payments - Monthly)");
    EXPECT_EQ(s.lblfrstdate->text(), "March, 2010");
    EXPECT_EQ(s.lblcurvalue->text(), "$10,000.00");
    EXPECT_EQ(s.lblstartvalue->text(), "$10,000.00"); // first payment this month: no growth, no fee
    EXPECT_EQ(s.lblfee->text(), "$80");
    EXPECT_EQ(s.lblpayments->text(), "24");
    EXPECT_EQ(s.cmbrate->count(), 2);
    EXPECT_EQ(s.cmbrate->currentText(), " 5%");

    // 24 rows and the empty row at the end.
    ASSERT_EQ(s.grddist->rowCount(), 25);
    // Payment 1 leaves 23 to go and pays 10,000 / 24 = 416.67, leaving 10,000 − 416.67 = 9,583.33.
    EXPECT_EQ(cell(s, 0, 0), "1");
    EXPECT_EQ(cell(s, 0, 1), "23");
    EXPECT_EQ(cell(s, 0, 2), "$10,000.00");
    EXPECT_EQ(cell(s, 0, 3), "$416.67");
    EXPECT_EQ(cell(s, 0, 4), "$9,583.33");
    EXPECT_EQ(cell(s, 0, 5), "March");
    EXPECT_EQ(cell(s, 0, 6), "2010");
    EXPECT_EQ(cell(s, 23, 1), "0");
    EXPECT_EQ(cell(s, 23, 4), "$0.00");
    EXPECT_EQ(cell(s, 24, 0), "");
    EXPECT_EQ(s.grddist->horizontalHeaderItem(0)->text(), "Payment  #");

    // The total pay-back is the sum of the payments shown.
    const std::vector<schedrow> rows = read_schedule();
    ASSERT_EQ(rows.size(), 24u);
    double total = 0;
    for (const schedrow& r : rows)
        total += r.payment;
    // The sum is formatted the same way as the label, so rounding to cents matches.
    EXPECT_EQ(s.lbltotalvalue->text(), fmt(total, "$###,###,##0.00"));
    EXPECT_EQ(claims, std::vector<std::string>{"short"});
    EXPECT_TRUE(messages.empty());

    // The summary the screen writes to rstervik must agree with its labels and with the chosen
    // rate.
    Recordset& t = *module1().rstervik;
    t.move_first();
    EXPECT_EQ(t.field("dtitle").toString(), "Periodic Payments - Monthly");
    EXPECT_EQ(t.field("frstdate").toString(), "March, 2010");
    EXPECT_EQ(t.field("payments").toInt(), 24);
    EXPECT_EQ(t.field("paylength").toInt(), 1);
    EXPECT_EQ(t.field("totalvalue").toString(), s.lbltotalvalue->text());
    EXPECT_EQ(t.field("rate").toString(), " 5%");
    EXPECT_EQ(t.field("fee").toString(), "$80");
    EXPECT_DOUBLE_EQ(t.field("startvalue").toDouble(), 10000);
}

// One payout length and what the screen shows for it: whether the two notes are visible, the grid
// height in twips, and which disclaimer appears.
struct LengthCase {
    paylength_code paylength;
    bool notes;
    int grid_height_twips;
    const char* claim;
};

class PerioLength : public PerioScreen, public ::testing::WithParamInterface<LengthCase> {};

TEST_P(PerioLength, NotesGridHeightAndDisclaimer)
{
    module1().paylength = GetParam().paylength;
    // A fixed amount is set for every case, so the dollar-amount length has an amount to use.
    module1().fixamount = 500;
    frmperio& s = load();
    EXPECT_EQ(s.lblnote[0]->isVisible(), GetParam().notes);
    EXPECT_EQ(s.lblnote[1]->isVisible(), GetParam().notes);
    // With the notes shown, the grid is 325 twips shorter (2175 − 1850).
    EXPECT_EQ(s.grddist->height(), tw(GetParam().grid_height_twips));
    EXPECT_EQ(claims, std::vector<std::string>{GetParam().claim});
    EXPECT_TRUE(s.cmdprint->isEnabled());
    // Loading again shows the disclaimer again.
    s.unload();
    load();
    EXPECT_EQ(claims.size(), 2u);
}

INSTANTIATE_TEST_SUITE_P(Perio, PerioLength,
                         ::testing::Values(LengthCase{paylength_code::number_of_payments, false, 2175, "short"},
                                           LengthCase{paylength_code::dollar_amount, false, 2175, "short"},
                                           LengthCase{paylength_code::life_expectancy, true, 1850, "life"}),
                         [](const auto& info) { return "Paylength" + std::to_string(code_value(info.param.paylength)); });

TEST_F(PerioScreen, FixedAmountCountsPaymentsAndKeepsFixamountField)
{
    module1().paylength = paylength_code::dollar_amount;
    module1().fixamount = 3000;
    frmperio& s = load();
    EXPECT_EQ(s.lblpayments->text(), "4"); // 3,000, 3,000, 3,000 and the rest
    ASSERT_EQ(s.grddist->rowCount(), 5);
    // 10,000 pays 3,000 three times with 1,000 left for a fourth payment, so 3 remain after row 0
    // and none after row 3. The grid has 5 rows, 4 plus the empty one.
    EXPECT_EQ(cell(s, 0, 1), "3");
    EXPECT_EQ(cell(s, 3, 1), "0");
    Recordset& t = *module1().rstervik;
    t.move_first();
    EXPECT_DOUBLE_EQ(t.field("fixamount").toDouble(), 3000);
    EXPECT_EQ(t.field("payments").toInt(), 4);

    // Another length leaves the field as the fixed-dollar run wrote it.
    s.unload();
    module1().paylength = paylength_code::number_of_payments;
    load();
    t.move_first();
    // The number-of-payments run does not write fixamount, so the 3,000 from the earlier run is
    // still there.
    EXPECT_DOUBLE_EQ(t.field("fixamount").toDouble(), 3000);
}

TEST_F(PerioScreen, RateChoiceRecomputesWithoutMixingRows)
{
    frmperio& s = load();
    const QString total5 = s.lbltotalvalue->text();
    pick(s.cmbrate, 1);
    // Index 1 of the rate list is 7%, and currate keeps it as a whole number.
    EXPECT_EQ(s.currate, 7);
    // The counts match the 5% load, so the grid and the stored schedule are cleared before they
    // are refilled, not added to.
    EXPECT_EQ(s.grddist->rowCount(), 25);
    EXPECT_EQ(read_schedule().size(), 24u);
    EXPECT_NE(s.lbltotalvalue->text(), total5);
    Recordset& t = *module1().rstervik;
    t.move_first();
    EXPECT_EQ(t.field("rate").toString(), " 7%");
    EXPECT_EQ(claims.size(), 1u); // the disclaimer belongs to the load only
}

TEST_F(PerioScreen, TypedRateNotInListFallsBackToFirstItem)
{
    frmperio& s = load();
    pick(s.cmbrate, 1);
    // Setting the edit text and calling LostFocus directly acts as typing 6 and leaving the box.
    // Because 6 is not in the list, the first item, 5%, is chosen and used to recompute.
    s.cmbrate->setEditText("6");
    s.cmbrate_LostFocus();
    EXPECT_EQ(s.cmbrate->currentText(), " 5%");
    EXPECT_EQ(s.currate, 5);
    Recordset& t = *module1().rstervik;
    t.move_first();
    EXPECT_EQ(t.field("rate").toString(), " 5%");
}

// A fixed amount that the growth at 7% outpaces never uses the balance up:
// the life-expectancy limit stops it, while at 5% the balance runs out.
class PerioFixedFailure : public PerioScreen {
protected:
    void SetUp() override
    {
        PerioScreen::SetUp();
        Module1& m = module1();
        m.paylength = paylength_code::dollar_amount;
        // From age 60 to a life end age of 100 gives a 40-year limit on the run.
        m.fixamount = 45;
        m.partage = 60;
        m.lifeendage = 100;
    }
};

TEST_F(PerioFixedFailure, HigherRateFailsAndIsRefusedAgainWithoutRecomputing)
{
    frmperio& s = load();
    // At 5% the balance runs out within the limit, so loading does not fail.
    ASSERT_EQ(s.calcfail, 0);
    ASSERT_TRUE(messages.empty());
    const size_t rows5 = read_schedule().size();

    pick(s.cmbrate, 1);
    EXPECT_EQ(s.calcfail, 1);
    // failrate keeps 7, so choosing 7 again later is refused from this value.
    EXPECT_EQ(s.failrate, 7);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0], life_exp_text);
    EXPECT_TRUE(s.picover->isVisible());
    EXPECT_FALSE(s.cmdprint->isEnabled());
    EXPECT_FALSE(s.Cmdnext->isEnabled());
    // The totals are cleared on failure, so no figures from the 5% run show under the cover.
    EXPECT_EQ(s.lbltotalvalue->text(), "");
    EXPECT_EQ(s.lblpayments->text(), "");
    // Rows written before the failure stay, every one with remaining 0.
    const std::vector<schedrow> failed_rows = read_schedule();
    ASSERT_FALSE(failed_rows.empty());
    for (const schedrow& r : failed_rows)
        EXPECT_EQ(r.remaining, 0);

    // Going back to 5% clears the failure and the cover, and computes the same number of rows as
    // the first load.
    pick(s.cmbrate, 0);
    EXPECT_EQ(s.calcfail, 0);
    EXPECT_FALSE(s.picover->isVisible());
    EXPECT_TRUE(s.cmdprint->isEnabled());
    EXPECT_EQ(read_schedule().size(), rows5);

    messages.clear();
    // msgtext holds other text, so the check below proves the refusal shows the life-expectancy
    // message and not whatever msgtext holds.
    module1().msgtext = "A message shown in between.";
    pick(s.cmbrate, 1);
    ASSERT_EQ(messages.size(), 1u); // shown again at once...
    EXPECT_EQ(messages[0], life_exp_text);
    EXPECT_EQ(read_schedule().size(), rows5); // ...without recomputing
    EXPECT_FALSE(s.cmdprint->isEnabled());
}

// The button panel is no stop of the Tab key, until a rate has failed: then
// the Tab key reaching it (first in the Tab order, after Close) closes the
// screen and the rate screen is in front again.
TEST_F(PerioFixedFailure, TabReachesThePanelOnlyAfterAFailedRateAndItClosesTheScreen)
{
    frmperio& s = load();
    // The main window is activated and awaited first, so the Tab key goes to a focused window.
    // Settling before and after lets queued focus events run.
    const auto tab_from_close = [&s] {
        settle();
        main_window().activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&main_window()));
        s.cmdclose->setFocus(Qt::TabFocusReason);
        QTest::keyClick(s.cmdclose, Qt::Key_Tab);
        settle();
    };
    ASSERT_NO_FATAL_FAILURE(tab_from_close());
    QWidget* now = QApplication::focusWidget();
    // Focus can land on the combo box's own line edit, so the box or any of its children counts.
    // On failure, the focused widget's name is printed.
    EXPECT_TRUE(now == s.cmbrate || s.cmbrate->isAncestorOf(now)) << (now ? now->objectName().toStdString() : "none");
    EXPECT_TRUE(s.loaded());

    pick(s.cmbrate, 1);
    ASSERT_EQ(s.calcfail, 1);
    ASSERT_NO_FATAL_FAILURE(tab_from_close());
    EXPECT_FALSE(s.loaded());
    // Closing through the panel brings the rate screen back on top.
    EXPECT_EQ(screens::top_screen(), rate_screen_);
}

TEST_F(PerioFixedFailure, FailureAtLoadSkipsDisclaimerAndClosesOnceShown)
{
    // With 7% as the only rate, the first computation fails during the load itself.
    module1().rates = {7};
    frmperio& s = load();
    EXPECT_EQ(s.calcfail, 1);
    EXPECT_EQ(messages.size(), 1u);
    EXPECT_TRUE(claims.empty());
    // The screen closes only once queued events run, after the message has been shown.
    QApplication::processEvents();
    EXPECT_FALSE(s.loaded());

    // Back on the length screen another option is chosen: the load starts afresh.
    module1().paylength = paylength_code::number_of_payments;
    // Twelve payments give 13 grid rows with the empty one, and calcfail returns to 0 because the
    // load starts again.
    module1().payments = 12;
    load();
    EXPECT_EQ(s.calcfail, 0);
    EXPECT_EQ(claims.size(), 1u);
    EXPECT_EQ(s.grddist->rowCount(), 13);
}

// One case where the balance cannot support a schedule, with the message expected for it.
struct TooSmallCase {
    const char* name;
    double curvalue;
    int payments;
    int frstyear;
    const char* message;
    // Defaults to the number-of-payments length, so only the life-expectancy case sets the last
    // two fields.
    paylength_code paylength = paylength_code::number_of_payments;
    bool life_note = false; // the note of the life-expectancy lengths shows beside the cover
};

class PerioTooSmall : public PerioScreen, public ::testing::WithParamInterface<TooSmallCase> {};

TEST_P(PerioTooSmall, NoScheduleAndAClearMessage)
{
    module1().curvalue = GetParam().curvalue;
    module1().payments = GetParam().payments;
    module1().frstyear = GetParam().frstyear;
    module1().paylength = GetParam().paylength;
    frmperio& s = load();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0], QString::fromLatin1(GetParam().message));
    EXPECT_TRUE(claims.empty());
    EXPECT_EQ(s.calcfail, 0);
    EXPECT_EQ(s.failrate, 100); // not recorded as a failing rate
    EXPECT_FALSE(s.cmdprint->isEnabled());
    EXPECT_FALSE(s.Cmdnext->isEnabled());
    EXPECT_EQ(read_schedule().size(), 0u);
    EXPECT_TRUE(s.picover->isVisible());
    EXPECT_EQ(s.lblnote[0]->isVisible(), GetParam().life_note);
    EXPECT_EQ(s.lblnote[1]->isVisible(), GetParam().life_note);
    QApplication::processEvents();
    EXPECT_TRUE(s.loaded()); // stays for another choice
}

INSTANTIATE_TEST_SUITE_P(Perio, PerioTooSmall,
                         ::testing::Values(TooSmallCase{"ValueEatenByFee", 10, 24, 2012, too_small_msg},
                                           TooSmallCase{"OneCentOver240Payments", 0.01, 240, 2011, too_small_msg},
                                           TooSmallCase{"NoPayments", 10000, 0, 2010, no_payments_msg},
                                           TooSmallCase{"LifeValueEatenByFee", 10, 24, 2012, too_small_msg,
                                                        paylength_code::life_expectancy, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PerioScreen, ChartRefusedWithinOneYearOpensOtherwise)
{
    // Six monthly payments from March 2010 end in August 2010, all in one calendar year, so the
    // chart is refused.
    module1().payments = 6;
    frmperio& s = load();
    s.Cmdnext->click();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0],
              "This chart is only available for distribution payments spread over two calendar years or longer.");
    // Clicking the chart picture takes the same route as Next and gives a second refusal.
    QTest::mouseClick(s.pichart, Qt::LeftButton);
    EXPECT_EQ(messages.size(), 2u);
    // form_if_exists is checked first, so the chart form is not created just to test it.
    EXPECT_TRUE(form_if_exists<frmcperi>() == nullptr || !form<frmcperi>().loaded());

    // Thirty payments run from March 2010 to August 2012, more than one calendar year, so the
    // chart opens.
    module1().payments = 30;
    s.unload();
    load();
    s.Cmdnext->click();
    EXPECT_EQ(messages.size(), 2u);
    EXPECT_TRUE(form<frmcperi>().loaded());
    EXPECT_TRUE(s.loaded()); // stays beneath the chart
}

TEST_F(PerioScreen, PrintWritesSummaryThenScheduleAndSaysWhere)
{
    QTemporaryDir out;
    // PDF output goes to the temporary folder. File names carry the clock's date and 09.36.
    set_force_pdf(true);
    set_report_output_dir(out.path());
    module1().paylength = paylength_code::life_expectancy;
    frmperio& s = load();
    s.cmdprint->click();
    EXPECT_TRUE(QFile::exists(out.filePath("periodic 2010-03-01 09.36.pdf")));
    EXPECT_TRUE(QFile::exists(out.filePath("schedule 2010-03-01 09.36.pdf")));
    ASSERT_EQ(messages.size(), 1u);
    // The message, reduced by plain_message, must name the folder the files went to.
    EXPECT_TRUE(plain_message(messages[0]).contains(out.path())) << messages[0].toStdString();
    set_force_pdf(false);
}

TEST_F(PerioScreen, PreviousAndClose)
{
    frmperio& s = load();
    // The Previous button and its picture each unload the screen.
    s.cmdprev->click();
    EXPECT_FALSE(s.loaded());
    load();
    QTest::mouseClick(s.picprev, Qt::LeftButton);
    EXPECT_FALSE(s.loaded());
    load();
    main_window().show();
    s.cmdclose->click();
    EXPECT_FALSE(s.loaded());
    // Close also hides the main window, which was shown just before.
    EXPECT_FALSE(main_window().isVisible());
}

} // namespace
