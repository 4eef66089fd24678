// View clicks: painting, opening the editors, walk editing, brushes, map lock, unknowns to water, status read-out.
#include "workspace/main_window.h"

namespace orrelwick {

void frmMain::Picture1_MouseDown(int Button, int Shift, double X, double Y) {}

void frmMain::Picture1_Click() {}

void frmMain::Picture1_MouseMove(int Button, int Shift, double X, double Y) {}

void frmMain::iconselect_Click(int Index) {}

void frmMain::chkLocked_Click() {}

void frmMain::mnuEditLock_Click() {}

void frmMain::mnuEditWater_Click() {}

} // namespace orrelwick
