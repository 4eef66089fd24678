// Launchers of the gazetteer windows: go to settlement or note, the databases, the travel agency.
#include "workspace/main_window.h"

#include "gazetteer/dungeon_list_window.h"
#include "gazetteer/note_database_window.h"
#include "gazetteer/note_window.h"
#include "gazetteer/route_finder_window.h"
#include "gazetteer/settlement_window.h"

namespace orrelwick {

// The editors a left click on the view opens; the click has set the hand-over values.
void frmMain::OpenNoteEditor() { frmNote::Show(services_, *this); }

void frmMain::OpenSettlementEditor() { (new frmSettlement(services_, *this))->show(); }

void frmMain::cmdGotoNote_Click() { mnuInformationNotes_Click(); }

void frmMain::cmdGotoSettle_Click() {}

void frmMain::mnuViewNote_Click() { mnuInformationNotes_Click(); }

void frmMain::mnuGotoCity_Click() {}

// The note database opens while an import runs, too.
void frmMain::mnuInformationNotes_Click() { (new frmNotes(services_, *this))->show(); }

void frmMain::mnuInformationObjects_Click() {}

void frmMain::mnuInfoSett_Click() {}

void frmMain::mnuInfoDungeon_Click() { (new frmDungeonList(services_, *this))->show(); }

void frmMain::mnuInformationTravel_Click()
{
    if (state_.Busy == 1)
        return;
    auto* window = new frmRouteFinder(services_, *this);
    window->show();
}

} // namespace orrelwick
