// The bar chart and the two schedule chart screens: what the chart shows (bar
// values, their looks, the labels under them, the vertical range) for the
// schedules written into the tables, the figures around it, the covers,
// printing, help and Previous.
#include "results/bar_chart.h"
#include "results/frmcpart.h"
#include "results/frmcperi.h"
#include "results/frmparti.h"
#include "results/frmperio.h"

#include "frame/inputs.h"
#include "frame/frmmsg.h"
#include "frame/help.h"
#include "frame/mdifrmd.h"
#include "frame/modal.h"
#include "frame/twips.h"
#include "core/module1.h"
#include "core/schedule_store.h"
#include "support/program_folder.h"
#include "result_screen_support.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include <QBarCategoryAxis>
#include <QApplication>
#include <QBarSet>
#include <QCategoryAxis>
#include <QChart>
#include <QDir>
#include <QFileInfo>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QStackedBarSeries>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <QTimer>
#include <QUrl>
#include <QValueAxis>

#include <cmath>
#include <functional>
#include <chrono>
#include <thread>
#include <vector>

namespace {

using result_test::plain_message;

// gtest messages print std::string, so QString values are converted before streaming.
std::string s(const QString& q)
{
    return q.toStdString();
}

// ---------------------------------------------------------------------------
// Reading what a chart shows

struct Shown {
    std::vector<double> values;  // height of each bar, left to right
    std::vector<QColor> colours; // colour of each bar
    std::vector<Qt::BrushStyle> styles;
    QStringList labels; // under each bar, blanks trimmed
    // Set only when a visible value axis is found; the range and tick count below come from that
    // axis.
    bool has_axis = false;
    double ymin = 0, ymax = 0;
    int ticks = 0;
    // Texts of a visible category axis on the vertical side, which is where the dollar labels are
    // read from.
    QStringList ylabels;
};

// Reads back what the QChart holds rather than what the screen asked for. A stacked series gives
// one value per column, with each column owning at most one nonzero set. Any other bar series
// gives one value per set per column, column by column, so side-by-side sets interleave: point 1
// set 1, point 1 set 2, point 2 set 1, and so on.
Shown shown(BarChart& chart)
{
    Shown out;
    QChart* c = chart.chart();
    for (QAbstractSeries* series : c->series()) {
        auto* bars = qobject_cast<QAbstractBarSeries*>(series);
        if (!bars)
            continue;
        const bool stacked = qobject_cast<QStackedBarSeries*>(series) != nullptr;
        const auto sets = bars->barSets();
        if (sets.isEmpty())
            continue;
        // The first set's length is taken as the number of columns, so all sets are read as being
        // that long.
        const int n = sets.front()->count();
        for (int i = 0; i < n; ++i) {
            // A column of zeros keeps the first set's look and the value 0; otherwise the value
            // and look come from the one nonzero set.
            if (stacked) {
                // Each column holds its bar in one set and zeros elsewhere.
                double v = 0;
                QBarSet* owner = sets.front();
                int nonzero = 0;
                for (QBarSet* set : sets) {
                    if (set->at(i) != 0) {
                        v += set->at(i);
                        owner = set;
                        ++nonzero;
                    }
                }
                // More than one nonzero set in a column would mean bars drawn on top of each
                // other.
                EXPECT_LE(nonzero, 1) << "column " << i << " holds more than one bar";
                out.values.push_back(v);
                out.colours.push_back(owner->brush().color());
                out.styles.push_back(owner->brush().style());
            } else {
                for (QBarSet* set : sets) {
                    out.values.push_back(set->at(i));
                    out.colours.push_back(set->brush().color());
                    out.styles.push_back(set->brush().style());
                }
            }
        }
    }
    // Zero-width spaces (0x200B) and outer blanks are removed, so a label such as " 2011" compares
    // equal to "2011".
    for (QAbstractAxis* a : c->axes(Qt::Horizontal)) {
        if (auto* x = qobject_cast<QBarCategoryAxis*>(a); x && x->isVisible())
            for (const QString& t : x->categories())
                out.labels << QString(t).remove(QChar(0x200B)).trimmed();
    }
    // The vertical side may carry both a value axis and a category axis, so both kinds are checked
    // for each axis. If several visible value axes exist, the last one read wins.
    for (QAbstractAxis* a : c->axes(Qt::Vertical)) {
        if (auto* y = qobject_cast<QValueAxis*>(a); y && y->isVisible()) {
            out.has_axis = true;
            out.ymin = y->min();
            out.ymax = y->max();
            out.ticks = y->tickCount();
        }
        if (auto* y = qobject_cast<QCategoryAxis*>(a); y && y->isVisible())
            out.ylabels = y->categoriesLabels();
    }
    return out;
}

// ---------------------------------------------------------------------------
// Schedules

const char* const months[] = {"January", "February", "March",     "April",   "May",      "June",
                              "July",    "August",   "September", "October", "November", "December"};

// Monthly payments from month/year on, one row per amount.
std::vector<schedrow> monthly(int month, int year, const std::vector<double>& amounts)
{
    // Row numbers count up from 1, and remaining counts down to 0 on the last row. The month index
    // runs on from the first month, so month 11 of 2011 with i = 2 gives m0 = 12, which is January
    // 2012.
    std::vector<schedrow> rows;
    const int n = static_cast<int>(amounts.size());
    for (int i = 0; i < n; ++i) {
        schedrow r;
        r.number = i + 1;
        r.remaining = n - i - 1;
        r.payment = amounts[static_cast<std::size_t>(i)];
        r.startbalance = 1000000;
        r.remainbalance = 1000000 - r.payment;
        const int m0 = (month - 1) + i;
        r.Month = QString::fromLatin1(months[m0 % 12]);
        r.Year = QString::number(year + m0 / 12);
        rows.push_back(r);
    }
    return rows;
}

// Monthly payments over whole calendar years, each year's payments equal and
// adding up to that year's total.
std::vector<schedrow> whole_years(int first_year, const std::vector<double>& totals)
{
    // Each yearly total is split into twelve equal payments from January. A total like 12345.67
    // only sums back within rounding, which is why the checks compare with EXPECT_NEAR.
    std::vector<double> amounts;
    for (double t : totals)
        for (int m = 0; m < 12; ++m)
            amounts.push_back(t / 12);
    return monthly(1, first_year, amounts);
}

std::vector<double> repeat(double amount, int n)
{
    return std::vector<double>(static_cast<std::size_t>(n), amount);
}

// Defaults for the one summary row the chart screens read. The rate text keeps its leading blank,
// which shows up as the double space in "BASED ON  6.71%".
struct TervikRow {
    QString dtitle = QStringLiteral("Periodic Payments - Monthly");
    QString dsubtitle;
    double curvalue = 100000;
    QString frstdate = QStringLiteral("January, 2011");
    double partial = 0;
    int paylength = 1;
    QString totalvalue = QStringLiteral("$32,645.77");
    QString rate = QStringLiteral(" 6.71%");
};

void write_tervik(const TervikRow& t)
{
    // Edits the table's first row in place. ASSERT_FALSE leaves this function early if the table
    // has no row, so nothing is written.
    Recordset& rs = *module1().rstervik;
    rs.move_first();
    ASSERT_FALSE(rs.eof());
    rs.edit();
    rs.set_field(QStringLiteral("dtitle"), t.dtitle);
    rs.set_field(QStringLiteral("dsubtitle"), t.dsubtitle);
    rs.set_field(QStringLiteral("curvalue"), t.curvalue);
    rs.set_field(QStringLiteral("frstdate"), t.frstdate);
    rs.set_field(QStringLiteral("partial"), t.partial);
    rs.set_field(QStringLiteral("paylength"), t.paylength);
    rs.set_field(QStringLiteral("totalvalue"), t.totalvalue);
    rs.set_field(QStringLiteral("rate"), t.rate);
    rs.update();
}

void write_schedule(const std::vector<schedrow>& rows)
{
    // The table is emptied first so rows from an earlier case cannot add to this schedule's yearly
    // totals.
    clean_table();
    store_schedule(rows);
}

class ChartScreens : public result_test::ResultScreenTest {
protected:
    void SetUp() override
    {
        // The base setup runs before the clock is cleared and the form size is set, so both act on
        // a freshly prepared test state.
        ResultScreenTest::SetUp();
        clear_clock(); // the charts read the tables only
        module1().set_form_size();
    }
    void message_shown(const QString& text) override { messages_ << text; }

