// Times the travel agency's search on a map of 160 settlements with about 2,000 journeys: the
// tick-by-tick simulation against the fast search, for a route that is found and for a search
// that fails after the full tick limit. Run by hand on a Release build.
#include "quiet_platform.h"
#include "gazetteer/route_search.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>

using namespace orrelwick;
using namespace orrelwick::bench;
using Clock = std::chrono::steady_clock;

namespace {

// Builds one map from a fixed seed, then answers the same question on it with both engines and
// prints how long each took. The map is filled once and handed on as const, so each search reads
// the same journeys. Every time is the shortest of several runs, which leaves out runs that
// something else on the machine slowed. The two answers are compared as text before any speed-up
// is printed, and a difference ends the program with exit code 1.
template <typename Work>
double BestMilliseconds(int runs, Work work)
{
    double best = 1e12;
    for (int i = 0; i < runs; ++i) {
        const Clock::time_point start = Clock::now();
        work();
        best = std::min(best, std::chrono::duration<double, std::milli>(Clock::now() - start).count());
    }
    return best;
}

// Settlements 1..160 on distinct sectors, each with a dozen journeys or so among its shops'
// other wares; nothing leads to settlement 160.
int FillMap(MapData& map)
{
    std::mt19937 random(20240611);
    // Takes the remainder of the generator's raw output instead of a standard distribution, whose
    // results may differ between libraries; n must be above zero.
    auto below = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
    int journeys = 0;
    for (int n = 1; n <= MaxSettlement; ++n) {
        // 37 shares no factor with a map side of 200, so x alone differs for every n up to 160.
        // Settlement 5 lands on x = 1 + 185 = 186, y = 1 + 266 % 200 = 67.
        const int x = 1 + (n * 37) % MapSide, y = 1 + (n * 53 + n / 5) % MapSide;
        map.SettUsed(n) = 1;
        map.SettX(n) = static_cast<std::uint8_t>(x);
        map.SettY(n) = static_cast<std::uint8_t>(y);
        map.SettAt(x, y) = static_cast<std::uint8_t>(n);
        map.SettlementName(x, y) = "Town " + std::to_string(n);
        for (int k = 1; k <= 8; ++k) {
            map.ShopName(n, k) = "Shop " + std::to_string(k);
            for (int m = 1; m <= 10; ++m) {
                map.ItemName(n, k, m) = "Ware " + std::to_string(m);
                map.ItemNumber(n, k, m) = std::to_string(100 + m);
                map.ItemCost(n, k, m) = std::to_string(1 + below(90));
            }
        }
        const int count = 8 + below(10);
        for (int i = 0; i < count; ++i) {
            // Goes round the eight shops before taking a second ware: i = 7 gives shop 8 ware 1, i
            // = 8 gives shop 1 ware 2. With at most 17 journeys m stays within 3, so each one
            // replaces a ware written above and keeps its number.
            const int k = 1 + i % 8, m = 1 + i / 8;
            // below(159) ends at 158, so the highest destination is 159, which is what makes the
            // search for 160 fail.
            const int destination = 1 + below(MaxSettlement - 1);
            map.ItemName(n, k, m) = "Coach (" + std::to_string(destination) + ")";
            map.ItemCost(n, k, m) = std::to_string(5 + below(150));
            ++journeys;
        }
    }
    return journeys;
}

struct Timing {
    double reference = 0;
    double fast = 0;
};

Timing TimeSearch(const MapData& map, int from, int to, const char* what)
{
    RouteSearch search;
    search.FromSett = from;
    search.ToSett = to;
    search.fromText = "Town " + std::to_string(from) + " (" + std::to_string(from) + ")";
    search.toText = "Town " + std::to_string(to) + " (" + std::to_string(to) + ")";
    SilentPrompts prompts;
    std::string referenceText, fastText;
    Timing timing;
    search.engine = RouteEngine::TickByTick;
    timing.reference = BestMilliseconds(3, [&] {
        // Emptied before each run, so the comparison below sees the last run's text alone.
        referenceText.clear();
        FindRoutes(map, search, prompts, referenceText);
    });
    search.engine = RouteEngine::Fast;
    timing.fast = BestMilliseconds(20, [&] {
        fastText.clear();
        FindRoutes(map, search, prompts, fastText);
    });
    if (referenceText != fastText) {
        std::printf("the two searches differ for %s\n", what);
        std::exit(1);
    }
    // The texts are equal by now, so looking in one of them settles the outcome for both engines.
    const bool found = fastText.find("Finished.") != std::string::npos;
    std::printf("%-14s %s  tick by tick %8.2f ms   fast %7.3f ms   (%.1fx)\n", what, found ? "found " : "failed",
                timing.reference, timing.fast, timing.reference / timing.fast);
    return timing;
}

} // namespace

int main()
{
    MapData map;
    const int journeys = FillMap(map);
    std::printf("map: %d settlements, %d journeys\n", MaxSettlement, journeys);

    SilentPrompts prompts;
    const double tables = BestMilliseconds(20, [&] { BuildJourneyTables(map, prompts); });
    std::printf("reading the journey tables (each pass): %.3f ms\n", tables);

    TimeSearch(map, 1, 97, "found route");
    const Timing failed = TimeSearch(map, 1, MaxSettlement, "failed search");
    std::printf("speed-up: %.1fx\n", failed.reference / failed.fast);
    return 0;
}
