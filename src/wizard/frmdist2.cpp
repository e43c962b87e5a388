/*
 * Builds and drives the screen where the user picks how money is paid out: four exclusive method
 * options, two rows of frequency boxes, a partial amount or percentage, and a start month and
 * year. Each click or focus event writes into the shared module1() scenario (method, freq,
 * partial, paylength) and enables or disables the matching group through the dis_ and en_ helpers.
 * The start lists are copied into the `start` member by read_start, handed to the method_rules
 * functions, and copied back by show_start. While show_start writes, syncing_ is set so the year
 * list's Change handler ignores those writes. Rule outcomes go through apply, which turns their
 * focus target into a control, and Next picks the following screen from the chosen method.
 */
#include "wizard/frmdist2.h"

#include "core/codes.h"
#include "core/module1.h"
#include "frame/close_all.h"
#include "frame/focus.h"
#include "frame/frmmsg.h"
#include "frame/guard.h"
#include "frame/help.h"
#include "frame/inputs.h"
#include "frame/screen_ui.h"
#include "frame/twips.h"
#include "wizard/apply_outcome.h"
#include "wizard/frmderrmsg.h"
#include "wizard/frmdist1.h"
#include "wizard/frmdist3.h"
#include "wizard/frmdrate.h"

#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <iterator>

using namespace method_rules;

namespace {

// Captions for the four boxes of each frequency row. Both rows use this one list, and
// frequency_click passes a box's index to freq_of_box, so this order is the index order of the
// frequencies.
const QStringList frequency_captions = {QStringLiteral("Monthly"), QStringLiteral("Quarterly"),
                                        QStringLiteral("Semi-Annually"), QStringLiteral("Annually")};

// The columns of the two frequency rows (twips).
constexpr int row_left[4] = {840, 2520, 4200, 6000};
// Read by box index in place_row; each column leaves a 120-twip gap before the next, e.g. box 2
// spans 4200 to 5880 and box 3 starts at 6000.
constexpr int row_width[4] = {1560, 1560, 1680, 1560};

// Returns a bold font of the given family and point size; the title uses it at 14.25 points.
QFont bold_font(const char* family, double points)
{
    QFont f(QString::fromLatin1(family));
    f.setPointSizeF(points);
    f.setBold(true);
    return f;
}

// Lays out one frequency row at the given top (twips) and gives every box the group caption as its
// accessible description. It indexes row_left and row_width by box position, so a row may hold at
// most four boxes.
void place_row(CheckArray* row, int top, const QString& group)
{
    for (int i = 0; i < row->size(); ++i) {
        QCheckBox* b = row->at(i);
        b->setGeometry(tw_rect(row_left[i], top, row_width[i], 285));
        b->setAccessibleDescription(group);
    }
}

} // namespace

