// The partial lump sum result screen: figures, grid and summary row per
// rate, the failure state and the contract with the rate screen, printing
// and the chart.
#include "results/frmparti.h"

#include "frame/inputs.h"
#include "frame/twips.h"
#include "results/frmcpart.h"
#include "core/schedule_calc.h"
#include "core/schedule_store.h"
#include "result_screen_support.h"
#include "support/controls.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QRegularExpression>
#include <QProcess>
#include <QDir>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

namespace {

using result_test::plain_message;
using result_test::ResultScreenTest;

const QString chart_refusal =
    QStringLiteral("This chart is only available for distribution payments spread over two calendar years or longer.");

// SetUp runs the shared setup and then partial_scenario: 20,000 with 10,000 paid as the partial
// lump sum, first date March 2010, second date April 2010, 5 percent and one payment, as the load
// test shows.
class PartiScreen : public ResultScreenTest {
protected:
    void SetUp() override
    {
        ResultScreenTest::SetUp();
        result_test::partial_scenario();
    }

    // Each call runs show_screen, so a call after an unload is a fresh load.
    frmparti& show()
    {
        frmparti& s = form<frmparti>();
        s.show_screen();
        return s;
    }


    // The data rows of the grid (the last row is the empty one).
    static int grid_rows(const frmparti& s) { return s.grddist->rowCount() - 1; }
    // A missing item reads as empty text, so a check on an absent cell fails by comparison instead
    // of dereferencing null.
    static QString cell(const frmparti& s, int row, int col)
    {
        const QTableWidgetItem* it = s.grddist->item(row, col);
        return it ? it->text() : QString();
    }

    // Payments of a fixed-dollar schedule at a rate when nothing stops it.
    static int fixed_payments(double rate)
    {
        const Module1& m = module1();
        sched_input in;
        in.rate = rate;
        in.first = first_payment_date(m.frstmonth, m.frstyear);
        in.scndpaydate = second_payment_date(m.scndmonth, m.scndyear);
        in.curvalue = m.curvalue;
        in.partial = m.partial;
        in.fee = m.fee;
        in.freq = per_year(m.freq);
        in.fixamount = m.fixamount;
        return parti::calcu_fix(in, nullptr).payments;
    }

