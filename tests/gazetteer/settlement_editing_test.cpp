// The settlement editor's computations: list rows, packing of item slots, the clipboard text,
// the proposed shop numbers, renumbering and the shop dialog's number.
#include "gazetteer/settlement_editing.h"
#include "support/map_fixtures.h"
#include "support/param_names.h"

#include <gtest/gtest.h>

#include <ostream>

namespace orrelwick {
namespace {

using testing::PlaceItem;
using testing::PlaceSettlement;

// Padding for the expected columns. The count must not be negative, as the cast would turn it into
// an enormous length.
std::string Blanks(int count) { return std::string(static_cast<std::size_t>(count), ' '); }

TEST(ShopRows, NamedShopsInNumberOrderWithTrimmedNames)
{
    MapData map;
    // Filled out of order, so that the rows show the order of the numbers and not that of the
    // entries. Shops 0 and 110 are the two ends of the range.
    map.ShopName(4, 110) = "Guild";
    map.ShopName(4, 0) = "  Inn ";
    map.ShopName(4, 7) = "   ";  // blanks only: no shop
    map.ShopName(4, 20) = "Smithy";
    map.ShopName(5, 3) = "Elsewhere";
    EXPECT_EQ(ShopRows(map, 4), (std::vector<ListRow>{{"0", "Inn"}, {"20", "Smithy"}, {"110", "Guild"}}));
    // Goes the other way, from the first column of a row back to the shop's number.
    EXPECT_EQ(ShopOfRow("110"), 110);
    EXPECT_EQ(ShopOfRow("0"), 0);
}

TEST(ListedShop, ShopZeroWhenItHasANameElseTwenty)
{
    MapData map;
    EXPECT_EQ(ListedShop(map, 4), 20);
    // A name of blanks counts as none here, so the answer stays 20.
    map.ShopName(4, 0) = "   ";
    EXPECT_EQ(ListedShop(map, 4), 20);
    map.ShopName(4, 0) = "Inn";
    EXPECT_EQ(ListedShop(map, 4), 0);
}

TEST(FreeShopNumber, LowestExactlyEmptyFromTwentyToNinetyNine)
{
    MapData map;
    // A name below 20 has no influence on the proposal.
    map.ShopName(4, 5) = "Low";
    EXPECT_EQ(FreeShopNumber(map, 4), 20);
    map.ShopName(4, 20) = "Smithy";
    map.ShopName(4, 21) = " ";  // blanks count as taken
    EXPECT_EQ(FreeShopNumber(map, 4), 22);
    // Takes the whole range, both ends included. Shop 100 is left empty to show that the search
    // does not go past 99.
    for (int k = 20; k <= 99; ++k)
        map.ShopName(4, k) = "Taken";
    map.ShopName(4, 100) = "";
    EXPECT_EQ(FreeShopNumber(map, 4), 20);  // none free: 20 again, with its name
}

TEST(PackItems, MovesTheKeptItemsUpAndDropsBlankNames)
{
    MapData map;
    // The kept items are in slots 2, 5 and 9 and must end in 1, 2 and 3. Slot 1 starts empty, so
    // even the first item has to move.
    PlaceItem(map, 4, 20, 2, " Sword ", " 12 ", " 100 ");
    PlaceItem(map, 4, 20, 3, "   ", "99", "5");  // a blank name goes with its number and cost
    PlaceItem(map, 4, 20, 5, "Axe", "7", "40");
    PlaceItem(map, 4, 20, 9, "Bow", "", "");
    PlaceItem(map, 4, 21, 1, "Other shop", "1", "1");

    EXPECT_EQ(PackItems(map, 4, 20), 3);
    // Kept exactly as stored, in their order.
    EXPECT_EQ(map.ItemName(4, 20, 1), " Sword ");
    EXPECT_EQ(map.ItemNumber(4, 20, 1), " 12 ");
    EXPECT_EQ(map.ItemCost(4, 20, 1), " 100 ");
    EXPECT_EQ(map.ItemName(4, 20, 2), "Axe");
    EXPECT_EQ(map.ItemName(4, 20, 3), "Bow");
    // The slots behind the packed items must be empty in all three texts; otherwise slots 5 and 9
    // would show their items a second time. The slot number is added to a failure.
    for (int m = 4; m <= 20; ++m) {
        EXPECT_EQ(map.ItemName(4, 20, m), "") << m;
        EXPECT_EQ(map.ItemNumber(4, 20, m), "") << m;
        EXPECT_EQ(map.ItemCost(4, 20, m), "") << m;
    }
    EXPECT_EQ(map.ItemName(4, 21, 1), "Other shop");

    // The rows trim the name and the number but show the cost as stored, hence " 100 " with its
    // blanks. A missing number still gets its parentheses.
    EXPECT_EQ(ItemRows(map, 4, 20, 3),
              (std::vector<ListRow>{{"Sword (12)", " 100 "}, {"Axe (7)", "40"}, {"Bow ()", ""}}));
    EXPECT_EQ(PackItems(map, 4, 20), 3);  // packing again changes nothing
    EXPECT_EQ(PackItems(map, 4, 30), 0);
}

TEST(ShopListText, SmithyWithTwoItems)
{
    MapData map;
    map.ShopName(4, 5) = "Smithy";
    PlaceItem(map, 4, 5, 1, "Sword", "12", "100");
    PlaceItem(map, 4, 5, 2, "Axe", "7", "40");
    // The padding depends on the name alone: "Sword" has 5 characters and 18 blanks, "Axe" 3 and
    // 20, both 23, with the number in parentheses not counted. The shop's name fills 27 in the
    // same way, "Smithy" with 6 and 21. The second item's line starts with 30 blanks in place of
    // the shop.
    EXPECT_EQ(ShopListText(map, 4), "5 Smithy" + Blanks(21) + "Sword (12)" + Blanks(18) + "100\r\n" + Blanks(30)
                                         + "Axe (7)" + Blanks(20) + "40\r\n");
}

TEST(ShopListText, ColumnsForShortLongAndEmptyShops)
{
    MapData map;
    map.ShopName(4, 0) = " Inn ";                                        // no items: a line of its own
    map.ShopName(4, 9) = "   ";                                          // no name: not written
    PlaceItem(map, 4, 9, 1, "Hidden", "1", "1");
    map.ShopName(4, 20) = "The Very Long Name Of A Shop";                // 28 characters: no padding
    PlaceItem(map, 4, 20, 1, " A Quite Long Item Name Here ", " 3 ", " 9 ");  // 25 characters trimmed
    map.ShopName(4, 110) = "Guild";
    PlaceItem(map, 4, 110, 2, "Map", "1234", "5");                      // slot 2 starts a line of its own
    // Names longer than their columns are written whole and without a blank after them, so the
    // next text follows at once. The names, the number and the cost appear trimmed.
    EXPECT_EQ(ShopListText(map, 4), "0 Inn\r\n"
                                    "20 The Very Long Name Of A ShopA Quite Long Item Name Here (3)9\r\n"
                                    "110 Guild"
                                        + Blanks(30) + "Map (1234)" + Blanks(20) + "5\r\n");
    EXPECT_EQ(ShopListText(map, 5), "");
}

TEST(DeleteShopQuestion, NumberWithALeadingBlankAndTheNameAsStored)
{
    // The extra blank before the number stands in the place of a sign. The name is not trimmed, so
    // "Inn " leaves two blanks before "and".
    EXPECT_EQ(DeleteShopQuestion(7, "Inn "), "Really delete shop  7: Inn  and all objects?");
    EXPECT_EQ(DeleteShopQuestion(0, ""), "Really delete shop  0:  and all objects?");
    // A message is UTF-8; the name is a single-byte text of the map.
    EXPECT_EQ(DeleteShopQuestion(3, "Caf\xE9"), "Really delete shop  3: Caf\xC3\xA9 and all objects?");
}

TEST(EditedSettlementNumber, ANumberBeyondTheRecordsIsNone)
{
    MapData map;
    // 160 is the last number with a record and 161 the first without, so the pair fixes the limit
    // exactly.
    map.SettAt(3, 4) = 160;
    EXPECT_EQ(EditedSettlementNumber(map, 3, 4), 160);
    map.SettAt(3, 4) = 161;
    EXPECT_EQ(EditedSettlementNumber(map, 3, 4), 0);
    map.SettAt(3, 4) = 255;
    EXPECT_EQ(EditedSettlementNumber(map, 3, 4), 0);
}

// ----- renumbering ---------------------------------------------------------------------------

// Settlement 4 "Kel" on (10, 10) with a City State, settlement 6 in use elsewhere, and a
// settlement sector without a number on (30, 30).
class RenumberTest : public ::testing::Test {
protected:
    // Must be declared before map, which refers to the map it owns.
    AppState state;
    MapData& map = *state.map;

