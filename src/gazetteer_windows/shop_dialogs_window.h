#pragma once
// The settlement editor's two small dialogs: "Add Shop" (a shop number and its name) and
// "Add Item" (an item's name, number and cost). Each opens over the editor and disables it,
// stores into the map on OK or Enter in a text box, and closes without storing on Cancel, Esc in
// a text box or the close box.

#include "platform/tool_window.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace orrelwick {

class frmSettlement;

class frmAddShop : public ToolWindow {
    Q_OBJECT
public:
    // Edits shop CurShop of the editor's settlement.
    frmAddShop(WindowServices& services, frmSettlement& editor);

    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    QLineEdit* txtNumber = nullptr;
    QLineEdit* txtName = nullptr;
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdCancel = nullptr;

public slots:
    void cmdOK_Click();
    void cmdCancel_Click();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Form_Load();

    frmSettlement& editor_;
    int shop_ = 0;  // the shop the dialog opened on
};

class frmAddItem : public ToolWindow {
    Q_OBJECT
public:
    // Edits item slot CurItem of shop CurShop of the editor's settlement.
    frmAddItem(WindowServices& services, frmSettlement& editor);

    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* Label3 = nullptr;
    QLineEdit* txtItemName = nullptr;
    QLineEdit* txtItemNumber = nullptr;
    QLineEdit* txtItemCost = nullptr;
    QPushButton* cmdOKButt = nullptr;
    QPushButton* cmdCancelButt = nullptr;

public slots:
    void cmdOKButt_Click();
    void cmdCancelButt_Click();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Form_Load();

    frmSettlement& editor_;
    int shop_ = 0;
    int slot_ = 1;
};

} // namespace orrelwick
