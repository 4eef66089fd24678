#pragma once
// Sorting the rows of the gazetteer's list windows by one column. A list shows texts; a column of
// numbers sorts by value through keys built from its cells: every key is a fixed-width text, so
// that comparing keys as texts orders the numbers. The displayed texts never change; the keys
// are built once per sort, not once per comparison.

#include "lists/cell_text.h"

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace orrelwick {

// The lists have at most five columns; cell 0 is column 1 (the row's own text).
constexpr int MaxListColumns = 5;
using ListRow = std::array<CellText, MaxListColumns>;

enum ListSortType { SortText = 0, SortNumber = 1, SortDate = 2 };

// Every digit d becomes 9 - d and every "-" a blank; all else stays. The length never changes.
std::string InvertDigits(std::string_view text);

// The key of a cell in a number column. A number (surrounding blanks, an optional sign, digits
// with at most one decimal point) of zero or above is written with 20 digits, a point and 10
// decimals (rounded); a negative one as "&" and the inverted digits of its magnitude, so that it
// orders before every positive one and larger magnitudes first; anything else has the empty key
// and orders first. Magnitudes beyond 20 digits all get the largest key.
std::string NumberSortKey(std::string_view cell);

// The key of a cell in a date column: the date and time as 14 digits YYYYMMDDHHMMSS, for
// "YYYY-MM-DD", "YYYY/MM/DD" or "DD.MM.YYYY", each with an optional time "HH:MM" or "HH:MM:SS";
// a cell that is no date keeps its own text as its key.
std::string DateSortKey(std::string_view cell);

// The key a cell sorts by in a column of `kind`.
std::string SortKey(std::string_view cell, ListSortType kind);

// Orders `rows` by `column` (1-based) of `kind`, ascending or descending. Texts and keys compare
// without regard to letter case; rows with equal keys keep their order.
void SortRows(std::vector<ListRow>& rows, int column, ListSortType kind, bool ascending);

} // namespace orrelwick
