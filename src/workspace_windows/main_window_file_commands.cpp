// File commands (new, open, save, merge, exit), go to X Y, map statistics, game number, options and about.
#include "workspace_windows/main_window.h"

#include "model/map_file.h"
#include "model/options_file.h"
#include "model/text_rules.h"
#include "workspace_windows/game_number_window.h"
#include "workspace/navigation_commands.h"
#include "workspace_windows/options_window.h"

#include <QAction>
#include <QToolButton>

namespace orrelwick {

namespace {

constexpr const char* MapFilter = "Orrelwick Map Files (*.tbm)|*.tbm";

// A dialog that was cancelled gives a name without a separator.
bool IsChosenPath(const std::string& path) { return Contains(path, std::string(1, PathSeparator)); }

// "<path>: line <n>: <reason>", the line left out when the failure is not tied to one.
std::string FileErrorDetail(const std::string& path, const MapFileError& error)
{
    return path + ": " + DescribeMapFileError(error);
}

} // namespace

// ----- map file ------------------------------------------------------------------------------

bool frmMain::Load_Map(const std::string& fileName, bool quiet)
{
    std::string path = fileName;
    if (path.empty()) {
        cmdLoadMap.initialFolder = state_.options.LastMapFolder;
        cmdLoadMap.title = "Load Map File...";
        cmdLoadMap.filter = MapFilter;
        cmdLoadMap.mustExist = true;
        path = prompts_.OpenFile(cmdLoadMap);
        if (!IsChosenPath(path))
            return false;
    }

    // A failed load leaves the map as it was, and so the values that name its file.
    const std::uint8_t oldModified = state_.MapModified;
    Options& options = state_.options;
    const std::string oldCurrentFile = state_.CurrentFile;
    const std::string oldLastMapFile = options.LastMapFile;
    const std::string oldLastMapFolder = options.LastMapFolder;

    state_.MapModified = 0;
    MapFileStatus failure;
    FileFailure optionsFailure;  // told once, also when both writes fail
    const auto escaped = RunLongCommand("Please wait, loading map...", [&] {
        state_.CurrentFile = path;
        options.LastMapFile = path;
        options.LastMapFolder = FolderOfPath(path);
        optionsFailure = WriteOptions(state_);  // the options file names the new map before it is read
        failure = LoadMapFile(*state_.map, path);
    });
    if (escaped)
        failure = MapFileError{0, *escaped};  // the load took nothing over

    if (failure) {
        state_.MapModified = oldModified;
        state_.CurrentFile = oldCurrentFile;
        options.LastMapFile = oldLastMapFile;
        options.LastMapFolder = oldLastMapFolder;
        const FileFailure restored = WriteOptions(state_);
        if (!optionsFailure)
            optionsFailure = restored;
        if (!quiet) {
            prompts_.Message("Could not load the map from " + FileErrorDetail(path, *failure));
            TellIfOptionsNotSaved(prompts_, state_, optionsFailure);
        }
        return false;
    }

    if (options.LockOnLoad == 1)
        SetMapLock(true);
    RedrawView();
    if (!quiet)
        TellIfOptionsNotSaved(prompts_, state_, optionsFailure);
    return true;
}

bool frmMain::Save_Map()
{
    const std::uint8_t oldModified = state_.MapModified;
    const std::string oldCurrentFile = state_.CurrentFile;
    const std::string oldLastMapFile = state_.options.LastMapFile;

    std::string path;
    if (SaveAsMode == 1) {
        cmdSaveMap.fileName.clear();
        cmdSaveMap.title = "Save Map File As...";
        cmdSaveMap.filter = MapFilter;
        path = prompts_.SaveFile(cmdSaveMap);
        if (!IsChosenPath(path))
            return false;
        if (FileExists(path) && !AskSure(prompts_, "Are you sure you wish to over-write this file?"))
            return false;
        state_.MapModified = 0;
        state_.CurrentFile = path;  // as the user gave it, no extension added
    } else {
        state_.MapModified = 0;
        path = state_.CurrentFile;
    }
    state_.options.LastMapFile = path;

    MapFileStatus failure;
    const auto escaped =
        RunLongCommand("Please wait, saving map...", [&] { failure = SaveMapFile(*state_.map, path); });
    if (escaped)
        failure = MapFileError{0, *escaped};  // the old file stands

    if (failure) {
        // The map is still unsaved and must stay marked so.
        state_.MapModified = oldModified;
        state_.CurrentFile = oldCurrentFile;
        state_.options.LastMapFile = oldLastMapFile;
        prompts_.Message("Could not save the map to " + path + ": " + failure->reason);
        return false;
    }
    return true;
}

void frmMain::mnuFileMerge_Click()
{
    cmdLoadMap.title = "Merge Map File...";
    cmdLoadMap.filter = MapFilter;
    cmdLoadMap.mustExist = true;
    const std::string path = prompts_.OpenFile(cmdLoadMap);
    if (!IsChosenPath(path) || !Contains(path, ".tbm"))
        return;

    const std::uint8_t oldModified = state_.MapModified;
    MarkMapModified(state_);
    MapFileStatus failure;
    const auto escaped =
        RunLongCommand("Please wait, merging maps...", [&] { failure = MergeMapFile(*state_.map, path); });
    if (escaped)
        failure = MapFileError{0, *escaped};  // the merge took nothing over
    if (failure) {
        state_.MapModified = oldModified;  // nothing was merged
        prompts_.Message("There was an unknown error merging the map.\r\n" + FileErrorDetail(path, *failure));
    }
    RedrawView();
}

// ----- file commands and exit ----------------------------------------------------------------

std::string frmMain::AskYesNoCancel(const std::string& Title, const std::string& Prompt)
{
    switch (prompts_.Message(Prompt, Buttons::YesNoCancel, Icon::Information, Title)) {
    case Answer::Yes: return "Y";
    case Answer::No: return "N";
    default: return "C";
    }
}

void frmMain::Form_Unload(int& Cancel)
{
    if (state_.MapModified == 1) {
        const std::string answer = AskYesNoCancel("Save before exit?", "Do you wish to save the map before exiting?");
        if (answer == "C") {
            Cancel = 1;
            return;
        }
        if (answer == "Y") {
            SaveAsMode = 1;
            // The program ends only with the map saved: a cancelled dialog, a declined
            // overwrite or a failed write keeps it running with the changes still unsaved.
            if (!Save_Map()) {
                Cancel = 1;
                return;
            }
        } else {
            state_.MapModified = 0;
        }
    }
    TellIfOptionsNotSaved(prompts_, state_, WriteOptions(state_));  // the program ends all the same
    CloseAboutWindow();
}

void frmMain::RunUnlessChangesKept(const char* confirmation, Icon icon, const std::function<bool()>& action)
{
    const bool hadChanges = state_.MapModified == 1;
    if (hadChanges && !AskSure(prompts_, confirmation, icon))
        return;
    state_.MapModified = 0;
    // A cancelled dialog or a failed read leaves the changed map in place, and still unsaved.
    if (!action() && hadChanges)
        MarkMapModified(state_);
}

void frmMain::cmdNew_Click()
{
    RunUnlessChangesKept("Are you sure you wish to New the map without saving?", Icon::Question, [this] {
        NewMap();
        return true;
    });
}

void frmMain::mnuFileNew_Click()
{
    if (state_.Busy == 1)
        return;
    cmdNew_Click();
}

void frmMain::cmdLoad_Click()
{
    RunUnlessChangesKept("Are you sure you wish to Load a map without saving current map?", Icon::Question,
                         [this] { return Load_Map(); });
}

void frmMain::mnuFileOpen_Click()
{
    if (state_.Busy == 1)
        return;
    RunUnlessChangesKept("Are you sure you wish to load a new map without saving?", Icon::Stop,
                         [this] { return Load_Map(); });
}

void frmMain::SaveWithCurrentFile()
{
    if (state_.Busy == 1)
        return;
    // Without a file yet (after New or at start-up) the save asks for one.
    SaveAsMode = IsChosenPath(state_.CurrentFile) ? 0 : 1;
    Save_Map();
}

void frmMain::cmdSave_Click() { SaveWithCurrentFile(); }

void frmMain::mnuFileSave_Click() { SaveWithCurrentFile(); }

void frmMain::mnuFileSaveAs_Click()
{
    if (state_.Busy == 1)
        return;
    SaveAsMode = 1;
    Save_Map();
}

void frmMain::mnuFileExit_Click() { close(); }

// ----- navigation and information ------------------------------------------------------------

void frmMain::GotoCoordinates()
{
    const std::string reply =
        prompts_.InputBox("Please enter X and Y co-ordinates in the format 'X, Y' (eg '3, 78')", "Goto X:Y");
    const std::optional<GotoTarget> target = ParseGotoReply(reply);
    if (!target)
        return;
    const ViewOrigin origin = GotoOrigin(state_, *target);
    state_.ViewLeft = static_cast<std::int16_t>(origin.left);
    state_.ViewTop = static_cast<std::int16_t>(origin.top);
    SetScrollBars();
    RedrawView();
}

void frmMain::cmdGotoxy_Click() { GotoCoordinates(); }

void frmMain::mnuViewGoto_Click() { GotoCoordinates(); }

void frmMain::mnuInformationPercent_Click()
{
    prompts_.Message(MapStatisticsText(*state_.map), Buttons::Ok, Icon::None, "Map Statistics");
}

void frmMain::mnuFileOptions_Click()
{
    auto* window = new frmOptions(services_, *this);
    window->show();
}

void frmMain::mnuEditGame_Click()
{
    auto* window = new frmGameNum(services_, *this);
    window->show();
}

void frmMain::mnuHelpAbout_Click() { ShowAboutWindow(); }

} // namespace orrelwick
