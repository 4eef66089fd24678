// Movement planner: movement and horse counters, mounts, movement orders to the clipboard.
#include "workspace_windows/main_window.h"
#include "platform/qt_text.h"

#include "workspace/movement_planner.h"

#include <QAction>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QToolButton>

namespace orrelwick {

void frmMain::ShowMovementTotals()
{
    mpcbox->setText(Latin1(MovementTotalText(state_.PathMP)));
    txtTotalMPs->setText(Latin1(MovementTotalText(state_.PathSteps)));
}

void frmMain::ClearMovementTotals()
{
    mpcbox->setText(QStringLiteral("0"));
    txtTotalMPs->setText(QStringLiteral("0"));
}

void frmMain::chkMovement_Click()
{
    if (!chkMovement->isChecked()) {
        mnuEditMovement->setChecked(false);
        state_.MovementMode = 0;
        ClearMovementTotals();
        ClearPath(state_);
        RedrawView();
    } else {
        mnuEditMovement->setChecked(true);
        state_.MovementMode = 1;
    }
}

void frmMain::mnuEditMovement_Click()
{
    // Setting the check box runs chkMovement_Click, which switches the counter.
    const bool on = !mnuEditMovement->isChecked();
    mnuEditMovement->setChecked(on);
    chkMovement->setChecked(on);
}

void frmMain::chkHorses_Click()
{
    if (!chkHorses->isChecked())
        state_.CurrentMount = NoMount;
    else
        state_.CurrentMount = CheckedMount(mnuArabians->isChecked(), mnuMules->isChecked(), mnuDrafts->isChecked());
    if (chkMovement->isChecked()) {
        RecountPath(state_);
        ShowMovementTotals();
    }
}

void frmMain::ChooseMount(QAction* item, MountType mount)
{
    for (QAction* each : {mnuArabians, mnuMules, mnuDrafts, mnuFlying})
        each->setChecked(each == item);
    // With the horse counter off the choice waits until it is switched on.
    if (chkHorses->isChecked())
        state_.CurrentMount = mount;
    if (chkMovement->isChecked() && chkHorses->isChecked()) {
        RecountPath(state_);
        ShowMovementTotals();
    }
}

void frmMain::mnuArabians_Click() { ChooseMount(mnuArabians, Arabians); }

void frmMain::mnuMules_Click() { ChooseMount(mnuMules, Mules); }

void frmMain::mnuDrafts_Click() { ChooseMount(mnuDrafts, Drafts); }

void frmMain::mnuFlying_Click() { ChooseMount(mnuFlying, Flying); }

void frmMain::cmdMPCommandClipboard_Click()
{
    txtClipboard->clear();
    if (state_.MovementMode != 1)
        return;
    const MovementOrders orders = BuildMovementOrders(state_);
    txtClipboard->setPlainText(Latin1(orders.text));
    // The clipboard gets the text as built, CR LF between the lines; an empty walk empties it.
    clipboard_.SetText(orders.text);
    prompts_.Message(MovementOrdersMessage(orders));
}

} // namespace orrelwick
