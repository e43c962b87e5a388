#include "results/bar_chart.h"

#include "core/conversions.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QCategoryAxis>
#include <QChart>
#include <QFontMetricsF>
#include <QGraphicsSimpleTextItem>
#include <QGraphicsLayout>
#include <QPainter>
#include <QPixmap>
#include <QStackedBarSeries>

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

constexpr int k_default_intervals = 5;
// Margin under the chart, and the distance from the axis to the labels.
constexpr int k_bottom_margin = 2;
constexpr int k_label_drop = 6;

QFont axis_font()
{
    QFont f(QStringLiteral("Arial"));
    f.setPointSizeF(8);
    return f;
}

// A step of 1, 2, 2.5 or 5 times a power of ten, at least `raw`.
double nice_step(double raw)
{
    if (!(raw > 0) || !std::isfinite(raw))
        return 1;
    const double p = std::pow(10.0, std::floor(std::log10(raw)));
    for (double f : {1.0, 2.0, 2.5, 5.0, 10.0}) {
        if (f * p >= raw * (1 - 1e-12))
            return f * p;
    }
    return 10 * p;
}

bool whole(double x)
{
    return std::fabs(x - std::round(x)) < 1e-9 * std::max(1.0, std::fabs(x));
}

// Makes a text unique among `taken` by adding zero-width spaces (the axis
// of the bar labels holds each text once).
QString unique_text(QString text, const QStringList& taken)
{
    if (text.isEmpty())
        text = QString(QChar(0x200B)); // the axis takes no empty text
    while (taken.contains(text))
        text += QChar(0x200B);
    return text;
}

// Rows of labels of these widths (0: no label), centred under points `cat`
// pixels apart: each label goes to the first of `rows` rows where it keeps
// clear of the label before it and reaches at most `overhang` pixels beyond
// the ends of the row. Empty when they do not fit.
std::vector<int> label_rows(const std::vector<qreal>& widths, qreal cat, qreal overhang, int rows)
{
    const qreal gap = 3;
    const qreal end = cat * static_cast<qreal>(widths.size());
    std::vector<qreal> right_of(static_cast<std::size_t>(rows), -1e9);
    std::vector<int> row(widths.size(), 0);
    for (std::size_t i = 0; i < widths.size(); ++i) {
        if (widths[i] <= 0)
            continue;
        const qreal centre = (static_cast<qreal>(i) + 0.5) * cat;
        const qreal left = centre - widths[i] / 2;
        const qreal right = centre + widths[i] / 2;
        if (left < -overhang || right > end + overhang)
            return {};
        int r = 0;
        while (r < rows && left < right_of[static_cast<std::size_t>(r)] + gap)
            ++r;
        if (r == rows)
            return {};
        right_of[static_cast<std::size_t>(r)] = right;
        row[i] = r;
    }
    return row;
}

} // namespace

bool parse_amount(const QString& text, double& amount)
{
    QString t = text.trimmed();
    bool negative = false;
    if (t.size() >= 2 && t.startsWith(QLatin1Char('(')) && t.endsWith(QLatin1Char(')'))) {
        negative = true;
        t = t.mid(1, t.size() - 2).trimmed();
    }
    t.remove(QLatin1Char(' '));
    if (t.isEmpty())
        return false;
    const std::optional<double> x = read_number(t);
    if (!x)
        return false;
    amount = negative ? -*x : *x;
    return true;
}

BarChart::BarChart(QWidget* parent) : QChartView(parent)
{
    setRenderHint(QPainter::Antialiasing, false);
    setFrameShape(QFrame::NoFrame);
    // A picture to look at: no stop of the Tab key.
    setFocusPolicy(Qt::NoFocus);
    QChart* c = chart();
    c->legend()->hide();
    c->setBackgroundRoundness(0);
    c->setBackgroundBrush(Qt::white);
    c->setDropShadowEnabled(false);
    c->setAnimationOptions(QChart::NoAnimation);
    c->setMargins(QMargins(2, 8, 10, k_bottom_margin));
    connect(c, &QChart::plotAreaChanged, this, [this] { place_labels(); });
    c->layout()->setContentsMargins(0, 0, 0, 0);
    x_axis_ = new QBarCategoryAxis;
    y_axis_ = new QCategoryAxis;
    x_axis_->setLabelsFont(axis_font());
    y_axis_->setLabelsFont(axis_font());
    x_axis_->setTruncateLabels(false);
    y_axis_->setTruncateLabels(false);
    y_axis_->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
    y_axis_->setGridLinePen(QPen(QColor(200, 200, 200), 0));
    c->addAxis(x_axis_, Qt::AlignBottom);
    c->addAxis(y_axis_, Qt::AlignLeft);
    reset();
}

