/*
 * Writes settlements, shops and items straight into a map and compares the texts of two maps. The
 * comparisons return sets of positions, so a test can state exactly which places an operation may
 * have changed.
 */
#include "support/map_fixtures.h"

namespace orrelwick::testing {

// The sector records the number and the number records the sector; both directions must agree.
// Number and coordinates are stored in one byte each, so they must not exceed 255.
void PlaceSettlement(MapData& map, int number, int x, int y, const std::string& name, TerrainCode terrain)
{
    map.Terrain(x, y) = terrain;
    map.SettAt(x, y) = static_cast<std::uint8_t>(number);
    map.SettlementName(x, y) = name;
    map.SettUsed(number) = 1;
    map.SettX(number) = static_cast<std::uint8_t>(x);
    map.SettY(number) = static_cast<std::uint8_t>(y);
}

void PlaceShop(MapData& map, int number, int shop, const std::string& name) { map.ShopName(number, shop) = name; }

void PlaceItem(MapData& map, int number, int shop, int slot, const std::string& name, const std::string& itemNumber,
               const std::string& cost)
{
    map.ItemName(number, shop, slot) = name;
    map.ItemNumber(number, shop, slot) = itemNumber;
    map.ItemCost(number, shop, slot) = cost;
}

std::set<std::pair<int, int>> SectorsWithOtherTexts(const MapData& before, const MapData& after)
{
    // Both bounds are included, so row and column 0 are compared too. Terrain and settlement
    // numbers are not.
    std::set<std::pair<int, int>> sectors;
    for (int y = 0; y <= MapSide; ++y)
        for (int x = 0; x <= MapSide; ++x)
            if (before.SectorNote(x, y) != after.SectorNote(x, y)
                || before.SettlementName(x, y) != after.SettlementName(x, y))
                sectors.emplace(x, y);
    return sectors;
}

std::set<std::pair<int, int>> ShopsWithOtherTexts(const MapData& before, const MapData& after)
{
    std::set<std::pair<int, int>> shops;
    for (int n = 0; n <= MaxSettlement; ++n)
        for (int k = 0; k <= MaxShop; ++k) {
            // The first difference ends the slot loop through `same`, and the shop is entered once
            // however many items differ.
            bool same = before.ShopName(n, k) == after.ShopName(n, k);
            for (int slot = 0; slot <= MaxItemSlot && same; ++slot)
                same = before.ItemName(n, k, slot) == after.ItemName(n, k, slot)
                    && before.ItemNumber(n, k, slot) == after.ItemNumber(n, k, slot)
                    && before.ItemCost(n, k, slot) == after.ItemCost(n, k, slot);
            if (!same)
                shops.emplace(n, k);
        }
    return shops;
}

} // namespace orrelwick::testing
