/*
 * Drives the payment-length screen that frmdist2's Next shows when the method is not a lump sum:
 * three exclusive length options (a number of payments, a dollar amount, life expectancy), with a
 * single or joint life choice under the last. optlength_Click stores paylength in module1() and
 * enables only the matching input through the dis_ and en_ helpers, while single_layout and
 * joint_layout swap the single life table for the spouse's date box and the joint table. Form_Load
 * resets the controls and fills both grids. Form_Activate does the full setup on a first visit
 * but, once Next was pressed, only refreshes the single grid and which box is enabled. Next checks
 * the spouse's date through chk_birth1 when joint is chosen, then the entries through chk_fld, and
 * shows frmdrate unless a check refuses.
 */
#include "wizard/frmdist3.h"

#include "core/codes.h"
#include "core/length_rules.h"
#include "core/life_rows.h"
#include "core/module1.h"
#include "frame/close_all.h"
#include "frame/focus.h"
#include "frame/frmmsg.h"
#include "frame/guard.h"
#include "frame/help.h"
#include "frame/inputs.h"
#include "frame/life_grid.h"
#include "frame/screen_ui.h"
#include "frame/twips.h"
#include "wizard/apply_outcome.h"
#include "wizard/frmdist2.h"
#include "wizard/frmdrate.h"

#include <QApplication>
#include <QEvent>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace {
// The length options by position: a number of payments, a dollar amount,
// the life expectancy; and the two life expectancies under the last.
constexpr int opt_number = static_cast<int>(length_option::number);
// The positions follow the length_option values, so an option index and the enum convert both
// ways, as in optlength_Click and Cmdnext_Click.
constexpr int opt_amount = static_cast<int>(length_option::amount);
constexpr int opt_life = static_cast<int>(length_option::life);
// Indexes into oplifeexp. life_single is also the choice that dis_f3 and every refused joint path
// fall back to.
constexpr int life_single = 0;
constexpr int life_joint = 1;

// Form_Load appends " / minimum distribution." to this caption when minimum_distribution accepts
// the start age.
const QString life_single_caption = QStringLiteral("Payments based on your life expectancy");
const QString life_joint_caption =
    QStringLiteral("Payments based on joint life expectancy (based on your life expectancy and that of your spouse). "
                   "You can only select this option if your spouse is your sole beneficiary and he/she is more than 10 "
                   "years younger than you.");

// An option button cannot wrap its caption: the caption is broken into lines
// of at most `width` pixels, and its accessible name stays the whole caption.
QString wrapped(const QWidget* w, const QString& caption, int width)
{
    // Greedy wrap: words join the current line until adding the next would make it wider than
    // `width`, and then the line is closed. Example: if "ab cd" fits but "ab cd ef" does not, the
    // result is "ab cd\nef". A single word wider than `width` still gets a line of its own, since
    // a break needs a non-empty line.
    const QFontMetrics fm(w->font());
    QString out;
    QString line;
    for (const QString& word : caption.split(QLatin1Char(' '))) {
        const QString next = line.isEmpty() ? word : line + QLatin1Char(' ') + word;
        if (!line.isEmpty() && fm.horizontalAdvance(next) > width) {
            out += line + QLatin1Char('\n');
            line = word;
        } else {
            line = next;
        }
    }
    return out + line;
}

} // namespace

