// HTML turn import: one report, or a whole folder in a batch.
#include "workspace_windows/main_window.h"

#include "import/turn_batch.h"
#include "import/turn_report.h"
#include "model/options_file.h"
#include "workspace_windows/options_window.h"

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
    return prompts_.OpenFile(cmdImportTurn);
}

template <typename Read>
std::string frmMain::RunTurnImport(const char* status, const std::string& folder, Read read)
{
    // The map counts as changed as soon as a report was chosen, whatever it holds.
    turnImportRunning_ = true;
    MarkMapModified(state_);
    FileFailure optionsFailure;
    // What was read before a failure stays, as after any failure.
    const std::string failure = RunLongCommand(status, [&] {
        state_.options.LastImportPath = folder;
        optionsFailure = WriteOptions(state_);
        read();
    }).value_or(std::string());
    turnImportRunning_ = false;
    ShowReadout();  // also when the report moves no view, its sectors may be the one shown
    TellIfOptionsNotSaved(prompts_, state_, optionsFailure);
    return failure;
}

void frmMain::mnuFileImport_Click() { Import_HTML(); }

void frmMain::Import_HTML()
{
    const std::string path = PickTurnReport("Import HTML Turn...");
    if (path.empty())
        return;

    TurnImportOutcome outcome;
    const std::string escaped = RunTurnImport("Please wait, importing HTML turn...", FolderOfPath(path), [&] {
        ThrottledEventPump events(pump_);
        PromptsTurnImportHost host(prompts_, events);
        outcome = ImportTurnFile(state_, path, false, host);
    });
    if (!escaped.empty())
        outcome.failure = TurnImportFailure{escaped, 0};

    if (outcome.failure) {
        prompts_.Message(TurnImportFailureMessage(FileNameOf(path), *outcome.failure), Buttons::Ok, Icon::Exclamation);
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
    TurnBatchOutcome outcome;
    const std::string escaped = RunTurnImport("Please wait, batch importing HTML turns...", folder, [&] {
        ThrottledEventPump events(pump_);
        PromptsTurnImportHost host(prompts_, events);
        outcome = ImportTurnFolder(state_, folder, host);
    });
    if (!escaped.empty()) {
        outcome.failedFile = folder;  // which of its files was being read is not known
        outcome.failure = TurnImportFailure{escaped, 0};
    }

    // The batch never moves the view; one redraw shows everything it read, also up to a failure.
    RedrawView();
    if (outcome.failure)
        prompts_.Message(TurnImportFailureMessage(outcome.failedFile, *outcome.failure), Buttons::Ok, Icon::Exclamation);
}

} // namespace orrelwick
