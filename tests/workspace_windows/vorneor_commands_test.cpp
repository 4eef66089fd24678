/*
 * Drives the VorneOR import command of a real main window with scripted prompts and small files in
 * a temporary folder. Answers and file names are queued first; the click then runs the whole
 * import before it returns, taking them in order and recording each message. Meanwhile the event
 * pump samples the status text and the Busy flag from inside the import, which could not be seen
 * afterwards. Map, Busy and MapModified sit in one state object shared by test and window, so the
 * tests set the starting point and check the outcome there.
 */
#include "workspace_windows/main_window.h"

#include "support/scripted_prompts.h"
#include "support/vorneor_files.h"

#include "model/text_rules.h"

#include <QLabel>
#include <gtest/gtest.h>

#include <filesystem>
#include <set>

namespace orrelwick {
namespace {

using testing::MemoryClipboard;
using testing::ScriptedPrompts;

// Notes what the window shows whenever the import lets events run.
class WatchingPump : public EventPump {
public:
    // Set by the fixture after construction, because the window needs the pump before it exists
    // itself.
    frmMain* window = nullptr;
    // A set, so the number of pump calls does not matter: one element means that every call saw
    // the same text.
    std::set<std::string> statusTexts;
    // Stays true if the pump never runs, so it says something only together with a non-empty
    // statusTexts. Once false it cannot turn true again.
    bool busyThroughout = true;

    void ProcessPendingEvents() override
    {
        statusTexts.insert(window->txtStatus->text().toStdString());
        busyThroughout = busyThroughout && window->State().Busy == 1;
    }
};

class VorneorCommands : public ::testing::Test {
protected:
    VorneorCommands()
    {
        pump.window = &window;
        folder = testing::VorneorTempFolder();
        // A whole map of Water with settlement 7 at (5, 10).
        recordFile = testing::WriteVorneorFile(
            folder, "world.mp1",
            testing::VorneorRecordFile({2005, 2010, 1001, 3007}, testing::VorneorTerrainRun(40000, 1)));
        // The names go into a file with the record file's stem and the ending mp2; the import
        // finds it from there, as only the mp1 file is chosen.
        testing::VorneorNames names;
        names.settlements = {"Ironhold"};
        testing::WriteVorneorFile(folder, "world.mp2", testing::VorneorNameFile(names));
        state.map->Terrain(1, 1) = TerrainHill;
    }
    ~VorneorCommands() override { std::filesystem::remove_all(folder); }

    // Looks at the two things an import of world.mp1 would change: the Hill, which its Water would
    // overwrite, and settlement number 7.
    bool MapUntouched() const { return state.map->Terrain(1, 1) == TerrainHill && state.map->SettUsed(7) == 0; }

