// Times saving, loading and merging a full map against writing and reading the same bytes
// raw, and measures the memory of the whole model. Run by hand on a Release build.
#include "model/map_file.h"
#include "model/whole_file.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <malloc.h>
#include <string>
#include <unistd.h>

using namespace orrelwick;
using Clock = std::chrono::steady_clock;

namespace {

// Clock is the steady clock, so a change of the system time during a run cannot bend the result.
// The value is in seconds, and main turns it into milliseconds only when printing.
double SecondsSince(Clock::time_point start)
{
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// Calls the work again and again and keeps the shortest time, since other activity on the machine
// can only lengthen a run. Whatever the work sets up inside itself is timed too.
template <typename Work>
double BestOf(int runs, Work work)
{
    // Starts above any real time, so the first run replaces it; with no runs, 1e9 itself would
    // come back.
    double best = 1e9;
    for (int i = 0; i < runs; ++i) {
        const Clock::time_point start = Clock::now();
        work();
        best = std::min(best, SecondsSince(start));
    }
    return best;
}

// Sums the bytes malloc has handed out from its arenas and those it mapped separately, because
// large blocks are counted only in the second figure.
std::size_t HeapInUse() { return mallinfo2().uordblks + mallinfo2().hblkhd; }

// Every sector noted, every settlement in use with all 111 shops and 20 items, and 200
// dungeons with all ten levels.
void FillFullMap(MapData& m)
{
    m.GameNumber = 17;
    for (int y = 1; y <= MapSide; ++y) {
        for (int x = 1; x <= MapSide; ++x) {
            // The remainder plus one keeps the terrain within 1 to MaxTerrain; sector 1, 1 takes
            // the remainder of 20.
            m.Terrain(x, y) = static_cast<std::uint8_t>(1 + (x * 7 + y * 13) % MaxTerrain);
            m.SectorNote(x, y) = "Sector " + std::to_string(x) + "," + std::to_string(y)
                + ": ruins seen here.\r\nAsk the guide in the next town.";
        }
    }
    for (int n = 1; n <= MaxSettlement; ++n) {
        // Settlements lie on the diagonal, the first at 2, 2 and the next at 3, 3, so no two share
        // a sector and overwrite each other's entry in SettAt or name.
        const int x = 1 + n, y = 1 + n;
        m.SettUsed(n) = 1;
        m.SettX(n) = static_cast<std::uint8_t>(x);
        m.SettY(n) = static_cast<std::uint8_t>(y);
        m.SettAt(x, y) = static_cast<std::uint8_t>(n);
        m.SettlementName(x, y) = "Settlement " + std::to_string(n);
        m.CityState(n) = "League of the North";
        // Shops count from 0 to MaxShop inclusive, while item slots start at 1.
        for (int k = 0; k <= MaxShop; ++k) {
            m.ShopName(n, k) = "Shop " + std::to_string(k) + " of " + std::to_string(n);
            for (int slot = 1; slot <= MaxItemSlot; ++slot) {
                m.ItemName(n, k, slot) = "Item " + std::to_string(slot) + " of shop " + std::to_string(k);
                // Numbers repeat between shops: shop 0 has 100 in every slot, and slot 2 of shop 3
                // has the same 106 as slot 3 of shop 2.
                m.ItemNumber(n, k, slot) = std::to_string(100 + slot * k);
                m.ItemCost(n, k, slot) = std::to_string(5 + slot);
            }
        }
    }
    // Twenty rows of 21 characters and a line end of two make 460 bytes, shared by every level of
    // every dungeon.
    std::string level;
    for (int row = 0; row < 20; ++row)
        level += "#..#....##....#..D..#\r\n";
    for (int d = 1; d <= MaxDungeon; ++d) {
        m.DungeonName(d) = "Dungeon " + std::to_string(d);
        m.DungeonLevels(d) = MaxLevel;
        for (int l = 1; l <= MaxLevel; ++l) {
            m.DungeonLevelMap(d, l) = level;
            m.DungeonRoomData(d, l) = "Room 1: a chest.\r\nRoom 2: stairs down.";
        }
    }
}

// Replaces the file with the bytes in a single write; a short write counts as failure. With sync,
// fsync runs only after a full write.
bool RawWrite(const std::string& path, const std::string& bytes, bool sync)
{
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0)
        return false;
    const bool ok = ::write(fd, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size())
        && (!sync || ::fsync(fd) == 0);
    // close stands first so that the descriptor is released even when the write failed.
    return ::close(fd) == 0 && ok;
}

// A plain read of the whole file and a count of its line ends.
std::size_t RawReadLines(const std::string& path)
{
    std::string bytes;
    // A true result means failure, as with the save, load and merge calls in main; the count is
    // then 0.
    if (ReadWholeFile(path, bytes, MapFileBound))
        return 0;
    std::size_t lines = 0;
    const char* p = bytes.data();
    const char* end = p + bytes.size();
    // Each search starts just past the last line end found. At the end of the bytes the length is
    // 0, memchr gives null and the loop stops; "a\nb" counts as 1.
    while ((p = static_cast<const char*>(std::memchr(p, '\n', static_cast<std::size_t>(end - p)))) != nullptr) {
        ++lines;
        ++p;
    }
    return lines;
}

} // namespace