void BarChart::reset()
{
    y_style_ = 0;
    y_max_ = 0;
    y_min_ = 0;
    y_ticks_ = 0;
    y_position_ = 0;
    auto_advance_ = 1;
    points_ = 0;
    sets_ = 1;
    graph_type_ = chart_type::bars_2d;
    graph_style_ = 0;
    foreground_ = 0;
    grid_style_ = 1;
    labels_shown_ = 1;
    label_every_ = 1;
    tick_marks_ = 1;
    tick_every_ = 1;
    cur_set_ = 1;
    cur_point_ = 1;
    bars_.clear();
    labels_.clear();
    resize_data();
    clear_chart();
    drawn_ = false;
}

void BarChart::set_y_axis_style(int style)
{
    y_style_ = style;
}
void BarChart::set_y_axis_max(double amount)
{
    y_max_ = amount;
}
void BarChart::set_y_axis_min(double amount)
{
    y_min_ = amount;
}

bool BarChart::set_y_axis_max(const QString& amount)
{
    double x = 0;
    if (!parse_amount(amount, x))
        return false;
    y_max_ = x;
    return true;
}

bool BarChart::set_y_axis_min(const QString& amount)
{
    double x = 0;
    if (!parse_amount(amount, x))
        return false;
    y_min_ = x;
    return true;
}

void BarChart::set_y_axis_ticks(int count)
{
    y_ticks_ = std::max(count, 0);
}
void BarChart::set_y_axis_position(int position)
{
    y_position_ = position;
}
void BarChart::set_auto_advance(int on)
{
    auto_advance_ = on;
}

void BarChart::set_num_points(int count)
{
    points_ = std::max(count, 0);
    resize_data();
}

void BarChart::set_num_sets(int count)
{
    sets_ = std::max(count, 1);
    resize_data();
}

void BarChart::resize_data()
{
    bars_.resize(static_cast<std::size_t>(sets_));
    for (auto& set : bars_)
        set.resize(static_cast<std::size_t>(points_));
    labels_.resize(static_cast<std::size_t>(points_));
}

void BarChart::set_graph_type(int type)
{
    graph_type_ = type;
}
void BarChart::set_graph_style(int style)
{
    graph_style_ = style;
}
void BarChart::set_foreground_color(int colour)
{
    foreground_ = colour;
}
void BarChart::set_grid_style(int style)
{
    grid_style_ = style;
}
void BarChart::set_labels_shown(int on)
{
    labels_shown_ = on;
}
void BarChart::set_label_every(int every)
{
    label_every_ = std::max(every, 1);
}
void BarChart::set_tick_marks(int on)
{
    tick_marks_ = on;
}
void BarChart::set_tick_every(int every)
{
    tick_every_ = std::max(every, 1);
}

void BarChart::set_current_set(int set)
{
    cur_set_ = set;
}
void BarChart::set_current_point(int point)
{
    cur_point_ = point;
}

BarChart::Bar* BarChart::current_bar()
{
    if (cur_set_ < 1 || cur_set_ > sets_ || cur_point_ < 1 || cur_point_ > points_)
        return nullptr;
    return &bars_[static_cast<std::size_t>(cur_set_ - 1)][static_cast<std::size_t>(cur_point_ - 1)];
}

void BarChart::advance()
{
    if (auto_advance_ == 0 || points_ == 0)
        return;
    if (++cur_point_ > points_) {
        cur_point_ = 1;
        cur_set_ = cur_set_ >= sets_ ? 1 : cur_set_ + 1;
    }
}

void BarChart::set_value(double value)
{
    if (Bar* b = current_bar())
        b->value = value;
    advance();
}

void BarChart::set_color(int colour)
{
    if (Bar* b = current_bar())
        b->colour = colour;
}

void BarChart::set_pattern(int pattern)
{
    if (Bar* b = current_bar())
        b->pattern = pattern;
}

void BarChart::set_label(const QString& text)
{
    if (cur_point_ >= 1 && cur_point_ <= points_)
        labels_[static_cast<std::size_t>(cur_point_ - 1)] = text;
}

double BarChart::value(int set, int point) const
{
    if (set < 1 || set > sets_ || point < 1 || point > points_)
        return 0;
    return bars_[static_cast<std::size_t>(set - 1)][static_cast<std::size_t>(point - 1)].value;
}

