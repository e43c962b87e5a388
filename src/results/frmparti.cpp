/*
 * Shows the result of a partial lump sum followed by periodic payments. The inputs held in
 * module1() go into labels, and get_value runs the schedule at the rate picked in cmbrate, filling
 * the figures and the grid through the ScheduleScreen base. Form_Load resets the failure state,
 * fills the dates and fixed figures, then calls get_value once; a failed first run makes the
 * screen go back through previous() after the load has returned. rateguard and the rate list's
 * focus hooks let may_reset_rate allow one reset per visit to the list.
 */
#include "results/frmparti.h"

#include "core/codes.h"
#include "frame/focus.h"
#include "frame/inputs.h"
#include "frame/frmmsg.h"
#include "frame/guard.h"
#include "core/module1.h"
#include "frame/twips.h"
#include "results/frmclaim.h"
#include "results/frmcpart.h"
#include "core/growth.h"
#include "results/result_common.h"

#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>

namespace {
const char* const life_note =
    "This projection is based upon your current life expectancy / joint life expectancy / minimum "
    "distribution and does not reflect the fact that under the Plan, your life expectancy will be "
    "recalculated annually.  The amount of your total annual distribution may vary significantly "
    "from the amounts of this projection due to this recalculation feature and market fluctuation.";

// Patterns read by fmt: money for the dollar figures, month_year for the two payment dates.
const QString money = QStringLiteral("$###,###,##0.00");
const QString month_year = QStringLiteral("mmmm, yyyy");

// Column widths: the header text measured, times the factor; the Year
// column keeps its designed width.
constexpr std::array<double, 7> grid_factors = {1, 0.55, 0.7, 1.5, 0.7, 1.7, 0};
// Applied to column 6 in the constructor; that column's entry in grid_factors is 0.
constexpr int year_column_twips = 700;

// The top of the schedule area (grid and cover).
constexpr int schedule_top = 3400;
} // namespace

// Label1 is not in screen order: index 6 is the second value's caption, 7 the partial amount's and
// 8 the second date's.
frmparti::frmparti(QWidget* parent)
    : ScheduleScreen(parent, Layout{schedule_top, 2420, 5280, 1815, "Arial Narrow", life_note})
{
    // Left column: balance, first date, partial amount, second date, number
    // of payments; right column: the two values, the fee, the total.
    add_captions(this, Label1,
                 {
                     {QStringLiteral("Current Account Balance:"), tw_rect(240, 920, 2400, 260)},
                     {QStringLiteral("First Payment Date:"), tw_rect(240, 1200, 2400, 260)},
                     {QStringLiteral("Number of Payments:"), tw_rect(240, 2040, 2400, 260)},
                     {QStringLiteral("Value of Account at First Distribution Payment:"), tw_rect(4200, 880, 2700, 420)},
                     {QStringLiteral("The Current Annual Fee:"), tw_rect(4200, 1760, 2700, 260)},
                     {QStringLiteral("Your Total Pay Back: "), tw_rect(4200, 2040, 2700, 260)},
                     {QStringLiteral("Value of Account at Second Distribution Payment:"), tw_rect(4200, 1320, 2700, 420)},
                     {QStringLiteral("Partial Lump Sum Amount:"), tw_rect(240, 1480, 2400, 260)},
                     {QStringLiteral("Second Payment Date:"), tw_rect(240, 1760, 2400, 260)},
                 });
    add_figures(this, {
                          {lblcurvalue, "lblcurvalue", tw_rect(2650, 920, 1500, 260)},
                          {lblfrstdate, "lblfrstdate", tw_rect(2650, 1200, 1500, 260)},
                          {lblpartial, "lblpartial", tw_rect(2650, 1480, 1500, 260)},
                          {lblscnddate, "lblscnddate", tw_rect(2650, 1760, 1500, 260)},
                          {lblpayments, "lblpayments", tw_rect(2650, 2040, 1500, 260)},
                          {lblstartvalue, "lblstartvalue", tw_rect(6950, 960, 1700, 260)},
                          {lblscndvalue, "lblscndvalue", tw_rect(6950, 1400, 1700, 260)},
                          {lblfee, "lblfee", tw_rect(6950, 1760, 1700, 260)},
                          {lbltotalvalue, "lbltotalvalue", tw_rect(6950, 2040, 1700, 260)},
                      });

    // The rate check puts the focus back in the list when it refuses a
    // typed rate: the list has the focus again, which clears the guard.
    screen_focus->add_input(
        cmbrate, [this] { cmbrate_GotFocus(); }, {},
        [this] {
            cmbrate_LostFocus();
            // Without this call rateguard would stay 1, because only cmbrate_GotFocus clears it,
            // and may_reset_rate would refuse the next reset while the user is still in the list.
            if (cmbrate->hasFocus())
                cmbrate_GotFocus();
        });

    // The grid and its header get their own Arial font, apart from the Arial Narrow passed in
    // Layout.
    QFont gf(QStringLiteral("Arial"));
    gf.setPointSizeF(8.25);
    grddist->setFont(gf);
    grddist->horizontalHeader()->setFont(gf);
    grddist->setColumnWidth(6, tw(year_column_twips));

    // This screen's Chart and Close carry access keys: Alt+C and Alt+O.
    Cmdnext->setText(QStringLiteral("   &Chart"));
    // The access key of Close is O, so it does not clash with the C of Chart.
    cmdclose->setText(QStringLiteral("Cl&ose"));

    // The picture button skips the year check that Cmdnext makes; see open_chart.
    on_click(Cmdnext, &QPushButton::clicked, this, [this] { Cmdnext_Click(); });
    on_click(pichart, &PictureButton::clicked, this, [this] { pichart_Click(); });
    on_click(cmdprint, &QPushButton::clicked, this, [this] { cmdprint_Click(); });
}

