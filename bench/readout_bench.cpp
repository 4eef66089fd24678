// Times the main window's status read-out as the pointer moves over sectors with long notes: a
// 256 KB note without a blank and a 1 MB note of ordinary words. Each move runs the move handler
// and then the window's pending events, so that laying out and painting the note box counts.
// Run by hand from the build folder (it reads graphics/ beside the program):
// ./bench_readout_bench
#include "bench_support.h"
#include "model/app_state.h"
#include "workspace_windows/main_window.h"
#include "workspace/terrain_painting.h"

#include <QApplication>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

using namespace orrelwick;
using namespace orrelwick::bench;

namespace {

void Report(const char* what, double ms, double goal)
{
    std::printf("%-46s %8.3f ms   goal < %.0f ms: %s\n", what, ms, goal, ms < goal ? "met" : "MISSED");
}

void Figure(const char* what, double ms) { std::printf("%-46s %8.3f ms\n", what, ms); }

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
    window.resize(1280, 900);
    window.show();
    window.Form_Resize();
    QApplication::processEvents();

    // The view starts at sector 1, 1: cell (c, r) shows sector (c, r).
    MapData& map = *state.map;
    map.SectorNote(2, 2) = std::string(256 * 1024, 'x');
    map.SectorNote(4, 2) = ParagraphOfWords(1024 * 1024);
    const auto moveTo = [&](int x, int y, int step) {
        window.Picture1_MouseMove(0, 0, 16.0 * (x - 1) + 3 + step % 10, 16.0 * (y - 1) + 3 + step % 7);
        QApplication::processEvents();
    };

    const int runs = 50;
    int step = 0;
    // Onto the sector from an empty one, then moves inside it.
    const double enterBlank = MedianMilliseconds(runs, [&] {
        moveTo(1, 1, 0);
        moveTo(2, 2, 0);
    });
    const double insideBlank = MedianMilliseconds(runs, [&] { moveTo(2, 2, ++step); });
    const double enterWords = MedianMilliseconds(runs, [&] {
        moveTo(1, 1, 0);
        moveTo(4, 2, 0);
    });
    const double insideWords = MedianMilliseconds(runs, [&] { moveTo(4, 2, ++step); });
    // The work a move cannot avoid: reading the values of the sector under the pointer.
    const double values = MedianMilliseconds(runs, [&] { ReadoutFor(state, 2, 2); });

    std::printf("Status read-out, median of %d moves:\n", runs);
    Report("move inside a sector, 256 KB note, no blank", insideBlank, 5);
    Report("move inside a sector, 1 MB note of words", insideWords, 5);
    Figure("onto that sector (256 KB note shown)", enterBlank);
    Figure("onto that sector (1 MB note shown)", enterWords);
    Figure("reading the sector's values alone", values);
    return 0;
}
