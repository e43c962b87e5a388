/*
 * Shows three paragraphs on making distribution payments last longer, under a navy title, with
 * Chart to go on to the withdrawal chart and OK to close. Form_Load sizes the screen, fills in the
 * paragraphs and stacks them with lay_out. Chart and the picture set on it both unload this screen
 * and show frmsarv1, whose OK leads back here.
 */
#include "wizard/frmsarv.h"

#include "core/module1.h"
#include "frame/guard.h"
#include "frame/images.h"
#include "frame/inputs.h"
#include "frame/screen_ui.h"
#include "frame/twips.h"
#include "wizard/frmsarv1.h"
#include "wizard/info_texts.h"
#include "wizard/info_ui.h"

#include <QLabel>
#include <QPushButton>

using namespace info_ui;

frmsarv::frmsarv(QWidget* parent) : Screen(parent)
{
    style_screen(this);

    lbltitle = label(this, "lbltitle", text(info_text::last_longer_title), QRect(30, 24, 520, 26),
                     make_font("Arial", 14.25, true), false);
    QPalette tp = lbltitle->palette();
    tp.setColor(QPalette::WindowText, QColor(0, 0, 128));
    lbltitle->setPalette(tp);
    for (int i = 0; i < 3; ++i) {
        // The first paragraph is the bold 10-point lead; the other two are regular 9.75-point.
        lblsarv[i] = label(this, "", QString(), QRect(), make_font("Arial", i == 0 ? 10 : 9.75, i == 0));
        lblsarv[i]->setObjectName(QStringLiteral("lblsarv%1").arg(i));
    }

    // The leading spaces keep the caption clear of the picture placed inside the button at x = 8.
    cmdprev = new QPushButton(QStringLiteral("   Chart"), this);
    cmdprev->setObjectName(QStringLiteral("cmdprev"));
    cmdprev->setGeometry(tw_rect(5400, 6000, 1400, 480));
    picnext = new PictureButton(cmdprev, chart_image(QSize(22, 20)), QStringLiteral("Chart"));
    picnext->setObjectName(QStringLiteral("picnext"));
    picnext->setGeometry(8, (cmdprev->height() - 20) / 2, 22, 20);
    cmdok = new QPushButton(QStringLiteral("OK"), this);
    cmdok->setObjectName(QStringLiteral("cmdok"));
    cmdok->setGeometry(tw_rect(6960, 6000, 1200, 480));
    on_click(cmdprev, &QPushButton::clicked, this, [this] { cmdprev_Click(); });
    on_click(picnext, &QAbstractButton::clicked, this, [this] { picnext_Click(); });
    on_click(cmdok, &QPushButton::clicked, this, [this] { cmdok_Click(); });
    ok_on_enter_and_escape(this, cmdok);
}

void frmsarv::Form_Load()
{
    module1().set_form_size();
    apply_form_size();
    lblsarv[0]->setText(text(info_text::last_longer_lead));
    lblsarv[1]->setText(text(info_text::last_longer_withdraw_less));
    lblsarv[2]->setText(text(info_text::last_longer_earn_more));
    lay_out();
}

void frmsarv::lay_out()
{
    const int left = 30, width = tw(8685) - 2 * left;
    int y = 72;
    // Each paragraph gets the height its text needs at this width, and the next starts 16 px below
    // it, so a longer text pushes the later ones down instead of overlapping them.
    for (QLabel* l : lblsarv) {
        const int h = l->heightForWidth(width);
        l->setGeometry(left, y, width, h);
        y += h + 16;
    }
}

void frmsarv::cmdok_Click()
{
    unload();
}

void frmsarv::cmdprev_Click()
{
    unload();
    form<frmsarv1>().show_screen();
}

void frmsarv::picnext_Click()
{
    // The picture sits on the Chart button and leads to the same screen.
    cmdprev_Click();
}