// Creates every control at fixed twip positions, wires the click, key and focus handlers, then
// sets the Tab order. Putting the controls into their starting state is left to Form_Load.
frmdist2::frmdist2(QWidget* parent) : Screen(parent)
{
    style_screen(this);
    QFont base = font();
    base.setBold(true);
    setFont(base); // captions, options and boxes in bold

    lbltitle = new QLabel(QStringLiteral("Method of Distribution"), this);
    lbltitle->setObjectName(QStringLiteral("lbltitle"));
    lbltitle->setFont(bold_font("Arial", 14.25));
    QPalette tp = lbltitle->palette();
    tp.setColor(QPalette::WindowText, QColor(0, 0, 128));
    lbltitle->setPalette(tp);
    lbltitle->setGeometry(tw_rect(240, 120, 3900, 420));
    lblcheck = caption_label(this, QStringLiteral("(Check only one)"), tw_rect(4260, 240, 2000, 285));
    lblcheck->setObjectName(QStringLiteral("lblcheck"));

    optmethod = new OptionArray(this, {QStringLiteral("Full Lump Sum Payment"), QStringLiteral("Periodic Payments:"),
                                       QStringLiteral("Amount Certain with Periodic Payments"),
                                       QStringLiteral("Rollover funds out of the 457 and 401(K) Plan")});
    // Tops of the four method options in twips; each number caption is placed 15 twips lower and
    // made the buddy of its option.
    const int option_top[4] = {720, 1140, 2040, 5280};
    for (int i = 0; i < 4; ++i) {
        QRadioButton* b = optmethod->at(i);
        b->setObjectName(QStringLiteral("optmethod_%1").arg(i));
        b->setGeometry(tw_rect(540, option_top[i], 5400, 300));
        // The accessible name carries the visible number, e.g. "2) Periodic Payments:" for index
        // 1.
        b->setAccessibleName(QStringLiteral("%1) %2").arg(i + 1).arg(b->text()));
        lblnumber[i] =
            buddy_caption(this, QStringLiteral("%1)").arg(i + 1), tw_rect(240, option_top[i] + 15, 300, 285), b);
        lblnumber[i]->setObjectName(QStringLiteral("lblnumber_%1").arg(i));
    }

    chkperiod = new CheckArray(this, frequency_captions);
    for (int i = 0; i < 4; ++i)
        chkperiod->at(i)->setObjectName(QStringLiteral("chkperiod_%1").arg(i));
    place_row(chkperiod, 1500, QStringLiteral("Periodic Payments:"));

    txtpartial = new QLineEdit(this);
    txtpartial->setObjectName(QStringLiteral("txtpartial"));
    txtpartial->setGeometry(tw_rect(3120, 2430, 1440, 315));
    lblpartial =
        buddy_caption(this, QStringLiteral("Partial Amount Certain of:  $"), tw_rect(840, 2460, 2280, 285), txtpartial);
    lblpartial->setObjectName(QStringLiteral("lblpartial"));
    // The caption spans 840 to 3120 twips and is right aligned on one line, so its dollar sign
    // ends where txtpartial starts at 3120.
    lblpartial->setWordWrap(false);
    lblpartial->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    cmbPercent = new EditableList(this);
    cmbPercent->setObjectName(QStringLiteral("cmbPercent"));
    cmbPercent->setGeometry(tw_rect(6960, 2430, 900, 315));
    lblpercent =
        buddy_caption(this, QStringLiteral("OR Percentage of Balance"), tw_rect(4620, 2460, 2280, 285), cmbPercent);
    lblpercent->setObjectName(QStringLiteral("lblpercent"));
    // Same layout as the amount caption: it ends at 6900 twips, 60 twips before the percentage
    // list at 6960.
    lblpercent->setWordWrap(false);
    lblpercent->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    lblpercentsign = caption_label(this, QStringLiteral("%"), tw_rect(7920, 2460, 240, 285));
    lblpercentsign->setObjectName(QStringLiteral("lblpercentsign"));

    lblremaining =
        caption_label(this, QStringLiteral("With remaining balance to be paid:"), tw_rect(840, 2880, 4000, 285));
    lblremaining->setObjectName(QStringLiteral("lblremaining"));
    chkpartial = new CheckArray(this, frequency_captions);
    for (int i = 0; i < 4; ++i)
        chkpartial->at(i)->setObjectName(QStringLiteral("chkpartial_%1").arg(i));
    // The second row uses the same columns as the period row, 1680 twips lower.
    place_row(chkpartial, 3180, QStringLiteral("With remaining balance to be paid:"));

    lblcommencing = caption_label(this, QStringLiteral("Commencing:"), tw_rect(840, 3645, 1260, 285));
    lblcommencing->setObjectName(QStringLiteral("lblcommencing"));
    cmbscnmonth = new EditableList(this);
    cmbscnmonth->setObjectName(QStringLiteral("cmbscnmonth"));
    cmbscnmonth->setGeometry(tw_rect(2100, 3600, 1740, 315));
    lblmonth = buddy_caption(this, QStringLiteral("Month"), tw_rect(3900, 3645, 720, 285), cmbscnmonth);
    lblmonth->setObjectName(QStringLiteral("lblmonth"));
    cmbscnyear = new EditableList(this);
    cmbscnyear->setObjectName(QStringLiteral("cmbscnyear"));
    cmbscnyear->setGeometry(tw_rect(4680, 3600, 1080, 315));
    lblyear = buddy_caption(this, QStringLiteral("Year"), tw_rect(5820, 3645, 600, 285), cmbscnyear);
    lblyear->setObjectName(QStringLiteral("lblyear"));

    lblnotetitle = caption_label(this, QStringLiteral("Note:"), tw_rect(840, 4080, 600, 285));
    lblnotetitle->setObjectName(QStringLiteral("lblnotetitle"));
    lblnote = caption_label(this,
                            QStringLiteral("The Internal Revenue Code states that periodic payments must start no "
                                           "later than April 1st of the calendar year following the later of the "
                                           "calendar year on which you attain age 70 1/2 or the calendar year in "
                                           "which you retire from City service."),
                            tw_rect(1440, 4080, 5520, 1080), false);
    lblnote->setObjectName(QStringLiteral("lblnote"));
    lblnote->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    // Runs before the handler wiring below, which connects Cmdnext, cmdprev, cmdhelp, cmdclose and
    // the two picture buttons.
    take_button_panel(*this, make_button_panel(this, tw_rect(7140, 3960, 1400, 2200)));

    // Handlers.
    on_click(optmethod, &OptionArray::Click, this, [this](int i) { optmethod_Click(i); });
    on_click(chkperiod, &CheckArray::Click, this, [this](int i) { chkperiod_Click(i); });
    on_click(chkpartial, &CheckArray::Click, this, [this](int i) { chkpartial_Click(i); });
    on_click(cmbPercent, &EditableList::Click, this, [this] { cmbPercent_Click(); });
    on_click(cmbscnmonth, &EditableList::Click, this, [this] { cmbscnmonth_Click(); });
    on_click(cmbscnyear, &EditableList::Click, this, [this] { cmbscnyear_Click(); });
    // Change is wired apart from Click. cmbscnyear_Change returns at once while syncing_ is set,
    // so only edits that do not come from show_start reach year_change.
    on_click(cmbscnyear, &EditableList::Change, this, [this] { cmbscnyear_Change(); });
    // QLineEdit::textEdited fires for user edits but not for setText, so the flags mark text typed
    // since the list was last taken, never text written by show_start or Form_Load.
    connect(cmbscnmonth->lineEdit(), &QLineEdit::textEdited, this, [this] { month_typed_ = true; });
    connect(cmbscnyear->lineEdit(), &QLineEdit::textEdited, this, [this] { year_typed_ = true; });
    // Each key lambda returns whether its handler consumed the key. The assignment happens only
    // when the handler returns normally, so if it does not, `used` stays false and the key is
    // reported as unused.
    on_key_press(txtpartial, [this](int k) {
        bool used = false;
        guarded([&] { used = txtpartial_KeyPress(k); });
        return used;
    });
    on_key_press(cmbPercent, [this](int k) {
        bool used = false;
        guarded([&] { used = cmbPercent_KeyPress(k); });
        return used;
    });
    on_key_press(cmbscnmonth, [this](int k) {
        bool used = false;
        guarded([&] { used = cmbscnmonth_KeyPress(k); });
        return used;
    });
    on_key_press(cmbscnyear, [this](int k) {
        bool used = false;
        guarded([&] { used = cmbscnyear_KeyPress(k); });
        return used;
    });
    on_click(Cmdnext, &QPushButton::clicked, this, [this] { Cmdnext_Click(); });
    // The picture buttons share the handlers of the push buttons beside them.
    on_click(picnext, &QAbstractButton::clicked, this, [this] { Cmdnext_Click(); });
    on_click(cmdprev, &QPushButton::clicked, this, [this] { cmdprev_Click(); });
    on_click(picprev, &QAbstractButton::clicked, this, [this] { cmdprev_Click(); });
    on_click(cmdhelp, &QPushButton::clicked, this, [this] { cmdhelp_Click(); });
    on_click(cmdclose, &QPushButton::clicked, this, [this] { cmdclose_Click(); });
    for (QAbstractButton* b : {static_cast<QAbstractButton*>(Cmdnext), static_cast<QAbstractButton*>(cmdprev),
                               static_cast<QAbstractButton*>(cmdhelp), static_cast<QAbstractButton*>(cmdclose),
                               static_cast<QAbstractButton*>(picnext), static_cast<QAbstractButton*>(picprev)})
        key_as_click(b);

    // Focus handling.
    focus_ = new ScreenFocus(this);
    // One callback shared by every option and frequency box and both start lists. It only clears
    // msg_shown, so checks guarded by !msg_shown, as in txtpartial_LostFocus, run again after
    // focus moves on.
    const auto clear_flag = under_guard([this] { clear_msg_flag(); });
    for (int i = 0; i < 4; ++i) {
        focus_->on_got_focus(optmethod->at(i), clear_flag);
        focus_->on_got_focus(chkperiod->at(i), clear_flag);
        focus_->on_got_focus(chkpartial->at(i), clear_flag);
    }
    // txtpartial gets all three callbacks (got focus, validate, lost focus); cmbPercent only
    // validate; the start lists only got focus and lost focus.
    focus_->add_input(
        txtpartial, under_guard([this] { txtpartial_GotFocus(); }),
        under_guard([this] { txtpartial_Validate(); }),
        under_guard([this] { txtpartial_LostFocus(); }));
    focus_->add_input(cmbPercent, {}, under_guard([this] { cmbPercent_Validate(); }));
    focus_->add_input(cmbscnmonth, clear_flag, {}, under_guard([this] { cmbscnmonth_LostFocus(); }));
    focus_->add_input(cmbscnyear, clear_flag, {}, under_guard([this] { cmbscnyear_LostFocus(); }));

    // Top to bottom, then the panel.
    QWidget* order[] = {optmethod->at(0),  optmethod->at(1),  chkperiod->at(0),  chkperiod->at(1), chkperiod->at(2),
                        chkperiod->at(3),  optmethod->at(2),  txtpartial,        cmbPercent,       chkpartial->at(0),
                        chkpartial->at(1), chkpartial->at(2), chkpartial->at(3), cmbscnmonth,      cmbscnyear,
                        optmethod->at(3),  cmdprev,           picprev,           Cmdnext,          picnext,
                        cmdhelp,           cmdclose};
    // Chains each pair of neighbours, 21 links for the 22 widgets, so Tab runs down the screen and
    // then through the panel.
    for (std::size_t i = 1; i < std::size(order); ++i)
        setTabOrder(order[i - 1], order[i]);
}

