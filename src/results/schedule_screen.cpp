/*
 * Lays out and runs the part the schedule result screens share. The constructor places every
 * control from a Layout of twip offsets, and derived screens supply get_value, show_figures and
 * add_own_fields. After a calculation, show_outcome either enters the failure state through
 * failure_look (cover raised, Print and Chart off, notes set by the length of payment) or shows
 * the figures, refills the grid, writes the tervik row and sets the note. failrate and currate,
 * both in percent, let refuse_failed_rate turn a rate away without recalculating. The rate-list
 * handlers run their work under guarded and fall back to show_fault_state when it reports a fault.
 */
#include "results/schedule_screen.h"

#include "core/codes.h"
#include "frame/close_all.h"
#include "frame/focus.h"
#include "frame/frmmsg.h"
#include "frame/guard.h"
#include "frame/help.h"
#include "frame/images.h"
#include "frame/inputs.h"
#include "core/module1.h"
#include "frame/screen_ui.h"
#include "frame/twips.h"
#include "results/result_common.h"
#include "core/schedule_store.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>

namespace {
// The grid may grow up to the button panel.
constexpr int grid_max_width_twips = 7100;
} // namespace

ScheduleScreen::ScheduleScreen(QWidget* parent, const Layout& layout) : Screen(parent), layout_(layout)
{
    style_screen(this);
    lbltitle = result_ui::title_label(this);
    lblsub = result_ui::subtitle_label(this, QString::fromLatin1(layout.subtitle_family));

    Frame1 = new QGroupBox(QStringLiteral("Annual Rate of Return"), this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    Frame1->setGeometry(tw_rect(240, layout.rate_top, 2600, 850));
    cmbrate = make_rate_list(Frame1);
    cmbrate->setGeometry(tw_rect(240, 330, 2100, 380));
    // activated is emitted only when the user picks an item, so filling the list from code starts
    // no calculation.
    connect(cmbrate, &QComboBox::activated, this, [this](int) { cmbrate_Click(); });
    screen_focus = new ScreenFocus(this);
    // A typed rate is checked only when the list loses the focus, through chk_rate.
    screen_focus->add_input(cmbrate, {}, {}, [this] { cmbrate_LostFocus(); });

    grddist = make_schedule_grid(this);
    grddist->horizontalHeader()->setFont(font());
    // 2175 twips is the normal height; add_note later changes only the height, keeping the width
    // fit_schedule_grid chose.
    grddist->setGeometry(tw(20), tw(layout.schedule_top), tw(6900), tw(2175));

    // lblnote[1] is the "Note:" caption and lblnote[0] the note text beside it; add_note shows or
    // hides both together.
    lblnote[1] = caption_label(this, QStringLiteral("Note:"), tw_rect(60, layout.note_top, 560, 260));
    lblnote[1]->setObjectName(QStringLiteral("lblnote1"));
    lblnote[0] = new QLabel(QString::fromLatin1(layout.life_note), this);
    lblnote[0]->setObjectName(QStringLiteral("lblnote0"));
    QFont nf(QStringLiteral("Arial Narrow"));
    nf.setPointSizeF(8);
    lblnote[0]->setFont(nf);
    lblnote[0]->setWordWrap(true);
    lblnote[0]->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    lblnote[0]->setGeometry(tw_rect(620, layout.note_top, 6400, 760));

    picover = result_ui::cover_frame(this);

    // The panel: Previous, Chart (the Next place, a chart picture on it),
    // Print, Help, Close. It tells the screen when it takes the focus.
    ButtonPanel panel = make_button_panel(this, tw_rect(7150, layout.schedule_top, 1400, 3050));
    picnewmnu = panel.picnewmnu;
    // Tab focus is needed for setTabOrder to place it; it is set back to NoFocus at the end of the
    // constructor.
    picnewmnu->setFocusPolicy(Qt::TabFocus); // while it is placed in the Tab order below
    screen_focus->on_got_focus(picnewmnu, under_guard([this] { picnewmnu_GotFocus(); }));
    cmdprev = panel.cmdprev;
    picprev = panel.picprev;
    Cmdnext = panel.Cmdnext;
    // The leading blanks leave room for the chart picture placed inside the button at 90, 90
    // twips.
    Cmdnext->setText(QStringLiteral("   Chart"));
    Cmdnext->setAccessibleDescription(QString());
    Cmdnext->setAccessibleName(QString());
    pichart = panel.picnext;
    pichart->setObjectName(QStringLiteral("pichart"));
    pichart->setAccessibleName(QStringLiteral("Chart"));
    pichart->setAccessibleDescription(QStringLiteral("Chart"));
    pichart->setGeometry(tw_rect(90, 90, 300, 270));
    // The pixmap is made after setGeometry so it takes the picture's final size.
    pichart->set_pixmap(chart_image(pichart->size()));
    // Print goes into the panel ahead of Help.
    cmdprint = insert_panel_button(panel, QStringLiteral("Print"), "cmdprint", panel.cmdhelp);
    cmdhelp = panel.cmdhelp;
    cmdclose = panel.cmdclose;

    on_click(cmdprev, &QPushButton::clicked, this, [this] { cmdprev_Click(); });
    on_click(picprev, &PictureButton::clicked, this, [this] { cmdprev_Click(); });
    on_click(cmdhelp, &QPushButton::clicked, this, [this] { cmdhelp_Click(); });
    on_click(cmdclose, &QPushButton::clicked, this, [this] { cmdclose_Click(); });

    // The panel first, then the rate list and the grid. The panel is no stop
    // of the Tab key unless the screen makes it one.
    setTabOrder(picnewmnu, cmbrate);
    setTabOrder(cmbrate, grddist);
    picnewmnu->setFocusPolicy(Qt::NoFocus);
}

void ScheduleScreen::add_rate()
{
    fill_rate_list(cmbrate, module1().rates);
}

// failrate starts at 100, so nothing is refused until a failure records a rate; after a failure at
// 6, a rate of 6 or 7 is refused while 5.5 gives 6 > 5.5 and is recalculated.
bool ScheduleScreen::refuse_failed_rate()
{
    if (failrate > currate)
        return false;
    // This rate fails like the one before it did (the balance only grows
    // faster): say so again without recalculating.
    failure_look();
    show_message(QString::fromLatin1(life_exp_msg));
    return true;
}

void ScheduleScreen::show_outcome(BusyPointer& busy)
{
    if (calcfail) {
        failure_look();
        // From now on this rate and every higher one are refused without running the schedule
        // again.
        failrate = currate;
    } else if (lastfailure != calc_failure::none) {
        // No schedule can be made at all: say why. The rate is not recorded
        // as failing; another may pass.
        failure_look();
        // The pointer is restored first so the message is read under the normal pointer.
        busy.restore();
        show_message(failure_message(lastfailure));
    } else {
        // add_table follows show_figures because it copies the texts the first-date and total
        // labels show at that moment.
        get_cover(0);
        dis_mnu(0);
        show_figures();
        add_grid();
        add_table();
        add_note();
    }
}

// Writes into the first row of table tervik between edit and update; fixamount is set only for a
// fixed dollar amount, and the rate is stored as the list's text, for example " 5.48%".
void ScheduleScreen::add_table()
{
    Module1& m = module1();
    Recordset& t = *m.rstervik;
    t.move_first();
    t.edit();
    add_own_fields(t);
    t.set_field(QStringLiteral("curvalue"), m.curvalue);
    t.set_field(QStringLiteral("startvalue"), m.startvalue);
    t.set_field(QStringLiteral("frstdate"), lblfrstdate->text());
    t.set_field(QStringLiteral("payments"), m.payments);
    if (m.paylength == paylength_code::dollar_amount)
        t.set_field(QStringLiteral("fixamount"), m.fixamount);
    t.set_field(QStringLiteral("paylength"), code_value(m.paylength));
    t.set_field(QStringLiteral("totalvalue"), lbltotalvalue->text());
    t.set_field(QStringLiteral("rate"), cmbrate->currentText());
    t.update();
}

// With an empty list the typed text stays, yet get_value still runs.
void ScheduleScreen::chk_rate()
{
    if (rate_text_is_item(cmbrate, module1().rates.size()))
        return;
    if (!may_reset_rate())
        return;
    if (cmbrate->count() > 0)
        cmbrate->setEditText(cmbrate->itemText(0));
    get_value();
    cmbrate->setFocus();
}

// A flag other than 0 or 1 changes nothing.
void ScheduleScreen::dis_mnu(int flag)
{
    if (flag == 1) {
        cmdprint->setEnabled(false);
        Cmdnext->setEnabled(false);
        pichart->setEnabled(false);
        lbltotalvalue->clear();
        lblpayments->clear();
        clear_failed_figures();
    } else if (flag == 0) {
        cmdprint->setEnabled(true);
        Cmdnext->setEnabled(true);
        pichart->setEnabled(true);
    }
}

void ScheduleScreen::get_cover(int flag)
{
    if (flag == 1) {
        // Over the grid and the note beneath it.
        picover->setGeometry(grddist->x(), tw(layout_.schedule_top), std::max(grddist->width(), tw(6900)), tw(2300));
        picover->show();
        picover->raise();
    } else if (flag == 0) {
        // Hidden, the cover is also shrunk to a 30 by 50 twip spot below the schedule.
        picover->setGeometry(tw_rect(20, 5500, 30, 50));
        picover->hide();
    }
}

void ScheduleScreen::add_note()
{
    const bool life = module1().paylength == paylength_code::life_expectancy;
    lblnote[0]->setVisible(life);
    lblnote[1]->setVisible(life);
    grddist->setGeometry(tw(20), tw(layout_.schedule_top), grddist->width(),
                         tw(life ? layout_.life_grid_height : 2175));
}

void ScheduleScreen::set_grid_widths()
{
    set_schedule_grid_widths(grddist);
}

// gridfilled tells whether rows were added before: the first call only sets it, and later calls
// first remove the old rows.
void ScheduleScreen::add_grid()
{
    if (gridfilled == 1)
        clean_grid();
    else
        gridfilled = 1;
    // Widths are reset from the headers on every fill because fit_schedule_grid only widens
    // columns; without this a column stays as wide as the widest earlier schedule made it.
    set_grid_widths();
    fill_schedule_grid(grddist, read_schedule());
    fit_schedule_grid(grddist, tw(grid_max_width_twips));
}

void ScheduleScreen::clean_grid()
{
    clean_schedule_grid(grddist);
}

void ScheduleScreen::help_but()
{
    show_help(module1().helpfile, help_topic::results);
}

void ScheduleScreen::failure_look()
{
    get_cover(1);
    dis_mnu(1);
    // Beside the cover, only the notes of this length of payment.
    add_note();
}

void ScheduleScreen::show_fault_state()
{
    failure_look();
    // The start value is emptied too, since it would belong to the rate that could not be
    // computed.
    lblstartvalue->clear();
}

void ScheduleScreen::cmbrate_Click()
{
    // guarded returns false when the work ends on a fault; the screen then keeps no figure of this
    // rate.
    if (!guarded([this] { get_value(); }))
        show_fault_state();
}

void ScheduleScreen::cmbrate_LostFocus()
{
    if (!guarded([this] { chk_rate(); }))
        show_fault_state();
}

void ScheduleScreen::previous()
{
    // This screen is unloaded before the rate screen is shown.
    unload();
    screens::show_named(screen_id::frmdrate);
}

void ScheduleScreen::cmdprev_Click()
{
    previous();
}

void ScheduleScreen::cmdhelp_Click()
{
    help_but();
}

void ScheduleScreen::cmdclose_Click()
{
    close_all();
}

// A schedule whose first and last rows fall in the same Year spans 1 year: it is refused when
// check_years is set and allowed otherwise.
bool ScheduleScreen::may_chart(bool check_years)
{
    const int years = schedule_year_span();
    if (years == 0)
        return false;
    if (check_years && years == 1) {
        show_message(QStringLiteral(
            "This chart is only available for distribution payments spread over two calendar years or longer."));
        return false;
    }
    return true;
}
