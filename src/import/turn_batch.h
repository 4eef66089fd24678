#pragma once
// Imports every HTML turn report of a folder, one after the other, into the map.

#include "import/turn_report.h"

#include <optional>
#include <string>
#include <vector>

namespace orrelwick {

// The report files of a folder in the order they are read, each once: first the names that
// end in ".htm", then those that end in ".html", each group in name order.
std::vector<std::string> TurnReportNames(const std::string& folder);

struct TurnBatchOutcome {
    int filesRead = 0;                         // files read to their end
    std::string failedFile;                    // the name of the file the batch stopped at
    std::optional<TurnImportFailure> failure;  // why it stopped
};

// Reads the reports of `folder` (ending in the separator) in batch mode; stops at the first
// file that cannot be read to its end.
TurnBatchOutcome ImportTurnFolder(AppState& state, const std::string& folder, TurnImportHost& host);

} // namespace orrelwick
