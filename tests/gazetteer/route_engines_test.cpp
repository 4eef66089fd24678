// The fast search against the tick-by-tick simulation on generated maps: every text and every
// message must be the same. The tick-by-tick runs start with a few slots, so their table grows
// all the time; the lowest free slot is the same whatever the table's first size.
#include "gazetteer/route_search.h"
#include "support/journey_fixtures.h"
#include "support/map_fixtures.h"
#include "support/param_names.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <numeric>
#include <ostream>
#include <random>
#include <string>
#include <vector>

namespace orrelwick {
namespace {

namespace testing = orrelwick::testing;

// One row of parameters for the suite. Generator draws between the bounds with both ends included,
// so a minimum must not exceed its maximum, and maxUsed must not exceed MaxSettlement, the length
// of the list the numbers are taken from.
struct MapKind {
    const char* name;
    int maps;
    int minUsed, maxUsed;  // settlements in use
    int maxJourneys;       // per settlement in use
    int maxFare;
    // Drawn separately for the name and for the price: at 50, about a quarter of the items take
    // both from the odd lists.
    int oddPercent;        // items with an odd destination or price
    int minStepFactor, maxStepFactor;
};

void PrintTo(const MapKind& kind, std::ostream* out) { *out << kind.name; }

class Generator {
public:
    // Keeps references, so the map and the kind must outlive the generator. One seed repeats its
    // map under the same standard library; the standard does not fix the results of shuffle and of
    // the distributions.
    Generator(MapData& map, const MapKind& kind, unsigned seed) : map_(map), kind_(kind), random_(seed) {}

    // A map of this kind, and a search on it.
    RouteSearch Generate()
    {
        std::vector<int> numbers(MaxSettlement);
        std::iota(numbers.begin(), numbers.end(), 1);
        std::shuffle(numbers.begin(), numbers.end(), random_);
        // A prefix of the shuffled numbers gives distinct settlements, scattered over the range
        // with gaps between them. It must be filled before the journeys are made, because ItemName
        // and Endpoint pick from it.
        used_.assign(numbers.begin(), numbers.begin() + Between(kind_.minUsed, kind_.maxUsed));
        for (int n : used_)
            testing::PlaceSettlement(map_, n, Between(1, MapSide), Between(1, MapSide), "S" + std::to_string(n));
        for (int n : used_) {
            const int journeys = Between(0, kind_.maxJourneys);
            for (int j = 0; j < journeys; ++j)
                shops_.Sell(n, ItemName(), Price(), std::to_string(Between(1, 300)));
        }
        // Qualified because the member Between, which draws a number, hides the fixture function
        // of that name.
        RouteSearch search = testing::Between(map_, Endpoint(), Endpoint());
        if (Percent(10))
            search = testing::Between(map_, search.FromSett, search.FromSett);
        search.StepFactor = Between(kind_.minStepFactor, kind_.maxStepFactor);
        search.travellerSlots = Between(1, 16);
        return search;
    }

    void Clear()
    {
        shops_.Clear();
        for (int n : used_) {
            // The name is stored by sector, so it has to go while SettX and SettY still tell where
            // that sector is.
            map_.SettlementName(map_.SettX(n), map_.SettY(n)).clear();
            map_.SettUsed(n) = 0;
            map_.SettX(n) = 0;
            map_.SettY(n) = 0;
        }
    }

private:
    int Between(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random_); }
    bool Percent(int p) { return Between(1, 100) <= p; }
    // Needs at least one settlement in use; with an empty list the upper bound would be -1.
    int AnyUsed() { return used_[static_cast<std::size_t>(Between(0, static_cast<int>(used_.size()) - 1))]; }

    int Endpoint()
    {
        if (Percent(5))
            return Between(0, MaxSettlement);  // perhaps no settlement in use
        return AnyUsed();
    }

