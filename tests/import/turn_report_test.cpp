/*
 * Checks the way from the bytes of a report to the finished map. The reader tests run ReportReader
 * and GrowingText alone on short strings, where line ends, quotes and the end of the text matter.
 * The import tests then read whole reports into an ImportBench and compare the map with what the
 * report says, also with single import options switched off. One test compares the map before and
 * after an import to see that the outcome names the changed records, and the last one checks the
 * arithmetic that places the view.
 */
#include "import/turn_report.h"
#include "import/turn_report_parser.h"
#include "import/turn_test_reports.h"
#include "model/whole_file.h"
#include "support/map_fixtures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <set>

using namespace orrelwick;
using namespace orrelwick::testing;

namespace {

const std::string Fixtures = ORRELWICK_TEST_DATA "/import/turn/";

// Each letter of reads makes one call on the reader, and expected holds one item for each call, in
// the same order.
struct ReadCase {
    const char* name;
    std::string bytes;
    const char* reads;  // L: a whole line, F: a field
    std::vector<std::string> expected;
};

// Expects every record (a sector or a shop) whose texts changed among those the outcome names.
void ExpectNamed(const std::set<std::pair<int, int>>& changed, const std::vector<std::pair<int, int>>& named)
{
    // Without a change the comparison below would pass for any outcome, so a case that alters no
    // text counts as an error.
    EXPECT_FALSE(changed.empty());
    // set_difference needs both ranges sorted, which the sets provide; a record named twice counts
    // once.
    const std::set<std::pair<int, int>> names(named.begin(), named.end());
    std::vector<std::pair<int, int>> unnamed;
    // The check goes one way: a changed record that is not named is an error, but a named record
    // whose texts stayed the same is accepted.
    std::set_difference(changed.begin(), changed.end(), names.begin(), names.end(), std::back_inserter(unnamed));
    // The extra parentheses keep the comma of the pair type from splitting the macro's arguments.
    EXPECT_EQ(unnamed, (std::vector<std::pair<int, int>>{}));
}

} // namespace

TEST(TurnReportReader, ReadsLinesAndFieldsAsTheReportIsWritten)
{
    const ReadCase cases[] = {
        {"CR LF, CR alone and LF alone end a line", "a\r\nb\rc\nd", "LLLL", {"a", "b", "c", "d"}},
        {"an empty line is an empty item", "a\r\n\r\nb", "LLL", {"a", "", "b"}},
        {"fields end at commas and line ends", "a, b ,c\r\nd", "FFFF", {"a", "b ", "c", "d"}},
        {"a quoted field keeps its commas", "\"x, y\" , z\r\n", "FF", {"x, y", "z"}},
        {"a quoted field may span lines", "\"x\r\ny\"\r\nz", "FF", {"x\r\ny", "z"}},
        {"empty lines between fields are passed over", "a\r\n\r\n   \r\nb", "FF", {"a", "b"}},
        {"a field at a line end uses it up", "a\r\nb,c\r\nd", "FLFL", {"a", "b,c", "d", ""}},
        {"a field after a comma keeps the rest of the line", "a,b c\r\nd", "FLL", {"a", "b c", "d"}},
        {"blanks before a field go", "   a", "F", {"a"}},
        {"long items end at the same characters",
         std::string(16, 'a') + "," + std::string(20, 'b') + "\r" + std::string(15, 'c') + "\r\nd", "FFLL",
         {std::string(16, 'a'), std::string(20, 'b'), std::string(15, 'c'), "d"}},
        {"a long line keeps its commas", std::string(20, 'x') + "," + std::string(20, 'y') + "\nz", "LL",
         {std::string(20, 'x') + "," + std::string(20, 'y'), "z"}},
    };
    for (const ReadCase& c : cases) {
        turn_report::ReportReader reader(c.bytes);
        std::vector<std::string> items;
        // The try stands around the whole loop, so the first end of the report stops the remaining
        // reads. If that comes too early, the list is too short or ends in the marker, and the
        // comparison fails.
        try {
            for (const char* r = c.reads; *r; ++r)
                items.emplace_back(*r == 'L' ? reader.ReadLine() : reader.ReadField());
        } catch (const turn_report::EndOfReport&) {
            items.emplace_back("<end>");
        }
        // An empty last expectation also accepts the end of the report. In the FLFL case the reads
        // give a, then b,c, then d, and the fourth finds nothing left.
        if (c.expected.back().empty() && items.back() == "<end>")
            items.back() = "";
        EXPECT_EQ(items, c.expected) << c.name;
    }
}

