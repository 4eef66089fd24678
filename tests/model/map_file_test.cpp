/*
 * Tests the map file from end to end: how a MapData becomes text, how that text or an older layout
 * is read back or merged, and what saving does to the files on disk. The line functions turn a
 * field into its line number, FileLines edits single lines of a written text, and SampleMap
 * supplies values at the edges of the tables. A typical test writes a map, changes or cuts the
 * text, reads it again and compares either single fields or the whole MapFileText. Failures are
 * held to two rules throughout: the status names the line and reason, and the map or file that was
 * there before is unchanged.
 */
#include "model/map_file.h"

#include "temp_folder.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <map>
#include <memory>
#include <vector>

using namespace orrelwick;
using orrelwick::testing::ReadBytes;
using orrelwick::testing::TempFolder;
using orrelwick::testing::WriteBytes;

namespace {

// Line numbers (1-based) of the fields of a version 17 file.
long SectorIndex(int x, int y) { return (static_cast<long>(y) - 1) * MapSide + (x - 1); }
long TerrainLine(int x, int y) { return 3 + SectorIndex(x, y) * 4; }
long NoteLine(int x, int y) { return TerrainLine(x, y) + 1; }
long SettAtLine(int x, int y) { return TerrainLine(x, y) + 2; }
long SettlementNameLine(int x, int y) { return TerrainLine(x, y) + 3; }
// A shop is its name and then name, number and cost for each item slot. A settlement puts four
// lines before its shops (used flag, two coordinates, city state) and has MaxShop + 1 shops
// because shop 0 is in the file as well; hence ShopLine multiplies by k, not by k - 1.
constexpr long LinesPerShop = 1 + 3 * MaxItemSlot;
constexpr long LinesPerSettlement = 4 + (MaxShop + 1) * LinesPerShop;
long SettUsedLine(int n) { return 160003 + (n - 1) * LinesPerSettlement; }
long CityStateLine(int n) { return SettUsedLine(n) + 3; }
long ShopLine(int n, int k) { return SettUsedLine(n) + 4 + k * LinesPerShop; }
long ItemNameLine(int n, int k, int m) { return ShopLine(n, k) + 1 + (m - 1) * 3; }
constexpr long FirstDungeonLine = 160003 + MaxSettlement * LinesPerSettlement;
// The 22 lines of a dungeon are its name, its level count and two lines, map and room data, for
// each of 10 levels. Level l therefore starts 2 + (l - 1) * 2 lines after the name.
long DungeonNameLine(int d) { return FirstDungeonLine + (d - 1) * 22; }
long DungeonLevelsLine(int d) { return DungeonNameLine(d) + 1; }
long LevelMapLine(int d, int l) { return DungeonNameLine(d) + 2 + (l - 1) * 2; }
long RoomDataLine(int d, int l) { return LevelMapLine(d, l) + 1; }

// The lines of a file text, to edit single lines and write it again. The lines stay views
// into the text they came from; only edited lines are held on their own.
class FileLines {
public:
    // Records start and length of each line, without its end, in a shared copy of the text. The
    // text must end in CR LF, because the next start is reckoned from the pair just found; an
    // empty text gives no lines.
    explicit FileLines(const std::string& text) : base_(std::make_shared<const std::string>(text))
    {
        spans_.reserve(MapFileLinesV17);
        std::size_t start = 0;
        while (start < base_->size()) {
            const std::size_t end = base_->find("\r\n", start);
            spans_.emplace_back(start, end - start);
            start = end + 2;
        }
    }

    long Count() const { return static_cast<long>(spans_.size()); }

    std::string operator[](long line) const
    {
        const auto edited = edits_.find(line);
        if (edited != edits_.end())
            return edited->second;
        const auto [start, length] = spans_.at(static_cast<std::size_t>(line - 1));
        return base_->substr(start, length);
    }
    // A line number outside the file records a fatal failure but leaves only this method, so the
    // calling test runs on with the line unedited. The text goes in without a line end; one inside
    // it would make two lines of it in the joined file.
    void Set(long line, const std::string& text)
    {
        ASSERT_TRUE(line >= 1 && line <= Count());
        edits_[line] = text;
    }

    // The file text again: the first `upToLine` lines (all by default), each with `lineEnd`.
    std::string Join(const std::string& lineEnd = "\r\n", long upToLine = -1) const
    {
        // A negative count stands for all lines because 0 is a real request: it gives the empty
        // file.
        const long last = upToLine < 0 ? Count() : upToLine;
        // The stored text already has CR LF ends, so it can be copied in long stretches; another
        // line end has to be put in line by line.
        if (lineEnd == "\r\n")
            return Spliced(last);
        std::string text;
        text.reserve(base_->size());
        for (long line = 1; line <= last; ++line) {
            const auto edited = edits_.find(line);
            if (edited != edits_.end()) {
                text.append(edited->second);
            } else {
                const auto [start, length] = spans_[static_cast<std::size_t>(line - 1)];
                text.append(*base_, start, length);
            }
            text.append(lineEnd);
        }
        return text;
    }

    // The file an older version wrote: without the lines for which `drop` says so.
    template <typename Drop>
    FileLines Without(Drop drop) const
    {
        // Folding the edits into a fresh text first leaves current without edits, so its spans can
        // be copied directly. drop is asked about the line numbers before anything is removed; the
        // result is numbered anew from 1.
        const FileLines current(Join());
        std::string text;
        text.reserve(current.base_->size());
        for (long line = 1; line <= current.Count(); ++line) {
            if (drop(line))
                continue;
            const auto [start, length] = current.spans_[static_cast<std::size_t>(line - 1)];
            text.append(*current.base_, start, length).append("\r\n");
        }
        return FileLines(text);
    }

private:
    // The lines stand one after the other in the text: copy it whole between the edits.
    std::string Spliced(long last) const
    {
        // One past the CR LF of the last wanted line. With no line wanted it is 0, which also
        // avoids looking up the span before the first.
        const std::size_t end = last == 0 ? 0 : spans_[static_cast<std::size_t>(last - 1)].first
                + spans_[static_cast<std::size_t>(last - 1)].second + 2;
        std::string text;
        text.reserve(end + 64);
        std::size_t from = 0;
        for (const auto& [line, edit] : edits_) {
            if (line > last)
                break;
            const auto [start, length] = spans_[static_cast<std::size_t>(line - 1)];
            text.append(*base_, from, start - from).append(edit);
            from = start + length;
        }
        text.append(*base_, from, end - from);
        return text;
    }

