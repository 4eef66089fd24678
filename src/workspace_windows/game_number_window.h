#pragma once
// The game number window: one text box, no buttons; closing it in any way stores the number.

#include "platform/tool_window.h"

class QLabel;
class QLineEdit;

namespace orrelwick {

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
