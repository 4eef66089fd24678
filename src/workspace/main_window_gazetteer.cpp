// Launchers of the gazetteer windows: go to settlement or note, the databases, the travel agency.
#include "workspace/main_window.h"

#include "gazetteer/settlement_window.h"

namespace orrelwick {

// The editors a left click on the view opens; the click has set the hand-over values.
void frmMain::OpenNoteEditor() {}

void frmMain::OpenSettlementEditor() { (new frmSettlement(services_, *this))->show(); }

void frmMain::cmdGotoNote_Click() {}

void frmMain::cmdGotoSettle_Click() {}

void frmMain::mnuViewNote_Click() {}

void frmMain::mnuGotoCity_Click() {}

void frmMain::mnuInformationNotes_Click() {}

void frmMain::mnuInformationObjects_Click() {}

void frmMain::mnuInfoSett_Click() {}

void frmMain::mnuInfoDungeon_Click() {}

void frmMain::mnuInformationTravel_Click() {}

} // namespace orrelwick
