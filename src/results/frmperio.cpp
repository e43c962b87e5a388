#include "results/frmperio.h"

#include "frame/clicklabel.h"
#include "frame/close_all.h"
#include "frame/frmmsg.h"
#include "frame/help.h"
#include "frame/images.h"
#include "frame/module1.h"
#include "frame/twips.h"
#include "results/frmclaim.h"
#include "results/frmcperi.h"
#include "results/growth.h"
#include "results/notes.h"
#include "results/report.h"
#include "results/result_common.h"
#include "results/schedule_store.h"

#include <QComboBox>
#include <QFocusEvent>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QTableWidget>
#include <QTimer>

namespace {

const QString money = QStringLiteral("$###,###,##0.00");

// The button panel: first in the focus order; taking the focus after a
// failed schedule closes the screen.
class MenuPanel : public QFrame {
public:
    MenuPanel(QWidget* parent, std::function<void()> got_focus)
        : QFrame(parent), got_focus_(std::move(got_focus))
    {
        setFocusPolicy(Qt::TabFocus);
    }

protected:
    void focusInEvent(QFocusEvent* event) override
    {
        QFrame::focusInEvent(event);
        got_focus_();
    }

private:
    std::function<void()> got_focus_;
};

using result_ui::caption_label;
using result_ui::menu_button;
using result_ui::value_label;
} // namespace