int BarChart::color(int set, int point) const
{
    if (set < 1 || set > sets_ || point < 1 || point > points_)
        return -1;
    return bars_[static_cast<std::size_t>(set - 1)][static_cast<std::size_t>(point - 1)].colour;
}

int BarChart::pattern(int set, int point) const
{
    if (set < 1 || set > sets_ || point < 1 || point > points_)
        return -1;
    return bars_[static_cast<std::size_t>(set - 1)][static_cast<std::size_t>(point - 1)].pattern;
}

QString BarChart::label(int point) const
{
    if (point < 1 || point > points_)
        return QString();
    return labels_[static_cast<std::size_t>(point - 1)];
}

int BarChart::bar_colour(int set, int point) const
{
    const int c = color(set, point);
    return c >= 0 ? c : default_set_color(set);
}

int BarChart::bar_pattern(int set, int point) const
{
    const int p = pattern(set, point);
    return p >= 0 ? p : 0;
}

int BarChart::default_set_color(int set)
{
    static const int colours[] = {chart_colour::light_blue, chart_colour::light_red,     chart_colour::light_green,
                                  chart_colour::yellow,     chart_colour::light_magenta, chart_colour::light_cyan};
    const int n = static_cast<int>(std::size(colours));
    return colours[((std::max(set, 1) - 1) % n)];
}

QColor BarChart::palette_color(int colour)
{
    static const QRgb table[16] = {qRgb(0, 0, 0),       qRgb(0, 0, 128),    qRgb(0, 128, 0),    qRgb(0, 128, 128),
                                   qRgb(128, 0, 0),     qRgb(128, 0, 128),  qRgb(128, 128, 0),  qRgb(192, 192, 192),
                                   qRgb(128, 128, 128), qRgb(64, 112, 232), qRgb(64, 200, 64),  qRgb(64, 220, 232),
                                   qRgb(232, 56, 56),   qRgb(232, 72, 232), qRgb(248, 232, 64), qRgb(255, 255, 255)};
    if (colour < chart_colour::black || colour > chart_colour::white)
        return QColor(table[0]);
    return QColor(table[colour]);
}

QBrush BarChart::bar_brush(int colour, int pattern)
{
    const QColor fill = palette_color(colour);
    if (pattern <= chart_pattern::solid || pattern > chart_pattern::dots)
        return QBrush(fill);
    // A small tile: the colour with lines in a darker shade of it.
    const int s = 6;
    QPixmap tile(s, s);
    tile.fill(fill);
    QPainter p(&tile);
    p.setPen(QPen(fill.darker(175), 0));
    switch (pattern) {
    case chart_pattern::horizontal_lines:
        p.drawLine(0, 0, s - 1, 0);
        break;
    case chart_pattern::vertical_lines:
        p.drawLine(0, 0, 0, s - 1);
        break;
    case chart_pattern::upward_diagonals:
        p.drawLine(0, s - 1, s - 1, 0);
        break;
    case chart_pattern::downward_diagonals:
        p.drawLine(0, 0, s - 1, s - 1);
        break;
    case chart_pattern::cross_hatch:
        p.drawLine(0, 0, s - 1, 0);
        p.drawLine(0, 0, 0, s - 1);
        break;
    case chart_pattern::diagonal_cross_hatch:
        p.drawLine(0, s - 1, s - 1, 0);
        p.drawLine(0, 0, s - 1, s - 1);
        break;
    default:
        p.drawPoint(1, 1);
        p.drawPoint(4, 4);
        break;
    }
    p.end();
    // The colour of a texture brush does not paint; it tells the bar's colour.
    return QBrush(fill, tile);
}

void BarChart::clear_chart()
{
    QChart* c = chart();
    c->removeAllSeries();
    x_axis_->clear();
    for (const QString& label : y_axis_->categoriesLabels())
        y_axis_->remove(label);
    x_axis_->setVisible(false);
    y_axis_->setVisible(false);
    for (QGraphicsSimpleTextItem* item : label_items_)
        delete item;
    label_items_.clear();
    QMargins m = c->margins();
    m.setBottom(k_bottom_margin);
    c->setMargins(m);
    c->layout()->activate();
}

void BarChart::set_draw_mode(int mode)
{
    if (mode == chart_draw::draw) {
        draw();
    } else if (mode == chart_draw::blank) {
        clear_chart();
        drawn_ = false;
    }
}

