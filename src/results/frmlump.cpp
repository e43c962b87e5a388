/*
 * Shows the lump sum result: the balance, the first payment date, the fee, and the value of the
 * account at the payment date for the rate picked in the rate list. A chart sets that value
 * against the current balance for every rate in module1().rates. Form_Load fills the rate list
 * before get_value, which reads the picked rate, computes the value, shows it and writes the
 * figures into the first row of table tervik. The chart is drawn after the value, and the
 * disclaimer then opens modally. Picking another rate reruns get_value.
 */
#include "results/frmlump.h"

#include "frame/close_all.h"
#include "frame/guard.h"
#include "frame/help.h"
#include "frame/images.h"
#include "frame/inputs.h"
#include "core/module1.h"
#include "frame/screen_ui.h"
#include "frame/twips.h"
#include "results/bar_chart.h"
#include "core/chart_calc.h"
#include "results/frmclaim.h"
#include "core/growth.h"
#include "results/result_common.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QResizeEvent>

namespace {
const QString money = QStringLiteral("$###,###,##0.00");
const QString axis_money = QStringLiteral("$###,###,##0");
} // namespace

// Set colours 1 and 2 of the chart serve both the legend squares and the bars, so the two stay
// matched.
int frmlump::value_colour()
{
    return BarChart::default_set_color(1);
}

int frmlump::balance_colour()
{
    return BarChart::default_set_color(2);
}

