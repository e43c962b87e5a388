// The lump-sum result screen: the value at the payment date per rate, the
// bar chart of every rate beside the balance, the summary row, printing.
#include "results/frmlump.h"

#include "frame/inputs.h"
#include "frame/twips.h"
#include "results/bar_chart.h"
#include "core/chart_calc.h"
#include "core/growth.h"
#include "result_screen_support.h"
#include "support/controls.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <cmath>

namespace {

using result_test::plain_message;
using result_test::ResultScreenTest;

// SetUp runs the shared result-screen setup and then lump_scenario. The tests change module1
// afterwards, so their values replace the scenario's for that test only.
class LumpScreen : public ResultScreenTest {
protected:
    void SetUp() override
    {
        ResultScreenTest::SetUp();
        result_test::lump_scenario();
    }

    // Each call runs show_screen again, so calling it after the screen was unloaded performs a
    // fresh load and shows the disclaimer again.
    frmlump& show()
    {
        frmlump& s = form<frmlump>();
        s.show_screen();
        return s;
    }


    // The value at the payment date by the formula: daily growth over the
    // days to the payment, less the fee per day, to the cent.
    static double by_formula(double balance, double rate, double days)
    {
        // Worked example: balance 10,000 at 5 percent over 365 days grows by (1 + 0.05/365)^365 to
        // about 10,512.67, less 365 × 80/365 = 80, giving 10,432.67. For 1,000 at 1 percent: about
        // 1,010.05 less 80 is 930.05. The fee of 80 is built in.
        return round_cents(balance * std::pow(1 + rate * 0.01 / 365, days) - days * (80.0 / 365));
    }
};

// --- Values -------------------------------------------------------------------

struct ValueCase {
    // name becomes the test name. curvalue, rate, frstmonth and frstyear go into module1 before
    // the load. value and date are the texts that the labels and the summary row must show.
    const char* name;
    double curvalue;
    double rate;
    int frstmonth;
    int frstyear;
    const char* value;
    const char* date;
};

// Joins the lump fixture to the parameter interface so that TEST_P cases get show() and the
// scenario setup.
class LumpValue : public LumpScreen, public ::testing::WithParamInterface<ValueCase> {};

TEST_P(LumpValue, ShowsTheValueAtThePaymentDateAsTotalPayBack)
{
    const ValueCase& c = GetParam();
    Module1& m = module1();
    m.curvalue = c.curvalue;
    m.frstmonth = c.frstmonth;
    m.frstyear = c.frstyear;
    // A single rate gives the combo one item, so the figures shown are those for this rate.
    m.rates = {c.rate};
    frmlump& s = show();
    // The value at the payment date appears in both the start label and the total label. The
    // summary row keeps it twice: as formatted text under totalvalue and as the unformatted
    // startvalue number.
    EXPECT_EQ(s.lblstartvalue->text(), c.value);
    EXPECT_EQ(s.lbltotalvalue->text(), c.value);
    EXPECT_EQ(fmt(m.startvalue, "$###,###,##0.00"), c.value);
    EXPECT_EQ(s.lblfrstdate->text(), c.date);
    EXPECT_EQ(tervik("totalvalue").toString(), c.value);
    EXPECT_EQ(tervik("startvalue").toDouble(), m.startvalue);
}

// CurrentMonthCents expects the half cent of 12,345.675 to show as .68, with no growth or fee
// because no days pass.
INSTANTIATE_TEST_SUITE_P(Lump, LumpValue,
                         ::testing::Values(
                             // 10000 * (1 + 0.05/365)^365 - 365 * 80/365: 10,512.67 less the fee.
                             ValueCase{"YearAhead", 10000, 5, 3, 2011, "$10,432.67", "March, 2011"},
                             // The current month: no days, no growth, no fee.
                             ValueCase{"CurrentMonth", 10000, 5, 3, 2010, "$10,000.00", "March, 2010"},
                             ValueCase{"CurrentMonthCents", 12345.675, 8.97, 3, 2010, "$12,345.68", "March, 2010"},
                             // A fee larger than the growth: used as it comes, below the balance.
                             ValueCase{"FeeAboveGrowth", 1000, 1, 3, 2011, "$930.05", "March, 2011"}),
                         [](const ::testing::TestParamInfo<ValueCase>& info) { return std::string(info.param.name); });

// Ties the parametrised expectations to the formula itself, so a wrong figure in the table is
// caught here and not only on the screen.
TEST_F(LumpScreen, YearAheadMatchesTheFormula)
{
    EXPECT_EQ(by_formula(10000, 5, 365), 10432.67);
    EXPECT_EQ(by_formula(1000, 1, 365), 930.05);
}

TEST_F(LumpScreen, LoadShowsFiguresAndEndsWithTheDisclaimer)
{
    frmlump& s = show();
    EXPECT_TRUE(s.isVisible());
    EXPECT_EQ(s.windowTitle(), "OD/YX");
    EXPECT_EQ(s.geometry(), QRect(0, 0, tw(8685), tw(6800)));
    EXPECT_EQ(s.lbltitle->text(), "Distribution Schedule ");
    EXPECT_EQ(s.lblsub->text(), "(Lump Sum Payment)");
    EXPECT_EQ(s.lblcurvalue->text(), "$10,000.00");
    EXPECT_EQ(s.lblfee->text(), "$80");
    EXPECT_EQ(s.frstpaydate, make_date(2011, 3, 1));
    EXPECT_EQ(s.lbllegend[0]->text(), "Total Pay Back (including  interest)");
    EXPECT_EQ(s.lbllegend[1]->text(), "Current Account Balance");
    // The disclaimer is the only thing shown during a load, and it comes after the figures are
    // set.
    EXPECT_EQ(log_.shown, QStringList{"claim"});

    // Every load shows the disclaimer again.
    s.cmdprev->click();
    // Previous unloads this screen and brings back the rate screen. The second show_screen is a
    // fresh load, so the claim count reaches 2 and no other message is logged.
    EXPECT_FALSE(s.loaded());
    EXPECT_TRUE(rate_screen_->isVisible());
    s.show_screen();
    EXPECT_EQ(log_.claims(), 2);
    EXPECT_TRUE(log_.messages().isEmpty());
}

// --- The summary row ---------------------------------------------------------------

TEST_F(LumpScreen, SummaryRowKeepsWhatThisScreenDoesNotWrite)
{
    // What an earlier partial lump sum result of the same run left.
    set_tervik({{"dtitle", QStringLiteral("Partial Lump Sum Payments")},
                {"dsubtitle", QStringLiteral("Lump Sum  + Remaining Paid Monthly")},
                {"scnddate", QStringLiteral("April, 2010")},
                {"scndvalue", 10035.76},
                {"partial", 10000.0},
                {"fixamount", 250.0},
                {"paylength", 2},
                {"fee", 80}});
    // These two values are written into the row by this screen; the fields set only by set_tervik
    // above must come back unchanged.
    module1().payments = 7;
    module1().rates = {7.5};
    show();

    EXPECT_EQ(tervik("curvalue").toDouble(), 10000);
    EXPECT_EQ(tervik("startvalue").toDouble(), module1().startvalue);
    EXPECT_EQ(tervik("frstdate").toString(), "March, 2011");
    // payments is copied from module1 as it stands, 7 here, even though the payment is a lump sum.
    EXPECT_EQ(tervik("payments").toInt(), 7);
    EXPECT_EQ(tervik("rate").toString(), " 7.5%");
    // The fee as the label shows it.
    EXPECT_EQ(tervik("fee").typeId(), QMetaType::QString);
    EXPECT_EQ(tervik("fee").toString(), "$80");

    // Titles, second date and value, partial, fixamount and paylength are left as the partial lump
    // sum screen wrote them.
    EXPECT_EQ(tervik("dtitle").toString(), "Partial Lump Sum Payments");
    EXPECT_EQ(tervik("dsubtitle").toString(), "Lump Sum  + Remaining Paid Monthly");
    EXPECT_EQ(tervik("scnddate").toString(), "April, 2010");
    EXPECT_EQ(tervik("scndvalue").toDouble(), 10035.76);
    EXPECT_EQ(tervik("partial").toDouble(), 10000);
    EXPECT_EQ(tervik("fixamount").toDouble(), 250);
    EXPECT_EQ(tervik("paylength").toInt(), 2);
}

// Picking index 1 recomputes the labels and the summary row at 7.5 percent. The chart keeps the
// axis top and both bars it drew at load, and no second disclaimer appears.
TEST_F(LumpScreen, ChoosingAnotherRateUpdatesFiguresButNotTheChart)
{
    module1().rates = {5, 7.5};
    frmlump& s = show();
    BarChart& g = *s.grphlump;
    const double top = g.y_axis_max();
    const double bar1 = g.value(1, 1);
    const double bar2 = g.value(1, 2);
    EXPECT_EQ(s.lbltotalvalue->text(), "$10,432.67");

    pick(s.cmbrate, 1);
    // The expected text comes from lump_sum_value with the scenario's balance of 10,000 and fee of
    // 80, at the first payment date the screen computed.
    const QString v75 = fmt(lump_sum_value(7.5, s.frstpaydate, 10000, 80), "$###,###,##0.00");
    EXPECT_EQ(s.lblstartvalue->text(), v75);
    EXPECT_EQ(s.lbltotalvalue->text(), v75);
    EXPECT_EQ(tervik("rate").toString(), " 7.5%");
    EXPECT_EQ(tervik("totalvalue").toString(), v75);
    EXPECT_EQ(g.y_axis_max(), top);
    EXPECT_EQ(g.value(1, 1), bar1);
    EXPECT_EQ(g.value(1, 2), bar2);
    EXPECT_EQ(log_.claims(), 1);
}

// --- The chart ----------------------------------------------------------------------

TEST_F(LumpScreen, OneRateDrawsTwoBarsInTheLegendColours)
{
    frmlump& s = show();
    BarChart& g = *s.grphlump;
    EXPECT_TRUE(g.drawn());
    EXPECT_EQ(g.num_sets(), 1);
    ASSERT_EQ(g.num_points(), 2);
    EXPECT_EQ(g.value(1, 1), 10432.67);
    EXPECT_EQ(g.label(1), " 5%");
    EXPECT_EQ(g.value(1, 2), 10000);
    // With one rate the balance bar carries an empty label, so the axis names only the rate.
    EXPECT_EQ(g.label(2), "");
    // The balance bar looks like the balance square of the legend.
    EXPECT_NE(g.color(1, 1), g.color(1, 2));
    // palette_color maps a chart colour to a QColor so each bar can be compared with the window
    // colour of its legend square.
    EXPECT_EQ(BarChart::palette_color(g.color(1, 1)), s.shplegend[0]->palette().color(QPalette::Window));
    EXPECT_EQ(BarChart::palette_color(g.color(1, 2)), s.shplegend[1]->palette().color(QPalette::Window));
    // One rate: no ticks, axis style 2, and a top of 11,000, the first thousand above 10,432.67.
    EXPECT_EQ(g.y_axis_ticks(), 0);
    EXPECT_EQ(g.y_axis_style(), 2);
    EXPECT_EQ(g.y_axis_max(), 11000);
    EXPECT_EQ(g.y_axis_min(), 0);
}

// rates become the combo items in order. top is the expected y-axis maximum: the smallest multiple
// of a thousand above the tallest bar, balance included.
struct ChartCase {
    const char* name;
    std::vector<double> rates;
    double curvalue;
    int frstyear;
    double top;
};

// Joins the lump fixture to ChartCase parameters.
class LumpChart : public LumpScreen, public ::testing::WithParamInterface<ChartCase> {};

// With more than one rate the chart has two sets. Set 1 holds the value at each rate, and set 2
// repeats the balance at every point. Point p is labelled with combo item p − 1.
TEST_P(LumpChart, EveryRateBesideTheBalanceUnderTheTallestBar)
{
    const ChartCase& c = GetParam();
    Module1& m = module1();
    m.rates = c.rates;
    m.curvalue = c.curvalue;
    m.frstyear = c.frstyear;
    frmlump& s = show();
    BarChart& g = *s.grphlump;
    const int n = static_cast<int>(c.rates.size());
    EXPECT_TRUE(g.drawn());
    ASSERT_EQ(g.num_sets(), 2);
    ASSERT_EQ(g.num_points(), n);
    // The search starts at the balance because balance bars count toward the top; in
    // BalanceTallest every rate's value is below 10,000.
    double tallest = c.curvalue;
    for (int p = 1; p <= n; ++p) {
        const double rate = c.rates[static_cast<size_t>(p - 1)];
        const double v = lump_sum_value(rate, s.frstpaydate, c.curvalue, 80);
        EXPECT_EQ(g.value(1, p), v) << p;
        EXPECT_EQ(g.value(2, p), c.curvalue) << p;
        EXPECT_EQ(g.label(p), num_text(rate) + "%") << p;
        EXPECT_EQ(g.label(p), s.cmbrate->itemText(p - 1));
        tallest = std::max(tallest, v);
    }
    EXPECT_EQ(g.y_axis_max(), c.top);
    EXPECT_GT(g.y_axis_max(), tallest);
    EXPECT_EQ(g.y_axis_min(), 0);
    // Five ticks here, while a single rate gives none.
    EXPECT_EQ(g.y_axis_ticks(), 5);
    // Each set in its legend colour.
    for (int p = 1; p <= n; ++p) {
        EXPECT_EQ(BarChart::palette_color(g.color(1, p)), s.shplegend[0]->palette().color(QPalette::Window));
        EXPECT_EQ(BarChart::palette_color(g.color(2, p)), s.shplegend[1]->palette().color(QPalette::Window));
    }
}

// Each case is named by its name field.
INSTANTIATE_TEST_SUITE_P(Lump, LumpChart,
                         ::testing::Values(
                             // Ascending: the last rate makes the tallest bar.
                             ChartCase{"Ascending", {5.48, 6.71, 7.85, 8.97}, 10000, 2011, 11000},
                             // Descending: the last rate is the smallest; the top still clears
                             // the first (tallest) bar, 10,858.34 at 8.97 percent (the last bar
                             // alone, 9,970.12, would give 10,000).
                             ChartCase{"Descending", {8.97, 7.85, 6.71, 0.5}, 10000, 2011, 11000},
                             // A year at 0.5 and 0 percent loses the fee: the balance is tallest
                             // (the last rate's bar alone would give a top of 10,000).
                             ChartCase{"BalanceTallest", {0.5, 0}, 10000, 2011, 11000},
                             // Current month: every bar of the values equals the balance.
                             ChartCase{"CurrentMonth", {5.48, 8.97}, 12345.67, 2010, 13000},
                             // Ten years at 8.97 percent: 23,737.08, the step of a thousand.
                             ChartCase{"TenYears", {2, 8.97}, 10000, 2020, 24000}),
                         [](const ::testing::TestParamInfo<ChartCase>& info) { return std::string(info.param.name); });

// --- Print and navigation ---------------------------------------------------------------

TEST_F(LumpScreen, PrintWritesTheLumpSumReport)
{
    // Picking 7.5 before printing checks that the report uses the current choice, not the rate at
    // load.
    module1().rates = {5, 7.5};
    frmlump& s = show();
    pick(s.cmbrate, 1);
    const QString v75 = s.lbltotalvalue->text();
    log_.shown.clear();
    s.cmdprint->click();
    ASSERT_EQ(log_.shown.size(), 1);
    // The file name joins the report kind with a date and time. The output folder must hold only
    // this file, and the logged message must name it.
    const QString file = QStringLiteral("lump sum 2010-03-01 14.24.pdf");
    EXPECT_TRUE(plain_message(log_.shown.front()).contains(file)) << log_.shown.front().toStdString();
    EXPECT_EQ(QDir(out_.path()).entryList(QDir::Files), QStringList{file});
    const QString text = pdf_text(pdf_path(file));
    EXPECT_TRUE(text.contains(v75)) << text.toStdString();
    EXPECT_TRUE(text.contains("7.5%")) << text.toStdString();
    EXPECT_TRUE(text.contains("March, 2011")) << text.toStdString();
    // No override cursor is left after printing.
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

// Help must not disturb the close that follows. Close unloads frmlump and then mdifrmd, the last
// unload, which ends the program.
TEST_F(LumpScreen, HelpOpensTheTopicAndCloseEndsTheProgram)
{
    frmlump& s = show();
    s.cmdhelp->click();
    s.cmdclose->click();
    EXPECT_FALSE(s.loaded());
    EXPECT_TRUE(screens::unload_log().contains("frmlump"));
    EXPECT_EQ(screens::unload_log().last(), "mdifrmd");
}

} // namespace
