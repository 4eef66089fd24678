#pragma once
// The settlement list, "Settlement Listing": every settlement in use with its number, shop
// count and sector, sortable by any column; Go to centres the view on the chosen one.

#include "platform/tool_window.h"

class QPushButton;

namespace orrelwick {

class ReportList;

class frmSettList : public ToolWindow {
    Q_OBJECT
public:
    // Opens over `owner` (the main window) and disables it.
    frmSettList(WindowServices& services, QWidget& owner);

    ReportList* lstNotes = nullptr;
    QPushButton* cmdGoto = nullptr;
    QPushButton* cmdExit = nullptr;

    // Clears and refills the list.
    void List_Update_All();

public slots:
    void cmdGoto_Click();
    void cmdExit_Click();
    void lstNotes_DblClick();
    void lstNotes_ColumnClick(int column);

private:
    void Form_Load();
};

} // namespace orrelwick
