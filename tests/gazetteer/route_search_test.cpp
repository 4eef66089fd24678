// The travel agency: reading the boxes and the journeys, and the texts of the search on small
// maps, each checked with both engines.
#include "gazetteer/route_search.h"
#include "support/journey_fixtures.h"
#include "support/map_fixtures.h"
#include "support/param_names.h"
#include "support/scripted_prompts.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <ostream>

namespace orrelwick {
namespace {

namespace testing = orrelwick::testing;
using testing::Between;
using testing::Label;
using testing::PlaceSettlement;
using testing::RunSearch;
using testing::SearchRun;

// --- the boxes ---------------------------------------------------------------------------

struct BoxesCase {
    const char* name;
    const char* from;
    const char* to;
    RouteRequest request;
    // Compared only when the request is a search; the other rows carry 0 here as a filler.
    int fromSett;
    int toSett;
};

// The quotes make an empty box visible in a failure report.
void PrintTo(const BoxesCase& c, std::ostream* out) { *out << c.name << " \"" << c.from << "\" \"" << c.to << "\""; }

class RouteBoxesTest : public ::testing::TestWithParam<BoxesCase> {};

TEST_P(RouteBoxesTest, Reads)
{
    const BoxesCase& c = GetParam();
    const RouteBoxes boxes = ReadRouteBoxes(c.from, c.to);
    EXPECT_EQ(boxes.request, c.request);
    // A row with another request says nothing about the numbers, so they are left unchecked.
    if (c.request == RouteRequest::Search) {
        EXPECT_EQ(boxes.FromSett, c.fromSett);
        EXPECT_EQ(boxes.ToSett, c.toSett);
    }
}

// Three outcomes besides a search: an empty box asks for nothing, a missing parenthesis is a bad
// name, and a number outside 0 to 160 is a bad number. Empty parentheses and letters read as 0 and
// still search. The last pair of parentheses counts here, so "Kel (3) (12)" gives 12. Rounding
// comes before the upper limit: 160.4 becomes 160 and passes, 161 does not.
const BoxesCase boxesCases[] = {
    {"Labels", "Ashford (1)", "Millbrook (12)", RouteRequest::Search, 1, 12},
    {"EmptyFrom", "", "Millbrook (12)", RouteRequest::Nothing, 0, 0},
    {"EmptyTo", "Ashford (1)", "", RouteRequest::Nothing, 0, 0},
    {"NoClosingParen", "Abc (12", "Millbrook (12)", RouteRequest::BadNames, 0, 0},
    {"NoParensInTo", "Ashford (1)", "Millbrook", RouteRequest::BadNames, 0, 0},
    {"NothingAfterTheParen", "Abc )(", "Millbrook (12)", RouteRequest::BadNumbers, 0, 0},
    {"EmptyParens", "Abc ()", "Millbrook (12)", RouteRequest::Search, 0, 12},
    {"LettersInParens", "Ashford (1)", "Abc (x)", RouteRequest::Search, 1, 0},
    {"NameWithItsOwnParens", "Kel (3) (12)", "Ashford (1)", RouteRequest::Search, 12, 1},
    {"ClosingParenInTheName", "A) B (12)", "Ashford (1)", RouteRequest::Search, 12, 1},
    {"HalfRoundsToEven", "Abc (2.5)", "Abc (160.4)", RouteRequest::Search, 2, 160},
    {"AboveTheSettlements", "Ashford (1)", "Abc (161)", RouteRequest::BadNumbers, 0, 0},
    {"Negative", "Abc (-1)", "Ashford (1)", RouteRequest::BadNumbers, 0, 0},
    {"BeyondAnyField", "Abc (99999999999)", "Ashford (1)", RouteRequest::BadNumbers, 0, 0},
};

INSTANTIATE_TEST_SUITE_P(Boxes, RouteBoxesTest, ::testing::ValuesIn(boxesCases), testing::CaseName<BoxesCase>);

// --- the items ---------------------------------------------------------------------------

struct ItemCase {
    const char* name;
    const char* text;
    // No value means that the item is no journey, or that the price cannot be used as a fare. The
    // type is wide enough to hold both the int and the 32-bit results.
    std::optional<long> value;  // destination of an item name, or fare of a price
};

void PrintTo(const ItemCase& c, std::ostream* out) { *out << c.name << " \"" << c.text << "\""; }

class JourneyDestinationTest : public ::testing::TestWithParam<ItemCase> {};

TEST_P(JourneyDestinationTest, Reads)
{
    const std::optional<int> d = JourneyDestination(GetParam().text);
    // Must be an assertion that ends the test: after it, a value in d guarantees one in the
    // parameter, so both can be dereferenced.
    ASSERT_EQ(d.has_value(), GetParam().value.has_value());
    if (d) {
        EXPECT_EQ(*d, *GetParam().value);
    }
}

// No value and 0 are different answers. "Sword" has no parentheses and is no journey at all, while
// "Coach (x)" is a journey that leads nowhere. Unlike the boxes, an item name is read from its
// first parentheses, so "Coach (12) (13)" gives 12, and a number above 160 gives 0 instead of an
// error.
const ItemCase destinationCases[] = {
    {"Journey", "Coach (12)", 12},
    {"AnyItem", "Arrows (50)", 50},
    {"NoParens", "Sword", std::nullopt},
    {"NoClosingParen", "Coach (12", std::nullopt},
    {"EmptyParens", "Coach ()", 0},
    {"Letters", "Coach (x)", 0},
    {"ClosingBeforeOpening", "Coach )12(", 0},
    {"FirstParensCount", "Coach (12) (13)", 12},
    {"BlanksBetweenDigits", "Coach ( 1 2 )", 12},
    {"HalfRoundsToEven", "Coach (2.5)", 2},
    {"HalfRoundsUp", "Coach (3.5)", 4},
    {"LastSettlement", "Coach (160)", 160},
    {"AboveTheSettlements", "Coach (161)", 0},
    {"Negative", "Coach (-3)", 0},
    {"BeyondAnyField", "Coach (4000000000)", 0},
};

INSTANTIATE_TEST_SUITE_P(Names, JourneyDestinationTest, ::testing::ValuesIn(destinationCases),
                         testing::CaseName<ItemCase>);

class JourneyFareTest : public ::testing::TestWithParam<ItemCase> {};

TEST_P(JourneyFareTest, Reads)
{
    const std::optional<std::int32_t> fare = JourneyFare(GetParam().text);
    // Ends the test when only one side has a value, which keeps the comparison below from reading
    // an empty optional.
    ASSERT_EQ(fare.has_value(), GetParam().value.has_value());
    if (fare) {
        EXPECT_EQ(*fare, *GetParam().value);
    }
}

// Zero is refused after rounding, so 0.5 goes the way of 0, while 2.5 is kept as 2. Negative fares
// are valid. Both ends of the 32-bit range are accepted and one step beyond either is not. The
// smallest value is written as a subtraction because 2147483648 does not fit a 32-bit long, and
// the minus sign is applied only after the literal is read.
const ItemCase fareCases[] = {
    {"Whole", "25", 25},
    {"Zero", "0", std::nullopt},
    {"Empty", "", std::nullopt},
    {"NoNumber", "gold", std::nullopt},
    {"HalfToZero", "0.5", std::nullopt},
    {"HalfToEven", "2.5", 2},
    {"Negative", "-7", -7},
    {"Beyond16Bits", "40000", 40000},
    {"Largest", "2147483647", 2147483647},
    {"Smallest", "-2147483648", -2147483647L - 1},
    {"Beyond32Bits", "2147483648", std::nullopt},
    {"BelowThe32Bits", "-2147483649", std::nullopt},
};

INSTANTIATE_TEST_SUITE_P(Prices, JourneyFareTest, ::testing::ValuesIn(fareCases), testing::CaseName<ItemCase>);

// --- the search --------------------------------------------------------------------------

class RouteSearchTest : public ::testing::Test {
protected:
    // Must stay declared before map and shops, which are initialized from it in this order.
    std::unique_ptr<MapData> owned = std::make_unique<MapData>();
    MapData& map = *owned;
    testing::ShopFiller shops{map};

