// VorneOR map import.
#include "workspace/main_window.h"

namespace orrelwick {

void frmMain::mnuFileVorneor_Click() {}

void frmMain::import_vorneor() {}

} // namespace orrelwick
