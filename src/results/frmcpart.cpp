/*
 * Shows the partial lump sum result as a bar chart: a first bar for the lump sum, then one bar per
 * calendar year of table schedule. Above the chart are the figures ChartScreen shares, plus the
 * lump sum amount and its date. The constructor adds these labels and a two-entry legend, and
 * places every widget in twips. Form_Load must read the span first, since read_span fills rows_,
 * frstyear and numyears, which get_gdata and period_chart use. get_gdata fills chartvalue with
 * numyears + 1 values, and period_chart draws them.
 */
#include "results/frmcpart.h"

#include "core/codes.h"
#include "core/conversions.h"
#include "core/module1.h"
#include "frame/twips.h"
#include "results/bar_chart.h"
#include "core/chart_calc.h"
#include "core/schedule_store.h"

#include <QLabel>
#include <QPainter>

namespace {
const QString money = QStringLiteral("$###,###,##0.00");

// Looks of the bars: the partial lump sum, then the yearly payments.
constexpr int partial_colour = chart_colour::light_red;
// These looks serve both the legend squares and the bars, so the two always match.
constexpr int partial_pattern = chart_pattern::diagonal_cross_hatch;
constexpr int yearly_colour = chart_colour::light_blue;
constexpr int yearly_pattern = chart_pattern::solid;

// In the screen layout, piccover shrinks to a 30-twip square and picover1 spreads over the notes:
// 5280 to 6575 down covers the notes' 5300 to 6230. In the print layout, piccover spans 5860 to
// 7860 across, which covers the buttons at 5910 to 7845.
ChartScreen::Places places()
{
    ChartScreen::Places p;
    p.buttons = QRect(5910, 4730, 1935, 450);
    p.notes = QRect(360, 5300, 8175, 930);
    p.cover_screen = QRect(5830, 5270, 30, 30);
    p.cover1_screen = QRect(360, 5280, 8175, 1295);
    p.cover_print = QRect(5860, 4670, 2000, 600);
    p.cover1_print = QRect(360, 6240, 30, 30);
    return p;
}

QPixmap legend_square(QSize size, int colour, int pattern)
{
    QPixmap pm(size);
    pm.fill(Qt::white);
    QPainter p(&pm);
    p.setPen(QPen(Qt::black, 0));
    p.setBrush(BarChart::bar_brush(colour, pattern));
    // The pen of width 0 is cosmetic. Shrinking the rectangle by one pixel on the right and bottom
    // keeps the outline inside the pixmap.
    p.drawRect(QRect(QPoint(0, 0), size).adjusted(0, 0, -1, -1));
    return pm;
}
} // namespace

frmcpart::frmcpart(QWidget* parent) : ChartScreen(parent, places())
{
    setWindowTitle(QStringLiteral("OD/YX"));

    lblpartial = new QLabel(QStringLiteral("Partial Lump Sum Amount:"), this);
    lblpartial->setObjectName(QStringLiteral("lblpartial"));
    lblpartialvalue = new QLabel(this);
    lblpartialvalue->setObjectName(QStringLiteral("lblpartialvalue"));
    lblfirstdate = new QLabel(QStringLiteral("First Payment Date:"), this);
    lblfirstdate->setObjectName(QStringLiteral("lblfirstdate"));
    lblpartialdate = new QLabel(this);
    lblpartialdate->setObjectName(QStringLiteral("lblpartialdate"));
    // Matched to lblcurvalue so the lump sum figures look like the shared ones.
    for (QLabel* l : {lblpartialvalue, lblpartialdate}) {
        l->setFont(lblcurvalue->font());
        l->setPalette(lblcurvalue->palette());
    }

    lbltitle->setGeometry(tw_rect(120, 90, 8445, 360));
    lblcur->setGeometry(tw_rect(360, 500, 2000, 240));
    lblcurvalue->setGeometry(tw_rect(2380, 500, 1900, 240));
    lbltotal->setGeometry(tw_rect(360, 760, 2000, 240));
    lbltotalvalue->setGeometry(tw_rect(2380, 760, 1900, 240));
    lblpartial->setGeometry(tw_rect(4440, 500, 2200, 240));
    lblpartialvalue->setGeometry(tw_rect(6660, 500, 1900, 240));
    lblfirstdate->setGeometry(tw_rect(4440, 760, 2200, 240));
    lblpartialdate->setGeometry(tw_rect(6660, 760, 1900, 240));
    lblnumber->setGeometry(tw_rect(360, 1020, 4000, 240));
    lblperiod->setGeometry(tw_rect(4440, 1020, 4100, 240));
    place_chart(QRect(600, 1320, 7860, 2820));

    const int colours[2] = {partial_colour, yearly_colour};
    const int patterns[2] = {partial_pattern, yearly_pattern};
    const QString legend[2] = {QStringLiteral("  Partial Lump Sum"), QStringLiteral("  Periodic Payments")};
    const int lefts[2] = {1800, 4600};
    // Each square sits at its left edge, with its caption 180 twips to the right. This uses
    // Label1[0] and [1], leaving Label1[2] as the note under the chart.
    for (int i = 0; i < 2; ++i) {
        Shape2[i] = new QLabel(this);
        Shape2[i]->setObjectName(QStringLiteral("Shape2_%1").arg(i));
        Shape2[i]->setGeometry(tw_rect(lefts[i], 4400, 180, 180));
        Shape2[i]->setPixmap(legend_square(Shape2[i]->size(), colours[i], patterns[i]));
        Label1[i] = new QLabel(legend[i], this);
        Label1[i]->setObjectName(QStringLiteral("Label1_%1").arg(i));
        Label1[i]->setGeometry(tw_rect(lefts[i] + 180, 4370, 2000, 240));
    }
    lblrate->setGeometry(tw_rect(360, 4640, 5400, 240));
    Label1[2]->setGeometry(tw_rect(360, 4880, 5400, 400));
    get_cover(screen_layout);
}

