// The file and import commands when the outside world fails them: files that cannot be written
// or are no maps, memory that runs out, and anything else that escapes an operation. The map
// stays as the command promises, the busy state goes, and a message says what failed.
#include "import/turn_test_reports.h"
#include "support/failing_allocations.h"
#include "support/scripted_prompts.h"
#include "support/vorneor_files.h"

#include "model/map_file.h"
#include "model/text_rules.h"
#include "workspace_windows/main_window.h"

#include <QLabel>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>

namespace orrelwick::testing {
namespace {

// Lets events run, or fails with what `fail` throws.
class FailingPump : public EventPump {
public:
    // While this is empty the pump does nothing. Once set, the exception rises inside whatever
    // command is letting events run at that moment.
    std::function<void()> fail;
    void ProcessPendingEvents() override
    {
        // Calling an empty std::function throws std::bad_function_call, so without this test the
        // tests that leave `fail` unset would fail in the pump.
        if (fail)
            fail();
    }
};

class CommandFailures : public ::testing::Test {
protected:
    CommandFailures()
    {
        // The window is already built here, because members are initialised before the constructor
        // body. The path and the map go into the state afterwards.
        state.AppPath = folder.path().toStdString();
        SetPlayersMap();
    }

    // Puts a new map in place with the two marks that MapAsItWas looks for. It can be called again
    // to undo what an earlier round left behind.
    void SetPlayersMap()
    {
        state.map = std::make_unique<MapData>();
        state.map->Terrain(1, 1) = TerrainCity;
        state.map->SectorNote(2, 2) = "the player's own note";
    }

    std::string Path(const std::string& name) const { return state.AppPath + "/" + name; }
    // A map file with Forest at (5, 7) and long texts, so that loading it needs memory.
    std::string SavedMap(const std::string& name) const
    {
        // This map is separate from the one in the state, so preparing the file leaves the
        // player's map alone. Its marks differ from those of SetPlayersMap, so a partial load
        // would show.
        MapData map;
        map.Terrain(5, 7) = TerrainForest;
        for (int x = 1; x <= MapSide; ++x)
            map.SectorNote(x, 9) = "a note too long to fit in place " + std::to_string(x);
        // SaveMapFile returns no value on success and a reason on failure. An ASSERT cannot be
        // used here, since it needs a function that returns void.
        EXPECT_EQ(SaveMapFile(map, Path(name)), std::nullopt);
        return Path(name);
    }
    // Looks both ways: the player's own marks must still be there, and neither the Forest nor the
    // first note of SavedMap may have come in. A half-done load or merge would break one or the
    // other.
    bool MapAsItWas() const
    {
        return state.map->Terrain(1, 1) == TerrainCity && state.map->SectorNote(2, 2) == "the player's own note"
            && state.map->Terrain(5, 7) == TerrainUnknown && state.map->SectorNote(1, 9).empty();
    }
    // A command that fails must undo what it showed while it worked: the busy count, the status
    // text and the waiting cursor. The tests call this after successful runs too.
    void ExpectIdle() const
    {
        EXPECT_EQ(state.Busy, 0);
        EXPECT_EQ(window.txtStatus->text(), "");
        EXPECT_EQ(window.cursor().shape(), Qt::ArrowCursor);
    }

