#pragma once
// Reads a map of the VorneOR mapping tool into the current map: the record file NAME.mp1
// (signed 16-bit little-endian records: the terrain of every sector, then the settlements with
// their shops and items) and the name file NAME.mp2 beside it (notes, and the names the records
// refer to by number).
//
// What is read before a failure stays in the map; the caller reports the failure.

#include "model/app_state.h"
#include "model/whole_file.h"
#include "model/prompts.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace orrelwick {

// How the import reaches the user while it runs.
struct VorneorHost {
    Prompts& prompts;  // the warning about a settlement number over 160
    EventPump& pump;   // pending window events run inside the import's loops
    // Called once the name file is open, so that the window can show its status text again.
    std::function<void()> nameFileOpened;
};

struct VorneorImportResult {
    bool ok = true;
    std::string error;  // what was wrong, when !ok
    // Settlement records above 160 after the first, which were warned about (that one takes
    // settlement 160): they are skipped, as they would all land on it, one over the other.
    long furtherOver160 = 0;
    // The sectors whose note or settlement name the files set, for a caller that must put
    // back what an import changed; a sector may come more than once. Besides these, the
    // terrain part empties the note of every sector it covers.
    std::vector<std::pair<int, int>> sectorTextsWritten{};
};

// "N further settlements above 160 were skipped.", told once the import has ended.
std::string VorneorSkippedMessage(long furtherOver160);

// A whole VorneOR map is a few megabytes: its terrain, every settlement with all its shops and
// items, the notes and the names.
inline constexpr SizeBound VorneorFileBound{std::size_t{64} << 20, "a VorneOR map"};

// The name file of a record file: its last three characters become "mp2".
std::string VorneorNameFilePath(const std::string& recordPath);

// Imports NAME.mp1 and the name file beside it.
VorneorImportResult ImportVorneorMap(AppState& state, const std::string& recordPath, VorneorHost& host);

// The same over files held in memory; no name file (nullopt) is a name file that cannot be opened.
VorneorImportResult ImportVorneorBytes(AppState& state, std::string_view recordFile,
                                       std::optional<std::string_view> nameFile, VorneorHost& host);

// The message that tells the user an import failed.
std::string VorneorFailureMessage(const std::string& recordPath, const std::string& error);

} // namespace orrelwick