// Every showing starts from a clean state: failrate back to 100, no failure, an empty grid and an
// open rateguard, so nothing left from an earlier run decides this one.
void frmparti::Form_Load()
{
    Module1& m = module1();
    m.set_form_size();
    apply_form_size();
    failrate = 100;
    calcfail = false;
    gridfilled = 0;
    rateguard = 0;
    lastfailure = calc_failure::none;
    lblsub->setText(QStringLiteral("(Partial Lump Sum = Lump Sum Payment + ") + QStringLiteral("Remaining Paid ")
                    + m.get_freq_name() + QStringLiteral(")"));
    // The date and thismonth come together and are passed on to scenario_input in get_value.
    const first_payment first = first_payment_date(m.frstmonth, m.frstyear);
    frstpaydate = first.date;
    thismonth = first.thismonth;
    scndpaydate = second_payment_date(m.scndmonth, m.scndyear);
    lblfrstdate->setText(fmt(frstpaydate, month_year));
    lblscnddate->setText(fmt(scndpaydate, month_year));
    lblcurvalue->setText(fmt(m.curvalue, money));
    lblpartial->setText(fmt(m.partial, money));
    lblpayments->setText(plain_text(m.payments));
    // Figures of an earlier showing go.
    lblstartvalue->clear();
    lblscndvalue->clear();
    lbltotalvalue->clear();
    clean_schedule_grid(grddist);
    add_rate();
    lblfee->setText(fmt(m.fee, QStringLiteral("$##0")));
    // get_value sets lastfailure and, only for a dollar-amount payment length, calcfail.
    get_value();
    // A first calculation that made no schedule at all is a failed load as
    // well: the rate screen closes the screen.
    if (lastfailure != calc_failure::none)
        calcfail = true;
    if (calcfail) {
        // Should the rate screen not close the screen, it closes itself once
        // the load has returned.
        QTimer::singleShot(0, this, under_guard([this] { close_after_failure(); }));
    } else {
        // frmclaim is shown only after a load whose first run made a schedule.
        show_frmclaim();
    }
}

