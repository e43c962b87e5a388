/*
 * Shows a payment schedule as a yearly bar chart, with account figures from the first record of
 * rstervik and three printout notes. The constructor builds every widget and ends by raising two
 * white covers above the rest, placed for the screen layout. read_span loads the schedule rows
 * into rows_ and sets frstyear, lastyear and numyears. draw_bars reads numyears, so it is meant to
 * run after read_span. get_cover moves the covers between the screen and print layouts, and print
 * switches to the print layout only while the window is recorded.
 */
#include "results/chart_screen.h"

#include "core/conversions.h"

#include "frame/frmmsg.h"
#include "frame/guard.h"
#include "frame/help.h"
#include "frame/images.h"
#include "frame/inputs.h"
#include "frame/screen_ui.h"
#include "core/module1.h"
#include "frame/twips.h"
#include "results/bar_chart.h"
#include "core/chart_calc.h"
#include "results/report.h"
#include "core/schedule_store.h"

#include <QApplication>
#include <QFontMetrics>
#include <QFrame>
#include <QLabel>
#include <QPainter>
#include <QPushButton>

namespace {

// Texts of the three note labels, stacked in this order in the constructor.
const char* const print_notes[3] = {
    "A change in the method of distribution,  first payment date,  number of distribution payments "
    "or annual rate of return could substantially change the figures on this page.",
    "The figures on this payment schedule are only estimates and are for illustration purposes "
    "only.  This payment schedule is not intended nor shall it in any way be construed as a "
    "guarantee of rate of return, account value or payment amounts. ",
    "The estimated distribution payments are before taxes."};

// Passes all four values of the rectangle through tw_rect, so rectangles from places_ and sizes
// from tw() share one scale.
QRect px(const QRect& twips)
{
    return tw_rect(twips.x(), twips.y(), twips.width(), twips.height());
}

// The label is owned by its parent. The object name is set so the widget can be found by name.
QLabel* text_label(QWidget* parent, const char* name, const QString& text = QString())
{
    auto* l = new QLabel(text, parent);
    l->setObjectName(QString::fromLatin1(name));
    return l;
}

// An ordinary text label given the look from style_value; used for the amount fields.
QLabel* figure_label(QWidget* parent, const char* name)
{
    QLabel* l = text_label(parent, name);
    style_value(l);
    return l;
}

// A caption written upwards, from the bottom of its box to the top; drawn
// as text, so that it prints as text.
class UpwardLabel : public QLabel {
public:
    using QLabel::QLabel;

protected:
    // Translating to the bottom edge and turning by -90 degrees makes the x axis point up. The
    // text box therefore swaps the sizes: a label w wide and h tall gives the text a run h long
    // and w high.
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setFont(font());
        p.setPen(palette().color(QPalette::WindowText));
        p.translate(0, height());
        p.rotate(-90);
        p.drawText(QRect(0, 0, height(), width()), Qt::AlignCenter, text());
    }
};

// A plain white box laid over part of the screen.
QFrame* white_cover(QWidget* parent, const char* name)
{
    // Without autoFillBackground the frame would not paint its white Window colour and would hide
    // nothing beneath it.
    auto* f = new QFrame(parent);
    f->setObjectName(QString::fromLatin1(name));
    f->setAutoFillBackground(true);
    QPalette pal = f->palette();
    pal.setColor(QPalette::Window, Qt::white);
    f->setPalette(pal);
    return f;
}

} // namespace

QFont chart_screen_font()
{
    QFont f(QStringLiteral("MS Sans Serif"));
    f.setPointSizeF(8.25);
    return f;
}

