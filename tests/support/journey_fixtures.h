#pragma once
// Maps with journeys for the travel agency's tests: items placed in a settlement's shops one slot
// after the other (shop 1 slots 1..20, then shop 2, ...), and the search run with its messages.

#include "gazetteer/route_search.h"
#include "model/app_state.h"

#include <array>
#include <string>
#include <vector>

namespace orrelwick::testing {

class ShopFiller {
public:
    explicit ShopFiller(MapData& map) : map_(map) {}

    struct Place {
        int shop;
        int slot;
    };
    // Puts an item into the next slot of settlement `origin`.
    Place Sell(int origin, const std::string& name, const std::string& cost, const std::string& number = "1");
    // Empties every slot filled so far.
    void Clear();

private:
    MapData& map_;
    std::array<int, MaxSettlement + 1> filled_{};
};

// The label the route finder's boxes show for settlement n.
std::string Label(const MapData& map, int n);

// A search between two settlements named by their labels.
RouteSearch Between(const MapData& map, int from, int to, RouteEngine engine = RouteEngine::Fast);

struct SearchRun {
    std::string output;
    std::vector<std::string> messages;
};
SearchRun RunSearch(const MapData& map, const RouteSearch& search);

} // namespace orrelwick::testing