    // Shared, so a copied FileLines does not copy the text; the spans are offsets and stay valid
    // in each copy.
    std::shared_ptr<const std::string> base_;
    std::vector<std::pair<std::size_t, std::size_t>> spans_;
    std::map<long, std::string> edits_;
};

// A model with something in every block, at the edges of the tables.
std::unique_ptr<MapData> SampleMap()
{
    auto map = std::make_unique<MapData>();
    MapData& m = *map;
    m.GameNumber = 42;
    m.Terrain(1, 1) = TerrainForest;
    m.Terrain(5, 7) = TerrainWater;
    m.Terrain(200, 200) = TerrainCity;
    // These three notes each meet a different writing rule: the break becomes the marker @/@, the
    // outer blanks are trimmed, and quotes and commas go out as they are. The blanks around city
    // state, dungeon name and room data below must survive instead.
    m.SectorNote(1, 1) = "a\r\nb";
    m.SectorNote(2, 1) = "  padded  ";
    m.SectorNote(3, 1) = "quote \"x\", comma, end";
    m.SettAt(200, 200) = 160;
    m.SettlementName(200, 200) = "Last Town";
    m.SettUsed(1) = 1;
    m.SettX(1) = 1;
    m.SettY(1) = 1;
    m.CityState(1) = "Vorne";
    m.SettUsed(160) = 1;
    m.SettX(160) = 200;
    m.SettY(160) = 200;
    m.CityState(160) = " free city ";
    // Shops 0 and 110 lie outside the 1 to 99 of the oldest layout and 99 is its last, so the same
    // sample shows what that layout loses and keeps.
    m.ShopName(1, 0) = "Officials";
    m.ShopName(1, 99) = "Smith";
    m.ShopName(1, 110) = "Guild";
    m.ItemName(1, 99, 20) = "Ride to Harn (12)";
    m.ItemNumber(1, 99, 20) = "1234";
    m.ItemCost(1, 99, 20) = "55";
    m.ItemName(160, 110, 1) = "Rope";
    m.DungeonName(1) = "Pit";
    m.DungeonLevels(1) = -5;
    m.DungeonRoomData(1, 1) = "  room  ";
    m.DungeonName(200) = " Deep ";
    m.DungeonLevels(200) = 10;
    m.DungeonLevelMap(200, 10) = "##\r\n#.";
    return map;
}

// The working records a file never holds, set so that a test sees whether they survive.
void SetWorkingRecords(MapData& m)
{
    m.SettUsed(0) = 1;
    m.SettX(0) = 9;
    m.CityState(0) = "editing";
    m.ShopName(0, 5) = "draft shop";
    m.ItemName(0, 5, 1) = "draft item";
    // Slot 0 of an otherwise ordinary settlement and shop: the file's item slots start at 1, so a
    // load must not clear it.
    m.ItemCost(7, 3, 0) = "slot zero";
    m.DungeonName(0) = "spare";
    m.DungeonLevels(0) = 4;
    m.DungeonLevelMap(0, 2) = "spare level";
    m.SectorNote(0, 0) = "outside";
}

// Expects exactly the ten values SetWorkingRecords stores, so the two functions have to change
// together.
void ExpectWorkingRecords(const MapData& m)
{
    EXPECT_EQ(m.SettUsed(0), 1);
    EXPECT_EQ(m.SettX(0), 9);
    EXPECT_EQ(m.CityState(0), "editing");
    EXPECT_EQ(m.ShopName(0, 5), "draft shop");
    EXPECT_EQ(m.ItemName(0, 5, 1), "draft item");
    EXPECT_EQ(m.ItemCost(7, 3, 0), "slot zero");
    EXPECT_EQ(m.DungeonName(0), "spare");
    EXPECT_EQ(m.DungeonLevels(0), 4);
    EXPECT_EQ(m.DungeonLevelMap(0, 2), "spare level");
    EXPECT_EQ(m.SectorNote(0, 0), "outside");
}

MapFileStatus Parse(const std::string& text, MapData& into) { return LoadMapText(into, text); }

class MapFileTest : public ::testing::Test {
protected:
    // The fixture is built anew for each test, so EntryCount sees just the files that test made.
    TempFolder folder;
};

} // namespace

TEST_F(MapFileTest, EmptyMapIsTheFullFileOfEmptyValues)
{
    const MapData empty;
    const std::string text = MapFileText(empty);
    FileLines lines(text);
    EXPECT_EQ(lines.Count(), MapFileLinesV17);
    EXPECT_EQ(lines.Join(), text) << "every line ends in CR LF and holds no other line end";
    EXPECT_EQ(lines[1], "\"v017 - This is a saved map file for the Orrelwick. Do *not* edit this file yourself!\"");
    EXPECT_EQ(lines[2], "0");
    // An unknown sector is written as 1, so terrain is the one kind of number line here that is
    // not 0 in an empty map.
    EXPECT_EQ(lines[TerrainLine(200, 200)], "1");
    EXPECT_EQ(lines[NoteLine(200, 200)], "\"\"");
    EXPECT_EQ(lines[SettUsedLine(160)], "0");
    EXPECT_EQ(lines[DungeonLevelsLine(200)], "0");
    // Ties the line functions above to the model's own constant: the last level of the last
    // dungeon must land on the file's last line.
    EXPECT_EQ(RoomDataLine(200, 10), MapFileLinesV17);

    MapData loaded;
    ASSERT_EQ(Parse(text, loaded), std::nullopt);
    EXPECT_EQ(MapFileText(loaded), text);
}

TEST_F(MapFileTest, FieldsAreWrittenOneALineAtTheirLines)
{
    auto map = SampleMap();
    // A note of nothing but blanks is trimmed to nothing, yet its line keeps the two quotes, since
    // a text line shorter than two characters would not load.
    map->SectorNote(4, 1) = "   ";
    FileLines lines(MapFileText(*map));
    const std::pair<long, const char*> cases[] = {
        {2, "42"},
        {TerrainLine(1, 1), "6"},
        {NoteLine(1, 1), "\"a@/@b\""},
        {NoteLine(2, 1), "\"padded\""},
        {NoteLine(3, 1), "\"quote \"x\", comma, end\""},
        {NoteLine(4, 1), "\"\""},
        {SettAtLine(200, 200), "160"},
        {SettlementNameLine(200, 200), "\"Last Town\""},
        {SettUsedLine(160), "1"},
        {SettUsedLine(160) + 1, "200"},
        {CityStateLine(160), "\" free city \""},
        {ShopLine(1, 0), "\"Officials\""},
        {ShopLine(1, 110), "\"Guild\""},
        {ItemNameLine(1, 99, 20), "\"Ride to Harn (12)\""},
        {ItemNameLine(1, 99, 20) + 1, "\"1234\""},
        {ItemNameLine(1, 99, 20) + 2, "\"55\""},
        {DungeonNameLine(200), "\" Deep \""},
        {DungeonLevelsLine(1), "-5"},
        {RoomDataLine(1, 1), "\"  room  \""},
        {LevelMapLine(200, 10), "\"##@/@#.\""},
    };
    for (const auto& [line, expected] : cases)
        EXPECT_EQ(lines[line], expected) << "line " << line;
}

