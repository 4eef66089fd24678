// File commands (new, open, save, merge, exit), go to X Y, map statistics, game number, options and about.
#include "workspace/main_window.h"

namespace orrelwick {

void frmMain::Load_Map(const std::string& fileName) {}

void frmMain::Save_Map() {}

void frmMain::mnuFileMerge_Click() {}

std::string frmMain::AskYesNoCancel(const std::string& Title, const std::string& Prompt) { return "C"; }

void frmMain::Form_Unload(int& Cancel) {}

void frmMain::cmdNew_Click() {}

void frmMain::cmdLoad_Click() {}

void frmMain::cmdSave_Click() {}

void frmMain::mnuFileNew_Click() {}

void frmMain::mnuFileOpen_Click() {}

void frmMain::mnuFileSave_Click() {}

void frmMain::mnuFileSaveAs_Click() {}

void frmMain::mnuFileExit_Click() { close(); }

void frmMain::cmdGotoxy_Click() {}

void frmMain::mnuViewGoto_Click() {}

void frmMain::mnuInformationPercent_Click() {}

void frmMain::mnuFileOptions_Click() {}

void frmMain::mnuEditGame_Click() {}

void frmMain::mnuHelpAbout_Click() { ShowAboutWindow(); }

} // namespace orrelwick