// Builds the controls at fixed twip positions, sets the Tab order, focus callbacks and handlers;
// Form_Load and Form_Activate set their state.
frmdist3::frmdist3(QWidget* parent) : Screen(parent)
{
    style_screen(this);

    lbltitle[0] = new QLabel(QStringLiteral("Length of Payment (Check only one)"), this);
    lbltitle[0]->setObjectName(QStringLiteral("lbltitle"));
    QFont title(QStringLiteral("Arial"));
    title.setPointSizeF(12);
    title.setBold(true);
    lbltitle[0]->setFont(title);
    lbltitle[0]->setGeometry(tw_rect(360, 150, 6600, 400));

    // The length options with their boxes.
    fralength = new QWidget(this);
    fralength->setObjectName(QStringLiteral("fralength"));
    fralength->setGeometry(tw_rect(240, 600, 6800, 1260));
    optlength = new OptionArray(fralength,
                                {QStringLiteral("Number of Payments"), QStringLiteral("Dollar Amount of Payments"),
                                 QStringLiteral("Life Expectancy (payments guaranteed throughout life expectancy)")});
    optlength->setObjectName(QStringLiteral("optlength"));
    optlength->at(opt_number)->setGeometry(tw_rect(120, 40, 2500, 300));
    optlength->at(opt_amount)->setGeometry(tw_rect(120, 460, 2700, 300));
    optlength->at(opt_life)->setGeometry(tw_rect(120, 880, 6600, 300));
    // Created without text; Form_Activate fills it with the frequency name in parentheses on a
    // first visit.
    lblmethod[0] = new QLabel(fralength);
    lblmethod[0]->setObjectName(QStringLiteral("lblmethod0"));
    lblmethod[0]->setGeometry(tw_rect(2640, 60, 1300, 260));
    txtnumber = new QLineEdit(fralength);
    txtnumber->setObjectName(QStringLiteral("txtnumber"));
    txtnumber->setAccessibleName(QStringLiteral("Number of Payments"));
    txtnumber->setGeometry(tw_rect(4080, 0, 1500, 360));
    lblmethod[1] = new QLabel(QStringLiteral("$"), fralength);
    lblmethod[1]->setObjectName(QStringLiteral("lblmethod1"));
    lblmethod[1]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    lblmethod[1]->setGeometry(tw_rect(3700, 460, 330, 300));
    txtfixamount = new QLineEdit(fralength);
    txtfixamount->setObjectName(QStringLiteral("txtfixamount"));
    txtfixamount->setAccessibleName(QStringLiteral("Dollar Amount of Payments"));
    txtfixamount->setGeometry(tw_rect(4080, 420, 1500, 360));
    lblmethod[1]->setBuddy(txtfixamount);

    // The two life expectancy choices.
    fralife = new QWidget(this);
    fralife->setObjectName(QStringLiteral("fralife"));
    fralife->setGeometry(tw_rect(600, 1860, 6450, 1260));
    Label1[1] = new QLabel(QStringLiteral("(Select option below)"), fralife);
    Label1[1]->setObjectName(QStringLiteral("Label1_1"));
    Label1[1]->setGeometry(tw_rect(0, 0, 3000, 240));
    oplifeexp = new OptionArray(fralife, {life_single_caption, life_joint_caption});
    oplifeexp->setObjectName(QStringLiteral("oplifeexp"));
    oplifeexp->at(life_single)->setGeometry(tw_rect(0, 260, 6400, 280));
    // The joint caption is broken at tw(5900) pixels to fit inside its 6400-twip option, which is
    // 680 twips tall to hold several lines; the accessible name keeps the caption whole.
    oplifeexp->at(life_joint)->setText(wrapped(oplifeexp->at(life_joint), life_joint_caption, tw(5900)));
    oplifeexp->at(life_joint)->setAccessibleName(life_joint_caption);
    oplifeexp->at(life_joint)->setGeometry(tw_rect(0, 560, 6400, 680));
    // Runs after both arrays have names, giving e.g. "oplifeexp_1" for the joint option.
    for (OptionArray* options : {optlength, oplifeexp})
        for (int i = 0; i < options->size(); ++i)
            options->at(i)->setObjectName(QStringLiteral("%1_%2").arg(options->objectName()).arg(i));

    // Single life / minimum distribution table.
    lblgridtext2 = caption_label(this, QStringLiteral("SINGLE LIFE EXPECTANCY"), tw_rect(360, 3250, 4200, 250));
    lblgridtext2->setObjectName(QStringLiteral("lblgridtext2"));
    lblgridtext3 = caption_label(this, QStringLiteral("TABLE*"), tw_rect(360, 3500, 4200, 250));
    lblgridtext3->setObjectName(QStringLiteral("lblgridtext3"));
    lblgridtext4 = new QLabel(this);
    lblgridtext4->setObjectName(QStringLiteral("lblgridtext4"));
    lblgridtext4->setGeometry(tw_rect(4700, 3250, 200, 250));
    grdlife = new LifeGrid(this, 4);
    grdlife->setObjectName(QStringLiteral("grdlife"));
    grdlife->setAccessibleName(QStringLiteral("Life expectancy table"));
    grdlife->setGeometry(tw_rect(360, 3780, 4400, 2380));
    lblgridtext5 =
        caption_label(this, QStringLiteral("*Life Expectancy=age+divisor"), tw_rect(360, 6220, 4400, 260), false);
    lblgridtext5->setObjectName(QStringLiteral("lblgridtext5"));

    // Joint life: the spouse's date of birth and the joint table.
    frame3 = new QGroupBox(QStringLiteral("Date of Birth"), this);
    frame3->setObjectName(QStringLiteral("frame3"));
    // The date frame overlaps the single table captions at 3250 twips; the two layouts never show
    // both groups at once.
    frame3->setGeometry(tw_rect(360, 3180, 3300, 780));
    mskbenebirth = new MaskedDateBox(frame3);
    mskbenebirth->setObjectName(QStringLiteral("mskbenebirth"));
    mskbenebirth->setGeometry(tw_rect(1300, 300, 1500, 360));
    Label2 = buddy_caption(frame3, QStringLiteral("of Spouse"), tw_rect(120, 300, 1150, 250), mskbenebirth);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label3 = caption_label(frame3, QStringLiteral("(MM/DD/YYYY)"), tw_rect(120, 540, 1150, 230), false);
    Label3->setObjectName(QStringLiteral("Label3"));
    mskbenebirth->setAccessibleName(QStringLiteral("Date of Birth of Spouse (MM/DD/YYYY)"));
    lblgrid1text1 = caption_label(this, QStringLiteral("JOINT LIFE EXPECTANCY TABLE"), tw_rect(360, 4020, 5000, 250));
    lblgrid1text1->setObjectName(QStringLiteral("lblgrid1text1"));
    grdlife1 = new LifeGrid(this, 4);
    grdlife1->setObjectName(QStringLiteral("grdlife1"));
    grdlife1->setAccessibleName(QStringLiteral("Joint life expectancy table"));
    grdlife1->setGeometry(tw_rect(360, 4300, 6500, 2300));

    // The panel at the right.
    take_button_panel(*this, make_button_panel(this, tw_rect(7150, 3780, 1400, 2200)));
    // The panel buttons answer keys as clicks, as on frmdist2.
    for (QAbstractButton* b : {static_cast<QAbstractButton*>(Cmdnext), static_cast<QAbstractButton*>(picnext),
                               static_cast<QAbstractButton*>(cmdprev), static_cast<QAbstractButton*>(picprev),
                               static_cast<QAbstractButton*>(cmdhelp), static_cast<QAbstractButton*>(cmdclose)})
        key_as_click(b);

    // Tab order: down the screen, then the panel.
    const QList<QWidget*> order = {optlength->at(opt_number), txtnumber,        optlength->at(opt_amount), txtfixamount,
                                   optlength->at(opt_life), oplifeexp->at(life_single), oplifeexp->at(life_joint), mskbenebirth,
                                   grdlife,          grdlife1,         cmdprev,          picprev,
                                   Cmdnext,          picnext,          cmdhelp,          cmdclose};
    // Chains the 16 widgets down the screen and then through the panel.
    for (int i = 1; i < order.size(); ++i)
        setTabOrder(order[i - 1], order[i]);

    // Focus handling, then the watch on the mouse (it must see a press
    // before the focus handling moves the focus).
    focus_ = new ScreenFocus(this);
    // Every length option clears msg_shown on focus, so a message left from an earlier visit does
    // not block the next check.
    for (int i = 0; i < optlength->size(); ++i)
        focus_->on_got_focus(optlength->at(i), under_guard([this] { optlength_GotFocus(); }));
    focus_->add_input(
        txtnumber, under_guard([this] { txtnumber_GotFocus(); }), {},
        under_guard([this] { txtnumber_LostFocus(); }));
    focus_->add_input(
        txtfixamount, under_guard([this] { txtfixamount_GotFocus(); }), {},
        under_guard([this] { txtfixamount_LostFocus(); }));
    // The date box has a validate callback but no lost-focus one; its date is checked only by Next
    // through chk_birth1.
    focus_->add_input(
        mskbenebirth, under_guard([this] { mskbenebirth_GotFocus(); }),
        under_guard([this] { mskbenebirth_Validate(); }));
    // A filter on the whole application sees every mouse press and release in any widget, so
    // mouse_down_ tracks the button wherever the click lands.
    qApp->installEventFilter(this);

    on_click(optlength, &OptionArray::Click, this, [this](int i) { optlength_Click(i); });
    on_click(oplifeexp, &OptionArray::Click, this, [this](int i) { oplifeexp_Click(i); });
    on_key_press(mskbenebirth, [this](int code) {
        bool consumed = false;
        guarded([&] { consumed = mskbenebirth_KeyPress(code); });
        return consumed;
    });
    on_click(Cmdnext, &QPushButton::clicked, this, [this] { Cmdnext_Click(); });
    on_click(picnext, &PictureButton::clicked, this, [this] { Cmdnext_Click(); });
    on_click(cmdprev, &QPushButton::clicked, this, [this] { cmdprev_Click(); });
    on_click(picprev, &PictureButton::clicked, this, [this] { cmdprev_Click(); });
    on_click(cmdhelp, &QPushButton::clicked, this, [this] { cmdhelp_Click(); });
    on_click(cmdclose, &QPushButton::clicked, this, [this] { cmdclose_Click(); });
}

