#pragma once
// The options window: the seven switches on two tabs. It disables the window it was opened from
// while it is open and, however it closes, has the main window's view redrawn.

#include "model/whole_file.h"
#include "platform/tool_window.h"

#include <string>

class QCheckBox;
class QLabel;
class QPushButton;
class QTabWidget;

namespace orrelwick {

// Tells the user, in one message, that the options could not be saved and why; nothing when
// `failure` is empty. The commands that write the options file report through it.
void TellIfOptionsNotSaved(Prompts& prompts, const AppState& state, const FileFailure& failure);

class frmOptions : public ToolWindow {
    Q_OBJECT
public:
    frmOptions(WindowServices& services, QWidget& owner);

    QTabWidget* SSTab1 = nullptr;
    QCheckBox* chkLockLoad = nullptr;
    QCheckBox* chkLoadOnLoad = nullptr;
    QCheckBox* chkGraphs = nullptr;
    QCheckBox* chkImportMap = nullptr;
    QCheckBox* chkImportShop = nullptr;
    QCheckBox* chkImportHide = nullptr;
    QCheckBox* chkImportDungeon = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* Label3 = nullptr;
    QLabel* Label4 = nullptr;
    QLabel* Label5 = nullptr;
    QLabel* Label6 = nullptr;
    QLabel* Label7 = nullptr;
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdCancel = nullptr;

public slots:
    void chkImportShop_Click();
    void cmdOK_Click();
    void cmdCancel_Click();

protected:
    void Form_Unload() override;

private:
    void Form_Load();
};

} // namespace orrelwick
