#pragma once
// Small maps for tests: settlements, shops and items placed in one call each, and what
// differs between two maps.

#include "model/app_state.h"

#include <set>
#include <string>
#include <utility>

namespace orrelwick::testing {

// Settlement `number` in use on sector (x, y), with its terrain, name and number recorded there.
void PlaceSettlement(MapData& map, int number, int x, int y, const std::string& name,
                     TerrainCode terrain = TerrainVillage);

// Shop `shop` of settlement `number`, named.
void PlaceShop(MapData& map, int number, int shop, const std::string& name);

// Item `slot` of shop `shop` of settlement `number`.
void PlaceItem(MapData& map, int number, int shop, int slot, const std::string& name, const std::string& itemNumber,
               const std::string& cost);

// The sectors (x, y) whose note or settlement name differs between the two maps.
std::set<std::pair<int, int>> SectorsWithOtherTexts(const MapData& before, const MapData& after);

// The shops (settlement, shop) whose name or items differ between the two maps.
std::set<std::pair<int, int>> ShopsWithOtherTexts(const MapData& before, const MapData& after);

} // namespace orrelwick::testing
