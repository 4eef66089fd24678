// Launchers of the gazetteer windows: go to settlement or note, the databases, the travel agency.
#include "workspace_windows/main_window.h"

#include "gazetteer_windows/dungeon_list_window.h"
#include "gazetteer_windows/goto_city_window.h"
#include "gazetteer_windows/note_database_window.h"
#include "gazetteer_windows/note_window.h"
#include "gazetteer_windows/object_database_window.h"
#include "gazetteer_windows/route_finder_window.h"
#include "gazetteer_windows/settlement_list_window.h"
#include "gazetteer_windows/settlement_window.h"

namespace orrelwick {

// The editors a left click on the view opens; the click has set the hand-over values.
void frmMain::OpenNoteEditor() { frmNote::Show(services_, *this); }

void frmMain::OpenSettlementEditor() { (new frmSettlement(services_, *this))->show(); }

void frmMain::cmdGotoNote_Click() { mnuInformationNotes_Click(); }

void frmMain::cmdGotoSettle_Click() { mnuGotoCity_Click(); }

void frmMain::mnuViewNote_Click() { mnuInformationNotes_Click(); }

void frmMain::mnuGotoCity_Click()
{
    if (state_.Busy == 1)
        return;
    (new frmGotoCity(services_, *this))->show();
}

// The note database opens while an import runs, too.
void frmMain::mnuInformationNotes_Click() { (new frmNotes(services_, *this))->show(); }

void frmMain::mnuInformationObjects_Click() { (new frmObjects(services_, *this))->show(); }

void frmMain::mnuInfoSett_Click() { (new frmSettList(services_, *this))->show(); }

void frmMain::mnuInfoDungeon_Click() { (new frmDungeonList(services_, *this))->show(); }

void frmMain::mnuInformationTravel_Click()
{
    if (state_.Busy == 1)
        return;
    (new frmRouteFinder(services_, *this))->show();
}

} // namespace orrelwick
