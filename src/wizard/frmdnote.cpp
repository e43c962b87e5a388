/*
 * Builds the portfolio note screen: one white boxed block per sample portfolio, laid out two to a
 * row, then a footnote and a centred OK button that unloads the screen. Each block is filled top
 * to bottom from the portfolio's note title, its equity lines and its fixed lines. Enter and
 * Escape both act as OK. block_lines reads a block back from its labels, so it returns what the
 * constructor placed there.
 */
#include "wizard/frmdnote.h"

#include "core/module1.h"
#include "core/portfolios.h"
#include "frame/guard.h"
#include "frame/inputs.h"
#include "frame/screen_ui.h"
#include "frame/twips.h"
#include "wizard/info_texts.h"
#include "wizard/info_ui.h"

#include <QFontMetrics>
#include <QFrame>
#include <QLabel>
#include <QPushButton>

using namespace info_ui;

frmdnote::frmdnote(QWidget* parent) : Screen(parent)
{
    style_screen(this);

    const int screen_w = tw(8685);
    lbltitle = label(this, "lbltitle", text(info_text::portfolios_heading), QRect(0, 14, screen_w, 26),
                     make_font("Arial", 14.25, true), false);
    lbltitle->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    QPalette tp = lbltitle->palette();
    tp.setColor(QPalette::WindowText, QColor(0, 0, 128));
    lbltitle->setPalette(tp);

    const QFont title_font = make_font("MS Sans Serif", 8.25, true);
    QFont group_font = make_font("MS Sans Serif", 8.25);
    group_font.setUnderline(true);
    const QFont line_font = make_font("MS Sans Serif", 8.25);
    const int block_w = 254, block_h = 148, gap_x = 20, gap_y = 12;
    // Centres the two columns. For example, block 3 sits in column 3 % 2 = 1 and row 3 / 2 = 1, at
    // x = left0 + 274 and y = 52 + 160 = 212.
    const int left0 = (screen_w - 2 * block_w - gap_x) / 2;
    for (int i = 0; i < portfolio_count; ++i) {
        auto* frame = new QFrame(this);
        frame->setObjectName(QStringLiteral("framnote%1").arg(i));
        frame->setFrameShape(QFrame::Box);
        frame->setAutoFillBackground(true);
        QPalette fp = frame->palette();
        fp.setColor(QPalette::Window, Qt::white);
        frame->setPalette(fp);
        frame->setGeometry(left0 + (i % 2) * (block_w + gap_x), 52 + (i / 2) * (block_h + gap_y), block_w, block_h);
        framnote[i] = frame;

        const portfolio& port = portfolios()[static_cast<size_t>(i)];
        int y = 6;
        // Each line wraps to the block's width, less its own indent and a right margin of 8. y is
        // shared by reference and moves down by the wrapped height plus 1, so the lines never
        // overlap.
        auto add = [&](const QString& caption, const QFont& f, int x) {
            auto* l = new QLabel(caption, frame);
            l->setObjectName(QStringLiteral("line"));
            l->setFont(f);
            l->setWordWrap(true);
            const int w = block_w - x - 8;
            const int h = l->heightForWidth(w);
            l->setGeometry(x, y, w, h);
            y += h + 1;
        };
        add(port.note_title, title_font, 10);
        y += 4;
        // The first line of each group is its underlined heading at indent 10; the rest are
        // indented to 22.
        for (int k = 0; k < port.equity_lines.size(); ++k)
            add(port.equity_lines[k], k == 0 ? group_font : line_font, k == 0 ? 10 : 22);
        y += 4;
        for (int k = 0; k < port.fixed_lines.size(); ++k)
            add(port.fixed_lines[k], k == 0 ? group_font : line_font, k == 0 ? 10 : 22);
    }

    // Below the second row: 52 + 2 × 148 + 12 + 10 = 370, which clears the bottom of row 1 at 212
    // + 148 = 360.
    const int note_top = 52 + 2 * block_h + gap_y + 10;
    lblnote = label(this, "lblnote", text(info_text::portfolios_footnote),
                    QRect(left0, note_top, 2 * block_w + gap_x, 32), make_font("MS Sans Serif", 8.25));
    // The run of blanks in the note puts its last words on a line of their
    // own: the label is as wide as the first line and a few blanks.
    const QString note_text = lblnote->text();
    const int first_end = note_text.indexOf(QStringLiteral("   "));
    // If there is no triple blank (-1), or it is at the very start, the width stays as set.
    // Otherwise the width becomes the advance of the text up to the blanks plus four characters,
    // and never grows wider than before.
    if (first_end > 0) {
        const int fit = QFontMetrics(lblnote->font()).horizontalAdvance(note_text.left(first_end + 4));
        lblnote->resize(std::min(fit, lblnote->width()), lblnote->height());
    }
    cmdnoteok = new QPushButton(QStringLiteral("OK"), this);
    cmdnoteok->setObjectName(QStringLiteral("cmdnoteok"));
    cmdnoteok->setGeometry((screen_w - tw(1200)) / 2, note_top + 38, tw(1200), tw(420));
    on_click(cmdnoteok, &QPushButton::clicked, this, [this] { cmdnoteok_Click(); });
    ok_on_enter_and_escape(this, cmdnoteok);
}

void frmdnote::Form_Load()
{
    module1().set_form_size();
    apply_form_size();
}

QStringList frmdnote::block_lines(int i) const
{
    QStringList lines;
    // An index out of range gives an empty list rather than reading past framnote.
    if (i < 0 || i >= portfolio_count)
        return lines;
    // Only direct children are read, which are the line labels added to the block in creation
    // order.
    for (QLabel* l : framnote[i]->findChildren<QLabel*>(QString(), Qt::FindDirectChildrenOnly))
        lines << l->text();
    return lines;
}

void frmdnote::cmdnoteok_Click()
{
    unload();
}
