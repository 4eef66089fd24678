/*
 * Answers the name and number searches by scanning or parsing anew on each call, without an index
 * or saved state; names and places are both reached through the recorded sector.
 */
#include "gazetteer/settlement_search.h"

#include "model/text_rules.h"

namespace orrelwick {

std::optional<int> FirstSettlementNamed(const MapData& map, std::string_view prefix)
{
    const std::string wanted = ToLower(prefix);
    for (int n = 1; n <= MaxSettlement; ++n) {
        const std::string& name = RecordedName(map, n);
        // The size test keeps a name shorter than the prefix from matching; "mill" finds
        // "Millbrook".
        if (!name.empty() && name.size() >= wanted.size() && ToLower(std::string_view(name).substr(0, wanted.size())) == wanted)
            return n;
    }
    return std::nullopt;
}

std::optional<int> SettlementNumberTyped(std::string_view text)
{
    return WholeSettlementNumber(LeadingNumber(text));
}

std::string NameOfTypedNumber(const MapData& map, std::string_view text)
{
    const std::optional<int> n = SettlementNumberTyped(text);
    return n ? RecordedName(map, *n) : std::string();
}

std::optional<Sector> TypedNumberTarget(const MapData& map, std::string_view text)
{
    return GoToTarget(map, LeadingNumber(TrimView(text)));
}

} // namespace orrelwick
