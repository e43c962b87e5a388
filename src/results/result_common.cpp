/*
 * Builds and runs the result screens' shared parts: the seven-column payment schedule grid, the
 * editable rate list, the title labels and cover frame, and the printing of the summary and
 * schedule reports. The grid is made with one empty row; fill_schedule_grid inserts the rows above
 * it, set_schedule_grid_widths and fit_schedule_grid size the columns, and clean_schedule_grid
 * empties it back to that row. run_schedule computes a schedule from scenario_input's values,
 * writes the totals back into module1() and stores the rows. Printing goes through print_and_tell,
 * so one press makes one run with one closing message.
 */
#include "results/result_common.h"

#include "core/codes.h"
#include "core/conversions.h"
#include "frame/images.h"
#include "frame/inputs.h"
#include "core/schedule_store.h"
#include "frame/frmmsg.h"
#include "core/module1.h"
#include "frame/twips.h"
#include "results/report.h"

#include <QApplication>
#include <QEvent>
#include <QFocusEvent>
#include <QHash>
#include <QHeaderView>
#include <QScrollBar>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {
// One factor per grid column, in header order; each multiplies that header's text width in twips.
constexpr std::array<double, 7> width_factor = {1.1, 0.65, 0.8, 1.7, 0.85, 2.1, 1.55};

} // namespace

QStringList schedule_grid_headers()
{
    return {QStringLiteral("Payment  #"), QStringLiteral("Payments Remaining"), QStringLiteral("Beginning Balance"),
            QStringLiteral("Amount"),     QStringLiteral("Remaining Balance"),  QStringLiteral("Month"),
            QStringLiteral("Year")};
}

// The single row made here stays the empty last row: fill_schedule_grid inserts above it and
// clean_schedule_grid keeps it.
QTableWidget* make_schedule_grid(QWidget* parent)
{
    auto* grid = new QTableWidget(1, 7, parent);
    grid->setObjectName(QStringLiteral("grddist"));
    grid->setHorizontalHeaderLabels(schedule_grid_headers());
    grid->horizontalHeader()->setDefaultAlignment(Qt::Alignment::fromInt(Qt::AlignCenter | Qt::TextWordWrap));
    grid->horizontalHeader()->setFixedHeight(tw(600));
    grid->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    grid->verticalHeader()->hide();
    grid->verticalHeader()->setDefaultSectionSize(tw(255));
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    grid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    grid->setAlternatingRowColors(true);
    tab_leaves(grid);
    return grid;
}

void set_schedule_grid_widths(QTableWidget* grid)
{
    set_schedule_grid_widths(grid, width_factor);
}

// A factor of 0 leaves that column's width as it is. If "Amount" measures 600 twips, its factor
// 1.7 gives 1020 twips, made whole by to_long and turned back into pixels by tw.
void set_schedule_grid_widths(QTableWidget* grid, const std::array<double, 7>& factors)
{
    const QFontMetrics fm(grid->horizontalHeader()->font());
    const QStringList headers = schedule_grid_headers();
    for (int c = 0; c < 7; ++c) {
        if (factors[static_cast<size_t>(c)] == 0)
            continue;
        // Measured in twips, times the factor, made whole: then back to pixels.
        const long width_twips = to_long(to_twips(fm.horizontalAdvance(headers[c])) * factors[static_cast<size_t>(c)]);
        grid->setColumnWidth(c, tw(width_twips));
    }
}

// Updates stay off while the items are set, so the grid repaints once at the end. With no rows
// nothing is inserted and the loop does not run.
void fill_schedule_grid(QTableWidget* grid, const std::vector<schedrow>& rows)
{
    grid->setUpdatesEnabled(false);
    const int first = grid->rowCount() - 1; // above the empty last row
    if (!rows.empty())
        grid->model()->insertRows(first, static_cast<int>(rows.size()));
    auto cell = [](const QString& text, Qt::Alignment align) {
        auto* item = new QTableWidgetItem(text);
        item->setTextAlignment(align | Qt::AlignVCenter);
        return item;
    };
    int k = first;
    for (const schedrow& r : rows) {
        grid->setItem(k, 0, cell(plain_text(r.number), Qt::AlignCenter));
        grid->setItem(k, 1, cell(plain_text(r.remaining), Qt::AlignCenter));
        grid->setItem(k, 2, cell(fmt(r.startbalance, QStringLiteral("$###,###,##0.00")), Qt::AlignRight));
        grid->setItem(k, 3, cell(fmt(r.payment, QStringLiteral("$###,##0.00")), Qt::AlignRight));
        grid->setItem(k, 4, cell(fmt(r.remainbalance, QStringLiteral("$###,###,##0.00")), Qt::AlignRight));
        grid->setItem(k, 5, cell(r.Month, Qt::AlignCenter));
        grid->setItem(k, 6, cell(r.Year, Qt::AlignCenter));
        ++k;
    }
    grid->setUpdatesEnabled(true);
}

