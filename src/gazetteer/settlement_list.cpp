/*
 * Builds the settlement list from the map and resolves a row back to a sector; SettlementRowTarget
 * parses the Number cell that SettlementRows writes, so the two must keep the same format.
 */
#include "gazetteer/settlement_list.h"

#include "model/text_rules.h"

#include <string>

namespace orrelwick {

int ShopCount(const MapData& map, int settlementAt)
{
    if (!IsSettlementNumber(settlementAt))
        return 0;
    int count = 0;
    for (int k = 0; k <= MaxShop; ++k)
        if (!TrimView(map.ShopName(settlementAt, k)).empty())
            ++count;
    return count;
}

std::vector<ListRow> SettlementRows(const MapData& map)
{
    std::vector<ListRow> rows;
    for (int n = 1; n <= MaxSettlement; ++n) {
        if (map.SettUsed(n) != 1)
            continue;
        // The shops counted are those of the number its sector records; off the map there is none.
        const std::optional<Sector> sector = RecordedSector(map, n);
        const int shops = sector ? ShopCount(map, map.SettAt(sector->x, sector->y)) : 0;
        // SettX and SettY are shown as stored, so a settlement whose sector is off the map still
        // gets a row, with an empty name and 0 shops.
        rows.push_back({RecordedName(map, n), std::to_string(n), std::to_string(shops), std::to_string(map.SettX(n)),
                        std::to_string(map.SettY(n))});
    }
    return rows;
}

std::optional<Sector> SettlementRowTarget(const MapData& map, std::string_view numberCell)
{
    return GoToTarget(map, LeadingNumber(numberCell));
}

} // namespace orrelwick