void frmcpart::Form_Load()
{
    Module1& m = module1();
    m.set_form_size();
    apply_form_size();
    clear_figures();
    lblpartialvalue->clear();
    lblpartialdate->clear();
    get_cover(screen_layout);

    const Span span = read_span();
    frstdatetext = span.first;
    lastdatetext = span.last;

    if (m.method == method_code::partial_lump_sum) {
        const QString frstdate = tervik_field("frstdate").toString();
        lblpartialdate->setText(frstdate);
        lblpartialvalue->setText(fmt(tervik_field("partial").toDouble(), money));
        try_step([&] {
            const int comma = frstdate.indexOf(QLatin1Char(','));
            // The year is read as the four characters that start two places after the comma of a
            // "Month, Year" text. With no comma, indexOf gives -1 and the read starts at position
            // 1.
            partyear = to_int(frstdate.mid(comma + 2, 4));
        });
    }

    // Sized ahead so that chartvalue holds numyears + 1 values even when get_gdata does not get to
    // assign. A negative numyears still gives one element.
    chartvalue.resize(static_cast<std::size_t>(std::max(numyears, 0)) + 1);
    try_step([&] { get_gdata(); });
    try_step([&] { period_chart(); });

    show_figures(QStringLiteral("Number of Periodic Payments: "), span);

    const QString dtitle = tervik_field("dtitle").toString().trimmed();
    const QString dsubtitle = tervik_field("dsubtitle").toString().trimmed();
    // Only the separator differs per length of payment; any other value leaves the title as it
    // was.
    switch (paylength_from_value(tervik_field("paylength").toInt())) {
    case paylength_code::number_of_payments:
        set_title(dtitle + QStringLiteral(":  ") + dsubtitle);
        break;
    case paylength_code::dollar_amount:
        set_title(dtitle + QStringLiteral("-") + dsubtitle);
        break;
    case paylength_code::life_expectancy:
        set_title(dtitle + QStringLiteral(":") + dsubtitle + QStringLiteral(" (Over Life Expectancy)"));
        break;
    default:
        break;
    }
    unsetCursor();
}

void frmcpart::get_gdata()
{
    // The first bar is the partial lump sum; without one (a result other
    // than a partial lump sum) it stays empty.
    const double partial = module1().method == method_code::partial_lump_sum ? tervik_field("partial").toDouble() : 0.0;
    chartvalue = partial_chart_data(rows_, partial).values;
}

long frmcpart::y_max() const
{
    // The qualified name calls the free function from chart_calc rather than this member.
    return ::y_max(chartvalue);
}

void frmcpart::period_chart()
{
    // Labels: the partial lump sum as month/ year of its date, then the
    // years. Without a partial lump sum its bar has no label.
    std::vector<QString> labels;
    long top = 0;
    // With fewer than two years, no labels are made and top stays 0; draw_bars then draws the
    // chart empty.
    if (numyears >= 2) {
        if (module1().method == method_code::partial_lump_sum) {
            labels = partial_labels(lblpartialdate->text(), frstyear, numyears);
        } else {
            // The year labels are built from a text holding only frstyear after a comma, and the
            // first label is then emptied.
            labels = partial_labels(QStringLiteral(", ") + QString::number(frstyear), frstyear, numyears);
            labels[0].clear();
        }
        top = y_max();
    }
    // Point 1 is the lump sum bar; every later point takes the yearly look.
    draw_bars(numyears + 1, chartvalue, labels, top, [](int point) {
        return point == 1 ? BarLook{partial_colour, partial_pattern} : BarLook{yearly_colour, yearly_pattern};
    });
}