// The rate comes from the list's text, and refuse_failed_rate may stop the run before anything is
// computed. One busy pointer is shared by run_schedule and show_outcome. calcfail is taken from
// the result only for a dollar-amount payment length, where the number of payments is also shown
// again from m.payments; otherwise calcfail keeps its value. A missing result counts as no
// failure.
void frmparti::get_value()
{
    Module1& m = module1();
    currate = rate_from_text(cmbrate->currentText());
    if (refuse_failed_rate())
        return;
    BusyPointer busy;
    const std::optional<schedule_result> result =
        run_schedule(scenario_input(currate, first_payment{frstpaydate, thismonth}, scndpaydate), true, busy);
    if (result && m.paylength == paylength_code::dollar_amount) {
        calcfail = result->calcfail;
        lblpayments->setText(plain_text(m.payments));
    }
    lastfailure = result ? result->failure : calc_failure::none;
    show_outcome(busy);
}

// Fields for the report of this screen only; the fee goes in as a number, where frmperio passes
// the label's text.
void frmparti::add_own_fields(Recordset& t)
{
    const Module1& m = module1();
    t.set_field(QStringLiteral("dtitle"), QStringLiteral("Partial Lump Sum Payments"));
    t.set_field(QStringLiteral("dsubtitle"), QStringLiteral("Lump Sum  + Remaining Paid ") + m.get_freq_name());
    t.set_field(QStringLiteral("scnddate"), lblscnddate->text());
    t.set_field(QStringLiteral("scndvalue"), m.scndvalue);
    t.set_field(QStringLiteral("partial"), m.partial);
    t.set_field(QStringLiteral("fee"), m.fee); // the number, 80
}

void frmparti::show_figures()
{
    const Module1& m = module1();
    lblstartvalue->setText(fmt(m.startvalue, money));
    lblscndvalue->setText(fmt(m.scndvalue, money));
    lbltotalvalue->setText(fmt(m.totalvalue, money));
    lblpayments->setText(plain_text(m.payments));
}

// Only lblscndvalue is cleared; no other label is touched here.
void frmparti::clear_failed_figures()
{
    lblscndvalue->clear();
}

void frmparti::set_grid_widths()
{
    set_schedule_grid_widths(grddist, grid_factors);
}

// The first call after the list got the focus returns true and sets rateguard to 1; a second call
// before the next cmbrate_GotFocus returns false.
bool frmparti::may_reset_rate()
{
    // Once until the list gets the focus again.
    if (rateguard != 0)
        return false;
    rateguard = 1;
    return true;
}

// When guarded reports that get_value did not finish, the fault state is shown and nothing else
// happens. After a run that set calcfail, the focus moves to Previous and its click is posted. The
// check inside drops the click if the screen was closed or the failure cleared in the meantime.
void frmparti::cmbrate_Click()
{
    if (!guarded([this] { get_value(); })) {
        show_fault_state();
        return;
    }
    if (calcfail) {
        // Previous is pressed for the participant once this choice has been
        // handled.
        cmdprev->setFocus();
        QTimer::singleShot(0, this, [this] {
            if (loaded() && calcfail)
                cmdprev->click();
        });
    }
}

void frmparti::cmbrate_GotFocus()
{
    rateguard = 0;
}

// check_years goes to may_chart: true from the Chart button, false from the picture. A refusal
// leaves the screen as it is.
void frmparti::open_chart(bool check_years)
{
    if (!may_chart(check_years))
        return;
    BusyPointer busy;
    form<frmcpart>().show_screen();
}

void frmparti::Cmdnext_Click()
{
    open_chart(true);
}

void frmparti::pichart_Click()
{
    open_chart(false);
}

void frmparti::cmdprint_Click()
{
    print_with_schedule(QStringLiteral("partial.rpt"));
}

// Runs from the timer posted by Form_Load. The screen may already be gone or the failure cleared
// by then, so both are checked again before going back.
void frmparti::close_after_failure()
{
    if (loaded() && calcfail)
        previous();
}
