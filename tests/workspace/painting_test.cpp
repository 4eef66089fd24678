/*
 * Checks painting sectors and the lookups around it: markers, hit testing, handing a sector to an
 * editor and the status read-out. A paint changes the map and the state, may ask through the
 * scripted prompts, and returns what is left to draw or open. A settlement is stored twice, as a
 * number on its sector and as a record under that number, and many tests check that the two sides
 * stay in step. Answers must be queued before the paint, since questions are asked during the
 * call.
 */
#include "workspace/terrain_painting.h"

#include "support/scripted_prompts.h"

#include <gtest/gtest.h>

#include <deque>
#include <vector>

namespace orrelwick {
namespace {

using testing::ScriptedPrompts;

class PaintingTest : public ::testing::Test {
protected:
    AppState state;
    ScriptedPrompts prompts;
    // This reference is bound through the state, so it must be declared after it: members are
    // initialised in order of declaration.
    MapData& map = *state.map;

    // Writes both directions of the link: the sector names the number, and the record names the
    // sector and is marked as used. Tests that need a broken link set the fields themselves
    // instead.
    void PlaceSettlement(int n, int x, int y, int terrain, const char* name)
    {
        map.Terrain(x, y) = static_cast<std::uint8_t>(terrain);
        map.SettAt(x, y) = static_cast<std::uint8_t>(n);
        map.SettlementName(x, y) = name;
        map.SettUsed(n) = 1;
        map.SettX(n) = static_cast<std::uint8_t>(x);
        map.SettY(n) = static_cast<std::uint8_t>(y);
    }

