#pragma once
// What the gazetteer's list windows do alike: a list and its Go button are on only while the
// list holds a row, and Go reads its settlement from the selected row's own cells.

#include "gazetteer/settlements.h"
#include "platform/report_list.h"
#include "platform/tool_window.h"

#include <optional>

namespace orrelwick {

// After a fill: both off, then both on when a row was added.
inline void EnableWhenFilled(ReportList& list, QWidget& goButton)
{
    list.setEnabled(false);
    if (list.rowCount() >= 1) {
        list.setEnabled(true);
        goButton.setEnabled(true);
    }
}

// With a row selected, centres the view on the sector `target` finds for the row's cells (when it
// finds one) and closes `window`; without a selected row nothing happens.
template <typename Target>
void GoToSelectedRow(ToolWindow& window, const ReportList& list, MapView& view, Target target)
{
    const ListRow* row = list.selectedCells();
    if (!row)
        return;
    if (const std::optional<Sector> sector = target(*row))
        view.CentreViewOnSector(sector->x, sector->y);
    window.close();
}

} // namespace orrelwick
