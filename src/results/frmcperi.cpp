/*
 * Shows the periodic payments result as one bar per calendar year of table schedule, under the
 * figures ChartScreen shares. The constructor only places the shared widgets. Form_Load reads the
 * span into rows_ and the years, sums each year into yeartotal through get_gdata and draws it with
 * period_chart. It then fills in the figures and the title.
 */
#include "results/frmcperi.h"

#include "core/codes.h"
#include "core/conversions.h"
#include "core/module1.h"
#include "frame/twips.h"
#include "results/bar_chart.h"
#include "core/chart_calc.h"
#include "core/schedule_store.h"

#include <QLabel>

namespace {
const QString money = QStringLiteral("$###,###,##0.00");

// Here picover1's screen cover is exactly the notes rectangle. The print cover for the buttons
// reaches from 5880 to 7935 across, past their 5940 to 7875.
ChartScreen::Places places()
{
    ChartScreen::Places p;
    p.buttons = QRect(5940, 4790, 1935, 450);
    p.notes = QRect(480, 5360, 8055, 1020);
    p.cover_screen = QRect(5860, 4680, 30, 30);
    p.cover1_screen = QRect(480, 5360, 8055, 1020);
    p.cover_print = QRect(5880, 4730, 2055, 620);
    p.cover1_print = QRect(480, 6480, 30, 30);
    return p;
}
} // namespace

frmcperi::frmcperi(QWidget* parent) : ChartScreen(parent, places())
{
    lbltitle->setGeometry(tw_rect(240, 90, 8205, 360));
    lblcur->setGeometry(tw_rect(480, 520, 2000, 240));
    lblcurvalue->setGeometry(tw_rect(2500, 520, 1900, 240));
    lbltotal->setGeometry(tw_rect(480, 790, 2000, 240));
    lbltotalvalue->setGeometry(tw_rect(2500, 790, 1900, 240));
    lblnumber->setGeometry(tw_rect(4560, 520, 3900, 240));
    lblperiod->setGeometry(tw_rect(4560, 790, 3900, 240));
    place_chart(QRect(600, 1140, 7860, 3120));
    lblrate->setGeometry(tw_rect(480, 4560, 5300, 240));
    Label1[2]->setGeometry(tw_rect(480, 4830, 5300, 480));
}

void frmcperi::Form_Load()
{
    Module1& m = module1();
    m.set_form_size();
    apply_form_size();
    clear_figures();
    get_cover(screen_layout);

    // The years of the schedule, its first and last month and the number of
    // payments.
    const Span span = read_span();
    // One element per year, without the extra first element that the partial lump sum chart has.
    yeartotal.resize(static_cast<std::size_t>(std::max(numyears, 0)));
    try_step([&] { get_gdata(); });
    try_step([&] { period_chart(); });

    show_figures(QStringLiteral("Number of Payments: "), span);
    const QString dtitle = tervik_field("dtitle").toString();
    switch (paylength_from_value(tervik_field("paylength").toInt())) {
    case paylength_code::number_of_payments:
    case paylength_code::dollar_amount:
        set_title(dtitle);
        break;
    case paylength_code::life_expectancy:
        set_title(dtitle + QStringLiteral(" (Over Life Expectancy)"));
        break;
    default:
        break;
    }
    unsetCursor();
}

void frmcperi::get_gdata()
{
    yeartotal = periodic_chart_data(rows_).values;
}

long frmcperi::y_max() const
{
    return ::y_max(yeartotal);
}

void frmcperi::period_chart()
{
    std::vector<QString> labels;
    long top = 0;
    // Fewer than two years leave labels empty and top at 0, so draw_bars draws an empty chart.
    if (numyears >= 2) {
        labels = periodic_labels(frstyear, numyears);
        top = y_max();
    }
    // Every bar has the same look, so the point number is ignored.
    draw_bars(numyears, yeartotal, labels, top, [](int) {
        return BarLook{chart_colour::light_blue, chart_pattern::downward_diagonals};
    });
}
