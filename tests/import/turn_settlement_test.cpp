/*
 * Follows a settlement heading and its shop list into the map. The window read before the heading
 * supplies the party's cells, the heading picks the one that fits its kind, and the shops after it
 * go under the heading's number. When that number already belongs to a settlement with another
 * name or sector, the user decides whether it moves. Most tests vary one part of a small village
 * or town report and compare the prompts and the stored records.
 */
#include "import/turn_test_reports.h"

#include <gtest/gtest.h>

using namespace orrelwick;
using namespace orrelwick::testing;

namespace {

// These lines give the note "Wolf (3) @ 1gp."; the words before the list and the thanks after it
// are dropped.
const Lines HidePrices = {"We're in Brightwater.", "Hide prices: Wolf (3) @ 1gp. Thanks."};

// A village report: the party's village cell at (11, 20), settlement 12, one shop.
Lines VillageReport(const std::string& kindAndName = "VILLAGE OF BRIGHTWATER", int number = 12,
                    const std::vector<std::string>& cells = {"Open", "Party and Village"})
{
    // The hide prices come before the window, when the party's sector is not known yet, and are
    // noted once the heading has settled it.
    return HidePrices + TableMapWindow(10, 20, cells) + SettlementHeading(kindAndName, number)
        + Lines{ShopHeader("3", "BAKER", NamedItem("Bread", "11", "2 gp")), TableListEnd};
}

// Fills the record of the number as well as the sector, since the import looks up a settlement by
// its number and then the name in its sector. The values are stored in single bytes, so they must
// lie within 0 to 255.
void PlaceSettlement(MapData& map, int n, int x, int y, const std::string& name)
{
    map.SettUsed(n) = 1;
    map.SettX(n) = static_cast<std::uint8_t>(x);
    map.SettY(n) = static_cast<std::uint8_t>(y);
    map.SettAt(x, y) = static_cast<std::uint8_t>(n);
    map.SettlementName(x, y) = name;
}

} // namespace

TEST(TurnSettlement, LinesSkippedAfterTheHeadingDependOnTheNumber)
{
    struct Case {
        const char* heading;  // the number as the heading writes it
        int number;           // as it is stored
        const char* tailorShop;  // the header right after two skipped lines is read only from 21 on
    };
    // The number is compared before it is rounded for storing: 20.6 still skips three lines.
    for (const Case& c : {Case{"20", 20, ""}, Case{"21", 21, "Tailor"}, Case{"20.6", 21, ""}}) {
        ImportBench bench;
        // With 21 two lines are skipped and "8  TAILOR" is read as a shop header. With 20 the
        // header is the third skipped line, so the cloak follows no shop and is not taken.
        const Lines report = TableMapWindow(10, 20, {"Party and Town"})
            + Lines{std::string("</PRE><H2 ALIGN=center>THE TOWN OF STAUNCH (") + c.heading + ")</H2><PRE>",
                    "skipped 1", "skipped 2", "8  TAILOR", NamedItem("Cloak", "7", "5 gp"), TableListEnd};
        ASSERT_FALSE(bench.Read(report).failure);
        EXPECT_EQ(bench.Map().ShopName(c.number, 8), c.tailorShop) << c.heading;
        EXPECT_EQ(bench.Map().SettAt(10, 20), c.number) << c.heading;
    }
}

