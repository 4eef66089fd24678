#pragma once
// The inside of the turn report reader, shared by its section files: the cursor over the
// report's bytes, the parser state of one report and the sections' entry points.

#include "import/turn_report.h"
#include "model/app_state.h"

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace orrelwick::turn_report {

// The fixed marker texts that more than one section looks for.
inline constexpr std::string_view TableRow = "<center><table><tr><td align=";
inline constexpr std::string_view PartyStatisticsHeading = "</PRE><H2 ALIGN=center>PARTY STATISTICS</H2><PRE>";

// A read that meets the end of the report inside a section.
struct EndOfReport {};

// A value of the report that does not fit where it is stored.
struct ValueError {
    std::string what;
};

// A cursor over the report. A line ends at CR, CR LF or LF. A field is what lies before the
// next comma or line end (after leading blanks and empty lines), or the text between two
// double quotes; the comma or line end that ends it is used up.
class ReportReader {
public:
    explicit ReportReader(std::string_view bytes) : bytes_(bytes) {}

    bool AtEnd() const { return pos_ >= bytes_.size(); }
    // Both throw EndOfReport when nothing is left.
    std::string_view ReadLine();
    std::string_view ReadField();
    // The line on which the item last read began, from 1.
    long LineNumber() const { return itemLine_; }

private:
    bool AtLineEnd() const { return pos_ < bytes_.size() && (bytes_[pos_] == '\r' || bytes_[pos_] == '\n'); }
    void SkipLineEnd();
    // From the cursor to the next CR or LF, or also to the next comma.
    std::size_t LineLength() const;
    std::size_t FieldLength() const;

    std::string_view bytes_;
    std::size_t pos_ = 0;
    long line_ = 1;
    long itemLine_ = 1;
};

// A text that only grows until it is replaced, with "does it contain ..." answered by looking
// only at what was appended since the last look: the narrative before the party section can
// be long, and it is searched after every item.
class GrowingText {
public:
    void Append(std::string_view text) { text_.append(text); }
    void Reserve(std::size_t size) { text_.reserve(size); }
    void Clear();
    void Assign(std::string_view text);
    bool Contains(std::string_view marker);
    const std::string& Text() const { return text_; }

private:
    void ForgetProbes();

    struct Probe {
        std::string_view marker;
        std::size_t anchor;  // the marker's rarest character in report text: searched for first
        std::size_t searchedUpTo;
        bool found;
    };
    std::string text_;
    std::vector<Probe> probes_;
};

// Everything the reader knows about the report it reads; fresh for every report.
struct TurnParseState {
    std::string_view ReportItem;
    GrowingText NarrativeText;
    bool NarrativeStopped = false;
    bool ExplorationFound = false;
    bool ExplorationsCleared = false;
    bool SectionTestsOff = false;
    bool HeadingLayout = false;
    int PartyPhase = 0;  // 0 before the party section, 1 on its item, 2 a hide text waits, 3 done
    std::string HideText;
    bool ImportAborted = false;
    bool MapSeen = false;
    int OriginX = 0, OriginY = 0;
    int PartyX = 0, PartyY = 0;
    int VillageX = 0, VillageY = 0, TownX = 0, TownY = 0, CityX = 0, CityY = 0;

    // Map window: the sector column of the next cell and the row of the current table row.
    int MapCol = 0, MapRow = 0;

    // Settlement and shop list.
    int SettNum = 0;
    std::string SettName;
    bool ShopsDone = false;
    int ShopNum = 0;
    std::string ShopTitle;
    bool ShopValid = false;    // the current shop is taken
    int ItemSlot = 0;          // slot of the current shop last written, 0 right after a header
    bool HeaderField = false;  // the field being handled is a shop header

    // Scouts and exploration reports, dungeon map sections.
    bool ScoutsFound = false;
    std::string ScoutDungeonName;
    int ScoutDX = 0, ScoutDY = 0;
    std::string ExploreDungeonName;
    int ExploreLevels = 0;
    int ExploreDX = 0, ExploreDY = 0;
    std::string DungeonMapName;
    int DungeonMapLevel = 0;
    std::string LevelText;
    std::string RoomText;

    // What the outcome reports of the writes: the sectors and the shops whose texts were written.
    std::vector<std::pair<int, int>> SectorTextsWritten;
    std::vector<std::pair<int, int>> ShopsWritten;
};

struct TurnParser {
    TurnParser(AppState& app, std::string_view bytes, bool batchMode, TurnImportHost& importHost)
        : map(*app.map), options(app.options), host(importHost), batch(batchMode), reader(bytes)
    {
    }

    MapData& map;
    const Options& options;
    TurnImportHost& host;
    const bool batch;
    ReportReader reader;
    TurnParseState st;
    // What is being read, for the failure message: "the map window", ...
    const char* part = "the report";

    // A number of the report stored into one of the parser's whole-number fields.
    int ToInt(double value, const char* what) const;

    // The note and the settlement name of a sector about to be written; noted before the
    // write, so that the list holds every sector written even when the write fails.
    std::string& NoteToWrite(int x, int y);
    std::string& SettlementNameToWrite(int x, int y);
};

// A number as plain decimal digits, without a leading blank and without an exponent.
std::string PlainNumber(double value);

// The scouts' and the explorers' reports, looked for in every item while the narrative is
// still gathered (turn_report_dungeons.cpp).
void RunScoutsTest(TurnParser& p);
void RunExplorationsClearing(TurnParser& p, std::string_view item);
void RunExplorationTest(TurnParser& p);
// Written when a settlement heading is read.
void WriteDungeonNotes(TurnParser& p);
// The section that starts at an item holding "DUNGEON MAP".
void ReadDungeonMapSection(TurnParser& p);

// The map window, from its "<!-- MAP INFO " marker to "</TABLE><PRE>" (turn_report_map.cpp).
void ReadMapSection(TurnParser& p);

// The settlement heading with its shop list (turn_report_settlement.cpp).
void ReadSettlementSection(TurnParser& p);

} // namespace orrelwick::turn_report