// The white window colour gives the screen the same white as the covers and the chart area.
ChartScreen::ChartScreen(QWidget* parent, const Places& places) : Screen(parent), places_(places)
{
    setFont(chart_screen_font());
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);

    lbltitle = text_label(this, "lbltitle");
    QFont tf(QStringLiteral("Times New Roman"));
    tf.setPointSizeF(12);
    tf.setBold(true);
    lbltitle->setFont(tf);
    lbltitle->setAlignment(Qt::AlignCenter);

    lblcur = text_label(this, "lblcur", QStringLiteral("Current Account Balance:"));
    lblcurvalue = figure_label(this, "lblcurvalue");
    lbltotal = text_label(this, "lbltotal", QStringLiteral("Your Total Pay-Back:"));
    lbltotalvalue = figure_label(this, "lbltotalvalue");
    lblnumber = text_label(this, "lblnumber");
    lblperiod = text_label(this, "lblperiod");

    grphsche = new BarChart(this);
    grphsche->setObjectName(QStringLiteral("grphsche"));
    picamount = new UpwardLabel(QStringLiteral("Amount($)"), this);
    picamount->setObjectName(QStringLiteral("picamount"));
    picamount->setAccessibleName(QStringLiteral("Amount($)"));
    picyear = text_label(this, "picyear", QStringLiteral("Year"));
    picyear->setAlignment(Qt::AlignCenter);

    lblrate = text_label(this, "lblrate");
    QFont rf = lblrate->font();
    rf.setBold(true);
    lblrate->setFont(rf);
    lblrate->setAlignment(Qt::AlignCenter);

    Label1[2] =
        text_label(this, "Label1_2",
                   QStringLiteral("Note:  The figures depicted on this chart reflect total payments for the year."));
    Label1[2]->setWordWrap(true);
    Label1[2]->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    // The printout notes, one under the other, each as tall as its text.
    QFont nf(QStringLiteral("Arial"));
    nf.setPointSizeF(7);
    // Each note starts 2 pixels below the one above. heightForWidth gives the height of the
    // wrapped text at width w, so wrapped notes of 30 and 40 pixels start at top, top + 32 and top
    // + 74.
    int top = tw(places_.notes.y());
    for (int i = 0; i < 3; ++i) {
        Label2[i] = new QLabel(QString::fromLatin1(print_notes[i]), this);
        Label2[i]->setObjectName(QStringLiteral("Label2_%1").arg(i));
        Label2[i]->setFont(nf);
        Label2[i]->setWordWrap(true);
        Label2[i]->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        const int w = tw(places_.notes.width());
        const int h = Label2[i]->heightForWidth(w);
        Label2[i]->setGeometry(tw(places_.notes.x()), top, w, h);
        top += h + 2;
    }

    const QRect bar = px(places_.buttons);
    // The three buttons share the bar width less two gaps of tw(45). Button i starts at bar.x() +
    // i * (bw + gap), and integer division can leave up to 2 units unused at the right.
    const int bw = (bar.width() - 2 * tw(45)) / 3;
    cmdprev = new QPushButton(this);
    cmdprev->setObjectName(QStringLiteral("cmdprev"));
    cmdprev->setAccessibleDescription(QStringLiteral("Previous"));
    cmdprev->setAccessibleName(QStringLiteral("Previous"));
    cmdprev->setGeometry(bar.x(), bar.y(), bw, bar.height());
    // The hand picture is inset 4 pixels at the sides and 3 at top and bottom. It is a child of
    // cmdprev, and a click on either one ends in cmdprev_Click.
    const QRect hand = QRect(QPoint(0, 0), cmdprev->size()).adjusted(4, 3, -4, -3);
    picprev = new PictureButton(cmdprev, hand_left_image(hand.size()), QStringLiteral("Previous"));
    picprev->setObjectName(QStringLiteral("picprev"));
    picprev->setGeometry(hand);
    cmdprint = new QPushButton(QStringLiteral("Print"), this);
    cmdprint->setObjectName(QStringLiteral("cmdprint"));
    cmdprint->setGeometry(bar.x() + bw + tw(45), bar.y(), bw, bar.height());
    cmdhelp = new QPushButton(QStringLiteral("Help"), this);
    cmdhelp->setObjectName(QStringLiteral("cmdhelp"));
    cmdhelp->setGeometry(bar.x() + 2 * (bw + tw(45)), bar.y(), bw, bar.height());

    on_click(cmdprev, &QPushButton::clicked, this, [this] { cmdprev_Click(); });
    on_click(picprev, &PictureButton::clicked, this, [this] { picprev_Click(); });
    on_click(cmdprint, &QPushButton::clicked, this, [this] { cmdprint_Click(); });
    on_click(cmdhelp, &QPushButton::clicked, this, [this] { cmdhelp_Click(); });

    // The covers lie over everything else.
    piccover = white_cover(this, "piccover");
    picover1 = white_cover(this, "picover1");
    // The covers are created last and get_cover raises them, so they lie over every widget made
    // before them.
    get_cover(screen_layout);
}

