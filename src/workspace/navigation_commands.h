#pragma once
// The Go to X Y reply, the game number typed into its window and the map statistics message.

#include "model/app_state.h"

#include <cstdint>
#include <optional>
#include <string>

namespace orrelwick {

struct GotoTarget {
    double x = 0;
    double y = 0;
};

// "X, Y" with blanks allowed around both numbers and the comma; fractions are allowed. No
// comma, or a part that is not a number, gives nothing.
std::optional<GotoTarget> ParseGotoReply(const std::string& reply);

// The view origin that centres on a go-to target: each coordinate minus half the view size
// (rounded down), rounded halves to even, then kept on the map (upper bound first).
ViewOrigin GotoOrigin(const AppState& state, const GotoTarget& target);

// The game number the game number window stores when it closes: the leading number of the
// trimmed text, rounded halves to even; a number outside 0..255 keeps `current`.
std::uint8_t GameNumberFromText(const std::string& text, std::uint8_t current);

// The text of the Map Statistics message.
std::string MapStatisticsText(const MapData& map);

} // namespace orrelwick
