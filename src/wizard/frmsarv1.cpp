/*
 * Builds the withdrawal chart screen: a title and reading note, then a grid of label cells giving
 * the years a balance lasts for each withdrawal rate (yellow rows) and return (red columns), then
 * its notes and two buttons. The cells sit 1 px apart on a grey frame, so the frame's ground shows
 * through as grid lines. Every label is made in the constructor. Form_Load only sizes the screen,
 * sets the reading text and refits the first line of the important note. Chart and its picture
 * open the life table modally, and OK and its picture return to frmsarv.
 */
#include "wizard/frmsarv1.h"

#include "core/module1.h"
#include "core/withdrawal_chart.h"
#include "frame/guard.h"
#include "frame/images.h"
#include "frame/inputs.h"
#include "frame/screen_ui.h"
#include "frame/twips.h"
#include "wizard/frmlife.h"
#include "wizard/frmsarv.h"
#include "wizard/info_texts.h"
#include "wizard/info_ui.h"

#include <QFontMetrics>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <cmath>

using namespace info_ui;

namespace {
const QColor yellow(255, 255, 170);
const QColor red(255, 185, 185);
const QColor blue(195, 220, 255);

// Makes one chart cell: a centred, word-wrapped label with black text on its own opaque ground
// colour, placed at r inside the chart frame.
QLabel* cell(QWidget* parent, const QString& caption, QColor ground, QRect r, const QFont& f)
{
    auto* l = new QLabel(caption, parent);
    l->setFont(f);
    l->setAlignment(Qt::AlignCenter);
    l->setWordWrap(true);
    l->setAutoFillBackground(true);
    QPalette pal = l->palette();
    pal.setColor(QPalette::Window, ground);
    pal.setColor(QPalette::WindowText, Qt::black);
    l->setPalette(pal);
    l->setGeometry(r);
    return l;
}

// Chart geometry (pixels within the chart frame).
constexpr int rate_column_width = 128;
constexpr int column_width = 52;
constexpr int row_height = 14;
// This is the gap left between neighbouring cells, where the frame's grey ground shows; setting it
// to zero joins the cells into one block.
constexpr int line = 1;
} // namespace