bool frmdist3::eventFilter(QObject* watched, QEvent* event)
{
    // Only records the button state; the event is always passed on to Screen::eventFilter and
    // never consumed here.
    if (event->type() == QEvent::MouseButtonPress)
        mouse_down_ = true;
    else if (event->type() == QEvent::MouseButtonRelease)
        mouse_down_ = false;
    return Screen::eventFilter(watched, event);
}

// ---------------------------------------------------------------------------
// Load and activation

void frmdist3::compute_ages()
{
    // Both ages come from set_startage on the scenario and are kept as members.
    const StartAges a = set_startage(module1());
    age_first_pay = a.age_first_pay;
    age_periodic_start = a.age_periodic_start;
}

void frmdist3::set_life_caption(const QString& caption)
{
    oplifeexp->at(life_single)->setText(caption);
}

void frmdist3::Form_Load()
{
    Module1& m = module1();
    m.set_form_size();
    apply_form_size();

    // Each load starts from the design state.
    optlength->set_chosen(opt_number);
    // No life choice is set until Form_Activate picks the single life on a first visit.
    oplifeexp->set_chosen(-1);
    txtnumber->clear();
    txtfixamount->clear();
    txtnumber->setEnabled(true);
    txtfixamount->setEnabled(true);
    oplifeexp->at(life_single)->setEnabled(true);
    oplifeexp->at(life_joint)->setEnabled(true);
    mskbenebirth->set_masked_text(QString());
    single_layout();

    // Ages are computed before the grids are filled, and both grids are filled before the captions
    // are chosen.
    compute_ages();
    add_grid();
    add_grid1();
    if (!minimum_distribution(m.startage)) {
        set_life_caption(life_single_caption);
        lblgridtext2->setText(QStringLiteral("SINGLE LIFE EXPECTANCY"));
    } else {
        set_life_caption(life_single_caption + QStringLiteral(" / minimum distribution."));
        lblgridtext2->setText(QStringLiteral("MINIMUM DISTRIBUTION"));
    }
    // Cleared so the next Form_Activate does the full first-visit setup.
    next_pressed = false;
}