    // The method is set and both tables are written before the screen loads. Unloading first makes
    // show_screen read the new data instead of keeping an earlier load. Tests that call this twice
    // go on using the first returned reference.
    frmcperi& periodic(const std::vector<schedrow>& rows, const TervikRow& t = TervikRow())
    {
        module1().method = method_code::periodic;
        write_schedule(rows);
        write_tervik(t);
        frmcperi& f = form<frmcperi>();
        f.unload(); // a fresh load, as when the result screen opens it
        f.show_screen();
        return f;
    }

    frmcpart& partial(const std::vector<schedrow>& rows, const TervikRow& t)
    {
        module1().method = method_code::partial_lump_sum;
        write_schedule(rows);
        write_tervik(t);
        frmcpart& f = form<frmcpart>();
        f.unload();
        f.show_screen();
        return f;
    }

    // Collects the text of each message the screens show, through the message_shown override.
    QStringList messages_;
};

// A 20,000 partial lump sum paid in March 2011, with title and subtitle carrying outer blanks that
// the screen has to handle.
TervikRow partial_row()
{
    TervikRow t;
    t.dtitle = QStringLiteral(" Partial Lump Sum Payments ");
    t.dsubtitle = QStringLiteral(" Lump Sum + Monthly Payments ");
    t.frstdate = QStringLiteral("March, 2011");
    t.partial = 20000;
    return t;
}

// ---------------------------------------------------------------------------
// The periodic payments chart

struct PeriodicCase {
    const char* name;
    std::vector<schedrow> rows;
    std::vector<double> totals; // one bar per calendar year
    QStringList labels;         // under the bars
    // The expected maximum of the vertical axis; its minimum is expected to be 0.
    double top;                 // of the vertical axis
};

class ChartPeriodicBars : public ChartScreens, public ::testing::WithParamInterface<PeriodicCase> {};

// Checks each case for one bar per year with its total, a single shared look, and an axis from 0
// to the expected top with 11 ticks. It also checks dollar labels at both ends, every bar below
// the top, and numyears matching the bar count.
TEST_P(ChartPeriodicBars, OneBarPerCalendarYearWithItsTotal)
{
    const PeriodicCase& c = GetParam();
    frmcperi& f = periodic(c.rows);
    const Shown got = shown(*f.grphsche);
    ASSERT_EQ(got.values.size(), c.totals.size());
    for (std::size_t i = 0; i < c.totals.size(); ++i)
        EXPECT_NEAR(got.values[i], c.totals[i], 1e-6) << "bar " << i + 1;
    EXPECT_EQ(got.labels, c.labels);
    // Every bar has the same look.
    for (std::size_t i = 1; i < got.colours.size(); ++i) {
        EXPECT_EQ(got.colours[i], got.colours[0]);
        EXPECT_EQ(got.styles[i], got.styles[0]);
    }
    ASSERT_TRUE(got.has_axis);
    EXPECT_EQ(got.ymin, 0);
    EXPECT_EQ(got.ymax, c.top);
    EXPECT_EQ(got.ticks, 11); // ten intervals
    // The axis reads in dollars.
    ASSERT_FALSE(got.ylabels.isEmpty());
    // Starting at -1 makes a failed parse show up as a wrong value, not just as a false result.
    double first = -1, last = -1;
    EXPECT_TRUE(parse_amount(got.ylabels.front(), first)) << s(got.ylabels.front());
    EXPECT_TRUE(parse_amount(got.ylabels.back(), last)) << s(got.ylabels.back());
    EXPECT_EQ(first, 0);
    EXPECT_EQ(last, c.top);
    EXPECT_TRUE(got.ylabels.back().startsWith("$"));
    // Strictly below, so a total that lands exactly on a step must still get a higher top.
    for (double v : got.values)
        EXPECT_LT(v, got.ymax);
    EXPECT_EQ(f.numyears, static_cast<int>(c.totals.size()));
}

// Puts a year on every "every"-th entry and leaves the others blank; years(2011, 4, 2) gives 2011,
// "", 2013, "".
QStringList years(int first, int count, int every = 1)
{
    QStringList l;
    for (int i = 0; i < count; ++i)
        l << (i % every == 0 ? QString::number(first + i) : QString());
    return l;
}

INSTANTIATE_TEST_SUITE_P(
    Chart, ChartPeriodicBars,
    ::testing::Values(
        // Two payments in each of two years.
        PeriodicCase{
            "NovemberToFebruary", monthly(11, 2011, {500, 510, 520, 530}), {1010, 1050}, {"2011", "2012"}, 1100},
        // The axis rule's worked example: the largest total 12,345.67 gives 13,000.
        PeriodicCase{"ThreeYears",
                     whole_years(2011, {8400.00, 12345.67, 11900.10}),
                     {8400.00, 12345.67, 11900.10},
                     {"2011", "2012", "2013"},
                     13000},
        // A largest total of exactly 13,000 still gets a step above it.
        PeriodicCase{"TopOnAStep", monthly(11, 2011, {6500, 6500, 3000, 3000}), {13000, 6000}, {"2011", "2012"}, 14000},
        // Fifteen years: every bar labelled.
        PeriodicCase{"FifteenYears", whole_years(2011, repeat(1200, 15)), repeat(1200, 15), years(2011, 15), 1300},
        // Sixteen years: the first year and every second one after it.
        PeriodicCase{"SixteenYears", whole_years(2011, repeat(1200, 16)), repeat(1200, 16), years(2011, 16, 2), 1300},
        // Totals below ten: the top still lies above the tallest bar.
        PeriodicCase{"TinyTotals", monthly(12, 2011, {7.30, 0.45}), {7.30, 0.45}, {"2011", "2012"}, 8}),
    [](const ::testing::TestParamInfo<PeriodicCase>& info) { return std::string(info.param.name); });

// Three whole years give 36 payments, running from January 2011 to December 2013. yeartotal is
// indexed from the first year, so index 1 is 2012, and a year without payments reads as 0.
TEST_F(ChartScreens, ChartPeriodicShowsTheFiguresOfTheResult)
{
    TervikRow t;
    t.curvalue = 100000;
    t.totalvalue = QStringLiteral("$32,645.77");
    t.rate = QStringLiteral(" 6.71%");
    frmcperi& f = periodic(whole_years(2011, {8400.00, 12345.67, 11900.10}), t);
    EXPECT_EQ(f.lbltitle->text(), "Periodic Payments - Monthly");
    EXPECT_EQ(f.lblrate->text(), "BASED ON  6.71% ANNUAL RETURN ");
    EXPECT_EQ(f.lblcurvalue->text(), "$100,000.00");
    EXPECT_EQ(f.lbltotalvalue->text(), "$32,645.77");
    EXPECT_EQ(f.lblnumber->text(), "Number of Payments:  36");
    EXPECT_EQ(f.lblperiod->text(), "(January, 2011 - December, 2013)");
    EXPECT_EQ(f.lblcur->text(), "Current Account Balance:");
    EXPECT_EQ(f.lbltotal->text(), "Your Total Pay-Back:");
    EXPECT_EQ(f.Label1[2]->text(), "Note:  The figures depicted on this chart reflect total payments for the year.");
    EXPECT_EQ(f.cmdprint->text(), "Print");
    EXPECT_EQ(f.cmdhelp->text(), "Help");
    EXPECT_EQ(f.cmdprev->text(), "");
    EXPECT_EQ(f.windowTitle(), "");
    EXPECT_EQ(f.geometry(), QRect(0, 0, tw(8685), tw(6800)));
    EXPECT_EQ(f.frstyear, 2011);
    EXPECT_EQ(f.lastyear, 2013);
    ASSERT_EQ(f.yeartotal.size(), 3u);
    EXPECT_NEAR(f.yeartotal[1], 12345.67, 1e-6);
    EXPECT_EQ(f.y_max(), 13000);
    EXPECT_NEAR(f.get_amount(2012), 12345.67, 1e-6);
    EXPECT_EQ(f.get_amount(2020), 0);
}

// Loading a three-year chart first, then unloading it with Previous, shows that a ten-month
// schedule within 2012 gives one year and no bars or axis. The chart still counts as drawn and the
// figures still fill in.
TEST_F(ChartScreens, ChartPeriodicWithinOneYearDrawsNothing)
{
    // A chart of three years first: its bars must not survive into the next load.
    frmcperi& f = periodic(whole_years(2011, {8400, 9600, 9000}));
    ASSERT_EQ(shown(*f.grphsche).values.size(), 3u);
    f.cmdprev_Click();
    ASSERT_FALSE(f.loaded());

    periodic(monthly(3, 2012, repeat(250, 10)));
    const Shown got = shown(*f.grphsche);
    EXPECT_TRUE(f.grphsche->drawn());
    EXPECT_TRUE(got.values.empty());
    EXPECT_FALSE(got.has_axis);
    EXPECT_EQ(f.grphsche->num_points(), 0);
    EXPECT_EQ(f.numyears, 1);
    // The figures are there all the same.
    EXPECT_EQ(f.lblperiod->text(), "(March, 2012 - December, 2012)");
    EXPECT_EQ(f.lblnumber->text(), "Number of Payments:  10");
}

struct TitleCase {
    int paylength; // as stored in the summary row
    const char* periodic;
    const char* partial;
};

class ChartTitles : public ChartScreens, public ::testing::WithParamInterface<TitleCase> {};

// The same paylength goes to both screens. The periodic title is changed to "Quarterly" to show
// that the screen takes its title from the stored row.
TEST_P(ChartTitles, TitleFollowsLengthOfPayment)
{
    TervikRow t = partial_row();
    t.paylength = GetParam().paylength;
    frmcpart& p = partial(monthly(4, 2011, repeat(1000, 24)), t);
    EXPECT_EQ(p.lbltitle->text(), GetParam().partial);

    t.dtitle = QStringLiteral("Periodic Payments - Quarterly");
    frmcperi& f = periodic(monthly(4, 2011, repeat(1000, 24)), t);
    EXPECT_EQ(f.lbltitle->text(), GetParam().periodic);
}

// The expected partial titles join the trimmed title and subtitle with ":  " for 1 and "-" for 2,
// and with ":" plus a suffix for 3. A paylength of 0 leaves both titles empty.
INSTANTIATE_TEST_SUITE_P(
    Chart, ChartTitles,
    ::testing::Values(
        TitleCase{1, "Periodic Payments - Quarterly", "Partial Lump Sum Payments:  Lump Sum + Monthly Payments"},
        TitleCase{2, "Periodic Payments - Quarterly", "Partial Lump Sum Payments-Lump Sum + Monthly Payments"},
        TitleCase{3, "Periodic Payments - Quarterly (Over Life Expectancy)",
                  "Partial Lump Sum Payments:Lump Sum + Monthly Payments (Over Life Expectancy)"},
        TitleCase{0, "", ""}));

// Whether something is drawn under the bar at `point` (from 1), below the
// plot area, where its label goes.
bool label_drawn(BarChart& chart, int point, int points)
{
    // Splits the plot width into equal columns and scans one column from 3 pixels inside each
    // edge, from 7 pixels below the plot down to the image bottom. Any pixel with a grey level
    // below 128 counts as drawn. With a 300-pixel plot and 10 points, point 2 covers x from left +
    // 33 to left + 57.
    const QImage image = chart.grab().toImage();
    const QRectF plot = chart.chart()->plotArea();
    const qreal cat = plot.width() / points;
    const int x0 = static_cast<int>(plot.left() + (point - 1) * cat + 3);
    const int x1 = static_cast<int>(plot.left() + point * cat - 3);
    const int y0 = static_cast<int>(plot.bottom() + 7); // below the tick marks
    for (int y = y0; y < image.height(); ++y)
        for (int x = x0; x <= x1; ++x)
            if (qGray(image.pixel(x, y)) < 128)
                return true;
    return false;
}

struct CrowdedCase {
    const char* name;
    method_code method; // 2: periodic chart, 3: partial lump sum chart
    int years;
};

class ChartCrowded : public ChartScreens, public ::testing::WithParamInterface<CrowdedCase> {};

// The partial chart adds one lump-sum bar to the yearly ones. Each non-empty label must leave ink
// under its own bar, and at least half the bars, rounded up, must be labelled: 16 points need 8
// and 17 need 9.
TEST_P(ChartCrowded, EveryLabelIsDrawn)
{
    const CrowdedCase& c = GetParam();
    const std::vector<schedrow> rows = whole_years(2012, repeat(12000, c.years));
    TervikRow t = partial_row();
    t.frstdate = QStringLiteral("December, 2011");
    // The partial date of December 2011 puts the lump-sum bar in the year just before the yearly
    // bars, which start in 2012.
    BarChart& chart = c.method == method_code::periodic ? *periodic(rows).grphsche : *partial(rows, t).grphsche;
    const int points = chart.num_points();
    ASSERT_EQ(points, c.years + (c.method == method_code::partial_lump_sum ? 1 : 0));
    int labelled = 0;
    for (int p = 1; p <= points; ++p) {
        if (chart.label(p).isEmpty())
            continue;
        ++labelled;
        EXPECT_TRUE(label_drawn(chart, p, points)) << "label " << s(chart.label(p)) << " under bar " << p;
    }
    EXPECT_GE(labelled, (points + 1) / 2);
}

// The sizes sit on both sides of the point where labels start to skip years, 15 against 16 for the
// periodic chart and 10 against 12 for the partial one, as well as well past it.
INSTANTIATE_TEST_SUITE_P(Chart, ChartCrowded,
                         ::testing::Values(CrowdedCase{"Periodic15", method_code::periodic, 15}, CrowdedCase{"Periodic16", method_code::periodic, 16},
                                           CrowdedCase{"Periodic21", method_code::periodic, 21}, CrowdedCase{"Periodic40", method_code::periodic, 40},
                                           CrowdedCase{"Partial10", method_code::partial_lump_sum, 10}, CrowdedCase{"Partial12", method_code::partial_lump_sum, 12},
                                           CrowdedCase{"Partial30", method_code::partial_lump_sum, 30}),
                         [](const ::testing::TestParamInfo<CrowdedCase>& info) {
                             return std::string(info.param.name);
                         });

// ---------------------------------------------------------------------------
// The partial lump sum chart

TEST_F(ChartScreens, ChartPartialFirstBarIsThePartialLumpSumInItsOwnLook)
{
    // Partial lump sum paid in March 2011, monthly payments April 2011 to December 2013.
    std::vector<double> amounts = repeat(800, 9); // 2011: 7,200
    for (double a : repeat(900, 12))
        amounts.push_back(a); // 2012: 10,800
    for (double a : repeat(950, 12))
        amounts.push_back(a); // 2013: 11,400
    // Monthly payments start in April, so 2011 has nine of them and there are 33 in all.
    frmcpart& f = partial(monthly(4, 2011, amounts), partial_row());
    const Shown got = shown(*f.grphsche);

    ASSERT_EQ(got.values.size(), 4u);
    // The first bar is the lump sum itself, stored as it is, so it is compared exactly.
    EXPECT_EQ(got.values[0], 20000);
    EXPECT_NEAR(got.values[1], 7200, 1e-6);
    EXPECT_NEAR(got.values[2], 10800, 1e-6);
    EXPECT_NEAR(got.values[3], 11400, 1e-6);
    // The lump-sum bar is labelled by month number, a slash, a blank and the year.
    EXPECT_EQ(got.labels, QStringList({"3/ 2011", "2011", "2012", "2013"}));
    // Its own colour and pattern; the yearly bars all alike.
    EXPECT_EQ(got.colours[0], BarChart::palette_color(12));
    EXPECT_NE(got.styles[0], Qt::SolidPattern);
    for (std::size_t i = 1; i < got.values.size(); ++i) {
        EXPECT_EQ(got.colours[i], BarChart::palette_color(9)) << "bar " << i + 1;
        EXPECT_EQ(got.styles[i], Qt::SolidPattern);
    }
    // The partial lump sum is the tallest bar and sets the axis.
    EXPECT_EQ(got.ymax, 21000);
    EXPECT_EQ(got.ticks, 11);

    // The legend squares show the same looks.
    EXPECT_EQ(f.Label1[0]->text(), "  Partial Lump Sum");
    EXPECT_EQ(f.Label1[1]->text(), "  Periodic Payments");
    // Only the centre pixel is compared, which lands inside the legend square's fill.
    const QImage legend0 = f.Shape2[0]->pixmap().toImage();
    const QImage legend1 = f.Shape2[1]->pixmap().toImage();
    EXPECT_EQ(QColor(legend1.pixel(legend1.width() / 2, legend1.height() / 2)), BarChart::palette_color(9));
    EXPECT_NE(QColor(legend0.pixel(legend0.width() / 2, legend0.height() / 2)), BarChart::palette_color(9));

    EXPECT_EQ(f.lblpartialdate->text(), "March, 2011");
    EXPECT_EQ(f.lblpartialvalue->text(), "$20,000.00");
    EXPECT_EQ(f.lblpartial->text(), "Partial Lump Sum Amount:");
    EXPECT_EQ(f.lblfirstdate->text(), "First Payment Date:");
    EXPECT_EQ(f.lblnumber->text(), "Number of Periodic Payments:  33");
    EXPECT_EQ(f.lblperiod->text(), "(April, 2011 - December, 2013)");
    EXPECT_EQ(f.lblrate->text(), "BASED ON  6.71% ANNUAL RETURN ");
    EXPECT_EQ(f.windowTitle(), "OD/YX");
    EXPECT_EQ(f.partyear, 2011);
    EXPECT_EQ(f.frstdatetext, "April, 2011");
    EXPECT_EQ(f.lastdatetext, "December, 2013");
}

// Eleven years plus the lump-sum bar make 12 points, and the yearly labels skip every second year.
// The last total of 25,500 tops the 20,000 lump sum and lifts the axis to 26,000.
TEST_F(ChartScreens, ChartPartialLabelsEveryOtherYearFromElevenYears)
{
    // Eleven years from 2012, the last year the largest, above the partial lump sum.
    std::vector<double> totals = repeat(6000, 10);
    totals.push_back(25500);
    TervikRow t = partial_row();
    t.frstdate = QStringLiteral("December, 2011");
    frmcpart& f = partial(whole_years(2012, totals), t);
    const Shown got = shown(*f.grphsche);
    ASSERT_EQ(got.values.size(), 12u);
    QStringList expected{"12/ 2011"};
    expected << years(2012, 11, 2);
    EXPECT_EQ(got.labels, expected);
    EXPECT_NEAR(got.values.back(), 25500, 1e-6);
    EXPECT_EQ(got.ymax, 26000);
    EXPECT_GT(got.ymax, got.values.back());

    // Ten years: every yearly bar labelled.
    partial(whole_years(2012, repeat(6000, 10)), t);
    EXPECT_EQ(shown(*f.grphsche).labels.size(), 11);
    EXPECT_FALSE(shown(*f.grphsche).labels.contains(QString()));
}

// The stored date's month name is not one the screen knows, so the lump-sum label keeps only "/
// 2011".
TEST_F(ChartScreens, ChartPartialUnknownMonthNameLeavesOnlyTheSlashAndYear)
{
    TervikRow t = partial_row();
    t.frstdate = QStringLiteral("Marzo, 2011");
    frmcpart& f = partial(monthly(4, 2011, repeat(1000, 24)), t);
    const Shown got = shown(*f.grphsche);
    ASSERT_FALSE(got.labels.isEmpty());
    EXPECT_EQ(got.labels.front(), "/ 2011");
}

TEST_F(ChartScreens, ChartPartialWithinOneYearShowsFiguresButNoBars)
{
    // Six months all in 2011 make a single year, so no bars are drawn but all the figures still
    // show.
    frmcpart& f = partial(monthly(4, 2011, repeat(1000, 6)), partial_row());
    EXPECT_TRUE(shown(*f.grphsche).values.empty());
    EXPECT_TRUE(f.grphsche->drawn());
    EXPECT_EQ(f.lblpartialvalue->text(), "$20,000.00");
    EXPECT_EQ(f.lblpartialdate->text(), "March, 2011");
    EXPECT_EQ(f.lblcurvalue->text(), "$100,000.00");
    EXPECT_EQ(f.lbltotalvalue->text(), "$32,645.77");
    EXPECT_EQ(f.lblnumber->text(), "Number of Periodic Payments:  6");
    EXPECT_EQ(f.lblperiod->text(), "(April, 2011 - September, 2011)");
    EXPECT_FALSE(f.lbltitle->text().isEmpty());
}

// ---------------------------------------------------------------------------
// Covers, printing, help, Previous

class ChartBoth : public ChartScreens {
protected:
    // Runs a check on both chart screens, loaded with a three-year schedule.
    void each(const std::function<void(ChartScreen&)>& check)
    {
        {
            // Both screens get the same three-year schedule. The trace names the screen that
            // failed, and each load starts from an unloaded form.
            SCOPED_TRACE("frmcperi");
            check(periodic(whole_years(2011, {1200, 2400, 3600})));
        }
        {
            SCOPED_TRACE("frmcpart");
            check(partial(whole_years(2011, {1200, 2400, 3600}), partial_row()));
        }
    }
};

TEST_F(ChartBoth, ChartCoversHideNotesOnScreenAndButtonsInPrint)
{
    // In the screen layout, picover1 covers the notes and leaves the buttons clear. get_cover(1)
    // lays piccover over the buttons and uncovers the notes at full height. childAt on a button's
    // centre shows which widget is on top.
    each([](ChartScreen& f) {
        QPushButton* const buttons[3] = {f.cmdprev, f.cmdprint, f.cmdhelp};
        // Screen layout: the notes lie under picover1, the buttons are free.
        for (QLabel* note : f.Label2)
            EXPECT_TRUE(f.picover1->geometry().contains(note->geometry())) << s(note->objectName());
        for (QPushButton* b : buttons) {
            EXPECT_FALSE(f.piccover->geometry().intersects(b->geometry())) << s(b->objectName());
            EXPECT_FALSE(f.picover1->geometry().intersects(b->geometry())) << s(b->objectName());
        }
        // Nothing else of the screen is hidden by the note cover.
        for (QLabel* l : {f.lblrate, f.Label1[2], f.picyear})
            EXPECT_FALSE(f.picover1->geometry().intersects(l->geometry())) << s(l->objectName());
        EXPECT_FALSE(f.picover1->geometry().intersects(f.grphsche->geometry()));

        f.get_cover(1);
        for (QPushButton* b : buttons)
            EXPECT_TRUE(f.piccover->geometry().contains(b->geometry())) << s(b->objectName());
        for (QLabel* note : f.Label2)
            EXPECT_FALSE(f.picover1->geometry().intersects(note->geometry())) << s(note->objectName());
        // The notes are whole: each label tall enough for its wrapped text.
        for (QLabel* note : f.Label2)
            EXPECT_GE(note->height(), note->heightForWidth(note->width())) << s(note->objectName());
        // The covers lie over the buttons, not under them.
        EXPECT_EQ(f.childAt(f.cmdprint->geometry().center()), f.piccover);

        // Layout 7 has no effect, so the cover from layout 1 stays. Layout 2 then brings the
        // buttons back on top.
        f.get_cover(7); // no such layout: nothing moves
        EXPECT_TRUE(f.piccover->geometry().contains(f.cmdprint->geometry()));
        f.get_cover(2);
        EXPECT_EQ(f.childAt(f.cmdprint->geometry().center()), f.cmdprint);
    });
}

TEST_F(ChartBoth, ChartPrintWritesPdfAndSaysWhere)
{
    // Counts the files across both screens, so the second screen's click must leave two PDFs in
    // the folder.
    int run = 0;
    each([&](ChartScreen& f) {
        messages_.clear();
        f.cmdprint->click();
        const QStringList pdfs = QDir(out_.path()).entryList({"*.pdf"}, QDir::Files);
        ASSERT_EQ(pdfs.size(), ++run);
        ASSERT_EQ(messages_.size(), 1);
        // The message names the chart's new file and its folder.
        const QString msg = plain_message(messages_[0]);
        // The folder is shown with native separators. The message ends with a newline and the new
        // file's name, which must read "periodic chart" or "partial chart", a year-month-day date
        // and an hours.minutes time, then ".pdf".
        EXPECT_TRUE(msg.startsWith(QStringLiteral("The chart was saved as a PDF file in the folder\n%1:\n")
                                       .arg(QDir::toNativeSeparators(out_.path()))))
            << s(msg);
        bool named = false;
        for (const QString& p : pdfs)
            named = named
                    || (msg.endsWith(QLatin1Char('\n') + p)
                        && QRegularExpression(
                               QStringLiteral("^(periodic|partial) chart \\d{4}-\\d\\d-\\d\\d \\d\\d\\.\\d\\d\\.pdf$"))
                               .match(p)
                               .hasMatch());
        EXPECT_TRUE(named) << s(msg);
        // More than 1000 bytes, so the file holds a drawn page and not just an empty shell.
        for (const QString& p : pdfs)
            EXPECT_GT(QFileInfo(QDir(out_.path()).filePath(p)).size(), 1000);
        // The screen is as before: buttons free, notes covered.
        EXPECT_EQ(f.childAt(f.cmdprint->geometry().center()), f.cmdprint);
        EXPECT_EQ(f.childAt(f.Label2[1]->geometry().center()), f.picover1);
        EXPECT_TRUE(f.loaded());
        EXPECT_EQ(QApplication::overrideCursor(), nullptr); // the busy pointer is gone
    });
}

// While the print service is asked, the screen is back in its own layout:
// the print layout lasts only while the window is recorded.
TEST_F(ChartBoth, ChartScreenIsBackInItsLayoutWhileThePrintServiceIsAsked)
{
    // Turning off the PDF path sends printing through the printer query and job sender set here.
    // The sender takes 1000 ms and then reports the job as taken.
    set_force_pdf(false);
    set_print_service_limit(5000);
    set_printer_query([] { return PrinterFacts{PrinterFacts::Lookup::Found, QStringLiteral("office"), "true", "3"}; });
    set_job_sender([](const QString&, const QString&, const QString&) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1000));
        return JobAnswer{JobAnswer::Outcome::Taken, 5, {}};
    });
    each([&](ChartScreen& f) {
        messages_.clear();
        QWidget* at_print = nullptr;
        QWidget* at_note = nullptr;
        // Fires 200 ms after the click starts, inside the sender's 1000 ms, and notes which
        // widgets lie at the print button's centre and the note's centre at that moment.
        QTimer::singleShot(200, &f, [&] {
            at_print = f.childAt(f.cmdprint->geometry().center());
            at_note = f.childAt(f.Label2[1]->geometry().center());
        });
        f.cmdprint->click();
        EXPECT_EQ(at_print, f.cmdprint);
        EXPECT_EQ(at_note, f.picover1);
        // A job reported as taken leads to no message here.
        EXPECT_TRUE(messages_.isEmpty()) << s(messages_.join(QLatin1Char('|')));
    });
    // The hooks are cleared so later tests print the usual way.
    set_printer_query({});
    set_job_sender({});
    set_print_service_limit(0);
}

