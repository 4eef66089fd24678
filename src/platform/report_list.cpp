/*
 * Shows rows of single-byte text as a flat table and sorts them inside the model itself, not
 * through a Qt proxy. Replacing or reordering the rows resets the model, which drops the
 * selection, so row numbers and cell pointers taken before must not be used after.
 * SortOnHeaderClick turns the direction kept for a column and calls SortListView, which has the
 * model reorder its rows and then finds the selected row again by its cells. Columns count from 1
 * in sorting and in the signals, but from 0 in Qt's model and header.
 */
#include "platform/report_list.h"
#include "platform/hourglass.h"
#include "platform/qt_text.h"
#include "platform/twips.h"

#include <QFontMetrics>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScrollBar>
#include <QStyle>

#include <algorithm>

namespace orrelwick {

// ----- model ---------------------------------------------------------------------------------

void ReportListModel::SetColumns(std::vector<ListColumn> columns)
{
    beginResetModel();
    columns_ = std::move(columns);
    endResetModel();
}

void ReportListModel::SetRows(std::vector<ListRow> rows)
{
    beginResetModel();
    rows_ = std::move(rows);
    // Sorting inside the reset means that the view never sees the new rows in their unsorted
    // order.
    if (sorted_)
        SortRows(rows_, sortColumn_, sortKind_, sortAscending_);
    endResetModel();
}

void ReportListModel::SortBy(int column, ListSortType kind, bool ascending)
{
    // The choice is stored even when the check below rejects the column or the list is still
    // empty, so that a later SetRows applies it.
    sorted_ = true;
    sortColumn_ = column;
    sortKind_ = kind;
    sortAscending_ = ascending;
    if (column < 1 || column > static_cast<int>(columns_.size()))
        return;  // a column the list does not have sorts nothing, as an empty list
    beginResetModel();
    SortRows(rows_, column, kind, ascending);
    endResetModel();
}

int ReportListModel::rowCount(const QModelIndex& parent) const
{
    // A valid parent is a row, and rows have no children; the tree view would otherwise look for a
    // subtree under each one.
    return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

int ReportListModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(columns_.size());
}

QVariant ReportListModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount() || index.column() >= columnCount())
        return {};
    const std::string_view cell = rows_[static_cast<std::size_t>(index.row())][static_cast<std::size_t>(index.column())];
    // The beginning of a long text, with an ellipsis where it is cut.
    const auto shown = [cell] {
        QString text = Latin1(CellShownPart(cell));
        // Latin-1 gives one character per byte, so a shown text shorter than the cell means that
        // the cell was cut.
        if (static_cast<std::size_t>(text.size()) < cell.size())
            text += QChar(0x2026);
        return text;
    };
    switch (role) {
    case Qt::DisplayRole: {
        // A row is one line high; the lines of a note show side by side.
        QString text = shown();
        text.replace(QLatin1String("\r\n"), QLatin1String("  "));
        text.replace(QLatin1Char('\n'), QLatin1Char(' '));
        text.replace(QLatin1Char('\r'), QLatin1Char(' '));
        return text;
    }
    case Qt::ToolTipRole:
        // Only a cell with a line feed gets a tool tip, which keeps the line breaks that the row
        // replaces with blanks; like the row, it ends in an ellipsis where the text is cut.
        return cell.find('\n') != std::string_view::npos ? QVariant(shown()) : QVariant();
    case Qt::TextAlignmentRole:
        return QVariant::fromValue(Qt::AlignVCenter
                                   | (columns_[static_cast<std::size_t>(index.column())].rightAligned ? Qt::AlignRight : Qt::AlignLeft));
    default: return {};
    }
}

QVariant ReportListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || section < 0 || section >= columnCount())
        return {};
    const ListColumn& column = columns_[static_cast<std::size_t>(section)];
    if (role == Qt::DisplayRole)
        return Latin1(column.caption);
    if (role == Qt::TextAlignmentRole)
        return QVariant::fromValue(Qt::AlignVCenter | (column.rightAligned ? Qt::AlignRight : Qt::AlignLeft));
    return {};
}

// ----- view ----------------------------------------------------------------------------------

ReportList::ReportList(QWidget* parent) : QTreeView(parent), model_(this)
{
    // The model is a member and also a QObject child of the list. Members are destroyed before the
    // QObject base, so the model has left the list's children by the time those are deleted.
    setModel(&model_);
    setRootIsDecorated(false);
    setItemsExpandable(false);
    // The view takes one row's height for all, which holds because the display text has its line
    // breaks removed.
    setUniformRowHeights(true);
    setAllColumnsShowFocus(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSortingEnabled(false);  // the windows sort through SortListView
    header()->setSectionsClickable(true);
    header()->setSectionsMovable(false);
    header()->setStretchLastSection(false);
    connect(header(), &QHeaderView::sectionClicked, this, [this](int section) { emit HeaderClicked(section + 1); });
}

void ReportList::SetColumns(std::vector<ListColumn> columns)
{
    model_.SetColumns(std::move(columns));
    // A narrow column still shows its whole caption beside the sort arrow.
    const QFontMetrics metrics(header()->font());
    // The room is the header margin on both sides, the sort arrow and 8 pixels more. With a margin
    // of 4 and an arrow of 10 it is 26, so a caption 60 pixels wide keeps its column at 86 or
    // more, even if the declared width comes to 70.
    const int room = 2 * style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header())
        + style()->pixelMetric(QStyle::PM_HeaderMarkSize, nullptr, header()) + 8;
    for (std::size_t k = 0; k < model_.Columns().size(); ++k) {
        const ListColumn& column = model_.Columns()[k];
        const int caption = metrics.horizontalAdvance(Latin1(column.caption)) + room;
        header()->resizeSection(static_cast<int>(k), std::max(TwipsToPixels(column.widthTwips), caption));
    }
}