TEST(TurnSettlement, OverwritePromptDecidesWhereTheSettlementStands)
{
    for (const Answer answer : {Answer::Yes, Answer::No}) {
        ImportBench bench;
        MapData& map = bench.Map();
        PlaceSettlement(map, 12, 5, 5, "Oldtown");
        bench.prompts.answers = {answer};
        ASSERT_FALSE(bench.Read(VillageReport()).failure);

        // Both the name and the sector differ here, and still there is just one question.
        ASSERT_EQ(bench.prompts.messages.size(), 1u);
        const AskedMessage& asked = bench.prompts.messages[0];
        // The two blanks before the number come from the name, which is stored with the blank that
        // followed it in the heading.
        EXPECT_EQ(asked.text, "Settlement Oldtown (12) already exists in sector 5,5.\r\n"
                              "Overwrite with imported settlement Brightwater  (12) in sector 11,20?");
        EXPECT_EQ(asked.title, "Overwrite settlement?");
        EXPECT_EQ(asked.buttons, Buttons::YesNo);
        EXPECT_EQ(asked.icon, Icon::Question);

        // Yes moves the settlement and clears the old sector; No leaves the old record as it was
        // and the new sector without a settlement.
        const bool yes = answer == Answer::Yes;
        EXPECT_EQ(map.SettlementName(5, 5), yes ? "" : "Oldtown");
        EXPECT_EQ(map.SettAt(5, 5), yes ? 0 : 12);
        EXPECT_EQ(map.SettlementName(11, 20), yes ? "Brightwater " : "");
        EXPECT_EQ(map.SettAt(11, 20), yes ? 12 : 0);
        EXPECT_EQ(map.SettX(12), yes ? 11 : 5);
        // Either way the shops go under the number and the hide prices to the party's sector.
        EXPECT_EQ(map.ItemName(12, 3, 1), "Bread ");
        EXPECT_EQ(map.SectorNote(11, 20), "Wolf (3) @ 1gp.");
    }
}

TEST(TurnSettlement, OverwritePromptShowsTheNamesAsTheWindowsDo)
{
    // The names are single bytes of the map; the message carries them as UTF-8.
    ImportBench bench;
    PlaceSettlement(bench.Map(), 12, 5, 5, "Ch\xE2teau");
    // The heading is in capitals, so the byte C4 is first lowered to E4 like the rest of the name
    // and then written as C3 A4 in UTF-8.
    ASSERT_FALSE(bench.Read(VillageReport("VILLAGE OF K\xC4RTCHEN")).failure);
    ASSERT_EQ(bench.prompts.messages.size(), 1u);
    EXPECT_EQ(bench.prompts.messages[0].text, "Settlement Ch\xC3\xA2teau (12) already exists in sector 5,5.\r\n"
                                              "Overwrite with imported settlement K\xC3\xA4rtchen  (12) in sector 11,20?");
}

TEST(TurnSettlement, OverwritePromptOnlyForAnotherSectorOrName)
{
    // Either a different name or a different sector is enough to ask. An empty stored name does
    // not count as a settlement to protect, even in another sector.
    struct Case {
        const char* storedName;
        int x, y;
        bool prompt;
    };
    const Case cases[] = {
        {"Brightwater ", 11, 20, false},
        {"Brightwater", 11, 20, false},  // names compared without their blanks
        {"BRIGHTWATER ", 11, 20, true},  // but with their letter case
        {"Brightwater ", 12, 20, true},
        {"", 5, 5, false},               // a number whose sector lost its name
    };
    for (const Case& c : cases) {
        ImportBench bench;
        PlaceSettlement(bench.Map(), 12, c.x, c.y, c.storedName);
        bench.Read(VillageReport());
        EXPECT_EQ(bench.prompts.messages.size(), c.prompt ? 1u : 0u) << c.storedName << " " << c.x;
        // No answer queued is No: the old record stays when asked.
        EXPECT_EQ(bench.Map().SettX(12), c.prompt ? c.x : 11) << c.storedName << " " << c.x;
    }
}

