// The rows of the object database: the three modes, the filters, the range messages and the
// fill that stops, on small maps.
#include "gazetteer/object_list.h"
#include "support/map_fixtures.h"
#include "support/param_names.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

namespace orrelwick {
namespace {

namespace testing = orrelwick::testing;
using testing::PlaceItem;
using testing::PlaceSettlement;
using testing::PlaceShop;

std::vector<std::string> Objects(const ObjectList& list)
{
    std::vector<std::string> objects;
    for (const ListRow& row : list.rows)
        objects.push_back(row[2].Str());
    return objects;
}

// Cities 3 and 7, town 30 and village 100, walked in that order. Object 12 is offered at 5 twice,
// at 9 and at 1; 40 at 0 and 2; object 0 (no number) at 3 and 4; 5000 only at two million; 77 at
// 10.5 and 11.
class ObjectMap : public ::testing::Test {
protected:
    MapData map;

    void SetUp() override
    {
        PlaceSettlement(map, 3, 10, 10, " Greyford ", TerrainCity);
        PlaceShop(map, 3, 1, " Smith ");
        PlaceItem(map, 3, 1, 1, "  Sword ", " 12 ", " 5 ");
        PlaceItem(map, 3, 1, 2, "Rope", "40", "0");
        PlaceItem(map, 3, 1, 3, "Lamp", "", "3");
        PlaceItem(map, 3, 1, 4, "Crown", "5000", "2000000");

        PlaceSettlement(map, 7, 20, 20, "Kel", TerrainCity);
        PlaceShop(map, 7, 2, "Market");
        PlaceItem(map, 7, 2, 1, "Blade", "12", "5");
        PlaceItem(map, 7, 2, 2, "Cord", "40", "2");
        PlaceItem(map, 7, 2, 3, "Lantern", "x", "4");
        PlaceItem(map, 7, 2, 4, "Bow", "77", "10.5");
        PlaceItem(map, 7, 2, 5, "Longbow", "77", "11");
        PlaceItem(map, 7, 2, 6, "  ", "12", "1");  // no name: not an item

        PlaceSettlement(map, 30, 30, 30, "Towne", TerrainTown);
        PlaceShop(map, 30, 0, "Hidden");  // shop 0 is never listed
        PlaceItem(map, 30, 0, 1, "Ghost", "12", "1");
        PlaceShop(map, 30, 4, "   ");  // no name: not a shop
        PlaceItem(map, 30, 4, 1, "Shade", "12", "1");
        PlaceShop(map, 30, 5, "Armoury");
        PlaceItem(map, 30, 5, 1, "Axe", "12", "9");

        PlaceSettlement(map, 100, 40, 40, "Vill");
        PlaceShop(map, 100, 1, "Stall");
        PlaceItem(map, 100, 1, 1, "Knife", "12", "1");
    }
};

TEST_F(ObjectMap, RowsShowTrimmedCellsWithNumberedSettlementAndShop)
{
    ObjectFilters filters;
    filters.mode = ListAllObjects;
    const ObjectList list = ObjectRows(map, filters);
    ASSERT_FALSE(list.rows.empty());
    EXPECT_EQ(list.rows[0], (ListRow{"Greyford (3)", "Smith (1)", "Sword", "12", "5"}));
    EXPECT_TRUE(list.messages.empty());
}

struct ModeCase {
    const char* name;
    ObjectListMode mode;
    bool zeroCost, oneOfEach, villages, towns, cities;
    std::vector<std::string> objects;
};

void PrintTo(const ModeCase& c, std::ostream* out) { *out << c.name; }

class ObjectModeTest : public ObjectMap, public ::testing::WithParamInterface<ModeCase> {};

TEST_P(ObjectModeTest, ListsTheseObjectsInWalkingOrder)
{
    const ModeCase& c = GetParam();
    ObjectFilters filters;
    filters.mode = c.mode;
    filters.zeroCost = c.zeroCost;
    filters.oneOfEach = c.oneOfEach;
    filters.villages = c.villages;
    filters.towns = c.towns;
    filters.cities = c.cities;
    EXPECT_EQ(Objects(ObjectRows(map, filters)), c.objects);
}

const ModeCase modeCases[] = {
    // The lowest price of each number; a price with a fraction records its rounded value, which
    // no offer then equals (77); number 0 starts at a minimum of 0 and is never the cheapest;
    // 5000 is offered only above 999,999 and still listed.
    {"CheapestOnce", ListCheapest, true, true, false, false, false, {"Crown", "Cord", "Knife"}},
    {"CheapestOnceWithoutVillages", ListCheapest, true, true, true, false, false, {"Sword", "Crown", "Cord"}},
    {"CheapestTiesWithoutVillages", ListCheapest, true, false, true, false, false, {"Sword", "Crown", "Blade", "Cord"}},
    // The highest price; number 0 competes like any other.
    {"DearestOnce", ListDearest, true, true, false, false, false, {"Crown", "Cord", "Lantern", "Longbow", "Axe"}},
    {"DearestOnceWithoutTowns", ListDearest, true, true, false, true, false, {"Sword", "Crown", "Cord", "Lantern", "Longbow"}},
    {"DearestTiesWithoutTowns", ListDearest, true, false, false, true, false,
     {"Sword", "Crown", "Blade", "Cord", "Lantern", "Longbow"}},
    {"DearestWithoutCities", ListDearest, true, true, false, false, true, {"Axe"}},
    // Every offer; once, the first row of a number priced above 0 holds the later ones back,
    // while a row priced 0 does not.
    {"AllOncePriced", ListAllObjects, true, true, false, false, false, {"Sword", "Lamp", "Crown", "Cord", "Bow"}},
    {"AllOnceWithZeroCost", ListAllObjects, false, true, false, false, false, {"Sword", "Rope", "Lamp", "Crown", "Cord", "Bow"}},
    {"AllEvery", ListAllObjects, false, false, false, false, false,
     {"Sword", "Rope", "Lamp", "Crown", "Blade", "Cord", "Lantern", "Bow", "Longbow", "Axe", "Knife"}},
    {"AllEveryWithoutEveryClass", ListAllObjects, false, false, true, true, true, {}},
};

INSTANTIATE_TEST_SUITE_P(Modes, ObjectModeTest, ::testing::ValuesIn(modeCases), testing::CaseName<ModeCase>);

TEST_F(ObjectMap, NumbersOutsideTheTablesAreToldOnceEachAndSkipped)
{
    PlaceShop(map, 7, 3, "Odd");
    PlaceItem(map, 7, 3, 1, "Relic", "10000", "3");
    PlaceItem(map, 7, 3, 2, "Shard", "9999.4", "0");
    PlaceItem(map, 7, 3, 3, "Splinter", "-0.4", "2");  // below 0 before it is rounded
    const std::string above = ObjectRangeMessage(7, 3, false);
    const std::string below = ObjectRangeMessage(7, 3, true);
    EXPECT_EQ(above, "Error in settlement #7, shop #3.\r\nObject # out of range - above 9999 - ignoring object. Please correct.");
    EXPECT_EQ(below, "Error in settlement #7, shop #3.\r\nObject # out of range - below 0 - ignoring object. Please correct.");
    EXPECT_EQ(FurtherObjectsSkippedMessage(1, false), "1 further objects above 9999 were skipped.");
    EXPECT_EQ(FurtherObjectsSkippedMessage(2, true), "2 further objects below 0 were skipped.");

    // The walk that records the prices meets what passes the zero-cost filter; the one that
    // lists the cheapest meets the priceless Shard too, but tells nothing of an item again.
    ObjectFilters filters;
    ObjectList list = ObjectRows(map, filters);
    EXPECT_EQ(list.messages, (std::vector<std::string>{above, below, FurtherObjectsSkippedMessage(1, false)}));
    EXPECT_EQ(Objects(list), (std::vector<std::string>{"Crown", "Cord", "Knife"}));

    filters.mode = ListAllObjects;
    filters.zeroCost = false;
    list = ObjectRows(map, filters);
    EXPECT_EQ(list.messages, (std::vector<std::string>{above, below, FurtherObjectsSkippedMessage(1, false)}));

    // Each fill tells its own.
    list = ObjectRows(map, filters);
    EXPECT_EQ(list.messages.size(), 3u);
}

// A map whose items all have number 10000: each fill tells the first item as it is and counts
// the others once, in every mode.
TEST(ObjectList, AFloodOfNumbersOutOfRangeIsToldOnceAndCounted)
{
    MapData map;
    for (int n = 1; n <= 3; ++n) {
        PlaceSettlement(map, n, n, 1, "Camp");
        for (int k = 1; k <= MaxShop; ++k) {
            PlaceShop(map, n, k, "Stall");
            for (int m = 1; m <= MaxItemSlot; ++m)
                PlaceItem(map, n, k, m, "Relic", "10000", m == 1 ? "0" : "5");
        }
    }
    const long items = 3L * MaxShop * MaxItemSlot;
    for (const ObjectListMode mode : {ListAllObjects, ListCheapest, ListDearest}) {
        ObjectFilters filters;
        filters.mode = mode;
        filters.zeroCost = mode != ListAllObjects;
        const ObjectList list = ObjectRows(map, filters);
        EXPECT_EQ(list.messages,
                  (std::vector<std::string>{ObjectRangeMessage(1, 1, false), FurtherObjectsSkippedMessage(items - 1, false)}))
            << mode;
        EXPECT_TRUE(list.rows.empty());
    }
}

// A price beyond the 32-bit tables is recorded at their limit and compared as read; the fill
// goes on to the end.
TEST_F(ObjectMap, APriceBeyond32BitsIsRecordedAtTheLimitAndTheFillGoesOn)
{
    PlaceItem(map, 7, 2, 6, "Throne", "88", "3000000000");
    PlaceItem(map, 7, 2, 7, "Seat", "88", "2147483647");
    PlaceItem(map, 7, 2, 8, "Relic", "10000", "3");  // met after the huge price: still told
    ObjectFilters filters;
    filters.mode = ListAllObjects;
    ObjectList list = ObjectRows(map, filters);
    EXPECT_EQ(Objects(list), (std::vector<std::string>{"Sword", "Lamp", "Crown", "Cord", "Bow", "Throne"}));
    EXPECT_EQ(list.messages, (std::vector<std::string>{ObjectRangeMessage(7, 2, false)}));

    // Both record 2147483647, which only the Seat's price equals.
    for (const ObjectListMode mode : {ListCheapest, ListDearest}) {
        filters.mode = mode;
        list = ObjectRows(map, filters);
        const std::vector<std::string> objects = Objects(list);
        EXPECT_NE(std::find(objects.begin(), objects.end(), "Seat"), objects.end()) << mode;
        EXPECT_EQ(std::find(objects.begin(), objects.end(), "Throne"), objects.end()) << mode;
    }
}

TEST_F(ObjectMap, SettlementsWhoseRecordsPointOffTheTablesAreLeftOut)
{
    // Kel's sector records a settlement number beyond the tables; Vill's sector is off the map
    // (a name at column 0 of the sector table is no name); Towne stands beyond column 200.
    map.SettAt(20, 20) = 200;
    map.SettX(100) = 0;
    map.SettlementName(0, 40) = "Nowhere";
    map.SettX(30) = 230;
    ObjectFilters filters;
    filters.mode = ListAllObjects;
    filters.oneOfEach = false;
    EXPECT_EQ(Objects(ObjectRows(map, filters)), (std::vector<std::string>{"Sword", "Lamp", "Crown"}));
}

TEST(ObjectList, AFullListKeepsEveryCellInItsRow)
{
    // More rows than a 16-bit count holds.
    MapData map;
    for (int n = 1; n <= 20; ++n) {
        PlaceSettlement(map, n, n, n, "Place" + std::to_string(n), TerrainCity);
        for (int k = 1; k <= MaxShop; ++k) {
            PlaceShop(map, n, k, "Shop" + std::to_string(k));
            for (int m = 1; m <= MaxItemSlot; ++m)
                PlaceItem(map, n, k, m, "Item" + std::to_string(m), std::to_string(m), std::to_string(k));
        }
    }
    ObjectFilters filters;
    filters.mode = ListAllObjects;
    filters.oneOfEach = false;
    const ObjectList list = ObjectRows(map, filters);
    ASSERT_EQ(list.rows.size(), 20u * MaxShop * MaxItemSlot);
    EXPECT_EQ(list.rows[40000], (ListRow{"Place19 (19)", "Shop21 (21)", "Item1", "1", "21"}));
    EXPECT_EQ(list.rows.back(), (ListRow{"Place20 (20)", "Shop110 (110)", "Item20", "20", "110"}));
}

struct TargetCase {
    const char* name;
    const char* label;
    bool found;
    int x, y;
};

void PrintTo(const TargetCase& c, std::ostream* out) { *out << c.name << " \"" << c.label << "\""; }

class ObjectTargetTest : public ::testing::TestWithParam<TargetCase> {};

TEST_P(ObjectTargetTest, GoesToTheNumberAfterTheLastParenthesis)
{
    MapData map;
    PlaceSettlement(map, 12, 15, 25, "Camp (300)");
    PlaceSettlement(map, 5, 195, 3, "Fort (-2)");
    map.SettlementName(50, 50) = "Ruin";  // settlement 9 recorded there, not in use
    map.SettX(9) = 50;
    map.SettY(9) = 50;
    const TargetCase& c = GetParam();
    const std::optional<Sector> target = ObjectRowTarget(map, c.label);
    ASSERT_EQ(target.has_value(), c.found);
    if (c.found) {
        EXPECT_EQ(target->x, c.x);
        EXPECT_EQ(target->y, c.y);
    }
}

const TargetCase targetCases[] = {
    {"NameWithANumberAbove160", "Camp (300) (12)", true, 15, 25},
    {"NameWithANegativeNumber", "Fort (-2) (5)", true, 195, 3},
    {"Above160", "Camp (300)", false, 0, 0},
    {"Negative", "Fort (-2)", false, 0, 0},
    {"Fraction", "Camp (12.5)", false, 0, 0},
    {"NotInUse", "Ruin (9)", false, 0, 0},
    {"NoNumber", "Camp (x)", false, 0, 0},
    {"NoParenthesis", "Camp", false, 0, 0},
};

INSTANTIATE_TEST_SUITE_P(Labels, ObjectTargetTest, ::testing::ValuesIn(targetCases), testing::CaseName<TargetCase>);

} // namespace
} // namespace orrelwick