TEST(TurnReportReader, CountsLinesAndMeetsTheEnd)
{
    turn_report::ReportReader reader("a\r\n\"b\r\nc\"\n\nd");
    reader.ReadLine();
    EXPECT_EQ(reader.LineNumber(), 1);
    reader.ReadField();
    EXPECT_EQ(reader.LineNumber(), 2);
    EXPECT_EQ(reader.ReadField(), "d");
    EXPECT_EQ(reader.LineNumber(), 5);
    EXPECT_TRUE(reader.AtEnd());
    // The end is met again by every further read, by line or by field, and not just by the first
    // one after the last item.
    EXPECT_THROW(reader.ReadLine(), turn_report::EndOfReport);
    EXPECT_THROW(reader.ReadField(), turn_report::EndOfReport);
}

TEST(TurnReportReader, GrowingTextFindsMarkersAcrossAppends)
{
    turn_report::GrowingText text;
    // The marker is split between two appends and is asked for in between, so an earlier no must
    // not hide a match that lies across the seam. Assign and Clear must also drop what was found
    // in the old text.
    text.Append("Initial expl");
    EXPECT_FALSE(text.Contains("Initial explorations"));
    text.Append("orations");
    EXPECT_TRUE(text.Contains("Initial explorations"));
    text.Assign("nothing here");
    EXPECT_FALSE(text.Contains("Initial explorations"));
    text.Clear();
    text.Append("x@y");
    EXPECT_TRUE(text.Contains("@"));
}

TEST(TurnReport, HeadingLayoutReportFillsTheMap)
{
    ImportBench bench;
    const TurnImportOutcome outcome = ImportTurnFile(bench.state, Fixtures + "heading_layout.htm", false, bench.host);
    // The streamed text is evaluated only when the assertion fails, which is when failure holds a
    // value, so the dereference is valid there.
    ASSERT_FALSE(outcome.failure) << outcome.failure->what;
    EXPECT_TRUE(outcome.mapSeen);
    EXPECT_FALSE(outcome.importAborted);
    EXPECT_EQ(outcome.originX, 40);
    EXPECT_EQ(outcome.originY, 50);
    EXPECT_TRUE(bench.prompts.messages.empty());
    EXPECT_GT(bench.pump.calls, 0);

    MapData& map = bench.Map();
    EXPECT_EQ(map.GameNumber, 7);

    // The window: the sky picture is no cell, Blank skips a column, an unknown text does not.
    EXPECT_EQ(map.Terrain(40, 50), TerrainWater);
    EXPECT_EQ(map.Terrain(41, 50), TerrainField);
    EXPECT_EQ(map.Terrain(42, 50), TerrainUnknown);
    EXPECT_EQ(map.Terrain(43, 50), TerrainHill);
    EXPECT_EQ(map.Terrain(40, 51), TerrainVillage);
    EXPECT_EQ(map.Terrain(41, 51), TerrainMarsh);
    EXPECT_EQ(map.Terrain(42, 51), TerrainUnknown);

    // The settlement at the party's village cell, its name as the heading gives it.
    EXPECT_EQ(map.SettlementName(40, 51), "Brightwater ");
    // The sector and the record must agree in both directions: sector (40, 51) leads to number 12,
    // and number 12 leads back to 40 and 51.
    EXPECT_EQ(map.SettAt(40, 51), 12);
    EXPECT_EQ(map.SettUsed(12), 1);
    EXPECT_EQ(map.SettX(12), 40);
    EXPECT_EQ(map.SettY(12), 51);
    EXPECT_EQ(map.SectorNote(40, 51), "Wolf (3) @ 12gp; Bear (5) @ 30gp.");

    // Shops: the three item forms, the 5-and-blank line as an item, the officials as shop 0,
    // a three-digit header as shop 0 without officials (not taken).
    struct Slot {
        int shop, slot;
        const char *name, *number, *cost;
    };
    const Slot slots[] = {
        {12, 1, "Rope ", "101", "15"},
        {12, 2, "Lantern ", "102", "8"},
        {12, 3, "Torch", "103", "2"},
        {12, 4, "5 gp deposit required", "0", "0"},
        {12, 5, "", "", ""},
        {55, 1, "Chain mail ", "201", "120"},
        {4, 1, "Horseshoe ", "301", "3"},
        {0, 1, " Slay the wolf", "0", "50"},
        {0, 2, " Find the ring", "0", "0"},
    };
    for (const Slot& s : slots) {
        EXPECT_EQ(map.ItemName(12, s.shop, s.slot), s.name) << s.shop << "/" << s.slot;
        EXPECT_EQ(map.ItemNumber(12, s.shop, s.slot), s.number) << s.shop << "/" << s.slot;
        EXPECT_EQ(map.ItemCost(12, s.shop, s.slot), s.cost) << s.shop << "/" << s.slot;
    }
    EXPECT_EQ(map.ShopName(12, 12), "General Store");
    EXPECT_EQ(map.ShopName(12, 55), "Armourer");
    EXPECT_EQ(map.ShopName(12, 4), "Smith");
    EXPECT_EQ(map.ShopName(12, 0), "Village Elders");
    EXPECT_EQ(map.ShopName(12, 1), "");

    // The explorers' dungeon 1 west and 4 south of the party, the scouts' 2 east and 3 north.
    EXPECT_EQ(map.SectorNote(39, 55), "DUNGEON: Sunken Crypt.  3+ levels.");
    // Rows grow to the south. From the party at (40, 51), 1 west and 4 south gives (39, 55), and 2
    // east and 3 north gives (42, 48).
    EXPECT_EQ(map.SectorNote(42, 48), "DUNGEON: Old Mine.  1 level.");
    EXPECT_EQ(map.DungeonName(1), "Sunken Crypt");
    // The plus sign of "3+ levels" stays in the sector note only; the entry stores a plain 3.
    EXPECT_EQ(map.DungeonLevels(1), 3);
    // The dungeon map of level 2 goes to the scouts' entry and raises its levels.
    EXPECT_EQ(map.DungeonName(2), "Old Mine");
    EXPECT_EQ(map.DungeonLevels(2), 2);
    // Rows keep their own widths: the first still has its three blanks at the end while the next
    // has none, and each row ends in CR LF.
    EXPECT_EQ(map.DungeonLevelMap(2, 2), "#####   \r\n#..D#\r\n#####\r\n");
    EXPECT_EQ(map.DungeonRoomData(2, 2),
              "#   U/D  TYPE\r\n1   D    stone stairs\r\n2   U    wooden ladder up\r\n"
              "Stairs to the surface are near room 1 and lead out\r\n");
    // The dungeon map joined the entry of the same name, so no third entry was opened.
    EXPECT_EQ(map.DungeonName(3), "");
}