TEST(TurnSettlement, HeadingKindPicksThePartyCell)
{
    // The window starts at column 10, so the first cell gives x 10 and the second x 11. Where both
    // a town and a city cell are shown, the kind in the heading decides and not the order of the
    // cells.
    struct Case {
        const char* kindAndName;
        std::vector<std::string> cells;
        int x;  // 0: no party cell of that kind
    };
    const Case cases[] = {
        {"CITY OF NEWTOWN", {"Party and Town", "Party and City"}, 11},
        {"TOWN OF NEWTOWN", {"Party and Town", "Party and City"}, 10},
        {"VILLAGE OF ASH", {"Party and Village", "Party and Town"}, 10},
        {"TOWN OF ASH", {"Party and Village"}, 0},
    };
    for (const Case& c : cases) {
        ImportBench bench;
        // Number 12 is placed elsewhere so that a matching cell leads to the question, whose text
        // then tells which sector was picked.
        PlaceSettlement(bench.Map(), 12, 50, 50, "Elsewhere");
        ASSERT_FALSE(bench.Read(VillageReport(c.kindAndName, 12, c.cells)).failure) << c.kindAndName;
        if (c.x == 0) {
            // A party the window did not show records nothing and asks nothing.
            EXPECT_TRUE(bench.prompts.messages.empty());
            EXPECT_EQ(bench.Map().SettX(12), 50);
            // The shop list needs only the number, so it is stored even though the settlement got
            // no sector from this report.
            EXPECT_EQ(bench.Map().ItemName(12, 3, 1), "Bread ");
        } else {
            ASSERT_EQ(bench.prompts.messages.size(), 1u);
            EXPECT_NE(bench.prompts.messages[0].text.find("in sector " + std::to_string(c.x) + ",20?"), std::string::npos)
                << c.kindAndName;
        }
    }
}

TEST(TurnSettlement, NumbersOutsideTheSettlementTableWriteNothing)
{
    // These numbers fit into a byte, so they do not fail the import as 300 would, but they have no
    // place in the settlement table.
    for (const int number : {0, 161, 255}) {
        ImportBench bench;
        const TurnImportOutcome outcome = bench.Read(VillageReport("VILLAGE OF ASH", number));
        EXPECT_FALSE(outcome.failure) << number;
        EXPECT_EQ(bench.Map().SettAt(11, 20), 0) << number;
        EXPECT_EQ(bench.Map().SettlementName(11, 20), "") << number;
        // Checks that the shop list of a number out of range does not end up under settlement 0.
        EXPECT_EQ(bench.Map().ShopName(0, 3), "") << number;
        EXPECT_EQ(bench.Map().SettUsed(0), 0) << number;
    }
}

TEST(TurnSettlement, HideNoteNeverReplacesANote)
{
    struct Case {
        const char* note;
        std::uint8_t importHides;
        const char* expected;
    };
    const Case cases[] = {
        {"", 1, "Wolf (3) @ 1gp."},
        {"my own note", 1, "my own note"},
        {"", 0, ""},
    };
    for (const Case& c : cases) {
        ImportBench bench;
        bench.state.options.ImportHides = c.importHides;
        // Written before the import, because a note already in the sector is kept as it is, with
        // nothing added to it. The empty note shows both outcomes, with the option on and off.
        bench.Map().SectorNote(11, 20) = c.note;
        bench.Read(VillageReport());
        EXPECT_EQ(bench.Map().SectorNote(11, 20), c.expected) << c.note;
    }
}

TEST(TurnSettlement, ShopListReplacesListedShopsOnly)
{
    ImportBench bench;
    MapData& map = bench.Map();
    // Fills slots 1 to 20 of both shops, so that anything left over from the old list would show.
    for (int slot = 1; slot <= 20; ++slot) {
        map.ItemName(12, 3, slot) = "old bread";
        map.ItemName(12, 9, slot) = "old nails";
    }
    Lines shop = {ShopHeader("3", "BAKER")};
    // Two more loaves than a shop has slots: 21 and 22 are dropped and must not overwrite slot 20.
    for (int i = 1; i <= 22; ++i)
        shop.push_back(NamedItem("Loaf " + std::to_string(i), std::to_string(i), std::to_string(i) + " gp"));
    const Lines report = TableMapWindow(10, 20, {"Party and Village"}) + SettlementHeading("VILLAGE OF ASH", 12)
        + shop + Lines{TableListEnd}
        // A second heading in the same report records its settlement but reads no shop list.
        + SettlementHeading("VILLAGE OF ASH", 13) + Lines{ShopHeader("3", "BAKER", NamedItem("Cake", "1", "9 gp")), TableListEnd};
    ASSERT_FALSE(bench.Read(report).failure);

    EXPECT_EQ(map.ItemName(12, 3, 1), "Loaf 1 ");
    EXPECT_EQ(map.ItemName(12, 3, 20), "Loaf 20 ");
    EXPECT_EQ(map.ItemCost(12, 3, 20), "20");
    // Shop 9 is not in the report, so its old items stay.
    EXPECT_EQ(map.ItemName(12, 9, 20), "old nails");
    EXPECT_EQ(map.ShopName(13, 3), "");
    EXPECT_EQ(map.SettUsed(13), 1);
}

