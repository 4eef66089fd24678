/*
 * Builds VorneOR record and name files in memory, imports them into a map and reads the map back.
 * A record file is a run of numbers: terrain runs until all 40,000 sectors are covered, two
 * skipped records, then settlement, shop and item records told apart by their range. Settlements
 * and shops first get a name number as placeholder text, and the name file then replaces the
 * placeholders list by list. Tests in the fixture share its one map across repeated imports unless
 * they replace it, so a second import runs over what the first one left.
 */
#include "import/vorneor_import.h"

#include "model/text_rules.h"

#include "support/map_fixtures.h"
#include "support/scripted_prompts.h"
#include "support/vorneor_files.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>

namespace orrelwick {
namespace {

using testing::CountingEventPump;
using testing::PlaceSettlement;
using testing::SectorsWithOtherTexts;
using testing::ScriptedPrompts;
using testing::VorneorNames;
using testing::VorneorNameFile;
using testing::VorneorRecordFile;
using testing::VorneorTerrainRun;

// Terrain records followed by more of them, so that the whole map is covered.
std::vector<int> TerrainThen(std::vector<int> first, int coveredByFirst, int restIndex = 0)
{
    // The map has 200 x 200 = 40,000 sectors. The caller must pass the exact number that `first`
    // covers, since a wrong count would end the terrain too early or too late and shift the
    // records after it.
    const std::vector<int> rest = VorneorTerrainRun(40000 - coveredByFirst, restIndex);
    first.insert(first.end(), rest.begin(), rest.end());
    return first;
}

// A settlement record at (x, y) with name number `nameId`.
std::vector<int> Settlement(int number, int x, int y, int nameId)
{
    // The number record comes last because it completes the settlement from the coordinates and
    // name number read before it. Settlement(7, 5, 10, 1) gives 2005, 2010, 1001, 3007.
    return {2000 + x, 2000 + y, 1000 + nameId, 3000 + number};
}

// Keeps the order of the parts, which carries meaning: shop and item records belong to the
// settlement record before them.
std::vector<int> Join(std::initializer_list<std::vector<int>> parts)
{
    std::vector<int> all;
    for (const auto& part : parts)
        all.insert(all.end(), part.begin(), part.end());
    return all;
}

// A name file with the given lists of settlement and shop names (no notes, no special items).
VorneorNames Lists(std::vector<std::string> settlements, std::vector<std::string> shops = {})
{
    // Name numbers count from 1, so the first entry of a list answers to record 1001 for
    // settlements and to 5001 for shops.
    VorneorNames names;
    names.settlements = std::move(settlements);
    names.shops = std::move(shops);
    return names;
}

// A note is x, y and text, with the coordinates given as text too, so that a test can write
// fractions, blanks or values off the map.
VorneorNames Notes(std::vector<testing::VorneorNote> notes, std::vector<std::string> settlements = {})
{
    VorneorNames names = Lists(std::move(settlements));
    names.notes = std::move(notes);
    return names;
}

// One map with scripted answers and a counting event pump. Every import of a test goes through the
// same host, so messages and counters add up until the test clears them.
class VorneorImport : public ::testing::Test {
protected:
    // Without `names` the importer gets no name file at all, which stands for one that could not
    // be opened.
    VorneorImportResult Import(const std::string& records, const std::optional<std::string>& names)
    {
        // The view points into the caller's string, which outlives the call, so nothing is copied.
        std::optional<std::string_view> nameFile;
        if (names)
            nameFile = *names;
        return ImportVorneorBytes(state, records, nameFile, host);
    }
    // For tests about settlements and names: the terrain is left to the default of
    // VorneorRecordFile.
    VorneorImportResult Import(const std::vector<int>& recordPart, const VorneorNames& names = {})
    {
        return Import(VorneorRecordFile(recordPart), VorneorNameFile(names));
    }

    // Looks up state.map on each call, so it stays right after a test puts a new map there.
    MapData& Map() { return *state.map; }