TEST_F(MapFileTest, LineBreaksTheFormatCannotHoldBecomeBlanks)
{
    // Notes and level texts turn a CR LF pair into the marker and a lone CR or LF into a blank.
    // Other texts have no marker, so each of the two characters becomes a blank and "New\r\nHarn"
    // gets two.
    MapData map;
    map.SettlementName(1, 1) = "New\r\nHarn";
    map.ItemName(1, 1, 1) = "x\ny";
    map.CityState(1) = "\rfree";
    map.DungeonName(1) = "two\nlines";
    map.SectorNote(2, 1) = "p\rq";
    map.SectorNote(3, 1) = "a\r\n\nb";
    // Read from the left this is a lone LF, a pair and a lone CR, giving blank, marker, blank; as
    // a note it is then trimmed to the bare marker. The room data below is not trimmed and keeps
    // its leading blank.
    map.SectorNote(4, 1) = "\n\r\n\r";
    map.DungeonRoomData(1, 1) = "\r\r\n";
    const std::string text = MapFileText(map);
    FileLines lines(text);
    ASSERT_EQ(lines.Count(), MapFileLinesV17);
    EXPECT_EQ(lines.Join(), text);
    const std::pair<long, const char*> cases[] = {
        {SettlementNameLine(1, 1), "\"New  Harn\""},
        {ItemNameLine(1, 1, 1), "\"x y\""},
        {CityStateLine(1), "\" free\""},
        {DungeonNameLine(1), "\"two lines\""},
        {NoteLine(2, 1), "\"p q\""},
        {NoteLine(3, 1), "\"a@/@ b\""},
        {NoteLine(4, 1), "\"@/@\""},
        {RoomDataLine(1, 1), "\" @/@\""},
    };
    for (const auto& [line, expected] : cases)
        EXPECT_EQ(lines[line], expected) << "line " << line;
}

TEST_F(MapFileTest, SaveAndLoadGiveTheSameMapAndKeepTheWorkingRecords)
{
    auto map = SampleMap();
    const std::string path = folder.File("world.tbm");
    ASSERT_EQ(SaveMapFile(*map, path), std::nullopt);
    EXPECT_EQ(ReadBytes(path), MapFileText(*map));
    EXPECT_EQ(folder.EntryCount(), 1u) << "no temporary file is left";

    MapData current;
    SetWorkingRecords(current);
    // The saved map has nothing in these two places, so they must come out empty: a load replaces
    // the file's records and does not fill in around them, while the working records stay.
    current.ShopName(5, 5) = "overwritten by the load";
    current.DungeonName(7) = "also";
    ASSERT_EQ(LoadMapFile(current, path), std::nullopt);
    EXPECT_EQ(MapFileText(current), ReadBytes(path));
    EXPECT_EQ(current.SectorNote(1, 1), "a\r\nb");
    EXPECT_EQ(current.SectorNote(2, 1), "padded");
    EXPECT_EQ(current.SectorNote(3, 1), "quote \"x\", comma, end");
    EXPECT_EQ(current.CityState(160), " free city ");
    EXPECT_EQ(current.DungeonName(200), " Deep ");
    EXPECT_EQ(current.DungeonLevelMap(200, 10), "##\r\n#.");
    EXPECT_EQ(current.DungeonLevels(1), -5);
    EXPECT_EQ(current.ItemName(1, 99, 20), "Ride to Harn (12)");
    EXPECT_EQ(current.ShopName(5, 5), "");
    EXPECT_EQ(current.DungeonName(7), "");
    ExpectWorkingRecords(current);
}

TEST_F(MapFileTest, TypedMarkerIsALineBreakAfterASave)
{
    MapData map;
    map.SectorNote(1, 1) = "x@/@y";
    // Written, this is the typed marker, a slash and the marker made from the pair: @/@/@/@.
    // Reading takes markers from the left, so the first three characters give a break, the slash
    // stays, and the last three give another.
    map.DungeonLevelMap(3, 4) = "@/@/\r\n";
    const std::string path = folder.File("m.tbm");

    // A failed save leaves the model as it was.
    std::filesystem::create_directory(path);
    // A folder stands where the file should go, so the save cannot put its result in place.
    ASSERT_NE(SaveMapFile(map, path), std::nullopt);
    EXPECT_EQ(map.SectorNote(1, 1), "x@/@y");
    std::filesystem::remove(path);

    ASSERT_EQ(SaveMapFile(map, path), std::nullopt);
    FileLines lines(ReadBytes(path));
    EXPECT_EQ(lines[NoteLine(1, 1)], "\"x@/@y\"");
    EXPECT_EQ(lines[LevelMapLine(3, 4)], "\"@/@/@/@\"");
    // The model now holds what a load of the file gives.
    EXPECT_EQ(map.SectorNote(1, 1), "x\r\ny");
    EXPECT_EQ(map.DungeonLevelMap(3, 4), "\r\n/\r\n");
    MapData loaded;
    ASSERT_EQ(LoadMapFile(loaded, path), std::nullopt);
    EXPECT_EQ(loaded.DungeonLevelMap(3, 4), map.DungeonLevelMap(3, 4));
}

