#include "results/frmparti.h"

#include "frame/clicklabel.h"
#include "frame/close_all.h"
#include "frame/frmmsg.h"
#include "frame/help.h"
#include "frame/images.h"
#include "frame/module1.h"
#include "frame/twips.h"
#include "results/frmclaim.h"
#include "results/frmcpart.h"
#include "results/growth.h"
#include "results/result_common.h"
#include "results/schedule_store.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QTableWidget>
#include <QTimer>

namespace {
using result_ui::caption_label;
using result_ui::menu_button;
using result_ui::value_label;

const char* const life_note =
    "This projection is based upon your current life expectancy / joint life expectancy / minimum "
    "distribution and does not reflect the fact that under the Plan, your life expectancy will be "
    "recalculated annually.  The amount of your total annual distribution may vary significantly "
    "from the amounts of this projection due to this recalculation feature and market fluctuation.";

const QString money = QStringLiteral("$###,###,##0.00");
const QString month_year = QStringLiteral("mmmm, yyyy");

// Column widths: the header text measured, times the factor; the Year
// column keeps its designed width.
constexpr std::array<double, 7> grid_factors = {1, 0.55, 0.7, 1.5, 0.7, 1.7, 0};
constexpr int year_column_twips = 700;

// The top of the schedule area (grid and cover).
constexpr int schedule_top = 3400;
} // namespace