// A printed chart is the screen's own drawing: its title, axis captions,
// amounts and years are text, the bars and lines are shapes, and no picture
// of the screen stands in for them.
TEST_F(ChartBoth, ChartPrintIsTextAndLinesNotAPicture)
{
    each([&](ChartScreen& f) {
        // Files from the earlier screen's print are subtracted so that only the new PDF is
        // checked.
        const QStringList before = QDir(out_.path()).entryList({"*.pdf"}, QDir::Files);
        f.cmdprint->click();
        QStringList pdfs = QDir(out_.path()).entryList({"*.pdf"}, QDir::Files);
        for (const QString& p : before)
            pdfs.removeOne(p);
        ASSERT_EQ(pdfs.size(), 1);
        const QString path = pdf_path(pdfs.front());
        const QString text = pdf_text(path);
        const Shown chart = shown(*f.grphsche);
        ASSERT_FALSE(chart.ylabels.isEmpty());
        // Title and rate are compared simplified because their on-screen texts carry runs of
        // blanks. The top axis label shows that the axis was printed as text.
        QStringList expected = {f.lbltitle->text().simplified(),
                                QStringLiteral("Amount($)"),
                                QStringLiteral("Year"),
                                f.lblrate->text().simplified(),
                                f.lblcurvalue->text(),
                                f.lbltotalvalue->text(),
                                QStringLiteral("2011"),
                                QStringLiteral("2013"),
                                chart.ylabels.last(),
                                QStringLiteral("The estimated distribution payments are before taxes.")};
        for (const QString& e : expected)
            EXPECT_TRUE(text.contains(e)) << s(e) << "\n" << s(text);
        // The covered button bar is left out.
        EXPECT_FALSE(text.contains(QLatin1String("Help"))) << s(text);
        // At most the small tiles of a bar's fill pattern.
        for (const QSize& image : pdf_images(path))
            EXPECT_TRUE(image.width() <= 16 && image.height() <= 16) << image.width() << "x" << image.height();
    });
}