TEST_F(MapFileTest, VersionComesFromCharactersTwoToFiveOfTheFirstLine)
{
    struct Case {
        const char* header;
        int version;
    };
    // The first character may be anything, but the v must be small and the number one that is
    // known, as 9 and 19 give 0. A byte-order mark is skipped only when its three bytes are
    // complete; two of them merely shift the characters that are looked at.
    const Case cases[] = {
        {"\"v017 - saved\"", 17}, {"\"v018\"", 18}, {"xv010", 10},   {"\"v011", 11},     {"\"v016 whatever", 16},
        {"\"V017\"", 0},          {"\"v009\"", 0},  {"\"v019\"", 0}, {"v017 no quote", 0}, {"", 0},
        {"\"", 0},                {"\"v01", 0},
        // A UTF-8 byte-order mark before the header, as some editors write one.
        {"\xEF\xBB\xBF\"v017 - saved\"", 17}, {"\xEF\xBB\xBF\"v010\"", 10}, {"\xEF\xBB\xBF\"V017\"", 0},
        {"\xEF\xBB\xBF", 0},                 {"\xEF\xBB\"v017\"", 0},
    };
    for (const Case& c : cases) {
        // Version 0 stands for the oldest layout, with shops 1 to 99 and neither city states nor
        // dungeons. Dungeons come in with version 11 and city states with 17.
        const MapFileLayout layout = LayoutOfHeader(c.header);
        EXPECT_EQ(layout.version, c.version) << c.header;
        EXPECT_EQ(layout.hasCityState, c.version >= 17) << c.header;
        EXPECT_EQ(layout.hasDungeons, c.version >= 11) << c.header;
        EXPECT_EQ(layout.firstShop, c.version == 0 ? 1 : 0) << c.header;
        EXPECT_EQ(layout.lastShop, c.version == 0 ? 99 : 110) << c.header;
    }
}