void BarChart::draw()
{
    clear_chart();
    drawn_ = true;
    if (points_ == 0)
        return; // nothing to chart: an empty area

    QChart* c = chart();
    // The chart takes the size of the view when the view is shown; lay it
    // out at that size now, so that the labels are fitted to it.
    c->resize(size());
    const QColor fore = palette_color(foreground_);
    const QPen outline(fore, 0);
    const QPen axis_pen(fore, 1);

    // The range of the vertical axis.
    double lo = y_min_;
    double hi = y_max_;
    int intervals = y_ticks_ > 0 ? y_ticks_ : k_default_intervals;
    if (y_style_ != chart_scale::given_range) {
        lo = 0;
        hi = 0;
        for (int s = 1; s <= sets_; ++s) {
            for (int p = 1; p <= points_; ++p) {
                const double v = value(s, p);
                if (!std::isfinite(v))
                    continue;
                lo = std::min(lo, v);
                hi = std::max(hi, v);
            }
        }
        if (!(hi > lo))
            hi = lo + 1;
        const double step = nice_step((hi - lo) / intervals);
        lo = std::floor(lo / step) * step;
        hi = std::ceil(hi / step) * step;
        intervals = std::max(1, static_cast<int>(std::lround((hi - lo) / step)));
    }
    if (!std::isfinite(lo))
        lo = 0;
    if (!(hi > lo) || !std::isfinite(hi))
        hi = lo + 1;

    // What a bar is drawn to: a value that is no number counts as none, and
    // one far beyond the axis stops short of it, as far out as the window
    // would show it (not at all), so that no drawing is ever given a length
    // it cannot write.
    const double reach = hi - lo;
    const auto drawn = [lo, hi, reach](double v) {
        if (!std::isfinite(v))
            return 0.0;
        return std::clamp(v, lo - reach, hi + reach);
    };

    // The bars. One set: one bar set per look (colour and pattern), stacked,
    // so that each bar keeps its own look; a bar is the only non-zero value
    // of its column. Several sets: the sets side by side, each in the look
    // of its first bar.
    QAbstractBarSeries* series = nullptr;
    if (sets_ == 1) {
        std::vector<std::pair<int, int>> looks;
        for (int p = 1; p <= points_; ++p) {
            const std::pair<int, int> look{bar_colour(1, p), bar_pattern(1, p)};
            if (std::find(looks.begin(), looks.end(), look) == looks.end())
                looks.push_back(look);
        }
        if (looks.size() == 1)
            series = new QBarSeries;
        else
            series = new QStackedBarSeries;
        for (const auto& look : looks) {
            auto* set = new QBarSet(QStringLiteral("colour %1 pattern %2").arg(look.first).arg(look.second));
            set->setBrush(bar_brush(look.first, look.second));
            set->setPen(outline);
            for (int p = 1; p <= points_; ++p) {
                const bool mine = std::pair<int, int>{bar_colour(1, p), bar_pattern(1, p)} == look;
                set->append(mine ? drawn(value(1, p)) : 0.0);
            }
            series->append(set);
        }
    } else {
        series = new QBarSeries;
        for (int s = 1; s <= sets_; ++s) {
            auto* set = new QBarSet(QStringLiteral("set %1").arg(s));
            set->setBrush(bar_brush(bar_colour(s, 1), bar_pattern(s, 1)));
            set->setPen(outline);
            for (int p = 1; p <= points_; ++p)
                set->append(drawn(value(s, p)));
            series->append(set);
        }
    }
    series->setBarWidth(sets_ == 1 ? 0.6 : 0.8);
    c->addSeries(series);

    // Labels under the points.
    QBarCategoryAxis* x = x_axis_;
    QStringList texts;      // as shown: without the blanks around them
    QStringList categories; // the same made unique
    for (int p = 1; p <= points_; ++p) {
        const bool shown = labels_shown_ != 0 && (p - 1) % label_every_ == 0;
        texts << (shown ? label(p).trimmed() : QString());
        categories << unique_text(texts.back(), categories);
    }
    x->append(categories);
    x->setLabelsColor(fore);
    x->setLinePen(axis_pen);
    x->setGridLineVisible(grid_style_ == chart_grid::vertical || grid_style_ == chart_grid::both);
    x->setLabelsVisible(false); // drawn by fit_labels
    x->setVisible(true);
    series->attachAxis(x);

    // The vertical axis: its ticks and money labels.
    QCategoryAxis* y = y_axis_;
    const Qt::Alignment side = y_position_ == chart_axis_side::left ? Qt::AlignLeft : Qt::AlignRight;
    if (y->alignment() != side) {
        c->removeAxis(y);
        c->addAxis(y, side);
    }
    y->setRange(lo, hi);
    y->setStartValue(lo);
    y->setTickCount(intervals + 1);
    const double step = (hi - lo) / intervals;
    bool cents = false;
    for (int k = 0; k <= intervals; ++k)
        cents = cents || !whole(lo + k * step);
    const QString pattern = cents ? QStringLiteral("$###,###,##0.00") : QStringLiteral("$###,###,##0");
    QStringList ticks;
    for (int k = 0; k <= intervals; ++k) {
        const double v = k == intervals ? hi : lo + k * step;
        const QString text = unique_text(fmt(v, pattern).trimmed(), ticks);
        ticks << text;
        y->append(text, v);
    }
    y->setLabelsColor(fore);
    y->setLinePen(axis_pen);
    y->setGridLineVisible(grid_style_ == chart_grid::horizontal || grid_style_ == chart_grid::both);
    y->setLabelsVisible(labels_shown_ != 0);
    y->setVisible(true);
    series->attachAxis(y);
    // Lay the chart out now, so that an image taken at once shows it.
    c->layout()->activate();
    fit_labels(texts);
}

