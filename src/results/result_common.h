// Pieces shared by the result screens: the schedule grid, the rate list,
// the titles and cover, the calculation run and printing.
#pragma once

#include "core/codes.h"
#include "core/schedule_calc.h"
#include "frame/screen_ui.h"

#include <QComboBox>
#include <QObject>
#include <QRect>
#include <QTableWidget>
#include <array>
#include <functional>
#include <optional>
#include <vector>

class QFrame;
class QLabel;
class QPushButton;

// Header texts of the schedule grids, in column order.
QStringList schedule_grid_headers();

// A payment schedule grid: 7 columns under a header row 600 twips high,
// each column as wide as its header times its factor, and one empty row at
// the end.
QTableWidget* make_schedule_grid(QWidget* parent);
// Sets the column widths from the header texts measured in the grid's font.
void set_schedule_grid_widths(QTableWidget* grid);
// The same with a factor per column; a factor of 0 leaves the column's width
// as it is.
void set_schedule_grid_widths(QTableWidget* grid, const std::array<double, 7>& factors);
// Inserts one grid row per schedule row above the empty last row.
void fill_schedule_grid(QTableWidget* grid, const std::vector<schedrow>& rows);
// Widens a column narrower than its texts so they show whole, then makes the
// grid as wide as its columns and scroll bar, up to max_width pixels.
void fit_schedule_grid(QTableWidget* grid, int max_width);
// Removes the data rows, leaving the empty last row.
void clean_schedule_grid(QTableWidget* grid);

// The rate list: an editable drop-down whose typed text is never added.
QComboBox* make_rate_list(QWidget* parent);
// Fills the list with the selected rates (" 5.48%") and shows the first.
void fill_rate_list(QComboBox* list, const std::vector<double>& rates);
// True when the list's text is one of its items (case and blanks included).
bool rate_text_is_item(const QComboBox* list, std::size_t rate_count);

namespace result_ui {
// The title "Distribution Schedule " and the sub-title label under it.
QLabel* title_label(QWidget* screen);
QLabel* subtitle_label(QWidget* screen, const QString& family);
// The plain cover laid over the schedule in the failure state (hidden).
QFrame* cover_frame(QWidget* screen);
} // namespace result_ui

// Inputs of a schedule from the scenario, at the given rate and dates.
sched_input scenario_input(double rate, const first_payment& first, date_t scndpaydate = 0);
// Runs the schedule of the scenario's length of payment (periodic payments,
// or a partial lump sum first when `partial_lump_sum`), makes its rows the
// content of table schedule (also the rows made before a life-expectancy
// stop, whose message shows where the schedule stops) and copies the value
// at the first payment, the total and, for a fixed dollar amount, the number
// of payments into the scenario (with a partial lump sum also the value at
// the second payment). A length of payment other than 1, 2 or 3 computes
// nothing and leaves the table empty: the result is then empty.
std::optional<schedule_result> run_schedule(const sched_input& in, bool partial_lump_sum, BusyPointer& busy);

// The message of a calculation that could make no schedule at all.
QString failure_message(calc_failure failure);

// Template of the payment schedule printed after the summary, by length of
// payment (1, 2, 3); "" for any other value.
QString schedule_template(paylength_code paylength);
// Prints a result's summary template, then its schedule template by the
// length of payment.
void print_with_schedule(const QString& summary_template);
// Prints the templates in order under the busy pointer, then shows the
// message of the run (where PDF files went, what failed), if any.
void print_result_reports(const QStringList& names);
// Calendar years spanned by table schedule: Year of the last row - Year of
// the first + 1; 0 when the table is empty.
int schedule_year_span();
