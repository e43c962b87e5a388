// The bar chart of the chart screens: one or more sets of bars over a row of
// points, a label under each point and a vertical axis with a given range and
// number of ticks.
//
// A screen sets the chart up one property at a time, choosing the current set
// and point before each value, colour, pattern or label, and then asks it to
// draw. What is on screen changes only when the chart draws; reset() brings
// the chart back to the state of a new control.
//
// Numeric codes:
// - colours: 0 black, 1 blue, 2 green, 3 cyan, 4 red, 5 magenta, 6 brown,
//   7 light grey, 8 grey, 9 light blue, 10 light green, 11 light cyan,
//   12 light red, 13 light magenta, 14 yellow, 15 white;
// - fill patterns: 0 solid, 1 horizontal lines, 2 vertical lines,
//   3 upward diagonals, 4 downward diagonals, 5 cross-hatch, 6 diagonal
//   cross-hatch, 7 dots; the lines are drawn in a darker shade of the colour;
// - grid style: 0 none, 1 horizontal lines, 2 vertical lines, 3 both;
// - y-axis style: 2 uses the given minimum and maximum, any other value
//   scales the axis to the values;
// - y-axis position: 0 at the left, any other value at the right;
// - graph type 3 (two-dimensional bars) is the only kind drawn; the graph
//   style, tick marks and tick spacing are kept but do not change the
//   drawing (the axes always show their ticks).
//
// One set: every bar may have its own colour and pattern. Several sets: the
// sets stand side by side, each in the look of its first bar (or its default
// colour). The vertical axis reads in dollars ("$13,000"; with cents when its
// steps are not whole dollars). The labels under the bars are laid out by the
// chart: when they would run into each other they take a smaller size, a
// second row, or are written upwards, so that none is left out.
#pragma once

#include <QBrush>
#include <QChartView>
#include <QColor>
#include <QString>
#include <QStringList>
#include <vector>

// The numeric codes, named.
namespace chart_colour {
enum : int {
    black = 0,
    blue = 1,
    green = 2,
    cyan = 3,
    red = 4,
    magenta = 5,
    brown = 6,
    light_grey = 7,
    grey = 8,
    light_blue = 9,
    light_green = 10,
    light_cyan = 11,
    light_red = 12,
    light_magenta = 13,
    yellow = 14,
    white = 15,
};
} // namespace chart_colour

namespace chart_pattern {
enum : int {
    solid = 0,
    horizontal_lines = 1,
    vertical_lines = 2,
    upward_diagonals = 3,
    downward_diagonals = 4,
    cross_hatch = 5,
    diagonal_cross_hatch = 6,
    dots = 7,
};
} // namespace chart_pattern

namespace chart_grid {
enum : int { none = 0, horizontal = 1, vertical = 2, both = 3 };
} // namespace chart_grid

// y-axis style: the given minimum and maximum (any other value scales).
namespace chart_scale {
enum : int { given_range = 2 };
} // namespace chart_scale

// y-axis position.
namespace chart_axis_side {
enum : int { left = 0, right = 1 };
} // namespace chart_axis_side

namespace chart_type {
enum : int { bars_2d = 3 };
} // namespace chart_type

namespace chart_draw {
enum : int { blank = 1, draw = 2 };
} // namespace chart_draw

class QBarCategoryAxis;
class QCategoryAxis;
class QGraphicsSimpleTextItem;

class BarChart : public QChartView {
    Q_OBJECT
public:
    explicit BarChart(QWidget* parent = nullptr);

    // Back to the state of a new control: no points, one set, the default
    // settings, nothing drawn.
    void reset();

    // Vertical scale.
    void set_y_axis_style(int style);
    int y_axis_style() const { return y_style_; }
    void set_y_axis_max(double amount);
    void set_y_axis_min(double amount);
    // The amount of a money text such as "$13,000" (blanks, "$" and
    // thousands commas allowed; "-" or parentheses for a negative amount).
    // A text that is no amount leaves the setting as it was and gives false.
    bool set_y_axis_max(const QString& amount);
    bool set_y_axis_min(const QString& amount);
    double y_axis_max() const { return y_max_; }
    double y_axis_min() const { return y_min_; }
    // Number of intervals the vertical axis is divided into (0: the chart
    // chooses).
    void set_y_axis_ticks(int count);
    int y_axis_ticks() const { return y_ticks_; }
    void set_y_axis_position(int position);

