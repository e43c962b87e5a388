/*
 * Builds the commencement page and runs every edit through one cycle. read_page copies the control
 * texts into `page`, a commencement:: rule updates `page` and returns a RuleOutcome, write_page
 * copies the results back, and apply_outcome uses the outcome's message and focus target. Leaving
 * an input or clicking a list triggers its rule; Enter moves to the next input. month_entered_ and
 * year_entered_ remember a list's text on entry, so the leave rules can tell whether the user
 * typed. Next opens frmdist2 only when go_next does not refuse; Previous unloads the page and
 * shows frmdist.
 */
#include "wizard/frmdist1.h"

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
#include "wizard/frmdist.h"
#include "wizard/frmdist2.h"

#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

frmdist1::frmdist1(QWidget* parent) : Screen(parent)
{
    style_screen(this);

    lbltitle = new QLabel(QStringLiteral("Commencement Date of Distribution"), this);
    lbltitle->setObjectName(QStringLiteral("lbltitle"));
    QFont title(QStringLiteral("Arial"));
    title.setPointSizeF(14.25);
    title.setBold(true);
    lbltitle->setFont(title);
    lbltitle->setGeometry(tw_rect(480, 480, 7500, 500));

    // The balance.
    framvalue = new QGroupBox(QStringLiteral("Current Account Balance"), this);
    framvalue->setObjectName(QStringLiteral("framvalue"));
    framvalue->setGeometry(tw_rect(480, 1200, 3240, 840));
    txtcurvalue = new QLineEdit(framvalue);
    txtcurvalue->setObjectName(QStringLiteral("txtcurvalue"));
    txtcurvalue->setGeometry(tw_rect(480, 360, 2520, 330));
    txtcurvalue->setAccessibleName(QStringLiteral("Current Account Balance"));
    lbldollar = buddy_caption(framvalue, QStringLiteral("$"), tw_rect(240, 390, 200, 285), txtcurvalue);
    lbldollar->setObjectName(QStringLiteral("lbldollar"));

    // The date of birth.
    fram1 = new QGroupBox(QStringLiteral("Date of Birth (MM / DD / YYYY)"), this);
    fram1->setObjectName(QStringLiteral("fram1"));
    fram1->setGeometry(tw_rect(3960, 1200, 3000, 840));
    mskbirth = new MaskedDateBox(fram1);
    mskbirth->setObjectName(QStringLiteral("mskbirth"));
    mskbirth->setGeometry(tw_rect(240, 360, 1500, 330));
    mskbirth->setAccessibleName(QStringLiteral("Date of Birth (MM / DD / YYYY)"));

    // The first payment.
    framtime = new QGroupBox(QStringLiteral("Choose the Month You Wish to Begin Payments"), this);
    framtime->setObjectName(QStringLiteral("framtime"));
    framtime->setGeometry(tw_rect(480, 2280, 6480, 1260));
    Cmbfrstmonth = new EditableList(framtime);
    Cmbfrstmonth->setObjectName(QStringLiteral("Cmbfrstmonth"));
    Cmbfrstmonth->setGeometry(tw_rect(240, 660, 1800, 330));
    Cmbfrstmonth->setMaxVisibleItems(12);
    Cmbfrstyear = new EditableList(framtime);
    Cmbfrstyear->setObjectName(QStringLiteral("Cmbfrstyear"));
    Cmbfrstyear->setGeometry(tw_rect(2400, 660, 1200, 330));
    lbltime[1] = buddy_caption(framtime, QStringLiteral("Month"), tw_rect(240, 360, 1800, 255), Cmbfrstmonth);
    lbltime[2] = buddy_caption(framtime, QStringLiteral("Year"), tw_rect(2400, 360, 1200, 255), Cmbfrstyear);
    lbltime[0] = caption_label(framtime, QStringLiteral("At Age:"), tw_rect(3960, 700, 900, 255));
    lblage = value_label(framtime, "lblage", tw_rect(4860, 700, 900, 255));
    lbltime[0]->setBuddy(lblage);
    lbltime[3] = caption_label(this, QStringLiteral("Note:"), tw_rect(480, 3780, 600, 255));
    Label1 = caption_label(this,
                           QStringLiteral("For Participant: you have up until the March 31st after the close of the "
                                          "year in which you reach 70 1/2 to begin distribution payments."),
                           tw_rect(1080, 3780, 5880, 540), false);
    Label1->setObjectName(QStringLiteral("Label1"));
    for (int i = 0; i < 4; ++i)
        lbltime[i]->setObjectName(QStringLiteral("lbltime_%1").arg(i));

    // Previous, Next, Help and Close at the lower right.
    take_button_panel(*this, make_button_panel(this, tw_rect(7100, 3780, 1400, 2300)));

    // The tab order runs through the inputs left to right, then through the buttons from Previous
    // to Close.
    setTabOrder(txtcurvalue, mskbirth);
    setTabOrder(mskbirth, Cmbfrstmonth);
    setTabOrder(Cmbfrstmonth, Cmbfrstyear);
    setTabOrder(Cmbfrstyear, cmdprev);
    setTabOrder(cmdprev, picprev);
    setTabOrder(picprev, Cmdnext);
    setTabOrder(Cmdnext, picnext);
    setTabOrder(picnext, cmdhelp);
    setTabOrder(cmdhelp, cmdclose);

    focus = new ScreenFocus(this);
    // The empty middle argument gives the input no handler in that slot; only the got-focus and
    // lost-focus handlers are set.
    focus->add_input(
        txtcurvalue, [this] { txtcurvalue_GotFocus(); }, {}, [this] { txtcurvalue_LostFocus(); });
    focus->add_input(
        mskbirth, [this] { mskbirth_GotFocus(); }, {}, [this] { mskbirth_LostFocus(); });
    focus->add_input(
        Cmbfrstmonth, [this] { Cmbfrstmonth_GotFocus(); }, {}, [this] { Cmbfrstmonth_LostFocus(); });
    focus->add_input(
        Cmbfrstyear, [this] { Cmbfrstyear_GotFocus(); }, {}, [this] { Cmbfrstyear_LostFocus(); });

    on_key_press(txtcurvalue, [this](int code) { return txtcurvalue_KeyPress(code); });
    on_key_press(mskbirth, [this](int code) { return mskbirth_KeyPress(code); });
    on_key_press(Cmbfrstmonth, [this](int code) { return Cmbfrstmonth_KeyPress(code); });
    on_key_press(Cmbfrstyear, [this](int code) { return Cmbfrstyear_KeyPress(code); });
    connect(mskbirth, &QLineEdit::textChanged, this, [this] { mskbirth_Change(); });
    connect(Cmbfrstmonth, &EditableList::Click, this, [this] { Cmbfrstmonth_Click(); });
    connect(Cmbfrstyear, &EditableList::Click, this, [this] { Cmbfrstyear_Click(); });

    // Next and its arrow picture both run go_dnxt2, which shows frmdist2 only after the rules
    // accept the page.
    for (QAbstractButton* b : {static_cast<QAbstractButton*>(Cmdnext), static_cast<QAbstractButton*>(picnext)}) {
        connect(b, &QAbstractButton::clicked, this, [this] { go_dnxt2(); });
        key_as_click(b);
    }
    for (QAbstractButton* b : {static_cast<QAbstractButton*>(cmdprev), static_cast<QAbstractButton*>(picprev)}) {
        on_click(b, &QAbstractButton::clicked, this, [this] { get_back(); });
        key_as_click(b);
    }
    on_click(cmdhelp, &QPushButton::clicked, this, [this] { help_but(); });
    key_as_click(cmdhelp);
    on_click(cmdclose, &QPushButton::clicked, this, [] { close_all(); });
    key_as_click(cmdclose);
}