frmlump::frmlump(QWidget* parent) : Screen(parent)
{
    style_screen(this);
    lbltitle = result_ui::title_label(this);
    lblsub = result_ui::subtitle_label(this, QStringLiteral("Arial"));

    add_captions(this, Label1,
                 {
                     {QStringLiteral("Current Account Balance:"), tw_rect(240, 1000, 2100, 280)},
                     {QStringLiteral("First Payment Date:"), tw_rect(240, 1330, 2100, 280)},
                     {QStringLiteral("The Current Annual Fee:"), tw_rect(240, 1660, 2100, 280)},
                     {QStringLiteral("Value of Account at Commencement of Distribution Payment:"), tw_rect(4200, 880, 2700, 660)},
                     {QStringLiteral("Your Total Pay-Back: "), tw_rect(4200, 1660, 2700, 280)},
                 });
    add_figures(this, {
                          {lblcurvalue, "lblcurvalue", tw_rect(2350, 1000, 1800, 280)},
                          {lblfrstdate, "lblfrstdate", tw_rect(2350, 1330, 1800, 280)},
                          {lblfee, "lblfee", tw_rect(2350, 1660, 1800, 280)},
                          {lblstartvalue, "lblstartvalue", tw_rect(6950, 1070, 1700, 280)},
                          {lbltotalvalue, "lbltotalvalue", tw_rect(6950, 1660, 1700, 280)},
                      });

    Frame1 = new QGroupBox(QStringLiteral("Annual Rate of Return"), this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    Frame1->setGeometry(tw_rect(240, 2100, 2600, 850));
    cmbrate = make_rate_list(Frame1);
    cmbrate->setGeometry(tw_rect(240, 330, 2100, 380));
    // QComboBox::activated fires on a user's pick, not when the list is filled in code.
    connect(cmbrate, &QComboBox::activated, this, [this](int) { cmbrate_Click(); });

    // The legend, beside the rate box.
    const QString legend[2] = {QStringLiteral("Total Pay Back (including  interest)"),
                               QStringLiteral("Current Account Balance")};
    const int legend_colour[2] = {value_colour(), balance_colour()};
    for (int i = 0; i < 2; ++i) {
        // Each square sits 30 twips below its caption's top, at 2330 and 2690.
        const int top = 2300 + i * 360;
        shplegend[i] = new QFrame(this);
        shplegend[i]->setObjectName(QStringLiteral("shplegend%1").arg(i));
        shplegend[i]->setFrameShape(QFrame::Box);
        shplegend[i]->setAutoFillBackground(true);
        QPalette sp = shplegend[i]->palette();
        sp.setColor(QPalette::Window, BarChart::palette_color(legend_colour[i]));
        sp.setColor(QPalette::WindowText, Qt::black);
        shplegend[i]->setPalette(sp);
        shplegend[i]->setGeometry(tw_rect(3200, top + 30, 200, 200));
        lbllegend[i] = caption_label(this, legend[i], tw_rect(3500, top, 3400, 260), false);
        lbllegend[i]->setObjectName(QStringLiteral("lbllegend%1").arg(i));
    }

    grphlump = new BarChart(this);
    grphlump->setObjectName(QStringLiteral("grphlump"));
    grphlump->setGeometry(tw_rect(120, 3100, 6850, 3550));

    // The panel: Previous, Help, Print, Close.
    ButtonPanel panel = make_button_panel(this, tw_rect(7100, 3300, 1400, 2500), false);
    picnewmnu = panel.picnewmnu;
    cmdprev = panel.cmdprev;
    picprev = panel.picprev;
    cmdhelp = panel.cmdhelp;
    cmdprint = insert_panel_button(panel, QStringLiteral("Print"), "cmdprint", panel.cmdclose);
    cmdclose = panel.cmdclose;

    on_click(cmdprev, &QPushButton::clicked, this, [this] { cmdprev_Click(); });
    // The text and picture Previous buttons share one handler.
    on_click(picprev, &PictureButton::clicked, this, [this] { cmdprev_Click(); });
    on_click(cmdhelp, &QPushButton::clicked, this, [this] { cmdhelp_Click(); });
    on_click(cmdprint, &QPushButton::clicked, this, [this] { cmdprint_Click(); });
    on_click(cmdclose, &QPushButton::clicked, this, [this] { cmdclose_Click(); });
}

void frmlump::Form_Load()
{
    Module1& m = module1();
    m.set_form_size();
    apply_form_size();
    lblsub->setText(QStringLiteral("(Lump Sum Payment)"));
    frstpaydate = first_payment_date(m.frstmonth, m.frstyear).date;
    lblfrstdate->setText(fmt(frstpaydate, QStringLiteral("mmmm, yyyy")));
    lblcurvalue->setText(fmt(m.curvalue, money));
    // Must come before get_value, which reads the current text of the filled rate list.
    add_rate();
    lblfee->setText(fmt(m.fee, QStringLiteral("$##0")));
    get_value();
    // The chart fits its labels to its size: let it know the size it is
    // shown at before it draws (a hidden widget gets its size only when
    // shown).
    if (grphlump->testAttribute(Qt::WA_PendingResizeEvent)) {
        QResizeEvent resized(grphlump->size(), QSize());
        QCoreApplication::sendEvent(grphlump, &resized);
    }
    get_chart();
    // Blocks until the disclaimer's OK, with the figures and chart already in place behind it.
    show_frmclaim();
}

void frmlump::add_rate()
{
    fill_rate_list(cmbrate, module1().rates);
}

void frmlump::get_value()
{
    Module1& m = module1();
    BusyPointer busy;
    const double r = rate_from_text(cmbrate->currentText());
    // Rounded to cents before it is shown and stored, so the label and tervik hold the same
    // figure.
    m.startvalue = round_cents(get_startvalue(r));
    lblstartvalue->setText(fmt(m.startvalue, money));
    // A lump sum pays back the value at the payment date.
    lbltotalvalue->setText(lblstartvalue->text());
    add_table();
    // Turned back on here because cmbrate_Click turns it off when get_value fails.
    cmdprint->setEnabled(true);
}

double frmlump::get_startvalue(double r) const
{
    const Module1& m = module1();
    // The value depends on the rate, the first payment date, the balance and the fee; y_max and
    // get_chart call this for every listed rate.
    return lump_sum_value(r, frstpaydate, m.curvalue, m.fee);
}

void frmlump::add_table()
{
    Module1& m = module1();
    // Edits the first row of tervik. The date, total, rate and fee go in as the texts shown, not
    // as numbers.
    Recordset& t = *m.rstervik;
    t.move_first();
    t.edit();
    t.set_field(QStringLiteral("curvalue"), m.curvalue);
    t.set_field(QStringLiteral("startvalue"), m.startvalue);
    t.set_field(QStringLiteral("frstdate"), lblfrstdate->text());
    t.set_field(QStringLiteral("payments"), m.payments);
    t.set_field(QStringLiteral("totalvalue"), lbltotalvalue->text());
    t.set_field(QStringLiteral("rate"), cmbrate->currentText());
    t.set_field(QStringLiteral("fee"), lblfee->text());
    t.update();
}

double frmlump::y_max() const
{
    std::vector<double> values;
    for (double r : module1().rates)
        values.push_back(get_startvalue(r));
    // lump_y_max gets the value at each listed rate together with the current balance.
    return lump_y_max(values, module1().curvalue);
}

double frmlump::y_min() const
{
    return 0;
}

void frmlump::get_chart()
{
    const Module1& m = module1();
    const int n = static_cast<int>(m.rates.size());
    BarChart& g = *grphlump;
    g.reset(); // a new chart on every load
    g.set_y_axis_style(chart_scale::given_range);
    g.set_y_axis_max(fmt(y_max(), axis_money));
    g.set_y_axis_min(fmt(y_min(), axis_money));
    g.set_auto_advance(0);
    // One rate gives one set of two points; several rates give one point per rate in two sets.
    // Three rates, for example, make three points, with set 1 the values and set 2 the balance
    // repeated.
    g.set_num_points(n == 1 ? 2 : n);
    g.set_graph_type(chart_type::bars_2d);
    g.set_graph_style(0);
    g.set_foreground_color(chart_colour::black);
    g.set_grid_style(chart_grid::horizontal);
    g.set_labels_shown(1);
    g.set_tick_marks(1);
    g.set_tick_every(1);
    // The count of axis ticks and the axis side are set only when there are several rates.
    if (n != 1)
        g.set_y_axis_ticks(5);
    g.set_label_every(1);
    if (n != 1)
        g.set_y_axis_position(chart_axis_side::left);
    g.set_num_sets(n == 1 ? 1 : 2);

    if (n == 1) {
        // Two bars of one set: the value at the payment date under the
        // rate's label, then the balance without a label, each in its
        // legend colour.
        const int points = g.num_points();
        for (int p = 1; p <= points; ++p) {
            g.set_current_point(p);
            if (p == 1) {
                // With an empty rate list, n is 0 and the other branch runs, so no points are set.
                g.set_value(get_startvalue(m.rates[0]));
                g.set_color(value_colour());
                g.set_label(num_text(m.rates[0]) + QStringLiteral("%"));
            } else {
                g.set_value(m.curvalue);
                g.set_color(balance_colour());
            }
        }
    } else {
        const int sets = g.num_sets();
        for (int s = 1; s <= sets; ++s) {
            g.set_current_set(s);
            for (int p = 1; p <= n; ++p) {
                g.set_current_point(p);
                g.set_current_set(s);
                const double rate = m.rates[static_cast<size_t>(p - 1)];
                g.set_value(s == 1 ? get_startvalue(rate) : m.curvalue);
                g.set_color(s == 1 ? value_colour() : balance_colour());
                // Each set labels every point with its rate and a percent sign; in the one-rate
                // case, the balance bar has no label.
                g.set_label(num_text(rate) + QStringLiteral("%"));
            }
        }
    }
    // Drawing is asked for only after every value, colour and label is set.
    g.set_draw_mode(chart_draw::draw);
}

void frmlump::cmbrate_Click()
{
    // guarded reports whether get_value ran through.
    if (!guarded([this] { get_value(); })) {
        // No figure of a rate whose result could not be written, and no
        // printout of the summary row it left as it was.
        lblstartvalue->clear();
        lbltotalvalue->clear();
        cmdprint->setEnabled(false);
    }
}

void frmlump::cmdprev_Click()
{
    // Unloads this screen before showing screen frmdrate.
    unload();
    screens::show_named(screen_id::frmdrate);
}

void frmlump::cmdprint_Click()
{
    print_result_reports({QStringLiteral("lumpsum.rpt")});
}

void frmlump::cmdhelp_Click()
{
    show_help(module1().helpfile, help_topic::results);
}

void frmlump::cmdclose_Click()
{
    // Close shuts every screen through close_all.
    close_all();
}
