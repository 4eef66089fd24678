// Times the note database on a map with a note in every one of its 40,000 sectors: filling the
// list, a "+" term search and a sort of a number column, each through the window as the player
// uses it, beside the plain row building they cannot avoid. Then long notes: the note editor
// opening on notes of a megabyte (and the dungeon window on a level map of one), the note
// database opening and sorting with two of them, and
// searches of 20 and 300 terms over 40,000 notes of 1.5 KB, whose rows must be those of the
// plain search (every note lowered, every term looked for in it in turn). Run by hand from the
// build folder: ./bench_notes_bench
#include "bench_support.h"
#include "gazetteer_windows/dungeon_window.h"
#include "gazetteer_windows/note_database_window.h"
#include "gazetteer/note_search.h"
#include "gazetteer_windows/note_window.h"
#include "model/text_rules.h"
#include "model/app_state.h"
#include "platform/report_list.h"
#include "platform/window_services.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QRadioButton>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <random>
#include <string>
#include <string_view>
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

void ReportGoal(const char* what, double ms, double goal)
{
    std::printf("%-46s %8.1f ms   goal < %.0f ms: %s\n", what, ms, goal, ms < goal ? "met" : "MISSED");
}

// Notes as players paste them: a turn report of many short lines, one long paragraph of words,
// and a run without a single blank.
std::string TurnReportNote(std::size_t length)
{
    std::string note;
    for (int line = 0; note.size() < length; ++line)
        note += "Sector " + std::to_string(line % 200) + ": forest, the party rests; 12 gold spent.\r\n";
    note.resize(length);
    return note;
}

// A vocabulary of made-up words, and notes of about 1.5 KB drawn from it.
std::vector<std::string> Vocabulary(int count)
{
    std::mt19937 random(7);
    std::uniform_int_distribution<int> letter('a', 'z'), length(4, 9);
    std::vector<std::string> words;
    for (int w = 0; w < count; ++w) {
        std::string word;
        for (int k = length(random); k > 0; --k)
            word += static_cast<char>(letter(random));
        words.push_back(word);
    }
    return words;
}

void FillSearchNotes(MapData& map, const std::vector<std::string>& words)
{
    std::mt19937 random(11);
    std::uniform_int_distribution<std::size_t> pick(0, words.size() - 1);
    for (int y = 1; y <= MapSide; ++y)
        for (int x = 1; x <= MapSide; ++x) {
            std::string& note = map.SectorNote(x, y);
            note.clear();
            while (note.size() < 1500)
                note += (note.size() % 7 == 0 ? "Level " : "") + words[pick(random)] + (note.size() % 5 == 0 ? ".\r\n" : " ");
        }
}

// The plain search the rows are checked against: each note lowered, each term looked for in it.
std::vector<ListRow> PlainSearchRows(const MapData& map, const NoteFilter& filter)
{
    const std::vector<std::string> terms = SplitSearchTerms(filter.searchText);
    std::vector<ListRow> rows;
    for (int y = 1; y <= MapSide; ++y)
        for (int x = 1; x <= MapSide; ++x) {
            const std::string lower = ToLower(map.SectorNote(x, y));
            const auto holds = [&lower](const std::string& term) { return lower.find(term) != std::string::npos; };
            if (lower.empty()
                || !(filter.anyTerm ? std::any_of(terms.begin(), terms.end(), holds)
                                    : std::all_of(terms.begin(), terms.end(), holds)))
                continue;
            rows.push_back({map.SectorNote(x, y), WithLeadingBlank(x), WithLeadingBlank(y)});
        }
    return rows;
}

// `count` terms joined by "+": words of the notes in mixed case, some given twice, and a few
// that no note holds; or, with `noneHeld`, only words that no note holds (each a word of the
// notes with a digit after it), which both searches must look for in the whole of every note.
std::string SearchText(const std::vector<std::string>& words, int count, bool noneHeld)
{
    std::string text;
    for (int t = 0; t < count; ++t) {
        const std::string& word = words[static_cast<std::size_t>(noneHeld ? t % words.size() : t * 37 % 60)];
        std::string term = noneHeld ? word + "9" : t % 10 == 9 ? "nowhere" + std::to_string(t) : word;
        if (t % 3 == 0)
            term[0] = static_cast<char>(term[0] - 'a' + 'A');
        text += (t ? " + " : "") + term;
    }
    return text;
}

} // namespace

