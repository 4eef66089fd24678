#pragma once
// The options window: the seven switches on two tabs. It disables the main window while it is
// open and, however it closes, enables it again and has it redrawn.

#include "model/app_state.h"

#include <QWidget>

#include <functional>

class QCheckBox;
class QLabel;
class QPushButton;
class QTabWidget;

namespace orrelwick {

class frmOptions : public QWidget {
    Q_OBJECT
public:
    // `mainWindow` is disabled while this window is open; `redrawMain` runs when it closes.
    frmOptions(AppState& state, QWidget* mainWindow, std::function<void()> redrawMain);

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
    void closeEvent(QCloseEvent* event) override;  // runs Form_Unload

private:
    void Form_Load();
    void Form_Unload();

    AppState& state_;
    QWidget* mainWindow_;
    std::function<void()> redrawMain_;
};

} // namespace orrelwick
