/*
 * Shows the result of periodic payments. Form_Load shows the inputs from module1(), then get_value
 * runs the schedule at the rate in cmbrate, and show_figures fills the computed figures through
 * the ScheduleScreen base. A run that sets calcfail closes the screen once it is displayed, and
 * Form_Unload then brings the rate screen frmdrate back. The picnewmnu panel becomes a Tab stop
 * only after such a run and closes the screen the same way. Chart and the picture both open
 * frmcperi with the year check.
 */
#include "results/frmperio.h"

#include "core/codes.h"
#include "frame/inputs.h"
#include "frame/frmmsg.h"
#include "frame/guard.h"
#include "core/module1.h"
#include "frame/twips.h"
#include "results/frmclaim.h"
#include "results/frmcperi.h"
#include "core/growth.h"
#include "core/notes.h"
#include "results/result_common.h"

#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>

namespace {
const QString money = QStringLiteral("$###,###,##0.00");

// Passed to apply_form_size in Form_Load; frmparti calls it without a height.
constexpr int screen_height_twips = 7200;
} // namespace

// Six captions and six figure labels; there is no partial amount and no second date.
frmperio::frmperio(QWidget* parent)
    : ScheduleScreen(parent, Layout{3300, 2250, 5200, 1850, "Arial", notes::life_schedule})
{
    add_captions(this, Label1,
                 {
                     {QStringLiteral("Current Account Balance:"), tw_rect(240, 1000, 2100, 280)},
                     {QStringLiteral("First Payment Date:"), tw_rect(240, 1330, 2100, 280)},
                     {QStringLiteral("Number of Payments:"), tw_rect(240, 1660, 2100, 280)},
                     {QStringLiteral("Value of Account at Commencement of Distribution Payment:"), tw_rect(4200, 820, 2750, 620)},
                     {QStringLiteral("The Current Annual Fee:"), tw_rect(4200, 1480, 2750, 280)},
                     {QStringLiteral("Your Total Pay Back: "), tw_rect(4200, 1800, 2750, 280)},
                 });
    add_figures(this, {
                          {lblcurvalue, "lblcurvalue", tw_rect(2350, 1000, 1800, 280)},
                          {lblfrstdate, "lblfrstdate", tw_rect(2350, 1330, 1800, 280)},
                          {lblpayments, "lblpayments", tw_rect(2350, 1660, 1800, 280)},
                          {lblstartvalue, "lblstartvalue", tw_rect(6950, 1020, 1700, 280)},
                          {lblfee, "lblfee", tw_rect(6950, 1480, 1700, 280)},
                          {lbltotalvalue, "lbltotalvalue", tw_rect(6950, 1800, 1700, 280)},
                      });

    on_click(Cmdnext, &QPushButton::clicked, this, [this] { Cmdnext_Click(); });
    // The picture shares Cmdnext's handler, so it also makes the year check.
    on_click(pichart, &PictureButton::clicked, this, [this] { Cmdnext_Click(); });
    on_click(cmdprint, &QPushButton::clicked, this, [this] { cmdprint_Click(); });
}

void frmperio::Form_Load()
{
    Module1& m = module1();
    m.set_form_size();
    apply_form_size(screen_height_twips);
    failrate = 100;
    gridfilled = 0;
    calcfail = false;
    lastfailure = calc_failure::none;
    lblsub->setText(QStringLiteral("(Periodic Payments - ") + m.get_freq_name() + QStringLiteral(")"));
    const first_payment first = first_payment_date(m.frstmonth, m.frstyear);
    frstpaydate = first.date;
    thismonth = first.thismonth;
    lblfrstdate->setText(fmt(frstpaydate, QStringLiteral("mmmm, yyyy")));
    lblcurvalue->setText(fmt(m.curvalue, money));
    lblpayments->setText(plain_text(m.payments));
    // Figures of an earlier showing go.
    lblstartvalue->clear();
    lbltotalvalue->clear();
    clean_grid();
    set_grid_widths();
    add_rate();
    lblfee->setText(fmt(m.fee, QStringLiteral("$##0")));
    get_value();
    // A failure that did not set calcfail leaves the screen open and does not show frmclaim.
    if (calcfail) {
        // The life-expectancy message has been shown: once the screen is
        // displayed it closes and the rate screen comes back.
        QTimer::singleShot(0, this, under_guard([this] { close_after_failure(); }));
    } else if (lastfailure == calc_failure::none) {
        show_frmclaim();
    }
}

// Closing returns to the rate screen only after a run that set calcfail; close_after_failure
// reaches this through unload().
void frmperio::Form_Unload()
{
    if (calcfail)
        screens::show_named(screen_id::frmdrate);
}

void frmperio::get_value()
{
    Module1& m = module1();
    currate = rate_from_text(cmbrate->currentText());
    // When refuse_failed_rate stops the run, calcfail keeps its earlier value, and the focus
    // policy below still follows it.
    if (!refuse_failed_rate()) {
        BusyPointer busy;
        const std::optional<schedule_result> result =
            run_schedule(scenario_input(currate, first_payment{frstpaydate, thismonth}), false, busy);
        if (result && m.paylength == paylength_code::dollar_amount) {
            calcfail = result->calcfail;
            lblpayments->setText(plain_text(m.payments));
        }
        lastfailure = result ? result->failure : calc_failure::none;
        show_outcome(busy);
    }
    // After a failed schedule the Tab key reaches the panel, which closes
    // the screen; otherwise the panel is no stop.
    picnewmnu->setFocusPolicy(calcfail ? Qt::TabFocus : Qt::NoFocus);
}

void frmperio::show_figures()
{
    const Module1& m = module1();
    lblstartvalue->setText(fmt(m.startvalue, money));
    lbltotalvalue->setText(fmt(m.totalvalue, money));
    lblpayments->setText(plain_text(m.payments));
}

void frmperio::add_own_fields(Recordset& t)
{
    t.set_field(QStringLiteral("dtitle"), QStringLiteral("Periodic Payments - ") + module1().get_freq_name());
    t.set_field(QStringLiteral("fee"), lblfee->text()); // the text, "$80"
}

// may_chart(true) checks the years before frmcperi is shown; a refusal leaves this screen as it
// is.
void frmperio::chart()
{
    if (may_chart(true))
        form<frmcperi>().show_screen();
}

void frmperio::Cmdnext_Click()
{
    chart();
}

void frmperio::cmdprint_Click()
{
    print_with_schedule(QStringLiteral("periodic.rpt"));
}

void frmperio::close_after_failure()
{
    if (loaded() && calcfail)
        unload(); // the unload brings the rate screen back
}

// Tab reaches the panel only after get_value gave it the Tab focus policy on a failed run.
// calcfail is checked again in case the focus arrives by other means.
void frmperio::picnewmnu_GotFocus()
{
    if (calcfail)
        guarded([this] { close_after_failure(); });
}
