#pragma once
// Small maps for tests: settlements, shops and items placed in one call each.

#include "model/app_state.h"

#include <string>

namespace orrelwick::testing {

// Settlement `number` in use on sector (x, y), with its terrain, name and number recorded there.
void PlaceSettlement(MapData& map, int number, int x, int y, const std::string& name,
                     TerrainCode terrain = TerrainVillage);

// Shop `shop` of settlement `number`, named.
void PlaceShop(MapData& map, int number, int shop, const std::string& name);

// Item `slot` of shop `shop` of settlement `number`.
void PlaceItem(MapData& map, int number, int shop, int slot, const std::string& name, const std::string& itemNumber,
               const std::string& cost);

} // namespace orrelwick::testing