TEST(TurnReport, TableLayoutReportOverTheMapEdgeWritesOnlyTheMap)
{
    ImportBench bench;
    const TurnImportOutcome outcome = ImportTurnFile(bench.state, Fixtures + "table_layout.htm", false, bench.host);
    ASSERT_FALSE(outcome.failure) << outcome.failure->what;
    // The window starts close to the far corner, so only columns 198 to 200 and rows 199 and 200
    // are looked at below.
    EXPECT_EQ(outcome.originX, 198);
    EXPECT_EQ(outcome.originY, 199);

    MapData& map = bench.Map();
    EXPECT_EQ(map.Terrain(198, 199), TerrainRoad);
    EXPECT_EQ(map.Terrain(199, 199), TerrainTown);
    EXPECT_EQ(map.Terrain(200, 199), TerrainDesert);
    EXPECT_EQ(map.Terrain(198, 200), TerrainJungle);
    EXPECT_EQ(map.Terrain(0, 0), 0);  // index 0 stays out of the map

    EXPECT_EQ(map.SettlementName(199, 199), "Irongate ");
    EXPECT_EQ(map.SettAt(199, 199), 45);
    EXPECT_EQ(map.SectorNote(199, 199), "");  // no hide prices in this report
    EXPECT_EQ(map.ShopName(45, 7), "Weaponsmith");
    EXPECT_EQ(map.ItemName(45, 7, 1), "Short sword ");
    EXPECT_EQ(map.ItemCost(45, 7, 1), "30");
    EXPECT_EQ(map.ItemName(45, 7, 2), "Long bow");
    EXPECT_EQ(map.ItemNumber(45, 7, 2), "502");
    EXPECT_EQ(map.ItemCost(45, 7, 2), "45");
    // No scouts or explorers: no note anywhere near the party, no dungeon entry.
    EXPECT_EQ(map.DungeonName(1), "");
}