// The help window is closed first so that the check sees the window this click opens.
TEST_F(ChartBoth, ChartHelpOpensTopicFour)
{
    each([](ChartScreen& f) {
        close_help();
        f.cmdhelp->click();
        ASSERT_NE(help_window(), nullptr);
        EXPECT_EQ(help_window()->source().fragment(), "topic4");
    });
}

TEST_F(ChartBoth, ChartPreviousUnloadsTheChart)
{
    each([](ChartScreen& f) {
        // The result screen beneath gets its default pointer back.
        QWidget& beneath = qobject_cast<frmcperi*>(&f) ? static_cast<QWidget&>(form<frmperio>())
                                                       : static_cast<QWidget&>(form<frmparti>());
        beneath.setCursor(Qt::WaitCursor);
        f.picprev_Click();
        EXPECT_FALSE(f.loaded());
        EXPECT_FALSE(f.isVisible());
        // Qt clears WA_SetCursor when a widget's cursor is unset, so a false result means the
        // screen beneath got its default pointer back.
        EXPECT_FALSE(beneath.testAttribute(Qt::WA_SetCursor));
    });
    // Clicking the Previous button unloads the chart just as picprev_Click does.
    each([](ChartScreen& f) {
        f.cmdprev->click();
        EXPECT_FALSE(f.loaded());
    });
}