frmsarv1::frmsarv1(QWidget* parent) : Screen(parent)
{
    style_screen(this);
    const int left = 24, width = tw(8685) - 2 * left;

    lbltitle0 = label(this, "lbltitle0", text(info_text::chart_title), QRect(left, 8, width, 22),
                      make_font("Arial", 12, true), false);
    QPalette tp = lbltitle0->palette();
    tp.setColor(QPalette::WindowText, QColor(0, 0, 128));
    lbltitle0->setPalette(tp);
    lblexp = label(this, "lblexp", QString(), QRect(left, 32, width, 58), make_font("MS Sans Serif", 8.25));

    // Nulling every slot first leaves lbllast[1], which gets no label here, null rather than
    // indeterminate.
    for (QLabel*& l : lbllast)
        l = nullptr;
    lbllast[0] = label(this, "lbllast0", text(info_text::chart_heading), QRect(left, 93, width, 16),
                       make_font("Arial", 9.75, true), false);

    // The chart: a grey frame whose ground shows between the cells as thin lines.
    auto* chart = new QFrame(this);
    chart->setObjectName(QStringLiteral("chart"));
    chart->setFrameShape(QFrame::Box);
    chart->setLineWidth(2);
    chart->setAutoFillBackground(true);
    QPalette cp = chart->palette();
    cp.setColor(QPalette::Window, QColor(150, 150, 150));
    cp.setColor(QPalette::WindowText, QColor(110, 110, 110));
    chart->setPalette(cp);
    const int inner = 2;
    // The width is the 2 px inset on each side, the rate column, then each return column with its
    // 1 px line; with 7 columns that is 4 + 128 + 7 × 53 = 503 px.
    const int chart_w = inner * 2 + rate_column_width + withdrawal_columns * (column_width + line);
    // The height is the two heading rows plus every rate row, each 15 px with its line, less the
    // last line because no cell follows it, plus the inset. With 10 rows that is 4 + 12 × 15 − 1 =
    // 183 px.
    const int chart_h = inner * 2 + (withdrawal_rows + 2) * (row_height + line) - line;
    chart->setGeometry(left, 111, chart_w, chart_h);

    const QFont head = make_font("MS Sans Serif", 8.25, true);
    const QFont figure = make_font("MS Sans Serif", 8.25, true);
    // This cell spans both heading rows, 2 × 14 + 1 = 29 px including the line between them. Its
    // width of 127 lets the 128th pixel show the line before the return columns.
    lblwithd[0] = cell(chart, text(info_text::chart_rates_heading), yellow,
                       QRect(inner, inner, rate_column_width - line, 2 * row_height + line), head);
    lblwithd[0]->setObjectName(QStringLiteral("lblwithd0"));
    const int cells_left = inner + rate_column_width;
    // The returns heading covers every return column, less the one trailing line after the last.
    lblretur[0] = cell(chart, text(info_text::chart_returns_heading), red,
                       QRect(cells_left, inner, withdrawal_columns * (column_width + line) - line, row_height), head);
    lblretur[0]->setObjectName(QStringLiteral("lblretur0"));
    for (int c = 0; c < withdrawal_columns; ++c) {
        QLabel* l = cell(
            chart, withdrawal_return_caption(c), red,
            QRect(cells_left + c * (column_width + line), inner + row_height + line, column_width, row_height), head);
        l->setObjectName(QStringLiteral("lblretur%1").arg(c + 1));
        lblretur[c + 1] = l;
    }
    for (int r = 0; r < withdrawal_rows; ++r) {
        // Rate rows start below the two heading rows, so row 0 has its top at 2 + 2 × 15 = 32.
        const int top = inner + (r + 2) * (row_height + line);
        QLabel* w = cell(chart, withdrawal_rate_caption(r), yellow,
                         QRect(inner, top, rate_column_width - line, row_height), head);
        w->setObjectName(QStringLiteral("lblwithd%1").arg(r + 1));
        lblwithd[r + 1] = w;
        for (int c = 0; c < withdrawal_columns; ++c) {
            // Year cells are numbered column by column after the eight heading slots: column 0
            // fills 8 to 17 and column 1 starts at 18. With 10 rows and 7 columns the last is 8 +
            // 60 + 9 = 77, the final slot of lblretur's 78.
            const int index = 8 + 10 * c + r;
            QLabel* l = cell(chart, withdrawal_years(r, c), blue,
                             QRect(cells_left + c * (column_width + line), top, column_width, row_height), figure);
            l->setObjectName(QStringLiteral("lblretur%1").arg(index));
            QPalette fp = l->palette();
            fp.setColor(QPalette::WindowText, QColor(0, 0, 128));
            l->setPalette(fp);
            lblretur[index] = l;
        }
    }

    // The notes under the chart, in the chart's design font.
    const QFont note = make_font("Times New Roman", 9);
    const QFont note_bold = make_font("Times New Roman", 9, true);
    // The notes follow the chart's bottom edge, so changing the chart constants moves them with
    // it.
    int y = chart->geometry().bottom() + 6;
    lbllast[2] = label(this, "lbllast2", text(info_text::chart_disclaimer), QRect(left, y, width, 30), note);
    // Steps past the 30 px disclaimer label, leaving a 1 px gap.
    y += 31;
    const int caption_w = 84;
    lbllast[3] =
        label(this, "lbllast3", text(info_text::chart_note_caption), QRect(left, y, caption_w, 15), note_bold, false);
    lbllast[4] = label(this, "lbllast4", text(info_text::chart_note_1),
                       QRect(left + caption_w, y, width - caption_w, 15), note, false);
    lbllast[5] = label(this, "lbllast5", text(info_text::chart_note_2),
                       QRect(left + caption_w, y + 15, width - caption_w, 15), note, false);
    // Steps past the two 15 px note lines plus 3 px.
    y += 33;
    lbllast[6] = label(this, "lbllast6", text(info_text::chart_important_caption), QRect(left, y, caption_w, 15),
                       note_bold, false);
    // The first line of the note ends before its last word, which the next
    // line begins with: the label is exactly as wide as the text without it,
    // whatever the font, and does not wrap.
    const QString first = text(info_text::chart_important_1);
    // The label starts 10 px wide; fit_important_line gives it its real width from the text.
    lbllast[7] = label(this, "lbllast7", first, QRect(left + caption_w, y, 10, 15), note, false);
    // With zero margin and indent, the label's width equals the measured width of the text it
    // keeps.
    lbllast[7]->setMargin(0);
    lbllast[7]->setIndent(0);
    fit_important_line();
    lbllast[8] = label(this, "lbllast8", text(info_text::chart_important_2),
                       QRect(left + caption_w, y + 15, width - caption_w, 15), note, false);

    // Chart (the life expectancy table) and OK, at the bottom right.
    Cmdnext = new QPushButton(QStringLiteral("   Chart"), this);
    Cmdnext->setObjectName(QStringLiteral("Cmdnext"));
    // The leading spaces in the caption leave room for the picture placed at x = 8 inside the
    // button.
    Cmdnext->setGeometry(tw_rect(5400, 6200, 1400, 450));
    pichart = new PictureButton(Cmdnext, chart_image(QSize(22, 20)), QStringLiteral("Chart"));
    pichart->setObjectName(QStringLiteral("pichart"));
    pichart->setGeometry(8, (Cmdnext->height() - 20) / 2, 22, 20);
    cmdprev = new QPushButton(QStringLiteral("OK"), this);
    cmdprev->setObjectName(QStringLiteral("cmdprev"));
    cmdprev->setGeometry(tw_rect(6960, 6200, 1200, 450));
    picprev = new PictureButton(cmdprev, artwork(QStringLiteral("ok"), QSize(18, 18)), QStringLiteral("OK"));
    picprev->setObjectName(QStringLiteral("picprev"));
    picprev->setGeometry(8, (cmdprev->height() - 18) / 2, 18, 18);
    on_click(Cmdnext, &QPushButton::clicked, this, [this] { Cmdnext_Click(); });
    on_click(pichart, &QAbstractButton::clicked, this, [this] { pichart_Click(); });
    on_click(cmdprev, &QPushButton::clicked, this, [this] { cmdprev_Click(); });
    on_click(picprev, &QAbstractButton::clicked, this, [this] { picprev_Click(); });
    ok_on_enter_and_escape(this, cmdprev);
}