void ChartScreen::place_chart(const QRect& chart_twips)
{
    const QRect c = px(chart_twips);
    grphsche->setGeometry(c);
    // The Amount caption is tw(240) wide and tw(600) shorter than the chart. It stands tw(30) left
    // of the chart and tw(150) below its top. The Year caption is tw(1000) wide, so starting at
    // centre minus tw(500) centres it under the chart.
    const QSize up(tw(240), c.height() - tw(600));
    picamount->setGeometry(c.x() - up.width() - tw(30), c.y() + tw(150), up.width(), up.height());
    picyear->setGeometry(c.x() + c.width() / 2 - tw(500), c.bottom() + 1, tw(1000), tw(210));
}

void ChartScreen::set_title(const QString& text)
{
    // The title keeps to one line: a long one is set in a smaller size.
    QFont f = lbltitle->font();
    // Each call starts again at 12 points, so a short title that follows a long one gets its full
    // size back.
    f.setPointSizeF(12);
    const int room = lbltitle->width() - 4;
    // The size falls in 0.5-point steps, at most 8 steps, until the text fits the width less 4. A
    // text still too wide at 8 points is shown at 8.
    while (f.pointSizeF() > 8 && QFontMetrics(f).horizontalAdvance(text) > room)
        f.setPointSizeF(f.pointSizeF() - 0.5);
    lbltitle->setFont(f);
    lbltitle->setText(text);
}

void ChartScreen::clear_figures()
{
    for (QLabel* l : {lbltitle, lblcurvalue, lbltotalvalue, lblnumber, lblperiod, lblrate})
        l->clear();
    // Resetting also leaves the chart with no points and nothing drawn.
    grphsche->reset();
}

QVariant ChartScreen::tervik_field(const char* name)
{
    // Each call moves back to the first record, so every field comes from that record. An empty
    // recordset gives an invalid QVariant, which reads as an empty text or 0.
    Recordset& t = *module1().rstervik;
    t.move_first();
    if (t.eof())
        return QVariant();
    return t.field(QString::fromLatin1(name));
}

double ChartScreen::get_amount(int year) const
{
    return ::get_amount(read_schedule(), year);
}

void ChartScreen::get_cover(int layout)
{
    // Any other layout value leaves the covers where they are and does not raise them.
    if (layout == screen_layout) {
        piccover->setGeometry(px(places_.cover_screen));
        picover1->setGeometry(px(places_.cover1_screen));
    } else if (layout == print_layout) {
        piccover->setGeometry(px(places_.cover_print));
        picover1->setGeometry(px(places_.cover1_print));
    } else {
        return;
    }
    piccover->raise();
    picover1->raise();
}

void ChartScreen::help_but()
{
    show_help(module1().helpfile, help_topic::results);
}

void ChartScreen::cmdhelp_Click()
{
    help_but();
}

void ChartScreen::cmdprint_Click()
{
    print();
}

void ChartScreen::print()
{
    print_and_tell([this] {
        // The print layout only while the window is recorded: the screen is
        // back as it was while the print service is asked.
        get_cover(print_layout);
        // The callback given to print_widget_result brings back the screen layout. Calling
        // get_cover again after it returns makes sure the screen layout is in place when
        // print_and_tell gets the results.
        std::vector<ReportResult> results{print_widget_result(this, print_name(), lbltitle->text().simplified(),
                                                              [this] { get_cover(screen_layout); })};
        get_cover(screen_layout);
        return results;
    });
}

