#pragma once
// The two searches of the go-to-settlement window: a name from its beginning, and a number.
// A settlement's name is the one stored on the sector it records.

#include "gazetteer/settlements.h"
#include "model/app_state.h"

#include <optional>
#include <string>
#include <string_view>

namespace orrelwick {

// The lowest settlement number whose name is not empty and begins with `prefix`, letter case
// aside; an empty prefix matches every name. Nothing when no name matches.
std::optional<int> FirstSettlementNamed(const MapData& map, std::string_view prefix);

// The settlement a typed number names: its leading number, when that is a whole number 1..160.
std::optional<int> SettlementNumberTyped(std::string_view text);

// The name a typed number shows: that settlement's name, or empty.
std::string NameOfTypedNumber(const MapData& map, std::string_view text);

// Where Go centres for the typed number: a settlement in use, on the map; nothing otherwise.
std::optional<Sector> TypedNumberTarget(const MapData& map, std::string_view text);

} // namespace orrelwick