    AppState state;
    ScriptedPrompts prompts;
    WatchingPump pump;
    MemoryClipboard clipboard;
    // Declared after the four objects it is given, so they are built before the window and
    // destroyed after it.
    frmMain window{state, prompts, pump, clipboard};
    std::string folder;
    std::string recordFile;
};

TEST_F(VorneorCommands, RefusedWhileBusy)
{
    state.Busy = 1;
    // With unsaved changes the command would normally ask first; the empty message list shows that
    // Busy is tested before that.
    state.MapModified = 1;
    window.mnuFileVorneor_Click();
    EXPECT_TRUE(prompts.messages.empty());
    EXPECT_TRUE(prompts.fileRequests.empty());
    EXPECT_EQ(state.MapModified, 1);
}

TEST_F(VorneorCommands, UnsavedChangesAskFirst)
{
    state.MapModified = 1;
    prompts.answers = {Answer::No};
    window.mnuFileVorneor_Click();
    ASSERT_EQ(prompts.messages.size(), 1u);
    EXPECT_EQ(prompts.messages[0].text, "Are you sure you wish to Import a VorneOR map without saving?");
    EXPECT_EQ(prompts.messages[0].buttons, Buttons::YesNo);
    EXPECT_EQ(prompts.messages[0].icon, Icon::Question);
    EXPECT_EQ(prompts.messages[0].title, "Sure?");
    EXPECT_TRUE(prompts.fileRequests.empty());
    EXPECT_EQ(state.MapModified, 1);

    // Yes and then a cancelled dialog: the changed map is still the one in memory, and still
    // unsaved, so the next New, Open or exit asks again.
    prompts.answers = {Answer::Yes};
    // No file is queued, which counts as a cancelled dialog. The single request recorded so far
    // also shows that the earlier No ended the command before the dialog.
    window.mnuFileVorneor_Click();
    EXPECT_EQ(prompts.fileRequests.size(), 1u);
    EXPECT_EQ(state.MapModified, 1);
    EXPECT_TRUE(MapUntouched());

    // Yes and an import: the imported map counts as unchanged.
    prompts.answers = {Answer::Yes};
    prompts.files = {recordFile};
    window.mnuFileVorneor_Click();
    EXPECT_EQ(state.map->SettlementName(5, 10), "Ironhold");
    EXPECT_EQ(state.MapModified, 0);
}

TEST_F(VorneorCommands, CancelledDialogChangesNothing)
{
    window.mnuFileVorneor_Click();
    ASSERT_EQ(prompts.fileRequests.size(), 1u);
    EXPECT_EQ(prompts.fileRequests[0].filter, "VorneOR map files (*.mp1)|*.mp1");
    EXPECT_TRUE(prompts.fileRequests[0].mustExist);
    EXPECT_TRUE(prompts.messages.empty());
    EXPECT_TRUE(MapUntouched());
    EXPECT_EQ(state.Busy, 0);
}

TEST_F(VorneorCommands, ImportsTheChosenMapAndCountsItUnchanged)
{
    prompts.files = {recordFile};
    window.mnuFileVorneor_Click();

    EXPECT_TRUE(prompts.messages.empty());
    EXPECT_EQ(state.map->Terrain(1, 1), TerrainWater);
    EXPECT_EQ(state.map->SettlementName(5, 10), "Ironhold");
    EXPECT_EQ(state.MapModified, 0);
    EXPECT_EQ(state.Busy, 0);
    EXPECT_TRUE(window.txtStatus->text().isEmpty());
    // Equality with a one-element set shows both that the pump ran and that the text stood
    // throughout; by the time the command returns it is already cleared.
    EXPECT_EQ(pump.statusTexts, std::set<std::string>{"Please wait, importing Vorneor map... (May take some time...)"});
    EXPECT_TRUE(pump.busyThroughout);
}

TEST_F(VorneorCommands, SettlementsAbove160WarnOnceAndAreCountedOnceTheImportEnds)
{
    // 500 records with settlement numbers from 161 (3161 less 3000) to 460, all above the limit.
    // The first gets the warning and the other 499 are only counted.
    std::vector<int> records;
    for (int i = 0; i < 500; ++i)
        records.insert(records.end(), {2005, 2010 + i % 50, 1001, 3161 + i % 300});
    const std::string file = testing::WriteVorneorFile(
        folder, "many.mp1", testing::VorneorRecordFile(records, testing::VorneorTerrainRun(40000, 1)));
    testing::VorneorNames names;
    names.settlements.assign(500, "Far");
    testing::WriteVorneorFile(folder, "many.mp2", testing::VorneorNameFile(names));
    std::vector<int> busyAtMessage;
    // Busy is noted at the moment each message appears, since after the click it would be too late
    // to tell the two apart.
    prompts.onMessage = [&](const testing::AskedMessage&) { busyAtMessage.push_back(state.Busy); };
    prompts.files = {file};
    window.mnuFileVorneor_Click();

    ASSERT_EQ(prompts.messages.size(), 2u);
    EXPECT_TRUE(BeginsWith(prompts.messages[0].text, "Warning! Import found a settlement with a number over 160."));
    EXPECT_EQ(prompts.messages[1].text, "499 further settlements above 160 were skipped.");
    EXPECT_EQ(busyAtMessage, (std::vector<int>{1, 0})) << "the count comes once the import has ended";
    EXPECT_EQ(state.map->SettlementName(5, 10), "Far");
    EXPECT_EQ(state.MapModified, 0);
}

TEST_F(VorneorCommands, FailureIsReportedAndKeepsWhatWasRead)
{
    // Without the name file the import fails only after the records were read, so terrain and
    // settlement are in the map but the name Ironhold is not.
    std::filesystem::remove(folder + "/world.mp2");
    state.MapModified = 1;
    prompts.answers = {Answer::Yes};
    prompts.files = {recordFile};
    window.mnuFileVorneor_Click();

    // The first message is the question about unsaved changes, so the failure report is the
    // second.
    ASSERT_EQ(prompts.messages.size(), 2u);
    EXPECT_EQ(prompts.messages[1].text, "Could not import the VorneOR map " + recordFile + ": the name file " + folder
                                            + "/world.mp2 could not be read (No such file or directory)");
    EXPECT_EQ(prompts.messages[1].buttons, Buttons::Ok);
    EXPECT_EQ(prompts.messages[1].title, "Orrelwick");
    EXPECT_EQ(state.map->Terrain(1, 1), TerrainWater);
    EXPECT_EQ(state.map->SettlementName(5, 10), "1");
    // A half-imported map is not the saved one: exit must ask before dropping it.
    EXPECT_EQ(state.MapModified, 1);
    EXPECT_EQ(state.Busy, 0);
    EXPECT_TRUE(window.txtStatus->text().isEmpty());
}

} // namespace
} // namespace orrelwick
