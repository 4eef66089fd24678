/*
 * Shows the map's game number in a text box and, when the window unloads, stores what the box then
 * holds through StoreMapValue.
 */
#include "workspace_windows/game_number_window.h"
#include "platform/qt_text.h"

#include "workspace/navigation_commands.h"

#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace orrelwick {

frmGameNum::frmGameNum(WindowServices& services, QWidget& owner) : ToolWindow(services, owner, "Change Game Number:")
{
    Label1 = new QLabel(QStringLiteral("Please input game # of this map:"));
    txtGameNum = new QLineEdit;
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Label1);
    layout->addWidget(txtGameNum);
    Form_Load();
}

void frmGameNum::Form_Load()
{
    HoldOwner();
    txtGameNum->setText(QString::number(state_.map->GameNumber));
}

void frmGameNum::Form_Unload()
{
    std::uint8_t& stored = state_.map->GameNumber;
    // The stored number is also the fallback: with 7 stored, "300" does not fit a byte and 7
    // stays.
    StoreMapValue(state_, stored, GameNumberFromText(Bytes(txtGameNum->text()), stored));
}

} // namespace orrelwick
