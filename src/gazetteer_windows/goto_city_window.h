#pragma once
// "Goto City...": centres the view on a settlement named by its number or by the beginning of
// its name. Each box fills the other as the user types; the one with the focus leads.

#include "platform/tool_window.h"

#include <cstdint>

class QLabel;
class QLineEdit;
class QPushButton;

namespace orrelwick {

class frmGotoCity : public ToolWindow {
    Q_OBJECT
public:
    // Opens over `owner` (the main window) and disables it; the number box has the focus.
    frmGotoCity(WindowServices& services, QWidget& owner);

    QLabel* Label2 = nullptr;
    QLineEdit* txtNumber = nullptr;
    QLabel* Label1 = nullptr;
    QLineEdit* txtName = nullptr;
    QPushButton* Command1 = nullptr;  // Go
    QPushButton* Command2 = nullptr;  // Cancel

    // 1 while the number box leads (it fills the name box), 0 while the name box leads.
    std::uint8_t NumberMode = 1;

public slots:
    void txtName_GotFocus();
    void txtNumber_GotFocus();
    void txtName_Change();
    void txtNumber_Change();
    void txtNumber_LostFocus();
    void txtName_KeyPress(int KeyAscii);
    void txtNumber_KeyPress(int KeyAscii);
    void Command1_Click();
    void Command2_Click();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;  // focus and keys of the boxes

private:
    void Form_Load();
    void KeyPressed(int KeyAscii);  // Enter and Esc, the same in both boxes
    void Go();
};

} // namespace orrelwick