frmparti::frmparti(QWidget* parent) : Screen(parent)
{
    result_ui::style_result_screen(this);
    lbltitle = result_ui::title_label(this);
    lblsub = result_ui::subtitle_label(this, QStringLiteral("Arial Narrow"));

    const QString captions[9] = {QStringLiteral("Current Account Balance:"),
                                 QStringLiteral("First Payment Date:"),
                                 QStringLiteral("Number of Payments:"),
                                 QStringLiteral("Value of Account at First Distribution Payment:"),
                                 QStringLiteral("The Current Annual Fee:"),
                                 QStringLiteral("Your Total Pay Back: "),
                                 QStringLiteral("Value of Account at Second Distribution Payment:"),
                                 QStringLiteral("Partial Lump Sum Amount:"),
                                 QStringLiteral("Second Payment Date:")};
    // Left column: balance, first date, partial amount, second date, number
    // of payments; right column: the two values, the fee, the total.
    const QRect caption_rects[9] = {
        tw_rect(240, 920, 2400, 260),  tw_rect(240, 1200, 2400, 260), tw_rect(240, 2040, 2400, 260),
        tw_rect(4200, 880, 2700, 420), tw_rect(4200, 1760, 2700, 260), tw_rect(4200, 2040, 2700, 260),
        tw_rect(4200, 1320, 2700, 420), tw_rect(240, 1480, 2400, 260), tw_rect(240, 1760, 2400, 260)};
    for (int i = 0; i < 9; ++i) {
        Label1[i] = caption_label(this, captions[i], caption_rects[i]);
        Label1[i]->setObjectName(QStringLiteral("Label1_%1").arg(i));
    }
    lblcurvalue = value_label(this, "lblcurvalue", tw_rect(2650, 920, 1500, 260));
    lblfrstdate = value_label(this, "lblfrstdate", tw_rect(2650, 1200, 1500, 260));
    lblpartial = value_label(this, "lblpartial", tw_rect(2650, 1480, 1500, 260));
    lblscnddate = value_label(this, "lblscnddate", tw_rect(2650, 1760, 1500, 260));
    lblpayments = value_label(this, "lblpayments", tw_rect(2650, 2040, 1500, 260));
    lblstartvalue = value_label(this, "lblstartvalue", tw_rect(6950, 960, 1700, 260));
    lblscndvalue = value_label(this, "lblscndvalue", tw_rect(6950, 1400, 1700, 260));
    lblfee = value_label(this, "lblfee", tw_rect(6950, 1760, 1700, 260));
    lbltotalvalue = value_label(this, "lbltotalvalue", tw_rect(6950, 2040, 1700, 260));

    Frame1 = new QGroupBox(QStringLiteral("Annual Rate of Return"), this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    Frame1->setGeometry(tw_rect(240, 2420, 2600, 850));
    cmbrate = make_rate_list(Frame1);
    cmbrate->setGeometry(tw_rect(240, 330, 2100, 380));
    connect(cmbrate, &QComboBox::activated, this, [this](int) { cmbrate_Click(); });
    on_focus_in(cmbrate, [this] { cmbrate_GotFocus(); });
    on_focus_out(cmbrate, [this] { cmbrate_LostFocus(); });

    grddist = make_schedule_grid(this);
    QFont gf(QStringLiteral("Arial"));
    gf.setPointSizeF(8.25);
    grddist->setFont(gf);
    grddist->horizontalHeader()->setFont(gf);
    grddist->setColumnWidth(6, tw(year_column_twips));
    grddist->setGeometry(tw(20), tw(schedule_top), tw(6900), tw(2175));

    lblnote[1] = caption_label(this, QStringLiteral("Note:"), tw_rect(60, 5280, 560, 260));
    lblnote[1]->setObjectName(QStringLiteral("lblnote1"));
    lblnote[0] = new QLabel(QString::fromLatin1(life_note), this);
    lblnote[0]->setObjectName(QStringLiteral("lblnote0"));
    QFont nf(QStringLiteral("Arial Narrow"));
    nf.setPointSizeF(8);
    lblnote[0]->setFont(nf);
    lblnote[0]->setWordWrap(true);
    lblnote[0]->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    lblnote[0]->setGeometry(tw_rect(620, 5280, 6300, 760));

    picover = result_ui::cover_frame(this);

    picnewmnu = new QFrame(this);
    picnewmnu->setObjectName(QStringLiteral("picnewmnu"));
    picnewmnu->setGeometry(tw_rect(7100, schedule_top, 1400, 3050));
    cmdprev = menu_button(picnewmnu, QString(), "cmdprev", 0);
    cmdprev->setToolTip(QStringLiteral("Previous"));
    cmdprev->setAccessibleName(QStringLiteral("Previous"));
    picprev = new ClickLabel(cmdprev);
    picprev->setObjectName(QStringLiteral("picprev"));
    picprev->setGeometry(tw_rect(330, 45, 540, 360));
    picprev->setPixmap(hand_left_image(picprev->size()));
    Cmdnext = menu_button(picnewmnu, QStringLiteral("   &Chart"), "Cmdnext", 560);
    pichart = new ClickLabel(Cmdnext);
    pichart->setObjectName(QStringLiteral("pichart"));
    pichart->setGeometry(tw_rect(90, 90, 300, 270));
    pichart->setPixmap(chart_image(pichart->size()));
    cmdprint = menu_button(picnewmnu, QStringLiteral("Print"), "cmdprint", 1120);
    cmdhelp = menu_button(picnewmnu, QStringLiteral("Help"), "cmdhelp", 1680);
    cmdclose = menu_button(picnewmnu, QStringLiteral("Cl&ose"), "cmdclose", 2240);

    connect(cmdprev, &QPushButton::clicked, this, &frmparti::cmdprev_Click);
    connect(picprev, &ClickLabel::clicked, this, &frmparti::cmdprev_Click);
    connect(Cmdnext, &QPushButton::clicked, this, &frmparti::Cmdnext_Click);
    connect(pichart, &ClickLabel::clicked, this, &frmparti::pichart_Click);
    connect(cmdprint, &QPushButton::clicked, this, &frmparti::cmdprint_Click);
    connect(cmdhelp, &QPushButton::clicked, this, &frmparti::cmdhelp_Click);
    connect(cmdclose, &QPushButton::clicked, this, &frmparti::cmdclose_Click);

    setTabOrder(cmbrate, grddist);
    setTabOrder(grddist, cmdprev);
}

void frmparti::Form_Load()
{
    Module1& m = module1();
    m.set_form_size();
    apply_form_size();
    failrate = 100;
    calcfail = 0;
    gridfilled = 0;
    rateguard = 0;
    lastfailure = calc_failure::none;
    lblsub->setText(QStringLiteral("(Partial Lump Sum = Lump Sum Payment + ") + QStringLiteral("Remaining Paid ")
                    + m.get_freq_name() + QStringLiteral(")"));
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
    get_value();
    // A first calculation that made no schedule at all is a failed load as
    // well: the rate screen closes the screen.
    if (lastfailure != calc_failure::none)
        calcfail = 1;
    if (calcfail == 1) {
        // Should the rate screen not close the screen, it closes itself once
        // the load has returned.
        QTimer::singleShot(0, this, [this] { close_after_failure(); });
    } else {
        show_frmclaim();
    }
}

void frmparti::add_rate()
{
    fill_rate_list(cmbrate, module1().rates);
}

void frmparti::get_value()
{
    Module1& m = module1();
    currate = rate_from_text(cmbrate->currentText());
    if (failrate <= currate) {
        // This rate fails like the one that did before it (the balance only
        // grows faster): say so again without recalculating.
        get_cover(1);
        dis_mnu(1);
        show_message(QString::fromLatin1(life_exp_msg));
        return;
    }
    BusyPointer busy;
    clean_table();
    sched_input in;
    in.rate = currate;
    in.first = first_payment{frstpaydate, thismonth};
    in.scndpaydate = scndpaydate;
    in.curvalue = m.curvalue;
    in.partial = m.partial;
    in.fee = m.fee;
    in.freq = m.freq;
    in.payments = m.payments;
    in.fixamount = m.fixamount;
    schedule_result result;
    bool calculated = true;
    switch (m.paylength) {
    case 1:
    case 3:
        result = parti::calcu_value(in);
        break;
    case 2:
        calcfail = 0;
        result = parti::calcu_fix(in, [&m, &busy](int payments_so_far) {
            if (!exceeds_life_exp(payments_so_far, m.freq, m.partage, m.lifeendage))
                return 0;
            busy.restore();
            show_message(QString::fromLatin1(life_exp_msg));
            return 1;
        });
        break;
    default:
        calculated = false;
        break;
    }
    if (calculated) {
        m.startvalue = result.startvalue;
        m.scndvalue = result.scndvalue;
        m.totalvalue = result.totalvalue;
        if (m.paylength == 2) {
            m.payments = result.payments;
            calcfail = result.calcfail;
        }
        // Rows written before a failure stay in the table, as computed.
        store_schedule(result.rows);
        if (m.paylength == 2)
            lblpayments->setText(plain_text(m.payments));
    }
    lastfailure = calculated ? result.failure : calc_failure::none;

    if (calcfail == 1) {
        get_cover(1);
        dis_mnu(1);
        failrate = currate;
    } else if (lastfailure != calc_failure::none) {
        // No schedule can be made at all: say why. The rate is not recorded
        // as failing; another may pass.
        get_cover(1);
        dis_mnu(1);
        busy.restore();
        show_message(failure_message(lastfailure));
    } else {
        get_cover(0);
        dis_mnu(0);
        lblstartvalue->setText(fmt(m.startvalue, money));
        lblscndvalue->setText(fmt(m.scndvalue, money));
        lbltotalvalue->setText(fmt(m.totalvalue, money));
        lblpayments->setText(plain_text(m.payments));
        add_grid();
        add_table();
        add_note();
    }
}

void frmparti::dis_mnu(int n)
{
    if (n == 1) {
        cmdprint->setEnabled(false);
        Cmdnext->setEnabled(false);
        pichart->setEnabled(false);
        lbltotalvalue->clear();
        lblpayments->clear();
        lblscndvalue->clear();
    } else if (n == 0) {
        cmdprint->setEnabled(true);
        Cmdnext->setEnabled(true);
        pichart->setEnabled(true);
    }
}

void frmparti::get_cover(int n)
{
    if (n == 1) {
        picover->setGeometry(tw_rect(20, schedule_top, 6900, 2300));
        picover->show();
        picover->raise();
    } else if (n == 0) {
        picover->setGeometry(tw_rect(20, 5500, 30, 50));
        picover->hide();
    }
}

void frmparti::add_note()
{
    const bool life = module1().paylength == 3;
    lblnote[0]->setVisible(life);
    lblnote[1]->setVisible(life);
    grddist->setGeometry(tw(20), tw(schedule_top), grddist->width(), tw(life ? 1815 : 2175));
}

void frmparti::add_grid()
{
    if (gridfilled == 1)
        clean_grid();
    else
        gridfilled = 1;
    set_schedule_grid_widths(grddist, grid_factors);
    fill_schedule_grid(grddist, read_schedule());
    fit_schedule_grid(grddist, tw(6900));
}

void frmparti::clean_grid()
{
    clean_schedule_grid(grddist);
}

void frmparti::add_table()
{
    Module1& m = module1();
    Recordset& t = *m.rstervik;
    t.move_first();
    t.edit();
    t.set_field(QStringLiteral("dtitle"), QStringLiteral("Partial Lump Sum Payments"));
    t.set_field(QStringLiteral("dsubtitle"), QStringLiteral("Lump Sum  + Remaining Paid ") + m.get_freq_name());
    t.set_field(QStringLiteral("curvalue"), m.curvalue);
    t.set_field(QStringLiteral("startvalue"), m.startvalue);
    t.set_field(QStringLiteral("frstdate"), lblfrstdate->text());
    t.set_field(QStringLiteral("scnddate"), lblscnddate->text());
    t.set_field(QStringLiteral("scndvalue"), m.scndvalue);
    t.set_field(QStringLiteral("partial"), m.partial);
    t.set_field(QStringLiteral("payments"), m.payments);
    if (m.paylength == 2)
        t.set_field(QStringLiteral("fixamount"), m.fixamount);
    t.set_field(QStringLiteral("paylength"), m.paylength);
    t.set_field(QStringLiteral("totalvalue"), lbltotalvalue->text());
    t.set_field(QStringLiteral("rate"), cmbrate->currentText());
    t.set_field(QStringLiteral("fee"), m.fee);
    t.update();
}

void frmparti::chk_rate()
{
    if (rate_text_is_item(cmbrate, module1().rates.size()))
        return;
    if (rateguard != 0)
        return;
    rateguard = 1;
    if (cmbrate->count() > 0)
        cmbrate->setEditText(cmbrate->itemText(0));
    get_value();
    cmbrate->setFocus();
}

void frmparti::help_but()
{
    show_help(module1().helpfile, 4);
}

void frmparti::cmbrate_Click()
{
    get_value();
    if (calcfail == 1) {
        // Previous is pressed for the participant once this choice has been
        // handled.
        cmdprev->setFocus();
        QTimer::singleShot(0, this, [this] {
            if (loaded() && calcfail == 1)
                cmdprev->click();
        });
    }
}

void frmparti::cmbrate_GotFocus()
{
    rateguard = 0;
}

void frmparti::cmbrate_LostFocus()
{
    try_step([this] { chk_rate(); });
}

void frmparti::previous()
{
    unload();
    screens::show_named(QStringLiteral("frmdrate"));
}

void frmparti::cmdprev_Click()
{
    try_step([this] { previous(); });
}

void frmparti::open_chart(bool check_years)
{
    const int years = schedule_year_span();
    if (years == 0)
        return; // nothing to chart
    if (check_years && years == 1) {
        show_message(QStringLiteral(
            "This chart is only available for distribution payments spread over two calendar years or longer."));
        return;
    }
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
    try_step([] {
        QStringList names{QStringLiteral("partial.rpt")};
        const QString schedule = schedule_template(module1().paylength);
        if (!schedule.isEmpty())
            names << schedule;
        print_result_reports(names);
    });
}

void frmparti::cmdhelp_Click()
{
    help_but();
}

void frmparti::cmdclose_Click()
{
    close_all();
}

void frmparti::close_after_failure()
{
    if (loaded() && calcfail == 1)
        previous();
}