// ---------------------------------------------------------------------------
// The component on its own

TEST(ChartComponent, DrawWithoutPointsShowsAnEmptyChart)
{
    // With no points, draw leaves a drawn chart with no series that still renders at 400 by 300.
    // Three points without values then give three bars of 0 and a range with a top above its
    // bottom.
    BarChart chart;
    chart.draw();
    EXPECT_TRUE(chart.drawn());
    EXPECT_TRUE(chart.chart()->series().isEmpty());
    chart.resize(400, 300);
    EXPECT_FALSE(chart.grab().isNull());

    // Asked for points but given no values: bars of height 0.
    chart.set_num_points(3);
    chart.draw();
    const Shown got = shown(chart);
    EXPECT_EQ(got.values, std::vector<double>({0, 0, 0}));
    EXPECT_GT(got.ymax, got.ymin);
}

// Dollar texts with thousands commas and outer blanks are read, while a text with a comma for
// decimals or an empty text is refused and the earlier maximum stays. With style 2, a top of
// 13,000 and 5 ticks, the labels step by 13,000 / 5 = 2,600, giving six labels for five intervals.
TEST(ChartComponent, AxisRangeFromMoneyTexts)
{
    BarChart chart;
    EXPECT_TRUE(chart.set_y_axis_max(QStringLiteral("$13,000")));
    EXPECT_TRUE(chart.set_y_axis_min(QStringLiteral("$0")));
    EXPECT_EQ(chart.y_axis_max(), 13000);
    EXPECT_EQ(chart.y_axis_min(), 0);
    EXPECT_TRUE(chart.set_y_axis_max(QStringLiteral(" $1,300,000 ")));
    EXPECT_EQ(chart.y_axis_max(), 1300000);
    EXPECT_FALSE(chart.set_y_axis_max(QStringLiteral("$13.000,00")));
    EXPECT_FALSE(chart.set_y_axis_max(QStringLiteral("")));
    EXPECT_EQ(chart.y_axis_max(), 1300000);

    chart.set_y_axis_style(2);
    chart.set_y_axis_max(QStringLiteral("$13,000"));
    chart.set_y_axis_ticks(5);
    chart.set_num_points(2);
    chart.set_current_point(1);
    chart.set_value(12345.67);
    chart.draw();
    const Shown got = shown(chart);
    EXPECT_EQ(got.ymin, 0);
    EXPECT_EQ(got.ymax, 13000);
    EXPECT_EQ(got.ylabels, QStringList({"$0", "$2,600", "$5,200", "$7,800", "$10,400", "$13,000"}));
}