void frmdist1::Form_Load()
{
    module1().set_form_size();
    apply_form_size();
    // The boxes start empty on every load.
    txtcurvalue->clear();
    // Both boxes are emptied before commencement::load fills `page`. write_page then copies the
    // loaded values into the controls.
    mskbirth->clear();
    commencement::load(module1(), page);
    write_page();
    // Selects the month row whose text equals the text write_page just set, keeping the list's
    // selection in step with its text.
    Cmbfrstmonth->select_item(Cmbfrstmonth->findText(Cmbfrstmonth->text()));
    unsetCursor();
}

// --- The page and its rules ---------------------------------------------------------

void frmdist1::read_page()
{
    // Only the five texts are read. The list items travel one way, from `page` to the lists in
    // write_page.
    page.balance_text = txtcurvalue->text();
    page.birth_text = mskbirth->masked_text();
    page.month_text = Cmbfrstmonth->text();
    page.year_text = Cmbfrstyear->text();
    page.age_text = lblage->text();
}

void frmdist1::write_page()
{
    // A list is rebuilt only when its items differ in count or in any entry. Example: a year list
    // holding the same entries in the same order is left as it is.
    auto same_items = [](const EditableList* list, const QStringList& items) {
        if (list->list_count() != items.size())
            return false;
        for (int i = 0; i < list->list_count(); ++i)
            if (list->item(i) != items.at(i))
                return false;
        return true;
    };
    for (auto [list, items] : {std::pair{Cmbfrstmonth, &page.month_items}, std::pair{Cmbfrstyear, &page.year_items}})
        if (!same_items(list, *items)) {
            list->clear_items();
            for (const QString& t : *items)
                list->add_item(t);
        }
    // A control is written only when its text differs from `page`, so an unchanged control is left
    // untouched.
    if (txtcurvalue->text() != page.balance_text)
        txtcurvalue->setText(page.balance_text);
    if (mskbirth->masked_text() != page.birth_text)
        mskbirth->set_masked_text(page.birth_text);
    if (Cmbfrstmonth->text() != page.month_text)
        Cmbfrstmonth->set_text(page.month_text);
    // The month text is set before the index, so a pending month_selected takes the final say.
    // Resetting it to -1 makes it apply once.
    if (page.month_selected >= 0) {
        Cmbfrstmonth->select_item(page.month_selected);
        page.month_selected = -1;
    }
    if (Cmbfrstyear->text() != page.year_text)
        Cmbfrstyear->set_text(page.year_text);
    if (lblage->text() != page.age_text)
        lblage->setText(page.age_text);
}