    std::string ItemName()
    {
        // Of the regular names, 15 in 100 take any number from 1 up, which may or may not be in
        // use.
        if (!Percent(kind_.oddPercent))
            return "Coach (" + std::to_string(Percent(85) ? AnyUsed() : Between(1, MaxSettlement)) + ")";
        static const char* const odd[] = {"Coach ()", "Coach (x)", "Coach (161)", "Coach (999)", "Coach (-4)",
                                          "Coach )7(", "Coach (2.5)", "Coach (0)", "Sword", "Ship (1) (2)"};
        return odd[Between(0, 9)];
    }

    std::string Price()
    {
        if (!Percent(kind_.oddPercent))
            return std::to_string(Between(1, kind_.maxFare));
        static const char* const odd[] = {"0", "", "-3", "-1", "2.5", "0.5", "gold", "99999999999", "1", "40000"};
        return odd[Between(0, 9)];
    }

    MapData& map_;
    const MapKind& kind_;
    std::mt19937 random_;
    // Built from map_, so it must stay declared after it.
    testing::ShopFiller shops_{map_};
    std::vector<int> used_;
};

// The tests of the suite share one map, so each generator has to empty what it filled before the
// next one starts.
class RouteEnginesTest : public ::testing::TestWithParam<MapKind> {
protected:
    static void SetUpTestSuite() { map_ = std::make_unique<MapData>(); }
    static void TearDownTestSuite() { map_.reset(); }
    static std::unique_ptr<MapData> map_;
};

std::unique_ptr<MapData> RouteEnginesTest::map_;

TEST_P(RouteEnginesTest, AgreeOnEveryText)
{
    const MapKind& kind = GetParam();
    int found = 0;
    for (int i = 0; i < kind.maps; ++i) {
        // The journeys bound sets the kinds apart: map 2 of SmallMapsFullOfTies gets 2 * 7919 + 6
        // = 15844, the same map of WholeMaps 15852.
        Generator generator(*map_, kind, 7919u * static_cast<unsigned>(i) + kind.maxJourneys);
        RouteSearch search = generator.Generate();
        SCOPED_TRACE("map " + std::to_string(i) + ": " + search.fromText + " to " + search.toText + ", step factor "
                     + std::to_string(search.StepFactor));
        search.engine = RouteEngine::Fast;
        const testing::SearchRun fast = testing::RunSearch(*map_, search);
        search.engine = RouteEngine::TickByTick;
        const testing::SearchRun reference = testing::RunSearch(*map_, search);
        EXPECT_EQ(fast.output, reference.output);
        EXPECT_EQ(fast.messages, reference.messages);
        found += fast.output.find("Cheapest Route:") != std::string::npos;
        generator.Clear();
        // Stops at the first map that differs, so that one trace is reported instead of hundreds.
        // The map is already cleared by then.
        if (HasFailure())
            break;
    }
    // The maps are of use only when some have routes and some do not.
    EXPECT_GT(found, 0);
    EXPECT_LT(found, kind.maps);
}

// The columns follow MapKind: WholeMaps means 30 maps of 100 to 160 settlements, up to 14 journeys
// each, fares from 1 to 40, 5 percent odd and step factors 2 to 6. Low fares make equal totals
// common, which is where the order of travellers matters.
const MapKind kinds[] = {
    {"SmallMapsFullOfTies", 300, 2, 8, 6, 3, 10, 1, 3},
    {"WholeMaps", 30, 100, 160, 14, 40, 5, 2, 6},
    {"OddItems", 150, 3, 20, 10, 10, 50, 1, 4},
    {"ConvergingCrowds", 200, 3, 10, 30, 2, 5, 1, 3},
    {"FullTickLimit", 6, 20, 60, 8, 200, 10, 100, 100},
    {"CrowdedPastJourney110", 6, 20, 40, 125, 300, 5, 1, 2},
};

INSTANTIATE_TEST_SUITE_P(Maps, RouteEnginesTest, ::testing::ValuesIn(kinds), testing::CaseName<MapKind>);

} // namespace
} // namespace orrelwick