TEST(TurnSettlement, ShopHeadersAndItemForms)
{
    // The item is looked up in slot 1 of the given shop; four empty texts mean that nothing was
    // taken there.
    struct Case {
        const char* name;
        Lines list;
        int shop;
        const char *title, *item, *number, *cost;
    };
    // In a task offer the text up to the colon is dropped. "Guard the gate for 20 gp" is cut at
    // "for", and 20 is the cost. "Vorne: Escort for nothing" is exactly 25 characters long, so "7
    // gp" starts at column 26 and gives the cost 7. In the parenthesis form the number comes first
    // and the padding after the name is removed, so "Arrow" has no blank at its end.
    const Case cases[] = {
        {"one digit", {ShopHeader("4", "SMITH", NamedItem("Nail", "1", "1 gp"))}, 4, "Smith", "Nail ", "1", "1"},
        {"two digits", {ShopHeader("42", "OLD  SMITH", NamedItem("Nail", "1", "1 gp"))}, 42, "Old  Smith", "Nail ", "1", "1"},
        {"three digits are shop 0, not taken", {ShopHeader("101", "SMITH", NamedItem("Nail", "1", "1 gp"))}, 0, "", "", "", ""},
        {"three digits with the officials' name",
         {ShopHeader("101", "TOWN COUNCIL", "Vorne: Guard the gate for 20 gp")}, 0, "Town Council", " Guard the gate", "0", "20"},
        {"55 is a header", {ShopHeader("55", "TANNER"), NamedItem("Hide", "5", "4 gp")}, 55, "Tanner", "Hide ", "5", "4"},
        {"5 and a blank is no header",
         {ShopHeader("6", "TANNER"), "5 hides (12) at most per customer"}, 6, "Tanner", "5 hides ", "12", "0"},
        {"parenthesis form", {ShopHeader("7", "FLETCHER"), "(301) " + Padded("Arrow", 20) + "1.5 gp"}, 7, "Fletcher", "Arrow", "301", "1.5"},
        {"short name form has no price", {ShopHeader("7", "FLETCHER"), "Vorne bow (302) 9"}, 7, "Fletcher", "Vorne bow ", "302", "0"},
        {"task offer without a reward keeps column 26",
         {ShopHeader("0", "CITY OFFICIALS"), Padded("Vorne: Escort for nothing", 25) + "7 gp"}, 0, "City Officials", " Escort", "0", "7"},
        {"items before any header are not taken", {NamedItem("Stray", "1", "1 gp")}, 0, "", "", "", ""},
    };
    for (const Case& c : cases) {
        ImportBench bench;
        // Number 30 is above 20, so two lines are skipped after the heading and the list of the
        // case starts right after them.
        const Lines report = TableMapWindow(10, 20, {"Party and Town"}) + SettlementHeading("TOWN OF ASH", 30) + c.list
            + Lines{TableListEnd};
        ASSERT_FALSE(bench.Read(report).failure) << c.name;
        MapData& map = bench.Map();
        EXPECT_EQ(map.ShopName(30, c.shop), c.title) << c.name;
        EXPECT_EQ(map.ItemName(30, c.shop, 1), c.item) << c.name;
        EXPECT_EQ(map.ItemNumber(30, c.shop, 1), c.number) << c.name;
        EXPECT_EQ(map.ItemCost(30, c.shop, 1), c.cost) << c.name;
    }
}
