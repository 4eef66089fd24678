// HTML turn import: one report, or a whole folder in a batch.
#include "workspace/main_window.h"

#include "import/turn_batch.h"
#include "import/turn_report.h"
#include "model/options_file.h"

namespace orrelwick {

namespace {

std::string FileNameOf(const std::string& path) { return path.substr(FolderOfPath(path).size()); }

} // namespace

std::string frmMain::PickTurnReport(const char* title)
{
    // A second import from inside the first would end the busy state under it.
    if (turnImportRunning_)
        return std::string();
    cmdImportTurn.title = title;
    cmdImportTurn.filter = "HTML File (*.html)|*.htm*";
    cmdImportTurn.initialFolder = state_.options.LastImportPath;
    cmdImportTurn.mustExist = true;
    return prompts_.openFile(cmdImportTurn);
}

void frmMain::BeginTurnImport(const char* status, const std::string& folder)
{
    // The map counts as changed as soon as a report was chosen, whatever it holds.
    turnImportRunning_ = true;
    state_.MapModified = 1;
    ShowStatus(status);
    SetHourglass(true);
    state_.Busy = 1;
    state_.options.LastImportPath = folder;
    WriteOptions(state_);
}

void frmMain::EndTurnImport()
{
    SetHourglass(false);
    ClearStatus();
    state_.Busy = 0;
    turnImportRunning_ = false;
}

void frmMain::mnuFileImport_Click() { Import_HTML(); }

void frmMain::Import_HTML()
{
    const std::string path = PickTurnReport("Import HTML Turn...");
    if (path.empty())
        return;

    BeginTurnImport("Please wait, importing HTML turn...", FolderOfPath(path));
    ThrottledEventPump events(pump_);
    PromptsTurnImportHost host(prompts_, events);
    const TurnImportOutcome outcome = ImportTurnFile(state_, path, false, host);
    EndTurnImport();

    if (outcome.failure) {
        prompts_.message(TurnImportFailureMessage(FileNameOf(path), *outcome.failure), Buttons::Ok, Icon::Exclamation);
        return;
    }
    // A report of another game, or one without a map window, leaves the view where it was.
    if (outcome.importAborted || !outcome.mapSeen)
        return;
    const ViewOrigin view = ImportViewOrigin(outcome.originX, outcome.originY, state_.ViewCols, state_.ViewRows);
    state_.ViewLeft = static_cast<std::int16_t>(view.left);
    state_.ViewTop = static_cast<std::int16_t>(view.top);
    SetScrollBars();
    RedrawView();
}

void frmMain::mnuFileBatch_Click()
{
    const std::string path = PickTurnReport("Select folder with HTML turns...");
    if (path.empty())
        return;

    const std::string folder = FolderOfPath(path);
    BeginTurnImport("Please wait, batch importing HTML turns...", folder);
    ThrottledEventPump events(pump_);
    PromptsTurnImportHost host(prompts_, events);
    const TurnBatchOutcome outcome = ImportTurnFolder(state_, folder, host);
    EndTurnImport();

    // The batch never moves the view; one redraw shows everything it read, also up to a failure.
    RedrawView();
    if (outcome.failure)
        prompts_.message(TurnImportFailureMessage(outcome.failedFile, *outcome.failure), Buttons::Ok, Icon::Exclamation);
}

} // namespace orrelwick