void frmdist3::Form_Activate()
{
    Module1& m = module1();
    compute_ages();
    // Disabled before the branch. When returning after Next, only the chosen option's box is
    // enabled again; with the life option both boxes stay disabled.
    txtfixamount->setEnabled(false);
    if (next_pressed) {
        add_grid();
        if (optlength->chosen() == opt_number) {
            txtfixamount->setEnabled(false);
            txtnumber->setEnabled(true);
        }
        if (optlength->chosen() == opt_amount) {
            txtnumber->setEnabled(false);
            txtfixamount->setEnabled(true);
        }
        return;
    }
    lblmethod[0]->setText(QStringLiteral("(") + m.get_freq_name() + QStringLiteral(")"));
    // Matches the number option that Form_Load chose, so paylength and the screen agree before any
    // click.
    m.paylength = paylength_code::number_of_payments;
    oplifeexp->set_chosen(life_single);
    grdlife1->hide();
    frame3->hide();
    Label2->hide();
    Label3->hide();
    mskbenebirth->hide();
    lblgrid1text1->hide();
    if (!minimum_distribution(m.startage)) {
        lblgridtext2->setText(QStringLiteral("SINGLE LIFE EXPECTANCY"));
        lblgridtext5->setText(QStringLiteral("*Life Expectancy=age+divisor"));
    } else {
        lblgridtext2->setText(QStringLiteral("MINIMUM DISTRIBUTION"));
        lblgridtext5->setText(QStringLiteral("*Minimum Distribution Years=age+divisor"));
    }
    // Both life choices stay disabled until the life option is clicked and en_f3 enables them.
    oplifeexp->at(life_single)->setEnabled(false);
    oplifeexp->at(life_joint)->setEnabled(false);
    // The first input takes the focus as if the user entered it, so a
    // message flag left from an earlier visit is cleared.
    optlength->at(opt_number)->setFocus(Qt::OtherFocusReason);
}