// ---------------------------------------------------------------------------
// Load and activation

void frmdist2::Form_Load()
{
    // Sets the size from the scenario first, then resets msg_shown so no message from a previous
    // visit blocks the checks.
    Module1& m = module1();
    m.set_form_size();
    apply_form_size();
    msg_shown = false;
    unsetCursor();

    // A fresh screen: nothing chosen, every group enabled and shown.
    syncing_ = true;
    // syncing_ stays set until after enable_cmd, so the clearing and refilling of the lists below
    // never reaches year_change. set_chosen(-1) leaves no method chosen.
    optmethod->set_chosen(-1);
    for (CheckArray* row : {chkperiod, chkpartial}) {
        for (int i = 0; i < row->size(); ++i) {
            row->set_value(i, false);
            row->at(i)->setEnabled(true);
        }
    }
    txtpartial->setEnabled(true);
    txtpartial->clear();
    cmbPercent->setEnabled(true);
    // The percent list is rebuilt on every load. Its text is a single space, which
    // cmbPercent_Validate treats as untouched, so leaving the list unchanged does not rewrite the
    // amount.
    cmbPercent->clear_items();
    for (const QString& item : percent_items())
        cmbPercent->add_item(item);
    cmbPercent->set_text(QStringLiteral(" "));
    // Both start lists start empty and visible; Form_Activate fills them through get_month and
    // get_year.
    for (EditableList* list : {cmbscnmonth, cmbscnyear}) {
        list->clear_items();
        list->set_text(QString());
        list->setEnabled(true);
        list->show();
    }
    enable_cmd();
    syncing_ = false;
    // The typed flags are cleared last, after every write above.
    month_typed_ = false;
    year_typed_ = false;
}