int main(int argc, char** argv)
{
    OffscreenUnlessChosen();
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
    const int found = window.lstNotes->RowCount();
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

    std::printf("Note database, %d notes (fastest of %d runs):\n", window.lstNotes->RowCount(), runs);
    Report("open the window and fill the list", open, fillRows, 150);
    Report("Refresh List (fill)", fill, fillRows, 150);
    Report("\"+\" term search (And)", search, searchRows, 100);
    std::printf("%-34s %d rows found\n", "", found);
    Report("sort by X Pos", sort, sortRows, 300);
    window.close();

    // ----- long notes ------------------------------------------------------------------------
    const std::size_t megabyte = 1024 * 1024;
    const struct {
        const char* what;
        std::string note;
    } longNotes[] = {
        {"note editor opens, 1 MB turn report", TurnReportNote(megabyte)},
        {"note editor opens, 1 MB paragraph of words", ParagraphOfWords(megabyte)},
        {"note editor opens, 1 MB without a blank", std::string(megabyte, 'x')},
    };
    std::printf("\nLong notes (fastest of 3 runs, the window shown and painted):\n");
    for (const auto& longNote : longNotes) {
        state.map->SectorNote(5, 5) = longNote.note;
        state.CurX = 5;
        state.CurY = 5;
        const double editor = Fastest(3, [&] {
            frmNote* note = frmNote::Show(services, mainWindow);
            QApplication::processEvents();
            note->close();
            QApplication::processEvents();
        });
        ReportGoal(longNote.what, editor, 200);
    }

    state.map->DungeonName(1) = "Deep Pit";
    state.map->DungeonLevelMap(1, 1) = std::string(megabyte, '#');
    state.CurrentDungeon = 1;
    const double dungeon = Fastest(3, [&] {
        auto* levels = new frmDungeon(services, mainWindow);
        levels->show();
        QApplication::processEvents();
        levels->close();
        QApplication::processEvents();
    });
    ReportGoal("dungeon window opens, 1 MB one-line level map", dungeon, 200);

    AppState longState;
    longState.map->SectorNote(3, 3) = TurnReportNote(megabyte);
    longState.map->SectorNote(9, 4) = std::string(megabyte, 'x');
    WindowServices longServices{longState, prompts, clipboard, pump, view, mainWindow};
    frmNotes* notes = nullptr;
    const double longOpen = Fastest(3, [&] {
        if (notes)
            notes->close();
        notes = new frmNotes(longServices, mainWindow);
        notes->show();
        QApplication::processEvents();
    });
    ReportGoal("note database opens with two 1 MB notes", longOpen, 200);
    const double longSort = Fastest(3, [&] {
        notes->lstNotes_ColumnClick(1);
        QApplication::processEvents();
    });
    ReportGoal("  and sorts them by their text", longSort, 200);
    notes->close();

    // ----- searches of many terms ------------------------------------------------------------
    const std::vector<std::string> words = Vocabulary(400);
    FillSearchNotes(*state.map, words);
    std::printf("\nSearches over %d notes of 1.5 KB (fastest of 3 runs, the window filled):\n", MapSide * MapSide);
    frmNotes& finder = *new frmNotes(services, mainWindow);
    finder.show();
    finder.chkSearch->setChecked(true);
    const struct {
        int terms;
        bool anyTerm;
        bool noneHeld;
    } searches[] = {{20, false, false}, {20, true, false}, {20, true, true},
                    {300, false, false}, {300, true, false}, {300, true, true}};
    for (const auto& run : searches) {
        const std::string text = SearchText(words, run.terms, run.noneHeld);
        finder.txtSearch->setText(QString::fromLatin1(text.c_str()));
        finder.Option1[run.anyTerm ? 1 : 0]->setChecked(true);
        const double took = Fastest(3, [&] {
            finder.cmdRefresh_Click();
            QApplication::processEvents();
        });
        const auto start = std::chrono::steady_clock::now();
        const std::vector<ListRow> plain = PlainSearchRows(*state.map, NoteFilter{true, text, run.anyTerm, false});
        const std::chrono::duration<double, std::milli> plainTook = std::chrono::steady_clock::now() - start;
        const bool same = finder.lstNotes->ListModel().Rows() == plain;
        const std::string what = std::to_string(run.terms) + " terms, \"+\" means " + (run.anyTerm ? "Or" : "And")
            + (run.noneHeld ? ", none held" : "");
        ReportGoal(what.c_str(), took, run.terms == 20 ? 200 : 1000);
        std::printf("%-46s %zu rows, the plain search's: %s (it took %.0f ms)\n", "", plain.size(),
                    same ? "the same" : "DIFFERENT", plainTook.count());
    }
    finder.close();
    return 0;
}