    QTemporaryDir folder;
    AppState state;
    ScriptedPrompts prompts;
    FailingPump pump;
    MemoryClipboard clipboard;
    // The window is given the four objects above it, so it has to stay the last member: it is
    // built after them and destroyed before them.
    frmMain window{state, prompts, pump, clipboard};
};

TEST_F(CommandFailures, SavingOverAReadOnlyFileIsRefusedAndTheMapStaysUnsaved)
{
    const std::string file = Path("kept.tbm");
    std::ofstream(file) << "old map";
    ASSERT_EQ(::chmod(file.c_str(), 0444), 0);
    // The first round is Save, the second Save As. Both set up the whole state again, so the
    // second does not depend on what the first left.
    for (const bool saveAs : {false, true}) {
        prompts.messages.clear();
        // With a current file, Save writes without a dialog. The scripted file below serves the
        // Save As round.
        state.CurrentFile = file;
        state.MapModified = 1;
        prompts.files = {file};
        prompts.answers = {Answer::Yes};  // to the overwrite question of Save As
        if (saveAs)
            window.mnuFileSaveAs_Click();
        else
            window.mnuFileSave_Click();
        ASSERT_FALSE(prompts.messages.empty());
        // Save As puts its overwrite question before the failure, while Save shows just the
        // failure. The last message is the failure in both rounds.
        EXPECT_EQ(prompts.messages.back().text, "Could not save the map to " + file + ": the file is read-only");
        EXPECT_EQ(state.MapModified, 1);
        ExpectIdle();
    }
    // The refusal must come before the file is touched: opening it for writing would already have
    // emptied it.
    std::ifstream in(file);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "old map");
}

TEST_F(CommandFailures, SavingWhereNoNewFileMayBeCreatedNamesTheFolder)
{
    const std::string maps = Path("maps");
    std::filesystem::create_directory(maps);
    const std::string file = maps + "/kept.tbm";
    std::ofstream(file) << "old map";
    // Mode 0555 lets the folder be listed and entered but takes no new files. The old map inside
    // keeps its own write permission, so it is the folder that makes the save fail.
    ASSERT_EQ(::chmod(maps.c_str(), 0555), 0);
    // A privileged user may write despite the mode bits. The save would then succeed and there
    // would be nothing to test.
    if (::access(maps.c_str(), W_OK) == 0) {
        ::chmod(maps.c_str(), 0755);
        GTEST_SKIP() << "this process may create files in any folder";
    }
    state.CurrentFile = file;
    state.MapModified = 1;
    // The folder gets its write permission back straight after the command, before the checks, so
    // that the temporary folder can be removed whatever they find.
    window.mnuFileSave_Click();
    ::chmod(maps.c_str(), 0755);
    EXPECT_EQ(prompts.MessageTexts(),
              std::vector<std::string>{"Could not save the map to " + file + ": no new file can be created in the folder "
                                       + maps + " (Permission denied): the new file is written there first and then "
                                                "takes the old one's place"});
    EXPECT_EQ(state.MapModified, 1);
    ExpectIdle();
}

TEST_F(CommandFailures, WhatCannotBeAMapIsNotReadAndSaysWhy)
{
    const std::string huge = Path("huge.tbm");
    std::ofstream(huge).close();
    // Growing an empty file gives it the size without writing the content. 1 << 30 is
    // 1,073,741,824 bytes, four times the 256 MB named in the message.
    std::filesystem::resize_file(huge, std::uintmax_t{1} << 30);
    // The device has no end, so a loader that read up to the end of the file would not come back.
    // The large file is a regular one and has to be refused by its size.
    const std::pair<std::string, std::string> cases[] = {
        {"/dev/zero", "Could not load the map from /dev/zero: it is not a regular file"},
        {huge, "Could not load the map from " + huge + ": the file is over 256 MB, too large to be a map"},
    };
    for (const auto& [file, message] : cases) {
        prompts.messages.clear();
        state.MapModified = 1;
        // The result tells a caller that no map was read. The modified mark set above must survive
        // as well, since the unsaved map is still the one in use.
        EXPECT_FALSE(window.Load_Map(file));
        ASSERT_EQ(prompts.MessageTexts(), std::vector<std::string>{message});
        EXPECT_EQ(state.MapModified, 1);
        EXPECT_TRUE(MapAsItWas());
        ExpectIdle();
    }
}

TEST_F(CommandFailures, LoadMergeAndSaveRunningOutOfMemoryChangeNothingAndSaySo)
{
    const std::string file = SavedMap("other.tbm");
    struct Command {
        const char* name;
        std::function<void()> run;
        std::string failure;  // the message, up to the reason
        std::uint8_t modifiedAfterFailure;
    };
    // The commands run many times over, so merge and save set their scripted file or current file
    // inside the call and not once beforehand.
    const Command commands[] = {
        {"load", [&] { window.Load_Map(file); }, "Could not load the map from " + file + ": ", 1},
        {"merge", [&] { prompts.files = {file}; window.mnuFileMerge_Click(); },
         "There was an unknown error merging the map.\r\n" + file + ": ", 1},
        {"save", [&] { state.CurrentFile = Path("saved.tbm"); window.mnuFileSave_Click(); },
         "Could not save the map to " + Path("saved.tbm") + ": ", 1},
    };
    for (const Command& command : commands) {
        // Every large allocation of the command in turn: the file, its lines, the texts.
        for (long nth = 1;; ++nth) {
            SCOPED_TRACE(std::string(command.name) + ", allocation " + std::to_string(nth));
            // A run that got by without the memory has really loaded or merged the file. Without a
            // new map the next round would find the Forest and wrongly count it as damage.
            SetPlayersMap();
            state.MapModified = 1;
            prompts.messages.clear();
            bool failed = false;
            {
                // The size given is 65,536 bytes. The object lives in a block of its own, so that
                // it is gone before the checks below allocate memory for themselves.
                FailingAllocation failing(nth, 64 * 1024);
                EXPECT_NO_THROW(command.run());
                failed = failing.Happened();
            }
            // This stands before both exits of the round, so the run that succeeds has to end idle
            // too.
            ExpectIdle();
            if (!failed)
                break;
            if (prompts.messages.empty())
                continue;  // done without the memory that failed
            ASSERT_EQ(prompts.MessageTexts().size(), 1u);
            // One message, made of the command's own opening and the reason. A second message, or
            // a bare reason without the file, would fail here.
            EXPECT_EQ(prompts.messages[0].text, command.failure + "Cannot allocate memory");
            EXPECT_EQ(state.MapModified, command.modifiedAfterFailure);
            EXPECT_TRUE(MapAsItWas());
        }
    }
}

TEST_F(CommandFailures, WhatEscapesAnImportIsCaughtAndReported)
{
    // The input files are well formed, so the imports get as far as letting events run. The
    // failure then comes from the pump and not from reading a bad file.
    std::ofstream(Path("turn.htm")) << Report(TableMapWindow(5, 5, {"Open"}));
    const std::string records = WriteVorneorFile(state.AppPath, "world.mp1", VorneorRecordFile({}));
    WriteVorneorFile(state.AppPath, "world.mp2", VorneorNameFile({}));
    struct Import {
        const char* name;
        void (frmMain::*command)();
        std::string chosen;
        std::string message;  // up to the reason
    };
    // The batch import is given one report and works on its folder. Its expected text stops before
    // the file name, unlike that of the single import.
    const Import imports[] = {
        {"report", &frmMain::mnuFileImport_Click, Path("turn.htm"), "Could not import the turn report turn.htm: "},
        {"folder", &frmMain::mnuFileBatch_Click, Path("turn.htm"), "Could not import the turn report "},
        {"VorneOR", &frmMain::mnuFileVorneor_Click, records, "Could not import the VorneOR map " + records + ": "},
    };
    struct Escape {
        const char* name;
        std::function<void()> raise;
        const char* reason;
    };
    // The three kinds need different handling: bad_alloc gets a fixed text, a runtime_error
    // supplies its own, and an int is no std::exception, so a catch-all handler has to take it.
    const Escape escapes[] = {
        {"memory", [] { throw std::bad_alloc(); }, "Cannot allocate memory"},
        {"a failure", [] { throw std::runtime_error("the disk went away"); }, "the disk went away"},
        {"anything", [] { throw 42; }, "an unexpected error"},
    };
    for (const Import& import : imports) {
        for (const Escape& escape : escapes) {
            SCOPED_TRACE(std::string(import.name) + ", " + escape.name);
            prompts.messages.clear();
            state.MapModified = 0;
            prompts.files = {import.chosen};
            pump.fail = escape.raise;
            // An exception that left the handler would go into the event loop of the real program,
            // which is no place to recover from it.
            EXPECT_NO_THROW((window.*import.command)());
            ASSERT_FALSE(prompts.messages.empty());
            // The turn reader says where it stopped, when it was the one to stop.
            const std::string& text = prompts.messages.back().text;
            EXPECT_TRUE(BeginsWith(text, import.message)) << text;
            // For the second row the text may end in ": the disk went away" or hold "the disk went
            // away (line " with a line number behind it.
            EXPECT_TRUE(EndsWith(text, ": " + std::string(escape.reason)) || Contains(text, escape.reason + std::string(" (line ")))
                << text;
            ExpectIdle();
        }
    }
    // Nothing is left of the import that failed: the next one runs.
    pump.fail = nullptr;
    prompts.messages.clear();
    prompts.files = {Path("turn.htm")};
    window.mnuFileImport_Click();
    EXPECT_TRUE(prompts.messages.empty());
    // Silence alone could also mean that the import did nothing. The terrain from the report shows
    // that it ran through.
    EXPECT_EQ(state.map->Terrain(5, 5), TerrainOpen);
}

TEST_F(CommandFailures, EveryMessageNamesAPathAsTheFileSystemDoes)
{
    // The program's folder and every file in it carry a name Latin-1 cannot write.
    const std::string utf8Name = "K\xC3\xA4rtchen_\xE5\x9C\xB0\xE5\x9B\xBE";
    // Path() builds on AppPath, so the files made from here on lie in the specially named folder
    // and their messages carry the name.
    state.AppPath = folder.path().toStdString() + "/" + utf8Name;
    std::filesystem::create_directory(state.AppPath);

    std::string oldest = MapFileText(MapData());
    // The position of the first line break is also the length of the header, so just that line is
    // replaced and its line break stays.
    oldest.replace(0, oldest.find("\r\n"), "\"V017 - saved by hand\"");
    const std::string unknownHeader = Path(utf8Name + ".tbm");
    std::ofstream(unknownHeader, std::ios::binary) << oldest;
    const std::string readOnly = Path("kept.tbm");
    std::ofstream(readOnly) << "old map";
    ASSERT_EQ(::chmod(readOnly.c_str(), 0444), 0);
    const std::string report = utf8Name + ".htm";
    std::filesystem::create_directory(Path(report));  // a report that cannot be read
    // The record file is written without its .mp2 partner, so the import fails on the name file
    // and the message has to give both paths.
    const std::string records = WriteVorneorFile(state.AppPath, utf8Name + ".mp1", VorneorRecordFile({}));
    std::ofstream(Path("orrelwick.ini")) << "";
    ASSERT_EQ(::chmod(Path("orrelwick.ini").c_str(), 0444), 0);

    const std::string oldestLayout = "\r\nThe file's first line is not a known map header, so it was read in the oldest map layout.";
    const std::string optionsNotSaved = "The options could not be saved to " + Path("orrelwick.ini")
        + ": the file is read-only\r\nChanges to them last only until the program ends.";
    // Where `ends` is empty the check on the ending passes for any text. In those rows `begins`
    // already holds the whole message.
    const struct {
        const char* name;
        std::function<void()> run;
        std::string begins;  // of the command's own message
        std::string ends;
    } commands[] = {
        {"load", [&] { window.Load_Map(unknownHeader); }, "Could not load the map from " + unknownHeader + ": line ",
         oldestLayout},
        {"merge", [&] { prompts.files = {unknownHeader}; window.mnuFileMerge_Click(); },
         "There was an unknown error merging the map.\r\n" + unknownHeader + ": line ", oldestLayout},
        {"save", [&] { state.CurrentFile = readOnly; window.mnuFileSave_Click(); },
         "Could not save the map to " + readOnly + ": the file is read-only", ""},
        {"turn import", [&] { prompts.files = {Path(report)}; window.mnuFileImport_Click(); },
         "Could not import the turn report " + report + ": the file cannot be read (Is a directory)", ""},
        {"VorneOR import", [&] { prompts.files = {records}; window.mnuFileVorneor_Click(); },
         "Could not import the VorneOR map " + records + ": the name file " + Path(utf8Name + ".mp2")
             + " could not be read (No such file or directory)",
         ""},
        {"options", [&] { int cancel = 0; window.Form_Unload(cancel); }, optionsNotSaved, ""},
    };
    for (const auto& command : commands) {
        SCOPED_TRACE(command.name);
        prompts.messages.clear();
        // With no unsaved changes the exit asks no question, so the options message is the one
        // thing it shows.
        state.MapModified = 0;
        command.run();
        // The load and the turn import write the options first: that message comes too.
        std::vector<std::string> own;
        // The options row expects this very text as its own message, so there it is kept. In the
        // other rows it is left out before counting.
        for (const std::string& text : prompts.MessageTexts())
            if (text != optionsNotSaved || command.begins == optionsNotSaved)
                own.push_back(text);
        ASSERT_EQ(own.size(), 1u);
        EXPECT_TRUE(BeginsWith(own[0], command.begins)) << own[0];
        EXPECT_TRUE(EndsWith(own[0], command.ends)) << own[0];
        // The messages are UTF-8 bytes, so they are decoded before comparing: C3 A4 becomes U+00E4
        // and E5 9C B0 becomes U+5730. A path sent through Latin-1 on its way would not match.
        EXPECT_TRUE(QString::fromUtf8(own[0].c_str()).contains(QString::fromUtf16(u"K\u00E4rtchen_\u5730\u56FE")));
        ExpectIdle();
    }
}

TEST_F(CommandFailures, AReportFarLargerThanAnyIsNotRead)
{
    const std::string huge = Path("huge.htm");
    std::ofstream(huge).close();
    std::filesystem::resize_file(huge, std::uintmax_t{1} << 30);  // a gigabyte of NUL bytes
    prompts.files = {huge};
    window.mnuFileImport_Click();
    // The size alone decides: 1,073,741,824 bytes against a limit of 16 MB. Unlike the map
    // messages, this one names the report without its folder.
    EXPECT_EQ(prompts.MessageTexts(),
              std::vector<std::string>{"Could not import the turn report huge.htm: the file cannot be read (the file is "
                                       "over 16 MB, too large to be a turn report)"});
    EXPECT_TRUE(MapAsItWas());
    ExpectIdle();
}

} // namespace
} // namespace orrelwick::testing
