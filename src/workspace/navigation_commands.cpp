/*
 * Turns typed replies into a view origin or a game number and counts the map for the statistics
 * message. ParseGotoReply has to succeed first; its pair then goes to GotoOrigin, which fits the
 * coordinates to the view size in AppState. Nothing here changes the map or the view: the results
 * go back for the caller to store.
 */
#include "workspace/navigation_commands.h"

#include "model/text_rules.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace orrelwick {

namespace {

// A whole decimal number: optional sign, digits with an optional fraction, nothing else.
std::optional<double> DecimalNumber(const std::string& text)
{
    std::size_t i = 0;
    if (i < text.size() && (text[i] == '-' || text[i] == '+'))
        ++i;
    bool digits = false;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9') {
        ++i;
        digits = true;
    }
    if (i < text.size() && text[i] == '.') {
        ++i;
        while (i < text.size() && text[i] >= '0' && text[i] <= '9') {
            ++i;
            digits = true;
        }
    }
    // A lone sign or point has no digit and is refused, while "5." and ".5" pass. A leftover such
    // as the "b" of "12b" refuses the whole text.
    if (!digits || i != text.size())
        return std::nullopt;
    return std::strtod(text.c_str(), nullptr);
}

int ClampedOrigin(double sector, int viewSize)
{
    // Any number, however large, ends at the edge of the map.
    const double origin = RoundHalfEven(sector - viewSize / 2);
    const int highest = MapSide - viewSize;
    // Infinity, which strtod gives for a number too big for a double, ends here too. Both range
    // checks precede the cast because converting a double outside the int range is undefined. A
    // view wider than the map makes highest negative and gives 0.
    if (!(origin <= highest))
        return std::max(highest, 0);
    return origin < 0 ? 0 : static_cast<int>(origin);
}

} // namespace

std::optional<GotoTarget> ParseGotoReply(const std::string& reply)
{
    // The first comma splits the reply, so "1,2,3" leaves "2,3" for the second part, which is no
    // number.
    const std::size_t comma = reply.find(',');
    if (comma == std::string::npos)
        return std::nullopt;
    const auto x = DecimalNumber(Trim(reply.substr(0, comma)));
    const auto y = DecimalNumber(Trim(reply.substr(comma + 1)));
    if (!x || !y)
        return std::nullopt;
    return GotoTarget{*x, *y};
}

ViewOrigin GotoOrigin(const AppState& state, const GotoTarget& target)
{
    return {ClampedOrigin(target.x, state.ViewCols), ClampedOrigin(target.y, state.ViewRows)};
}

std::string MapStatisticsText(const MapData& map)
{
    long filled = 0, water = 0, settlements = 0, notes = 0;
    for (int y = 1; y <= MapSide; ++y) {
        for (int x = 1; x <= MapSide; ++x) {
            filled += map.Terrain(x, y) != TerrainUnknown;
            water += map.Terrain(x, y) == TerrainWater;
            settlements += !map.SettlementName(x, y).empty();
            notes += !map.SectorNote(x, y).empty();
        }
    }
    // The share of filled sectors rounded to two places, as a whole percentage.
    const long percent = static_cast<long>(RoundHalfEven(filled / 400.0));
    // Halves go to the even number: 600 filled sectors are 1.5 and show as 2%, 1000 are 2.5 and
    // show as 2% too.
    return "The map is" + WithLeadingBlank(percent) + "% complete.\r\n\r\nThere are" + WithLeadingBlank(filled)
        + " filled sectors out of 40000," + WithLeadingBlank(water) + " of which are water.\r\n\r\nThere are"
        + WithLeadingBlank(settlements) + " settlements and" + WithLeadingBlank(notes) + " notes.";
}

std::uint8_t GameNumberFromText(const std::string& text, std::uint8_t current)
{
    return ToByte(LeadingNumber(Trim(text))).value_or(current);
}

} // namespace orrelwick