    void SetUp() override
    {
        PlaceSettlement(map, 4, 10, 10, "Kel");
        map.CityState(4) = "Vorne";
        PlaceSettlement(map, 6, 20, 20, "Moor");
        map.Terrain(30, 30) = TerrainTown;
    }

    // Sets OrigSettNum to the sector's present number before each check, so a test can make
    // several changes in a row. A test of a number that differs from the records has to call
    // CheckSettlementNumber itself.
    NumberCheck Check(int x, int y, std::string_view typed, NumberCheckTime time = NumberCheckTime::LeavingBox)
    {
        state.OrigSettNum = static_cast<std::int16_t>(map.SettAt(x, y));
        return CheckSettlementNumber(state, x, y, typed, time);
    }
};

struct RenumberCase {
    const char* name;
    bool numberless;  // on (30, 30) instead of settlement 4
    const char* typed;
    NumberCheckTime time;
    // An empty text means that the number was accepted.
    const char* message;
    int numberAfter;  // SettAt of the sector afterwards
};

void PrintTo(const RenumberCase& c, std::ostream* out) { *out << c.name << " \"" << c.typed << "\""; }

// Takes the map from RenumberTest and adds the parameter, so each row starts from a fresh copy of
// the same settlements.
class RenumberCases : public RenumberTest, public ::testing::WithParamInterface<RenumberCase> {};

constexpr auto Leaving = NumberCheckTime::LeavingBox;
constexpr auto Closing = NumberCheckTime::Closing;

// The range is tested before rounding: 160.5 would round to 160 but is refused. After that halves
// go to the even number, so 4.5 is the settlement's own 4 and 5.5 is the taken 6. The message
// quotes the text as typed, and the two times differ by a blank before the exclamation mark.
// Letters and an empty box read as 0, which takes the number away.
const RenumberCase renumberCases[] = {
    {"AboveTheRange", false, "161", Leaving, "Number out of range!", 4},
    {"Negative", false, "-1", Closing, "Number out of range!", 4},
    {"HalfAboveTheLast", false, "160.5", Leaving, "Number out of range!", 4},
    {"Unchanged", false, "4", Leaving, "", 4},
    {"RoundsToItsOwnNumber", false, "4.4", Leaving, "", 4},
    {"HalfToTheEvenOwnNumber", false, "4.5", Closing, "", 4},
    {"TakenWhenLeaving", false, "5.5", Leaving, "Settlement 5.5 already exists!", 4},
    {"TakenWhenClosing", false, "6", Closing, "Settlement 6 already exists !", 4},
    {"Free", false, "7", Leaving, "", 7},
    {"HalfToTheEvenFreeNumber", false, "8.5", Closing, "", 8},
    {"TheLast", false, "160", Leaving, "", 160},
    {"LettersTakeTheNumberAway", false, "abc", Leaving, "", 0},
    {"EmptyTakesTheNumberAway", false, "", Closing, "", 0},
    {"NumberlessStaysNumberless", true, "0.4", Leaving, "", 0},
    {"NumberlessTakenNumber", true, "4", Leaving, "Settlement 4 already exists!", 0},
    {"NumberlessGetsANumber", true, "9", Closing, "", 9},
};

TEST_P(RenumberCases, MessageAndNumber)
{
    const RenumberCase& c = GetParam();
    // Serves as both coordinates, since both sectors lie on the diagonal.
    const int x = c.numberless ? 30 : 10;
    const NumberCheck result = Check(x, x, c.typed, c.time);
    EXPECT_EQ(result.message, c.message);
    // The box is reset exactly when there is a message.
    EXPECT_EQ(result.resetBox, std::string(c.message) != "");
    EXPECT_EQ(map.SettAt(x, x), c.numberAfter);
    // The editor's own number must follow an accepted change, or the next check would compare with
    // the old one. After a refusal both stay as they were.
    EXPECT_EQ(state.OrigSettNum, c.numberAfter);
    const int before = c.numberless ? 0 : 4;
    // Typing the own number again does not mark the map as modified.
    EXPECT_EQ(state.MapModified, c.numberAfter != before ? 1 : 0);
    if (c.numberAfter != before) {
        if (c.numberAfter != 0) {
            EXPECT_EQ(map.SettUsed(c.numberAfter), 1);
            EXPECT_EQ(map.SettX(c.numberAfter), x);
            EXPECT_EQ(map.SettY(c.numberAfter), x);
            // The City State moves along with the number. A sector that had no number brings none.
            EXPECT_EQ(map.CityState(c.numberAfter), c.numberless ? "" : "Vorne");
        }
        // The record left behind is emptied. For a sector without a number this is record 0, which
        // must be empty as well.
        EXPECT_EQ(map.SettUsed(before), 0);
        EXPECT_EQ(map.SettX(before), 0);
        EXPECT_EQ(map.CityState(before), "");
    }
    EXPECT_EQ(map.SettUsed(0), 0);  // number 0 is never in use
    EXPECT_EQ(map.SettUsed(6), 1);
}

INSTANTIATE_TEST_SUITE_P(Typed, RenumberCases, ::testing::ValuesIn(renumberCases),
                         testing::CaseName<RenumberCase>);

TEST_F(RenumberTest, ShopsAndItemsMoveWithTheNumberAndReplaceWhatTheNewNumberHeld)
{
    map.ShopName(4, 5) = "Smithy";
    PlaceItem(map, 4, 5, 1, "Sword", "12", "100");
    // Number 7 is free but its shops still hold texts. The move has to replace the whole record:
    // shop 3 exists only in the old one, and slot 2 of shop 5 lies next to an item that is moved.
    map.ShopName(7, 3) = "Left behind";  // by a settlement that had number 7 before
    PlaceItem(map, 7, 3, 1, "Old", "1", "1");
    PlaceItem(map, 7, 5, 2, "Stale", "2", "2");

    EXPECT_EQ(Check(10, 10, "7").message, "");
    EXPECT_EQ(map.ShopName(7, 5), "Smithy");
    EXPECT_EQ(map.ItemName(7, 5, 1), "Sword");
    EXPECT_EQ(map.ItemCost(7, 5, 1), "100");
    EXPECT_EQ(map.ItemName(7, 5, 2), "");
    EXPECT_EQ(map.ShopName(7, 3), "");
    EXPECT_EQ(map.ItemName(7, 3, 1), "");
    // It is a move and not a copy, so number 4 keeps nothing.
    EXPECT_EQ(map.ShopName(4, 5), "");
    EXPECT_EQ(map.ItemName(4, 5, 1), "");
}

TEST_F(RenumberTest, NothingIsCarriedIntoNumberZero)
{
    map.ShopName(4, 5) = "Smithy";
    // Many sectors can have number 0, so its shops belong to no single settlement. Taking a number
    // away must neither add to them nor overwrite them, and the shops stay under 4.
    map.ShopName(0, 2) = "Shared by the sectors without a number";
    EXPECT_EQ(Check(10, 10, "0").message, "");
    EXPECT_EQ(map.SettAt(10, 10), 0);
    EXPECT_EQ(map.SettUsed(0), 0);
    EXPECT_EQ(map.ShopName(4, 5), "Smithy");
    EXPECT_EQ(map.ShopName(0, 5), "");
    EXPECT_EQ(map.ShopName(0, 2), "Shared by the sectors without a number");
}

TEST_F(RenumberTest, ANumberTakenAwayAndGivenBackFindsItsShopsAgain)
{
    map.ShopName(4, 5) = "Smithy";
    PlaceItem(map, 4, 5, 1, "Sword", "12", "100");
    // The shops remain under number 4 while no sector uses it, which is why giving the same number
    // back restores them.
    Check(10, 10, "0");
    EXPECT_EQ(Check(10, 10, "4").message, "");
    EXPECT_EQ(map.SettAt(10, 10), 4);
    EXPECT_EQ(map.ShopName(4, 5), "Smithy");
    EXPECT_EQ(map.ItemName(4, 5, 1), "Sword");
}

TEST_F(RenumberTest, ASectorWithoutANumberTakesTheShopsShownForIt)
{
    // The opposite direction: shops entered under number 0 go to the number given, replace its
    // stale ones and leave number 0 empty.
    map.ShopName(0, 2) = "Tavern";
    PlaceItem(map, 0, 2, 1, "Ale", "3", "1");
    map.ShopName(9, 8) = "Stale";
    EXPECT_EQ(Check(30, 30, "9").message, "");
    EXPECT_EQ(map.ShopName(9, 2), "Tavern");
    EXPECT_EQ(map.ItemName(9, 2, 1), "Ale");
    EXPECT_EQ(map.ShopName(9, 8), "");
    EXPECT_EQ(map.ShopName(0, 2), "");
}

TEST_F(RenumberTest, AStaleNumberBeyondTheRecordsCountsAsNone)
{
    map.SettAt(30, 30) = 255;
    // Set directly, because 255 has to reach the check as the editor's number. It counts as 0, so
    // typing 0 is no change and the sector keeps its 255.
    state.OrigSettNum = 255;
    EXPECT_EQ(CheckSettlementNumber(state, 30, 30, "0", Closing).message, "");
    EXPECT_EQ(map.SettAt(30, 30), 255);  // unchanged: 0 is what the editor already knows
    // The number in the sector gives no right to it: typing 255 is refused like any other number
    // above 160.
    EXPECT_EQ(CheckSettlementNumber(state, 30, 30, "255", Closing).message, "Number out of range!");
    EXPECT_EQ(CheckSettlementNumber(state, 30, 30, "3", Closing).message, "");
    EXPECT_EQ(map.SettAt(30, 30), 3);
    EXPECT_EQ(map.SettUsed(3), 1);
}

// ----- the shop dialog's number --------------------------------------------------------------

struct ShopNumberCase {
    const char* name;
    const char* typed;
    ShopNumberChoice::Kind kind;
    // When the number is out of range this is the shop being edited, 25, and not the typed number.
    int number;
};

void PrintTo(const ShopNumberCase& c, std::ostream* out) { *out << c.name << " \"" << c.typed << "\""; }

class ShopNumberCases : public ::testing::TestWithParam<ShopNumberCase> {};

// Shop 25 is being edited; shop 30 has a name, shop 31 only blanks.
const ShopNumberCase shopNumberCases[] = {
    {"Own", "25", ShopNumberChoice::Take, 25},
    {"HalfDownToEven", "20.5", ShopNumberChoice::Take, 20},
    {"HalfUpToEven", "21.5", ShopNumberChoice::Take, 22},
    {"TrailingLetters", "12abc", ShopNumberChoice::Take, 12},
    {"Letters", "abc", ShopNumberChoice::Take, 0},
    {"Empty", "", ShopNumberChoice::Take, 0},
    {"Last", "110", ShopNumberChoice::Take, 110},
    {"BlankNamedShop", "31", ShopNumberChoice::Take, 31},
    {"NamedShop", "30", ShopNumberChoice::AskReplace, 30},
    {"RoundsToANamedShop", "29.7", ShopNumberChoice::AskReplace, 30},
    {"AboveTheRange", "111", ShopNumberChoice::OutOfRange, 25},
    {"JustAboveBeforeRounding", "110.4", ShopNumberChoice::OutOfRange, 25},
    {"Negative", "-1", ShopNumberChoice::OutOfRange, 25},
    {"JustBelowBeforeRounding", "-0.4", ShopNumberChoice::OutOfRange, 25},
};

// Shop 25 has a name too, but typing the own number asks no question. The range is tested before
// rounding, so 110.4 and -0.4 are refused although they would round to 110 and 0. The question
// about replacing depends on the rounded number: 29.7 meets the name of shop 30. Digits before
// letters count, so "12abc" gives 12, and a text without a number gives 0.
TEST_P(ShopNumberCases, Choice)
{
    MapData map;
    map.ShopName(4, 25) = "Edited";
    map.ShopName(4, 30) = "Inn";
    // Blanks do not count as a name here, so shop 31 can be taken without a question.
    map.ShopName(4, 31) = "  ";
    const ShopNumberChoice choice = ChooseShopNumber(map, 4, 25, GetParam().typed);
    EXPECT_EQ(choice.kind, GetParam().kind);
    EXPECT_EQ(choice.number, GetParam().number);
}

INSTANTIATE_TEST_SUITE_P(Typed, ShopNumberCases, ::testing::ValuesIn(shopNumberCases),
                         testing::CaseName<ShopNumberCase>);

TEST(ReplaceShopQuestion, NamesTheShop) { EXPECT_EQ(ReplaceShopQuestion(30), "Shop 30 already exists. Replace its name?"); }

} // namespace
} // namespace orrelwick
