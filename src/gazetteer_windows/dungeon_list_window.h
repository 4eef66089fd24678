#pragma once
// The dungeon list, "Dungeon List": one row per dungeon with its known and mapped levels and
// its slot number; a dungeon can be viewed in the dungeon window or removed.

#include "platform/tool_window.h"

#include <optional>

class QPushButton;

namespace orrelwick {

class ReportList;

class frmDungeonList : public ToolWindow {
    Q_OBJECT
public:
    explicit frmDungeonList(WindowServices& services, QWidget& owner);

    ReportList* lstNotes = nullptr;
    QPushButton* cmdGoto = nullptr;
    QPushButton* cmdRemove = nullptr;
    QPushButton* cmdRefresh = nullptr;
    QPushButton* cmdExit = nullptr;

    // Refills the list from the map, under the list's last sort.
    void List_Update_All();

public slots:
    void cmdGoto_Click();
    void lstNotes_DblClick();
    void cmdRemove_Click();
    void cmdRefresh_Click();
    void lstNotes_ColumnClick(int column);
    void cmdExit_Click();

private:
    void Form_Load();
    // The slot of the selected row; nothing when none is selected or while an import runs.
    std::optional<int> SlotToChange() const;
};

} // namespace orrelwick
