/*
 * Runs the single and the batch import of HTML turn reports through the main window, with reports
 * written to a temporary folder and file choices scripted in advance. The import lets events run
 * while it works, and the pump passed to the window uses that moment to copy the visible state,
 * the options and the options file, or to act as the user would. The tests compare that snapshot
 * with the state after the command has returned. They also cover where the view ends up and what a
 * broken report leaves behind. Drawn results are checked with the full window harness.
 */
#include "workspace_windows/main_window.h"

#include "import/turn_test_reports.h"
#include "support/gui/main_window_fixture.h"
#include "support/scripted_prompts.h"
#include "workspace_windows/picture_box.h"

#include <QLabel>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <sstream>

namespace orrelwick {
namespace {

using testing::Lines;
using testing::operator+;
using testing::Report;
using testing::TableMapWindow;

// Notes what the window shows when the import first lets events run.
class WatchingPump : public EventPump {
public:
    frmMain* window = nullptr;
    std::string optionsFile;
    // Set by the first call; later calls do nothing. A test that runs a second import must clear
    // it to get a new snapshot.
    bool seen = false;
    std::uint8_t mapModified = 0, busy = 0;
    std::string status, lastImportPath, options;
    Qt::CursorShape cursor = Qt::ArrowCursor;
    std::function<void()> onFirstEvent;  // what the user does while the import runs

    void ProcessPendingEvents() override
    {
        if (seen)
            return;
        // Set before the callback, because a command started from there may let events run again
        // and would otherwise call the callback without end.
        seen = true;
        if (onFirstEvent)
            onFirstEvent();
        mapModified = window->State().MapModified;
        busy = window->State().Busy;
        status = window->txtStatus->text().toStdString();
        cursor = window->cursor().shape();
        lastImportPath = window->State().options.LastImportPath;
        // Read from disk at this moment, to show what had been saved before the import went on. If
        // the file does not exist, the text stays empty.
        std::ifstream file(optionsFile, std::ios::binary);
        std::ostringstream text;
        text << file.rdbuf();
        options = text.str();
    }
};

class TurnImportCommands : public ::testing::Test {
protected:
    TurnImportCommands()
    {
        state.AppPath = program.path().toStdString();
        // The pump is built before the window that receives it, so its pointer back can only be
        // set here.
        pump.window = &window;
        pump.optionsFile = state.AppPath + "/orrelwick.ini";
        state.ViewCols = 40;
        state.ViewRows = 30;
        // An origin no import in these tests would arrive at by centring, so 70 and 80 afterwards
        // mean that the view was not moved.
        state.ViewLeft = 70;
        state.ViewTop = 80;
    }

    std::string WriteReport(const std::string& name, const std::string& text)
    {
        const std::string path = reports.path().toStdString() + "/" + name;
        // The stream is a temporary that closes at the end of the statement, so the file is
        // complete when the path is returned. Binary mode keeps the line breaks as given.
        std::ofstream(path, std::ios::binary) << text;
        return path;
    }
    std::string Folder() const { return reports.path().toStdString() + "/"; }