// The month list is filled before the year list, each as its own step, on every activation, not
// only the first.
void frmdist2::Form_Activate()
{
    try_step([this] { get_month(); });
    try_step([this] { get_year(); });
}

// A read, rule, show round trip: the rule sees the lists as they are on screen, and whatever it
// changes in `start` is written back to them.
void frmdist2::get_month()
{
    read_start();
    method_rules::get_month(module1(), start);
    show_start();
}

void frmdist2::get_year()
{
    read_start();
    method_rules::get_year(module1(), start);
    show_start();
}

// Copies only the items and texts of the two lists. The other members of `start` that the rules
// keep are left as they are, so they carry over from one rule to the next.
void frmdist2::read_start()
{
    start.month_items.clear();
    for (int i = 0; i < cmbscnmonth->list_count(); ++i)
        start.month_items << cmbscnmonth->item(i);
    start.month_text = cmbscnmonth->text();
    start.year_items.clear();
    for (int i = 0; i < cmbscnyear->list_count(); ++i)
        start.year_items << cmbscnyear->item(i);
    start.year_text = cmbscnyear->text();
}

// The item list is rebuilt only when its count or any entry differs from the rule's, so an
// unchanged list keeps its items. The text is then shown by selecting the exactly matching item,
// or written as free text when none matches. Example: items {"A","B"} and text "B" selects index
// 1; text "C" is written as typed text.
void frmdist2::show_start()
{
    syncing_ = true;
    const auto show = [](EditableList* list, const QStringList& items, const QString& text) {
        bool same = list->list_count() == items.size();
        for (int i = 0; same && i < items.size(); ++i)
            same = list->item(i) == items.at(i);
        if (!same) {
            list->clear_items();
            for (const QString& item : items)
                list->add_item(item);
        }
        const int index = static_cast<int>(items.indexOf(text));
        if (index >= 0)
            list->select_item(index);
        else
            list->set_text(text);
    };
    show(cmbscnmonth, start.month_items, start.month_text);
    show(cmbscnyear, start.year_items, start.year_text);
    syncing_ = false;
}

