// HTML turn import: one report, or a whole folder in a batch.
#include "workspace/main_window.h"

namespace orrelwick {

void frmMain::mnuFileImport_Click() {}

void frmMain::Import_HTML() {}

void frmMain::mnuFileBatch_Click() {}

} // namespace orrelwick