// A value that is no number, or one far beyond the axis, never reaches the
// drawing as it is: no bar is given a length that a page cannot hold.
TEST(ChartComponent, BarsStayWithinReachOfTheAxis)
{
    // Huge values of both signs, infinity and NaN are drawn with style 0, which takes the range
    // from the values, and style 2, which uses the given top of 1. With a range of 0 to 1, each
    // bar must be finite and between -1 and 2.
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const std::vector<double> values = {1e21, -1e21, inf, nan, 0.5};
    for (int style : {0, 2}) { // the range from the values, and a given range
        SCOPED_TRACE(style);
        BarChart chart;
        chart.set_y_axis_style(style);
        chart.set_y_axis_max(1);
        chart.set_num_points(int(values.size()));
        for (std::size_t i = 0; i < values.size(); ++i) {
            chart.set_current_point(int(i) + 1);
            chart.set_value(values[i]);
        }
        chart.resize(400, 300);
        chart.draw();
        const Shown got = shown(chart);
        ASSERT_TRUE(std::isfinite(got.ymin) && std::isfinite(got.ymax));
        const double reach = got.ymax - got.ymin;
        for (double v : got.values) {
            EXPECT_TRUE(std::isfinite(v)) << v;
            EXPECT_LE(v, got.ymax + reach);
            EXPECT_GE(v, got.ymin - reach);
        }
        EXPECT_FALSE(chart.grab().isNull());
    }
}