void frmsarv1::Form_Load()
{
    module1().set_form_size();
    apply_form_size();
    lblexp->setText(text(info_text::chart_reading));
    // This is repeated here so the width matches the label's font as it stands when the screen is
    // shown, after apply_form_size.
    fit_important_line();
}

void frmsarv1::fit_important_line()
{
    const QString first = lbllast[7]->text();
    // Cuts the text before its last space. From "... limited to your life expectancy." it keeps
    // "... limited to your life", and chart_important_2 begins with "expectancy.". If the text has
    // no space, lastIndexOf gives -1 and left(-1) returns the whole text.
    const QString shown = first.left(first.trimmed().lastIndexOf(QLatin1Char(' ')));
    // The width is the pixel advance of the kept part in the label's font, and the height is one
    // line of that font, so the cut word falls outside the label.
    lbllast[7]->resize(QFontMetrics(lbllast[7]->font()).horizontalAdvance(shown),
                       QFontMetrics(lbllast[7]->font()).height());
}

void frmsarv1::Cmdnext_Click()
{
    show_frmlife();
}

void frmsarv1::pichart_Click()
{
    show_frmlife();
}

void frmsarv1::cmdprev_Click()
{
    unload();
    // OK goes back to the paragraphs screen rather than just closing the chart.
    form<frmsarv>().show_screen();
}

void frmsarv1::picprev_Click()
{
    cmdprev_Click();
}