    // Normal state: Print, Chart and the chart picture are enabled and picover is hidden.
    static bool normal_state(const frmparti& s)
    {
        return s.cmdprint->isEnabled() && s.Cmdnext->isEnabled() && s.pichart->isEnabled() && s.picover->isHidden();
    }
    // Failure state: those three controls are disabled, picover shows, and the total, payments and
    // second-value labels are blank, so no figures of a failed calculation remain visible.
    static bool failure_state(const frmparti& s)
    {
        return !s.cmdprint->isEnabled() && !s.Cmdnext->isEnabled() && !s.pichart->isEnabled() && !s.picover->isHidden()
               && s.lbltotalvalue->text().isEmpty() && s.lblpayments->text().isEmpty()
               && s.lblscndvalue->text().isEmpty();
    }
};

// --- Load ---------------------------------------------------------------

TEST_F(PartiScreen, LoadShowsTheWorkedExample)
{
    // Both fields are planted before the load. fee comes back as the number 80. fixamount stays
    // 123.45 because the number-of-payments option does not write it.
    set_tervik({{"fixamount", 123.45}, {"fee", QStringLiteral("$80")}});
    frmparti& s = show();

    EXPECT_TRUE(s.loaded());
    EXPECT_TRUE(s.isVisible());
    EXPECT_EQ(s.calcfail, 0);
    EXPECT_EQ(s.windowTitle(), "OD/YX");
    EXPECT_EQ(s.geometry(), QRect(0, 0, tw(8685), tw(6800)));
    EXPECT_EQ(s.lbltitle->text(), "Distribution Schedule ");
    EXPECT_EQ(s.lblsub->text(), "(Partial Lump Sum = Lump Sum Payment + Remaining Paid Monthly)");
    EXPECT_EQ(s.lblcurvalue->text(), "$20,000.00");
    EXPECT_EQ(s.lblfrstdate->text(), "March, 2010");
    EXPECT_EQ(s.lblscnddate->text(), "April, 2010");
    EXPECT_EQ(s.lblpartial->text(), "$10,000.00");
    EXPECT_EQ(s.lblpayments->text(), "1");
    EXPECT_EQ(s.lblfee->text(), "$80");
    EXPECT_EQ(s.lblstartvalue->text(), "$20,000.00");
    // The 10,000 left after the partial grows for 31 days at 5 percent to about 10,042.55, less 31
    // × 80/365 ≈ 6.79 of fee, giving 10,035.76.
    EXPECT_EQ(s.lblscndvalue->text(), "$10,035.76");
    // Total = partial 10,000 + second value 10,035.76 = 20,035.76. The start value is 20,000
    // because the first date is the current month.
    EXPECT_EQ(s.lbltotalvalue->text(), "$20,035.76");
    EXPECT_EQ(s.cmbrate->currentText(), " 5%");
    EXPECT_EQ(s.scndpaydate, make_date(2010, 4, 1));
    EXPECT_TRUE(normal_state(s));

    // The disclaimer closes the load, once.
    EXPECT_EQ(log_.shown, QStringList{"claim"});

    const Module1& m = module1();
    EXPECT_EQ(m.startvalue, 20000);
    EXPECT_EQ(m.scndvalue, 10035.76);
    EXPECT_DOUBLE_EQ(m.totalvalue, 20035.76);

    // One schedule row, for April 2010, paying the whole value.
    const std::vector<schedrow> rows = read_schedule();
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].payment, 10035.76);
    EXPECT_EQ(rows[0].startbalance, 10035.76);
    EXPECT_EQ(rows[0].remaining, 0);
    EXPECT_EQ(rows[0].Month, "April");
    EXPECT_EQ(rows[0].Year, "2010");
    ASSERT_EQ(grid_rows(s), 1);
    // Columns: payment number, payments left after it, payment, starting balance, balance after,
    // month, year.
    const QStringList expected_cells = {"1", "0", "$10,035.76", "$10,035.76", "$0.00", "April", "2010"};
    for (int c = 0; c < 7; ++c)
        EXPECT_EQ(cell(s, 0, c), expected_cells[c]) << "column " << c;
    EXPECT_EQ(s.grddist->horizontalHeaderItem(0)->text(), "Payment  #");

    // The summary row.
    EXPECT_EQ(tervik("dtitle").toString(), "Partial Lump Sum Payments");
    EXPECT_EQ(tervik("dsubtitle").toString(), "Lump Sum  + Remaining Paid Monthly");
    EXPECT_EQ(tervik("curvalue").toDouble(), 20000);
    EXPECT_EQ(tervik("startvalue").toDouble(), 20000);
    EXPECT_EQ(tervik("frstdate").toString(), "March, 2010");
    EXPECT_EQ(tervik("scnddate").toString(), "April, 2010");
    EXPECT_EQ(tervik("scndvalue").toDouble(), 10035.76);
    EXPECT_EQ(tervik("partial").toDouble(), 10000);
    EXPECT_EQ(tervik("payments").toInt(), 1);
    EXPECT_EQ(tervik("paylength").toInt(), 1);
    EXPECT_EQ(tervik("totalvalue").toString(), "$20,035.76");
    EXPECT_EQ(tervik("rate").toString(), " 5%");
    // The fee as the number 80, not the label's text.
    const QVariant fee = tervik("fee");
    // The lump screen stores the fee as the label's text; this screen stores the number.
    EXPECT_NE(fee.typeId(), QMetaType::QString);
    EXPECT_EQ(fee.toInt(), 80);
    // Only the fixed-dollar option writes the amount per payment.
    EXPECT_EQ(tervik("fixamount").toDouble(), 123.45);
}

