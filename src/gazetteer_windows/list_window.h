#pragma once
// What the gazetteer's list windows do alike: a list and the buttons that act on its rows are on
// only while the list holds a row; Go and the commands that change the map read their target
// from the selected row's own cells, wherever a sort has put the row; a removal asks first and
// then refills the list.

#include "gazetteer/settlements.h"
#include "platform/report_list.h"
#include "platform/tool_window.h"

#include <initializer_list>
#include <optional>
#include <string>

namespace orrelwick {

// After a fill: the list off, then the list and `buttons` on when it holds a row.
inline void EnableWhenFilled(ReportList& list, std::initializer_list<QWidget*> buttons)
{
    list.setEnabled(false);
    if (list.RowCount() >= 1) {
        list.setEnabled(true);
        for (QWidget* button : buttons)
            button->setEnabled(true);
    }
}

// Empties the list and switches its sorted state off, so that the next fill shows its rows in
// the order they come.
inline void ClearInFillOrder(ReportList& list)
{
    list.Clear();
    list.SetSorted(false);
}

// With the list on and a row selected, centres the view on the sector `target` finds for the
// row's cells (when it finds one) and closes `window`; otherwise nothing happens.
template <typename Target>
void GoToSelectedRow(ToolWindow& window, const ReportList& list, MapView& view, Target target)
{
    const ListRow* row = list.isEnabled() ? list.SelectedCells() : nullptr;
    if (!row)
        return;
    if (const std::optional<Sector> sector = target(*row))
        view.CentreViewOnSector(sector->x, sector->y);
    window.close();
}

// The cells of the row a command is to change the map from: the selected row, but none while a
// long command runs, since an import running meanwhile may change what the row names.
inline const ListRow* RowToChange(const AppState& state, const ReportList& list)
{
    return state.Busy == 1 ? nullptr : list.SelectedCells();
}

// Asks `question` in a "Sure?" box; on Yes runs `remove`, marks the map modified when `remove`
// says it changed the map, and then runs `refill`. On No nothing changes.
template <typename Remove, typename Refill>
void RemoveAfterAsking(AppState& state, Prompts& prompts, const std::string& question, Remove remove, Refill refill)
{
    if (!AskSure(prompts, question))
        return;
    if (remove())
        MarkMapModified(state);
    refill();
}

} // namespace orrelwick
