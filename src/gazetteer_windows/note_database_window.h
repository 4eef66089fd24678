#pragma once
// The note database, "Note Database": every note of the map, narrowed by a search and by hiding
// the notes of settlements; a note can be gone to on the map, edited or removed.

#include "platform/tool_window.h"

#include "gazetteer/settlements.h"

#include <array>
#include <optional>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace orrelwick {

class ReportList;
struct NoteFilter;

class frmNotes : public ToolWindow {
    Q_OBJECT
public:
    explicit frmNotes(WindowServices& services, QWidget& owner);

    ReportList* lstNotes = nullptr;
    QGroupBox* Frame1 = nullptr;
    QCheckBox* chkSearch = nullptr;
    QLineEdit* txtSearch = nullptr;
    QLabel* Label3 = nullptr;
    std::array<QRadioButton*, 2> Option1{};  // 0: "+" means "And", 1: "+" means "Or"
    QLabel* Label6 = nullptr;
    QCheckBox* chkSettlements = nullptr;
    QPushButton* cmdGoto = nullptr;
    QPushButton* cmdEdit = nullptr;
    QPushButton* cmdRemove = nullptr;
    QPushButton* cmdRefresh = nullptr;
    QPushButton* cmdExit = nullptr;

    // Fills the list (empty, not sorted) with the notes the filters let through, in scan order.
    void List_Update_All();

public slots:
    void txtSearch_Change();
    void cmdGoto_Click();
    void lstNotes_DblClick();
    void cmdEdit_Click();
    void cmdRemove_Click();
    void cmdRefresh_Click();
    void lstNotes_ColumnClick(int column);
    void cmdExit_Click();

private:
    void Form_Load();
    void Refill();  // the list cleared, its sort switched off, and filled again
    NoteFilter Filter() const;
    // The sector of the selected row; nothing when no row is selected or while an import runs.
    std::optional<Sector> SectorToChange() const;
};

} // namespace orrelwick