    // Number n lands in column n of row 1, so sector (7, 1) holds settlement 7.
    void FillAllNumbers()
    {
        for (int n = 1; n <= MaxSettlement; ++n)
            PlaceSettlement(n, n, 1, TerrainVillage, "V");
    }
};

TEST_F(PaintingTest, OrdinaryTerrainOnOrdinaryTerrain)
{
    map.SectorNote(5, 7) = "a note";
    const PaintResult r = PaintSector(state, prompts, 5, 7, TerrainRoad);
    EXPECT_EQ(map.Terrain(5, 7), TerrainRoad);
    EXPECT_EQ(r.tile, TerrainRoad);
    // The tile alone is not enough for a road, so the result asks separately for road drawing. The
    // note survives the paint and supplies the marker.
    EXPECT_TRUE(r.drawRoads);
    EXPECT_EQ(r.marker, SectorMarker::Note);
    EXPECT_FALSE(r.openSettlementEditor);
    EXPECT_EQ(state.MapModified, 1);
    EXPECT_TRUE(prompts.messages.empty());
}

TEST_F(PaintingTest, NewSettlementTakesTheFirstFreeNumberAndHandsItOver)
{
    PlaceSettlement(1, 1, 1, TerrainTown, "One");
    const PaintResult r = PaintSector(state, prompts, 5, 7, TerrainVillage);
    // Number 1 is in use, so the search stops at 2. The state then carries that number and the
    // sector, which is how the settlement editor learns what to open.
    EXPECT_EQ(map.SettAt(5, 7), 2);
    EXPECT_EQ(map.SettlementName(5, 7), "Un-named");
    EXPECT_EQ(map.SettUsed(2), 1);
    EXPECT_EQ(map.SettX(2), 5);
    EXPECT_EQ(map.SettY(2), 7);
    EXPECT_EQ(r.tile, TerrainVillage);
    EXPECT_EQ(r.marker, SectorMarker::None);
    EXPECT_TRUE(r.openSettlementEditor);
    EXPECT_EQ(state.CurShop, 20);
    EXPECT_EQ(state.CurSett, 2);
    EXPECT_EQ(state.OrigSettNum, 2);
    EXPECT_EQ(state.CurX, 5);
    EXPECT_EQ(state.CurY, 7);
}

TEST_F(PaintingTest, DecliningTheOverwriteChangesOnlyTheModifiedFlag)
{
    PlaceSettlement(4, 5, 7, TerrainVillage, "Ham");
    prompts.answers = {Answer::No};
    const PaintResult r = PaintSector(state, prompts, 5, 7, TerrainWater);
    ASSERT_EQ(prompts.messages.size(), 1u);
    EXPECT_EQ(prompts.messages[0].text, "Are you sure you wish to overwrite this settlement ?");
    EXPECT_EQ(prompts.messages[0].title, "Sure?");
    EXPECT_EQ(prompts.messages[0].buttons, Buttons::YesNo);
    EXPECT_EQ(prompts.messages[0].icon, Icon::Stop);
    // A refused paint reports tile 0 and leaves both the sector and its record in place. The
    // modified flag is set all the same.
    EXPECT_EQ(r.tile, 0);
    EXPECT_EQ(map.Terrain(5, 7), TerrainVillage);
    EXPECT_EQ(map.SettUsed(4), 1);
    EXPECT_EQ(state.MapModified, 1);
}

TEST_F(PaintingTest, OrdinaryTerrainOverASettlementFreesItsNumberAndKeepsTheNote)
{
    PlaceSettlement(4, 5, 7, TerrainVillage, "Ham");
    map.CityState(4) = "Vorne";
    map.SectorNote(5, 7) = "DUNGEON: Pit. 2+ levels.";
    map.ShopName(4, 3) = "Smithy";
    prompts.answers = {Answer::Yes};
    const PaintResult r = PaintSector(state, prompts, 5, 7, TerrainWater);
    EXPECT_EQ(map.Terrain(5, 7), TerrainWater);
    EXPECT_EQ(map.SettAt(5, 7), 0);
    // Freeing a number clears the name, the record and the city state, but not the shops. A later
    // settlement with number 4 would therefore find "Smithy" still there.
    EXPECT_EQ(map.SettlementName(5, 7), "");
    EXPECT_EQ(map.SettUsed(4), 0);
    EXPECT_EQ(map.SettX(4), 0);
    EXPECT_EQ(map.CityState(4), "");
    EXPECT_EQ(map.ShopName(4, 3), "Smithy");  // shops stay with the number
    EXPECT_EQ(map.SectorNote(5, 7), "DUNGEON: Pit. 2+ levels.");
    EXPECT_EQ(r.marker, SectorMarker::Dungeon);
    EXPECT_FALSE(r.drawRoads);
    EXPECT_FALSE(r.openSettlementEditor);
}

TEST_F(PaintingTest, SettlementOverSettlementTakesTheLowestFreeNumber)
{
    FillAllNumbers();
    map.SettUsed(3) = 0;  // number 3 free
    // This has to follow the filling, which would otherwise put record 50 back at (50, 1).
    PlaceSettlement(50, 9, 9, TerrainVillage, "Fifty");
    map.CityState(50) = "Kept";
    prompts.answers = {Answer::Yes};
    const PaintResult r = PaintSector(state, prompts, 9, 9, TerrainTown);
    EXPECT_EQ(map.Terrain(9, 9), TerrainTown);
    // Number 50 is released by the overwrite and number 3 was already free, so the lower one is
    // taken.
    EXPECT_EQ(map.SettAt(9, 9), 3);
    EXPECT_EQ(map.SettlementName(9, 9), "Un-named");
    EXPECT_EQ(map.SettUsed(50), 0);
    // Unlike painting ordinary terrain, replacing one settlement with another leaves the old
    // number's city state alone.
    EXPECT_EQ(map.CityState(50), "Kept");
    EXPECT_TRUE(r.openSettlementEditor);
    EXPECT_EQ(state.CurSett, 3);
}

TEST_F(PaintingTest, SettlementOverSettlementCanReuseItsOwnNumber)
{
    FillAllNumbers();
    prompts.answers = {Answer::Yes};
    // All numbers are taken until the overwritten settlement gives up its own. The release must
    // therefore come before the search, or this paint would fail.
    const PaintResult r = PaintSector(state, prompts, 7, 1, TerrainCity);
    EXPECT_EQ(map.SettAt(7, 1), 7);
    EXPECT_EQ(map.Terrain(7, 1), TerrainCity);
    EXPECT_TRUE(r.openSettlementEditor);
}

TEST_F(PaintingTest, WithAll160NumbersTakenTheSectorKeepsWhatItHeld)
{
    const struct {
        const char* name;
        std::uint8_t terrain;
        std::uint8_t number;  // the sector's settlement number, none of them a record in use
        std::deque<Answer> answers;
    } cases[] = {
        {"a Marsh with a name", TerrainMarsh, 0, {}},
        {"a Village without a number", TerrainVillage, 0, {Answer::Yes}},
        {"a Road naming a number without a record", TerrainRoad, 200, {}},
    };
    FillAllNumbers();
    // Two cases carry number 0 on their sector. Treating that as a real settlement would release
    // record 0, so it is filled here and checked again below.
    map.SettUsed(0) = 1;  // the editors' working record
    map.SettX(0) = 9;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        map.Terrain(5, 7) = c.terrain;
        map.SettAt(5, 7) = c.number;
        map.SettlementName(5, 7) = "Old Mill";
        map.SectorNote(5, 7) = "a note";
        state.MapModified = 0;
        prompts.messages.clear();
        prompts.answers = c.answers;
        std::vector<int> tilesDrawn;
        std::vector<int> tilesWhenAsked;
        // The callback overwrites its copy at each question, so what remains is the list of tiles
        // drawn when the last message appeared. It refers to vectors of this pass and must be set
        // again in the next one.
        prompts.onMessage = [&](const orrelwick::testing::AskedMessage&) { tilesWhenAsked = tilesDrawn; };

        const PaintResult r =
            PaintSector(state, prompts, 5, 7, TerrainTown, [&](int tile) { tilesDrawn.push_back(tile); });
        // Calling back() on an empty vector is undefined, so the test stops here if nothing was
        // asked.
        ASSERT_FALSE(prompts.messages.empty());
        EXPECT_EQ(prompts.messages.back().text, "Already 160 Settlements in map, unable to add more.");
        EXPECT_EQ(prompts.messages.back().title, "Orrelwick");
        EXPECT_EQ(tilesWhenAsked, std::vector<int>{TerrainTown});  // the message stands over the painted tile
        EXPECT_EQ(map.Terrain(5, 7), c.terrain);
        EXPECT_EQ(map.SettlementName(5, 7), "Old Mill");
        EXPECT_EQ(map.SettAt(5, 7), c.number);
        EXPECT_EQ(map.SectorNote(5, 7), "a note");
        EXPECT_EQ(map.SettUsed(0), 1);
        EXPECT_EQ(map.SettX(0), 9);
        // The new tile was already drawn when the paint failed, so the caller is told to draw the
        // sector again from the unchanged map.
        EXPECT_TRUE(r.redrawSector);
        EXPECT_FALSE(r.openSettlementEditor);
        EXPECT_EQ(state.MapModified, 1);
    }
}

TEST_F(PaintingTest, SettlementNumbersWithoutARecordAreLeftAlone)
{
    // A map file can carry any byte as a sector's settlement number.
    map.Terrain(5, 7) = TerrainTown;
    // 200 lies beyond the 160 settlement records, so it must not be used as an index. Painting
    // ordinary terrain still resets the sector's number to 0.
    map.SettAt(5, 7) = 200;
    prompts.answers = {Answer::Yes};
    PaintSector(state, prompts, 5, 7, TerrainOpen);
    EXPECT_EQ(map.SettAt(5, 7), 0);
    EXPECT_EQ(map.Terrain(5, 7), TerrainOpen);
    map.Terrain(6, 7) = TerrainOpen;
    map.SettAt(6, 7) = 255;
    EXPECT_EQ(ReadoutFor(state, 6, 7).settlementNumber, "");
}

TEST(SectorMarkers, ByNoteAndExtraGraphics)
{
    struct Case {
        const char* note;
        bool extra;
        SectorMarker marker;
    };
    // The prefix must stand at the very start and in capitals: a leading space or small letters
    // leave a plain note marker. A note of only spaces counts as none, and without extra graphics
    // a dungeon is marked as an ordinary note.
    for (const Case& c : {Case{"", true, SectorMarker::None}, Case{"   ", true, SectorMarker::None},
                          Case{"DUNGEON: x", true, SectorMarker::Dungeon}, Case{"DUNGEON: x", false, SectorMarker::Note},
                          Case{"SPECIAL: y", true, SectorMarker::Special}, Case{" DUNGEON:", true, SectorMarker::Note},
                          Case{"dungeon: x", true, SectorMarker::Note}, Case{"plain", true, SectorMarker::Note}})
        EXPECT_EQ(MarkerFor(c.note, c.extra), c.marker) << "'" << c.note << "' " << c.extra;
}

TEST(HitTest, CellEdgesAndTheStripBeyondTheLastWholeCell)
{
    AppState state;
    state.ViewCols = 6;  // a view 100 pixels wide
    state.ViewRows = 4;
    state.ViewLeft = 10;
    state.ViewTop = 20;
    struct Case {
        int px, py;
        bool hit;
        int col, row;
    };
    // Cells are 16 pixels wide, so pixel 15 is still column 1 and 16 is column 2. Six columns end
    // at 95, which leaves 97 in the strip beyond them. -1 needs its own check, because integer
    // division would round it to 0 and hit column 1.
    for (const Case& c : {Case{0, 0, true, 1, 1}, Case{15, 15, true, 1, 1}, Case{16, 0, true, 2, 1},
                          Case{95, 63, true, 6, 4}, Case{97, 0, false, 0, 0}, Case{0, 64, false, 0, 0},
                          Case{-1, 0, false, 0, 0}}) {
        const auto cell = HitTest(state, c.px, c.py);
        ASSERT_EQ(cell.has_value(), c.hit) << c.px << "," << c.py;
        if (cell) {
            EXPECT_EQ(cell->col, c.col);
            EXPECT_EQ(cell->row, c.row);
            // Columns count from 1, so the view's left edge of 10 makes column 1 map sector 11.
            EXPECT_EQ(cell->x, 10 + c.col);
            EXPECT_EQ(cell->y, 20 + c.row);
        }
    }
}

TEST(EditorHandOver, NoteForOrdinaryTerrainSettlementEditorForSettlements)
{
    AppState state;
    state.map->Terrain(3, 4) = TerrainForest;
    EXPECT_EQ(HandOverToEditor(state, 3, 4), EditorWindow::Note);
    EXPECT_EQ(state.CurX, 3);
    EXPECT_EQ(state.CurY, 4);

    state.map->Terrain(8, 9) = TerrainCity;  // a settlement terrain without a number
    // The terrain alone chooses the editor. With no number on the sector, the settlement editor is
    // handed number 0.
    EXPECT_EQ(HandOverToEditor(state, 8, 9), EditorWindow::Settlement);
    EXPECT_EQ(state.CurSett, 0);
    EXPECT_EQ(state.OrigSettNum, 0);
    EXPECT_EQ(state.CurShop, 20);
    EXPECT_EQ(state.CurX, 8);
}

TEST(StatusReadout, SettlementBoxesOnlyForANumberInUse)
{
    AppState state;
    MapData& map = *state.map;
    map.Terrain(5, 6) = TerrainTown;
    map.SettAt(5, 6) = 12;
    map.SettlementName(5, 6) = " Hamlet ";
    map.SectorNote(5, 6) = "  note  ";
    map.CityState(12) = " Vorne ";
    state.CurrentMount = Arabians;

    SectorReadout r = ReadoutFor(state, 5, 6);
    EXPECT_EQ(r.x, "5");
    EXPECT_EQ(r.y, "6");
    EXPECT_EQ(r.note, "note");
    EXPECT_EQ(r.terrain, "Town");
    EXPECT_EQ(r.moveCost, "1");
    // The sector has both a number and a name, but the settlement boxes stay empty until the
    // record is marked as used. The other boxes do not depend on it.
    EXPECT_EQ(r.settlement, "");  // number 12 not in use
    EXPECT_EQ(r.settlementNumber, "");

    map.SettUsed(12) = 1;
    r = ReadoutFor(state, 5, 6);
    EXPECT_EQ(r.settlement, "Hamlet");
    EXPECT_EQ(r.settlementNumber, "12");
    EXPECT_EQ(r.cityState, "Vorne");

    map.Terrain(5, 6) = 99;  // no name for this code
    EXPECT_EQ(ReadoutFor(state, 5, 6).terrain, "");
}

TEST(UnknownsToWater, ConvertsOnlyUnknownAndCounts)
{
    MapData map;
    map.Terrain(1, 1) = TerrainForest;
    // The map has 200 by 200 sectors, and the forest is the one not converted. A second run finds
    // nothing and returns 0, which lets a caller tell whether the map changed.
    EXPECT_EQ(ConvertUnknownsToWater(map), 40000 - 1);
    EXPECT_EQ(map.Terrain(1, 1), TerrainForest);
    EXPECT_EQ(map.Terrain(200, 200), TerrainWater);
    EXPECT_EQ(map.Terrain(0, 0), 0);  // index 0 is not part of the map
    EXPECT_EQ(ConvertUnknownsToWater(map), 0);
}

} // namespace
} // namespace orrelwick
