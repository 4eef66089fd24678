/*
 * Checks settlement numbers and sectors before they index the map's tables, and answers a failed
 * check with nothing or an empty name. RecordedSector is the gate for names, and GoToTarget puts
 * the whole-number and in-use tests in front of it.
 */
#include "gazetteer/settlements.h"

#include <cmath>

namespace orrelwick {

std::optional<Sector> RecordedSector(const MapData& map, int n)
{
    if (!IsSettlementNumber(n))
        return std::nullopt;
    const Sector sector{map.SettX(n), map.SettY(n)};
    if (!IsMapSector(sector.x, sector.y))
        return std::nullopt;
    return sector;
}

const std::string& RecordedName(const MapData& map, int n)
{
    // Static because a reference to it is returned and must outlive the call.
    static const std::string none;
    const std::optional<Sector> sector = RecordedSector(map, n);
    return sector ? map.SettlementName(sector->x, sector->y) : none;
}

std::string SettlementLabel(std::string_view name, int n)
{
    std::string label(name);
    label += " (";
    label += std::to_string(n);
    label += ')';
    return label;
}

std::optional<std::string_view> AfterLastOpenParen(std::string_view label)
{
    const std::size_t open = label.rfind('(');
    if (open == std::string_view::npos)
        return std::nullopt;
    // A label ending in "(" gives an empty view, not nothing. The view points into the label's own
    // storage.
    return label.substr(open + 1);
}

std::optional<int> WholeSettlementNumber(double number)
{
    // Fractions are refused, not rounded: 12.5 gives nothing.
    if (!IsSettlementNumber(number) || std::floor(number) != number)
        return std::nullopt;
    return static_cast<int>(number);
}

std::optional<Sector> GoToTarget(const MapData& map, double number)
{
    const std::optional<int> n = WholeSettlementNumber(number);
    if (!n || map.SettUsed(*n) != 1)
        return std::nullopt;
    return RecordedSector(map, *n);
}

} // namespace orrelwick
