// Movement planner: movement and horse counters, mounts, movement orders to the clipboard.
#include "workspace/main_window.h"

namespace orrelwick {

void frmMain::chkMovement_Click() {}

void frmMain::mnuEditMovement_Click() {}

void frmMain::chkHorses_Click() {}

void frmMain::mnuArabians_Click() {}

void frmMain::mnuMules_Click() {}

void frmMain::mnuDrafts_Click() {}

void frmMain::mnuFlying_Click() {}

void frmMain::cmdMPCommandClipboard_Click() {}

} // namespace orrelwick