// ---------------------------------------------------------------------------
// Grids and layouts

void frmdist3::add_grid()
{
    Module1& m = module1();
    // With no lifexp recordset the grid is filled from an empty table.
    const std::vector<LifeRow> table = m.rslifexp ? read_lifexp(*m.rslifexp) : std::vector<LifeRow>{};
    grdlife->fill(single_life_grid(table, m.startage), true);
}

void frmdist3::add_grid1()
{
    Module1& m = module1();
    const std::vector<JointRow> table = m.rsjoinlife ? read_joinlife(*m.rsjoinlife) : std::vector<JointRow>{};
    grdlife1->fill(joint_life_grid(table), true);
    // Shows the joint grid even in the single layout; the first-visit path of Form_Activate hides
    // it again.
    grdlife1->setVisible(true);
}

void frmdist3::single_layout()
{
    // single_layout and joint_layout are exact complements over the same eleven widgets: one shows
    // the five the other hides and hides the six it shows.
    for (QWidget* w :
         {static_cast<QWidget*>(grdlife), static_cast<QWidget*>(lblgridtext2), static_cast<QWidget*>(lblgridtext3),
          static_cast<QWidget*>(lblgridtext4), static_cast<QWidget*>(lblgridtext5)})
        w->show();
    for (QWidget* w :
         {static_cast<QWidget*>(grdlife1), static_cast<QWidget*>(lblgrid1text1), static_cast<QWidget*>(frame3),
          static_cast<QWidget*>(Label2), static_cast<QWidget*>(Label3), static_cast<QWidget*>(mskbenebirth)})
        w->hide();
}

void frmdist3::joint_layout()
{
    for (QWidget* w :
         {static_cast<QWidget*>(grdlife), static_cast<QWidget*>(lblgridtext2), static_cast<QWidget*>(lblgridtext3),
          static_cast<QWidget*>(lblgridtext4), static_cast<QWidget*>(lblgridtext5)})
        w->hide();
    for (QWidget* w :
         {static_cast<QWidget*>(grdlife1), static_cast<QWidget*>(lblgrid1text1), static_cast<QWidget*>(frame3),
          static_cast<QWidget*>(Label2), static_cast<QWidget*>(Label3), static_cast<QWidget*>(mskbenebirth)})
        w->show();
}