void ChartScreen::cmdprev_Click()
{
    // The screen named by result_screen() gets its cursor reset, if it exists, before this screen
    // unloads.
    if (Screen* beneath = screens::named(result_screen()))
        beneath->unsetCursor();
    unload();
}

void ChartScreen::picprev_Click()
{
    cmdprev_Click();
}

void ChartScreen::setup_schedule_chart(long top, int points)
{
    // The range is fixed at 0 to top with 10 intervals and one set. Auto-advance is off because
    // draw_bars chooses each point itself before setting it.
    BarChart& g = *grphsche;
    g.set_y_axis_style(chart_scale::given_range);
    g.set_y_axis_max(static_cast<double>(top));
    g.set_y_axis_min(0);
    g.set_auto_advance(0);
    g.set_num_points(points);
    g.set_graph_type(chart_type::bars_2d);
    g.set_graph_style(0);
    g.set_foreground_color(chart_colour::black);
    g.set_grid_style(chart_grid::horizontal);
    g.set_labels_shown(1);
    g.set_tick_every(1);
    g.set_tick_marks(1);
    g.set_y_axis_ticks(10);
    g.set_label_every(1);
    g.set_y_axis_position(chart_axis_side::left);
    g.set_num_sets(1);
}

void ChartScreen::draw_bars(int points, const std::vector<double>& values, const std::vector<QString>& labels, long top,
                            const std::function<BarLook(int point)>& look)
{
    BarChart& g = *grphsche;
    // With fewer than two years the chart is drawn as it stands; after clear_figures that is an
    // empty chart.
    if (numyears < 2) {
        g.set_draw_mode(chart_draw::draw);
        return;
    }
    setup_schedule_chart(top, points);
    // The count is read back from the chart. Points with no value get 0, and a missing or empty
    // label leaves the point unlabelled. For example, with 5 points and 3 values, bars 4 and 5
    // stand at 0.
    const int n = g.num_points();
    for (int i = 1; i <= n; ++i) {
        const std::size_t k = static_cast<std::size_t>(i - 1);
        g.set_current_point(i);
        g.set_value(k < values.size() ? values[k] : 0.0);
        if (k < labels.size() && !labels[k].isEmpty())
            g.set_label(labels[k]);
        // look receives the point counted from 1. With one set, every bar keeps its own colour and
        // pattern.
        const BarLook l = look(i);
        g.set_color(l.colour);
        g.set_pattern(l.pattern);
    }
    g.set_draw_mode(chart_draw::draw);
}

ChartScreen::Span ChartScreen::read_span()
{
    // The year fields are cleared first, so if a step below fails they stay 0 and draw_bars takes
    // its fewer-than-two-years path.
    frstyear = 0;
    lastyear = 0;
    numyears = 0;
    Span span;
    try_step([&] { rows_ = read_schedule(); });
    if (rows_.empty())
        return span;
    // The span runs from the first row's "Month, Year" to the last row's, and the payment number
    // is taken from the last row.
    span.first = rows_.front().Month + QStringLiteral(", ") + rows_.front().Year;
    span.last = rows_.back().Month + QStringLiteral(", ") + rows_.back().Year;
    span.number = rows_.back().number;
    try_step([&] {
        const chart_data d = periodic_chart_data(rows_);
        frstyear = d.frstyear;
        lastyear = d.lastyear;
        numyears = d.numyears;
    });
    return span;
}

void ChartScreen::show_figures(const QString& number_caption, const Span& span)
{
    const QString money = QStringLiteral("$###,###,##0.00");
    // The rate is shown as the field's text between fixed words.
    lblrate->setText(QStringLiteral("BASED ON ") + tervik_field("rate").toString() + QStringLiteral(" ANNUAL RETURN "));
    lblcurvalue->setText(fmt(tervik_field("curvalue").toDouble(), money));
    lblnumber->setText(number_caption + num_text(span.number));
    lbltotalvalue->setText(fmt(tervik_field("totalvalue").toString(), money));
    lblperiod->setText(QStringLiteral("(") + span.first + QStringLiteral(" - ") + span.last + QStringLiteral(")"));
}