    QTemporaryDir program, reports;
    AppState state;
    testing::ScriptedPrompts prompts;
    WatchingPump pump;
    testing::MemoryClipboard clipboard;
    // Must stay the last member: it is built from the four before it and has to be destroyed
    // before them.
    frmMain window{state, prompts, pump, clipboard};
};

TEST_F(TurnImportCommands, CancelledDialogChangesNothing)
{
    state.options.LastImportPath = "/turns/";
    // No file is scripted, which makes the dialog return as cancelled.
    for (auto command : {&frmMain::mnuFileImport_Click, &frmMain::mnuFileBatch_Click}) {
        (window.*command)();
        EXPECT_EQ(state.MapModified, 0);
        EXPECT_EQ(state.Busy, 0);
        EXPECT_EQ(state.options.LastImportPath, "/turns/");
        EXPECT_FALSE(QFile::exists(QString::fromStdString(pump.optionsFile)));
    }
    ASSERT_EQ(prompts.fileRequests.size(), 2u);
    EXPECT_EQ(prompts.fileRequests[0].title, "Import HTML Turn...");
    EXPECT_EQ(prompts.fileRequests[1].title, "Select folder with HTML turns...");
    for (const FileDialogRequest& request : prompts.fileRequests) {
        EXPECT_EQ(request.filter, "HTML File (*.html)|*.htm*");
        EXPECT_EQ(request.initialFolder, "/turns/");
        EXPECT_TRUE(request.mustExist);
    }
}

TEST_F(TurnImportCommands, PreparedBeforeTheReportIsRead)
{
    struct Case {
        void (frmMain::*command)();
        const char* status;
    };
    for (const Case& c : {Case{&frmMain::mnuFileImport_Click, "Please wait, importing HTML turn..."},
                          Case{&frmMain::mnuFileBatch_Click, "Please wait, batch importing HTML turns..."}}) {
        // Both values are left over from the command before; without the reset the second pass
        // would pass on old data.
        pump.seen = false;
        state.MapModified = 0;
        prompts.files = {WriteReport("t1.htm", Report({"a line"}))};
        (window.*c.command)();
        ASSERT_TRUE(pump.seen) << c.status;
        EXPECT_EQ(pump.mapModified, 1);
        EXPECT_EQ(pump.status, c.status);
        EXPECT_EQ(pump.cursor, Qt::WaitCursor);
        EXPECT_EQ(pump.busy, 1);
        EXPECT_EQ(pump.lastImportPath, Folder());
        EXPECT_NE(pump.options.find(Folder()), std::string::npos) << "the options file holds the folder already";
        // And cleared at the end; the map stays modified.
        EXPECT_EQ(state.Busy, 0);
        EXPECT_EQ(window.txtStatus->text(), "");
        EXPECT_EQ(window.cursor().shape(), Qt::ArrowCursor);
        EXPECT_EQ(state.MapModified, 1);
    }
}

TEST_F(TurnImportCommands, NoSecondImportWhileOneRuns)
{
    // The second file would be ready if another dialog were opened. A single file request shows
    // that both inner commands gave up before asking.
    prompts.files = {WriteReport("t1.htm", Report(TableMapWindow(5, 5, {"Open"}))), WriteReport("t2.htm", "x")};
    pump.onFirstEvent = [&] {
        window.mnuFileImport_Click();
        window.mnuFileBatch_Click();
    };
    window.mnuFileImport_Click();
    EXPECT_EQ(prompts.fileRequests.size(), 1u);
    EXPECT_EQ(state.map->Terrain(5, 5), TerrainOpen);
    EXPECT_EQ(state.Busy, 0);
}

TEST_F(TurnImportCommands, SingleImportCentresOnTheWindow)
{
    struct Case {
        Lines report;
        int left, top;
    };
    // The centre lies 5 sectors past the given corner, and the view is 40 by 30: 100 + 5 - 20 = 85
    // and 100 + 5 - 15 = 90. Results are kept between 1 and 200 less the view size, so 195 gives
    // 160 and 170, and 3 gives 1. Without a map window, or with a report of game 8 while the map
    // is of game 7, the view stays.
    const Case cases[] = {
        {TableMapWindow(3, 3, {"Open"}), 1, 1},
        {TableMapWindow(195, 195, {"Open"}), 160, 170},
        {TableMapWindow(100, 100, {"Open"}), 85, 90},
        {Lines{"no map window here"}, 70, 80},
        {Lines{"Party# 1234 Turn 015 G08"} + TableMapWindow(100, 100, {"Open"}), 70, 80},  // another game
    };
    for (const Case& c : cases) {
        // Each case starts from the same origin, as the one before may have moved it.
        state.ViewLeft = 70;
        state.ViewTop = 80;
        state.map->GameNumber = 7;
        prompts.files = {WriteReport("t.htm", Report(c.report))};
        window.Import_HTML();
        EXPECT_EQ(state.ViewLeft, c.left) << c.report.front();
        EXPECT_EQ(state.ViewTop, c.top) << c.report.front();
        EXPECT_EQ(state.SuppressScrollEvents, 0);
        EXPECT_EQ(state.RedrawAllowed, 0);
    }
}

TEST_F(TurnImportCommands, FailureIsToldAndWhatWasReadStays)
{
    std::string report = Report(TableMapWindow(100, 100, {"Open"}));
    // Cuts the report off before the table is closed but after its sector data, so that something
    // has been read when the error occurs.
    report.resize(report.find("</TABLE>"));
    prompts.files = {WriteReport("turn 12.htm", report)};
    window.Import_HTML();
    ASSERT_EQ(prompts.messages.size(), 1u);
    EXPECT_EQ(prompts.messages[0].text,
              "Could not import the turn report turn 12.htm: the report ends inside the map window (line 5)");
    // Nothing is rolled back: the sector read before the error stays, and the map counts as
    // modified.
    EXPECT_EQ(state.map->Terrain(100, 100), TerrainOpen);
    EXPECT_EQ(state.MapModified, 1);
    EXPECT_EQ(state.Busy, 0);
    EXPECT_EQ(state.ViewLeft, 70);  // not centred
}

TEST(TurnBatchCommand, RedrawsOnceAtTheEndAndNamesTheFailingFile)
{
    testing::MainWindowHarness h;
    ASSERT_TRUE(h.Start());
    h.state.ViewLeft = 0;
    h.state.ViewTop = 0;
    QTemporaryDir reports;
    const std::string folder = reports.path().toStdString() + "/";
    std::ofstream(folder + "1.htm", std::ios::binary) << Report(TableMapWindow(2, 2, {"Water"}));
    std::string truncated = Report(TableMapWindow(4, 2, {"Desert"}));
    truncated.resize(truncated.find("</TABLE>"));
    std::ofstream(folder + "2.htm", std::ios::binary) << truncated;
    std::ofstream(folder + "3.htm", std::ios::binary) << Report(TableMapWindow(6, 2, {"Water"}));

    h.window->Picture1->Cls();
    // Only the first file is chosen; the batch finds the others through its folder.
    h.prompts.files = {folder + "1.htm"};
    h.window->mnuFileBatch_Click();

    const QImage view = h.View();
    // The middle pixel of the cell showing sector (x, y) at origin (0, 0).
    auto cell = [&](int x, int y) { return view.pixel(16 * (x - 1) + 8, 16 * (y - 1) + 8); };
    EXPECT_EQ(cell(2, 2), testing::TileColour(TerrainWater));
    EXPECT_EQ(cell(4, 2), testing::TileColour(TerrainDesert));  // the failing file's part is shown
    // The third report is sound but comes after the failing one, so the batch has stopped before
    // it and its water is missing.
    EXPECT_EQ(cell(6, 2), testing::TileColour(TerrainUnknown));
    // Unlike the single import, the batch does not centre the view.
    EXPECT_EQ(h.state.ViewLeft, 0);
    EXPECT_EQ(h.state.RedrawAllowed, 0);
    ASSERT_EQ(h.prompts.messages.size(), 1u);
    EXPECT_EQ(h.prompts.messages[0].text,
              "Could not import the turn report 2.htm: the report ends inside the map window (line 5)");
}

} // namespace
} // namespace orrelwick
