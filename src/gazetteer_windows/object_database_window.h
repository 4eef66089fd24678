#pragma once
// The object database, "Object Database": the items of the shops of every settlement, all of
// them or the cheapest or dearest offers of each object number, with filters that take effect
// at the next Refresh. Go to centres the view on the settlement of the chosen row.

#include "gazetteer/object_list.h"
#include "platform/tool_window.h"

#include <array>
#include <utility>

class QAbstractButton;
class QCheckBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;

namespace orrelwick {

class ReportList;

class frmObjects : public ToolWindow {
    Q_OBJECT
public:
    // Opens over `owner` (the main window) and disables it.
    frmObjects(WindowServices& services, QWidget& owner);

    ReportList* lstObjects = nullptr;
    QGroupBox* Frame1 = nullptr;
    std::array<QRadioButton*, 3> Option1{};  // all objects, the cheapest, the dearest
    QLabel* Label4 = nullptr;
    QLabel* Label5 = nullptr;
    QLabel* Label3 = nullptr;
    QCheckBox* chkZeroCost = nullptr;
    QLabel* Label1 = nullptr;
    QCheckBox* chkOneOfEach = nullptr;
    QLabel* Label8 = nullptr;
    QCheckBox* chkVillages = nullptr;
    QLabel* Label6 = nullptr;
    QCheckBox* chkTowns = nullptr;
    QLabel* Label7 = nullptr;
    QCheckBox* chkCities = nullptr;
    QLabel* Label2 = nullptr;
    QPushButton* cmdGoto = nullptr;
    QPushButton* cmdRefresh = nullptr;
    QPushButton* cmdExit = nullptr;

    // Clears and refills the list by the mode and filters as they are now.
    void List_Update_All();
    // The mode and filters the boxes show.
    ObjectFilters Filters() const;

public slots:
    void Option1_Click(int Index);
    void cmdRefresh_Click();
    void cmdGoto_Click();
    void cmdExit_Click();
    void lstObjects_DblClick();
    void lstObjects_ColumnClick(int column);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;  // a label's click is its box's

private:
    void Form_Load();
    std::array<std::pair<QLabel*, QAbstractButton*>, 8> labelled_{};  // each label and its box
};

} // namespace orrelwick