// The order matters: the lists are read before the rule so it sees the screen, and written back
// before apply, so a message or a focus move comes after the lists show the rule's values.
void frmdist2::run_start(const std::function<RuleOutcome()>& rule)
{
    read_start();
    const RuleOutcome outcome = rule();
    show_start();
    apply(outcome);
}

// The outcome's focus target becomes a control here. Targets this screen does not map give
// nullptr.
void frmdist2::apply(const RuleOutcome& outcome)
{
    apply_outcome(outcome, msg_shown, control_of(outcome.focus));
}

// A frequency target maps to the first box of its row; start_year is the only start target with a
// control.
QWidget* frmdist2::control_of(input_target input) const
{
    switch (input) {
    case input_target::period_frequency:
        return chkperiod->at(0);
    case input_target::partial_amount:
        return txtpartial;
    case input_target::partial_percent:
        return cmbPercent;
    case input_target::partial_frequency:
        return chkpartial->at(0);
    case input_target::start_year:
        return cmbscnyear;
    default:
        break;
    }
    return nullptr;
}

// ---------------------------------------------------------------------------
// Method and frequency

void frmdist2::optmethod_Click(int Index)
{
    // method is reset first, so the rollover option (index 3) and any unknown index leave it as
    // none. Each case enables one group and disables the others, and every step runs on its own.
    Module1& m = module1();
    m.method = method_code::none;
    switch (Index) {
    case 0:
        m.method = method_code::lump_sum;
        // A lump sum has no frequency and no payment length, so both codes are cleared.
        m.freq = freq_code::none;
        try_step([this] { enable_cmd(); });
        try_step([this] { dis_f2(); });
        try_step([this] { dis_f3(); });
        m.paylength = paylength_code::none;
        break;
    case 1:
        m.method = method_code::periodic;
        try_step([this] { enable_cmd(); });
        try_step([this] { en_f2(); });
        // Only dis_f3 touches the partial group. freq is cleared there only if a remaining-balance
        // box was ticked, so a period frequency chosen earlier stays.
        try_step([this] { dis_f3(); });
        break;
    case 2:
        m.method = method_code::partial_lump_sum;
        try_step([this] { enable_cmd(); });
        // en_f3 can throw when no month can be proposed; it runs as its own step, and dis_f2 still
        // runs after it.
        try_step([this] { en_f3(); });
        try_step([this] { dis_f2(); });
        break;
    case 3:
        // The rollover choice shows the error message screen and disables Next, so no further
        // screen can be reached from it.
        try_step([] { show_frmderrmsg(); });
        try_step([this] { disable_cmd(); });
        try_step([this] { dis_f2(); });
        try_step([this] { dis_f3(); });
        break;
    default:
        break;
    }
}