// Under the fixed-dollar option the screen derives the payment count (payments is reset to 0
// first) and writes fixamount over the planted 1.0.
TEST_F(PartiScreen, FixedDollarOptionWritesAmountAndPayments)
{
    Module1& m = module1();
    m.paylength = paylength_code::dollar_amount;
    m.fixamount = 3000;
    m.payments = 0;
    set_tervik({{"fixamount", 1.0}});
    frmparti& s = show();
    ASSERT_EQ(s.calcfail, 0);
    // 10,035.76 at 3,000 a month: four payments, the last one the rest.
    EXPECT_EQ(m.payments, 4);
    EXPECT_EQ(s.lblpayments->text(), "4");
    EXPECT_EQ(tervik("fixamount").toDouble(), 3000);
    EXPECT_EQ(tervik("payments").toInt(), 4);
    EXPECT_EQ(tervik("paylength").toInt(), 2);
    const std::vector<schedrow> rows = read_schedule();
    ASSERT_EQ(rows.size(), 4u);
    // The second column counts down, so the first of four rows has 3 left and the last has 0.
    EXPECT_EQ(rows.front().remaining, 3);
    EXPECT_EQ(rows.back().remaining, 0);
    // Summing the partial and every scheduled payment must give the total label, so the last
    // payment carries the rest exactly.
    double paid = m.partial;
    for (const schedrow& r : rows)
        paid += r.payment;
    EXPECT_EQ(fmt(paid, "$###,###,##0.00"), s.lbltotalvalue->text());
    EXPECT_EQ(log_.claims(), 1);
}

TEST_F(PartiScreen, NotesAndGridHeightFollowTheLengthOption)
{
    struct Case {
        paylength_code paylength;
        bool notes;
        int grid_twips;
    };
    // Each pass loads, checks, and unloads through cmdprev_Click, so the next code gets a fresh
    // load. Only life_expectancy shows the two notes, and it shortens the grid from 2175 to 1815.
    // The note text is set in every case.
    for (const Case c : {Case{paylength_code::life_expectancy, true, 1815}, Case{paylength_code::number_of_payments, false, 2175}, Case{paylength_code::dollar_amount, false, 2175}}) {
        Module1& m = module1();
        m.paylength = c.paylength;
        m.payments = 12;
        m.fixamount = 1000;
        frmparti& s = show();
        ASSERT_EQ(s.calcfail, 0) << code_value(c.paylength);
        EXPECT_EQ(s.lblnote[0]->isVisible(), c.notes) << code_value(c.paylength);
        EXPECT_EQ(s.lblnote[1]->isVisible(), c.notes) << code_value(c.paylength);
        EXPECT_EQ(s.grddist->height(), tw(c.grid_twips)) << code_value(c.paylength);
        EXPECT_TRUE(s.lblnote[0]->text().startsWith(
            "This projection is based upon your current life expectancy / joint life expectancy / minimum distribution"));
        s.cmdprev_Click();
        ASSERT_FALSE(s.loaded());
    }
}

// A schedule from November with four payments wraps to January and moves the year column to 2011;
// the remaining count runs 3, 2, 1, 0.
TEST_F(PartiScreen, ScheduleFromNovemberRunsIntoTheNextYear)
{
    Module1& m = module1();
    m.scndmonth = 11;
    m.payments = 4;
    frmparti& s = show();
    ASSERT_EQ(s.calcfail, 0);
    EXPECT_EQ(s.lblscnddate->text(), "November, 2010");
    ASSERT_EQ(grid_rows(s), 4);
    const char* months[] = {"November", "December", "January", "February"};
    const char* years[] = {"2010", "2010", "2011", "2011"};
    for (int r = 0; r < 4; ++r) {
        EXPECT_EQ(cell(s, r, 0), QString::number(r + 1));
        EXPECT_EQ(cell(s, r, 1), QString::number(3 - r));
        EXPECT_EQ(cell(s, r, 5), months[r]);
        EXPECT_EQ(cell(s, r, 6), years[r]);
    }
    // The first periodic payment starts from the value at the second date.
    EXPECT_EQ(cell(s, 0, 2), s.lblscndvalue->text());
    // The last payment leaves a balance of exactly zero.
    EXPECT_EQ(cell(s, 3, 4), "$0.00");
}

// 2,400,000 left after the partial gives seven-figure amounts, and September is a long month name.
// Each cell's text must be narrower than its column.
TEST_F(PartiScreen, GridShowsLargeAmountsAndMonthNamesWhole)
{
    Module1& m = module1();
    m.curvalue = 2500000;
    m.partial = 100000;
    m.scndmonth = 9; // September
    m.payments = 12;
    frmparti& s = show();
    ASSERT_EQ(grid_rows(s), 12);
    EXPECT_EQ(cell(s, 0, 5), "September");
    const QFontMetrics fm(s.grddist->font());
    for (int r = 0; r < grid_rows(s); ++r)
        for (int c = 0; c < 7; ++c)
            EXPECT_LT(fm.horizontalAdvance(cell(s, r, c)), s.grddist->columnWidth(c)) << "row " << r << " column " << c;
    // Amounts: still the header-based widths where those suffice.
    EXPECT_GE(s.grddist->columnWidth(0),
              QFontMetrics(s.grddist->horizontalHeader()->font()).horizontalAdvance("Payment  #") - 1);
}