TEST(TurnReport, MapSwitchOffKeepsTheTerrainButReadsTheWindow)
{
    ImportBench bench;
    bench.state.options.ImportMap = 0;
    const TurnImportOutcome outcome = ImportTurnFile(bench.state, Fixtures + "table_layout.htm", false, bench.host);
    // The window must be read even when its terrain is not stored, because the party's cell in it
    // tells where the settlement stands. That is why settlement 45 still lands at (199, 199).
    EXPECT_TRUE(outcome.mapSeen);
    EXPECT_EQ(bench.Map().Terrain(198, 199), TerrainUnknown);
    EXPECT_EQ(bench.Map().SettAt(199, 199), 45);
}

TEST(TurnReport, ShopsSwitchOffSkipsTheSettlement)
{
    ImportBench bench;
    bench.state.options.ImportShops = 0;
    ImportTurnFile(bench.state, Fixtures + "heading_layout.htm", false, bench.host);
    EXPECT_EQ(bench.Map().SettUsed(12), 0);
    EXPECT_EQ(bench.Map().ShopName(12, 12), "");
    // The notes come with the heading, so they go too; the dungeon map stays.
    EXPECT_EQ(bench.Map().SectorNote(42, 48), "");
    // Without the scouts' note there is no entry named Old Mine to join, so the dungeon map goes
    // to entry 200 and not to entry 2.
    EXPECT_EQ(bench.Map().DungeonName(200), "Old Mine");
}

TEST(TurnReport, OutcomeNamesEveryRecordWhoseTextsTheReportChanged)
{
    // The map holds settlement 12 elsewhere with an item of its baker, and the user lets the
    // report move it.
    const Lines moved = Lines{"We're in Brightwater.", "Hide prices: Wolf (3) @ 1gp. Thanks."}
        + TableMapWindow(10, 20, {"Open", "Party and Village"}) + SettlementHeading("VILLAGE OF BRIGHTWATER", 12)
        + Lines{ShopHeader("3", "BAKER", NamedItem("Bread", "11", "2 gp")), TableListEnd};
    // ReadWholeFile gives a result that tests false on success, and the bytes arrive through its
    // second argument.
    const auto fixture = [](const char* name) {
        std::string bytes;
        EXPECT_FALSE(ReadWholeFile(Fixtures + name, bytes, TurnReportBound));
        return bytes;
    };
    struct Case {
        const char* name;
        std::string report;
    };
    const Case cases[] = {
        {"heading layout: hide prices, dungeon notes", fixture("heading_layout.htm")},
        {"table layout", fixture("table_layout.htm")},
        {"a known settlement moved", Report(moved)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ImportBench bench;
        // Number 12 is already in use at (5, 5), so a report that brings it at another sector has
        // to ask. With Yes the old sector loses its name, which makes it a changed record as well
        // as the new one.
        PlaceSettlement(bench.Map(), 12, 5, 5, "Oldtown");
        PlaceItem(bench.Map(), 12, 3, 1, "Stale bread", "11", "1");
        bench.prompts.answers = {Answer::Yes};
        // Copied after the fixtures are placed and before the report is read, so each difference
        // found later comes from the import.
        const MapData before = bench.Map();
        const TurnImportOutcome outcome = bench.Read(c.report);
        ASSERT_FALSE(outcome.failure);
        ExpectNamed(SectorsWithOtherTexts(before, bench.Map()), outcome.sectorTextsWritten);
        ExpectNamed(ShopsWithOtherTexts(before, bench.Map()), outcome.shopsWritten);
    }
}

TEST(TurnReport, ViewOriginAfterAnImport)
{
    // The view starts at the position plus 5 minus half the view, with the half rounded down: 100
    // + 5 - 20 = 85 and 80 + 5 - 15 = 70. A result below 1 becomes 1. Near the far edge 195 + 5 -
    // 20 = 180 is held to 200 - 40 = 160, so that the view does not run past the map.
    struct Case {
        int x, y, cols, rows;
        ViewOrigin expected;
    };
    const Case cases[] = {
        {3, 3, 40, 30, {1, 1}},         // from -12 and -7: never the first column or row
        {195, 195, 40, 30, {160, 170}}, // the far edge
        {100, 80, 41, 31, {85, 70}},    // odd sizes round the half down
        {100, 100, 250, 250, {0, 0}},   // a view larger than the map starts at its first sector
    };
    for (const Case& c : cases) {
        const ViewOrigin view = ImportViewOrigin(c.x, c.y, c.cols, c.rows);
        EXPECT_EQ(view.left, c.expected.left) << c.x << "," << c.y;
        EXPECT_EQ(view.top, c.expected.top) << c.x << "," << c.y;
    }
}
