// Times the object database's fill in each mode on a full map (160 settlements, 111 shops of
// 20 items each), and the sort of its list by a column of each kind, and of a 40,000-row list of
// notes by a text, a number and a date column; each against the goal the list windows set.
// Run by hand from the build folder: ./bench_lists_bench
#include "lists/list_sorting.h"
#include "gazetteer/object_list.h"
#include "platform/report_list.h"
#include "quiet_platform.h"

#include <QApplication>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <random>
#include <string>
#include <vector>

using namespace orrelwick;

namespace {

constexpr double FillGoalMs = 50;
constexpr double SortGoalMs = 300;

const char* const Words[] = {"Sword", "Rope", "Lamp", "Iron", "Bow", "Cloak", "Shield", "Ale", "Bread", "Wolf",
                             "Axe",   "Helm", "Tent", "Salt", "Mule", "Silk",  "Amber",  "Oil", "Map",   "Horn"};

std::string Words2(std::mt19937& random)
{
    std::uniform_int_distribution<int> word(0, 19);
    return std::string(Words[word(random)]) + " " + Words[word(random)];
}

// Every settlement in use with a name, every shop 0..110 named, every slot filled; object
// numbers 1..9999, prices from 1 to 5000 with a fraction now and then.
void FillFullMap(MapData& map)
{
    std::mt19937 random(17);
    std::uniform_int_distribution<int> number(1, MaxObjectNumber);
    std::uniform_int_distribution<int> price(1, 5000);
    for (int n = 1; n <= MaxSettlement; ++n) {
        const int x = 1 + (n * 37) % MapSide;
        const int y = 1 + (n * 11) % MapSide;
        map.SettUsed(n) = 1;
        map.SettX(n) = static_cast<std::uint8_t>(x);
        map.SettY(n) = static_cast<std::uint8_t>(y);
        map.SettAt(x, y) = static_cast<std::uint8_t>(n);
        map.SettlementName(x, y) = Words2(random);
        for (int k = 0; k <= MaxShop; ++k) {
            map.ShopName(n, k) = Words2(random) + " Shop";
            for (int m = 1; m <= MaxItemSlot; ++m) {
                map.ItemName(n, k, m) = Words2(random);
                map.ItemNumber(n, k, m) = std::to_string(number(random));
                const int p = price(random);
                map.ItemCost(n, k, m) = p % 7 == 0 ? std::to_string(p) + ".5" : std::to_string(p);
            }
        }
    }
}

// One row per sector of the map: a note, its two coordinates and a date.
std::vector<ListRow> NoteRows()
{
    std::mt19937 random(5);
    std::uniform_int_distribution<int> day(1, 28), month(1, 12), hour(0, 23);
    std::vector<ListRow> rows;
    for (int y = 1; y <= MapSide; ++y)
        for (int x = 1; x <= MapSide; ++x) {
            char date[32];
            std::snprintf(date, sizeof date, "%04d-%02d-%02d %02d:%02d", 2020 + x % 6, month(random), day(random), hour(random),
                          y % 60);
            rows.push_back({Words2(random) + " near the ford", " " + std::to_string(x), " " + std::to_string(y), date, ""});
        }
    return rows;
}

// The best of a few runs, in milliseconds.
double BestMs(const std::function<void()>& setUp, const std::function<void()>& work, int runs = 5)
{
    double best = 1e30;
    for (int run = 0; run < runs; ++run) {
        setUp();
        const auto start = std::chrono::steady_clock::now();
        work();
        const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - start;
        best = std::min(best, took.count());
    }
    return best;
}

bool Report(const char* what, double ms, double goal)
{
    std::printf("  %-52s %8.1f ms  (goal %3.0f ms, %4.0f%% of it)%s\n", what, ms, goal, 100 * ms / goal,
                ms <= goal ? "" : "  OVER");
    return ms <= goal;
}

} // namespace

int main(int argc, char** argv)
{
    bench::OffscreenUnlessChosen();
    QApplication app(argc, argv);
    auto map = std::make_unique<MapData>();
    FillFullMap(*map);
    bool allMet = true;

    std::printf("Object database fill, 160 settlements x 111 shops x 20 items:\n");
    struct Mode {
        const char* name;
        ObjectFilters filters;
    };
    ObjectFilters allOnce;
    allOnce.mode = ListAllObjects;
    ObjectFilters all = allOnce;
    all.zeroCost = false;
    all.oneOfEach = false;
    ObjectFilters cheapest;
    ObjectFilters dearest;
    dearest.mode = ListDearest;
    std::vector<ListRow> allRows;
    for (const Mode& mode : {Mode{"all objects, once", allOnce}, Mode{"all objects, every offer", all},
                             Mode{"cheapest of each, once", cheapest}, Mode{"dearest of each, once", dearest}}) {
        // The rows of the run before are let go outside the timing.
        ObjectList list;
        const double ms = BestMs([&] { list = ObjectList(); }, [&] { list = ObjectRows(*map, mode.filters); });
        char what[96];
        std::snprintf(what, sizeof what, "%s (%zu rows)", mode.name, list.rows.size());
        if (!mode.filters.oneOfEach)
            allRows = std::move(list.rows);
        allMet &= Report(what, ms, FillGoalMs);
    }

    // The list as the window shows it: given its rows whole, then sorted by a header click.
    ReportList list;
    list.SetColumns({{"Settlement", 1870, false}, {"Shop", 2070, false}, {"Object", 1900, false}, {"#", 580, true},
                     {"Price", 600, true}});
    std::vector<ListRow> given;
    const double shown = BestMs([&] { list.Clear(); list.SetSorted(false); given = allRows; },
                                [&] { list.SetRows(std::move(given)); });
    allMet &= Report("every offer given to the list", shown, FillGoalMs);

    std::printf("Sorting the %zu rows of all objects:\n", allRows.size());
    struct Column {
        const char* name;
        int column;
        ListSortType kind;
    };
    for (const Column& c : {Column{"Settlement (text)", 1, SortText}, Column{"Object (text)", 3, SortText},
                            Column{"# (number)", 4, SortNumber}, Column{"Price (number)", 5, SortNumber}}) {
        std::vector<ListRow> rows;
        allMet &= Report(c.name, BestMs([&] { rows = allRows; }, [&] { SortRows(rows, c.column, c.kind, true); }, 3), SortGoalMs);
        char what[96];
        std::snprintf(what, sizeof what, "%s, in the list window", c.name);
        allMet &= Report(what, BestMs([&] { list.SetSorted(false); list.SetRows(allRows); }, [&] { SortListView(list, c.column, c.kind, false); }, 3),
                         SortGoalMs);
        list.SetSorted(false);
    }

    const std::vector<ListRow> notes = NoteRows();
    std::printf("Sorting a list of %zu notes:\n", notes.size());
    for (const Column& c : {Column{"Note (text)", 1, SortText}, Column{"X (number)", 2, SortNumber},
                            Column{"Date (date)", 4, SortDate}}) {
        std::vector<ListRow> rows;
        allMet &= Report(c.name, BestMs([&] { rows = notes; }, [&] { SortRows(rows, c.column, c.kind, true); }), SortGoalMs);
    }

    std::printf(allMet ? "Every goal met.\n" : "Some goals missed.\n");
    return allMet ? 0 : 1;
}
