/*
 * Checks the parsing and arithmetic behind the navigation commands: reading a typed target,
 * centring the view on it, summing up the map and reading a game number. The functions are called
 * directly with text, a state or a map, without a window. The tables concentrate on refused input,
 * rounding of halves and limits, where a small change in the code would alter results.
 */
#include "workspace/navigation_commands.h"

#include <gtest/gtest.h>

namespace orrelwick {
namespace {

TEST(GotoReply, ReadsTwoNumbersAroundAComma)
{
    struct Case {
        const char* reply;
        bool ok;
        double x, y;
    };
    for (const Case& c : {Case{"3, 78", true, 3, 78}, Case{"  3  ,  78  ", true, 3, 78}, Case{"3,78", true, 3, 78},
                          Case{"2.5, -4", true, 2.5, -4}, Case{"5 7", false, 0, 0}, Case{"", false, 0, 0},
                          Case{"a, 5", false, 0, 0}, Case{"5, ", false, 0, 0}, Case{"5, 7x", false, 0, 0},
                          Case{"1, 2, 3", false, 0, 0}}) {
        const auto target = ParseGotoReply(c.reply);
        // The coordinates of refused replies are placeholders and are not compared. Text after the
        // second number or a second comma refuses the whole reply.
        ASSERT_EQ(target.has_value(), c.ok) << "'" << c.reply << "'";
        if (target) {
            EXPECT_EQ(target->x, c.x);
            EXPECT_EQ(target->y, c.y);
        }
    }
}

TEST(GotoReply, OriginIsRoundedAndKeptOnTheMap)
{
    AppState state;
    state.ViewCols = 40;
    state.ViewRows = 30;
    struct Case {
        double x, y;
        int left, top;
    };
    // Half the view size is subtracted before rounding, and halves go to the even number: 100.5 -
    // 20 = 80.5 gives 80, while 102.5 - 15 = 87.5 gives 88. The result stays within 0 and 200
    // minus the view size, here 160 and 170. Huge values must be limited before the conversion to
    // int, which is undefined for them.
    for (const Case& c : {Case{100, 100, 80, 85}, Case{1, 1, 0, 0}, Case{200, 200, 160, 170},
                          Case{100.5, 102.5, 80, 88}, Case{1e300, -1e300, 160, 0}}) {
        const ViewOrigin o = GotoOrigin(state, {c.x, c.y});
        EXPECT_EQ(o.left, c.left) << c.x;
        EXPECT_EQ(o.top, c.top) << c.y;
    }
}

TEST(MapStatistics, CountsAndWholePercentage)
{
    MapData map;
    EXPECT_EQ(MapStatisticsText(map),
              "The map is 0% complete.\r\n\r\nThere are 0 filled sectors out of 40000, 0 of which are water.\r\n\r\n"
              "There are 0 settlements and 0 notes.");

    int filled = 0;
    for (int y = 1; y <= 200 && filled < 1234; ++y)
        for (int x = 1; x <= 200 && filled < 1234; ++x, ++filled)
            map.Terrain(x, y) = filled < 10 ? TerrainWater : TerrainOpen;
    map.SettlementName(3, 3) = "Town";
    map.SectorNote(3, 3) = "n";
    // A note of a single space still counts, hence 2 notes below. 1234 of 40000 is 3.085 percent,
    // shown as 3.
    map.SectorNote(4, 4) = " ";
    EXPECT_EQ(MapStatisticsText(map),
              "The map is 3% complete.\r\n\r\nThere are 1234 filled sectors out of 40000, 10 of which are water.\r\n\r\n"
              "There are 1 settlements and 2 notes.");
}

TEST(MapStatistics, HalfAndFullMap)
{
    MapData map;
    for (int y = 1; y <= 100; ++y)
        for (int x = 1; x <= 200; ++x)
            map.Terrain(x, y) = TerrainOpen;
    EXPECT_EQ(MapStatisticsText(map).substr(0, 23), "The map is 50% complete");
    for (int y = 101; y <= 200; ++y)
        for (int x = 1; x <= 200; ++x)
            map.Terrain(x, y) = TerrainOpen;
    EXPECT_EQ(MapStatisticsText(map).substr(0, 24), "The map is 100% complete");
}

TEST(GameNumberText, LeadingNumberWithinOneByteElseTheOldNumber)
{
    struct Case {
        const char* text;
        int stored;
    };
    // The old number 7 comes back only when the rounded value leaves 0 to 255, as 255.5 does by
    // becoming 256. Text without a number gives 0 instead. Halves go to the even number, so 2.5
    // gives 2 and 3.5 gives 4.
    for (const Case& c : {Case{"12", 12}, Case{"  12abc", 12}, Case{"abc", 0}, Case{"", 0}, Case{"255", 255},
                          Case{"2.5", 2}, Case{"3.5", 4}, Case{"256", 7}, Case{"-1", 7}, Case{"255.5", 7},
                          Case{"99999999999999999999", 7}})
        EXPECT_EQ(GameNumberFromText(c.text, 7), c.stored) << "'" << c.text << "'";
}

} // namespace
} // namespace orrelwick