// freq is cleared only when a box in this row was ticked. Example: dis_f3 on an empty
// remaining-balance row leaves a frequency chosen in the period row untouched.
void frmdist2::uncheck_row(CheckArray* row, bool disable)
{
    bool was_ticked = false;
    for (int i = 0; i < row->size(); ++i) {
        was_ticked = was_ticked || row->value(i);
        row->set_value(i, false);
        if (disable)
            row->at(i)->setEnabled(false);
    }
    if (was_ticked)
        module1().freq = freq_code::none;
}

void frmdist2::dis_f2()
{
    uncheck_row(chkperiod, true);
}

// Only enables the period boxes; their ticks were already cleared by dis_f2.
void frmdist2::en_f2()
{
    for (int i = 0; i < chkperiod->size(); ++i)
        chkperiod->at(i)->setEnabled(true);
}

// Disables and clears the whole partial group. It also hides the start lists, so they are
// reachable only while the partial method is chosen.
void frmdist2::dis_f3()
{
    txtpartial->setEnabled(false);
    txtpartial->clear();
    cmbPercent->setEnabled(false);
    cmbPercent->set_text(QString());
    uncheck_row(chkpartial, true);
    cmbscnmonth->setEnabled(false);
    cmbscnmonth->hide();
    cmbscnyear->setEnabled(false);
    cmbscnyear->hide();
}

// Enables the partial group and moves focus into the amount box, which runs its got-focus handler.
void frmdist2::en_f3()
{
    txtpartial->setEnabled(true);
    txtpartial->setFocus(Qt::OtherFocusReason);
    cmbPercent->setEnabled(true);
    for (int i = 0; i < chkpartial->size(); ++i)
        chkpartial->at(i)->setEnabled(true);
    cmbscnmonth->show();
    cmbscnyear->show();
    cmbscnmonth->setEnabled(true);
    cmbscnyear->setEnabled(true);
    // The month after the first payment is proposed.
    read_start();
    // An empty month list is given the full month_items before the rule runs, so propose always
    // has months to choose from.
    if (start.month_items.isEmpty())
        start.month_items = month_items();
    // The lists are written back even when propose fails; only then is the failure raised as
    // conv_error, which reaches the try_step around en_f3 in optmethod_Click.
    const bool proposed = try_step([this] { propose(module1(), start); });
    show_start();
    if (!proposed)
        throw conv_error("no month after the first payment");
}

// The Next push button and its picture button are always enabled or disabled together.
void frmdist2::enable_cmd()
{
    Cmdnext->setEnabled(true);
    picnext->setEnabled(true);
}

void frmdist2::disable_cmd()
{
    Cmdnext->setEnabled(false);
    picnext->setEnabled(false);
}

// Makes a row act as one choice: every other box is unticked, and freq takes the clicked box's
// code only if that box is ticked. Example: ticking box 2 while box 0 is ticked unticks box 0 and
// sets freq to freq_of_box(2); unticking box 2 leaves freq as none.
void frmdist2::frequency_click(CheckArray* row, int Index)
{
    Module1& m = module1();
    m.freq = freq_code::none;
    for (int i = 0; i < row->size(); ++i) {
        if (i == Index) {
            if (row->value(i))
                m.freq = freq_of_box(i);
        } else {
            row->set_value(i, false);
        }
    }
}

void frmdist2::chkperiod_Click(int Index)
{
    frequency_click(chkperiod, Index);
}

void frmdist2::chkpartial_Click(int Index)
{
    frequency_click(chkpartial, Index);
}

void frmdist2::clear_msg_flag()
{
    msg_shown = false;
}

// ---------------------------------------------------------------------------
// Partial amount and percentage

