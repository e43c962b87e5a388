/*
 * Shows the rate-of-return page and runs its choices through rate_rules. The boxes' ticks are read
 * as a Ticks set and passed to get_rate on each click or focus to be adjusted. When Next is
 * clicked they are checked by chk_rate and turned into module1().rates by rate_list, and pick_one
 * then opens the result screen that matches module1().method. Previous returns to frmdist3 for
 * periodic and partial lump sum, and to frmdist2 for any other method. Form_Load clears every tick
 * and takes the captions from module1().rsrate.
 */
#include "wizard/frmdrate.h"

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
#include "wizard/frmdist2.h"
#include "wizard/frmdist3.h"
#include "wizard/portfolio_pictures.h"

#include <QCheckBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

frmdrate::frmdrate(QWidget* parent) : Screen(parent)
{
    style_screen(this);

    // The upper half: the sample portfolio pictures and the note picture.
    portfolio_area = new portfolio_pictures(this);

    // The rates.
    Frame1 = new QGroupBox(QStringLiteral("Assumed Annual Rate of Return* (Select one or more)"), this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    Frame1->setGeometry(tw_rect(240, 3780, 6720, 1860));
    QFont frame_font = Frame1->font();
    frame_font.setBold(true);
    Frame1->setFont(frame_font);
    // The boxes start with empty captions; Form_Load fills them from the rate records.
    chkrate = new CheckArray(Frame1, QStringList(rate_rules::box_count, QString()));
    for (int i = 0; i < chkrate->size(); ++i) {
        QCheckBox* box = chkrate->at(i);
        box->setObjectName(QStringLiteral("chkrate_%1").arg(i));
        QFont f = box->font();
        f.setBold(false);
        box->setFont(f);
        box->setGeometry(tw_rect(240, 330 + i * 300, 6300, 285));
    }
    Label1 = caption_label(this,
                           QStringLiteral("* The Assumed Rates of Return for the Future are based on historical "
                                          "returns, volatility and correlations, but not exclusively. They are "
                                          "forward-looking, therefore, they will not match historical returns."),
                           tw_rect(240, 5760, 6720, 840), false);
    Label1->setObjectName(QStringLiteral("Label1"));

    take_button_panel(*this, make_button_panel(this, tw_rect(7100, 3780, 1400, 2300)));

    // Tab runs through the boxes in order and then to cmdprev; Cmdnext takes no focus, so it is
    // left out of the chain.
    for (int i = 0; i + 1 < chkrate->size(); ++i)
        setTabOrder(chkrate->at(i), chkrate->at(i + 1));
    setTabOrder(chkrate->at(chkrate->size() - 1), cmdprev);

    focus = new ScreenFocus(this);
    for (int i = 0; i < chkrate->size(); ++i)
        focus->on_got_focus(chkrate->at(i), under_guard([this, i] { chkrate_GotFocus(i); }));
    on_click(chkrate, &CheckArray::Click, this, [this](int i) { chkrate_Click(i); });

    // The Next picture reacts to a click only: the mouse's, or the space
    // bar's, which is the keyboard's click of a button; other keys do
    // nothing. The blank button under it does nothing: it has no name, and
    // the Tab key passes it by.
    on_click(picnext, &QAbstractButton::clicked, this, [this] { picnext_Click(); });
    on_key_press(picnext, [](int code) { return code != ' '; });
    Cmdnext->setAccessibleName(QString());
    Cmdnext->setAccessibleDescription(QString());
    Cmdnext->setFocusPolicy(Qt::NoFocus);
    on_click(cmdprev, &QPushButton::clicked, this, [this] { cmdprev_Click(); });
    key_as_click(cmdprev);
    on_click(picprev, &QAbstractButton::clicked, this, [this] { picprev_Click(); });
    key_as_click(picprev);
    on_click(cmdhelp, &QPushButton::clicked, this, [this] { cmdhelp_Click(); });
    on_click(cmdclose, &QPushButton::clicked, this, [this] { cmdclose_Click(); });
}

void frmdrate::Form_Load()
{
    unsetCursor();
    Module1& m = module1();
    m.set_form_size();
    apply_form_size();
    for (int i = 0; i < chkrate->size(); ++i)
        chkrate->set_value(i, false);
    const auto captions = rate_rules::captions(*m.rsrate);
    for (int i = 0; i < chkrate->size(); ++i)
        chkrate->at(i)->setText(captions[static_cast<size_t>(i)]);
}

rate_rules::Ticks frmdrate::ticks() const
{
    rate_rules::Ticks t{};
    for (int i = 0; i < rate_rules::box_count; ++i)
        t[static_cast<size_t>(i)] = chkrate->value(i);
    return t;
}

void frmdrate::chkrate_Click(int index)
{
    get_rate(index);
}

void frmdrate::chkrate_GotFocus(int index)
{
    get_rate(index);
}

void frmdrate::get_rate(int)
{
    rate_rules::Ticks t = ticks();
    // The adjusted ticks are written back to the boxes only when get_rate returns true; otherwise
    // the boxes stay as they are. The index argument is not used.
    if (rate_rules::get_rate(t))
        for (int i = 0; i < rate_rules::box_count; ++i)
            chkrate->set_value(i, t[static_cast<size_t>(i)]);
}

int frmdrate::chk_rate()
{
    const int failed = rate_rules::chk_rate(ticks());
    // Only failure code 1 brings up the message screen; any other nonzero code stops Next without
    // one.
    if (failed == 1)
        show_frmmsg();
    return failed;
}

void frmdrate::rate_list()
{
    Module1& m = module1();
    m.rates = rate_rules::rate_list(ticks(), *m.rsrate);
}

void frmdrate::pick_one()
{
    Module1& m = module1();
    rate_list();
    unsetCursor();
    if (m.rates.empty()) {
        // No chosen rate is offered: no result screen without a rate.
        show_message(rate_rules::no_rate_message());
        return;
    }
    switch (m.method) {
    case method_code::lump_sum:
        screens::show(screen_id::frmlump);
        break;
    case method_code::periodic:
        screens::show(screen_id::frmperio);
        break;
    case method_code::partial_lump_sum: {
        Screen& parti = screens::show(screen_id::frmparti);
        // When the partial lump sum screen reports that its calculation failed, it is unloaded at
        // once.
        if (parti.calc_failed()) {
            unsetCursor();
            parti.unload();
        }
        break;
    }
    // Any other method opens no result screen.
    default:
        break;
    }
}

void frmdrate::picnext_Click()
{
    // Next goes on only when chk_rate reports 0.
    if (chk_rate() == 0)
        pick_one();
}

void frmdrate::picprev_Click()
{
    unload();
    const method_code method = module1().method;
    // Periodic and partial lump sum go back to frmdist3; every other method, lump sum included,
    // goes to frmdist2.
    if (method == method_code::periodic || method == method_code::partial_lump_sum)
        form<frmdist3>().show_screen();
    else
        form<frmdist2>().show_screen();
}

void frmdrate::cmdprev_Click()
{
    // Shares the picture's path, so both Previous controls behave alike.
    picprev_Click();
}

void frmdrate::cmdhelp_Click()
{
    show_help(module1().helpfile, help_topic::rates);
}

void frmdrate::cmdclose_Click()
{
    close_all();
}
