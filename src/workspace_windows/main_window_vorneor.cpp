// VorneOR map import.
#include "workspace_windows/main_window.h"

#include "import/vorneor_import.h"

namespace orrelwick {

namespace {

constexpr const char* VorneorStatus = "Please wait, importing Vorneor map... (May take some time...)";

} // namespace

void frmMain::mnuFileVorneor_Click()
{
    if (state_.Busy)
        return;
    RunUnlessChangesKept("Are you sure you wish to Import a VorneOR map without saving?", Icon::Question,
                         [this] { return import_vorneor(); });
}

bool frmMain::import_vorneor()
{
    // The open dialog is shared with loading and merging: its title and folder stay as they were.
    cmdLoadMap.filter = "VorneOR map files (*.mp1)|*.mp1";
    cmdLoadMap.mustExist = true;
    const std::string path = prompts_.OpenFile(cmdLoadMap);
    if (path.empty())
        return false;

    // The imported map counts as unchanged.
    state_.MapModified = 0;
    VorneorImportResult result;
    const std::optional<std::string> escaped = RunLongCommand(VorneorStatus, [&] {
        ThrottledEventPump events(pump_);
        VorneorHost host{prompts_, events, [this] { ShowStatus(VorneorStatus); }};
        result = ImportVorneorMap(state_, path, host);
    });
    if (escaped)
        result = {false, *escaped};
    // One message for the settlement records above 160 after the first, rather than one each.
    if (result.furtherOver160 > 0)
        prompts_.Message(VorneorSkippedMessage(result.furtherOver160));
    if (!result.ok) {
        // What was read before the failure stays: show it, and keep it from being dropped
        // unasked at exit, since it is neither the old map nor the whole imported one.
        MarkMapModified(state_);
        prompts_.Message(VorneorFailureMessage(path, result.error));
    }
    RedrawView();
    return true;
}

} // namespace orrelwick