void frmdist2::write_amount(const QString& text)
{
    // The text is shown as given, but partial follows it only when is_number accepts it, so a
    // non-numeric entry keeps the previous partial.
    txtpartial->setText(text);
    if (is_number(text))
        module1().partial = read_amount(text);
}

void frmdist2::txtpartial_GotFocus()
{
    // Cleared first, so leaving the box checks the amount again even if a message was shown on the
    // last visit.
    msg_shown = false;
    // Entering the box starts again from 0.00 (and so does the amount).
    try_step([this] { write_amount(amount_text(chk_negative(QStringLiteral("0")))); });
    try_step([this] { cmbPercent->set_text(QStringLiteral("0")); });
    // Typing replaces the 0.00 rather than adding to it.
    txtpartial->selectAll();
}

// Only Enter is handled and reported as consumed. The text is passed through chk_negative, read
// into partial, and reformatted with amount_text before partial_msg checks it.
bool frmdist2::txtpartial_KeyPress(int KeyAscii)
{
    if (KeyAscii != key_enter)
        return false;
    Module1& m = module1();
    write_amount(chk_negative(txtpartial->text()));
    // Unlike write_amount, this read sets partial whatever the text is.
    m.partial = read_amount(txtpartial->text());
    write_amount(amount_text(txtpartial->text()));
    partial_msg();
    // The percentage is derived from the amount and focus moves to the first remaining-balance box
    // only when the check left no message.
    if (!msg_shown) {
        try_step([&] { cmbPercent->set_text(percent_text(m.partial, m.curvalue)); });
        chkpartial->at(0)->setFocus(Qt::OtherFocusReason);
    }
    return true;
}

// Three separate steps, so the percentage is still recomputed if one of the earlier steps fails.
void frmdist2::txtpartial_Validate()
{
    Module1& m = module1();
    try_step([this] { write_amount(chk_negative(txtpartial->text())); });
    try_step([&] { m.partial = read_amount(txtpartial->text()); });
    try_step([&] { cmbPercent->set_text(percent_text(m.partial, m.curvalue)); });
}

void frmdist2::txtpartial_LostFocus()
{
    Module1& m = module1();
    try_step([this] { write_amount(chk_negative(txtpartial->text())); });
    try_step([this] { write_amount(amount_text(txtpartial->text())); });
    // Skipped while a message is pending, so the same check is not repeated when focus leaves
    // again.
    if (!msg_shown)
        try_step([this] { partial_msg(); });
    try_step([&] { cmbPercent->set_text(percent_text(m.partial, m.curvalue)); });
}

void frmdist2::partial_msg()
{
    const Module1& m = module1();
    // The rule gets the box text together with the stored partial and the current value, and
    // reports through msg_shown.
    apply(method_rules::partial_msg(txtpartial->text(), m.partial, m.curvalue, msg_shown));
}

void frmdist2::cmbPercent_Click()
{
    Module1& m = module1();
    // num_prefix reads the leading number of the list text. Nothing changes unless
    // percent_computes accepts it.
    const double p = num_prefix(cmbPercent->text());
    if (!percent_computes(p))
        return;
    // The box and the amount always agree, also while a message is pending.
    write_amount(amount_from_percent(p, m.curvalue));
    if (!msg_shown)
        partial_msg();
    // Focus moves to the first remaining-balance box even when partial_msg showed a message.
    chkpartial->at(0)->setFocus(Qt::OtherFocusReason);
}

bool frmdist2::cmbPercent_KeyPress(int KeyAscii)
{
    if (KeyAscii != key_enter)
        return false;
    // The percent_enter outcome is applied first; the click logic then runs whatever that outcome
    // was.
    apply(percent_enter(cmbPercent->text()));
    cmbPercent_Click();
    return true;
}

void frmdist2::cmbPercent_Validate()
{
    // A single space is the text Form_Load leaves, so an untouched list does not rewrite the
    // amount.
    if (cmbPercent->text() == QStringLiteral(" "))
        return;
    try_step([this] { write_amount(raw_amount_from_percent(cmbPercent->text(), module1().curvalue)); });
    // The list leads on to the first frequency; Tab and Shift+Tab go where
    // the Tab order says.
    if (!focus_->by_tab())
        try_step([this] { chkpartial->at(0)->setFocus(Qt::OtherFocusReason); });
}