// --- Rates ----------------------------------------------------------------

TEST_F(PartiScreen, ChoosingAnotherRateRecomputesEverything)
{
    Module1& m = module1();
    m.payments = 6;
    m.rates = {5, 7.5};
    frmparti& s = show();
    ASSERT_EQ(s.cmbrate->count(), 2);
    EXPECT_EQ(s.cmbrate->itemText(1), " 7.5%");
    const QString total5 = s.lbltotalvalue->text();
    const QString scnd5 = s.lblscndvalue->text();
    ASSERT_EQ(grid_rows(s), 6);

    // Picking the second rate replaces the grid and the stored schedule: both still hold six rows,
    // and the first row starts from the new second value.
    pick(s.cmbrate, 1);
    EXPECT_EQ(s.currate, 7.5);
    EXPECT_NE(s.lbltotalvalue->text(), total5);
    EXPECT_NE(s.lblscndvalue->text(), scnd5);
    // The grid holds the rows of one rate only.
    EXPECT_EQ(grid_rows(s), 6);
    EXPECT_EQ(read_schedule().size(), 6u);
    EXPECT_EQ(cell(s, 0, 2), s.lblscndvalue->text());
    EXPECT_EQ(tervik("rate").toString(), " 7.5%");
    EXPECT_EQ(tervik("totalvalue").toString(), s.lbltotalvalue->text());
    EXPECT_EQ(tervik("scndvalue").toDouble(), m.scndvalue);

    // Going back to 5 percent restores the original total, so the recalculation depends only on
    // the chosen rate.
    pick(s.cmbrate, 0);
    EXPECT_EQ(s.lbltotalvalue->text(), total5);
    EXPECT_EQ(grid_rows(s), 6);
    // One disclaimer for the load; choices show none.
    EXPECT_EQ(log_.shown, QStringList{"claim"});
}

class PartiTyping : public PartiScreen {
protected:
    void SetUp() override
    {
        PartiScreen::SetUp();
        // Two rates so that typed text can match an item (" 7%") or match nothing ("6").
        module1().rates = {5, 7};
    }
    // Types into the rate box and leaves it for the Print button.
    static void type_and_leave(frmparti& s, const QString& text)
    {
        // The main window is active again once the disclaimer has gone.
        main_window().activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&main_window()));
        // Focus must be in the combo first, so that moving to Print sends the box a focus-out.
        s.cmbrate->setFocus();
        QApplication::processEvents();
        // Clearing the edit makes the typed text replace the item text instead of being appended
        // to it.
        s.cmbrate->lineEdit()->clear();
        QTest::keyClicks(s.cmbrate->lineEdit(), text);
        // Moving focus and processing events delivers the focus-out before the caller checks
        // anything.
        s.cmdprint->setFocus();
        QApplication::processEvents();
    }
};

// Text that is no item puts the first item back. Because 7 was picked beforehand, the total
// returns to the 5 percent figure, showing that a recalculation ran.
TEST_F(PartiTyping, TypedRateNotInTheListPutsTheFirstItemBack)
{
    frmparti& s = show();
    const QString total5 = s.lbltotalvalue->text();
    pick(s.cmbrate, 1);
    ASSERT_NE(s.lbltotalvalue->text(), total5);

    type_and_leave(s, "6");
    EXPECT_EQ(s.cmbrate->currentText(), " 5%");
    EXPECT_EQ(s.currate, 5);
    EXPECT_EQ(s.lbltotalvalue->text(), total5);
    EXPECT_EQ(tervik("rate").toString(), " 5%");
    // The focus is back in the box, and leaving it again is quiet.
    EXPECT_TRUE(s.cmbrate->hasFocus());
    // rateguard back at 0 shows the guard used during the reset was released, so the next leave
    // goes to Print without another reset.
    EXPECT_EQ(s.rateguard, 0);
    s.cmdprint->setFocus();
    QApplication::processEvents();
    EXPECT_TRUE(s.cmdprint->hasFocus());
}

