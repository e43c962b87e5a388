// What the two schedule chart screens share: the figures above the chart,
// the chart with its axis titles, the rate line, the notes, the button bar,
// the two white covers that hide either the printout notes (on screen) or the
// button bar (while printing), printing, help and Previous.
#pragma once

#include "frame/screen.h"
#include "core/schedule_calc.h"

#include <QRect>
#include <QVariant>
#include <functional>
#include <vector>

class BarChart;
class PictureButton;
class QFrame;
class QLabel;
class QPushButton;

class ChartScreen : public Screen {
    Q_OBJECT
public:
    // Members that survive unloading: Year of the first and of the last row
    // of table schedule, and the calendar years between them.
    int frstyear = 0;
    int lastyear = 0;
    int numyears = 0;

    QLabel* lbltitle;
    QLabel* lblcur; // "Current Account Balance:"
    QLabel* lblcurvalue;
    QLabel* lbltotal; // "Your Total Pay-Back:"
    QLabel* lbltotalvalue;
    QLabel* lblnumber;
    QLabel* lblperiod;
    BarChart* grphsche;
    QLabel* picamount; // "Amount($)" written upwards beside the vertical axis
    QLabel* picyear;   // "Year" under the bars
    QLabel* lblrate;
    QLabel* Label1[3] = {nullptr, nullptr, nullptr}; // [2]: the note under the chart
    QLabel* Label2[3];                               // the notes shown on the printout only
    QPushButton* cmdprev;
    PictureButton* picprev;
    QPushButton* cmdprint;
    QPushButton* cmdhelp;
    QFrame* piccover; // over the button bar while printing
    QFrame* picover1; // over the printout notes on screen

    // Total of `payment` over the rows of table schedule whose Year is `year`.
    double get_amount(int year) const;
    enum cover_layout : int {
        print_layout = 1,  // buttons covered, the printout notes shown
        screen_layout = 2, // buttons shown, the printout notes covered
    };
    // Lays the covers for a layout; other values change nothing.
    void get_cover(int layout);
    void help_but();

    void cmdhelp_Click();
    void cmdprint_Click();
    void picprev_Click();
    void cmdprev_Click();

    // Places in twips (left, top, width, height) of what differs between
    // the two screens.
    struct Places {
        QRect buttons;       // the button bar (three buttons side by side)
        QRect notes;         // the three printout notes, one under the other
        QRect cover_screen;  // piccover in the screen layout
        QRect cover1_screen; // picover1 in the screen layout
        QRect cover_print;   // piccover in the print layout
        QRect cover1_print;  // picover1 in the print layout
    };

protected:
    ChartScreen(QWidget* parent, const Places& places);

    // The result screen beneath (its pointer goes back to the default on
    // Previous) and the name of the printed image.
    virtual screen_id result_screen() const = 0;
    virtual QString print_name() const = 0;

    // Shows the title, in a smaller size when it is too long for one line.
    void set_title(const QString& text);
    // Clears what a load fills in and resets the chart.
    void clear_figures();
    // Places the chart and its two axis titles.
    void place_chart(const QRect& chart_twips);
    // Sets the chart up for `points` bars of one set under an axis from 0 to
    // `top`, with the look both schedule charts share.
    void setup_schedule_chart(long top, int points);
    // The look of bar `point` (counted from 1).
    struct BarLook {
        int colour;
        int pattern;
    };
    // Draws `points` bars of the values, each with its label when it has
    // one, under an axis from 0 to `top`. With payments in fewer than two
    // calendar years the chart is drawn empty.
    void draw_bars(int points, const std::vector<double>& values, const std::vector<QString>& labels, long top,
                   const std::function<BarLook(int point)>& look);
    // Reads table schedule into rows_ and the years it spans into frstyear,
    // lastyear and numyears; gives the first and last payment dates as
    // "Month, Year" and the number of payments (nothing of it when the
    // table is empty or its years do not read).
    struct Span {
        QString first, last;
        int number = 0;
    };
    Span read_span();
    // The figures both charts show from table tervik and the span.
    void show_figures(const QString& number_caption, const Span& span);
    // A field of the one row of table tervik (null when the table is empty).
    static QVariant tervik_field(const char* name);

    // Table schedule as the last load read it, in table order.
    std::vector<schedrow> rows_;

private:
    // Prints an image of the window with the buttons covered.
    void print();

    Places places_;
};

// Font of the screens' texts.
QFont chart_screen_font();