// Columns are only ever widened, to the widest cell text plus 8 pixels; a column already wide
// enough keeps its width. The grid's width is then set to the columns plus the always-shown
// vertical scroll bar and two frame widths, no more than `max_width`, and its height stays.
void fit_schedule_grid(QTableWidget* grid, int max_width)
{
    const QFontMetrics fm(grid->font());
    // Texts that differ only in their digits are measured once, with every
    // digit as wide as the widest: the schedule's columns hold a handful of
    // such shapes over hundreds of rows.
    QChar widest = QLatin1Char('0');
    for (char d = '1'; d <= '9'; ++d)
        if (fm.horizontalAdvance(QLatin1Char(d)) > fm.horizontalAdvance(widest))
            widest = QLatin1Char(d);
    QHash<QString, int> measured;
    for (int c = 0; c < grid->columnCount(); ++c) {
        int needed = 0;
        for (int r = 0; r < grid->rowCount(); ++r)
            if (const QTableWidgetItem* it = grid->item(r, c)) {
                QString shape = it->text();
                for (QChar& ch : shape)
                    if (ch.isDigit())
                        ch = widest;
                // "$1,234.56" and "$9,876.54" become the same shape, so the second is found here
                // and not measured again.
                auto m = measured.constFind(shape);
                if (m == measured.constEnd())
                    m = measured.insert(shape, fm.horizontalAdvance(shape));
                needed = std::max(needed, *m + 8);
            }
        if (needed > grid->columnWidth(c))
            grid->setColumnWidth(c, needed);
    }
    int width = grid->verticalScrollBar()->sizeHint().width() + 2 * grid->frameWidth();
    for (int c = 0; c < grid->columnCount(); ++c)
        width += grid->columnWidth(c);
    grid->resize(std::min(width, max_width), grid->height());
}

// Keeps the last row, the empty one; a grid of one row or none is left as it is.
void clean_schedule_grid(QTableWidget* grid)
{
    const int r = grid->rowCount();
    if (r > 1)
        grid->model()->removeRows(0, r - 1);
}

QComboBox* make_rate_list(QWidget* parent)
{
    auto* list = new QComboBox(parent);
    list->setObjectName(QStringLiteral("cmbrate"));
    list->setEditable(true);
    list->setInsertPolicy(QComboBox::NoInsert);
    list->setCompleter(nullptr);
    // Leaving the box with the typed text of an item is no choice from the
    // list: the box must not pick that item by itself.
    QObject::disconnect(list->lineEdit(), &QLineEdit::editingFinished, list, nullptr);
    return list;
}

void fill_rate_list(QComboBox* list, const std::vector<double>& rates)
{
    // Blocks the box's signals, so clearing and refilling it reports no change of choice; the edit
    // text then shows the first rate, or stays empty where there are none.
    const QSignalBlocker block(list);
    list->clear();
    for (double r : rates)
        list->addItem(num_text(r) + QStringLiteral("%"));
    if (list->count() > 0)
        list->setEditText(list->itemText(0));
}

// Only the first `rate_count` items count, and never more than the box holds: with 5 items and a
// count of 3, only items 0 to 2 are compared with the text.
bool rate_text_is_item(const QComboBox* list, std::size_t rate_count)
{
    const int last = std::min<int>(list->count(), static_cast<int>(rate_count));
    for (int i = 0; i < last; ++i)
        if (list->itemText(i) == list->currentText())
            return true;
    return false;
}

// Any other pay length gives "", and print_with_schedule then prints the summary alone.
QString schedule_template(paylength_code paylength)
{
    switch (paylength) {
    case paylength_code::number_of_payments:
        return QStringLiteral("schedule.rpt");
    case paylength_code::dollar_amount:
        return QStringLiteral("schefix.rpt");
    case paylength_code::life_expectancy:
        return QStringLiteral("schelife.rpt");
    default:
        return QString();
    }
}

// `names` is captured by reference; print_and_tell runs the prints before it returns.
void print_result_reports(const QStringList& names)
{
    print_and_tell([&names] { return print_report_results(names); });
}