// Text equal to an item's text changes only the edit. currate, the total and the summary row keep
// the 5 percent values.
TEST_F(PartiTyping, TypingAnotherItemsTextRecomputesNothing)
{
    frmparti& s = show();
    const QString total5 = s.lbltotalvalue->text();
    type_and_leave(s, " 7%");

    EXPECT_EQ(s.cmbrate->currentText(), " 7%");
    EXPECT_EQ(s.currate, 5);
    EXPECT_EQ(s.lbltotalvalue->text(), total5);
    EXPECT_EQ(tervik("rate").toString(), " 5%");
}

// --- Failures ---------------------------------------------------------------

struct LoadFailure {
    // name becomes the test name. The middle fields go into module1, with fixamount fixed at 500.
    // message is the single text the load must log.
    const char* name;
    paylength_code paylength;
    double partial;
    int payments;
    double lifeendage;
    const char* message;
};

class PartiLoadFailure : public PartiScreen, public ::testing::WithParamInterface<LoadFailure> {};

// A failed load sets calcfail to 1 before show_screen returns, shows the message and no
// disclaimer, and leaves the grid empty. It keeps no payment of zero or less, and it leaves the
// summary row's totalvalue as it was.
TEST_P(PartiLoadFailure, ClosesTheScreenWithoutDisclaimer)
{
    const LoadFailure& f = GetParam();
    Module1& m = module1();
    m.paylength = f.paylength;
    m.partial = f.partial;
    m.payments = f.payments;
    m.fixamount = 500;
    m.lifeendage = f.lifeendage;
    // A sentinel that a failed load must not overwrite.
    set_tervik({{"totalvalue", QStringLiteral("before")}});

    frmparti& s = form<frmparti>();
    s.show_screen();
    // What the rate screen reads right after the show.
    EXPECT_EQ(s.calcfail, 1);
    EXPECT_EQ(log_.claims(), 0);
    EXPECT_EQ(log_.messages(), QStringList{QString::fromLatin1(f.message)});
    EXPECT_TRUE(failure_state(s));
    // No negative or empty payment is shown or kept.
    EXPECT_EQ(grid_rows(s), 0);
    for (const schedrow& r : read_schedule())
        EXPECT_GT(r.payment, 0);
    EXPECT_EQ(tervik("totalvalue").toString(), "before");

    // Left alone, the screen closes itself and the rate screen is in front.
    settle();
    // After settle the screen has unloaded itself and the rate screen is in front, still without a
    // disclaimer.
    EXPECT_FALSE(s.loaded());
    EXPECT_TRUE(rate_screen_->isVisible());
    EXPECT_EQ(log_.claims(), 0);
}

// Partial amounts of 20,000 and 25,000 meet or exceed the 20,000 value. Zero payments fails under
// both options that use the count. LifeExpectancy takes its payment count from the fixed amount.
INSTANTIATE_TEST_SUITE_P(Parti, PartiLoadFailure,
                         ::testing::Values(
                             // The whole value paid as the partial lump sum: the fee up to the
                             // second date leaves less than nothing.
                             LoadFailure{"NothingLeftLevel", paylength_code::number_of_payments, 20000, 3, 90, too_small_msg},
                             LoadFailure{"NothingLeftLife", paylength_code::life_expectancy, 20000, 3, 90, too_small_msg},
                             LoadFailure{"NothingLeftFixed", paylength_code::dollar_amount, 20000, 3, 90, too_small_msg},
                             LoadFailure{"PartialAboveValue", paylength_code::number_of_payments, 25000, 3, 90, too_small_msg},
                             LoadFailure{"NoPayments", paylength_code::number_of_payments, 10000, 0, 90, no_payments_msg},
                             LoadFailure{"NoPaymentsLife", paylength_code::life_expectancy, 10000, 0, 90, no_payments_msg},
                             // 500 a month needs about twenty payments; the life expectancy ends
                             // within the first year.
                             LoadFailure{"LifeExpectancy", paylength_code::dollar_amount, 10000, 0, 70.5, life_exp_msg}),
                         [](const ::testing::TestParamInfo<LoadFailure>& info) {
                             return std::string(info.param.name);
                         });

