// Times a full redraw of the sector view of a 1920 by 1080 window on a dense map, and a
// minimap redraw, against the plain copying of the same tiles. Run by hand from the build
// folder (it reads graphics/ beside the program): ./bench_view_draw_bench
#include "bench_support.h"
#include "model/app_state.h"
#include "model/prompts.h"
#include "workspace_windows/main_window.h"
#include "workspace_windows/tile_atlas.h"

#include <QApplication>
#include <QImage>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <functional>

using namespace orrelwick;
using namespace orrelwick::bench;

namespace {

// Every sector a different terrain from its neighbours, roads in every third row, notes,
// dungeon and special notes, and a walk of 100 steps.
void FillDenseMap(AppState& state)
{
    MapData& map = *state.map;
    for (int y = 1; y <= MapSide; ++y)
        for (int x = 1; x <= MapSide; ++x) {
            map.Terrain(x, y) = static_cast<std::uint8_t>(y % 3 == 0 ? TerrainRoad : 1 + (x + 5 * y) % MaxTerrain);
            if ((x + y) % 5 == 0)
                map.SectorNote(x, y) = "a note";
            else if ((x + y) % 7 == 0)
                map.SectorNote(x, y) = "DUNGEON: Deep. 3+ levels.";
            else if ((x + y) % 11 == 0)
                map.SectorNote(x, y) = "SPECIAL: a well";
        }
    for (int slot = 0; slot <= MaxPathSlot; ++slot) {
        state.PathX(slot) = static_cast<std::uint8_t>(1 + slot % 60);
        state.PathY(slot) = static_cast<std::uint8_t>(1 + slot / 2);
        ++state.FootCount(state.PathX(slot), state.PathY(slot));
    }
}

} // namespace

int main(int argc, char** argv)
{
    OffscreenUnlessChosen();
    QApplication app(argc, argv);
    StartedMainWindow program;
    if (!program.started)
        return 1;
    AppState& state = program.state;
    frmMain& window = *program.window;
    window.resize(1920, 1080);
    window.Form_Resize();
    FillDenseMap(state);
    state.ViewLeft = 20;
    state.ViewTop = 20;

    const int runs = 200;
    state.RedrawAllowed = 1;
    const double full = MedianMilliseconds(runs, [&] { window.Refresh_Map(); });
    const double mini = MedianMilliseconds(runs, [&] { window.Refresh_MiniMap(); });
    state.RedrawAllowed = 0;

    // The work a redraw cannot avoid: one 16 by 16 copy per cell.
    QImage target(state.ViewPixelWidth, state.ViewPixelHeight, QImage::Format_RGB32);
    const QImage& atlas = window.Atlas().Image();
    uchar* out = target.bits();
    const uchar* in = atlas.constBits();
    const auto outStride = target.bytesPerLine();
    const auto inStride = atlas.bytesPerLine();
    const double copies = MedianMilliseconds(runs, [&] {
        for (int r = 0; r < state.ViewRows; ++r)
            for (int c = 0; c < state.ViewCols; ++c) {
                const int code = state.map->Terrain(state.ViewLeft + c + 1, state.ViewTop + r + 1);
                for (int row = 0; row < 16; ++row)
                    std::memcpy(out + (16 * r + row) * outStride + 16 * c * 4, in + row * inStride + 16 * code * 4,
                                16 * 4);
            }
    });

    std::printf("view %d x %d sectors (%d x %d pixels), dense map\n", state.ViewCols, state.ViewRows,
                state.ViewPixelWidth, state.ViewPixelHeight);
    std::printf("Refresh_Map (view and minimap): %.3f ms  (goal: view under 3 ms)\n", full);
    std::printf("  of which the view:            %.3f ms\n", full - mini);
    std::printf("Refresh_MiniMap:                %.3f ms  (goal: under 0.3 ms)\n", mini);
    std::printf("plain tile copies:              %.3f ms  -> view / copies = %.1f\n", copies,
                copies > 0 ? (full - mini) / copies : 0.0);
    return 0;
}