frmperio::frmperio(QWidget* parent) : Screen(parent)
{
    result_ui::style_result_screen(this);
    lbltitle = result_ui::title_label(this);
    lblsub = result_ui::subtitle_label(this, QStringLiteral("Arial"));

    const QString captions[6] = {QStringLiteral("Current Account Balance:"),
                                 QStringLiteral("First Payment Date:"),
                                 QStringLiteral("Number of Payments:"),
                                 QStringLiteral("Value of Account at Commencement of Distribution Payment:"),
                                 QStringLiteral("The Current Annual Fee:"),
                                 QStringLiteral("Your Total Pay Back: ")};
    const QRect caption_rects[6] = {tw_rect(240, 1000, 2100, 280), tw_rect(240, 1330, 2100, 280),
                                    tw_rect(240, 1660, 2100, 280), tw_rect(4200, 820, 2750, 620),
                                    tw_rect(4200, 1480, 2750, 280), tw_rect(4200, 1800, 2750, 280)};
    for (int i = 0; i < 6; ++i) {
        Label1[i] = caption_label(this, captions[i], caption_rects[i]);
        Label1[i]->setObjectName(QStringLiteral("Label1_%1").arg(i));
    }
    lblcurvalue = value_label(this, "lblcurvalue", tw_rect(2350, 1000, 1800, 280));
    lblfrstdate = value_label(this, "lblfrstdate", tw_rect(2350, 1330, 1800, 280));
    lblpayments = value_label(this, "lblpayments", tw_rect(2350, 1660, 1800, 280));
    lblstartvalue = value_label(this, "lblstartvalue", tw_rect(6950, 1020, 1700, 280));
    lblfee = value_label(this, "lblfee", tw_rect(6950, 1480, 1700, 280));
    lbltotalvalue = value_label(this, "lbltotalvalue", tw_rect(6950, 1800, 1700, 280));

    Frame1 = new QGroupBox(QStringLiteral("Annual Rate of Return"), this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    Frame1->setGeometry(tw_rect(240, 2250, 2600, 850));
    cmbrate = make_rate_list(Frame1);
    cmbrate->setGeometry(tw_rect(240, 330, 2100, 380));
    connect(cmbrate, &QComboBox::activated, this, [this](int) { cmbrate_Click(); });
    on_focus_out(cmbrate, [this] { cmbrate_LostFocus(); });

    grddist = make_schedule_grid(this);
    grddist->horizontalHeader()->setFont(font());

    lblnote[1] = caption_label(this, QStringLiteral("Note:"), tw_rect(60, 5200, 560, 260));
    lblnote[1]->setObjectName(QStringLiteral("lblnote1"));
    lblnote[0] = new QLabel(QString::fromLatin1(notes::life_schedule), this);
    lblnote[0]->setObjectName(QStringLiteral("lblnote0"));
    QFont nf(QStringLiteral("Arial Narrow"));
    nf.setPointSizeF(8);
    lblnote[0]->setFont(nf);
    lblnote[0]->setWordWrap(true);
    lblnote[0]->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    lblnote[0]->setGeometry(tw_rect(620, 5200, 6400, 760));

    picover = result_ui::cover_frame(this);

    picnewmnu = new MenuPanel(this, [this] { picnewmnu_GotFocus(); });
    picnewmnu->setObjectName(QStringLiteral("picnewmnu"));
    picnewmnu->setGeometry(tw_rect(7150, 3300, 1400, 3050));
    cmdprev = menu_button(picnewmnu, QString(), "cmdprev", 0);
    cmdprev->setToolTip(QStringLiteral("Previous"));
    cmdprev->setAccessibleName(QStringLiteral("Previous"));
    picprev = new ClickLabel(cmdprev);
    picprev->setObjectName(QStringLiteral("picprev"));
    picprev->setGeometry(tw_rect(330, 45, 540, 360));
    picprev->setPixmap(hand_left_image(picprev->size()));
    Cmdnext = menu_button(picnewmnu, QStringLiteral("   Chart"), "Cmdnext", 560);
    pichart = new ClickLabel(Cmdnext);
    pichart->setObjectName(QStringLiteral("pichart"));
    pichart->setGeometry(tw_rect(90, 90, 300, 270));
    pichart->setPixmap(chart_image(pichart->size()));
    cmdprint = menu_button(picnewmnu, QStringLiteral("Print"), "cmdprint", 1120);
    cmdhelp = menu_button(picnewmnu, QStringLiteral("Help"), "cmdhelp", 1680);
    cmdclose = menu_button(picnewmnu, QStringLiteral("Close"), "cmdclose", 2240);

    connect(cmdprev, &QPushButton::clicked, this, &frmperio::cmdprev_Click);
    connect(picprev, &ClickLabel::clicked, this, &frmperio::cmdprev_Click);
    connect(Cmdnext, &QPushButton::clicked, this, &frmperio::Cmdnext_Click);
    connect(pichart, &ClickLabel::clicked, this, &frmperio::Cmdnext_Click);
    connect(cmdprint, &QPushButton::clicked, this, &frmperio::cmdprint_Click);
    connect(cmdhelp, &QPushButton::clicked, this, &frmperio::cmdhelp_Click);
    connect(cmdclose, &QPushButton::clicked, this, &frmperio::cmdclose_Click);

    setTabOrder(picnewmnu, cmbrate);
    setTabOrder(cmbrate, grddist);
}

void frmperio::Form_Load()
{
    Module1& m = module1();
    m.set_form_size();
    apply_form_size(7200);
    failrate = 100;
    gridfilled = 0;
    calcfail = 0;
    lastfailure = calc_failure::none;
    lblsub->setText(QStringLiteral("(Periodic Payments - ") + m.get_freq_name() + QStringLiteral(")"));
    const first_payment first = first_payment_date(m.frstmonth, m.frstyear);
    frstpaydate = first.date;
    thismonth = first.thismonth;
    lblfrstdate->setText(fmt(frstpaydate, QStringLiteral("mmmm, yyyy")));
    lblcurvalue->setText(fmt(m.curvalue, money));
    lblpayments->setText(plain_text(m.payments));
    lblstartvalue->clear();
    lbltotalvalue->clear();
    clean_schedule_grid(grddist);
    set_schedule_grid_widths(grddist);
    add_rate();
    lblfee->setText(fmt(m.fee, QStringLiteral("$##0")));
    get_value();
    if (calcfail == 1) {
        // The life-expectancy message has been shown: once the screen is
        // displayed it closes and the rate screen comes back.
        QTimer::singleShot(0, this, [this] { close_after_failure(); });
    } else if (lastfailure == calc_failure::none) {
        show_frmclaim();
    }
}

void frmperio::Form_Unload()
{
    if (calcfail == 1)
        screens::show_named(QStringLiteral("frmdrate"));
}

void frmperio::add_rate()
{
    fill_rate_list(cmbrate, module1().rates);
}

void frmperio::get_value()
{
    Module1& m = module1();
    currate = rate_from_text(cmbrate->currentText());
    if (failrate <= currate) {
        // Refused without recalculation: the rate failed, or one below it did.
        get_cover(1);
        dis_mnu(1);
        show_message(QString::fromLatin1(life_exp_msg));
        return;
    }
    BusyPointer busy;
    sched_input in;
    in.rate = currate;
    in.first = first_payment{frstpaydate, thismonth};
    in.curvalue = m.curvalue;
    in.fee = m.fee;
    in.freq = m.freq;
    in.payments = m.payments;
    in.fixamount = m.fixamount;
    schedule_result result;
    bool calculated = true;
    switch (m.paylength) {
    case 1:
    case 3:
        result = calcu_yr_value(in);
        break;
    case 2:
        calcfail = 0;
        result = calcu_fix(in, [&m, &busy](int payments_so_far) {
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
        m.totalvalue = result.totalvalue;
        if (m.paylength == 2) {
            m.payments = result.payments;
            calcfail = result.calcfail;
        }
        // Rows written before a failure stay in the table, as computed.
        store_schedule(result.rows);
        rows_ = std::move(result.rows);
        if (m.paylength == 2)
            lblpayments->setText(plain_text(m.payments));
    }
    lastfailure = calculated ? result.failure : calc_failure::none;

    if (calcfail == 1) {
        get_cover(1);
        dis_mnu(1);
        failrate = currate;
    } else if (lastfailure != calc_failure::none) {
        // No schedule can be made at all: say why; this rate is not recorded
        // as failing, another may pass.
        get_cover(1);
        dis_mnu(1);
        busy.restore();
        show_message(failure_message(lastfailure));
    } else {
        get_cover(0);
        dis_mnu(0);
        lblstartvalue->setText(fmt(m.startvalue, money));
        lbltotalvalue->setText(fmt(m.totalvalue, money));
        lblpayments->setText(plain_text(m.payments));
        add_grid();
        add_table();
        add_note();
    }
}

void frmperio::dis_mnu(int flag)
{
    if (flag == 1) {
        cmdprint->setEnabled(false);
        Cmdnext->setEnabled(false);
        pichart->setEnabled(false);
        lbltotalvalue->clear();
        lblpayments->clear();
    } else if (flag == 0) {
        cmdprint->setEnabled(true);
        Cmdnext->setEnabled(true);
        pichart->setEnabled(true);
    }
}

void frmperio::get_cover(int flag)
{
    if (flag == 1) {
        // Over the grid and the notes beneath it.
        picover->setGeometry(grddist->x(), tw(3300), std::max(grddist->width(), tw(6900)), tw(2300));
        picover->show();
        picover->raise();
    } else if (flag == 0) {
        picover->setGeometry(tw_rect(20, 5500, 30, 50));
        picover->hide();
    }
}

void frmperio::add_note()
{
    const bool life = module1().paylength == 3;
    lblnote[0]->setVisible(life);
    lblnote[1]->setVisible(life);
    grddist->setGeometry(tw(20), tw(3300), grddist->width(), tw(life ? 1850 : 2175));
}

void frmperio::add_grid()
{
    if (gridfilled == 1)
        clean_grid();
    else
        gridfilled = 1;
    set_schedule_grid_widths(grddist);
    fill_schedule_grid(grddist, read_schedule());
    fit_schedule_grid(grddist, tw(7100));
}

void frmperio::clean_grid()
{
    clean_schedule_grid(grddist);
}

void frmperio::add_table()
{
    Module1& m = module1();
    Recordset& t = *m.rstervik;
    t.move_first();
    t.edit();
    t.set_field(QStringLiteral("dtitle"), QStringLiteral("Periodic Payments - ") + m.get_freq_name());
    t.set_field(QStringLiteral("curvalue"), m.curvalue);
    t.set_field(QStringLiteral("startvalue"), m.startvalue);
    t.set_field(QStringLiteral("frstdate"), lblfrstdate->text());
    t.set_field(QStringLiteral("payments"), m.payments);
    if (m.paylength == 2)
        t.set_field(QStringLiteral("fixamount"), m.fixamount);
    t.set_field(QStringLiteral("paylength"), m.paylength);
    t.set_field(QStringLiteral("totalvalue"), lbltotalvalue->text());
    t.set_field(QStringLiteral("rate"), cmbrate->currentText());
    t.set_field(QStringLiteral("fee"), lblfee->text());
    t.update();
}

void frmperio::chk_rate()
{
    if (rate_text_is_item(cmbrate, module1().rates.size()))
        return;
    if (cmbrate->count() > 0)
        cmbrate->setEditText(cmbrate->itemText(0));
    get_value();
    cmbrate->setFocus();
}

void frmperio::help_but()
{
    show_help(module1().helpfile, 4);
}

void frmperio::cmbrate_Click()
{
    get_value();
}

void frmperio::cmbrate_LostFocus()
{
    try_step([this] { chk_rate(); });
}

void frmperio::previous()
{
    unload();
    screens::show_named(QStringLiteral("frmdrate"));
}

void frmperio::cmdprev_Click()
{
    try_step([this] { previous(); });
}

void frmperio::chart()
{
    const int years = schedule_year_span();
    if (years == 0)
        return;
    if (years == 1) {
        show_message(QStringLiteral(
            "This chart is only available for distribution payments spread over two calendar years or longer."));
        return;
    }
    form<frmcperi>().show_screen();
}

void frmperio::Cmdnext_Click()
{
    chart();
}

void frmperio::cmdprint_Click()
{
    try_step([] {
        QStringList names{QStringLiteral("periodic.rpt")};
        const QString schedule = schedule_template(module1().paylength);
        if (!schedule.isEmpty())
            names << schedule;
        print_result_reports(names);
    });
}

void frmperio::cmdhelp_Click()
{
    help_but();
}

void frmperio::cmdclose_Click()
{
    close_all();
}

void frmperio::close_after_failure()
{
    if (loaded() && calcfail == 1)
        unload(); // the unload brings the rate screen back
}

void frmperio::picnewmnu_GotFocus()
{
    if (calcfail == 1)
        close_after_failure();
}