// If the rate screen unloads the screen right after a failed show, the screen's own pending close
// adds no second unload.
TEST_F(PartiScreen, RateScreenCanCloseTheScreenRightAfterTheShow)
{
    Module1& m = module1();
    m.paylength = paylength_code::dollar_amount;
    m.fixamount = 500;
    m.lifeendage = 70.5;
    frmparti& s = form<frmparti>();
    const qsizetype unloads = screens::unload_log().count("frmparti");
    s.show_screen();
    ASSERT_EQ(s.calcfail, 1);
    s.unload(); // what the rate screen does
    settle();   // the screen's own close finds nothing to do
    EXPECT_FALSE(s.loaded());
    EXPECT_EQ(screens::unload_log().count("frmparti"), unloads + 1);

    // The next load starts afresh.
    m.paylength = paylength_code::number_of_payments;
    m.payments = 2;
    log_.shown.clear();
    s.show_screen();
    EXPECT_EQ(s.calcfail, 0);
    // A good load resets calcfail to 0 and failrate to 100, the value it holds after every
    // successful load in these tests.
    EXPECT_EQ(s.failrate, 100);
    EXPECT_TRUE(normal_state(s));
    EXPECT_EQ(log_.shown, QStringList{"claim"});
}

// With rates 1, 50 and 60, the load at 1 succeeds, while a later choice of 50 or 60 fails on life
// expectancy.
class PartiRateFailure : public PartiScreen {
protected:
    void SetUp() override
    {
        PartiScreen::SetUp();
        // 800 a month from 10,035.76, at most 13 payments (a year of life
        // expectancy): enough at 1 percent, too many at 50.
        Module1& m = module1();
        m.paylength = paylength_code::dollar_amount;
        m.fixamount = 800;
        m.partage = 70;
        m.lifeendage = 71;
        m.rates = {1, 50, 60};
        // The test stops early if the scenario no longer puts 1 percent within and 50 percent
        // beyond 13 payments, since the failure tests depend on it.
        ASSERT_LE(fixed_payments(1), 13);
        ASSERT_GT(fixed_payments(50), 13);
    }
};

TEST_F(PartiRateFailure, FailingChoiceShowsMessageThenGoesBack)
{
    frmparti& s = show();
    ASSERT_EQ(s.calcfail, 0);
    const QString start = s.lblstartvalue->text();
    log_.shown.clear();

    // A failing choice records 50 in failrate, sets calcfail, shows the life-expectancy message
    // and blanks the figures. It keeps the start value label and the summary row's rate from the
    // last success.
    pick(s.cmbrate, 1);
    EXPECT_EQ(s.calcfail, 1);
    EXPECT_EQ(s.failrate, 50);
    EXPECT_EQ(log_.shown, QStringList{QString::fromLatin1(life_exp_msg)});
    EXPECT_TRUE(failure_state(s));
    // The value at the first payment date still shows the last success.
    EXPECT_EQ(s.lblstartvalue->text(), start);
    EXPECT_EQ(tervik("rate").toString(), " 1%");

    // Once the choice has been handled, Previous runs by itself.
    settle();
    EXPECT_FALSE(s.loaded());
    EXPECT_TRUE(rate_screen_->isVisible());
}

TEST_F(PartiRateFailure, RateAboveAFailedOneFailsWithoutRecalculation)
{
    frmparti& s = show();
    pick(s.cmbrate, 1);
    ASSERT_EQ(s.failrate, 50);
    const std::vector<schedrow> before = read_schedule();
    // Another message in between must not be repeated in its place.
    module1().msgtext = chart_refusal;
    log_.shown.clear();
    // Sets the index and calls get_value directly. Because 60 lies above failrate 50, the screen
    // repeats the life-expectancy message without recalculating: the stored schedule keeps its
    // size and failrate stays 50.
    s.cmbrate->setCurrentIndex(2);
    s.get_value();
    EXPECT_EQ(log_.shown, QStringList{QString::fromLatin1(life_exp_msg)});
    EXPECT_EQ(s.currate, 60);
    EXPECT_EQ(s.failrate, 50);
    EXPECT_EQ(read_schedule().size(), before.size());
    EXPECT_TRUE(failure_state(s));
}

