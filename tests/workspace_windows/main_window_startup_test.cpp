// The main window's start-up, its controls and menus, the tile atlas and the graphics sets.
#include "support/gui/main_window_fixture.h"

#include "model/map_file.h"
#include "model/options_file.h"
#include "workspace_windows/about_window.h"
#include "workspace_windows/picture_box.h"
#include "workspace_windows/tile_atlas.h"

#include <QAction>
#include <QDir>
#include <QGuiApplication>
#include <QScreen>
#include <QWindow>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTimer>
#include <QToolButton>
#include <gtest/gtest.h>

#include <filesystem>

#include <string>
#include <vector>

namespace orrelwick::testing {
namespace {

// Lets gtest compare with plain literals and print readable text when a check fails.
std::string Text(const QString& s) { return s.toStdString(); }

// Checks the atlas from both sides: the coordinates that TileX and TileY give for a code, and the
// pixels actually found at those places.
TEST(MainWindowStartUp, FillsTheAtlasAtItsCells)
{
    MainWindowHarness h;
    ASSERT_TRUE(h.Start());
    const QImage& atlas = h.window->Atlas().Image();
    // Terrain cells are 16 pixels square and lie in the top row at x = 16 * code, so code 3 covers
    // x from 48 to 63.
    for (int code = 1; code <= MaxTerrain; ++code) {
        EXPECT_EQ(h.state.TileX(code), 16 * code);
        EXPECT_EQ(h.state.TileY(code), 0);
        // Heavy Forest comes from s_hforest.bmp like every other code from its own tile.
        EXPECT_EQ(atlas.pixel(16 * code, 0), TileColour(code)) << code;
        // The first and last pixel of the cell together show that the tile fills it without being
        // shifted or cut short.
        EXPECT_EQ(atlas.pixel(16 * code + 15, 15), TileColour(code)) << code;
    }
    // Each entry is code, x, y. The marker row starts at y = 17, one pixel below the terrain row,
    // and its x is 16 * (code - 19): code 22 gives 48.
    const int markers[][3] = {{20, 16, 17}, {21, 32, 17}, {22, 48, 17}, {23, 64, 17}};
    for (const auto& m : markers) {
        EXPECT_EQ(h.state.TileX(m[0]), m[1]);
        EXPECT_EQ(h.state.TileY(m[0]), m[2]);
    }
    // Codes without a tile map to (0, 0), the cell that the last two checks of this test find
    // black.
    for (int empty : {0, 19, 24, 25}) {
        EXPECT_EQ(h.state.TileX(empty), 0);
        EXPECT_EQ(h.state.TileY(empty), 0);
    }
    // The sprite and its mask are complementary: where the sprite is coloured, at (3, 3), the mask
    // is black, and where the sprite is black, at (8, 8), the mask is white.
    EXPECT_EQ(atlas.pixel(16 + 3, 17 + 3), NoteSpriteColour);  // cell 20: the sprite block
    EXPECT_EQ(atlas.pixel(16 + 8, 17 + 8), qRgb(0, 0, 0));
    EXPECT_EQ(atlas.pixel(32 + 8, 17 + 8), qRgb(255, 255, 255));  // mask
    EXPECT_EQ(atlas.pixel(32 + 3, 17 + 3), qRgb(0, 0, 0));
    EXPECT_EQ(atlas.pixel(48, 17), DungeonColour);
    EXPECT_EQ(atlas.pixel(64, 17), SpecialColour);
    EXPECT_EQ(atlas.pixel(5, 5), qRgb(0, 0, 0));        // cell x = 0 of the terrain row
    EXPECT_EQ(atlas.pixel(5, 17 + 5), qRgb(0, 0, 0));   // and of the marker row
}

TEST(MainWindowStartUp, ControlsStartWithTheirCaptionsAndStates)
{
    MainWindowHarness h;
    ASSERT_TRUE(h.Start());
    frmMain& w = *h.window;
    EXPECT_EQ(Text(w.windowTitle()), "Orrelwick");
    EXPECT_EQ(Text(w.Xbox->text()), "1");
    EXPECT_EQ(Text(w.Ybox->text()), "1");
    EXPECT_EQ(Text(w.terbox->text()), "Unknown");
    EXPECT_EQ(Text(w.mpcbox->text()), "0");
    EXPECT_EQ(Text(w.txtTotalMPs->text()), "0");
    EXPECT_EQ(Text(w.mpbox->text()), "0");
    EXPECT_TRUE(w.txtNoteBox->toPlainText().isEmpty());
    EXPECT_TRUE(w.citybox->text().isEmpty());
    EXPECT_TRUE(w.txtCityState->text().isEmpty());
    EXPECT_TRUE(w.citynumbox->text().isEmpty());
    EXPECT_TRUE(w.iconselect[0]->isChecked());
    EXPECT_FALSE(w.chkLocked->isChecked());
    EXPECT_FALSE(w.chkMovement->isChecked());
    EXPECT_FALSE(w.chkHorses->isChecked());
    EXPECT_TRUE(w.mnuArabians->isChecked());
    // Terrain codes count from 1 while iconselect counts from 0, so button 0 checked above agrees
    // with code 1 here.
    EXPECT_EQ(w.SelectedTerrain, 1);
    EXPECT_EQ(w.SaveAsMode, 1);
    EXPECT_EQ(w.Timer1->interval(), 200);
    // isHidden() reads the widget's own hidden state, so the result does not depend on whether the
    // main window is shown.
    EXPECT_TRUE(w.txtClipboard->isHidden());
    EXPECT_EQ(h.state.ViewLeft, 0);
    EXPECT_EQ(h.state.ViewTop, 0);
    EXPECT_EQ(h.state.Busy, 0);
    EXPECT_EQ(h.state.RedrawAllowed, 0);

    const std::pair<QToolButton*, const char*> tips[] = {
        {w.cmdNew, "New Map"}, {w.cmdLoad, "Load Map"}, {w.cmdSave, "Save Map"}, {w.chkLocked, "Map Lock"},
        {w.chkMovement, "Movement point counter"}, {w.chkHorses, "Enable Horse Counter"},
        {w.cmdMPCommandClipboard, "Copy MP \"M\" command(s) to clipboard for pasting"},
        {w.cmdGotoxy, "Go to co-ords"}, {w.cmdGotoNote, "Go to note"}, {w.cmdGotoSettle, "Go to settlement"},
        {w.iconselect[6], "Heavy Forest"}, {w.iconselect[17], "City"}};
    for (const auto& [button, tip] : tips)
        EXPECT_EQ(Text(button->toolTip()), tip);
    EXPECT_EQ(Text(w.Label1->text()), "Co-odinates:");
    EXPECT_EQ(Text(w.Label8->text()), "City State:");
    EXPECT_EQ(Text(w.Label7->text()), "Number:");
}

TEST(MainWindowStartUp, MenuTree)
{
    MainWindowHarness h;
    ASSERT_TRUE(h.Start());
    frmMain& w = *h.window;
    // Flattens a menu to its captions in order, with "-" for a separator, so one comparison covers
    // wording, mnemonics, order and grouping.
    auto captions = [](QMenu* menu) {
        std::vector<std::string> out;
        for (QAction* a : menu->actions())
            out.push_back(a->isSeparator() ? "-" : a->text().toStdString());
        return out;
    };
    using V = std::vector<std::string>;
    // The parentheses around the braced list are needed: the preprocessor would otherwise split
    // the macro's arguments at the commas inside the braces.
    EXPECT_EQ(captions(w.mnuFile), (V{"&New", "&Import HTML", "&Batch Import HTML", "Import &VorneOR", "-", "&Open",
                                      "&Save", "Save &As", "&Merge Map", "-", "O&ptions", "E&xit"}));
    EXPECT_EQ(captions(w.mnuEdit), (V{"&Game Number", "&Lock Map", "&Unknowns to Water", "-", "Use &Arabians",
                                      "Use &Mules", "Use &Drafts", "Use &Flying", "-", "Movement &Counter"}));
    EXPECT_EQ(captions(w.mnuView), (V{"Goto &City", "Goto &Note", "&Goto X Y"}));
    EXPECT_EQ(captions(w.mnuInformation), (V{"&Map Statistics", "&Objects Database", "&Notes Database",
                                             "&Settlement Database", "&Dungeon Database", "-", "&Travel Agency"}));
    EXPECT_EQ(captions(w.mnuGraphics),
              (V{"VorneOR set", "Pelkoworld set", "VRX set 1", "VRX set 2", "-", "Custom Set"}));
    EXPECT_EQ(captions(w.mnuHelp), (V{"&About Orrelwick"}));
    EXPECT_EQ(Text(w.mnuFile->title()), "File");
    EXPECT_EQ(Text(w.mnuInformation->title()), "Information");
}

TEST(MainWindowStartUp, OffersOnlyTheGraphicsSetsThatArePresent)
{
    MainWindowHarness h;
    // The graphics and options must be on disk before Form_Load runs, so this test calls
    // MakeWindow and Form_Load itself after writing them.
    h.folder.WriteGraphics({"vrx_set2"});
    h.folder.WriteOptions("[Graphics Set]\nSet = vrx_set2\n");
    h.MakeWindow();
    ASSERT_TRUE(h.window->Form_Load());
    EXPECT_FALSE(h.window->mnuGraphicsVRX1->isEnabled());
    EXPECT_TRUE(h.window->mnuGraphicsVRX2->isEnabled());
    EXPECT_FALSE(h.window->mnuGraphicsVorneor->isEnabled());
    EXPECT_FALSE(h.window->mnuGraphicsPelko->isEnabled());
    EXPECT_FALSE(h.window->mnuGraphicsCustom->isEnabled());
    // The second argument of TileColour picks the graphics set, 1 being vrx_set2, so this shows
    // the tiles came from the set named in the options.
    EXPECT_EQ(h.window->Atlas().Image().pixel(16 * TerrainWater, 0), TileColour(TerrainWater, 1));
}

TEST(MainWindowStartUp, WithoutTheNoteMaskTheProgramEndsWithItsMessage)
{
    MainWindowHarness h;
    // All four sets are written and the false leaves out the note mask, so the mask is the one
    // thing that can stop the start.
    h.folder.WriteGraphics({"vrx_set1", "vrx_set2", "vorneor_set", "pelko_set"}, false);
    h.MakeWindow();
    EXPECT_FALSE(h.window->Form_Load());
    // Must stop the test on failure, because the checks below index the first message.
    ASSERT_EQ(h.prompts.messages.size(), 1u);
    EXPECT_EQ(h.prompts.messages[0].text,
              "Warning! The new 'note_m.gif' image was not found! Please place this new graphic into the "
              "'graphics\\' folder and re-run Orrelwick!");
    EXPECT_EQ(h.prompts.messages[0].title, "Orrelwick");
    EXPECT_EQ(h.prompts.messages[0].buttons, Buttons::Ok);
    // A start that is broken off must not leave an options file behind.
    EXPECT_FALSE(FileExists(h.folder.File("orrelwick.ini")));
}

// Runs one start per case with a fresh harness and checks the map, the restored view and the
// silence of the load. The view offsets are taken from the options only when the map was really
// loaded; otherwise both stay 0.
TEST(MainWindowStartUp, LoadsTheLastMapOnlyWhenAskedAndPresent)
{
    struct Case {
        const char* name;
        bool loadLastMap;
        bool filePresent;
        bool damaged;
        int savedLeft;
        bool expectLoaded;
        // ViewCols is known only after the window has started, so the table holds -1 here and the
        // loop works out the right-hand limit.
        int expectLeft;  // -1: 200 - ViewCols
    };
    const Case cases[] = {
        {"on, present, far right", true, true, false, 500, true, -1},
        {"on, present, negative", true, true, false, -3, true, 0},
        {"on, present, inside", true, true, false, 40, true, 40},
        {"off", false, true, false, 40, false, 0},
        {"on, missing", true, false, false, 40, false, 0},
        {"on, present but damaged", true, true, true, 40, false, 0},
    };
    for (const Case& c : cases) {
        MainWindowHarness h;
        const std::string mapPath = h.folder.File("last.tbm");
        if (c.filePresent) {
            MapData saved;
            saved.Terrain(3, 4) = TerrainWater;
            // SaveMapFile reports a failure through its result, so an empty result means the file
            // was written.
            ASSERT_FALSE(SaveMapFile(saved, mapPath).has_value());
            // Cutting the file short makes the load fail partway; the checks below then require an
            // untouched map, with no half-read sectors left in it.
            if (c.damaged)
                std::filesystem::resize_file(mapPath, 5000);  // ends in the sector block
        }
        h.folder.WriteOptions(std::string("[Misc]\nLMOL = ") + (c.loadLastMap ? "True" : "False") + "\nWMOL = " +
                              mapPath + "\nXLEFT = " + std::to_string(c.savedLeft) + "\nYTOP = 7\n");
        ASSERT_TRUE(h.Start()) << c.name;
        EXPECT_EQ(h.state.map->Terrain(3, 4), c.expectLoaded ? TerrainWater : TerrainUnknown) << c.name;
        const int expectLeft = c.expectLeft < 0 ? 200 - h.state.ViewCols : c.expectLeft;
        EXPECT_EQ(h.state.ViewLeft, expectLeft) << c.name;
        // YTOP is 7 in every case, so a top of 0 shows that the saved view is ignored when no map
        // was loaded.
        EXPECT_EQ(h.state.ViewTop, c.expectLoaded ? 7 : 0) << c.name;
        // The scroll bar must follow the corrected offset, not the raw value from the options
        // file.
        EXPECT_EQ(h.window->hscroll->value(), h.state.ViewLeft) << c.name;
        EXPECT_EQ(h.state.MapModified, 0) << c.name;
        EXPECT_FALSE(h.window->AboutWindow()->PleaseWaitVisible()) << c.name;
        EXPECT_TRUE(h.prompts.messages.empty()) << c.name;  // the start-up load fails silently
    }
}

TEST(MainWindowStartUp, SplashRefusesToCloseWhileTheLastMapLoads)
{
    MainWindowHarness h;
    ASSERT_TRUE(h.Start());
    frmAbout* splash = h.window->AboutWindow();
    ASSERT_NE(splash, nullptr);
    EXPECT_TRUE(splash->isVisible());
    EXPECT_EQ(Text(splash->windowTitle()), "About the Orrelwick");
    // Puts the splash by hand into the state it has during a load, since the real load is over
    // when Start returns.
    splash->SetPleaseWaitVisible(true);
    splash->Label2_Click();
    EXPECT_TRUE(splash->isVisible());
    splash->SetPleaseWaitVisible(false);
    // With the line hidden again a click closes the splash, so the refusal above came from the
    // waiting state alone.
    splash->Picture1_Click();
    EXPECT_FALSE(splash->isVisible());
}

// What the screen shows of a widget: its part of its window's image on the screen.
QImage OnScreen(const QWidget& widget)
{
    // Reads the pixels the screen really holds for the window. QWidget::grab() would paint the
    // widget afresh and so could not tell whether it had been painted yet.
    const QImage window = QGuiApplication::primaryScreen()->grabWindow(widget.window()->winId()).toImage();
    // The widget's position and size are used directly as image pixels, which fits a device pixel
    // ratio of 1.
    const QRect part(widget.mapTo(widget.window(), QPoint(0, 0)), widget.size());
    // Brings both images of a comparison to one format, so that a difference means different
    // colours and not different storage.
    return window.copy(part).convertToFormat(QImage::Format_RGB32);
}

// Watches the splash from inside the start-up through the event pump's hook, because the state of
// interest is gone when Start returns.
TEST(MainWindowStartUp, SplashIsPaintedBeforeTheLastMapLoadsAndKeepsItsLayout)
{
    MainWindowHarness h;
    const std::string mapPath = h.folder.File("last.tbm");
    MapData saved;
    saved.Terrain(3, 4) = TerrainWater;
    ASSERT_FALSE(SaveMapFile(saved, mapPath).has_value());
    h.folder.WriteOptions("[Misc]\nLMOL = True\nWMOL = " + mapPath + "\n");

    // The splash as the screen shows it when the events run just before the load.
    QImage lineShown, lineDrawn;
    QSize sizeBefore, sizeDuring;
    QRect nameBefore, nameDuring;
    // Sorts each run of the events into a phase: wait line hidden gives the "before" values, wait
    // line visible gives the "during" values. The hook may run several times in a phase, and the
    // last run's values remain.
    h.pump.onProcess = [&] {
        const frmAbout* splash = h.window->AboutWindow();
        // Once the water sector is in the map the load has happened, and later runs must not
        // overwrite what was recorded before it.
        if (h.state.map->Terrain(3, 4) != TerrainUnknown)
            return;
        if (!splash->PleaseWaitVisible()) {
            sizeBefore = splash->size();
            nameBefore = splash->Label4->geometry();
            return;
        }
        sizeDuring = splash->size();
        nameDuring = splash->Label4->geometry();
        lineShown = OnScreen(*splash->txtPleaseWait);
        lineDrawn = splash->txtPleaseWait->grab().toImage().convertToFormat(QImage::Format_RGB32);
    };
    ASSERT_TRUE(h.Start());
    // Shows that the map was really loaded; without a load the recorded phases would prove
    // nothing.
    ASSERT_EQ(h.state.map->Terrain(3, 4), TerrainWater);

    // Fails if the hook never saw the wait line. Both images would then be null and the comparison
    // below would pass without having tested anything.
    ASSERT_FALSE(lineDrawn.isNull());
    EXPECT_EQ(lineShown, lineDrawn);
    const frmAbout& splash = *h.window->AboutWindow();
    EXPECT_EQ(Text(splash.txtPleaseWait->text()), "Please wait... Pre-Loading Map...");
    // The label must be at least as wide as its text, or the message would be cut off.
    EXPECT_GE(splash.txtPleaseWait->width(),
              splash.txtPleaseWait->fontMetrics().horizontalAdvance(splash.txtPleaseWait->text()));
    // Showing and hiding the wait line must not resize the splash or move its other labels, so
    // before, during and after all have to agree.
    EXPECT_EQ(sizeDuring, sizeBefore);
    EXPECT_EQ(splash.size(), sizeBefore);
    EXPECT_EQ(nameDuring, nameBefore);
    EXPECT_EQ(splash.Label4->geometry(), nameBefore);
}

TEST(MainWindowStartUp, SplashStaysAboveTheMainWindowWithoutBeingDisabledWithIt)
{
    MainWindowHarness h;
    ASSERT_TRUE(h.Start());
    frmAbout& splash = *h.window->AboutWindow();
    // A widget has no window handle until its native window is created, so this guards the
    // dereference below.
    ASSERT_NE(splash.windowHandle(), nullptr);
    // The transient parent ties the two native windows together, which is what asks the window
    // system to keep the splash above its owner.
    EXPECT_EQ(splash.windowHandle()->transientParent(), h.window->windowHandle());
    const QPoint ownerCentre = h.window->frameGeometry().center();
    // The Manhattan length adds the horizontal and vertical distance, so 2 pixels across and 2
    // down still pass, leaving room for rounding and window frames.
    EXPECT_LE((splash.frameGeometry().center() - ownerCentre).manhattanLength(), 4);
    h.window->setEnabled(false);
    EXPECT_TRUE(splash.isEnabled());
    h.window->setEnabled(true);
}

TEST(MainWindowStartUp, TimerFlashesTheStatusTextOnce)
{
    MainWindowHarness h;
    ASSERT_TRUE(h.Start());
    // Calls the handler directly instead of waiting for the 200 ms interval; afterwards the timer
    // must be stopped, so the flash does not repeat.
    h.window->Timer1_Timer();
    EXPECT_FALSE(h.window->Timer1->isActive());
    EXPECT_TRUE(h.window->txtStatus->text().isEmpty());
}

// Starts with the vrx_set1 graphics and puts a water sector and a note in the top row. SetUp
// changes the map without drawing, so the view shows them only after a redraw.
class GraphicsSwitch : public ::testing::Test {
protected:
    MainWindowHarness h;
    void SetUp() override
    {
        ASSERT_TRUE(h.Start());
        h.state.ViewCols = 30;
        h.state.ViewRows = 21;
        h.state.map->Terrain(2, 1) = TerrainWater;
        h.state.map->SectorNote(3, 1) = "a note";
    }
    // Reads a pixel of sector x in row 1 while the view stands at the map's top left corner:
    // sector 2 with dx = 8 is read at 16 * 1 + 8 = 24.
    QRgb ViewPixel(int x, int dx, int dy) const { return h.View().pixel(16 * (x - 1) + dx, dy); }
};

TEST_F(GraphicsSwitch, SameSetWritesNothingAndDrawsNothing)
{
    h.window->mnuGraphicsVRX1_Click();
    // Starting the window writes no options file, so a file found here could only come from the
    // click.
    EXPECT_FALSE(FileExists(h.folder.File("orrelwick.ini")));
    // The water placed in SetUp is still missing from the view, which shows that no redraw took
    // place.
    EXPECT_NE(ViewPixel(2, 8, 8), TileColour(TerrainWater));
}

TEST_F(GraphicsSwitch, OtherSetIsSavedReloadedAndDrawn)
{
    // The order matters: the first case leaves the starting set and the last returns to it, so
    // every click is a real change and not the case that does nothing.
    const struct {
        void (frmMain::*handler)();
        const char* folder;
        // The set number that TileColour uses for this folder's tiles.
        int set;
    } cases[] = {{&frmMain::mnuGraphicsVRX2_Click, "vrx_set2", 1},
                 {&frmMain::mnuGraphicsVorneor_Click, "vorneor_set", 2},
                 {&frmMain::mnuGraphicsPelko_Click, "pelko_set", 3},
                 {&frmMain::mnuGraphicsVRX1_Click, "vrx_set1", 0}};
    for (const auto& c : cases) {
        (h.window.get()->*c.handler)();
        EXPECT_EQ(h.state.options.GraphicsSet, c.folder);
        // Including the line end makes the whole value match and also requires the file to use CR
        // LF line ends.
        EXPECT_NE(h.folder.ReadOptions().find(std::string("Set = ") + c.folder + "\r\n"), std::string::npos);
        EXPECT_EQ(h.window->Atlas().Image().pixel(16 * TerrainWater, 0), TileColour(TerrainWater, c.set));
        // Checks the view as well as the atlas, since reloading the tiles alone would leave the
        // old picture standing.
        EXPECT_EQ(ViewPixel(2, 8, 8), TileColour(TerrainWater, c.set)) << c.folder;
        EXPECT_EQ(ViewPixel(3, 3, 3), NoteSpriteColour) << c.folder;  // markers as before
        EXPECT_EQ(h.state.RedrawAllowed, 0);
    }
}

TEST_F(GraphicsSwitch, AnOptionsFileThatCannotBeWrittenIsReported)
{
    // A directory in the place of the options file makes the write fail whatever the user's
    // rights, and yields the "Is a directory" text expected below.
    ASSERT_TRUE(QDir().mkpath(QString::fromStdString(h.folder.File("orrelwick.ini"))));
    // The options are written before the tiles are reloaded: the old set is still in the atlas
    // when the failed write is reported.
    QRgb atlasWhenReported = 0;
    // Samples the atlas at the moment of the message, as by the end of the click the new tiles are
    // already loaded.
    h.prompts.onMessage = [&](const AskedMessage&) {
        atlasWhenReported = h.window->Atlas().Image().pixel(16 * TerrainWater, 0);
    };
    h.window->mnuGraphicsVRX2_Click();
    EXPECT_EQ(atlasWhenReported, TileColour(TerrainWater, 0));
    ASSERT_EQ(h.prompts.messages.size(), 1u);
    EXPECT_EQ(h.prompts.messages[0].text, "The options could not be saved to " + h.folder.File("orrelwick.ini")
                                              + ": Is a directory\r\nChanges to them last only until the program ends.");
    // The failed write does not stop the switch: the new set is kept in memory and drawn, and only
    // the file lacks it.
    EXPECT_EQ(h.state.options.GraphicsSet, "vrx_set2");
    EXPECT_EQ(ViewPixel(2, 8, 8), TileColour(TerrainWater, 1));
}

TEST(MainWindowNewMap, EmptiesTheMapKeepsTheViewAndTheWalk)
{
    MainWindowHarness h;
    ASSERT_TRUE(h.Start());
    // This reference is used again after NewMap, so NewMap has to empty the map in place;
    // replacing the object would leave the reference on the wrong one.
    MapData& map = *h.state.map;
    map.Terrain(5, 5) = TerrainCity;
    map.SectorNote(6, 6) = "note";
    map.GameNumber = 9;
    h.state.CurrentFile = "/tmp/x.tbm";
    h.state.MapModified = 1;
    h.state.ViewLeft = 10;
    // A walk from (7, 7) to (8, 7) and back, so the foot counts below are 2 for the first sector
    // and 1 for the second.
    h.state.PathX(0) = 7;
    h.state.PathY(0) = 7;
    h.state.PathX(1) = 8;
    h.state.PathY(1) = 7;
    h.state.PathX(2) = 7;
    h.state.PathY(2) = 7;
    h.state.FootCount(7, 7) = 2;
    h.state.FootCount(8, 7) = 1;
    h.window->NewMap();
    EXPECT_EQ(map.Terrain(5, 5), TerrainUnknown);
    EXPECT_TRUE(map.SectorNote(6, 6).empty());
    EXPECT_EQ(map.GameNumber, 0);
    EXPECT_TRUE(h.state.CurrentFile.empty());
    // The flag was 1 before the call and stays 1: emptying the map does not count as saving it.
    EXPECT_EQ(h.state.MapModified, 1);
    EXPECT_EQ(h.state.ViewLeft, 10);
    // The walk belongs to the program's state and not to the map, so its counts outlast the
    // emptied sectors.
    EXPECT_EQ(h.state.FootCount(7, 7), 2);
    EXPECT_EQ(h.state.FootCount(8, 7), 1);
    EXPECT_TRUE(h.window->txtStatus->text().isEmpty());
    // The pointer must be back to the plain arrow when NewMap returns.
    EXPECT_EQ(h.window->cursor().shape(), Qt::ArrowCursor);
    EXPECT_EQ(h.state.RedrawAllowed, 0);
}

} // namespace
} // namespace orrelwick::testing
