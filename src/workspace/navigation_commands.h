#pragma once
// The Go to X Y reply and the map statistics message.

#include "model/app_state.h"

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

// The text of the Map Statistics message.
std::string MapStatisticsText(const MapData& map);

} // namespace orrelwick
