#pragma once
// The rows of the settlement list: every settlement in use with its name, number, shop count
// and sector. Plain C++; the window only shows the rows.

#include "lists/list_sorting.h"
#include "gazetteer/settlements.h"
#include "model/app_state.h"

#include <optional>
#include <string_view>
#include <vector>

namespace orrelwick {

// The named shops 0..110 of the settlement that sector records; 0 for a number beyond the tables.
int ShopCount(const MapData& map, int settlementAt);

// Name, Number, Shops, X, Y for every settlement in use, by number.
std::vector<ListRow> SettlementRows(const MapData& map);

// Where Go to centres for a row whose "Number" cell is `numberCell`.
std::optional<Sector> SettlementRowTarget(const MapData& map, std::string_view numberCell);

} // namespace orrelwick