// A top of 1 over 10 intervals steps by 0.10, and the labels show cents, so all 11 labels differ.
TEST(ChartComponent, SmallRangeKeepsDistinctAxisLabels)
{
    BarChart chart;
    chart.set_y_axis_style(2);
    chart.set_y_axis_max(1);
    chart.set_y_axis_ticks(10);
    chart.set_num_points(1);
    chart.draw();
    const Shown got = shown(chart);
    ASSERT_EQ(got.ylabels.size(), 11);
    EXPECT_EQ(got.ylabels[1], "$0.10");
    EXPECT_EQ(got.ylabels.back(), "$1.00");
}

TEST(ChartComponent, TwoSetsSideBySideUnderOneLabelEach)
{
    // The shape of the lump-sum chart: per rate, the value beside the balance.
    BarChart chart;
    // Automatic advance is off, so each value goes to the point and set chosen just before it.
    chart.set_auto_advance(0);
    chart.set_num_points(3);
    chart.set_num_sets(2);
    ASSERT_EQ(chart.num_sets(), 2);
    const double values[2][3] = {{11000, 12000, 13000}, {10000, 10000, 10000}};
    const char* const labels[3] = {" 5.48%", " 6.71%", " 7.85%"};
    for (int s = 1; s <= 2; ++s) {
        chart.set_current_set(s);
        for (int p = 1; p <= 3; ++p) {
            chart.set_current_point(p);
            chart.set_current_set(s);
            chart.set_value(values[s - 1][p - 1]);
            chart.set_label(QString::fromLatin1(labels[p - 1]));
        }
    }
    chart.draw();
    const Shown got = shown(chart);
    // The values are read back interleaved, point by point: each rate's value, then its balance.
    EXPECT_EQ(got.values, std::vector<double>({11000, 10000, 12000, 10000, 13000, 10000}));
    EXPECT_EQ(got.labels, QStringList({"5.48%", "6.71%", "7.85%"}));
    EXPECT_NE(got.colours[0], got.colours[1]); // the two sets told apart
    // Bars of the same set share a colour, so bar 0 and bar 2, both from set 1, match.
    EXPECT_EQ(got.colours[0], got.colours[2]);
    // Scaled to the values when no range is given.
    EXPECT_EQ(got.ymin, 0);
    EXPECT_GE(got.ymax, 13000);
}

