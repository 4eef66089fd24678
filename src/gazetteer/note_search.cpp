#include "gazetteer/note_search.h"

#include "model/text_rules.h"

#include <algorithm>

namespace orrelwick {

std::vector<std::string> SplitSearchTerms(std::string_view text)
{
    std::vector<std::string> terms;
    if (text.find('+') == std::string_view::npos)
        return terms;
    std::string_view rest = text;
    for (;;) {
        const std::size_t plus = rest.find('+');
        terms.push_back(ToLower(TrimView(rest.substr(0, plus))));
        rest = TrimView(rest.substr(plus + 1));
        if (rest.find('+') == std::string_view::npos) {
            terms.push_back(ToLower(rest));
            return terms;
        }
    }
}

std::vector<std::string> SearchTermsOf(const NoteFilter& filter)
{
    return filter.onlyContaining ? SplitSearchTerms(filter.searchText) : std::vector<std::string>();
}

namespace {

bool Listed(const std::string& lowerNote, const NoteFilter& filter, const std::string& lowerText,
            const std::vector<std::string>& terms)
{
    if (terms.empty())
        return Contains(lowerNote, lowerText);
    const auto contained = [&](const std::string& term) { return Contains(lowerNote, term); };
    return filter.anyTerm ? std::any_of(terms.begin(), terms.end(), contained)
                          : std::all_of(terms.begin(), terms.end(), contained);
}

} // namespace

std::vector<ListRow> NoteRows(const MapData& map, const NoteFilter& filter)
{
    const std::vector<std::string> terms = SearchTermsOf(filter);
    const std::string lowerText = ToLower(filter.searchText);
    std::vector<ListRow> rows;
    std::string lowerNote;
    for (int y = 1; y <= MapSide; ++y) {
        for (int x = 1; x <= MapSide; ++x) {
            const std::string& note = map.SectorNote(x, y);
            if (note.empty() || (filter.skipSettlements && !map.SettlementName(x, y).empty()))
                continue;
            if (filter.onlyContaining) {
                lowerNote = ToLower(note);
                if (!Listed(lowerNote, filter, lowerText, terms))
                    continue;
            }
            ListRow& row = rows.emplace_back();
            row[0] = note;
            row[1] = WithLeadingBlank(x);
            row[2] = WithLeadingBlank(y);
        }
    }
    return rows;
}

std::optional<Sector> NoteRowSector(const ListRow& row)
{
    const double x = RoundHalfEven(LeadingNumber(row[1]));
    const double y = RoundHalfEven(LeadingNumber(row[2]));
    if (!(x >= 1 && x <= MapSide && y >= 1 && y <= MapSide))
        return std::nullopt;
    return Sector{static_cast<int>(x), static_cast<int>(y)};
}

} // namespace orrelwick