ListSortType ReportList::SortKindOf(int column) const
{
    const std::vector<ListColumn>& columns = model_.Columns();
    if (column < 1 || column > static_cast<int>(columns.size()))
        return SortText;
    return columns[static_cast<std::size_t>(column - 1)].sortKind;
}

void ReportList::SetRows(std::vector<ListRow> rows)
{
    model_.SetRows(std::move(rows));
    // The reset cleared the selection but the model may have sorted the new rows, so the arrow is
    // set again from the model's state; it is hidden when that state is off.
    if (model_.Sorted())
        header()->setSortIndicator(model_.SortColumn() - 1, model_.SortAscending() ? Qt::AscendingOrder : Qt::DescendingOrder);
    header()->setSortIndicatorShown(model_.Sorted());
}

std::optional<int> ReportList::SelectedRow() const
{
    const QModelIndexList selected = selectionModel()->selectedRows();
    if (selected.isEmpty())
        return std::nullopt;
    return selected.front().row();
}

const ListRow* ReportList::SelectedCells() const
{
    // The pointer leads into the model's own rows: copy the cells before anything sorts or
    // replaces them.
    const std::optional<int> selected = SelectedRow();
    return selected ? &Row(*selected) : nullptr;
}

void ReportList::SelectRow(int index)
{
    const QModelIndex cell = model_.index(index, 0);
    selectionModel()->setCurrentIndex(cell, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    scrollTo(cell);
}

QSize ReportList::sizeHint() const
{
    // The scroll bar's width is counted even while the bar is hidden, so that its appearing does
    // not cover the last column.
    int width = 2 * frameWidth() + verticalScrollBar()->sizeHint().width();
    for (int k = 0; k < header()->count(); ++k)
        width += header()->sectionSize(k);
    const QSize base = QTreeView::sizeHint();
    return {std::max(base.width(), width), base.height()};
}

void ReportList::focusInEvent(QFocusEvent* event)
{
    // Reached by Tab or Backtab, the list selects the row it marks, so that Go acts on the row
    // the user sees marked. It does not scroll to it: the list stays where the user left it. A
    // press of the mouse selects the row it hits by itself; marking another one first would move
    // the rows under the pointer.
    QTreeView::focusInEvent(event);
    const bool fromKeyboard = event->reason() == Qt::TabFocusReason || event->reason() == Qt::BacktabFocusReason;
    // A row already selected stays as it is, and an empty list has nothing to select.
    if (!fromKeyboard || SelectedRow() || RowCount() == 0)
        return;
    const QModelIndex current = currentIndex();
    const bool autoScrolls = hasAutoScroll();
    // With auto-scroll on, the view would scroll to the new current row by itself. The former
    // setting is put back afterwards.
    setAutoScroll(false);
    selectionModel()->setCurrentIndex(model_.index(current.isValid() ? current.row() : 0, 0),
                                      QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    setAutoScroll(autoScrolls);
}

void ReportList::mouseReleaseEvent(QMouseEvent* event)
{
    QTreeView::mouseReleaseEvent(event);
    if (event->button() == Qt::LeftButton)
        emit ListClicked();
}

void ReportList::mouseDoubleClickEvent(QMouseEvent* event)
{
    QTreeView::mouseDoubleClickEvent(event);
    if (event->button() == Qt::LeftButton)
        emit ListDoubleClicked();
}

void ReportList::keyPressEvent(QKeyEvent* event)
{
    // The view handles the key first, so a receiver of KeyDown finds the selection already moved
    // by an arrow key. A held key emits KeyDown again at each repeat.
    QTreeView::keyPressEvent(event);
    emit KeyDown(event->key());
}

void ReportList::keyReleaseEvent(QKeyEvent* event)
{
    QTreeView::keyReleaseEvent(event);
    // A held key also sends releases between its repeats; only the real one is passed on.
    if (!event->isAutoRepeat())
        emit KeyUp(event->key());
}

// ----- sorting -------------------------------------------------------------------------------

void SortListView(ReportList& list, int column, ListSortType kind, bool ascending)
{
    const Hourglass hourglass(list);
    list.setUpdatesEnabled(false);

    const std::optional<int> selected = list.SelectedRow();
    const ListRow* selectedCells = list.SelectedCells();
    // A copy, because the sort reorders the rows that the pointer leads into.
    const ListRow keep = selectedCells ? *selectedCells : ListRow{};
    list.ListModel().SortBy(column, kind, ascending);
    list.header()->setSortIndicator(column - 1, ascending ? Qt::AscendingOrder : Qt::DescendingOrder);
    list.header()->setSortIndicatorShown(true);
    // The selected row stays selected wherever the sort put it.
    if (selected) {
        const std::vector<ListRow>& rows = list.ListModel().Rows();
        for (std::size_t k = 0; k < rows.size(); ++k) {
            // Rows are compared by content. Of several equal rows the first is selected, which may
            // not be the one selected before, though it reads the same.
            if (rows[k] == keep) {
                list.SelectRow(static_cast<int>(k));
                break;
            }
        }
    }

    list.setUpdatesEnabled(true);
}

void SortOnHeaderClick(ReportList& list, SortFlags& ascending, int column)
{
    // The flags have places only up to MaxListColumns, so this check must come before the
    // indexing.
    if (column < 1 || column > MaxListColumns)
        return;
    // Each column keeps its own direction: from cleared flags, clicks on 2, 3 and 2 sort by 2
    // ascending, 3 ascending, then 2 descending.
    ascending[static_cast<std::size_t>(column)] = !ascending[static_cast<std::size_t>(column)];
    SortListView(list, column, list.SortKindOf(column), ascending[static_cast<std::size_t>(column)]);
}

} // namespace orrelwick