// A too-small value fails only the chosen rate. calcfail and failrate are unchanged, the screen
// stays loaded with an empty schedule, and picking the rate that worked restores every figure.
TEST_F(PartiScreen, ValueTooSmallAtOneRateOnlyCanBeLeftByAnotherRate)
{
    // First payment a year ahead: at 5 percent 10,000.00 grows to
    // 10,432.67, at 1 percent to 10,020.50; a partial lump sum of 10,300.00
    // leaves something only at 5.
    Module1& m = module1();
    m.curvalue = 10000;
    m.partial = 10300;
    m.frstyear = 2011;
    m.scndmonth = 4;
    m.scndyear = 2011;
    m.payments = 1;
    m.rates = {5, 1};
    frmparti& s = show();
    ASSERT_EQ(s.calcfail, 0);
    EXPECT_EQ(s.lblstartvalue->text(), "$10,432.67");
    const QString total5 = s.lbltotalvalue->text();
    log_.shown.clear();

    pick(s.cmbrate, 1);
    EXPECT_EQ(log_.shown, QStringList{QString::fromLatin1(too_small_msg)});
    EXPECT_TRUE(failure_state(s));
    EXPECT_EQ(s.calcfail, 0); // not a failed load: the screen stays
    EXPECT_EQ(s.failrate, 100);
    settle();
    EXPECT_TRUE(s.loaded());
    EXPECT_TRUE(read_schedule().empty());

    pick(s.cmbrate, 0);
    EXPECT_TRUE(normal_state(s));
    EXPECT_EQ(s.lbltotalvalue->text(), total5);
    EXPECT_EQ(s.lblpayments->text(), "1");
    EXPECT_EQ(grid_rows(s), 1);
}

// --- Chart, print, navigation ------------------------------------------------

TEST_F(PartiScreen, ChartNeedsTwoCalendarYearsUnlessOpenedFromThePicture)
{
    // With one payment in one calendar year, Chart refuses and opens no chart. Clicking the chart
    // picture opens frmcpart without that check and keeps this screen loaded.
    frmparti& s = show(); // one payment, April 2010
    log_.shown.clear();
    s.Cmdnext->click();
    EXPECT_EQ(log_.shown, QStringList{chart_refusal});
    frmcpart* chart = form_if_exists<frmcpart>();
    EXPECT_TRUE(chart == nullptr || !chart->loaded());

    QTest::mouseClick(s.pichart, Qt::LeftButton);
    ASSERT_NE(form_if_exists<frmcpart>(), nullptr);
    EXPECT_TRUE(form<frmcpart>().loaded());
    EXPECT_EQ(log_.shown, QStringList{chart_refusal});
    EXPECT_TRUE(s.loaded()); // kept beneath the chart
}

// Chart and Close have their access keys, and only Chart's own check runs
// on Alt+C (the one payment lies in one year, so it refuses).
TEST_F(PartiScreen, AltCPressesChartAndAltOPressesClose)
{
    frmparti& s = show();
    EXPECT_EQ(s.Cmdnext->text(), "   &Chart");
    EXPECT_EQ(s.cmdclose->text(), "Cl&ose");
    main_window().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&main_window()));
    s.cmbrate->setFocus();
    log_.shown.clear();
    // The key goes to whichever widget has focus, so the access keys must work from the rate box.
    // Waiting until the log fills lets the shortcut's handling finish.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_C, Qt::AltModifier);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !log_.shown.isEmpty(); }));
    EXPECT_EQ(log_.shown, QStringList{chart_refusal});

    // Alt+O closes, and the last unload is mdifrmd, as with the Close button.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_O, Qt::AltModifier);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !s.loaded(); }));
    EXPECT_EQ(screens::unload_log().last(), "mdifrmd");
}

// November plus four payments spans 2010 and 2011, so Chart opens frmcpart with no message and
// this screen stays loaded.
TEST_F(PartiScreen, ChartOpensForPaymentsOverTwoYears)
{
    Module1& m = module1();
    m.scndmonth = 11;
    m.payments = 4;
    frmparti& s = show();
    log_.shown.clear();
    s.Cmdnext->click();
    EXPECT_TRUE(log_.shown.isEmpty());
    ASSERT_NE(form_if_exists<frmcpart>(), nullptr);
    EXPECT_TRUE(form<frmcpart>().loaded());
    EXPECT_TRUE(form<frmcpart>().isVisible());
    EXPECT_TRUE(s.loaded());
}

// paylength picks the option; schedule names the case; title is what pdfinfo must report for the
// schedule PDF.
struct PrintCase {
    paylength_code paylength;
    const char* schedule; // the template
    const char* title;    // its title, which the PDF file carries
};

