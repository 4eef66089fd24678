#pragma once
// The texts of one column of list rows, top to bottom, for comparing with what a test expects.

#include "lists/list_sorting.h"

#include <string>
#include <vector>

namespace orrelwick::testing {

inline std::vector<std::string> ColumnTexts(const std::vector<ListRow>& rows, int column)
{
    std::vector<std::string> texts;
    for (const ListRow& row : rows)
        texts.push_back(row[static_cast<std::size_t>(column - 1)].Str());
    return texts;
}

} // namespace orrelwick::testing
