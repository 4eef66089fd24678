#pragma once
// The settlement editor, "Settlement": the name, number, note and City State of one settlement
// sector, its shops and the objects of the shop shown. It edits the map directly: what is typed
// is stored at once, and a changed number is checked when the user leaves the box and again when
// the editor closes. From it the shop and item dialogs open, the shop list goes to the clipboard
// and the settlement is handed to the route finder.

#include "platform/tool_window.h"

class QAction;
class QFrame;
class QLabel;
class QLineEdit;
class QMenu;
class QMenuBar;
class QPlainTextEdit;
class QPushButton;

namespace orrelwick {

class ReportList;

class frmSettlement : public ToolWindow {
    Q_OBJECT
public:
    // Opens over `owner` (the main window) on the sector CurX, CurY, with the hand-over values
    // of the click that opened it.
    frmSettlement(WindowServices& services, QWidget& owner);

    // The settlement number the editor works on now: that of its sector, 0 for none.
    int SettlementNumber() const;
    int SectorX() const { return x_; }
    int SectorY() const { return y_; }

    // Refill the shop list, and pack and refill the item list of shop CurShop.
    void FillShopList();
    void RefreshItemList();

    QMenuBar* menuBar = nullptr;
    QMenu* mnuOptions = nullptr;
    QAction* mnuTravelTo = nullptr;
    QAction* mnuTravelFrom = nullptr;
    QAction* mnuSep1 = nullptr;
    QAction* mnuExit = nullptr;

    QFrame* Line1 = nullptr;
    QLabel* Label1 = nullptr;
    QLineEdit* SetName = nullptr;
    QLabel* Label2 = nullptr;
    QLineEdit* SetNum = nullptr;
    QLabel* Label3 = nullptr;
    QLineEdit* SetCoords = nullptr;
    QLabel* Label5 = nullptr;
    QLineEdit* txtCityState = nullptr;
    QLabel* Label8 = nullptr;
    ReportList* lstShops = nullptr;
    QLabel* Label4 = nullptr;
    QPlainTextEdit* SetNotes = nullptr;
    QLabel* lblObjects = nullptr;
    ReportList* lstObjects = nullptr;
    QPushButton* AddShop = nullptr;
    QPushButton* AddObject = nullptr;
    QPushButton* cmdClip = nullptr;
    QPushButton* ExitSet = nullptr;
    QPlainTextEdit* txtClipboard = nullptr;

    // 0 while the window loads, 1 afterwards: filling the boxes stores nothing.
    int FormLoaded = 0;

public slots:
    void SetName_Change();
    void SetNotes_Change();
    void txtCityState_Change();
    void SetNum_LostFocus();
    void lstShops_Click();
    void lstShops_DblClick();
    void lstShops_KeyDown(int key);
    void lstShops_KeyUp(int key);
    void lstObjects_DblClick();
    void lstObjects_KeyDown(int key);
    void AddShop_Click();
    void AddObject_Click();
    void cmdClip_Click();
    void ExitSet_Click();
    void mnuTravelTo_Click();
    void mnuTravelFrom_Click();
    void mnuExit_Click();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void Form_Unload() override;

private:
    void Form_Load();
    void ShowCurrentShop();
    void TravelWith(bool from);

    int x_ = 0;  // the sector, read once when the editor opens
    int y_ = 0;
    // The sector's SettAt was above 160 when the editor opened: it is edited as a sector without
    // a number, but keeps its own name and note unless the user types into them.
    bool beyondTheRecords_ = false;
    // lstShops answers the release of a key only when the key went down in it, so that the
    // release of a key that closed a dialog over the editor does nothing here.
    int shopsKeyDown_ = 0;
};

} // namespace orrelwick