std::string print_case_name(const ::testing::TestParamInfo<PrintCase>& info)
{
    return info.param.schedule;
}

class PartiPrint : public PartiScreen, public ::testing::WithParamInterface<PrintCase> {};

// Two payments of 6,000 give every option a non-empty schedule. Print writes a summary PDF and a
// schedule PDF, and one message names both, summary first.
TEST_P(PartiPrint, PrintsSummaryThenTheScheduleOfTheOption)
{
    Module1& m = module1();
    m.paylength = GetParam().paylength;
    m.payments = 2;
    m.fixamount = 6000;
    frmparti& s = show();
    ASSERT_EQ(s.calcfail, 0);
    log_.shown.clear();
    s.cmdprint->click();

    // One message naming the files, the summary first; each file named
    // after what it is and when it was made.
    ASSERT_EQ(log_.shown.size(), 1);
    const QString msg = plain_message(log_.shown.front());
    const QString partial_pdf = QStringLiteral("partial lump sum 2010-03-01 14.24.pdf");
    const QString schedule_pdf = QStringLiteral("schedule 2010-03-01 14.24.pdf");
    ASSERT_TRUE(msg.contains(partial_pdf)) << msg.toStdString();
    ASSERT_TRUE(msg.contains(schedule_pdf)) << msg.toStdString();
    EXPECT_LT(msg.indexOf(partial_pdf), msg.indexOf(schedule_pdf));
    EXPECT_EQ(QDir(out_.path()).entryList(QDir::Files), (QStringList{partial_pdf, schedule_pdf}));
    // pdfinfo reads the schedule PDF's title, which must be the template's title for the option.
    // The wait allows up to sixty seconds.
    QProcess info;
    info.start(QStringLiteral("pdfinfo"), {pdf_path(schedule_pdf)});
    info.waitForFinished(60000);
    EXPECT_TRUE(
        QString::fromUtf8(info.readAllStandardOutput())
            .contains(QRegularExpression(QStringLiteral("Title:\\s+%1\\n").arg(QLatin1String(GetParam().title)))))
        << GetParam().title;

    const QString summary = pdf_text(pdf_path(partial_pdf));
    EXPECT_TRUE(summary.contains(s.lbltotalvalue->text())) << summary.toStdString();
    EXPECT_TRUE(summary.contains("April, 2010"));
    EXPECT_TRUE(summary.contains(s.lblscndvalue->text()));
    const QString rows = pdf_text(pdf_path(schedule_pdf));
    const std::vector<schedrow> table = read_schedule();
    ASSERT_FALSE(table.empty());
    // The first payment, formatted without the larger mask, must appear in the schedule PDF's
    // text.
    EXPECT_TRUE(rows.contains(fmt(table.front().payment, "$###,##0.00"))) << rows.toStdString();
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Parti, PartiPrint,
                         ::testing::Values(PrintCase{paylength_code::number_of_payments, "schedule", "Payment Schedule"},
                                           PrintCase{paylength_code::dollar_amount, "schefix", "Payment Schedule - Fixed Amount"},
                                           PrintCase{paylength_code::life_expectancy, "schelife", "Payment Schedule - Life Expectancy"}),
                         print_case_name);

TEST_F(PartiScreen, PreviousGoesBackToTheRateScreen)
{
    frmparti& s = show();
    // Clicking the picprev picture acts like Previous. A second show_screen reloads the screen,
    // and the Previous button then unloads it the same way.
    QTest::mouseClick(s.picprev, Qt::LeftButton);
    EXPECT_FALSE(s.loaded());
    EXPECT_FALSE(s.isVisible());
    EXPECT_TRUE(rate_screen_->isVisible());
    s.show_screen();
    EXPECT_TRUE(s.loaded());
    s.cmdprev->click();
    EXPECT_FALSE(s.loaded());
}

TEST_F(PartiScreen, CloseEndsTheProgram)
{
    frmparti& s = show();
    // Close unloads frmparti and then mdifrmd, which ends the program.
    s.cmdclose->click();
    EXPECT_FALSE(s.loaded());
    EXPECT_TRUE(screens::unload_log().contains("frmparti"));
    EXPECT_EQ(screens::unload_log().last(), "mdifrmd");
}

} // namespace
