/*
 * Gathers the report names of a folder into one ordered list and feeds them singly to the
 * importer, all into the same map, until a failure ends the loop.
 */
#include "import/turn_batch.h"

#include "model/text_rules.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace orrelwick {

std::vector<std::string> TurnReportNames(const std::string& folder)
{
    std::vector<std::string> htm;
    std::vector<std::string> html;
    std::error_code error;
    for (std::filesystem::directory_iterator entry(folder, error), end; !error && entry != end;
         entry.increment(error)) {
        std::error_code typeError;
        if (!entry->is_regular_file(typeError))
            continue;
        const std::string name = entry->path().filename().string();
        // Reports copied from other systems may carry their endings in capitals.
        const std::string lower = ToLower(name);
        if (EndsWith(lower, ".htm"))
            htm.push_back(name);
        else if (EndsWith(lower, ".html"))
            html.push_back(name);
    }
    // Directory order is unspecified, so sorting makes runs repeatable; names compare character by
    // character, "t10.htm" before "t2.htm".
    std::sort(htm.begin(), htm.end());
    std::sort(html.begin(), html.end());
    htm.insert(htm.end(), html.begin(), html.end());
    return htm;
}

TurnBatchOutcome ImportTurnFolder(AppState& state, const std::string& folder, TurnImportHost& host)
{
    TurnBatchOutcome outcome;
    for (const std::string& name : TurnReportNames(folder)) {
        // A report of another game sets importAborted, not failure, so it still counts as read and
        // the loop goes on.
        const TurnImportOutcome file = ImportTurnFile(state, folder + name, true, host);
        if (file.failure) {
            outcome.failedFile = name;
            outcome.failure = file.failure;
            return outcome;
        }
        ++outcome.filesRead;
    }
    return outcome;
}

} // namespace orrelwick