void frmdist1::run(const std::function<RuleOutcome()>& rule)
{
    guarded([&] {
        read_page();
        RuleOutcome outcome;
        // A rule that could not convert a text changes no more.
        try_step([&] { outcome = rule(); });
        write_page();
        apply(outcome);
    });
}

void frmdist1::apply(const RuleOutcome& outcome)
{
    // page.msg_shown, which every got-focus handler resets to false, is passed on together with
    // the control for the outcome's focus target.
    apply_outcome(outcome, page.msg_shown, control_of(outcome.focus));
}

// Returns null for any target other than the four inputs.
QWidget* frmdist1::control_of(input_target input) const
{
    switch (input) {
    case input_target::balance:
        return txtcurvalue;
    case input_target::birth:
        return mskbirth;
    case input_target::first_month:
        return Cmbfrstmonth;
    case input_target::first_year:
        return Cmbfrstyear;
    default:
        break;
    }
    return nullptr;
}

void frmdist1::err_box()
{
    show_frmmsg();
}

// --- The balance --------------------------------------------------------------------

void frmdist1::txtcurvalue_GotFocus()
{
    page.msg_shown = false;
}

void frmdist1::txtcurvalue_LostFocus()
{
    // The balance rule always returns none, so leaving the box only tidies its text.
    run([this] {
        commencement::balance_cleanup(module1(), page);
        return RuleOutcome::none();
    });
}

