#pragma once
// The note database's rows: every sector with a note, in scan order (Y, then X), narrowed by a
// search text and by hiding the notes of settlement sectors. A search text is either one
// substring or, with a "+" in it, a list of terms of which all or any must occur; letter case
// never matters.

#include "lists/list_sorting.h"
#include "gazetteer/settlements.h"
#include "model/app_state.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace orrelwick {

struct NoteFilter {
    bool onlyContaining = false;   // list only notes containing the search text
    std::string searchText;
    bool anyTerm = false;          // with "+" terms: any of them (else all of them)
    bool skipSettlements = false;  // hide the notes of sectors that hold a settlement name
};

// The terms of a "+" search, lower-cased and trimmed of blanks. Every "+" ends a term and the
// text after the last one is the last term, so empty terms are kept ("a++b" has three terms,
// "town+" ends in an empty one, which every note contains). Nothing for a text without "+".
std::vector<std::string> SplitSearchTerms(std::string_view text);

// The terms `filter` searches by: empty unless it lists only containing notes and its text has a "+".
std::vector<std::string> SearchTermsOf(const NoteFilter& filter);

// One row per listed note: the note as stored, then its X and Y each with a leading blank.
std::vector<ListRow> NoteRows(const MapData& map, const NoteFilter& filter);

// The sector a row names: the leading numbers of its X and Y cells, rounded; nothing when that
// is no sector of the map.
std::optional<Sector> NoteRowSector(const ListRow& row);

} // namespace orrelwick