TEST(ChartComponent, EmptyAndRepeatedLabelsKeepEveryBar)
{
    BarChart chart;
    chart.set_auto_advance(0);
    chart.set_num_points(5);
    // Blank labels and a repeated " 2011" must not merge or drop bars; all five keep their labels
    // in order.
    const char* const labels[5] = {" 2011", "", " 2013", "", " 2011"};
    for (int p = 1; p <= 5; ++p) {
        chart.set_current_point(p);
        chart.set_value(p * 100);
        chart.set_label(QString::fromLatin1(labels[p - 1]));
    }
    chart.draw();
    const Shown got = shown(chart);
    EXPECT_EQ(got.values.size(), 5u);
    EXPECT_EQ(got.labels, QStringList({"2011", "", "2013", "", "2011"}));
}

// value takes the set first and the point second. A new chart advances the point after each value,
// so three values fill points 1 to 3.
TEST(ChartComponent, CurrentPointAndAutomaticAdvance)
{
    BarChart chart;
    chart.set_num_points(3);
    // Automatic advance (on for a new chart): each value goes to the next point.
    chart.set_current_point(1);
    chart.set_value(10);
    chart.set_value(20);
    chart.set_value(30);
    EXPECT_EQ(chart.value(1, 1), 10);
    EXPECT_EQ(chart.value(1, 2), 20);
    EXPECT_EQ(chart.value(1, 3), 30);
    // Off: values go to the chosen point.
    chart.set_auto_advance(0);
    chart.set_current_point(2);
    chart.set_value(5);
    chart.set_label(QStringLiteral("x"));
    EXPECT_EQ(chart.value(1, 2), 5);
    EXPECT_EQ(chart.value(1, 3), 30);
    EXPECT_EQ(chart.label(2), "x");
    // Outside the chart: dropped.
    chart.set_current_point(4);
    chart.set_value(99);
    chart.set_label(QStringLiteral("y"));
    EXPECT_EQ(chart.value(1, 4), 0);
    EXPECT_EQ(chart.label(4), "");
    // Fewer points keep the values of the others; more points start empty.
    chart.set_num_points(2);
    chart.set_num_points(3);
    EXPECT_EQ(chart.value(1, 1), 10);
    EXPECT_EQ(chart.value(1, 3), 0);
    // Reset: a new chart.
    chart.draw();
    // reset empties the chart completely: no points, not drawn and no series.
    chart.reset();
    EXPECT_EQ(chart.num_points(), 0);
    EXPECT_FALSE(chart.drawn());
    EXPECT_TRUE(chart.chart()->series().isEmpty());
}

TEST(ChartComponent, ColoursAndPatternsTellBarsApart)
{
    // All sixteen palette colours differ pair by pair.
    for (int c = 0; c < 16; ++c)
        for (int d = c + 1; d < 16; ++d)
            EXPECT_NE(BarChart::palette_color(c), BarChart::palette_color(d)) << c << " " << d;
    // The first argument picks the palette colour and the second the pattern: pattern 0 is solid,
    // and pattern 6 keeps the colour but fills with a texture.
    EXPECT_EQ(BarChart::bar_brush(9, 0).style(), Qt::SolidPattern);
    EXPECT_EQ(BarChart::bar_brush(12, 6).color(), BarChart::palette_color(12));
    EXPECT_EQ(BarChart::bar_brush(12, 6).style(), Qt::TexturePattern);
    // Two patterns of one colour differ in their pixels.
    const QImage a = BarChart::bar_brush(9, 4).textureImage();
    const QImage b = BarChart::bar_brush(9, 3).textureImage();
    EXPECT_NE(a, b);
}

} // namespace