void BarChart::fit_labels(const QStringList& texts)
{
    // The labels under the bars are drawn here rather than by the axis, which
    // leaves out those that do not fit inside the first or last column.
    // Labels that would run into each other take a smaller size, a second
    // row, or else are written upwards.
    QChart* c = chart();
    const qreal cat = c->plotArea().width() / std::max(points_, 1);
    bool any = false;
    for (const QString& t : texts)
        any = any || !t.isEmpty();
    if (!any || !(cat > 0))
        return;

    struct Way {
        qreal points;
        int rows;
        bool upwards;
    };
    const Way ways[] = {{8, 1, false}, {7, 1, false}, {8, 2, false}, {7, 2, false},
                        {7, 1, true},  {6, 1, true},  {6, 2, true}};
    Way chosen = ways[std::size(ways) - 1];
    std::vector<int> rows;
    for (const Way& way : ways) {
        QFont f = axis_font();
        f.setPointSizeF(way.points);
        const QFontMetricsF fm(f);
        std::vector<qreal> widths;
        for (const QString& t : texts)
            widths.push_back(t.isEmpty() ? 0 : way.upwards ? fm.ascent() + fm.descent() : fm.horizontalAdvance(t));
        rows = label_rows(widths, cat, 8, way.rows);
        if (!rows.empty()) {
            chosen = way;
            break;
        }
    }
    if (rows.empty())
        rows.assign(static_cast<std::size_t>(texts.size()), 0); // as well as may be

    QFont f = axis_font();
    f.setPointSizeF(chosen.points);
    const QFontMetricsF fm(f);
    qreal depth = 0; // room the labels take under the axis
    const QBrush brush(palette_color(foreground_));
    for (int i = 0; i < texts.size(); ++i) {
        if (texts[i].isEmpty())
            continue;
        auto* item = new QGraphicsSimpleTextItem(texts[i], c);
        item->setFont(f);
        item->setBrush(brush);
        const int row = rows[static_cast<std::size_t>(i)];
        item->setData(0, i);
        item->setData(1, row * fm.height());
        if (chosen.upwards)
            item->setRotation(-90);
        label_items_.push_back(item);
        const qreal extent = chosen.upwards ? fm.horizontalAdvance(texts[i]) : fm.height();
        depth = std::max(depth, row * fm.height() + extent);
    }
    QMargins m = c->margins();
    m.setBottom(k_bottom_margin + k_label_drop + static_cast<int>(std::ceil(depth)));
    c->setMargins(m);
    c->layout()->activate();
    place_labels();
}

void BarChart::place_labels()
{
    if (label_items_.empty())
        return;
    const QRectF plot = chart()->plotArea();
    const qreal cat = plot.width() / std::max(points_, 1);
    for (QGraphicsSimpleTextItem* item : label_items_) {
        const int i = item->data(0).toInt();
        const qreal top = plot.bottom() + k_label_drop + item->data(1).toReal();
        const QRectF r = item->boundingRect();
        const qreal centre = plot.left() + (i + 0.5) * cat;
        if (item->rotation() != 0) // upwards: the end of the text at the top
            item->setPos(centre - r.height() / 2, top + r.width());
        else
            item->setPos(centre - r.width() / 2, top);
    }
}