int main()
{
    const std::string folder = std::filesystem::temp_directory_path() / "orrelwick-bench";
    std::filesystem::create_directories(folder);
    const std::string mapPath = folder + "/full.tbm";
    const std::string rawPath = folder + "/raw.tbm";

    const std::size_t heapBefore = HeapInUse();
    auto state = std::make_unique<AppState>();
    const std::size_t emptyModel = HeapInUse() - heapBefore + sizeof(AppState) + sizeof(MapData);
    FillFullMap(*state->map);
    // Measured from the same starting point as the empty model, so the fixed sizes cancel in the
    // difference printed as its texts.
    const std::size_t fullModel = HeapInUse() - heapBefore + sizeof(AppState) + sizeof(MapData);

    const std::string bytes = MapFileText(*state->map);
    RawWrite(rawPath, bytes, false);
    std::printf("file: %.1f MB, %zu lines\n", bytes.size() / 1e6, RawReadLines(rawPath));

    constexpr int Runs = 5;
    const double text = BestOf(Runs, [&] { (void)MapFileText(*state->map); });
    // This must come before the loads and merges, which read the file it leaves at mapPath.
    const double save = BestOf(Runs, [&] {
        if (SaveMapFile(*state->map, mapPath))
            std::printf("save failed\n");
    });
    const double rawSynced = BestOf(Runs, [&] { RawWrite(rawPath, bytes, true); });
    const double rawPlain = BestOf(Runs, [&] { RawWrite(rawPath, bytes, false); });

    // Over the full map (a reload), and into the empty map of a fresh start.
    const double reload = BestOf(Runs, [&] {
        if (LoadMapFile(*state->map, mapPath))
            std::printf("load failed\n");
    });
    double load = 1e9;
    double merge = 1e9;
    std::size_t loadedTexts = 0;
    // Timed by hand, not through BestOf, because each run needs fresh maps whose construction must
    // stay outside the timing.
    for (int i = 0; i < Runs; ++i) {
        auto empty = std::make_unique<MapData>();
        // Taken after the empty map exists, so that only what the load adds is counted.
        const std::size_t heapBeforeLoad = HeapInUse();
        Clock::time_point start = Clock::now();
        if (LoadMapFile(*empty, mapPath))
            std::printf("load failed\n");
        load = std::min(load, SecondsSince(start));
        // Read before the second map is made; the last run's figure is the one printed.
        loadedTexts = HeapInUse() - heapBeforeLoad;

        auto half = std::make_unique<MapData>();
        for (int y = 1; y <= MapSide; y += 2)
            half->SectorNote(1, y) = "mine";
        start = Clock::now();
        if (MergeMapFile(*half, mapPath))
            std::printf("merge failed\n");
        merge = std::min(merge, SecondsSince(start));
    }
    // Into the full map: almost everything is already there, little is taken.
    const double mergeFull = BestOf(Runs, [&] {
        if (MergeMapFile(*state->map, mapPath))
            std::printf("merge failed\n");
    });
    const double rawRead = BestOf(Runs, [&] { (void)RawReadLines(mapPath); });

    auto ms = [](double seconds) { return seconds * 1e3; };
    std::printf("raw: write %.1f ms, write+fsync %.1f ms, read+line ends %.1f ms\n", ms(rawPlain), ms(rawSynced),
                ms(rawRead));
    std::printf("save                    %6.1f ms  x%.2f of write+fsync, x%.2f of write (text alone %.1f ms)\n",
                ms(save), save / rawSynced, save / rawPlain, ms(text));
    std::printf("load into an empty map  %6.1f ms  x%.2f of read\n", ms(load), load / rawRead);
    std::printf("load over the full map  %6.1f ms  x%.2f of read\n", ms(reload), reload / rawRead);
    std::printf("merge into a near-empty %6.1f ms  x%.2f of read\n", ms(merge), merge / rawRead);
    std::printf("merge into the full map %6.1f ms  x%.2f of read\n", ms(mergeFull), mergeFull / rawRead);
    std::printf("memory: empty model %.1f MB, full model %.1f MB (its texts %.1f MB; %.1f MB when loaded into an "
                "empty model)\n",
                emptyModel / 1e6, fullModel / 1e6, (fullModel - emptyModel) / 1e6, loadedTexts / 1e6);
    // The index size is worked out, not measured: one std::size_t for each line of the format,
    // plus one.
    std::printf("        while it runs, a save holds the file's text (%.1f MB), a load or merge the file and its line "
                "index (%.1f MB)\n",
                bytes.size() / 1e6, (MapFileLinesV17 + 1) * sizeof(std::size_t) / 1e6);

    // Setting the variable to any value, even an empty one, keeps the folder.
    if (!std::getenv("KEEP_BENCH_FILES"))
        std::filesystem::remove_all(folder);
    return 0;
}
