// Times the note database on a map with a note in every one of its 40,000 sectors: filling the
// list, a "+" term search and a sort of a number column, each through the window as the player
// uses it, beside the plain row building they cannot avoid. Run by hand from the build folder:
// ./bench_notes_bench
#include "quiet_platform.h"
#include "gazetteer/note_database_window.h"
#include "gazetteer/note_search.h"
#include "model/app_state.h"
#include "platform/report_list.h"
#include "platform/window_services.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <vector>

using namespace orrelwick;
using namespace orrelwick::bench;

namespace {

// Notes of the lengths and kinds a player keeps: camps, dungeons, and a few long ones.
void FillNotes(MapData& map)
{
    for (int y = 1; y <= MapSide; ++y)
        for (int x = 1; x <= MapSide; ++x) {
            std::string& note = map.SectorNote(x, y);
            switch ((x * 7 + y) % 4) {
            case 0: note = "DUNGEON: Crypt " + std::to_string(x) + ".  " + std::to_string(y % 10) + "+ levels."; break;
            case 1: note = "Camp by the river, level ground, " + std::to_string(x * y) + " gold"; break;
            case 2: note = "Ford"; break;
            default: note = "Hides sold here: 12, 15, 30.\r\nWatch for the Trolls of Kel " + std::to_string(y); break;
            }
        }
}

// The fastest of `runs` runs, in milliseconds.
double Fastest(int runs, const std::function<void()>& work)
{
    double best = 1e300;
    for (int r = 0; r < runs; ++r) {
        const auto start = std::chrono::steady_clock::now();
        work();
        const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - start;
        best = std::min(best, took.count());
    }
    return best;
}

void Report(const char* what, double ms, double raw, double goal)
{
    std::printf("%-34s %8.1f ms   plain rows %7.1f ms   (%.1fx)   goal < %.0f ms: %s\n", what, ms, raw, ms / raw, goal,
                ms < goal ? "met" : "MISSED");
}

} // namespace

int main(int argc, char** argv)
{
    if (!std::getenv("QT_QPA_PLATFORM"))
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication app(argc, argv);

    AppState state;
    FillNotes(*state.map);
    SilentPrompts prompts;
    NoClipboard clipboard;
    NoPump pump;
    NoView view;
    QWidget mainWindow;
    mainWindow.resize(1200, 900);
    WindowServices services{state, prompts, clipboard, pump, view, mainWindow};

    const int runs = 5;
    // The main window owns the windows opened over it.
    frmNotes* last = nullptr;
    const double open = Fastest(runs, [&] {
        if (last)
            last->close();
        last = new frmNotes(services, mainWindow);
        last->show();
        QApplication::processEvents();
    });
    frmNotes& window = *last;
    const double fill = Fastest(runs, [&] {
        window.cmdRefresh_Click();
        QApplication::processEvents();
    });
    const double fillRows = Fastest(runs, [&] { NoteRows(*state.map, NoteFilter{}); });

    window.chkSearch->setChecked(true);
    window.txtSearch->setText(QStringLiteral("River + level + 1"));
    const double search = Fastest(runs, [&] {
        window.cmdRefresh_Click();
        QApplication::processEvents();
    });
    const int found = window.lstNotes->rowCount();
    const double searchRows = Fastest(runs, [&] { NoteRows(*state.map, NoteFilter{true, "River + level + 1", false, false}); });

    window.chkSearch->setChecked(false);
    window.cmdRefresh_Click();
    const double sort = Fastest(runs, [&] {
        window.lstNotes_ColumnClick(2);
        QApplication::processEvents();
    });
    std::vector<std::vector<ListRow>> unsorted(runs, NoteRows(*state.map, NoteFilter{}));
    int next = 0;
    const double sortRows = Fastest(runs, [&] { SortRows(unsorted[static_cast<std::size_t>(next++)], 2, SortNumber, true); });

    std::printf("Note database, %d notes (fastest of %d runs):\n", window.lstNotes->rowCount(), runs);
    Report("open the window and fill the list", open, fillRows, 150);
    Report("Refresh List (fill)", fill, fillRows, 150);
    Report("\"+\" term search (And)", search, searchRows, 100);
    std::printf("%-34s %d rows found\n", "", found);
    Report("sort by X Pos", sort, sortRows, 300);
    window.close();
    return 0;
}
