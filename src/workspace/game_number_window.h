#pragma once
// The game number window: one text box, no buttons; closing it in any way stores the number.

#include "platform/tool_window.h"

#include <cstdint>
#include <string>

class QLabel;
class QLineEdit;

namespace orrelwick {

// The game number a closed window stores: the leading number of the trimmed text, rounded
// halves to even; a number outside 0..255 keeps `current`.
std::uint8_t GameNumberFromText(const std::string& text, std::uint8_t current);

class frmGameNum : public ToolWindow {
    Q_OBJECT
public:
    frmGameNum(WindowServices& services, QWidget& owner);

    QLabel* Label1 = nullptr;
    QLineEdit* txtGameNum = nullptr;

protected:
    void Form_Unload() override;

private:
    void Form_Load();
};

} // namespace orrelwick