// Clears as well as disables, so chk_fld gets an empty number text when this option is not chosen.
void frmdist3::dis_f1()
{
    txtnumber->clear();
    txtnumber->setEnabled(false);
}

void frmdist3::dis_f2()
{
    txtfixamount->clear();
    txtfixamount->setEnabled(false);
}

void frmdist3::dis_f3()
{
    oplifeexp->at(life_single)->setEnabled(false);
    oplifeexp->at(life_joint)->setEnabled(false);
    // Leaving the life expectancy option always leaves the single life
    // chosen: the joint table is only reached by ticking joint again, which
    // asks for the spouse's date.
    oplifeexp->set_chosen(life_single);
    single_layout();
}

// Only enables the box; dis_f1 left it empty.
void frmdist3::en_f1()
{
    txtnumber->setEnabled(true);
}
void frmdist3::en_f2()
{
    txtfixamount->setEnabled(true);
}

void frmdist3::en_f3()
{
    oplifeexp->at(life_single)->setEnabled(true);
    oplifeexp->at(life_joint)->setEnabled(true);
}

void frmdist3::help_but()
{
    show_help(module1().helpfile, help_topic::length);
}

// ---------------------------------------------------------------------------
// Handlers

void frmdist3::optlength_Click(int Index)
{
    // Each case stores the payment length, enables one group and disables the other two. Leaving
    // the life option also resets its choice to the single life through dis_f3.
    Module1& m = module1();
    switch (Index) {
    case opt_number:
        m.paylength = paylength_code::number_of_payments;
        dis_f2();
        en_f1();
        dis_f3();
        break;
    case opt_amount:
        m.paylength = paylength_code::dollar_amount;
        dis_f1();
        en_f2();
        dis_f3();
        break;
    case opt_life:
        m.paylength = paylength_code::life_expectancy;
        dis_f1();
        dis_f2();
        en_f3();
        break;
    default:
        break;
    }
}

void frmdist3::optlength_GotFocus()
{
    msg_shown = false;
}
void frmdist3::txtnumber_GotFocus()
{
    msg_shown = false;
}
void frmdist3::txtfixamount_GotFocus()
{
    msg_shown = false;
}
void frmdist3::mskbenebirth_GotFocus()
{
    msg_shown = false;
}

void frmdist3::oplifeexp_Click(int Index)
{
    // Ignored unless the life expectancy option is chosen.
    if (optlength->chosen() != opt_life)
        return;
    if (Index == life_single) {
        single_layout();
        // Picking single restores its layout and keeps the life option chosen.
        optlength->set_chosen(opt_life);
        return;
    }
    joint_layout();
    // The joint layout is shown first. If joint_allowed accepts the member's birth date, the user
    // goes on to the spouse's date.
    if (joint_allowed(module1().birthdate)) {
        focus_date_box();
        return;
    }
    // Otherwise the message is shown and the screen goes back to the single life, with focus on
    // that choice.
    show_message(QString::fromLatin1(length_msg::joint_over_90));
    single_layout();
    optlength->set_chosen(opt_life);
    oplifeexp->set_chosen(life_single);
    oplifeexp->at(life_single)->setFocus(Qt::OtherFocusReason);
}

void frmdist3::txtnumber_LostFocus()
{
    // Each box's text is replaced with normalise_entry's form of it as focus leaves.
    try_step([this] { txtnumber->setText(normalise_entry(txtnumber->text())); });
}

void frmdist3::txtfixamount_LostFocus()
{
    try_step([this] { txtfixamount->setText(normalise_entry(txtfixamount->text())); });
}

// Used when the joint choice is accepted; it moves focus, which runs mskbenebirth_GotFocus and
// clears msg_shown.
void frmdist3::focus_date_box()
{
    mskbenebirth->setFocus(Qt::OtherFocusReason);
    // Typing starts at the month, over whatever the box holds.
    mskbenebirth->selectAll();
}

