// The rows of the settlement list and the searches of the go-to-settlement window.
#include "gazetteer/settlement_list.h"
#include "gazetteer/settlement_search.h"
#include "support/map_fixtures.h"
#include "support/param_names.h"

#include <gtest/gtest.h>

#include <ostream>

namespace orrelwick {
namespace {

namespace testing = orrelwick::testing;
using testing::PlaceSettlement;
using testing::PlaceShop;

// Checks how settlement records turn into list rows, and how typed text is resolved to a
// settlement. The tests fill a MapData through the Place helpers and then alter single fields, so
// a record can disagree with the sector it points to. The row tests compare whole rows and ask for
// a row's target by its number text. The two search tests share one fixture map and run over case
// tables, one for name prefixes and one for typed numbers.
TEST(SettlementRows, EverySettlementInUseByNumberWithItsShopsAndSector)
{
    MapData map;
    // The settlements are placed out of number order, so the expected rows also prove the sorting.
    PlaceSettlement(map, 12, 200, 1, "Kel");
    PlaceSettlement(map, 2, 5, 6, " Abbey ");
    PlaceSettlement(map, 160, 7, 8, "");
    PlaceSettlement(map, 40, 9, 9, "Gone");
    map.SettUsed(40) = 0;
    PlaceShop(map, 2, 0, "Inn");  // shop 0 counts
    PlaceShop(map, 2, 1, "   ");  // blanks only do not
    PlaceShop(map, 2, 110, "Smith");
    // The loop includes MaxShop itself and numbering starts at 0, so a full settlement has one
    // shop more than MaxShop: 111 here.
    for (int k = 0; k <= MaxShop; ++k)
        PlaceShop(map, 160, k, "Shop");

    // The cells are name, number, shop count, x and y. Settlement 2 counts Inn and Smith but not
    // the blank name, giving 2, and its own name keeps its outer blanks.
    EXPECT_EQ(SettlementRows(map), (std::vector<ListRow>{{" Abbey ", "2", "2", "5", "6"},
                                                          {"Kel", "12", "0", "200", "1"},
                                                          {"", "160", "111", "7", "8"}}));
}

TEST(SettlementRows, RecordsThatPointOffTheTablesGiveNoNameAndNoShops)
{
    MapData map;
    PlaceSettlement(map, 3, 10, 10, "Kel");
    PlaceShop(map, 3, 1, "Inn");
    // The name and the shop count take different routes: the row still reads Kel from sector
    // 10,10, but its shops become 0 although Inn was placed.
    map.SettAt(10, 10) = 250;  // its sector records a number beyond the tables
    PlaceSettlement(map, 4, 20, 20, "Moor");
    map.SettX(4) = 0;  // its sector is off the map
    // A name is stored at x 0 on purpose. Row 4 must still come out nameless, so the position has
    // to be checked before the name is read.
    map.SettlementName(0, 20) = "Nowhere";
    PlaceSettlement(map, 5, 30, 30, "Far");
    map.SettY(5) = 240;

    EXPECT_EQ(SettlementRows(map), (std::vector<ListRow>{{"Kel", "3", "0", "10", "10"},
                                                          {"", "4", "0", "0", "20"},
                                                          {"", "5", "0", "30", "240"}}));
    EXPECT_FALSE(SettlementRowTarget(map, "4"));
    EXPECT_FALSE(SettlementRowTarget(map, "5"));
    // Settlement 3 keeps a target because its own coordinates are on the map; the wrong number in
    // its sector does not matter here.
    ASSERT_TRUE(SettlementRowTarget(map, "3"));
    EXPECT_EQ(SettlementRowTarget(map, "3")->x, 10);
}

// Settlement 3 Greyford and 7 greenhill; 9 has a name but is not in use; 12 stands off the map.
class SettlementSearch : public ::testing::Test {
protected:
    MapData map;

    void SetUp() override
    {
        PlaceSettlement(map, 3, 30, 40, "Greyford");
        PlaceSettlement(map, 7, 1, 200, "greenhill");
        PlaceSettlement(map, 9, 50, 50, "Ashby");
        map.SettUsed(9) = 0;
        PlaceSettlement(map, 12, 60, 60, "Aaron");
        // The name was stored for sector 60,60. Moving x to 0 afterwards cuts the settlement off
        // from it.
        map.SettX(12) = 0;
    }
};

struct PrefixCase {
    const char* name;
    const char* typed;
    int found;  // 0: nothing matches
};

// GoogleTest finds this overload through the namespace of PrefixCase and uses it to show the
// parameter in failure messages.
void PrintTo(const PrefixCase& c, std::ostream* out) { *out << c.name << " \"" << c.typed << "\""; }

class NamePrefixTest : public SettlementSearch, public ::testing::WithParamInterface<PrefixCase> {};

TEST_P(NamePrefixTest, FindsTheLowestNumberWhoseNameBeginsSo)
{
    const std::optional<int> found = FirstSettlementNamed(map, GetParam().typed);
    // No match becomes 0, which works as a marker because settlement numbers start at 1.
    EXPECT_EQ(found.value_or(0), GetParam().found);
}

// "gre" fits both Greyford and greenhill, so the lower number 3 wins. The fourth letter of "GREE"
// rules out Greyford and leaves 7.
const PrefixCase prefixCases[] = {
    {"OneLetter", "g", 3},
    {"SharedBeginning", "gre", 3},
    {"OtherCase", "GREE", 7},
    {"WholeName", "greenhill", 7},
    {"NoSuchName", "greex", 0},
    {"LongerThanEveryName", "greyfordshire", 0},
    {"NotInUse", "ash", 9},      // names alone are searched
    {"OffTheMap", "aar", 0},     // a sector off the map has no name
    {"Empty", "", 3},            // the lowest settlement with a name
};

INSTANTIATE_TEST_SUITE_P(Names, NamePrefixTest, ::testing::ValuesIn(prefixCases), testing::CaseName<PrefixCase>);

struct TypedCase {
    const char* name;
    const char* typed;
    const char* shows;   // in the name box
    bool goes;           // Go centres the view
};

void PrintTo(const TypedCase& c, std::ostream* out) { *out << c.name << " \"" << c.typed << "\""; }

class TypedNumberTest : public SettlementSearch, public ::testing::WithParamInterface<TypedCase> {};

TEST_P(TypedNumberTest, ShowsTheNameAndGoesOnlyToASettlementInUse)
{
    const TypedCase& c = GetParam();
    // Name and target are checked apart because they follow different rules: 9 shows Ashby
    // although it is not in use, yet gives no target.
    EXPECT_EQ(NameOfTypedNumber(map, c.typed), c.shows);
    EXPECT_EQ(TypedNumberTarget(map, c.typed).has_value(), c.goes);
}

// Letters after a whole number are ignored, so "3abc" reads as 3, but "7.5" is refused outright
// instead of being cut to 7.
const TypedCase typedCases[] = {
    {"Number", "7", "greenhill", true},
    {"NumberThenLetters", "3abc", "Greyford", true},
    {"Blanks", " 3 ", "Greyford", true},
    {"Zero", "0", "", false},
    {"Above160", "161", "", false},
    {"Fraction", "7.5", "", false},
    {"Negative", "-3", "", false},
    {"Letters", "abc", "", false},
    {"Empty", "", "", false},
    {"NotInUse", "9", "Ashby", false},
    {"FreeNumber", "20", "", false},
    {"OffTheMap", "12", "", false},
};

INSTANTIATE_TEST_SUITE_P(Numbers, TypedNumberTest, ::testing::ValuesIn(typedCases), testing::CaseName<TypedCase>);

} // namespace
} // namespace orrelwick