// ---------------------------------------------------------------------------
// Start of the periodic payments

void frmdist2::cmbscnmonth_Click()
{
    // The flag is cleared before the rule, so a later lost-focus does not take the same text a
    // second time.
    month_typed_ = false;
    run_start([this] { return month_click(module1(), start); });
}

bool frmdist2::cmbscnmonth_KeyPress(int KeyAscii)
{
    if (KeyAscii != key_enter)
        return false;
    // Enter only moves focus to the year list; any typed month is then taken by
    // cmbscnmonth_LostFocus as focus leaves.
    cmbscnyear->setFocus(Qt::OtherFocusReason);
    return true;
}

void frmdist2::cmbscnmonth_LostFocus()
{
    // A typed month is taken on leaving the list, as if chosen from it.
    if (!month_typed_)
        return;
    month_typed_ = false;
    // month_typed_leave runs only for typed text; a month chosen from the list was already taken
    // by cmbscnmonth_Click.
    run_start([this] { return month_typed_leave(module1(), start); });
}

void frmdist2::cmbscnyear_Click()
{
    year_typed_ = false;
    run_start([this] { return year_click(module1(), start); });
}

// Reads the lists into `start` but neither writes them back nor applies an outcome; what
// year_change stores stays in `start` for the next rule.
void frmdist2::cmbscnyear_Change()
{
    if (syncing_)
        return;
    read_start();
    year_change(module1(), start);
}

bool frmdist2::cmbscnyear_KeyPress(int KeyAscii)
{
    if (KeyAscii != key_enter)
        return false;
    // Enter takes the year as a click would, then moves focus to Next.
    cmbscnyear_Click();
    Cmdnext->setFocus(Qt::OtherFocusReason);
    return true;
}

void frmdist2::cmbscnyear_LostFocus()
{
    // The flag is captured and cleared before the rule runs. The rule runs on every leave and is
    // told whether text was typed.
    const bool typed = year_typed_;
    year_typed_ = false;
    run_start([this, typed] { return year_leave(module1(), start, msg_shown, typed); });
}

// ---------------------------------------------------------------------------
// Navigation

void frmdist2::Cmdnext_Click()
{
    // A start typed into a list and not left yet is taken first.
    if (month_typed_)
        cmbscnmonth_LostFocus();
    // Calling the lost-focus handlers here means a typed start goes through the same rules as
    // leaving the list would.
    if (year_typed_)
        cmbscnyear_LostFocus();
    // came_back is false for a forward move; cmdprev_Click sets it true before going back.
    start.came_back = false;
    next_screen();
}

void frmdist2::next_screen()
{
    Module1& m = module1();
    // The rule asks its yes/no questions through this callback: the question goes into msgtext,
    // frmmsg1 is shown, and the answer left in m.answer is returned.
    const RuleOutcome outcome = method_rules::next_screen(m, txtpartial->text(), cmbscnyear->text(), msg_shown,
                                                          month_diff, [&m](const QString& question) {
                                                              m.msgtext = question;
                                                              show_frmmsg1();
                                                              return m.answer;
                                                          });
    apply(outcome);
    // A refused outcome keeps the user here. Otherwise a lump sum goes straight to frmdrate, and
    // every other method goes to frmdist3.
    if (outcome.refused)
        return;
    if (m.method == method_code::lump_sum)
        form<frmdrate>().show_screen();
    else
        form<frmdist3>().show_screen();
}

void frmdist2::cmdprev_Click()
{
    // Set before unload, as a member that keeps its value while the screen is unloaded.
    start.came_back = true;
    unload();
    form<frmdist1>().show_screen();
}

void frmdist2::cmdhelp_Click()
{
    help_but();
}

void frmdist2::help_but()
{
    // Opens the help file kept in the scenario at the method topic.
    show_help(module1().helpfile, help_topic::method);
}

void frmdist2::cmdclose_Click()
{
    // Close closes every screen, not only this one.
    close_all();
}