TEST_F(MapFileTest, OlderLayoutsLoadAndLeaveWhatTheyLackEmpty)
{
    auto map = SampleMap();
    const FileLines v17(MapFileText(*map));
    auto isCityState = [](long line) {
        return line >= SettUsedLine(1) && line < FirstDungeonLine && (line - SettUsedLine(1)) % LinesPerSettlement == 3;
    };
    FileLines v16 = v17.Without(isCityState);
    v16.Set(1, "\"v016\"");
    // Taking out one city state line for each settlement has moved the dungeons up by
    // MaxSettlement lines, so their first line is now FirstDungeonLine - MaxSettlement, and that
    // line and everything after it is dropped.
    FileLines v10 = v16.Without([](long line) { return line > FirstDungeonLine - MaxSettlement - 1; });
    v10.Set(1, "\"v010\"");
    // The oldest layout: shops 1 to 99 only.
    constexpr long v10Settlement = LinesPerSettlement - 1;
    // With the city state gone, three lines come before the shops. For a later line of the
    // settlement, (within - 3) / LinesPerShop gives its shop: the first LinesPerShop lines yield 0
    // and are dropped, as are those of shops 100 to 110. Header, game number and sectors are kept
    // by the first test.
    FileLines oldest = v10.Without([](long line) {
        if (line < SettUsedLine(1))
            return false;
        const long within = (line - SettUsedLine(1)) % v10Settlement;
        if (within < 3)
            return false;
        const long shop = (within - 3) / LinesPerShop;
        return shop == 0 || shop > 99;
    });
    // Characters two to five are "Orre", no known version, so the reader falls back to the oldest
    // layout.
    oldest.Set(1, "\"Orrelwick map\"");
    EXPECT_EQ(v16.Count(), MapFileLinesV11);
    EXPECT_EQ(v10.Count(), MapFileLinesV10);
    EXPECT_EQ(oldest.Count(), MapFileLinesOldest);

    struct Case {
        const FileLines* file;
        bool cityState, dungeons, shop0And110;
    };
    const Case cases[] = {
        {&v16, false, true, true}, {&v10, false, false, true}, {&oldest, false, false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE((*c.file)[1]);
        // Loading over a map: the blocks the file lacks come out empty.
        MapData current;
        SetWorkingRecords(current);
        current.CityState(1) = "stale";
        current.DungeonName(1) = "stale";
        current.ShopName(1, 0) = "stale";
        const std::string path = folder.File("old.tbm");
        WriteBytes(path, c.file->Join());
        ASSERT_EQ(LoadMapFile(current, path), std::nullopt);
        EXPECT_EQ(current.GameNumber, 42);
        EXPECT_EQ(current.SectorNote(1, 1), "a\r\nb");
        EXPECT_EQ(current.SettUsed(160), 1);
        EXPECT_EQ(current.ItemName(1, 99, 20), "Ride to Harn (12)");
        EXPECT_EQ(current.ItemName(160, 110, 1), c.shop0And110 ? "Rope" : "");
        EXPECT_EQ(current.ShopName(1, 0), c.shop0And110 ? "Officials" : "");
        EXPECT_EQ(current.CityState(1), c.cityState ? "Vorne" : "");
        EXPECT_EQ(current.CityState(160), c.cityState ? " free city " : "");
        EXPECT_EQ(current.DungeonName(1), c.dungeons ? "Pit" : "");
        EXPECT_EQ(current.DungeonName(200), c.dungeons ? " Deep " : "");
        EXPECT_EQ(current.DungeonLevels(1), c.dungeons ? -5 : 0);
        ExpectWorkingRecords(current);
    }
}

TEST(MapFileLines, NumberLinesAreTrimmedRoundedAndRangeChecked)
{
    struct Case {
        const char* line;
        int asByte;   // -1: out of range
        int asInt16;  // -99999: out of range
    };
    // Blanks are ignored even between digits ("1 2" is 12), reading stops at the first character
    // that does not fit ("1e5" is 1), and a line without a leading number is 0; a tab is not a
    // blank. Halves go to the even neighbour: 2.5 gives 2, 3.5 gives 4. The range is checked after
    // rounding, so 255.4 is a valid byte and 255.5, rounded to 256, is not.
    const Case cases[] = {
        {"7", 7, 7},           {" 7 ", 7, 7},          {"007", 7, 7},          {"2.5", 2, 2},
        {"3.5", 4, 4},         {"abc", 0, 0},          {"", 0, 0},             {"1 2", 12, 12},
        {"9x", 9, 9},          {"1e5", 1, 1},          {"255", 255, 255},      {"255.4", 255, 255},
        {"256", -1, 256},      {"255.5", -1, 256},     {"-1", -1, -1},         {"-0.4", 0, 0},
        {"\t5", 0, 0},         {"32767", -1, 32767},   {"-32768", -1, -32768}, {"-2.5", -1, -2},
        {"32768", -1, -99999}, {"-32769", -1, -99999}, {"99999999999999999999999", -1, -99999},
    };
    for (const Case& c : cases) {
        const std::optional<std::uint8_t> byte = ByteLine(c.line);
        EXPECT_EQ(byte ? int(*byte) : -1, c.asByte) << '"' << c.line << '"';
        const std::optional<std::int16_t> int16 = Int16Line(c.line);
        EXPECT_EQ(int16 ? int(*int16) : -99999, c.asInt16) << '"' << c.line << '"';
    }
}

TEST(MapFileLines, TextLinesLoseTheirFirstAndLastCharacter)
{
    // The outer characters are cut off without being looked at, so "xhellox" loses its x on both
    // sides and inner quotes need no escape. A line of one character or none has no two to give up
    // and is refused.
    const std::pair<const char*, const char*> cases[] = {
        {"\"\"", ""}, {"xhellox", "hello"}, {"\" spaced \"", " spaced "}, {"\"\"\"\"", "\"\""}, {"ab", ""},
    };
    for (const auto& [line, expected] : cases)
        EXPECT_EQ(TextLine(line), std::optional<std::string_view>(expected)) << line;
    EXPECT_EQ(TextLine("\""), std::nullopt);
    EXPECT_EQ(TextLine(""), std::nullopt);
}

TEST_F(MapFileTest, LinesAreReadByTheirRules)
{
    FileLines lines(MapFileText(MapData()));
    lines.Set(2, " 2.5 ");
    lines.Set(TerrainLine(1, 1), "abc");
    lines.Set(NoteLine(1, 1), "\"a@/@b@/@\"");
    // Markers are taken from the left and do not overlap: the first one uses up the middle @,
    // which leaves "/@" as plain text.
    lines.Set(NoteLine(2, 1), "\"@/@/@\"");
    lines.Set(NoteLine(3, 1), "xno quotesx");
    lines.Set(SettlementNameLine(3, 1), "\"a@/@b\"");
    lines.Set(RoomDataLine(9, 9), "\"@/@@/@\"");
    lines.Set(DungeonLevelsLine(3), "-2.5");
    MapData loaded;
    ASSERT_EQ(Parse(lines.Join(), loaded), std::nullopt);
    EXPECT_EQ(loaded.GameNumber, 2);
    EXPECT_EQ(loaded.Terrain(1, 1), 0);
    EXPECT_EQ(loaded.SectorNote(1, 1), "a\r\nb\r\n");
    EXPECT_EQ(loaded.SectorNote(2, 1), "\r\n/@");
    EXPECT_EQ(loaded.SectorNote(3, 1), "no quotes");
    EXPECT_EQ(loaded.SettlementName(3, 1), "a@/@b") << "only notes and level texts hold line breaks";
    EXPECT_EQ(loaded.DungeonRoomData(9, 9), "\r\n\r\n");
    EXPECT_EQ(loaded.DungeonLevels(3), -2);

    // A line that breaks its rule fails the load at that line, and the map stays as it was.
    const char* const outOfRange = "the number is out of range";
    const char* const tooShort = "the text line is shorter than two characters";
    struct Bad {
        long line;
        const char* text;
        const char* reason;
    };
    // The bad lines are spread over the header part, sectors, settlements and dungeons, so a
    // reader that had already stored the earlier blocks would show in the checks on the loaded map
    // below.
    const Bad bad[] = {
        {2, "256", outOfRange},
        {SettAtLine(7, 7), "-1", outOfRange},
        {DungeonLevelsLine(200), "40000", outOfRange},
        {NoteLine(200, 200), "\"", tooShort},
        {CityStateLine(3), "", tooShort},
    };
    for (const Bad& b : bad) {
        // The subscript returns a copy, which outlives the edit; putting it back straight after
        // the parse keeps one bad line in the text at a time.
        const std::string good = lines[b.line];
        lines.Set(b.line, b.text);
        const MapFileStatus status = Parse(lines.Join(), loaded);
        lines.Set(b.line, good);
        ASSERT_NE(status, std::nullopt) << b.line;
        EXPECT_EQ(status->line, b.line);
        EXPECT_EQ(status->reason, b.reason);
        EXPECT_EQ(loaded.GameNumber, 2);
        EXPECT_EQ(loaded.SectorNote(2, 1), "\r\n/@");
    }
}

TEST_F(MapFileTest, LoneLineFeedsAndCarriageReturnsEndLinesToo)
{
    auto map = SampleMap();
    const std::string text = MapFileText(*map);
    const FileLines lines(text);
    const std::string lastLineWithoutEnd = text.substr(0, text.size() - 2);
    for (const std::string& converted : {lines.Join("\n"), lines.Join("\r"), lastLineWithoutEnd}) {
        MapData loaded;
        ASSERT_EQ(Parse(converted, loaded), std::nullopt) << int(converted[converted.size() - 1]);
        EXPECT_EQ(loaded.GameNumber, 42);
        EXPECT_EQ(loaded.SectorNote(1, 1), "a\r\nb");
        EXPECT_EQ(loaded.ItemName(1, 99, 20), "Ride to Harn (12)");
        EXPECT_EQ(loaded.DungeonLevelMap(200, 10), "##\r\n#.");
    }
    // A CR before a CR LF ends a line of its own: the lines shift and the first text misses.
    std::string doubled = text;
    doubled.insert(doubled.find("\r\n"), "\r");
    MapData loaded;
    const MapFileStatus status = Parse(doubled, loaded);
    ASSERT_NE(status, std::nullopt);
    EXPECT_EQ(status->line, 4);
}

TEST_F(MapFileTest, FileEndingEarlyFailsAtTheFirstMissingLine)
{
    const std::string text = MapFileText(*SampleMap());
    const FileLines lines(text);
    MapData into;
    // The cuts fall before the header, after it, inside the sectors, in and at the end of a
    // settlement's leading lines, after the first dungeon's name and one line before the end.
    for (long kept : {0L, 1L, 2L, 1001L, SettUsedLine(80) + 2, CityStateLine(160), FirstDungeonLine, MapFileLinesV17 - 1}) {
        const MapFileStatus status = Parse(lines.Join("\r\n", kept), into);
        ASSERT_NE(status, std::nullopt) << kept;
        EXPECT_EQ(status->line, kept + 1);
        EXPECT_EQ(status->reason, "the file ends early");
        // With no line kept there is no header either, and the message still says nothing about an
        // unknown one.
        EXPECT_EQ(DescribeMapFileError(*status), "line " + std::to_string(kept + 1) + ": the file ends early");
    }
    // Cut inside a line: what is left of it is a line of its own, then the next one is missing.
    const std::size_t cut = text.find("Ride to") + 4;
    // The text now ends in a quote and "Ride", which passes as a text line because the closing
    // quote is not checked. So the failure is reported one line on, at the missing item number.
    const MapFileStatus status = Parse(text.substr(0, cut), into);
    ASSERT_NE(status, std::nullopt);
    EXPECT_EQ(status->line, ItemNameLine(1, 99, 20) + 1);
    EXPECT_EQ(MapFileText(into), MapFileText(MapData())) << "nothing was taken over";
}

TEST_F(MapFileTest, AFileWithAByteOrderMarkLoadsWhole)
{
    auto map = SampleMap();
    const std::string text = MapFileText(*map);
    MapData loaded;
    // The mark is skipped on reading and not remembered: writing the loaded map gives the text
    // without it.
    ASSERT_EQ(LoadMapText(loaded, "\xEF\xBB\xBF" + text), std::nullopt);
    EXPECT_EQ(MapFileText(loaded), text);
}

TEST_F(MapFileTest, AFailureOfTheOldestLayoutSaysTheHeaderIsUnknown)
{
    const std::string text = MapFileText(*SampleMap());
    FileLines capitals(text);
    // A capital V makes the header unknown, so a version 17 text is read by the oldest rules. The
    // settlements there are shorter, so a number line such as the second settlement's used flag, a
    // bare "0", turns up where a text is due.
    capitals.Set(1, "\"V017 - saved by hand\"");
    const struct {
        const char* name;
        std::string file;
        bool oldestLayout;
    } cases[] = {
        {"an unknown header", capitals.Join(), true},
        {"a known header", FileLines(text).Join("\r\n", 1000), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        MapData loaded;
        const MapFileStatus status = LoadMapText(loaded, c.file);
        ASSERT_NE(status, std::nullopt);
        EXPECT_EQ(status->readAsOldestLayout, c.oldestLayout);
        const std::string described = DescribeMapFileError(*status);
        EXPECT_EQ(described, "line " + std::to_string(status->line) + ": " + status->reason
                                 + (c.oldestLayout ? "\r\nThe file's first line is not a known map header, so it was "
                                                     "read in the oldest map layout."
                                                   : ""));
        MapData merged;
        const MapFileStatus mergeStatus = MergeMapText(merged, c.file);
        ASSERT_NE(mergeStatus, std::nullopt);
        EXPECT_EQ(mergeStatus->readAsOldestLayout, c.oldestLayout);
    }
}

TEST_F(MapFileTest, FailedLoadLeavesTheMapAsItWas)
{
    auto map = SampleMap();
    SetWorkingRecords(*map);
    // MapFileText covers what a file holds and nothing more, so the working records need their own
    // check at the end.
    const std::string before = MapFileText(*map);
    FileLines bad(MapFileText(MapData()));
    bad.Set(DungeonLevelsLine(200), "40000");

    // The first file breaks its rule only in the last dungeon, when nearly all of it has been
    // read. The junk is given its length of 7 because it starts with a zero byte, and the long
    // file has a megabyte of digits as its game number.
    const std::pair<std::string, std::string> files[] = {
        {"late.tbm", bad.Join()},
        {"cut.tbm", bad.Join("\r\n", SettUsedLine(100))},
        {"empty.tbm", ""},
        {"junk.tbm", std::string("\0\xff\r\r\"\n\x01", 7)},
        {"long.tbm", "\"v017\"\r\n" + std::string(1 << 20, '7') + "\r\n"},
    };
    for (const auto& [name, bytes] : files) {
        WriteBytes(folder.File(name), bytes);
        const MapFileStatus status = LoadMapFile(*map, folder.File(name));
        ASSERT_NE(status, std::nullopt) << name;
        EXPECT_GT(status->line, 0) << name;
        EXPECT_EQ(MapFileText(*map), before) << name;
    }
    const MapFileStatus missing = LoadMapFile(*map, folder.File("missing.tbm"));
    ASSERT_NE(missing, std::nullopt);
    EXPECT_EQ(missing->line, 0);
    EXPECT_EQ(missing->reason, "No such file or directory");
    EXPECT_EQ(DescribeMapFileError(*missing), "No such file or directory");
    EXPECT_NE(LoadMapFile(*map, folder.Path()), std::nullopt);
    EXPECT_EQ(MapFileText(*map), before);
    ExpectWorkingRecords(*map);
}

TEST_F(MapFileTest, FailedSaveKeepsTheOldFileAndLeavesNothingBehind)
{
    auto map = SampleMap();
    const std::string path = folder.File("keep.tbm");
    WriteBytes(path, "old contents");
    ::chmod(path.c_str(), 0640);

    // Saving into a missing folder, and over a folder.
    MapFileStatus status = SaveMapFile(*map, folder.File("missing/keep.tbm"));
    ASSERT_NE(status, std::nullopt);
    EXPECT_EQ(status->reason, "No such file or directory");
    std::filesystem::create_directory(folder.File("folder.tbm"));
    status = SaveMapFile(*map, folder.File("folder.tbm"));
    ASSERT_NE(status, std::nullopt);
    EXPECT_EQ(status->line, 0);
    EXPECT_FALSE(status->reason.empty());
    // Just keep.tbm and folder.tbm: neither failed save left a temporary file.
    EXPECT_EQ(folder.EntryCount(), 2u);
    EXPECT_EQ(ReadBytes(path), "old contents");

    // A good save replaces the file whole and keeps its permissions.
    ASSERT_EQ(SaveMapFile(*map, path), std::nullopt);
    EXPECT_EQ(ReadBytes(path), MapFileText(*map));
    struct stat info {};
    ASSERT_EQ(::stat(path.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0640u);
    EXPECT_EQ(folder.EntryCount(), 2u);

    // Through a link, the file it points to is replaced and the link stays.
    const std::string link = folder.File("link.tbm");
    std::filesystem::create_symlink(path, link);
    map->GameNumber = 7;
    ASSERT_EQ(SaveMapFile(*map, link), std::nullopt);
    EXPECT_TRUE(std::filesystem::is_symlink(link));
    const std::string saved = ReadBytes(path);
    EXPECT_EQ(saved.substr(saved.find('\n') + 1, 3), "7\r\n");

    // A name near the file system's length limit leaves no room for a longer temporary name.
    const std::string longName = folder.File(std::string(250, 'm') + ".tbm");
    // The name is 254 bytes long where 255 is the usual limit, so a temporary name made by adding
    // a few characters to it could not be created.
    ASSERT_EQ(SaveMapFile(*map, longName), std::nullopt);
    EXPECT_TRUE(std::filesystem::is_regular_file(longName));
}

TEST_F(MapFileTest, MergeFillsOnlyWhatIsEmpty)
{
    MapData file;
    // The game number is the exception to filling only what is empty: the file's 9 replaces the
    // player's 1.
    file.GameNumber = 9;
    file.Terrain(5, 7) = TerrainForest;
    file.Terrain(6, 7) = TerrainForest;
    file.SectorNote(5, 7) = "from file";
    file.SectorNote(6, 7) = "from file";
    file.SettAt(5, 7) = 3;
    file.SettAt(6, 7) = 4;
    file.SettlementName(5, 7) = "Harn";
    file.SettlementName(6, 7) = "Harn";
    file.SettlementName(7, 7) = "Harn";
    file.SettUsed(3) = 1;
    file.SettX(3) = 5;
    file.SettY(3) = 7;
    file.SettX(4) = 6;
    file.CityState(3) = "";
    file.CityState(4) = "Free";
    file.ShopName(3, 1) = "Baker";
    file.ShopName(3, 2) = "Smith";
    file.ItemName(3, 1, 1) = "Bread";
    file.ItemCost(3, 1, 1) = "2";
    file.DungeonName(1) = "Pit";
    file.DungeonName(2) = "Cave";
    for (int d = 1; d <= 4; ++d)
        file.DungeonLevels(d) = d == 4 ? -1 : 5;
    file.DungeonLevels(2) = 2;
    file.DungeonLevelMap(1, 1) = "from file";
    file.DungeonLevelMap(1, 2) = "from file";
    const std::string path = folder.File("other.tbm");
    ASSERT_EQ(SaveMapFile(file, path), std::nullopt);

    MapData map;
    SetWorkingRecords(map);
    map.GameNumber = 1;
    map.Terrain(5, 7) = TerrainWater;
    // A single blank counts as a note, so the file's text must not replace it.
    map.SectorNote(5, 7) = " ";
    map.SettAt(5, 7) = 8;
    // "Unknown" with a capital counts as empty for a settlement name and gives way to the file's,
    // while "unknown" on the next line counts as a name of the player's own and stays.
    map.SettlementName(5, 7) = "Unknown";
    map.SettlementName(6, 7) = "unknown";
    // Fields are filled one by one, not by record: settlement 3 ends up with the player's x of 1
    // beside the file's y of 7, and further down "Cake" gets the cost the file gives for "Bread".
    map.SettX(3) = 1;
    // City states work the other way round from shops and items: a text in the file replaces the
    // player's, so "Old" becomes "Free", and only an empty one in the file leaves "League" alone.
    map.CityState(3) = "League";
    map.CityState(4) = "Old";
    map.ShopName(3, 2) = "Armourer";
    map.ItemName(3, 1, 1) = "Cake";
    map.DungeonName(2) = "Mine";
    // For level counts the larger number wins: the file's 5 replaces 3 in dungeon 1, its 2 does
    // not in dungeon 2. Where the player has 0, the file's value is taken even when it is -1, as
    // in dungeon 4.
    map.DungeonLevels(1) = 3;
    map.DungeonLevels(2) = 3;
    map.DungeonLevelMap(1, 1) = "mine";
    ASSERT_EQ(MergeMapFile(map, path), std::nullopt);

    EXPECT_EQ(map.GameNumber, 9);
    EXPECT_EQ(map.Terrain(5, 7), TerrainWater);
    EXPECT_EQ(map.Terrain(6, 7), TerrainForest);
    EXPECT_EQ(map.SectorNote(5, 7), " ");
    EXPECT_EQ(map.SectorNote(6, 7), "from file");
    EXPECT_EQ(map.SettAt(5, 7), 8);
    EXPECT_EQ(map.SettAt(6, 7), 4);
    EXPECT_EQ(map.SettlementName(5, 7), "Harn");
    EXPECT_EQ(map.SettlementName(6, 7), "unknown");
    EXPECT_EQ(map.SettlementName(7, 7), "Harn");
    EXPECT_EQ(map.SettUsed(3), 1);
    EXPECT_EQ(map.SettX(3), 1);
    EXPECT_EQ(map.SettY(3), 7);
    EXPECT_EQ(map.SettX(4), 6);
    EXPECT_EQ(map.CityState(3), "League") << "an empty city state in the file keeps the player's";
    EXPECT_EQ(map.CityState(4), "Free");
    EXPECT_EQ(map.ShopName(3, 1), "Baker");
    EXPECT_EQ(map.ShopName(3, 2), "Armourer");
    EXPECT_EQ(map.ItemName(3, 1, 1), "Cake");
    EXPECT_EQ(map.ItemCost(3, 1, 1), "2");
    EXPECT_EQ(map.DungeonName(1), "Pit");
    EXPECT_EQ(map.DungeonName(2), "Mine");
    EXPECT_EQ(map.DungeonLevels(1), 5);
    EXPECT_EQ(map.DungeonLevels(2), 3);
    EXPECT_EQ(map.DungeonLevels(3), 5);
    EXPECT_EQ(map.DungeonLevels(4), -1);
    EXPECT_EQ(map.DungeonLevelMap(1, 1), "mine");
    EXPECT_EQ(map.DungeonLevelMap(1, 2), "from file");
    ExpectWorkingRecords(map);
}

TEST_F(MapFileTest, MergeOfAnOlderFileTouchesOnlyTheBlocksItHolds)
{
    MapData file;
    file.CityState(1) = "Free";
    file.DungeonLevels(1) = 4;
    FileLines lines(MapFileText(file));
    lines.Set(1, "\"v010\"");
    // Without the city state lines and the dungeon block.
    FileLines v10 = lines.Without([](long line) {
        // Both blocks go in one pass, so both conditions use version 17 line numbers; a city state
        // is the line at offset 3 of its settlement.
        return line >= FirstDungeonLine || (line >= SettUsedLine(1) && (line - SettUsedLine(1)) % LinesPerSettlement == 3);
    });
    ASSERT_EQ(v10.Count(), MapFileLinesV10);
    const std::string path = folder.File("v10.tbm");
    WriteBytes(path, v10.Join());

    MapData map;
    map.CityState(1) = "";
    map.CityState(2) = "League";
    // A count below zero tells a block that was skipped from one merged as zeros, for by the
    // larger count a 0 would win over -3.
    map.DungeonLevels(1) = -3;
    ASSERT_EQ(MergeMapFile(map, path), std::nullopt);
    EXPECT_EQ(map.CityState(2), "League");
    EXPECT_EQ(map.DungeonLevels(1), -3);
}

TEST_F(MapFileTest, FailedMergeChangesNothing)
{
    FileLines lines(MapFileText(*SampleMap()));
    // The very last line of the file is broken, so all that comes before it is valid and could
    // have been merged by the time the failure is met.
    lines.Set(RoomDataLine(200, 10), "\"");
    const std::string path = folder.File("bad.tbm");
    WriteBytes(path, lines.Join());

    MapData map;
    map.SectorNote(9, 9) = "mine";
    const std::string before = MapFileText(map);
    const MapFileStatus status = MergeMapFile(map, path);
    ASSERT_NE(status, std::nullopt);
    EXPECT_EQ(status->line, MapFileLinesV17);
    EXPECT_EQ(MapFileText(map), before);
    EXPECT_NE(MergeMapFile(map, folder.File("missing.tbm")), std::nullopt);
}

TEST_F(MapFileTest, SavesKilledPartWayLeaveTheOldOrTheNewFileAndNoLeftovers)
{
    auto map = SampleMap();
    const std::string path = folder.File("world.tbm");
    const std::string text = MapFileText(*map);
    for (int round = 0; round < 12; ++round) {
        // The child sends a byte through this pipe once it is running, so the delay before the
        // kill counts from there and not from the fork. The parent closes its own writing end, so
        // a child that dies early ends the read instead of blocking it.
        int started[2];
        ASSERT_EQ(::pipe(started), 0);
        const pid_t saver = ::fork();
        ASSERT_GE(saver, 0);
        if (saver == 0) {
            ::close(started[0]);
            (void)!::write(started[1], "s", 1);
            // Many saves in a row keep the child busy until the kill arrives. It leaves by _exit
            // so that it does not run the parent's clean-up, such as that of the temporary folder,
            // on its way out.
            for (int save = 0; save < 1000; ++save)
                SaveMapFile(*map, path);
            ::_exit(0);
        }
        ::close(started[1]);
        char byte = 0;
        ASSERT_EQ(::read(started[0], &byte, 1), 1);
        ::close(started[0]);
        ::usleep(static_cast<useconds_t>(1000 + round * 3700));  // a different moment of a save each time
        ::kill(saver, SIGKILL);
        ::waitpid(saver, nullptr, 0);
        // An early kill may come before the first save is complete, and then there is no file to
        // look at. Each save writes the same map, so the old and the new file have the same bytes
        // and anything else is a partly written one.
        if (std::filesystem::exists(path)) {
            ASSERT_EQ(ReadBytes(path), text) << "round " << round;
        }
    }
    ASSERT_EQ(SaveMapFile(*map, path), std::nullopt);
    EXPECT_EQ(folder.EntryCount(), 1u) << "the next save removed what the killed ones left";
}

TEST_F(MapFileTest, AReadOnlyFileIsNotReplaced)
{
    auto map = SampleMap();
    const std::string path = folder.File("kept.tbm");
    WriteBytes(path, "old contents");
    ASSERT_EQ(::chmod(path.c_str(), 0444), 0);
    // Putting a new file in the place of a read-only one needs write permission on the folder
    // alone, so the system would not object; the refusal has to come from the file's own mode,
    // with a reason of its own.
    const MapFileStatus status = SaveMapFile(*map, path);
    ASSERT_NE(status, std::nullopt);
    EXPECT_EQ(status->reason, "the file is read-only");
    EXPECT_EQ(ReadBytes(path), "old contents");
    EXPECT_EQ(folder.EntryCount(), 1u);
}

TEST_F(MapFileTest, ALinkToAMissingFileIsWrittenThroughAndStays)
{
    auto map = SampleMap();
    const std::string link = folder.File("current.tbm");
    // The target is relative to the folder of the link, not to the working directory, and does not
    // exist yet; the save has to create it there.
    std::filesystem::create_symlink("world.tbm", link);
    ASSERT_EQ(SaveMapFile(*map, link), std::nullopt);
    EXPECT_TRUE(std::filesystem::is_symlink(link));
    EXPECT_EQ(ReadBytes(folder.File("world.tbm")), MapFileText(*map));
    EXPECT_EQ(folder.EntryCount(), 2u);
}

TEST_F(MapFileTest, WhatCannotBeAMapIsNotRead)
{
    MapData map;
    map.GameNumber = 5;
    // A pipe that nobody writes to would block a plain open for reading, and /dev/zero has no end,
    // so both must be turned away by their kind before any reading. The sparse file is regular and
    // is refused for its size.
    ASSERT_EQ(::mkfifo(folder.File("pipe.tbm").c_str(), 0644), 0);
    const int huge = ::open(folder.File("huge.tbm").c_str(), O_WRONLY | O_CREAT, 0644);
    ASSERT_GE(huge, 0);
    ASSERT_EQ(::ftruncate(huge, off_t{1} << 30), 0);  // a gigabyte of nothing, taking no room
    ::close(huge);
    const std::pair<std::string, std::string> cases[] = {
        {"/dev/zero", "it is not a regular file"},
        {folder.File("pipe.tbm"), "it is not a regular file"},
        {folder.File("huge.tbm"), "the file is over 256 MB, too large to be a map"},
    };
    for (const auto& [path, reason] : cases) {
        for (const bool merge : {false, true}) {
            const MapFileStatus status = merge ? MergeMapFile(map, path) : LoadMapFile(map, path);
            ASSERT_NE(status, std::nullopt) << path;
            EXPECT_EQ(status->line, 0) << path;
            EXPECT_EQ(status->reason, reason) << path;
        }
    }
    EXPECT_EQ(map.GameNumber, 5);
}

TEST_F(MapFileTest, AMapTooLargeToBeReadAgainIsNotSaved)
{
    // Notes of all sectors together past the size a load accepts.
    auto map = std::make_unique<MapData>();
    // The division rounds down, so the added character is what takes the total past the bound. If
    // that is 256 * 1024 * 1024 bytes, each of the 40000 notes has 6711 characters, 268440000
    // together against 268435456, before quotes and line ends are counted.
    const std::string note(MapFileBound.bytes / (MapSide * MapSide) + 1, 'n');
    for (int y = 1; y <= MapSide; ++y)
        for (int x = 1; x <= MapSide; ++x)
            map->SectorNote(x, y) = note;
    const std::string path = folder.File("vast.tbm");
    const MapFileStatus status = SaveMapFile(*map, path);
    ASSERT_NE(status, std::nullopt);
    EXPECT_EQ(status->reason, "the file would be over 256 MB, too large to be read again as a map");
    // The refused save leaves neither the map file nor a temporary one.
    EXPECT_EQ(folder.EntryCount(), 0u);
}