// Only Enter (key_enter) is handled and returns true; any other code returns false.
bool frmdist1::txtcurvalue_KeyPress(int code)
{
    if (code != key_enter)
        return false;
    guarded([this] { mskbirth->setFocus(Qt::OtherFocusReason); });
    return true;
}

// --- The date of birth -----------------------------------------------------------------

void frmdist1::mskbirth_GotFocus()
{
    page.msg_shown = false;
}

void frmdist1::mskbirth_LostFocus()
{
    run([this] { return commencement::birth_leave(module1(), page); });
}

bool frmdist1::mskbirth_KeyPress(int code)
{
    if (code != key_enter)
        return false;
    guarded([this] {
        // frmstmonth is counted from 1, so frstmonth 3 picks item(2). The step runs under
        // try_step, so a failure still lets focus move on.
        try_step([this] { Cmbfrstmonth->set_text(Cmbfrstmonth->item(module1().frstmonth - 1)); });
        Cmbfrstmonth->setFocus(Qt::OtherFocusReason);
    });
    return true;
}

void frmdist1::mskbirth_Change()
{
    // The year list box is repainted; nothing else.
    Cmbfrstyear->update();
}

// --- The month ----------------------------------------------------------------------------

void frmdist1::Cmbfrstmonth_Click()
{
    run([this] { return commencement::month_click(module1(), page); });
    // The text is recorded after the click, so leaving later without typing counts as not typed.
    month_entered_ = Cmbfrstmonth->text();
}

void frmdist1::Cmbfrstmonth_GotFocus()
{
    page.msg_shown = false;
    month_entered_ = Cmbfrstmonth->text();
}

void frmdist1::Cmbfrstmonth_LostFocus()
{
    // The text is compared with the one recorded on entry or the last click. Any difference means
    // the user typed it.
    const bool typed = Cmbfrstmonth->text() != month_entered_;
    run([this, typed] { return commencement::month_leave(module1(), page, typed); });
    month_entered_ = Cmbfrstmonth->text();
}

bool frmdist1::Cmbfrstmonth_KeyPress(int code)
{
    if (code != key_enter)
        return false;
    guarded([this] { Cmbfrstyear->setFocus(Qt::OtherFocusReason); });
    return true;
}

// --- The year -------------------------------------------------------------------------------

void frmdist1::Cmbfrstyear_Click()
{
    run([this] { return commencement::year_click(module1(), page); });
    year_entered_ = Cmbfrstyear->text();
}

void frmdist1::Cmbfrstyear_GotFocus()
{
    page.msg_shown = false;
    year_entered_ = Cmbfrstyear->text();
}

void frmdist1::Cmbfrstyear_LostFocus()
{
    const bool typed = Cmbfrstyear->text() != year_entered_;
    run([this, typed] { return commencement::year_leave(module1(), page, typed); });
    year_entered_ = Cmbfrstyear->text();
}

bool frmdist1::Cmbfrstyear_KeyPress(int code)
{
    if (code != key_enter)
        return false;
    // Enter in the year list runs the click rule first, then moves focus to Next.
    Cmbfrstyear_Click();
    guarded([this] { Cmdnext->setFocus(Qt::OtherFocusReason); });
    return true;
}

// --- Navigation ----------------------------------------------------------------------------

void frmdist1::go_dnxt2()
{
    bool next = false;
    // next is set inside the rule. If go_next throws, next stays false and frmdist2 is not shown.
    run([this, &next] {
        const RuleOutcome outcome = commencement::go_next(module1(), page);
        next = !outcome.refused;
        return outcome;
    });
    if (next)
        guarded([] { form<frmdist2>().show_screen(); });
}

void frmdist1::get_back()
{
    // The page unloads before frmdist is shown.
    unload();
    form<frmdist>().show_screen();
}

void frmdist1::help_but()
{
    // Opens the commencement topic, where frmdist opens the help contents.
    show_help(module1().helpfile, help_topic::commencement);
}