    AppState state;
    ScriptedPrompts prompts;
    CountingEventPump pump;
    // Goes up when the importer reports that it has opened the name file, so 0 shows that an
    // import ended before that step.
    int nameFileOpened = 0;
    // Declared last because it refers to the prompts and the pump and its callback to the counter;
    // they are built before it and destroyed after it.
    VorneorHost host{prompts, pump, [this] { ++nameFileOpened; }};
};

// A terrain record is the run length times 25 plus the terrain index: 5001 is 200 * 25 + 1, so 200
// sectors of index 1. The 250 sectors of Rough fill column 2 and then rows 1 to 50 of column 3,
// which puts the change to Open at (3, 51).
TEST_F(VorneorImport, TerrainRunsFillTheMapColumnByColumn)
{
    // One old note lies under the first run and one under the filler, to show that covering a
    // sector with terrain empties its note wherever the run came from.
    Map().SectorNote(1, 5) = "old note";
    Map().SectorNote(150, 150) = "old note";
    // 5001 is a whole column of Water; 0 and a negative record cover nothing; 250 sectors of
    // Rough run over into the next column.
    const auto terrain = TerrainThen({5001, 0, -30, 250 * 25 + 4}, 450, 2);
    ASSERT_TRUE(Import(VorneorRecordFile({}, terrain), VorneorNameFile({})).ok);

    EXPECT_EQ(Map().Terrain(1, 1), TerrainWater);
    EXPECT_EQ(Map().Terrain(1, 200), TerrainWater);
    EXPECT_EQ(Map().Terrain(2, 1), TerrainRough);
    EXPECT_EQ(Map().Terrain(3, 50), TerrainRough);
    EXPECT_EQ(Map().Terrain(3, 51), TerrainOpen);
    EXPECT_EQ(Map().Terrain(200, 200), TerrainOpen);
    EXPECT_EQ(Map().SectorNote(1, 5), "");
    EXPECT_EQ(Map().SectorNote(150, 150), "");
    EXPECT_GE(pump.calls, 200);  // events run at least once a column
    EXPECT_EQ(nameFileOpened, 1);
}

TEST_F(VorneorImport, TheRunBeyondTheLastSectorIsDroppedAndTheNextTwoRecordsSkipped)
{
    // The last run is 30 sectors long where 10 remain; the two records after it look like
    // settlements but are the two the reader skips.
    std::vector<int> values = VorneorTerrainRun(39990, 1);
    // 39,990 sectors end at (200, 190), so rows 191 to 200 of the last column take 10 sectors of
    // City and the other 20 have nowhere to go.
    values.push_back(30 * 25 + 17);
    // Read as settlement numbers, these two would mark settlements 5 and 6 as used. The checks for
    // 0 below show the skip, and settlement 7 shows that reading resumes right behind them.
    values.insert(values.end(), {3005, 3006});
    const auto recordPart = Settlement(7, 5, 10, 1);
    values.insert(values.end(), recordPart.begin(), recordPart.end());
    ASSERT_TRUE(Import(testing::VorneorRecordBytes(values), VorneorNameFile(Lists({"Town"}))).ok);

    EXPECT_EQ(Map().Terrain(200, 190), TerrainWater);
    EXPECT_EQ(Map().Terrain(200, 191), TerrainCity);
    EXPECT_EQ(Map().Terrain(200, 200), TerrainCity);
    EXPECT_EQ(Map().SettUsed(5), 0);
    EXPECT_EQ(Map().SettUsed(6), 0);
    EXPECT_EQ(Map().SettUsed(7), 1);
}

// Indexes 18 and 24 stand for no terrain. Each run covers one sector, which keeps its Hill but
// still loses its note and still counts towards the 40,000, so the filler begins at (1, 3).
TEST_F(VorneorImport, TerrainIndexWithoutATerrainKeepsTheSectorsTerrain)
{
    Map().Terrain(1, 1) = TerrainHill;
    Map().Terrain(1, 2) = TerrainHill;
    Map().SectorNote(1, 1) = "old note";
    const auto terrain = TerrainThen({1 * 25 + 18, 1 * 25 + 24}, 2);
    ASSERT_TRUE(Import(VorneorRecordFile({}, terrain), VorneorNameFile({})).ok);

    EXPECT_EQ(Map().Terrain(1, 1), TerrainHill);
    EXPECT_EQ(Map().Terrain(1, 2), TerrainHill);
    EXPECT_EQ(Map().SectorNote(1, 1), "");
    EXPECT_EQ(Map().Terrain(1, 3), TerrainUnknown);
}

TEST_F(VorneorImport, ShortRecordFileStopsWithWhatItHeld)
{
    // The longest case covers only rows 1 to 100 of column 1, so this is the first sector that
    // must stay untouched.
    Map().Terrain(1, 101) = TerrainHill;
    Map().SectorNote(50, 50) = "old note";
    struct Case {
        const char* name;
        std::string records;
    };
    const Case cases[] = {
        {"empty", ""},
        {"half a column", testing::VorneorRecordBytes({100 * 25 + 1})},
        {"a lone byte after the records", testing::VorneorRecordBytes({100 * 25 + 1}) + "x"},
    };
    // The cases share one map. The empty file writes nothing and the other two write the same 100
    // sectors, which is why the Water at (1, 100) is checked once after the loop.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The note would replace the old one at (50, 50) if the name file were read.
        const VorneorImportResult result = Import(c.records, VorneorNameFile(Notes({{"50", "50", "note"}})));
        EXPECT_FALSE(result.ok);
        EXPECT_EQ(result.error, "the record file ends before the terrain of all 40,000 sectors");
        EXPECT_EQ(Map().Terrain(1, 101), TerrainHill);
        EXPECT_EQ(Map().SectorNote(50, 50), "old note");  // the name file is not read
        EXPECT_EQ(nameFileOpened, 0);
    }
    EXPECT_EQ(Map().Terrain(1, 100), TerrainWater);
}

// Nothing in a coordinate record says which axis it is for; only the turn does. 2005 and 2010 give
// (5, 10), and the next two, 2020 and 2030, give (20, 30). The inner braces vanish in Join and
// have no effect on the turns.
TEST_F(VorneorImport, CoordinateRecordsTakeTurnsBetweenXAndY)
{
    const auto records = Join({{2005, 2010, 1001, 3007}, {2020}, {2030, 1002, 3008}});
    ASSERT_TRUE(Import(records, Lists({"Ironhold", "Brightwater"})).ok);

    EXPECT_EQ(Map().SettUsed(7), 1);
    EXPECT_EQ(Map().SettX(7), 5);
    EXPECT_EQ(Map().SettY(7), 10);
    EXPECT_EQ(Map().SettAt(5, 10), 7);
    EXPECT_EQ(Map().SettlementName(5, 10), "Ironhold");
    EXPECT_EQ(Map().SettX(8), 20);
    EXPECT_EQ(Map().SettY(8), 30);
    EXPECT_EQ(Map().SettlementName(20, 30), "Brightwater");
}

TEST_F(VorneorImport, SettlementNamesReplaceTheFirstMatchingPlaceholder)
{
    // Settlements 9 and 4 both show name number 2; 4 comes first by number. Name number 1
    // matches nobody and is dropped; the second "2" goes to settlement 9.
    const auto records = Join({Settlement(9, 1, 1, 2), Settlement(4, 2, 2, 2), Settlement(6, 3, 3, 5)});
    ASSERT_TRUE(Import(records, Lists({"One", "Two", "Three"})).ok);

    // The scan goes by settlement number and not by the order of the records, so settlement 4 wins
    // although 9 was read first.
    EXPECT_EQ(Map().SettlementName(2, 2), "Two");
    // A name is used up by its first match, so settlement 9 still shows its placeholder.
    // Settlement 6 shows "5", a number beyond the three names.
    EXPECT_EQ(Map().SettlementName(1, 1), "2");
    EXPECT_EQ(Map().SettlementName(3, 3), "5");
}

TEST_F(VorneorImport, SettlementNumberOver160WarnsAndFillsSettlement160)
{
    const auto records = Join({Settlement(170, 5, 10, 1), Settlement(0, 6, 6, 2)});
    ASSERT_TRUE(Import(records, Lists({"Far", "Zero"})).ok);

    // The one warning belongs to settlement 170; number 0 raises none.
    ASSERT_EQ(prompts.messages.size(), 1u);
    EXPECT_EQ(prompts.messages[0].text,
              "Warning! Import found a settlement with a number over 160.\r\n"
              "If more than 1 of these is found, then 1 settlement's info will over-write another's!");
    EXPECT_EQ(prompts.messages[0].buttons, Buttons::Ok);
    EXPECT_EQ(prompts.messages[0].title, "Orrelwick");
    EXPECT_EQ(Map().SettUsed(160), 1);
    EXPECT_EQ(Map().SettAt(5, 10), 160);
    EXPECT_EQ(Map().SettlementName(5, 10), "Far");
    // Settlement 0 is stored as used, yet the name "Zero" does not reach it.
    EXPECT_EQ(Map().SettlementName(6, 6), "Unknown");
    EXPECT_EQ(Map().SettUsed(0), 1);
}

TEST_F(VorneorImport, ManySettlementsOver160WarnOnceAndAreCountedAtTheEnd)
{
    // The first one fills settlement 160 as above; the others would land on it one over the
    // other, each with a warning of its own.
    std::vector<int> records = Join({Settlement(200, 5, 10, 1), {25, 5001, 150, -4}});
    // The numbers run from 161 to 460, all at x 6, each with a shop 26 and one item. None of this
    // may reach settlement 160, which already holds the first one.
    for (int i = 0; i < 1000; ++i)
        records = Join({records, Settlement(161 + i % 300, 6, 6 + i % 100, 2), {26, 150, -9}});
    records = Join({records, Settlement(12, 7, 7, 3)});
    // One name for each settlement record, found by name number.
    std::vector<std::string> settlements(1002, "Unused");
    // Only the entries that the records refer to by number matter here: 1 for settlement 200, 2
    // for the thousand skipped ones and 3 for settlement 12. The list is 1 + 1000 + 1 = 1002 long.
    settlements[0] = "First";
    settlements[1] = "Skipped";
    settlements[2] = "Twelve";
    std::vector<std::string> shops(1001, "Stand");
    shops.front() = "Stall";
    const VorneorImportResult result = Import(records, Lists(settlements, shops));
    ASSERT_TRUE(result.ok);

    ASSERT_EQ(prompts.MessageTexts().size(), 1u);
    EXPECT_TRUE(BeginsWith(prompts.messages[0].text, "Warning! Import found a settlement with a number over 160."));
    // 1001 settlements lie above 160. The first is stored and warned about, so the count holds the
    // other 1000.
    EXPECT_EQ(result.furtherOver160, 1000);
    EXPECT_EQ(VorneorSkippedMessage(result.furtherOver160), "1000 further settlements above 160 were skipped.");
    EXPECT_EQ(Map().SettlementName(5, 10), "First");
    EXPECT_EQ(Map().SettX(160), 5);
    EXPECT_EQ(Map().ShopName(160, 25), "Stall");
    EXPECT_EQ(Map().ItemCost(160, 25, 1), " 4");
    // Shop 26 came only with the skipped settlements, so an empty name shows that their shops were
    // dropped with them.
    EXPECT_EQ(Map().ShopName(160, 26), "");
    EXPECT_EQ(Map().SettAt(6, 6), 0);
    EXPECT_EQ(Map().SettlementName(7, 7), "Twelve") << "the names after them stay in step";

    // An import that fails still counts the ones it skipped.
    prompts.messages.clear();
    // The warning is once per import, not once per session: 170 warns again here, and 171 and 172
    // make the count of 2. With no name file the import then fails, after the records were read.
    const VorneorImportResult failed =
        Import(VorneorRecordFile(Join({Settlement(170, 5, 10, 1), Settlement(171, 5, 11, 1), Settlement(172, 5, 12, 1)})),
               std::nullopt);
    EXPECT_FALSE(failed.ok);
    EXPECT_EQ(prompts.MessageTexts().size(), 1u);
    EXPECT_EQ(failed.furtherOver160, 2);
}

TEST_F(VorneorImport, ShopNamesComeByNameNumberAndAShopWithoutOneKeepsA)
{
    Map().ShopName(1, 30) = "3 Feathers";  // an older shop, of a settlement not in use, whose name begins with 3
    // The placeholders become "3" for shop 25, "a" for shop 26, which has no name number, "1" for
    // shop 27 and "2" for shop 100.
    const auto records = Join({Settlement(2, 4, 4, 1), {25, 5003, 26, 27, 5001, 100, 5002}});
    ASSERT_TRUE(Import(records, Lists({"Town"}, {"Armoury", "Bakery", "Cutler", "Draper"})).ok);

    EXPECT_EQ(Map().ShopName(1, 30), "Cutler");  // settlement 1 comes first
    // Name 3, "Cutler", went to settlement 1, whose "3 Feathers" matches by its leading number. A
    // name is given out once, so this shop keeps its placeholder.
    EXPECT_EQ(Map().ShopName(2, 25), "3");
    EXPECT_EQ(Map().ShopName(2, 26), "a");
    EXPECT_EQ(Map().ShopName(2, 27), "Armoury");
    EXPECT_EQ(Map().ShopName(2, 100), "2");  // names reach shops 1 to 99 only
}

// Each name starts its scan again from the first shop and matches on the number the shop's text
// begins with at that moment, so a name just given can be taken for a placeholder.
TEST_F(VorneorImport, RenamedShopIsMetAgainUnderItsNewLeadingNumber)
{
    // Name number 1 is "2 Lanterns"; the scan for name number 2 then meets that shop again
    // before shop 21.
    const auto records = Join({Settlement(2, 4, 4, 1), {20, 5001, 21, 5002}});
    ASSERT_TRUE(Import(records, Lists({"Town"}, {"2 Lanterns", "Smithy"})).ok);

    EXPECT_EQ(Map().ShopName(2, 20), "Smithy");
    EXPECT_EQ(Map().ShopName(2, 21), "2");
}

TEST_F(VorneorImport, ItemRecordsGiveCodePriceAndNameFromTheItemTable)
{
    // A price record, the negative one, closes an item, so the list holds four: 150 at 40, 1000 at
    // 7, an emptied code at 32768 and 120 at 1. The second settlement has no name number of its
    // own and takes the one left by record 1000, which is 0.
    const auto records = Join({Settlement(3, 4, 4, 1), {25, 5001, 150, -40, 1000, -7, 200, 0, -32768, 120, -1},
                               {2009, 2009, 3004}});
    VorneorNames names = Lists({"Town", "Second"}, {"Shop"});
    names.items[1000] = "Last of the table";
    names.items[120] = "";
    ASSERT_TRUE(Import(records, names).ok);

    EXPECT_EQ(Map().ItemNumber(3, 25, 1), "150");
    EXPECT_EQ(Map().ItemCost(3, 25, 1), " 40");
    EXPECT_EQ(Map().ItemName(3, 25, 1), "Item 150");
    EXPECT_EQ(Map().ItemNumber(3, 25, 2), "1000");
    EXPECT_EQ(Map().ItemCost(3, 25, 2), " 7");
    EXPECT_EQ(Map().ItemName(3, 25, 2), "Last of the table");
    EXPECT_EQ(Map().ItemNumber(3, 25, 3), "");  // record 0 empties the code
    // -32768 is the lowest 16-bit value and its positive counterpart does not fit in 16 bits, so
    // the price must be worked out in a wider type.
    EXPECT_EQ(Map().ItemCost(3, 25, 3), " 32768");
    EXPECT_EQ(Map().ItemNumber(3, 25, 4), "120");
    EXPECT_EQ(Map().ItemName(3, 25, 4), "");  // an empty table entry names nothing
    EXPECT_EQ(state.ItemTable(1000), "Last of the table");
    EXPECT_EQ(Map().SettlementName(9, 9), "0");  // 1000 was a name number too
}

// The item table is applied to the whole map and not just to imported shops, but within limits:
// the settlement must be in use, the shop from 1 to 99, and the code equal as text, so "0150" is
// not 150.
TEST_F(VorneorImport, ItemTableNamesItemsOfSettlementsAlreadyThere)
{
    Map().SettUsed(50) = 1;
    Map().ItemNumber(50, 5, 20) = "150";
    Map().ItemNumber(50, 6, 1) = "0150";
    Map().ItemNumber(50, 100, 1) = "150";
    Map().ItemNumber(51, 5, 1) = "150";  // not in use
    ASSERT_TRUE(Import(std::vector<int>{}).ok);

    EXPECT_EQ(Map().ItemName(50, 5, 20), "Item 150");
    EXPECT_EQ(Map().ItemName(50, 6, 1), "");
    EXPECT_EQ(Map().ItemName(50, 100, 1), "");
    EXPECT_EQ(Map().ItemName(51, 5, 1), "");
}

// A 5000 record right after a shop number names the shop; after an item it picks from the special
// list. 5002 gives 311 the second entry, "Orb", over its table name, and the last 5001 gives 312
// "Wand" without renaming the shop.
TEST_F(VorneorImport, SpecialItemsTakeTheirNamesFromTheSpecialList)
{
    // After 311, -10, 5002 a further 5004 with no item code in between changes nothing.
    const auto records = Join({Settlement(3, 4, 4, 1), {25, 5001, 311, -10, 5002, 5004, 312, -20, 5001}});
    VorneorNames names = Lists({"Town"}, {"Shop"});
    names.specialItems = true;
    names.items[311] = "table name of 311";
    names.specials = {"Wand", "Orb"};
    ASSERT_TRUE(Import(records, names).ok);

    EXPECT_EQ(Map().ItemNumber(3, 25, 1), "311");
    EXPECT_EQ(Map().ItemName(3, 25, 1), "Orb");
    EXPECT_EQ(Map().ItemName(3, 25, 2), "Wand");
    EXPECT_EQ(Map().ShopName(3, 25), "Shop");
    EXPECT_EQ(Map().ItemNumber(3, 25, 3), "");
}

TEST_F(VorneorImport, ATwentyFirstItemIsDropped)
{
    std::vector<int> records = Join({Settlement(3, 4, 4, 1), {25, 5001}});
    // Items 21 and 22 carry code 311 where the others carry 310, so a surplus item written over
    // slot 20 would show in its code as well as in its price and name.
    for (int item = 1; item <= 22; ++item)
        records.insert(records.end(), {310 + (item > 20 ? 1 : 0), -item, 5000 + item});
    VorneorNames names = Lists({"Town"}, {"Shop"});
    names.specialItems = true;
    for (int j = 1; j <= 22; ++j)
        names.specials.push_back("Special " + std::to_string(j));
    ASSERT_TRUE(Import(records, names).ok);

    EXPECT_EQ(Map().ItemNumber(3, 25, 20), "310");
    EXPECT_EQ(Map().ItemCost(3, 25, 20), " 20");
    EXPECT_EQ(Map().ItemName(3, 25, 20), "Special 20");
}

TEST_F(VorneorImport, NotesAreSetUntilTheEntryWithX255)
{
    Map().SettUsed(1) = 1;
    // "7.4" and " 8" come out as 7 and 8. The coordinates 201 and 0 are off the map, and their
    // notes are dropped without failing the import.
    const VorneorNames names = Notes({{"3", "4", "Cave, deep\r\nsecond line"}, {"7.4", " 8", "rounded"}, {"201", "5", "off"},
                                      {"0", "5", "off"}});
    ASSERT_TRUE(Import(std::vector<int>{}, names).ok);
    EXPECT_EQ(Map().SectorNote(3, 4), "Cave, deep\r\nsecond line");
    EXPECT_EQ(Map().SectorNote(7, 8), "rounded");
    EXPECT_EQ(Map().SectorNote(0, 5), "");
    int notes = 0;
    // Both loops include 0, so a note stored in the unused row or column 0 would be counted too.
    for (int y = 0; y <= MapSide; ++y)
        for (int x = 0; x <= MapSide; ++x)
            notes += Map().SectorNote(x, y).empty() ? 0 : 1;
    EXPECT_EQ(notes, 2);  // the end entry (255, 255, "") sets none
}

TEST_F(VorneorImport, ResultNamesEverySectorWhoseTextsTheFilesSet)
{
    // Settlement 3 of the map shows name number 1 too, and comes first: the first name is its.
    // Settlement 8 comes twice; its first sector keeps its placeholder and gets a note.
    PlaceSettlement(Map(), 3, 90, 90, "1");
    Map().SectorNote(60, 60) = "emptied by the terrain";
    const auto records = Join({Settlement(7, 5, 10, 1), Settlement(8, 20, 30, 2), Settlement(8, 21, 30, 3)});
    // A full copy, since the import changes the map in place and the texts are compared
    // afterwards.
    const MapData before = Map();
    const VorneorImportResult result =
        Import(records, Notes({{"3", "4", "Cave"}, {"20", "30", "By the town"}}, {"One", "Two", "Three"}));
    ASSERT_TRUE(result.ok);

    std::set<std::pair<int, int>> changed;
    // Leaves out sectors such as (60, 60), where the note is now empty and the settlement name is
    // as before.
    for (const auto& [x, y] : SectorsWithOtherTexts(before, Map()))
        if (!(Map().SectorNote(x, y).empty() && before.SettlementName(x, y) == Map().SettlementName(x, y)))
            changed.emplace(x, y);  // not only a note the terrain emptied
    const std::set<std::pair<int, int>> expected = {{3, 4}, {5, 10}, {20, 30}, {21, 30}, {90, 90}};
    EXPECT_EQ(changed, expected);
    // A set, because order does not matter here and a sector such as (20, 30), which gets both a
    // placeholder and a note, may be listed more than once.
    const std::set<std::pair<int, int>> named(result.sectorTextsWritten.begin(), result.sectorTextsWritten.end());
    EXPECT_EQ(named, expected);
}

TEST_F(VorneorImport, FailuresKeepWhatWasImportedBefore)
{
    const auto records = Join({Settlement(7, 5, 10, 1)});
    const std::string whole = VorneorNameFile(Notes({{"3", "4", "kept"}}, {"Town"}));
    struct Case {
        const char* name;
        std::vector<int> records;
        std::optional<std::string> names;
        std::string error;
        std::string settlementName;
        std::string note;
    };
    // The expected values follow the order of reading: records, then notes, then names. A bad note
    // leaves the placeholder "1" but keeps the note before it, while the file cut in half has
    // already given both the note and "Town". A bad settlement coordinate ends the import before
    // any note is set.
    const Case cases[] = {
        {"missing name file", records, std::nullopt, "the name file could not be opened", "1", ""},
        {"name file ends early", records, whole.substr(0, whole.size() / 2), "the name file ends early", "Town", "kept"},
        {"note coordinate above 255", records, "3,4,\"kept\"\r\n300,1,\"bad\"\r\n",
         "a note has the coordinate \"300\", which is not 0 to 255", "1", "kept"},
        {"negative note coordinate", records, "3,4,\"kept\"\r\n-1,1,\"bad\"\r\n",
         "a note has the coordinate \"-1\", which is not 0 to 255", "1", "kept"},
        // The field is a single-byte text of the file; the message is UTF-8.
        {"note coordinate in letters", records, "3,4,\"kept\"\r\n300\xB5,1,\"bad\"\r\n",
         "a note has the coordinate \"300\xC2\xB5\", which is not 0 to 255", "1", "kept"},
        {"settlement coordinate above 255", Join({records, {2300, 2001, 3009}}), whole,
         "a settlement record has a coordinate above 255 (300, 1)", "1", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new map for each case, so that nothing left by the case before can pass for a result.
        state.map = std::make_unique<MapData>();
        const VorneorImportResult result = Import(VorneorRecordFile(c.records), c.names);
        EXPECT_FALSE(result.ok);
        EXPECT_EQ(result.error, c.error);
        EXPECT_EQ(Map().SettUsed(7), 1);
        EXPECT_EQ(Map().SettlementName(5, 10), c.settlementName);
        EXPECT_EQ(Map().SettUsed(9), 0);
        EXPECT_EQ(Map().SectorNote(3, 4), c.note);
    }
}

// A coordinate from 201 to 255 is off the map but no error; only one above 255 fails the import.
TEST_F(VorneorImport, SettlementOffTheMapKeepsNothingButStillCounts)
{
    // Settlement 8 stands at x 201: neither it nor its shop is stored, not even into
    // settlement 7 before it; its name and its shop's name are still read in their turn.
    const auto records = Join({Settlement(7, 5, 10, 1), {25, 5001, 150, -5}, Settlement(8, 201, 3, 2),
                               {25, 5002, 160, -6}, Settlement(9, 6, 6, 3), {30, 5003}});
    ASSERT_TRUE(Import(records, Lists({"Seven", "Eight", "Nine"}, {"S1", "S2", "S3"})).ok);

    EXPECT_EQ(Map().SettUsed(8), 0);
    EXPECT_EQ(Map().ShopName(7, 25), "S1");
    EXPECT_EQ(Map().ItemNumber(7, 25, 1), "150");
    // Item 160 would stand here if the shop of settlement 8 had been added to settlement 7.
    EXPECT_EQ(Map().ItemNumber(7, 25, 2), "");
    EXPECT_EQ(Map().SettlementName(6, 6), "Nine");
    EXPECT_EQ(Map().ShopName(9, 30), "S3");
}

TEST_F(VorneorImport, LeavesWhatTheFilesDoNotHold)
{
    Map().GameNumber = 12;
    Map().DungeonName(1) = "Crypt";
    Map().SettUsed(40) = 1;
    Map().SettX(40) = 90;
    Map().SettY(40) = 90;
    // A name that does not begin with a number is never taken for a placeholder, so "Town" cannot
    // land here.
    Map().SettlementName(90, 90) = "Oldtown";
    Map().ShopName(40, 3) = "Inn";
    state.CurrentFile = "/maps/mine.tbm";
    ASSERT_TRUE(Import(Settlement(7, 5, 10, 1), Lists({"Town"})).ok);

    EXPECT_EQ(Map().GameNumber, 12);
    EXPECT_EQ(Map().DungeonName(1), "Crypt");
    EXPECT_EQ(Map().SettlementName(90, 90), "Oldtown");
    EXPECT_EQ(Map().ShopName(40, 3), "Inn");
    EXPECT_EQ(state.CurrentFile, "/maps/mine.tbm");
}

TEST(VorneorFiles, NameFileSitsBesideTheRecordFile)
{
    EXPECT_EQ(VorneorNameFilePath("/maps/world.mp1"), "/maps/world.mp2");
    EXPECT_EQ(VorneorNameFilePath("/maps/world.MP1"), "/maps/world.mp2");

    AppState state;
    ScriptedPrompts prompts;
    CountingEventPump pump;
    // The callback for the opened name file may be left empty.
    VorneorHost host{prompts, pump, {}};
    const std::string folder = testing::VorneorTempFolder();
    const std::string records = VorneorRecordFile(Settlement(7, 5, 10, 1));
    const std::string names = VorneorNameFile(Lists({"Town"}));

    const std::string lower = testing::WriteVorneorFile(folder, "lower.mp1", records);
    testing::WriteVorneorFile(folder, "lower.mp2", names);
    EXPECT_TRUE(ImportVorneorMap(state, lower, host).ok);
    EXPECT_EQ(state.map->SettlementName(5, 10), "Town");

    state.map = std::make_unique<MapData>();
    // VorneorNameFilePath gives a lower-case ending even for .MP1, so where file names differ by
    // case the import has to find UPPER.MP2 by more than that path.
    const std::string upper = testing::WriteVorneorFile(folder, "UPPER.MP1", records);
    testing::WriteVorneorFile(folder, "UPPER.MP2", names);
    EXPECT_TRUE(ImportVorneorMap(state, upper, host).ok);
    EXPECT_EQ(state.map->SettlementName(5, 10), "Town");

    const std::string alone = testing::WriteVorneorFile(folder, "alone.mp1", records);
    const VorneorImportResult noNames = ImportVorneorMap(state, alone, host);
    EXPECT_FALSE(noNames.ok);
    EXPECT_EQ(noNames.error, "the name file " + folder + "/alone.mp2 could not be read (No such file or directory)");

    const VorneorImportResult noRecords = ImportVorneorMap(state, folder + "/absent.mp1", host);
    EXPECT_FALSE(noRecords.ok);
    EXPECT_EQ(noRecords.error, "the file could not be read (No such file or directory)");
    // A file far larger than any map of the kind is not read at all.
    std::filesystem::resize_file(testing::WriteVorneorFile(folder, "huge.mp1", ""), (std::uintmax_t{64} << 20) + 1);
    // 64 << 20 is 67,108,864 bytes, so the file is a single byte over the limit. Resizing sets the
    // length without writing the content.
    EXPECT_EQ(ImportVorneorMap(state, folder + "/huge.mp1", host).error,
              "the file could not be read (the file is over 64 MB, too large to be a VorneOR map)");
    EXPECT_EQ(VorneorFailureMessage("/maps/a.mp1", "the name file ends early"),
              "Could not import the VorneOR map /maps/a.mp1: the name file ends early");
    // Reached even when a check above fails, since EXPECT macros let the test go on.
    std::filesystem::remove_all(folder);
}

} // namespace
} // namespace orrelwick
