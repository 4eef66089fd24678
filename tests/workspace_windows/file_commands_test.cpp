// The file commands, exit, go to X Y, map statistics and the small windows, driven through the
// main window's handlers with scripted answers.
#include "commands_fixture.h"
#include "import/turn_test_reports.h"
#include "support/gui/main_window_fixture.h"
#include "support/gui/open_window.h"
#include "support/param_names.h"

#include "model/map_file.h"
#include "model/options_file.h"
#include "model/text_rules.h"
#include "workspace_windows/about_window.h"
#include "workspace_windows/game_number_window.h"
#include "workspace_windows/options_window.h"

#include <QApplication>
#include <QCheckBox>
#include <QAction>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QStyle>
#include <QWindow>
#include <QToolButton>

#include <deque>
#include <fstream>
#include <sys/stat.h>
#include <functional>
#include <sstream>

namespace orrelwick::testing {
namespace {

// Binary mode keeps the \r\n line ends that the checks look for. A file that cannot be opened
// gives an empty string, so such a check fails instead of throwing.
std::string ReadText(const std::string& file)
{
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

class FileCommandsTest : public CommandsTest {
protected:
    // A saved map with Forest at (5, 7) and a note at (9, 9).
    std::string SavedMap(const std::string& name)
    {
        // A map of its own, so that writing the file leaves state.map as the test set it up.
        // Sectors (3, 3) and (1, 1) stay unknown in it, and other tests rely on that.
        MapData map;
        map.Terrain(5, 7) = TerrainForest;
        map.SectorNote(9, 9) = "from the file";
        map.GameNumber = 42;
        const std::string file = Path(name);
        EXPECT_FALSE(SaveMapFile(map, file).has_value());
        return file;
    }
};

// ----- New, Load, Open -----------------------------------------------------------------------

struct GuardCase {
    const char* name;
    void (frmMain::*handler)();
    const char* confirmation;
    Icon icon;
    // Tells ActionRan which trace to look for, since loading and New leave different ones.
    bool opensDialog;  // the action is a load, else New
};

// GoogleTest finds this by argument-dependent lookup and prints the name of a failing case instead
// of the raw bytes of the struct.
void PrintTo(const GuardCase& c, std::ostream* out) { *out << c.name; }

// The fixture already derives from ::testing::Test, so the parameter comes in through
// WithParamInterface. TestWithParam would bring a second Test base.
class GuardedCommandTest : public FileCommandsTest, public ::testing::WithParamInterface<GuardCase> {
protected:
    bool ActionRan() const
    {
        // A load has run once its file dialog was asked for, even if that dialog is cancelled. New
        // has run when the Hill that RunCommand placed is gone.
        return GetParam().opensDialog ? prompts.fileRequests.size() == 1 : state.map->Terrain(3, 3) == TerrainUnknown;
    }
    void RunCommand()
    {
        // A fresh map is unknown here already, so without this mark New could not be told from
        // doing nothing.
        state.map->Terrain(3, 3) = TerrainHill;
        (window.get()->*GetParam().handler)();
    }
};

TEST_P(GuardedCommandTest, RunsAtOnceWithoutChanges)
{
    // No file is scripted, so for the load commands the dialog counts as cancelled. ActionRan is
    // still true, because the request was recorded.
    RunCommand();
    EXPECT_TRUE(prompts.messages.empty());
    EXPECT_TRUE(ActionRan());
}

TEST_P(GuardedCommandTest, YesDropsTheChangesAndRuns)
{
    state.MapModified = 1;
    prompts.answers = {Answer::Yes};
    // The load commands need a readable file, as the modified mark goes away only with a map that
    // was really read. The New commands leave it unused.
    prompts.files = {SavedMap("guarded.tbm")};
    RunCommand();
    ASSERT_EQ(prompts.messages.size(), 1u);
    EXPECT_EQ(prompts.messages[0].text, GetParam().confirmation);
    EXPECT_EQ(prompts.messages[0].title, "Sure?");
    EXPECT_EQ(prompts.messages[0].buttons, Buttons::YesNo);
    EXPECT_EQ(prompts.messages[0].icon, GetParam().icon);
    EXPECT_TRUE(ActionRan());
    EXPECT_EQ(state.MapModified, 0);
}

TEST_P(GuardedCommandTest, NoKeepsTheMap)
{
    state.MapModified = 1;
    prompts.answers = {Answer::No};
    RunCommand();
    EXPECT_EQ(prompts.messages.size(), 1u);
    // The question comes before the dialog, so after No the player must not be asked for a file.
    EXPECT_TRUE(prompts.fileRequests.empty());
    EXPECT_EQ(state.map->Terrain(3, 3), TerrainHill);
    EXPECT_EQ(state.MapModified, 1);
}

// The two New commands share their wording. The two load commands differ in text and icon, so a
// handler that borrowed the other's question would be noticed.
INSTANTIATE_TEST_SUITE_P(
    Commands, GuardedCommandTest,
    ::testing::Values(
        GuardCase{"ToolbarNew", &frmMain::cmdNew_Click, "Are you sure you wish to New the map without saving?",
                  Icon::Question, false},
        GuardCase{"MenuNew", &frmMain::mnuFileNew_Click, "Are you sure you wish to New the map without saving?",
                  Icon::Question, false},
        GuardCase{"ToolbarLoad", &frmMain::cmdLoad_Click,
                  "Are you sure you wish to Load a map without saving current map?", Icon::Question, true},
        GuardCase{"MenuOpen", &frmMain::mnuFileOpen_Click, "Are you sure you wish to load a new map without saving?",
                  Icon::Stop, true}),
    CaseName<GuardCase>);

// Yes allows the changes to be dropped, but they are dropped only once another map takes their
// place. Clearing the mark at the answer would let the next command discard the map without
// asking.
TEST_F(FileCommandsTest, YesThenNoMapReadKeepsTheChangesMarked)
{
    const std::string unreadable = ORRELWICK_TEST_DATA "/workspace/truncated.tbm";
    // Two commands times two ways of getting no map: an empty name stands for the cancelled
    // dialog, the other is a map file that breaks off early.
    const struct {
        const char* name;
        void (frmMain::*command)();
        std::string chosen;
    } cases[] = {
        {"Load, dialog cancelled", &frmMain::cmdLoad_Click, ""},
        {"Open, dialog cancelled", &frmMain::mnuFileOpen_Click, ""},
        {"Load, file not read", &frmMain::cmdLoad_Click, unreadable},
        {"Open, file not read", &frmMain::mnuFileOpen_Click, unreadable},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        state.map->Terrain(3, 3) = TerrainHill;
        state.MapModified = 1;
        prompts.answers = {Answer::Yes};
        prompts.files = {c.chosen};
        (window.get()->*c.command)();
        EXPECT_EQ(state.map->Terrain(3, 3), TerrainHill);
        EXPECT_EQ(state.MapModified, 1);

        // So the next command still asks before it drops them.
        prompts.messages.clear();
        prompts.answers = {Answer::No};
        // New is used as the probe: its question appears only while the map is marked modified,
        // and the scripted No keeps the Hill for the check below.
        window->cmdNew_Click();
        EXPECT_EQ(prompts.MessageTexts(),
                  std::vector<std::string>{"Are you sure you wish to New the map without saving?"});
        EXPECT_EQ(state.map->Terrain(3, 3), TerrainHill);
        prompts.messages.clear();
    }
}

TEST_F(FileCommandsTest, WhileBusyTheMenuCommandsDoNothingButTheToolbarActs)
{
    state.Busy = 1;
    state.MapModified = 1;
    // The toolbar's Save is in this list as well: it respects the busy state, unlike the toolbar's
    // New and Load further down.
    for (auto handler : {&frmMain::mnuFileNew_Click, &frmMain::mnuFileOpen_Click, &frmMain::mnuFileSave_Click,
                         &frmMain::mnuFileSaveAs_Click, &frmMain::cmdSave_Click})
        (window.get()->*handler)();
    EXPECT_TRUE(prompts.messages.empty());
    EXPECT_TRUE(prompts.fileRequests.empty());

    window->cmdNew_Click();
    window->cmdLoad_Click();
    // The map is marked modified, so New and Load each put their question. Two messages show that
    // neither was held back by the busy state.
    EXPECT_EQ(prompts.messages.size(), 2u);
}

// ----- Save ----------------------------------------------------------------------------------

TEST_F(FileCommandsTest, FirstSaveAsksForAFileThenSavesSilently)
{
    const std::string file = Path("first.tbm");
    state.MapModified = 1;
    prompts.files = {file};
    // The state has no current file yet, so Save has to ask for one just as Save As does.
    window->mnuFileSave_Click();
    ASSERT_EQ(prompts.fileRequests.size(), 1u);
    EXPECT_EQ(prompts.fileRequests[0].title, "Save Map File As...");
    EXPECT_EQ(prompts.fileRequests[0].filter, "Orrelwick Map Files (*.tbm)|*.tbm");
    EXPECT_EQ(state.CurrentFile, file);
    EXPECT_EQ(state.options.LastMapFile, file);
    EXPECT_EQ(state.MapModified, 0);
    EXPECT_EQ(state.Busy, 0);
    EXPECT_TRUE(FileExists(file));

    // The map is marked again, so that the cleared mark at the end proves a second save and is not
    // left over from the first.
    state.MapModified = 1;
    window->cmdSave_Click();
    EXPECT_EQ(prompts.fileRequests.size(), 1u);  // no second dialog
    EXPECT_TRUE(prompts.messages.empty());       // and no overwrite prompt
    EXPECT_EQ(state.MapModified, 0);
}

TEST_F(FileCommandsTest, SaveAsOverAnExistingFileAsksFirst)
{
    const std::string file = SavedMap("old.tbm");
    state.MapModified = 1;
    // Each Save As takes one file and one answer from the front of its queue: the first try is
    // declined, the second accepted.
    prompts.files = {file, file};
    prompts.answers = {Answer::No, Answer::Yes};

    window->mnuFileSaveAs_Click();
    ASSERT_EQ(prompts.messages.size(), 1u);
    EXPECT_EQ(prompts.messages[0].text, "Are you sure you wish to over-write this file?");
    EXPECT_EQ(prompts.messages[0].icon, Icon::Question);
    EXPECT_EQ(state.MapModified, 1);
    // A declined overwrite must not name the file as the current one, or the next plain Save would
    // write over it without asking.
    EXPECT_EQ(state.CurrentFile, "");

    window->mnuFileSaveAs_Click();
    EXPECT_EQ(state.MapModified, 0);
    EXPECT_EQ(state.CurrentFile, file);
}

TEST_F(FileCommandsTest, CancellingTheSaveDialogChangesNothing)
{
    state.MapModified = 1;
    // With no file scripted the dialog returns as cancelled.
    window->mnuFileSaveAs_Click();
    EXPECT_EQ(prompts.fileRequests.size(), 1u);
    EXPECT_EQ(state.MapModified, 1);
    EXPECT_EQ(state.options.LastMapFile, "");
}

TEST_F(FileCommandsTest, AFailedSaveSaysSoAndKeepsTheMapMarkedModified)
{
    state.CurrentFile = Path("kept.tbm");
    state.options.LastMapFile = state.CurrentFile;
    state.MapModified = 1;
    // The folder does not exist, so the save fails while writing. The file does not exist either,
    // so no overwrite question comes first and the failure is the single message.
    const std::string file = Path("no-such-folder/map.tbm");
    prompts.files = {file};
    window->mnuFileSaveAs_Click();
    ASSERT_EQ(prompts.messages.size(), 1u);
    EXPECT_TRUE(BeginsWith(prompts.messages[0].text, "Could not save the map to " + file + ": "))
        << prompts.messages[0].text;
    EXPECT_EQ(state.MapModified, 1);
    // The new name may be taken over only after a successful save. Otherwise the state and the
    // options would point to a file that was not written.
    EXPECT_EQ(state.CurrentFile, Path("kept.tbm"));
    EXPECT_EQ(state.options.LastMapFile, Path("kept.tbm"));
    EXPECT_EQ(state.Busy, 0);
}

// ----- Load ----------------------------------------------------------------------------------

TEST_F(FileCommandsTest, LoadReadsTheFileAndNamesItInTheOptions)
{
    const std::string file = SavedMap("maps.tbm");
    // Differs from the folder of the chosen file, so the test can tell where the dialog started
    // from the folder that is remembered after the load.
    state.options.LastMapFolder = "/start/here/";
    state.MapModified = 1;
    prompts.answers = {Answer::Yes};
    prompts.files = {file};
    window->mnuFileOpen_Click();

    ASSERT_EQ(prompts.fileRequests.size(), 1u);
    EXPECT_EQ(prompts.fileRequests[0].title, "Load Map File...");
    EXPECT_EQ(prompts.fileRequests[0].initialFolder, "/start/here/");
    EXPECT_EQ(state.map->Terrain(5, 7), TerrainForest);
    EXPECT_EQ(state.map->GameNumber, 42);
    EXPECT_EQ(state.CurrentFile, file);
    EXPECT_EQ(state.options.LastMapFile, file);
    // The remembered folder keeps its closing slash, in the same form as the value the dialog was
    // given.
    EXPECT_EQ(state.options.LastMapFolder, state.AppPath + "/");
    EXPECT_EQ(state.MapModified, 0);
    EXPECT_EQ(state.Busy, 0);
    // The load itself writes the options file; nothing else in this test saves it.
    EXPECT_TRUE(Contains(ReadText(OptionsFile()), "WMOL = " + file + "\r\n"));
    EXPECT_EQ(state.MapLocked, 0);
}

TEST_F(FileCommandsTest, LockOnLoadLocksTheMapAndBothControls)
{
    state.options.LockOnLoad = 1;
    window->Load_Map(SavedMap("locked.tbm"));
    EXPECT_EQ(state.MapLocked, 1);
    // The lock is shown in two places, the check box and the menu entry. Both must follow the
    // state, or one would show the wrong setting.
    EXPECT_TRUE(window->chkLocked->isChecked());
    EXPECT_TRUE(window->mnuEditLock->isChecked());
}

TEST_F(FileCommandsTest, AFailedLoadKeepsTheMapAndTheNamesOfItsFile)
{
    // This file breaks off early, after some of its data has been read. The City in the first
    // sector shows whether any of that reached the player's map.
    state.map->Terrain(1, 1) = TerrainCity;
    state.CurrentFile = "/maps/mine.tbm";
    state.options.LastMapFile = "/maps/mine.tbm";
    state.options.LastMapFolder = "/maps/";
    state.MapModified = 1;
    const std::string file = ORRELWICK_TEST_DATA "/workspace/truncated.tbm";
    window->Load_Map(file);

    ASSERT_EQ(prompts.messages.size(), 1u);
    EXPECT_TRUE(BeginsWith(prompts.messages[0].text, "Could not load the map from " + file + ": line "))
        << prompts.messages[0].text;
    EXPECT_EQ(state.map->Terrain(1, 1), TerrainCity);
    EXPECT_EQ(state.CurrentFile, "/maps/mine.tbm");
    EXPECT_EQ(state.options.LastMapFile, "/maps/mine.tbm");
    EXPECT_EQ(state.options.LastMapFolder, "/maps/");
    EXPECT_EQ(state.MapModified, 1);
    EXPECT_EQ(state.Busy, 0);
    // The options file is written although the load failed, and it must hold the old names, not
    // those of the file that could not be read.
    const std::string options = ReadText(OptionsFile());
    EXPECT_TRUE(Contains(options, "WMOL = /maps/mine.tbm\r\n"));
    EXPECT_TRUE(Contains(options, "LastFile = /maps/\r\n"));
}

// ----- Merge ---------------------------------------------------------------------------------

TEST_F(FileCommandsTest, MergeFillsOnlyWhatIsEmpty)
{
    const std::string file = SavedMap("other.tbm");
    // The player's map has something of its own at (9, 9) and nothing at (5, 7). The file has a
    // note at the first and Forest at the second, so both outcomes are covered.
    state.map->Terrain(9, 9) = TerrainWater;
    state.map->SectorNote(9, 9) = "mine";
    state.CurrentFile = "/maps/mine.tbm";
    prompts.files = {file};
    window->mnuFileMerge_Click();

    ASSERT_EQ(prompts.fileRequests.size(), 1u);
    EXPECT_EQ(prompts.fileRequests[0].title, "Merge Map File...");
    EXPECT_EQ(state.map->Terrain(5, 7), TerrainForest);
    EXPECT_EQ(state.map->SectorNote(9, 9), "mine");
    EXPECT_EQ(state.MapModified, 1);
    // A merge adds to the map in use, so that map keeps its own file name, and its mark says that
    // it now differs from that file.
    EXPECT_EQ(state.CurrentFile, "/maps/mine.tbm");
    EXPECT_TRUE(prompts.messages.empty());
}

TEST_F(FileCommandsTest, MergeNeedsTheMapExtension)
{
    // In turn: a cancelled dialog, a name without a folder, an extension in capitals and no
    // extension at all. Each is passed over without a message, so the comparison is exact about
    // case.
    for (const char* name : {"", "no-separator.tbm", "/maps/OTHER.TBM", "/maps/other"}) {
        prompts.files = {name};
        window->mnuFileMerge_Click();
    }
    EXPECT_EQ(state.MapModified, 0);
    EXPECT_TRUE(prompts.messages.empty());
}

TEST_F(FileCommandsTest, AFailedMergeSaysWhereAndChangesNothing)
{
    const std::string file = ORRELWICK_TEST_DATA "/workspace/truncated.tbm";
    prompts.files = {file};
    window->mnuFileMerge_Click();
    ASSERT_EQ(prompts.messages.size(), 1u);
    EXPECT_TRUE(BeginsWith(prompts.messages[0].text, "There was an unknown error merging the map.\r\n" + file + ": line "))
        << prompts.messages[0].text;
    EXPECT_EQ(state.map->Terrain(1, 1), TerrainUnknown);  // the file's 3 was not taken
    EXPECT_EQ(state.map->GameNumber, 0);
    // Nothing was merged, so the map still equals what it was. Marking it would bring up a
    // needless question at exit.
    EXPECT_EQ(state.MapModified, 0);
    EXPECT_EQ(state.Busy, 0);
}

// ----- Exit ----------------------------------------------------------------------------------

// What the save dialog of the exit's Yes is answered with.
enum class ExitSaveTo {
    NoDialog,        // the exit asks nothing, or Yes is not the answer
    NewFile,         // a file that does not exist yet
    ExistingFile,    // a saved map, so the save asks whether to overwrite it
    Cancelled,       // the dialog is cancelled
    MissingFolder,   // a file in a folder that does not exist, so the save fails
};

// One way through the exit: the player's answers, what the save dialog returns, and whether the
// program ends after that.
struct ExitCase {
    const char* name;
    bool modified;
    std::deque<Answer> answers;  // to the exit's question, then to the overwrite question
    ExitSaveTo saveTo;
    bool ends;                   // the program ends: the options are written and nothing is cancelled
    // When null, the last message is not checked. Here it is set for the save that fails, the case
    // that must say something after the exit's question.
    const char* lastMessageBegins = nullptr;
};

void PrintTo(const ExitCase& c, std::ostream* out) { *out << c.name; }

class ExitTest : public FileCommandsTest, public ::testing::WithParamInterface<ExitCase> {};

TEST_P(ExitTest, EndsOnlyWhenNoUnsavedWorkIsLost)
{
    const ExitCase& c = GetParam();
    // Written in every case, not just where it is chosen, so that the check at the end can read it
    // each time.
    const std::string existing = SavedMap("existing.tbm");
    // NoDialog and Cancelled both give an empty name. They differ below: Cancelled puts that name
    // in the queue, NoDialog puts nothing there.
    const std::string chosen = c.saveTo == ExitSaveTo::NewFile ? Path("chosen.tbm")
        : c.saveTo == ExitSaveTo::ExistingFile                   ? existing
        : c.saveTo == ExitSaveTo::MissingFolder                  ? Path("no-such-folder/map.tbm")
                                                                 : std::string();
    state.map->Terrain(3, 3) = TerrainHill;
    // The map has a file name, so a plain save could go through without a dialog. The count of
    // file requests shows that the exit asks all the same.
    state.CurrentFile = Path("current.tbm");
    state.MapModified = c.modified ? 1 : 0;
    prompts.answers = c.answers;
    if (c.saveTo != ExitSaveTo::NoDialog)
        prompts.files = {chosen};

    // Starts at 0, which lets the window close. The handler changes it to keep the program open.
    int cancel = 0;
    window->Form_Unload(cancel);

    if (c.modified) {
        ASSERT_FALSE(prompts.messages.empty());
        EXPECT_EQ(prompts.messages[0].text, "Do you wish to save the map before exiting?");
        EXPECT_EQ(prompts.messages[0].title, "Save before exit?");
        EXPECT_EQ(prompts.messages[0].buttons, Buttons::YesNoCancel);
        EXPECT_EQ(prompts.messages[0].icon, Icon::Information);
    } else {
        EXPECT_TRUE(prompts.messages.empty());
    }
    if (c.lastMessageBegins) {
        ASSERT_FALSE(prompts.messages.empty());
        EXPECT_TRUE(BeginsWith(prompts.messages.back().text, c.lastMessageBegins)) << prompts.messages.back().text;
    }
    // Yes always shows the save dialog, even though the map has a file.
    EXPECT_EQ(prompts.fileRequests.size(), c.saveTo == ExitSaveTo::NoDialog ? 0u : 1u);
    EXPECT_EQ(cancel, c.ends ? 0 : 1);
    // The folder starts without an options file, so its presence shows whether the exit went
    // through to the end.
    EXPECT_EQ(FileExists(OptionsFile()), c.ends);
    // The mark is cleared after No as well as after a save, since the changes have then been given
    // up on purpose.
    if (c.ends) {
        EXPECT_EQ(state.MapModified, 0);
    } else {
        // The map stays as it was, still unsaved, and still named by its own file.
        EXPECT_EQ(state.MapModified, c.modified ? 1 : 0);
        EXPECT_EQ(state.CurrentFile, Path("current.tbm"));
        EXPECT_EQ(state.map->Terrain(3, 3), TerrainHill);
    }
    if (c.saveTo == ExitSaveTo::NewFile) {
        EXPECT_TRUE(FileExists(chosen));
        EXPECT_TRUE(Contains(ReadText(OptionsFile()), "WMOL = " + chosen + "\r\n"));
    }
    // Had the map been saved over this file, the Hill at (3, 3) would be in it. The stored map has
    // nothing there.
    MapData onDisk;  // a declined overwrite leaves the old file
    ASSERT_FALSE(LoadMapFile(onDisk, existing).has_value());
    EXPECT_EQ(onDisk.Terrain(3, 3), TerrainUnknown);
}

// Answers are used in order. For the declined overwrite the first is Yes to saving and the second
// is No to overwriting, which must bring the player back to the open map.
INSTANTIATE_TEST_SUITE_P(
    Commands, ExitTest,
    ::testing::Values(ExitCase{"WithoutChanges", false, {}, ExitSaveTo::NoDialog, true},
                      ExitCase{"Cancel", true, {Answer::Cancel}, ExitSaveTo::NoDialog, false},
                      ExitCase{"NoDropsTheChanges", true, {Answer::No}, ExitSaveTo::NoDialog, true},
                      ExitCase{"YesSaves", true, {Answer::Yes}, ExitSaveTo::NewFile, true},
                      ExitCase{"YesThenDialogCancelled", true, {Answer::Yes}, ExitSaveTo::Cancelled, false},
                      ExitCase{"YesThenOverwriteDeclined", true, {Answer::Yes, Answer::No}, ExitSaveTo::ExistingFile,
                               false},
                      ExitCase{"YesThenTheSaveFails", true, {Answer::Yes}, ExitSaveTo::MissingFolder, false,
                               "Could not save the map to "}),
    CaseName<ExitCase>);

// ----- Go to X Y, statistics -----------------------------------------------------------------

TEST_F(FileCommandsTest, GotoCentresOnTheTypedSector)
{
    // The typed sector goes to the middle: 100 - 40 / 2 = 80 from the left and 100 - 30 / 2 = 85
    // from the top.
    state.ViewCols = 40;
    state.ViewRows = 30;
    // A scroll bar limits its value to its maximum, so the ranges have to be wide enough for 80
    // and 85 before the command runs.
    window->hscroll->setMaximum(160);
    window->vscroll->setMaximum(170);
    prompts.inputs = {"100, 100", "5 7", ""};
    window->cmdGotoxy_Click();
    ASSERT_EQ(prompts.inputPrompts.size(), 1u);
    EXPECT_EQ(prompts.inputPrompts[0], "Please enter X and Y co-ordinates in the format 'X, Y' (eg '3, 78')");
    EXPECT_EQ(state.ViewLeft, 80);
    EXPECT_EQ(state.ViewTop, 85);
    EXPECT_EQ(window->hscroll->value(), 80);
    EXPECT_EQ(window->vscroll->value(), 85);

    window->mnuViewGoto_Click();  // no comma
    window->mnuViewGoto_Click();  // cancelled
    EXPECT_EQ(state.ViewLeft, 80);
    EXPECT_EQ(state.ViewTop, 85);
}

TEST_F(FileCommandsTest, MapStatisticsMessage)
{
    window->mnuInformationPercent_Click();
    ASSERT_EQ(prompts.messages.size(), 1u);
    EXPECT_EQ(prompts.messages[0].title, "Map Statistics");
    EXPECT_EQ(prompts.messages[0].buttons, Buttons::Ok);
    // Nothing is known on a fresh map, so the share is exactly zero and needs no rounding.
    EXPECT_TRUE(BeginsWith(prompts.messages[0].text, "The map is 0% complete."));
}

// ----- the game number and options windows ---------------------------------------------------

TEST_F(FileCommandsTest, GameNumberWindowStoresTheNumberAndMarksAChange)
{
    state.map->GameNumber = 5;
    window->show();
    window->mnuEditGame_Click();
    frmGameNum* numberWindow = OpenWindow<frmGameNum>();
    ASSERT_NE(numberWindow, nullptr);
    EXPECT_EQ(numberWindow->txtGameNum->text(), "5");
    // The small window blocks the main one by disabling it, and must itself stay usable. Closing
    // it has to enable the main window again.
    EXPECT_FALSE(window->isEnabled());
    EXPECT_TRUE(numberWindow->isEnabled());

    // The same text is entered again, to show that the stored number is compared and that closing
    // alone is no change.
    numberWindow->txtGameNum->setText("5");
    numberWindow->close();
    EXPECT_TRUE(window->isEnabled());
    EXPECT_EQ(state.MapModified, 0);  // unchanged

    window->mnuEditGame_Click();
    // The window is looked up anew, since the pointer from the first opening belongs to a window
    // that has been closed.
    numberWindow = OpenWindow<frmGameNum>();
    ASSERT_NE(numberWindow, nullptr);
    // The leading blank is skipped and reading stops at the first letter, so 12 is stored. Closing
    // the window is enough, without any button.
    numberWindow->txtGameNum->setText(" 12abc");
    numberWindow->close();
    EXPECT_EQ(state.map->GameNumber, 12);
    EXPECT_EQ(state.MapModified, 1);
}

TEST_F(FileCommandsTest, OptionsWindowShowsAndStoresTheSwitches)
{
    // Set before the window opens, because the boxes are filled from the state at that time. The
    // boxes not set here show the defaults.
    state.options.LockOnLoad = 1;
    state.options.ImportHides = 0;
    window->show();
    window->mnuFileOptions_Click();
    frmOptions* options = OpenWindow<frmOptions>();
    ASSERT_NE(options, nullptr);
    EXPECT_EQ(options->windowTitle(), "Orrelwick Options");
    EXPECT_FALSE(window->isEnabled());
    EXPECT_EQ(options->SSTab1->currentIndex(), 0);
    EXPECT_TRUE(options->chkLockLoad->isChecked());
    EXPECT_FALSE(options->chkLoadOnLoad->isChecked());
    EXPECT_TRUE(options->chkGraphs->isChecked());
    EXPECT_FALSE(options->chkImportHide->isChecked());

    // Unchecking the settlement import greys out the hide prices but keeps their mark.
    options->chkImportHide->setChecked(true);
    // click() acts as the user does and also emits clicked, which setChecked does not. The
    // settlement box starts checked, so one click turns it off.
    options->chkImportShop->click();
    EXPECT_FALSE(options->chkImportHide->isEnabled());
    EXPECT_TRUE(options->chkImportHide->isChecked());
    options->chkLockLoad->click();
    options->cmdOK->click();

    EXPECT_TRUE(window->isEnabled());
    EXPECT_EQ(state.options.ImportShops, 0);
    // A box that is greyed out is still stored by its mark, so the hide prices come back as they
    // were when settlements are imported again.
    EXPECT_EQ(state.options.ImportHides, 1);
    EXPECT_EQ(state.options.LockOnLoad, 0);
    // OK writes the file at once, with the switches as True and False where the state holds 1 and
    // 0.
    const std::string text = ReadText(OptionsFile());
    EXPECT_TRUE(Contains(text, "Shops = False\r\n"));
    EXPECT_TRUE(Contains(text, "Hides = True\r\n"));
}

TEST_F(FileCommandsTest, OptionsThatCannotBeSavedAreReportedOncePerCommand)
{
    const std::string map = SavedMap("map.tbm");
    std::ofstream(Path("turn.htm")) << Report(TableMapWindow(5, 5, {"Open"}));
    const struct {
        const char* name;
        std::function<void()> run;
        // The failed load shows its own failure and one options message, which makes 2, although
        // it writes the options twice. The other commands show the options message alone.
        std::size_t messages;  // the command's own messages included
    } commands[] = {
        {"OK in the options window",
         [&] {
             window->mnuFileOptions_Click();
             OpenWindow<frmOptions>()->cmdOK->click();
         },
         1},
        {"exit",
         [&] {
             int cancel = 0;
             window->Form_Unload(cancel);
             EXPECT_EQ(cancel, 0);  // the program still ends
         },
         1},
        {"load", [&] { window->Load_Map(map); }, 1},
        {"failed load, writing twice", [&] { window->Load_Map(ORRELWICK_TEST_DATA "/workspace/truncated.tbm"); }, 2},
        {"turn import",
         [&] {
             prompts.files = {Path("turn.htm")};
             window->mnuFileImport_Click();
         },
         1},
        {"graphics set", [&] { window->mnuGraphicsPelko_Click(); }, 1},
    };
    window->show();
    // A complete options file is written first and then made read-only, so the commands meet a
    // file they may not replace. Its text is kept for the comparison at the end.
    ASSERT_EQ(WriteOptions(state), std::nullopt);
    const std::string written = ReadText(OptionsFile());
    ASSERT_EQ(::chmod(OptionsFile().c_str(), 0444), 0);
    const std::string expected = "The options could not be saved to " + OptionsFile()
        + ": the file is read-only\r\nChanges to them last only until the program ends.";
    for (const auto& command : commands) {
        SCOPED_TRACE(command.name);
        prompts.messages.clear();
        // An earlier command may have marked the map, as an import does. The exit would then ask
        // about saving and the count would no longer fit.
        state.MapModified = 0;
        command.run();
        ASSERT_EQ(prompts.messages.size(), command.messages);
        // The options message comes last, so in the failed load the player first reads why the map
        // was not read.
        EXPECT_EQ(prompts.messages.back().text, expected);
        EXPECT_EQ(prompts.messages.back().icon, Icon::Exclamation);
        EXPECT_TRUE(window->isEnabled());
    }
    // None of the commands may have changed the file, not even by emptying it before the write
    // failed.
    EXPECT_EQ(ReadText(OptionsFile()), written);
}

TEST_F(FileCommandsTest, SmallWindowsOpenCentredOverTheMainWindowWideEnoughForTheirCaption)
{
    // The place and size are fixed and away from the corner of the screen, so a window opened at a
    // default position would not pass as centred.
    window->setGeometry(40, 30, 900, 640);
    window->show();
    const struct {
        const char* name;
        void (frmMain::*launcher)();
        // The about window is reached through the main window, the other two by their type among
        // the open windows, so each row brings its own way to find it.
        std::function<QWidget*()> opened;
    } cases[] = {
        {"options", &frmMain::mnuFileOptions_Click, [] { return OpenWindow<frmOptions>(); }},
        {"game number", &frmMain::mnuEditGame_Click, [] { return OpenWindow<frmGameNum>(); }},
        {"about", &frmMain::mnuHelpAbout_Click, [this] { return static_cast<QWidget*>(window->AboutWindow()); }},
    };
    for (const auto& c : cases) {
        (window.get()->*c.launcher)();
        QWidget* opened = c.opened();
        ASSERT_NE(opened, nullptr) << c.name;
        const QPoint offCentre = opened->frameGeometry().center() - window->frameGeometry().center();
        // A few pixels are allowed, across and down added together, because halving odd sizes
        // rounds the centre.
        EXPECT_LE(offCentre.manhattanLength(), 4) << c.name;
        // A title bar shows its caption, commonly bold, beside an icon and two buttons at least.
        QFont titleFont = opened->font();
        titleFont.setBold(true);
        const int titleBar = opened->style()->pixelMetric(QStyle::PM_TitleBarHeight);
        // The icon and the two buttons are each taken to be as wide as the title bar is high,
        // which gives the three heights added to the caption.
        EXPECT_GE(opened->width(), QFontMetrics(titleFont).horizontalAdvance(opened->windowTitle()) + 3 * titleBar)
            << c.name;
        // Kept above the main window by the window manager.
        EXPECT_TRUE(opened->windowHandle() && opened->windowHandle()->transientParent() == window->windowHandle())
            << c.name;
        // Each window is closed before the next opens, as the main window stays disabled while one
        // of them is up.
        opened->close();
        EXPECT_TRUE(window->isEnabled()) << c.name;
    }
}

TEST_F(FileCommandsTest, OptionsCancelChangesAndWritesNothing)
{
    window->show();
    window->mnuFileOptions_Click();
    frmOptions* options = OpenWindow<frmOptions>();
    ASSERT_NE(options, nullptr);
    // The map import is on by default, so the click turns its box off. Cancel must leave the
    // stored 1 alone.
    options->chkImportMap->click();
    options->cmdCancel->click();
    EXPECT_TRUE(window->isEnabled());
    EXPECT_EQ(state.options.ImportMap, 1);
    EXPECT_FALSE(FileExists(OptionsFile()));
}

TEST(OptionsWindowClosing, EveryWayOfClosingRedrawsTheView)
{
    MainWindowHarness h;
    ASSERT_TRUE(h.Start());
    h.state.ViewCols = 30;
    h.state.ViewRows = 21;
    // The lambdas capture nothing, so they convert to plain function pointers and get the window
    // as an argument.
    const struct {
        const char* name;
        std::uint8_t terrain;
        void (*close)(frmOptions&);
    } ways[] = {{"OK", TerrainWater, [](frmOptions& w) { w.cmdOK->click(); }},
                {"Cancel", TerrainForest, [](frmOptions& w) { w.cmdCancel->click(); }},
                {"close box", TerrainHill, [](frmOptions& w) { w.close(); }}};
    for (const auto& way : ways) {
        // Each way uses another terrain, so a picture left from the round before has the wrong
        // colour and cannot pass. Setting the terrain directly does not draw it.
        h.state.map->Terrain(2, 1) = way.terrain;  // not drawn yet
        h.window->mnuFileOptions_Click();
        frmOptions* options = OpenWindow<frmOptions>();
        ASSERT_NE(options, nullptr) << way.name;
        way.close(*options);
        // Tiles are 16 pixels wide, so sector (2, 1) starts at x = 16 and y = 0. The pixel at (24,
        // 8) is its middle, clear of lines along the edges.
        EXPECT_EQ(h.View().pixel(16 + 8, 8), TileColour(way.terrain)) << way.name;
        // Redrawing on closing must not leave this flag set once the window is gone.
        EXPECT_EQ(h.state.RedrawAllowed, 0) << way.name;
        EXPECT_TRUE(h.window->isEnabled()) << way.name;
    }
}

} // namespace
} // namespace orrelwick::testing
