/*
 * Fills shops with items to travel by and runs route searches over the resulting map. ShopFiller
 * counts the items per settlement, and both Sell and Clear work out the shop and slot from that
 * count.
 */
#include "support/journey_fixtures.h"

#include "gazetteer/settlements.h"
#include "support/scripted_prompts.h"

namespace orrelwick::testing {

ShopFiller::Place ShopFiller::Sell(int origin, const std::string& name, const std::string& cost,
                                   const std::string& number)
{
    int& filled = filled_[static_cast<std::size_t>(origin)];
    // With 20 slots to a shop, count 19 gives shop 1 slot 20 and count 20 gives shop 2 slot 1.
    const Place place{1 + filled / MaxItemSlot, 1 + filled % MaxItemSlot};
    ++filled;
    map_.ItemName(origin, place.shop, place.slot) = name;
    map_.ItemNumber(origin, place.shop, place.slot) = number;
    map_.ItemCost(origin, place.shop, place.slot) = cost;
    return place;
}

// Empties only the slots that Sell filled; items placed by other means stay. The next Sell starts
// again at shop 1 slot 1.
void ShopFiller::Clear()
{
    for (int n = 0; n <= MaxSettlement; ++n) {
        for (int i = 0; i < filled_[static_cast<std::size_t>(n)]; ++i) {
            const int k = 1 + i / MaxItemSlot, m = 1 + i % MaxItemSlot;
            map_.ItemName(n, k, m).clear();
            map_.ItemNumber(n, k, m).clear();
            map_.ItemCost(n, k, m).clear();
        }
        filled_[static_cast<std::size_t>(n)] = 0;
    }
}

std::string Label(const MapData& map, int n) { return SettlementLabel(RecordedName(map, n), n); }

RouteSearch Between(const MapData& map, int from, int to, RouteEngine engine)
{
    RouteSearch search;
    search.fromText = Label(map, from);
    search.toText = Label(map, to);
    search.FromSett = from;
    search.ToSett = to;
    search.engine = engine;
    return search;
}

SearchRun RunSearch(const MapData& map, const RouteSearch& search)
{
    // No answers are queued, so any question gets the fallback answer of ScriptedPrompts.
    ScriptedPrompts prompts;
    SearchRun run;
    FindRoutes(map, search, prompts, run.output);
    run.messages = prompts.MessageTexts();
    return run;
}

} // namespace orrelwick::testing
