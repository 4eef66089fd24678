// Feeds arbitrary bytes to the turn report reader. The first byte picks the reading mode, the
// import switches, whether the map has a game number and how the overwrite question is
// answered; the rest is the report. Nothing may be written outside the tables.
//
// Every report is read into the same small map of a player (a town, a dungeon and its note, a
// note of the player's own), so that the overwrite question and the dungeon notes already there
// are reached, and that map is put back afterwards.
#include "fuzz_support.h"
#include "import/turn_report.h"
#include "model/app_state.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace {

using namespace orrelwick;

class ScriptedHost : public TurnImportHost {
public:
    bool overwrite = false;
    bool ConfirmOverwrite(const std::string&) override { return overwrite; }
    void ShowGameNumberMismatch(const std::string&) override {}
    void ProcessPendingEvents() override {}
};

constexpr int KnownTown = 7;

UNCOVERED void SetPlayersMap(MapData& m)
{
    m.Terrain(100, 100) = TerrainTown;
    m.SettAt(100, 100) = KnownTown;
    m.SettlementName(100, 100) = "Harn ";
    m.SettUsed(KnownTown) = 1;
    m.SettX(KnownTown) = 100;
    m.SettY(KnownTown) = 100;
    m.ShopName(KnownTown, 7) = "Weaponsmith";
    m.ItemName(KnownTown, 7, 1) = "Short sword";
    m.SectorNote(105, 98) = "DUNGEON: Pit.  2+ levels.";
    m.DungeonName(1) = "pit";
    m.DungeonLevels(1) = 2;
    m.SectorNote(101, 101) = "the player's own note";
}

UNCOVERED const MapData& PlayersMap()
{
    static const MapData& start = *[] {
        auto* m = new MapData;
        SetPlayersMap(*m);
        return m;
    }();
    return start;
}

// Puts back what a report can have written: the texts of the sectors and of the shops that the
// reader names, the dungeons that have a name (each dungeon a report writes has one) and the
// number tables whole; then the player's map is laid over them again.
UNCOVERED void PutBack(MapData& m, const TurnImportOutcome& outcome)
{
    fuzzing::EmptySectorTexts(m, outcome.sectorTextsWritten);
    for (const auto& [n, k] : outcome.shopsWritten)
        fuzzing::ResetShops(m, n, k, k);
    for (int d = 0; d <= MaxDungeon; ++d)
        if (!m.DungeonName(d).empty())
            fuzzing::ResetDungeon(m, d);
    fuzzing::RestoreNumbers(m, PlayersMap());
    SetPlayersMap(m);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static AppState& state = *new AppState;
    static ScriptedHost host;
    static const bool prepared = (SetPlayersMap(*state.map), true);
    (void)prepared;
    if (size == 0)
        return 0;
    const std::uint8_t switches = data[0];
    state.options.ImportMap = switches & 2 ? 1 : 0;
    state.options.ImportShops = switches & 4 ? 0 : 1;
    state.options.ImportHides = switches & 8 ? 0 : 1;
    state.options.ImportDungeons = switches & 16 ? 0 : 1;
    state.map->GameNumber = switches & 32 ? 7 : 0;
    host.overwrite = (switches & 64) != 0;
    const std::string_view report(reinterpret_cast<const char*>(data + 1), size - 1);
    const TurnImportOutcome outcome = ImportTurnReport(state, report, (switches & 1) != 0, host);

    PutBack(*state.map, outcome);
    if (fuzzing::CheckThisInput() && !fuzzing::SameMaps(*state.map, PlayersMap()))
        __builtin_trap();  // the putting back missed something
    return 0;
}
