#pragma once
// The report-style list of the gazetteer's list windows: column headers, rows of texts, one
// selected row, and a sort of its own by one column. The rows are plain C++ (ListRow); the list
// only shows them. While the list is sorted, rows given to it later are sorted again by its last
// column, kind and direction, until a window switches the sorted state off.

#include "lists/list_sorting.h"

#include <QAbstractTableModel>
#include <QTreeView>

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace orrelwick {

// A column as a window declares it: its caption, width and alignment, and how a click on its
// header sorts it.
struct ListColumn {
    std::string caption;
    int widthTwips = 1000;
    bool rightAligned = false;
    ListSortType sortKind = SortText;
};

// The direction flags of a window's columns 1..5 (index 0 unused); see SortOnHeaderClick.
using SortFlags = std::array<bool, MaxListColumns + 1>;

class ReportListModel : public QAbstractTableModel {
    Q_OBJECT
public:
    using QAbstractTableModel::QAbstractTableModel;

    void SetColumns(std::vector<ListColumn> columns);
    const std::vector<ListColumn>& Columns() const { return columns_; }

    // Replaces every row; sorted again while the sorted state is on.
    void SetRows(std::vector<ListRow> rows);
    void Clear() { SetRows({}); }
    const std::vector<ListRow>& Rows() const { return rows_; }

    // Sorts by `column` (1-based) and turns the sorted state on.
    void SortBy(int column, ListSortType kind, bool ascending);
    void SetSorted(bool on) { sorted_ = on; }
    bool Sorted() const { return sorted_; }
    int SortColumn() const { return sortColumn_; }
    bool SortAscending() const { return sortAscending_; }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    std::vector<ListColumn> columns_;
    std::vector<ListRow> rows_;
    bool sorted_ = false;
    int sortColumn_ = 1;
    ListSortType sortKind_ = SortText;
    bool sortAscending_ = true;
};

class ReportList : public QTreeView {
    Q_OBJECT
public:
    explicit ReportList(QWidget* parent = nullptr);

    ReportListModel& ListModel() { return model_; }
    const ReportListModel& ListModel() const { return model_; }

    void SetColumns(std::vector<ListColumn> columns);
    // How `column` (1-based) sorts; as text for a column the list does not have.
    ListSortType SortKindOf(int column) const;
    void SetRows(std::vector<ListRow> rows);  // the selection is cleared
    void Clear() { SetRows({}); }
    void SetSorted(bool on) { model_.SetSorted(on); }

    int RowCount() const { return model_.rowCount(); }
    const ListRow& Row(int index) const { return model_.Rows()[static_cast<std::size_t>(index)]; }
    // The selected row's position in the list as shown, and its cells; nothing when none is selected.
    std::optional<int> SelectedRow() const;
    const ListRow* SelectedCells() const;
    void SelectRow(int index);

    // Wide enough for every column at its set width.
    QSize sizeHint() const override;

signals:
    void HeaderClicked(int column);  // 1-based
    void ListClicked();              // a click anywhere on the list, when the button is released
    void ListDoubleClicked();
    void KeyDown(int key);
    void KeyUp(int key);

protected:
    void focusInEvent(QFocusEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;

private:
    ReportListModel model_;
};

// Sorts the list by `column` (1-based) as texts, numbers or dates, ascending or descending. The
// hourglass shows over the list and its drawing is held while the rows are put in order; the
// pointer comes back afterwards. The sorted state stays on. Every cell keeps its text.
void SortListView(ReportList& list, int column, ListSortType kind, bool ascending);

// A click on the header of `column`: its flag is negated (so the first click sorts ascending),
// then the list is sorted in that direction by the column's sort kind.
void SortOnHeaderClick(ReportList& list, SortFlags& ascending, int column);

} // namespace orrelwick
