#include "support/map_fixtures.h"

namespace orrelwick::testing {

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

} // namespace orrelwick::testing
