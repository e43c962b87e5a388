/*
 * Backs LifeGrid, a read-only table view, with a table model that holds the heading texts and rows
 * of cell strings. fill() builds both from a GridContent and swaps them in with one model reset.
 * It then sets each content column's width from its heading text and decides whether a horizontal
 * scroll bar may show. The accessors count row 0 as the heading row and report pixel sizes in
 * twips.
 */
#include "frame/life_grid.h"

#include "core/conversions.h"
#include "frame/inputs.h"
#include "frame/twips.h"

#include <QAbstractTableModel>
#include <QFontMetricsF>
#include <QHeaderView>
#include <QStyle>

#include <algorithm>
#include <utility>

// Holds the grid as plain strings, with every cell and heading centred. A cell missing from a
// short row, or a heading missing from a short list, reads as empty text.
class LifeGridModel : public QAbstractTableModel {
public:
    LifeGridModel(QObject* parent, int columns) : QAbstractTableModel(parent), columns_(columns) {}

    int rowCount(const QModelIndex& parent = {}) const override
    {
        return parent.isValid() ? 0 : static_cast<int>(rows_.size());
    }
    int columnCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : columns_; }

    QVariant data(const QModelIndex& index, int role) const override
    {
        if (!index.isValid())
            return {};
        if (role == Qt::TextAlignmentRole)
            return int(Qt::AlignCenter);
        if (role == Qt::DisplayRole)
            return cell(index.row(), index.column());
        return {};
    }
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        if (orientation != Qt::Horizontal)
            return {};
        if (role == Qt::TextAlignmentRole)
            return int(Qt::AlignCenter);
        if (role == Qt::DisplayRole)
            return section < headings_.size() ? headings_[section] : QString();
        return {};
    }

    // Everything is replaced between beginResetModel and endResetModel, so views drop the old rows
    // and columns at once. headerDataChanged then refreshes the heading texts.
    void reset(QStringList headings, std::vector<QStringList> rows, int columns)
    {
        beginResetModel();
        columns_ = columns;
        headings_ = std::move(headings);
        rows_ = std::move(rows);
        endResetModel();
        emit headerDataChanged(Qt::Horizontal, 0, std::max(0, columns_ - 1));
    }

    QString cell(int row, int col) const
    {
        if (row < 0 || row >= static_cast<int>(rows_.size()))
            return {};
        const QStringList& r = rows_[static_cast<size_t>(row)];
        return col >= 0 && col < r.size() ? r[col] : QString();
    }
    QString heading(int col) const { return col >= 0 && col < headings_.size() ? headings_[col] : QString(); }

private:
    int columns_;
    QStringList headings_;
    std::vector<QStringList> rows_;
};

// A column_count below 1 is raised to 1.
LifeGrid::LifeGrid(QWidget* parent, int column_count)
    : QTableView(parent), model_(new LifeGridModel(this, std::max(1, column_count)))
{
    setModel(model_);
    verticalHeader()->hide();
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setDefaultSectionSize(tw(255));
    horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->setStretchLastSection(false);
    horizontalHeader()->setMinimumSectionSize(tw(150));
    horizontalHeader()->setDefaultSectionSize(tw(600));
    horizontalHeader()->setFixedHeight(tw(500));
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setWordWrap(false);
    tab_leaves(this);
    // The grid starts with no headings and one empty row, so rows() gives 2 before the first fill.
    model_->reset({}, {QStringList()}, model_->columnCount());
}

void LifeGrid::fill(const GridContent& content, bool empty_last_row)
{
    // The column count only grows. Example: a 4-column grid filled with 3 columns keeps 4 and
    // leaves the fourth empty; filled with 5 columns, it takes 5.
    const int columns = std::max(model_->columnCount(), static_cast<int>(content.columns.size()));
    QStringList headings;
    for (const GridColumn& c : content.columns)
        headings << c.heading;
    std::vector<QStringList> rows = content.rows;
    // Empty content still gets one row, so the heading never stands alone.
    if (empty_last_row || rows.empty())
        rows.emplace_back();
    model_->reset(headings, std::move(rows), columns);
    // Columns the content leaves empty take up the rest of the grid's width.
    horizontalHeader()->setStretchLastSection(columns > static_cast<int>(content.columns.size()));
    horizontalHeader()->setFixedHeight(tw(500));
    for (int i = 0; i < static_cast<int>(content.columns.size()); ++i) {
        const GridColumn& c = content.columns[static_cast<size_t>(i)];
        // Example: a heading 40 pixels wide measures 600 twips. With width factor 1.5 that becomes
        // 900, which passes through to_long and then to tw.
        setColumnWidth(i, tw(static_cast<double>(to_long(text_width_twips(c.heading) * c.width_factor))));
    }
    // When the table's columns fit beside the vertical scroll bar, the empty
    // column only fills the rest: no horizontal scroll bar for it.
    int used =
        2 * frameWidth() + style()->pixelMetric(QStyle::PM_ScrollBarExtent) + horizontalHeader()->minimumSectionSize();
    for (int i = 0; i < static_cast<int>(content.columns.size()); ++i)
        used += columnWidth(i);
    const bool fits = columns > static_cast<int>(content.columns.size()) && used <= width();
    setHorizontalScrollBarPolicy(fits ? Qt::ScrollBarAlwaysOff : Qt::ScrollBarAsNeeded);
}

int LifeGrid::rows() const
{
    // One more than the model's rows, because the heading counts as row 0.
    return model_->rowCount() + 1;
}

int LifeGrid::cols() const
{
    return model_->columnCount();
}

QString LifeGrid::text(int row, int col) const
{
    // Screen row r is model row r - 1; row 0 reads the heading instead.
    return row == 0 ? model_->heading(col) : model_->cell(row - 1, col);
}

int LifeGrid::column_width_twips(int col) const
{
    // The pixel width goes through to_twips and is truncated to whole twips.
    return static_cast<int>(to_twips(columnWidth(col)));
}

int LifeGrid::heading_height_twips() const
{
    return static_cast<int>(to_twips(horizontalHeader()->height()));
}

double LifeGrid::text_width_twips(const QString& text) const
{
    // The text is measured in the header's font at fractional precision, then multiplied by 15: a
    // 40-pixel text gives 600.
    return QFontMetricsF(horizontalHeader()->font()).horizontalAdvance(text) * 15.0;
}