    // Automatic advance of the current point: when on (1), each value moves
    // the current point on to the next one (and past the last point to the
    // first point of the next set).
    void set_auto_advance(int on);

    // Size of the chart. The values kept for points and sets that remain are
    // kept; new ones are empty (value 0, no colour, no pattern, no label).
    void set_num_points(int count);
    int num_points() const { return points_; }
    void set_num_sets(int count);
    int num_sets() const { return sets_; }

    // Appearance.
    void set_graph_type(int type);
    void set_graph_style(int style);
    void set_foreground_color(int colour);
    void set_grid_style(int style);
    void set_labels_shown(int on);   // labels under the bars and beside the axis
    void set_label_every(int every); // a label under every n-th point
    void set_tick_marks(int on);
    void set_tick_every(int every);

    // The bar that the following calls set, counted from 1. Values and
    // labels given while it lies outside the chart are dropped.
    void set_current_set(int set);
    void set_current_point(int point);
    int current_set() const { return cur_set_; }
    int current_point() const { return cur_point_; }

    // Per bar, at the current set and point.
    void set_value(double value);
    void set_color(int colour);
    void set_pattern(int pattern);
    // Per point: the label under the current point; an empty text leaves the
    // point without a label.
    void set_label(const QString& text);

    // What has been set, by set and point counted from 1 (0 / -1 / empty
    // outside the chart or when not given).
    double value(int set, int point) const;
    int color(int set, int point) const;
    int pattern(int set, int point) const;
    QString label(int point) const;

    // Draw mode: 2 draws the chart as set, 1 blanks it; other modes do nothing.
    void set_draw_mode(int mode);
    void draw();
    // Whether the chart has been drawn since the last reset.
    bool drawn() const { return drawn_; }

    // The colour of a colour code (codes outside 0..15 give black) and the
    // brush of a bar of that colour and fill pattern.
    static QColor palette_color(int colour);
    static QBrush bar_brush(int colour, int pattern);
    // The colour code of a set's bars that were given no colour.
    static int default_set_color(int set);

private:
    struct Bar {
        double value = 0;
        int colour = -1;
        int pattern = -1;
    };
    Bar* current_bar();
    void resize_data();
    void advance();
    void clear_chart();
    void fit_labels(const QStringList& texts);
    void place_labels();
    int bar_colour(int set, int point) const;  // colour drawn
    int bar_pattern(int set, int point) const; // pattern drawn

    int y_style_ = 0;
    double y_max_ = 0;
    double y_min_ = 0;
    int y_ticks_ = 0;
    int y_position_ = 0;
    int auto_advance_ = 1;
    int points_ = 0;
    int sets_ = 1;
    int graph_type_ = 3;
    int graph_style_ = 0;
    int foreground_ = 0;
    int grid_style_ = 1;
    int labels_shown_ = 1;
    int label_every_ = 1;
    int tick_marks_ = 1;
    int tick_every_ = 1;
    int cur_set_ = 1;
    int cur_point_ = 1;
    std::vector<std::vector<Bar>> bars_; // [set][point]
    std::vector<QString> labels_;        // [point]
    bool drawn_ = false;
    // The axes stay on the chart from one drawing to the next; without bars
    // they are hidden.
    QBarCategoryAxis* x_axis_ = nullptr;
    QCategoryAxis* y_axis_ = nullptr;
    // The labels under the bars, children of the chart.
    std::vector<QGraphicsSimpleTextItem*> label_items_;
};

// The amount of a money text ("$13,000", "1,250.50", "($5)"); false when the
// text is no amount.
bool parse_amount(const QString& text, double& amount);