    // The search with both engines; they must agree on every text and message.
    SearchRun Search(int from, int to, int travellerSlots = DefaultTravellerSlots)
    {
        RouteSearch fast = Between(map, from, to, RouteEngine::Fast);
        RouteSearch reference = Between(map, from, to, RouteEngine::TickByTick);
        reference.travellerSlots = travellerSlots;
        const SearchRun run = RunSearch(map, fast);
        const SearchRun check = RunSearch(map, reference);
        EXPECT_EQ(run.output, check.output);
        EXPECT_EQ(run.messages, check.messages);
        return run;
    }

    // Builds the whole advice text. The argument best is a full label such as "Brook (2)", not a
    // bare name, and distance is the rounded number as it is printed. Both labels are read from
    // the map, so the settlements must be placed before the call.
    std::string NoRoute(int from, int to, const std::string& best, int distance) const
    {
        const std::string f = Label(map, from), t = Label(map, to);
        return "No routes found from " + f + " to " + t + ".\r\n\r\nThe closest settlement to your destination was "
            "calculated as:\r\n" + best + " with a rough distance of " + std::to_string(distance) + " sectors from "
            + t + ".\r\n\r\nYou may be able to journey to " + best + " and travel on foot to " + t
            + "... or journey to " + best + " travel on foot to a nearby settlement, and try to continue the "
            "journeys to " + t + " from there.";
    }
};

TEST_F(RouteSearchTest, WritesTheCheapestAndTheShortestRoute)
{
    PlaceSettlement(map, 1, 10, 10, "Ashford");
    PlaceSettlement(map, 2, 20, 10, "Brook");
    PlaceSettlement(map, 12, 30, 10, "Millbrook");
    // Two hops for 5 + 6 = 11 against a single one for 25, so the two passes must choose
    // differently.
    shops.Sell(1, "Wagon (2)", "5", "4");
    // Written straight into shop 3, because the third figure of an output line is the shop and the
    // fourth the item's number: this journey has to appear as "3 17", those sold through the
    // helper as shop 1 with numbers 4 and 8.
    map.ItemName(1, 3, 1) = "Coach (12)";
    map.ItemNumber(1, 3, 1) = "17";
    map.ItemCost(1, 3, 1) = "25";
    shops.Sell(2, "Boat (12)", "6", "8");

    const SearchRun run = Search(1, 12);
    EXPECT_EQ(run.output,
              "Cheapest Route:\r\n"
              "B 99 1 4 @ 5gp to get to Brook (2)\r\n"
              "B 99 1 8 @ 6gp to get to Millbrook (12)\r\n"
              "Total cost to reach destination:  11 gp per head\r\n\r\n"
              "Shortest Route:\r\n"
              "B 99 3 17 @ 25gp to get to Millbrook (12)\r\n"
              "Total cost to reach destination:  25 gp per head\r\n\r\n"
              "Finished.\r\n");
    EXPECT_TRUE(run.messages.empty());
}

// The slot order decides: the traveller on to the goal lands in a free slot above the scan and
// arrives in the same tick as the direct journey, but in a lower slot.
TEST_F(RouteSearchTest, AChainOneGoldPieceDearerBeatsTheDirectJourney)
{
    for (int n = 1; n <= 5; ++n)
        PlaceSettlement(map, n, 10 * n, 10, "S" + std::to_string(n));
    // The direct journey costs 10 and the chain over S2 costs 5 + 6 = 11, yet 11 is expected under
    // the cheapest heading and 10 under the shortest. A plain shortest-path search by cost would
    // fail here; the engines have to reproduce the order of the simulation.
    shops.Sell(1, "Coach (2)", "5");
    shops.Sell(1, "Coach (5)", "1");
    shops.Sell(1, "Coach (3)", "10");
    shops.Sell(2, "Coach (4)", "100");
    shops.Sell(2, "Coach (3)", "6");

    const SearchRun run = Search(1, 3);
    EXPECT_EQ(run.output,
              "Cheapest Route:\r\n"
              "B 99 1 1 @ 5gp to get to S2 (2)\r\n"
              "B 99 1 1 @ 6gp to get to S3 (3)\r\n"
              "Total cost to reach destination:  11 gp per head\r\n\r\n"
              "Shortest Route:\r\n"
              "B 99 1 1 @ 10gp to get to S3 (3)\r\n"
              "Total cost to reach destination:  10 gp per head\r\n\r\n"
              "Finished.\r\n");
}

// Travellers placed above the scan arrive in the same tick, so three hops can beat two.
TEST_F(RouteSearchTest, TheShortestRouteCanTakeAHopMoreThanNeeded)
{
    for (int n : {1, 2, 3, 4, 5})
        PlaceSettlement(map, n, 10 * n, 20, "S" + std::to_string(n));
    // Over S4 the goal is two hops and 1 + 1 = 2 away; over S2 and S5 it is three hops and 1 + 5 +
    // 1 = 7. The cheapest pass takes the first, the shortest pass the second. The order of the
    // sales and the journeys to 9 and 10 belong to the case, since they influence which slots the
    // travellers get.
    shops.Sell(1, "Coach (2)", "1");
    shops.Sell(1, "Coach (4)", "1");
    shops.Sell(2, "Coach (9)", "1");  // 9 and 10 are no settlements in use
    shops.Sell(2, "Coach (5)", "5");
    shops.Sell(5, "Coach (10)", "1");
    shops.Sell(5, "Coach (3)", "1");
    shops.Sell(4, "Coach (3)", "1");

    const SearchRun run = Search(1, 3);
    EXPECT_EQ(run.output,
              "Cheapest Route:\r\n"
              "B 99 1 1 @ 1gp to get to S4 (4)\r\n"
              "B 99 1 1 @ 1gp to get to S3 (3)\r\n"
              "Total cost to reach destination:  2 gp per head\r\n\r\n"
              "Shortest Route:\r\n"
              "B 99 1 1 @ 1gp to get to S2 (2)\r\n"
              "B 99 1 1 @ 5gp to get to S5 (5)\r\n"
              "B 99 1 1 @ 1gp to get to S3 (3)\r\n"
              "Total cost to reach destination:  7 gp per head\r\n\r\n"
              "Finished.\r\n");
}

// A pair of settlements has one fare, which each further item overwrites, here 10 and then 20. The
// route line takes its number and price from the first item found for the pair, hence "31 @ 10gp"
// above a total of 20.
TEST_F(RouteSearchTest, OnePairHasOneFareButTheLineShowsTheFirstItem)
{
    PlaceSettlement(map, 1, 5, 5, "Ashford");
    PlaceSettlement(map, 2, 6, 5, "Brook");
    shops.Sell(1, "Coach (2)", "10", "31");
    shops.Sell(1, "Carriage (2)", "20", "32");

    const SearchRun run = Search(1, 2);
    EXPECT_EQ(run.output,
              "Cheapest Route:\r\n"
              "B 99 1 31 @ 10gp to get to Brook (2)\r\n"
              "Total cost to reach destination:  20 gp per head\r\n\r\n"
              "Shortest Route:\r\n"
              "B 99 1 31 @ 10gp to get to Brook (2)\r\n"
              "Total cost to reach destination:  20 gp per head\r\n\r\n"
              "Finished.\r\n");
}

// A negative fare never arrives in the cheapest pass; in the shortest it lowers the total.
TEST_F(RouteSearchTest, NegativeFares)
{
    for (int n = 1; n <= 4; ++n)
        PlaceSettlement(map, n, 10 * n, 30, "S" + std::to_string(n));
    // Over S3 the total is -5 + 4 = -1, over S4 it is 1 + 20 = 21. Both are two hops, so the
    // difference between the passes comes from the negative fare alone.
    shops.Sell(1, "Coach (3)", "-5");
    shops.Sell(1, "Coach (4)", "1");
    shops.Sell(4, "Coach (2)", "20");
    shops.Sell(3, "Coach (2)", "4");

    const SearchRun run = Search(1, 2);
    // A total of zero or more has a blank in the place of the sign, so "destination:" is followed
    // by two blanks before 21 but by one before -1. The route lines have no such place.
    EXPECT_EQ(run.output,
              "Cheapest Route:\r\n"
              "B 99 1 1 @ 1gp to get to S4 (4)\r\n"
              "B 99 1 1 @ 20gp to get to S2 (2)\r\n"
              "Total cost to reach destination:  21 gp per head\r\n\r\n"
              "Shortest Route:\r\n"
              "B 99 1 1 @ -5gp to get to S3 (3)\r\n"
              "B 99 1 1 @ 4gp to get to S2 (2)\r\n"
              "Total cost to reach destination: -1 gp per head\r\n\r\n"
              "Finished.\r\n");
}

TEST_F(RouteSearchTest, BadPricesCountAsOneAndEachPassTellsTheFirstAndCountsTheRest)
{
    PlaceSettlement(map, 1, 5, 5, "Ashford");
    PlaceSettlement(map, 2, 6, 5, "Brook");
    PlaceSettlement(map, 3, 7, 5, "Kel");
    // Four of the five items have a bad price: 0, 0.5 which rounds to 0, the blank one and the one
    // beyond 32 bits. The 2.5 reads as 2 and is not counted. The first is told in full, which
    // leaves three for the count.
    shops.Sell(1, "Coach (2)", "0");
    shops.Sell(2, "Coach (3)", "0.5");
    map.ItemName(3, 4, 7) = "Boat (1)";  // a blank price in shop 4
    shops.Sell(3, "Boat (2)", "2.5");
    shops.Sell(3, "Wagon (1)", "99999999999");

    const SearchRun found = Search(1, 3);
    // Both hops have a bad price, each counted as 1, so the total is 2.
    EXPECT_NE(found.output.find("Total cost to reach destination:  2 gp per head\r\n\r\nShortest"), std::string::npos);
    const std::vector<std::string> onePass{JourneyPriceMessage(1, 1), FurtherJourneyPricesMessage(3)};
    // With a route found, the shortest pass runs as well and reports the same problems again, so
    // the pair of messages is expected twice.
    std::vector<std::string> twoPasses = onePass;
    twoPasses.insert(twoPasses.end(), onePass.begin(), onePass.end());
    EXPECT_EQ(found.messages, twoPasses);
    EXPECT_EQ(JourneyPriceMessage(3, 4),
              "There seems to be a problem with the price of a journey \r\nitem in settlement #3, shop #4.\r\n"
              "The cost has been counted as 1 in these calculations, \r\nbut you should correct this as soon as "
              "possible for \r\naccurate journey plans.");
    EXPECT_EQ(FurtherJourneyPricesMessage(3), "3 further journey items had a price problem; each was counted as 1.");

    // No route: only the cheapest pass runs.
    map.SettUsed(2) = 0;
    EXPECT_EQ(Search(1, 3, 16).messages, (std::vector<std::string>{JourneyPriceMessage(1, 1), FurtherJourneyPricesMessage(2)}));

    // A single bad price is told alone.
    map.SettUsed(3) = 0;
    testing::ScriptedPrompts prompts;
    BuildJourneyTables(map, prompts);
    EXPECT_EQ(prompts.MessageTexts(), (std::vector<std::string>{JourneyPriceMessage(1, 1)}));
}

// Every journey of a full settlement priced 0: one message and one count, not 2,200 messages.
TEST_F(RouteSearchTest, AFloodOfBadPricesIsToldOnceAndCounted)
{
    PlaceSettlement(map, 9, 5, 5, "Ashford");
    PlaceSettlement(map, 10, 6, 5, "Brook");
    // Fills each slot of each shop, 2,200 items. The first is told with its shop and the count is
    // one less, 2,199.
    for (int item = 0; item < MaxShop * MaxItemSlot; ++item)
        shops.Sell(9, "Coach (10)", "0");
    testing::ScriptedPrompts prompts;
    const JourneyTables tables = BuildJourneyTables(map, prompts);
    EXPECT_EQ(prompts.MessageTexts(),
              (std::vector<std::string>{JourneyPriceMessage(9, 1), FurtherJourneyPricesMessage(MaxShop * MaxItemSlot - 1)}));
    // The bad price still leaves a usable fare, so the journeys stay open.
    EXPECT_EQ(tables.Fare(9, 10), 1);
}

// Fares beyond 16 bits, and a total beyond 32: only the shortest pass, where every journey takes
// one tick, can use such fares.
TEST_F(RouteSearchTest, FaresAreReadInThirtyTwoBitsAndTotalsNeverWrap)
{
    for (int n = 1; n <= 5; ++n)
        PlaceSettlement(map, n, n, 5, "S" + std::to_string(n));
    // Each fare fits 32 bits, whose largest signed value is 2,147,483,647, but the two together
    // make 4,000,000,000 and need a wider total.
    shops.Sell(1, "Ship (3)", "2000000000");
    // A chain of three hops for 3 in all, over S4 and S5. It gives the cheapest pass an answer of
    // its own, so the dear journeys matter in the shortest pass alone, where two hops beat three.
    shops.Sell(1, "Coach (4)", "1");
    shops.Sell(3, "Ship (2)", "2000000000");
    shops.Sell(4, "Coach (5)", "1");
    shops.Sell(5, "Coach (2)", "1");

    const SearchRun run = Search(1, 2);
    EXPECT_NE(run.output.find("Cheapest Route:\r\nB 99 1 1 @ 1gp to get to S4 (4)"), std::string::npos);
    EXPECT_NE(run.output.find("Total cost to reach destination:  3 gp per head"), std::string::npos);
    EXPECT_NE(run.output.find("Shortest Route:\r\nB 99 1 1 @ 2000000000gp to get to S3 (3)\r\n"
                              "B 99 1 1 @ 2000000000gp to get to S2 (2)\r\n"
                              "Total cost to reach destination:  4000000000 gp per head"),
              std::string::npos);
    EXPECT_TRUE(run.messages.empty());
}

TEST_F(RouteSearchTest, StartEqualToGoalRunsTheWholeTickLimitAndNamesTheStart)
{
    PlaceSettlement(map, 1, 50, 50, "Ashford");
    PlaceSettlement(map, 2, 60, 50, "Brook");
    // Neither a journey from the start to itself nor the way there and back over Brook counts as a
    // route: the expected text is still the advice, with the start at distance 0.
    shops.Sell(1, "Coach (1)", "3");
    shops.Sell(1, "Coach (2)", "3");
    shops.Sell(2, "Coach (1)", "3");

    EXPECT_EQ(Search(1, 1).output, NoRoute(1, 1, "Ashford (1)", 0));
}

TEST_F(RouteSearchTest, AStartWithoutJourneysIsItsOwnClosestSettlement)
{
    PlaceSettlement(map, 1, 1, 1, "Ashford");
    PlaceSettlement(map, 2, 200, 200, "Brook");
    shops.Sell(2, "Coach (1)", "3");

    // The start is the first candidate for the closest settlement, before anyone travels. The
    // distance is the straight line cut to a whole number: 199 sectors each way give 281.4,
    // written as 281.
    EXPECT_EQ(Search(1, 2, 16).output, NoRoute(1, 2, "Ashford (1)", 281));
}

// Strictly closer only, and only a settlement in use.
TEST_F(RouteSearchTest, TheAdviceNamesTheClosestSettlementInUseReachedFirst)
{
    PlaceSettlement(map, 1, 100, 150, "Ashford");  // 50 from the goal
    PlaceSettlement(map, 5, 100, 100, "Goal");
    PlaceSettlement(map, 2, 100, 130, "Brook");  // 30
    PlaceSettlement(map, 3, 130, 100, "Kel");    // 30, reached later
    map.SettX(7) = 100;                           // a number no longer in use, its sector left behind
    map.SettY(7) = 101;
    // The fares 1, 2 and 3 set the order of arrival in the cheapest pass. Number 7 arrives first
    // and lies one sector from the goal, but is not in use. Brook then improves on the start's 50
    // with 30, and Kel, also at 30, is not strictly closer and leaves it in place.
    shops.Sell(1, "Coach (7)", "1");
    shops.Sell(1, "Coach (2)", "2");
    shops.Sell(1, "Coach (3)", "3");

    EXPECT_EQ(Search(1, 5, 16).output, NoRoute(1, 5, "Brook (2)", 30));
}

// The shortest pass follows one hop a tick along a plain chain and gives up after 100 ticks; the
// cheapest route of 159 hops is written whole. The closest settlement is kept over both passes.
TEST_F(RouteSearchTest, ARouteTooLongForTheShortestPassIsWrittenThenTheAdvice)
{
    // One line of settlements, each with a single journey to the next, so 159 hops at 1 each and
    // no shorter way. The last settlement sells nothing.
    for (int n = 1; n <= MaxSettlement; ++n) {
        PlaceSettlement(map, n, n, 1, "S" + std::to_string(n));
        if (n < MaxSettlement)
            shops.Sell(n, "Coach (" + std::to_string(n + 1) + ")", "1");
    }
    const SearchRun run = Search(1, MaxSettlement, 16);
    std::string expected = "Cheapest Route:\r\n";
    for (int n = 2; n <= MaxSettlement; ++n)
        expected += "B 99 1 1 @ 1gp to get to S" + std::to_string(n) + " (" + std::to_string(n) + ")\r\n";
    expected += "Total cost to reach destination:  159 gp per head\r\n\r\n";
    // The advice follows the cheapest route in place of the shortest one, with no "Finished." at
    // the end. S159 is one sector from the goal.
    expected += NoRoute(1, MaxSettlement, "S159 (159)", 1);
    EXPECT_EQ(run.output, expected);
}

// A crowd of travellers on long journeys fills the 10,000 slots; the table grows, so the chain
// of cheap journeys behind them still finds its slots.
TEST_F(RouteSearchTest, SlotsNeverRunOut)
{
    const int goal = 102;
    for (int n = 1; n <= goal; ++n)
        PlaceSettlement(map, n, 1 + n, 10, "S" + std::to_string(n));
    PlaceSettlement(map, 150, 150, 150, "Far");
    for (int n = 1; n < goal; ++n) {
        // Each settlement of the chain ends up with SearchedJourneys items, 110 of them. The first
        // sells 108 ships and the other hundred sell 109 each, 11,008 in all, more than the 10,000
        // slots. Their fare of 7900 keeps them under way long after the chain has arrived.
        shops.Sell(n, "Coach (" + std::to_string(n + 1) + ")", "1");
        // A direct journey for 7500 is the dearer way to the goal; a search that lost the chain
        // could still report this one, so the total of 101 shows that the chain was followed.
        if (n == 1)
            shops.Sell(n, "Griffin (102)", "7500");
        // Starts at 3 for the first settlement because the griffin has taken one of its places.
        for (int j = n == 1 ? 3 : 2; j <= SearchedJourneys; ++j)
            shops.Sell(n, "Ship (150)", "7900");
    }

    const SearchRun run = Search(1, goal);
    EXPECT_NE(run.output.find("Total cost to reach destination:  101 gp per head"), std::string::npos);
    EXPECT_TRUE(run.messages.empty());
}

TEST_F(RouteSearchTest, WarnsWhenEveryOriginUpTo110AlreadyTravelsToTheDestination)
{
    for (int n = 1; n <= 112; ++n) {
        PlaceSettlement(map, n, n, 5, "S" + std::to_string(n));
        // Number 150 is not placed on the map; the warning does not depend on the destination
        // being in use.
        shops.Sell(n, "Coach (150)", "4");
    }
    shops.Sell(111, "Coach (150)", "4");
    testing::ScriptedPrompts prompts;
    BuildJourneyTables(map, prompts);
    // Origins 1 to 110 are taken without a word. The three warnings come from 111, from its second
    // item for the same pair, and from 112, so the warning is repeated for each item and not told
    // once.
    EXPECT_EQ(prompts.MessageTexts(), (std::vector<std::string>(3, IncreaseValueWarning)));
}

// Every item of that form is a journey and takes a number, whether it leads anywhere or not;
// only the first 200 of a settlement are kept, but each sets its pair's fare.
TEST_F(RouteSearchTest, JourneyNumbersAndTheEntriesKept)
{
    PlaceSettlement(map, 1, 5, 5, "Ashford");
    PlaceSettlement(map, 2, 6, 5, "Brook");
    PlaceSettlement(map, 3, 7, 5, "Kel");
    const char* nowhere[] = {"Coach (500)", "Coach )2(", "Coach ()", "Coach (-2)"};
    // Makes 109 journeys that lead nowhere, going round the four names. The first has the bad
    // price, so one message is expected for shop 1.
    for (int j = 1; j < SearchedJourneys; ++j)
        shops.Sell(1, nowhere[j % 4], j == 1 ? "0" : "3");
    shops.Sell(1, "Coach (3)", "4");  // journey 110
    shops.Sell(1, "Coach (2)", "4");  // journey 111
    // The shop returned by Sell tells when ten shops of 20 slots are full. The sale that ends the
    // loop lands in shop 11 and is already item 201, so the next one lies beyond the 200 entries
    // kept.
    while (shops.Sell(1, "Coach (1)", "1").shop <= 10) {
    }
    shops.Sell(1, "Coach (3)", "9");  // beyond the entries kept: its fare still counts

    testing::ScriptedPrompts prompts;
    const JourneyTables tables = BuildJourneyTables(map, prompts);
    EXPECT_EQ(prompts.MessageTexts(), (std::vector<std::string>{JourneyPriceMessage(1, 1)}));
    ASSERT_EQ(tables.Journeys(1).size(), static_cast<std::size_t>(JourneyEntries));
    // The entries count from 0, so journey 110 is at index 109. Index 1 is the second journey,
    // "Coach ()", whose destination is 0.
    EXPECT_EQ(tables.Journeys(1)[109].destination, 3);
    EXPECT_EQ(tables.Journeys(1)[110].destination, 2);
    EXPECT_EQ(tables.Journeys(1)[1].destination, 0);
    // Last item wins, even past the entries kept: 9 replaces the 4 of journey 110.
    EXPECT_EQ(tables.Fare(1, 3), 9);
    // The journeys that lead nowhere share the pair with destination 0. Its fare starts as the 1
    // of the bad price and ends as the 3 of the later items.
    EXPECT_EQ(tables.Fare(1, 0), 3);
    EXPECT_EQ(tables.SearchedCount(1), static_cast<std::size_t>(SearchedJourneys));

    const SearchRun toKel = Search(1, 3, 16);
    // The line comes from the first entry kept, journey 110, which lies in shop 6 since five shops
    // hold 100 items, and shows its price of 4. The total uses the fare of the pair, 9.
    EXPECT_NE(toKel.output.find("B 99 6 1 @ 4gp to get to Kel (3)\r\nTotal cost to reach destination:  9 gp"),
              std::string::npos);
    // Journey 111 is in the tables but past the SearchedJourneys that are followed, so Brook is
    // not reached. A result of 0 from rfind with position 0 means that the text starts with these
    // words.
    EXPECT_EQ(Search(1, 2, 16).output.rfind("No routes found", 0), 0u);
}

// A map file may record any sector for a settlement: a sector off the map has no name.
TEST_F(RouteSearchTest, ASettlementRecordedOffTheMapHasNoName)
{
    PlaceSettlement(map, 1, 5, 5, "Ashford");
    // Set by hand because the sector must be one that is not on the map.
    map.SettUsed(2) = 1;
    map.SettX(2) = 0;
    map.SettY(2) = 255;
    shops.Sell(1, "Coach (2)", "4");
    shops.Sell(2, "Coach (1)", "4");
    // The empty name leaves two blanks before "(2)". The journey itself works as usual, since the
    // search goes by number.
    EXPECT_EQ(Search(1, 2).output.rfind("Cheapest Route:\r\nB 99 1 1 @ 4gp to get to  (2)\r\nTotal", 0), 0u);
}

} // namespace
} // namespace orrelwick