// Takes the Year of the first and the last record, so records whose years run from 5 to 9 give 5;
// an empty schedule gives 0. The recordset is left at its last record.
int schedule_year_span()
{
    Recordset& s = *module1().rsschedule;
    if (s.record_count() == 0)
        return 0;
    s.move_first();
    const int first = to_int(s.field(QStringLiteral("Year")).toString());
    s.move_last();
    const int last = to_int(s.field(QStringLiteral("Year")).toString());
    return last - first + 1;
}

namespace result_ui {
QLabel* title_label(QWidget* screen)
{
    auto* l = new QLabel(QStringLiteral("Distribution Schedule "), screen);
    l->setObjectName(QStringLiteral("lbltitle"));
    QFont f(QStringLiteral("Times New Roman"));
    f.setPointSizeF(15.75);
    f.setBold(true);
    l->setFont(f);
    l->setAlignment(Qt::AlignCenter);
    l->setGeometry(tw_rect(0, 100, 8685, 420));
    return l;
}

QLabel* subtitle_label(QWidget* screen, const QString& family)
{
    auto* l = new QLabel(screen);
    l->setObjectName(QStringLiteral("lblsub"));
    QFont f(family);
    f.setPointSizeF(9.75);
    f.setBold(true);
    l->setFont(f);
    l->setAlignment(Qt::AlignCenter);
    l->setGeometry(tw_rect(0, 500, 8685, 300));
    return l;
}

// Hidden at first. Once shown, its filled background makes record_window leave out any sibling it
// covers whole, so those do not reach a printed page.
QFrame* cover_frame(QWidget* screen)
{
    auto* f = new QFrame(screen);
    f->setObjectName(QStringLiteral("picover"));
    f->setAutoFillBackground(true);
    QPalette pal = f->palette();
    pal.setColor(QPalette::Window, QColor(192, 255, 255));
    f->setPalette(pal);
    f->hide();
    return f;
}
} // namespace result_ui

// calc_failure::none gives "".
QString failure_message(calc_failure failure)
{
    switch (failure) {
    case calc_failure::no_payments:
        return QString::fromLatin1(no_payments_msg);
    case calc_failure::too_small:
        return QString::fromLatin1(too_small_msg);
    case calc_failure::life_exp:
        return QString::fromLatin1(life_exp_msg);
    case calc_failure::none:
        break;
    }
    return QString();
}

void print_with_schedule(const QString& summary_template)
{
    QStringList names{summary_template};
    const QString schedule = schedule_template(module1().paylength);
    if (!schedule.isEmpty())
        names << schedule;
    print_result_reports(names);
}

sched_input scenario_input(double rate, const first_payment& first, date_t scndpaydate)
{
    const Module1& m = module1();
    sched_input in;
    in.rate = rate;
    in.first = first;
    in.scndpaydate = scndpaydate;
    in.curvalue = m.curvalue;
    in.partial = m.partial;
    in.fee = m.fee;
    in.freq = per_year(m.freq);
    in.payments = m.payments;
    in.fixamount = m.fixamount;
    return in;
}

// The fixed-dollar calculations call the check as payments accumulate; it returns true once they
// pass the life-expectancy limit, so the calculation stops.
std::optional<schedule_result> run_schedule(const sched_input& in, bool partial_lump_sum, BusyPointer& busy)
{
    Module1& m = module1();
    // Shows the life-expectancy message where a fixed-dollar schedule stops.
    const life_exp_check chk_life_exp = [&m, &busy](int payments_so_far) {
        if (!exceeds_life_exp(payments_so_far, per_year(m.freq), m.partage, m.lifeendage))
            return false;
        // The busy pointer is restored before the message, so the message is not shown under the
        // wait pointer.
        busy.restore();
        show_message(QString::fromLatin1(life_exp_msg));
        return true;
    };
    schedule_result result;
    switch (m.paylength) {
    case paylength_code::number_of_payments:
    case paylength_code::life_expectancy:
        result = partial_lump_sum ? parti::calcu_value(in) : calcu_yr_value(in);
        break;
    case paylength_code::dollar_amount:
        result = partial_lump_sum ? parti::calcu_fix(in, chk_life_exp) : calcu_fix(in, chk_life_exp);
        break;
    // An unknown pay length clears the table and stores nothing in module1().
    default:
        clean_table();
        return std::nullopt;
    }
    // Only the partial lump sum has a second value, and only a fixed-dollar schedule finds its own
    // number of payments, so only those cases overwrite scndvalue and payments.
    m.startvalue = result.startvalue;
    if (partial_lump_sum)
        m.scndvalue = result.scndvalue;
    m.totalvalue = result.totalvalue;
    if (m.paylength == paylength_code::dollar_amount)
        m.payments = result.payments;
    store_schedule(result.rows);
    return result;
}
