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
    bool confirmOverwrite(const std::string&) override { return overwrite; }
    void showGameNumberMismatch(const std::string&) override {}
    void processPendingEvents() override {}
};

constexpr int KnownTown = 7;

UNCOVERED void setPlayersMap(MapData& m)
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

UNCOVERED void resetMap(MapData& m)
{
    m.GameNumber = 0;
    fuzzing::ResetSectorRows(m, 0, MapSide);
    for (int n = 0; n <= MaxSettlement; ++n) {
        m.SettUsed(n) = 0;
        m.SettX(n) = 0;
        m.SettY(n) = 0;
    }
    // The shops of the report's settlement, whether or not the user let it be recorded: a shop
    // the report lists has a name or an item with a price in its first slot.
    const std::string* const names = &m.ShopName(0, 0);
    const std::string* const firstCosts = &m.ItemCost(0, 0, 1);
    for (int n = 0; n <= MaxSettlement; ++n)
        for (int k = 0; k <= MaxShop; ++k) {
            const int shop = n * (MaxShop + 1) + k;
            if (!names[shop].empty() || !firstCosts[shop * (MaxItemSlot + 1)].empty())
                fuzzing::ResetShops(m, n, k, k);
        }
    fuzzing::ResetDungeons(m);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static AppState& state = *new AppState;
    static ScriptedHost host;
    static const bool prepared = (setPlayersMap(*state.map), true);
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
    ImportTurnReport(state, report, (switches & 1) != 0, host);

    resetMap(*state.map);
    fuzzing::CheckEmptyNowAndThen(*state.map);
    setPlayersMap(*state.map);
    return 0;
}