bool frmdist3::mskbenebirth_KeyPress(int KeyAscii)
{
    // Only Enter is consumed; it moves focus to Next without checking the date.
    if (KeyAscii != key_enter)
        return false;
    Cmdnext->setFocus(Qt::OtherFocusReason);
    return true;
}

void frmdist3::mskbenebirth_Validate()
{
    // Leaving the date box by the keyboard (Enter) leads on to Next; Tab and
    // Shift+Tab go where the Tab order says, and a click elsewhere goes
    // where it was aimed.
    if (!mouse_down_ && !focus_->by_tab())
        picnext->setFocus(Qt::OtherFocusReason);
}

bool frmdist3::chk_birth1()
{
    // The free rule function of the same name does the check. When it returns a corrected text,
    // the box shows it before the outcome is applied.
    const SpouseResult r = ::chk_birth1(module1(), mskbenebirth->masked_text());
    if (r.box_text)
        mskbenebirth->set_masked_text(*r.box_text);
    const RuleOutcome outcome = spouse_outcome(r.outcome, msg_shown);
    // For these two refusals the follow-up puts the single life back after the message is read;
    // other outcomes are applied as they are.
    if (r.outcome == spouse_check::under_35 || r.outcome == spouse_check::not_ten_younger) {
        // Back to the single life expectancy once the message is read.
        apply(outcome, [this] {
            oplifeexp->set_chosen(life_single);
            single_layout();
        });
    } else {
        apply(outcome);
    }
    // true means the date was accepted and Next may go on.
    return !outcome.refused;
}

void frmdist3::apply(const RuleOutcome& outcome, const std::function<void()>& follow_up)
{
    // The follow-up is handed to apply_outcome with the control for the outcome's focus target.
    apply_outcome(outcome, msg_shown, control_of(outcome.focus), follow_up);
    // Typing into the date box starts at the month, over whatever it holds.
    if (outcome.focus == input_target::spouse_birth)
        mskbenebirth->selectAll();
}

QWidget* frmdist3::control_of(input_target input) const
{
    // Only the two length boxes and the date box can take focus from a rule; every other target
    // gives nullptr.
    switch (input) {
    case input_target::payments_number:
        return txtnumber;
    case input_target::payment_amount:
        return txtfixamount;
    case input_target::spouse_birth:
        return mskbenebirth;
    default:
        break;
    }
    return nullptr;
}

void frmdist3::Cmdnext_Click()
{
    const bool joint = oplifeexp->chosen() == life_joint;
    // The spouse's date is checked first. Next stops on a refusal or while a message is pending,
    // before next_pressed is set.
    if (joint) {
        // A refused date or spouse stops here, also when no message could
        // be shown; so does a message still pending.
        if (!chk_birth1() || msg_shown)
            return;
    }
    // Set before the option check, so even with no option chosen the next Form_Activate takes the
    // short path.
    next_pressed = true;
    const int option = optlength->chosen();
    if (option < 0)
        return;
    LengthPage entries;
    entries.option = static_cast<length_option>(option);
    entries.number_text = txtnumber->text();
    entries.amount_text = txtfixamount->text();
    entries.joint = joint;
    // chk_fld can rewrite amount_text; the box is written back only when its text changed.
    const RuleOutcome outcome = ::chk_fld(module1(), entries, msg_shown);
    if (txtfixamount->text() != entries.amount_text)
        txtfixamount->setText(entries.amount_text);
    apply(outcome);
    // frmdrate is shown only when chk_fld does not refuse; a refusal leaves the user here with the
    // outcome applied.
    if (!outcome.refused)
        form<frmdrate>().show_screen();
}

void frmdist3::cmdprev_Click()
{
    // Back always leads to frmdist2, after this screen is unloaded.
    unload();
    form<frmdist2>().show_screen();
}

void frmdist3::cmdhelp_Click()
{
    // Opens the help file kept in the scenario at the length topic.
    help_but();
}
void frmdist3::cmdclose_Click()
{
    // Close closes every screen, not only this one.
    close_all();
}
