// Running out of memory in a load or a merge: either the whole file is taken over, or nothing.
#include "model/map_file.h"

#include "support/failing_allocations.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace orrelwick;
using orrelwick::testing::FailingAllocation;

namespace {

std::string Long(const std::string& text) { return text + " - a text too long to fit in place"; }

// Settlement 5 with long texts in every `shopStep`-th shop and every `slotStep`-th item slot,
// and a few more elsewhere, as a file holds them.
std::unique_ptr<MapData> FileMap(int shopStep, int slotStep)
{
    auto map = std::make_unique<MapData>();
    MapData& m = *map;
    m.GameNumber = 9;
    m.SettUsed(5) = 1;
    m.SettX(5) = 10;
    m.CityState(5) = Long("file state");
    for (int k = 0; k <= MaxShop; k += shopStep) {
        m.ShopName(5, k) = Long("file shop " + std::to_string(k));
        for (int slot = 1; slot <= MaxItemSlot; slot += slotStep) {
            m.ItemName(5, k, slot) = Long("file item");
            m.ItemCost(5, k, slot) = "12";
        }
    }
    m.Terrain(3, 1) = TerrainForest;
    m.SectorNote(3, 1) = Long("file note") + "@/@second line";
    m.SettlementName(4, 1) = Long("file town");
    m.DungeonName(2) = Long("file dungeon");
    m.DungeonLevels(2) = 4;
    m.DungeonRoomData(2, 3) = Long("file rooms");
    return map;
}

// The map the player has: some of the same fields hold texts of their own.
std::unique_ptr<MapData> PlayerMap()
{
    auto map = std::make_unique<MapData>();
    MapData& m = *map;
    m.GameNumber = 3;
    m.CityState(5) = "mine";
    m.ShopName(5, 20) = Long("my shop");
    m.ItemName(5, 30, 8) = "my item";
    m.SectorNote(3, 1) = "x";
    m.DungeonName(2) = "pit";
    m.DungeonLevels(2) = 1;
    return map;
}

// Every field that a fragment of settlement 5 or the sample fields of a whole file can change.
std::vector<std::string> Snapshot(const MapData& m)
{
    std::vector<std::string> fields = {std::to_string(m.GameNumber), std::to_string(m.SettUsed(5)),
                                       std::to_string(m.SettX(5)), m.CityState(5),
                                       std::to_string(m.Terrain(3, 1)), m.SectorNote(3, 1),
                                       m.SettlementName(4, 1), m.DungeonName(2),
                                       std::to_string(m.DungeonLevels(2)), m.DungeonRoomData(2, 3)};
    for (int k = 0; k <= MaxShop; ++k) {
        fields.push_back(m.ShopName(5, k));
        for (int slot = 1; slot <= MaxItemSlot; ++slot) {
            fields.push_back(m.ItemName(5, k, slot));
            fields.push_back(m.ItemNumber(5, k, slot));
            fields.push_back(m.ItemCost(5, k, slot));
        }
    }
    return fields;
}

// The lines of settlement 5 in a whole file's text.
std::string SettlementLines(const std::string& text)
{
    const long first = 160003 + 4 * (4 + (MaxShop + 1) * (1 + 3 * MaxItemSlot));
    const long count = 4 + (MaxShop + 1) * (1 + 3 * MaxItemSlot);
    std::size_t start = 0;
    for (long line = 1; line < first; ++line)
        start = text.find("\r\n", start) + 2;
    std::size_t end = start;
    for (long line = 0; line < count; ++line)
        end = text.find("\r\n", end) + 2;
    return text.substr(start, end - start);
}

struct Reading {
    const char* name;
    bool merge;
};

// Tries the reading with the first, the second, ... allocation failing, until one runs through
// without meeting the failure. Every try must end in the whole file taken over or in a failure
// that left the map exactly as it was.
template <typename Read>
void ExpectAllOrNothing(const Read& read)
{
    for (const Reading reading : {Reading{"load", false}, Reading{"merge", true}}) {
        SCOPED_TRACE(reading.name);
        std::unique_ptr<MapData> expected = PlayerMap();
        ASSERT_EQ(read(*expected, reading.merge), std::nullopt);
        const std::vector<std::string> whole = Snapshot(*expected);

        std::unique_ptr<MapData> map = PlayerMap();
        const std::vector<std::string> before = Snapshot(*map);
        for (long nth = 1;; ++nth) {
            MapFileStatus status;
            bool failed = false;
            {
                FailingAllocation failing(nth);
                EXPECT_NO_THROW(status = read(*map, reading.merge)) << "allocation " << nth;
                failed = failing.Happened();
            }
            if (!status) {
                // Done without the memory that failed (a part read on the caller's thread when
                // no thread could be had), or the failure was never reached.
                ASSERT_EQ(Snapshot(*map), whole) << "allocation " << nth;
                if (!failed) {
                    EXPECT_GT(nth, 3) << "the reading needs memory";
                    break;
                }
                map = PlayerMap();
                continue;
            }
            EXPECT_TRUE(failed);
            EXPECT_EQ(status->reason, "Cannot allocate memory") << "allocation " << nth;
            ASSERT_EQ(Snapshot(*map), before) << "allocation " << nth;
        }
    }
}

} // namespace

TEST(MapFileMemory, ARecordRunIsTakenOverWholeOrNotAtAll)
{
    const std::string lines = SettlementLines(MapFileText(*FileMap(10, 7)));
    MapFileFragment fragment;
    fragment.layout = LayoutOfHeader("\"v017\"");
    fragment.block = MapBlock::Settlements;
    fragment.first = 5;
    fragment.pieces = 3;
    ExpectAllOrNothing([&](MapData& map, bool merge) {
        fragment.merge = merge;
        return ReadMapFragment(map, lines, fragment);
    });
}

TEST(MapFileMemory, AWholeFileIsLoadedOrMergedWholeOrNotAtAll)
{
    // Fewer long texts: each try reads the whole file.
    const std::string text = MapFileText(*FileMap(55, MaxItemSlot));
    ExpectAllOrNothing([&](MapData& map, bool merge) { return merge ? MergeMapText(map, text) : LoadMapText(map, text); });
}
