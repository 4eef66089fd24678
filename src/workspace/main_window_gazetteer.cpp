// Launchers of the gazetteer windows: go to settlement or note, the databases, the travel agency.
#include "workspace/main_window.h"

#include "gazetteer/goto_city_window.h"
#include "gazetteer/object_database_window.h"
#include "gazetteer/settlement_list_window.h"

namespace orrelwick {

// The editors a left click on the view opens; the click has set the hand-over values.
void frmMain::OpenNoteEditor() {}

void frmMain::OpenSettlementEditor() {}

void frmMain::cmdGotoNote_Click() {}

void frmMain::cmdGotoSettle_Click() { mnuGotoCity_Click(); }

void frmMain::mnuViewNote_Click() {}

void frmMain::mnuGotoCity_Click()
{
    if (state_.Busy == 1)
        return;
    (new frmGotoCity(services_, *this))->show();
}

void frmMain::mnuInformationNotes_Click() {}

void frmMain::mnuInformationObjects_Click() { (new frmObjects(services_, *this))->show(); }

void frmMain::mnuInfoSett_Click() { (new frmSettList(services_, *this))->show(); }

void frmMain::mnuInfoDungeon_Click() {}

void frmMain::mnuInformationTravel_Click() {}

} // namespace orrelwick
