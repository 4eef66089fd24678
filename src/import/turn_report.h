#pragma once
// Reads one HTML turn report of the game into the map: the terrain of the window around the
// party, the party's settlement with its shops, items and hide prices, dungeon level maps and
// the dungeons the scouts and explorers found.
//
// The report is not parsed as HTML: it is read item by item (whole lines until the party
// section, fields after it) and every piece is found by fixed marker texts and positions.
// What is written before a failure stays in the map; the caller tells the user.

#include "model/app_state.h"
#include "model/whole_file.h"
#include "model/prompts.h"

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace orrelwick {

// How the import reaches the user while it runs.
class TurnImportHost {
public:
    virtual ~TurnImportHost() = default;
    // A settlement is already known under the report's number elsewhere or by another name;
    // true when the user agrees to overwrite it.
    virtual bool ConfirmOverwrite(const std::string& text) = 0;
    // The report belongs to another game than the map (single-file import only).
    virtual void ShowGameNumberMismatch(const std::string& text) = 0;
    // Pending window events run while the report is read.
    virtual void ProcessPendingEvents() = 0;
};

// The host of the program's windows: message boxes through Prompts.
class PromptsTurnImportHost final : public TurnImportHost {
public:
    PromptsTurnImportHost(Prompts& prompts, EventPump& pump) : prompts_(prompts), pump_(pump) {}

    bool ConfirmOverwrite(const std::string& text) override;
    void ShowGameNumberMismatch(const std::string& text) override;
    void ProcessPendingEvents() override;

private:
    Prompts& prompts_;
    EventPump& pump_;
};

// Why a report could not be read to its end, and the line where reading stopped (0: none).
struct TurnImportFailure {
    std::string what;
    long line = 0;
};

// What the caller needs once a report was read.
struct TurnImportOutcome {
    bool importAborted = false;  // the report is of another game: its sections were skipped
    bool mapSeen = false;        // the report held a map window
    int originX = 0;             // first sector of that window
    int originY = 0;
    std::optional<TurnImportFailure> failure;
    // Where the report wrote besides the terrain and the dungeons, for a caller that must put
    // back what an import changed: the sectors (x, y) whose note or settlement name it set or
    // emptied, and the shops (settlement, shop) whose name or items it stored or emptied.
    // Either may name a record more than once.
    std::vector<std::pair<int, int>> sectorTextsWritten;
    std::vector<std::pair<int, int>> shopsWritten;
};

// A turn report is tens of kilobytes; a file hundreds of times that size is no report.
inline constexpr SizeBound TurnReportBound{std::size_t{16} << 20, "a turn report"};

// Reads a report held in memory. `batch` is the folder import: no mismatch message, and the
// few reading differences of that mode.
TurnImportOutcome ImportTurnReport(AppState& state, std::string_view report, bool batch, TurnImportHost& host);

// Reads the report file at `path` in one piece, then as ImportTurnReport.
TurnImportOutcome ImportTurnFile(AppState& state, const std::string& path, bool batch, TurnImportHost& host);

// "Could not import the turn report <file name>: <what was wrong> (line n)".
std::string TurnImportFailureMessage(const std::string& fileName, const TurnImportFailure& failure);

// The dungeon name a dungeon note stands for: from character 9 up to the first full stop (or
// to the end), trimmed.
std::string DungeonNoteName(std::string_view note);

// Where an import puts the view origin once it read a map window at (originX, originY): the
// window's middle (5 past its origin) in the middle of the view; never the first column or
// row of the map, and never past its far edge.
ViewOrigin ImportViewOrigin(int originX, int originY, int viewCols, int viewRows);

} // namespace orrelwick
