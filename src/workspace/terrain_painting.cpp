#include "workspace/terrain_painting.h"

#include "model/text_rules.h"

namespace orrelwick {

namespace {

constexpr int CellSize = 16;
constexpr std::int16_t SettlementEditorShop = 20;

// A map file stores settlement numbers as bytes, so a sector may name a number that has no
// record; such a number is treated as no record at all.
bool HasRecord(int number) { return number >= 0 && number <= MaxSettlement; }

void FreeNumber(MapData& map, int number)
{
    if (!HasRecord(number))
        return;
    map.SettUsed(number) = 0;
    map.SettX(number) = 0;
    map.SettY(number) = 0;
}

void HandOverSettlement(AppState& state, int x, int y, int number)
{
    state.CurShop = SettlementEditorShop;
    state.CurSett = static_cast<std::uint8_t>(number);
    state.OrigSettNum = static_cast<std::int16_t>(number);
    state.CurX = static_cast<std::uint8_t>(x);
    state.CurY = static_cast<std::uint8_t>(y);
}

// The number a new settlement on a sector that holds `held` takes: the first free one, counting
// `held` as free since it is freed for the new one. None when all 160 are taken.
std::optional<int> NumberForNewSettlement(const MapData& map, int held)
{
    for (int n = 1; n <= MaxSettlement; ++n)
        if (map.SettUsed(n) == 0 || n == held)
            return n;
    return std::nullopt;
}

// Ordinary terrain on a sector: the tile, the road joins and the note's marker.
void PaintOrdinary(AppState& state, int x, int y, int brush, PaintResult& result)
{
    result.tile = brush;
    result.drawRoads = brush == TerrainRoad;
    result.marker = MarkerFor(state.map->SectorNote(x, y), state.options.ExtraGraphics != 0);
    state.map->Terrain(x, y) = static_cast<std::uint8_t>(brush);
}

} // namespace

std::optional<ViewCell> HitTest(const AppState& state, int pixelX, int pixelY)
{
    if (pixelX < 0 || pixelY < 0)
        return std::nullopt;
    const int col = pixelX / CellSize + 1;
    const int row = pixelY / CellSize + 1;
    if (col > state.ViewCols || row > state.ViewRows)
        return std::nullopt;
    const int x = state.ViewLeft + col;
    const int y = state.ViewTop + row;
    // A view wider than the map shows no sector beyond it.
    if (!IsMapSector(x, y))
        return std::nullopt;
    return ViewCell{col, row, x, y};
}

SectorMarker MarkerFor(const std::string& note, bool extraGraphics)
{
    if (TrimView(note).empty())
        return SectorMarker::None;
    if (extraGraphics && BeginsWith(note, "DUNGEON:"))
        return SectorMarker::Dungeon;
    if (extraGraphics && BeginsWith(note, "SPECIAL:"))
        return SectorMarker::Special;
    return SectorMarker::Note;
}

PaintResult PaintSector(AppState& state, Prompts& prompts, int x, int y, int brush,
                        const std::function<void(int tile)>& drawTile)
{
    MapData& map = *state.map;
    PaintResult result;
    MarkMapModified(state);  // also when the overwrite is declined

    const int number = map.SettAt(x, y);
    if (IsSettlementTerrain(map.Terrain(x, y))) {
        if (!AskSure(prompts, "Are you sure you wish to overwrite this settlement ?", Icon::Stop))
            return result;
        if (!IsSettlementTerrain(brush)) {
            FreeNumber(map, number);
            map.SettlementName(x, y).clear();
            if (HasRecord(number))
                map.CityState(number).clear();
            PaintOrdinary(state, x, y, brush, result);
            map.SettAt(x, y) = 0;
            return result;
        }
    } else if (!IsSettlementTerrain(brush)) {
        PaintOrdinary(state, x, y, brush, result);
        return result;
    }

    // A new settlement: the number the sector held is freed for it, so over a settlement it
    // takes that number again or a lower free one. A freed number keeps its City State text.
    if (drawTile)
        drawTile(brush);
    const std::optional<int> n = NumberForNewSettlement(map, number);
    if (!n) {
        prompts.Message("Already 160 Settlements in map, unable to add more.");
        // The sector stays as it was; the cell shows it so again.
        result.redrawSector = true;
        return result;
    }
    FreeNumber(map, number);
    map.Terrain(x, y) = static_cast<std::uint8_t>(brush);
    map.SettAt(x, y) = static_cast<std::uint8_t>(*n);
    map.SettlementName(x, y) = "Un-named";
    map.SettUsed(*n) = 1;
    map.SettX(*n) = static_cast<std::uint8_t>(x);
    map.SettY(*n) = static_cast<std::uint8_t>(y);
    HandOverSettlement(state, x, y, *n);
    result.tile = brush;
    result.openSettlementEditor = true;
    return result;
}

EditorWindow HandOverToEditor(AppState& state, int x, int y)
{
    if (IsSettlementTerrain(state.map->Terrain(x, y))) {
        HandOverSettlement(state, x, y, state.map->SettAt(x, y));
        return EditorWindow::Settlement;
    }
    state.CurX = static_cast<std::uint8_t>(x);
    state.CurY = static_cast<std::uint8_t>(y);
    return EditorWindow::Note;
}

SectorReadout ReadoutFor(const AppState& state, int x, int y)
{
    const MapData& map = *state.map;
    const int terrain = map.Terrain(x, y);
    const bool knownTerrain = terrain <= MaxTerrain;
    SectorReadout readout;
    readout.x = std::to_string(x);
    readout.y = std::to_string(y);
    readout.note = Trim(map.SectorNote(x, y));
    readout.terrain = knownTerrain ? TerrainName[terrain] : "";
    readout.moveCost = std::to_string(knownTerrain ? MoveCost[state.CurrentMount][terrain] : 0);
    const int number = map.SettAt(x, y);
    if (HasRecord(number) && map.SettUsed(number) == 1) {
        readout.settlement = Trim(map.SettlementName(x, y));
        readout.settlementNumber = std::to_string(number);
        readout.cityState = Trim(map.CityState(number));
    }
    return readout;
}

int ConvertUnknownsToWater(MapData& map)
{
    int changed = 0;
    for (int y = 1; y <= MapSide; ++y) {
        for (int x = 1; x <= MapSide; ++x) {
            if (map.Terrain(x, y) == TerrainUnknown) {
                map.Terrain(x, y) = TerrainWater;
                ++changed;
            }
        }
    }
    return changed;
}

} // namespace orrelwick
