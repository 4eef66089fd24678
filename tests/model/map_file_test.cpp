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
long sectorIndex(int x, int y) { return (static_cast<long>(y) - 1) * MapSide + (x - 1); }
long terrainLine(int x, int y) { return 3 + sectorIndex(x, y) * 4; }
long noteLine(int x, int y) { return terrainLine(x, y) + 1; }
long settAtLine(int x, int y) { return terrainLine(x, y) + 2; }
long settlementNameLine(int x, int y) { return terrainLine(x, y) + 3; }
constexpr long LinesPerShop = 1 + 3 * MaxItemSlot;
constexpr long LinesPerSettlement = 4 + (MaxShop + 1) * LinesPerShop;
long settUsedLine(int n) { return 160003 + (n - 1) * LinesPerSettlement; }
long cityStateLine(int n) { return settUsedLine(n) + 3; }
long shopLine(int n, int k) { return settUsedLine(n) + 4 + k * LinesPerShop; }
long itemNameLine(int n, int k, int m) { return shopLine(n, k) + 1 + (m - 1) * 3; }
constexpr long FirstDungeonLine = 160003 + MaxSettlement * LinesPerSettlement;
long dungeonNameLine(int d) { return FirstDungeonLine + (d - 1) * 22; }
long dungeonLevelsLine(int d) { return dungeonNameLine(d) + 1; }
long levelMapLine(int d, int l) { return dungeonNameLine(d) + 2 + (l - 1) * 2; }
long roomDataLine(int d, int l) { return levelMapLine(d, l) + 1; }

// The lines of a file text, to edit single lines and write it again. The lines stay views
// into the text they came from; only edited lines are held on their own.
class FileLines {
public:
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

    long count() const { return static_cast<long>(spans_.size()); }

    std::string operator[](long line) const
    {
        const auto edited = edits_.find(line);
        if (edited != edits_.end())
            return edited->second;
        const auto [start, length] = spans_.at(static_cast<std::size_t>(line - 1));
        return base_->substr(start, length);
    }
    void set(long line, const std::string& text)
    {
        ASSERT_TRUE(line >= 1 && line <= count());
        edits_[line] = text;
    }

    // The file text again: the first `upToLine` lines (all by default), each with `lineEnd`.
    std::string join(const std::string& lineEnd = "\r\n", long upToLine = -1) const
    {
        const long last = upToLine < 0 ? count() : upToLine;
        if (lineEnd == "\r\n")
            return spliced(last);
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
    FileLines without(Drop drop) const
    {
        const FileLines current(join());
        std::string text;
        text.reserve(current.base_->size());
        for (long line = 1; line <= current.count(); ++line) {
            if (drop(line))
                continue;
            const auto [start, length] = current.spans_[static_cast<std::size_t>(line - 1)];
            text.append(*current.base_, start, length).append("\r\n");
        }
        return FileLines(text);
    }

private:
    // The lines stand one after the other in the text: copy it whole between the edits.
    std::string spliced(long last) const
    {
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

    std::shared_ptr<const std::string> base_;
    std::vector<std::pair<std::size_t, std::size_t>> spans_;
    std::map<long, std::string> edits_;
};

// A model with something in every block, at the edges of the tables.
std::unique_ptr<MapData> sampleMap()
{
    auto map = std::make_unique<MapData>();
    MapData& m = *map;
    m.GameNumber = 42;
    m.Terrain(1, 1) = TerrainForest;
    m.Terrain(5, 7) = TerrainWater;
    m.Terrain(200, 200) = TerrainCity;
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
void setWorkingRecords(MapData& m)
{
    m.SettUsed(0) = 1;
    m.SettX(0) = 9;
    m.CityState(0) = "editing";
    m.ShopName(0, 5) = "draft shop";
    m.ItemName(0, 5, 1) = "draft item";
    m.ItemCost(7, 3, 0) = "slot zero";
    m.DungeonName(0) = "spare";
    m.DungeonLevels(0) = 4;
    m.DungeonLevelMap(0, 2) = "spare level";
    m.SectorNote(0, 0) = "outside";
}

void expectWorkingRecords(const MapData& m)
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

MapFileStatus parse(const std::string& text, MapData& into) { return LoadMapText(into, text); }

class MapFileTest : public ::testing::Test {
protected:
    TempFolder folder;
};

} // namespace

TEST_F(MapFileTest, EmptyMapIsTheFullFileOfEmptyValues)
{
    const MapData empty;
    const std::string text = MapFileText(empty);
    FileLines lines(text);
    EXPECT_EQ(lines.count(), MapFileLinesV17);
    EXPECT_EQ(lines.join(), text) << "every line ends in CR LF and holds no other line end";
    EXPECT_EQ(lines[1], "\"v017 - This is a saved map file for the Orrelwick. Do *not* edit this file yourself!\"");
    EXPECT_EQ(lines[2], "0");
    EXPECT_EQ(lines[terrainLine(200, 200)], "1");
    EXPECT_EQ(lines[noteLine(200, 200)], "\"\"");
    EXPECT_EQ(lines[settUsedLine(160)], "0");
    EXPECT_EQ(lines[dungeonLevelsLine(200)], "0");
    EXPECT_EQ(roomDataLine(200, 10), MapFileLinesV17);

    MapData loaded;
    ASSERT_EQ(parse(text, loaded), std::nullopt);
    EXPECT_EQ(MapFileText(loaded), text);
}

TEST_F(MapFileTest, FieldsAreWrittenOneALineAtTheirLines)
{
    auto map = sampleMap();
    map->SectorNote(4, 1) = "   ";
    FileLines lines(MapFileText(*map));
    const std::pair<long, const char*> cases[] = {
        {2, "42"},
        {terrainLine(1, 1), "6"},
        {noteLine(1, 1), "\"a@/@b\""},
        {noteLine(2, 1), "\"padded\""},
        {noteLine(3, 1), "\"quote \"x\", comma, end\""},
        {noteLine(4, 1), "\"\""},
        {settAtLine(200, 200), "160"},
        {settlementNameLine(200, 200), "\"Last Town\""},
        {settUsedLine(160), "1"},
        {settUsedLine(160) + 1, "200"},
        {cityStateLine(160), "\" free city \""},
        {shopLine(1, 0), "\"Officials\""},
        {shopLine(1, 110), "\"Guild\""},
        {itemNameLine(1, 99, 20), "\"Ride to Harn (12)\""},
        {itemNameLine(1, 99, 20) + 1, "\"1234\""},
        {itemNameLine(1, 99, 20) + 2, "\"55\""},
        {dungeonNameLine(200), "\" Deep \""},
        {dungeonLevelsLine(1), "-5"},
        {roomDataLine(1, 1), "\"  room  \""},
        {levelMapLine(200, 10), "\"##@/@#.\""},
    };
    for (const auto& [line, expected] : cases)
        EXPECT_EQ(lines[line], expected) << "line " << line;
}

TEST_F(MapFileTest, LineBreaksTheFormatCannotHoldBecomeBlanks)
{
    MapData map;
    map.SettlementName(1, 1) = "New\r\nHarn";
    map.ItemName(1, 1, 1) = "x\ny";
    map.CityState(1) = "\rfree";
    map.DungeonName(1) = "two\nlines";
    map.SectorNote(2, 1) = "p\rq";
    map.SectorNote(3, 1) = "a\r\n\nb";
    map.SectorNote(4, 1) = "\n\r\n\r";
    map.DungeonRoomData(1, 1) = "\r\r\n";
    const std::string text = MapFileText(map);
    FileLines lines(text);
    ASSERT_EQ(lines.count(), MapFileLinesV17);
    EXPECT_EQ(lines.join(), text);
    const std::pair<long, const char*> cases[] = {
        {settlementNameLine(1, 1), "\"New  Harn\""},
        {itemNameLine(1, 1, 1), "\"x y\""},
        {cityStateLine(1), "\" free\""},
        {dungeonNameLine(1), "\"two lines\""},
        {noteLine(2, 1), "\"p q\""},
        {noteLine(3, 1), "\"a@/@ b\""},
        {noteLine(4, 1), "\"@/@\""},
        {roomDataLine(1, 1), "\" @/@\""},
    };
    for (const auto& [line, expected] : cases)
        EXPECT_EQ(lines[line], expected) << "line " << line;
}

TEST_F(MapFileTest, SaveAndLoadGiveTheSameMapAndKeepTheWorkingRecords)
{
    auto map = sampleMap();
    const std::string path = folder.file("world.tbm");
    ASSERT_EQ(SaveMapFile(*map, path), std::nullopt);
    EXPECT_EQ(ReadBytes(path), MapFileText(*map));
    EXPECT_EQ(folder.entryCount(), 1u) << "no temporary file is left";

    MapData current;
    setWorkingRecords(current);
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
    expectWorkingRecords(current);
}

TEST_F(MapFileTest, TypedMarkerIsALineBreakAfterASave)
{
    MapData map;
    map.SectorNote(1, 1) = "x@/@y";
    map.DungeonLevelMap(3, 4) = "@/@/\r\n";
    const std::string path = folder.file("m.tbm");

    // A failed save leaves the model as it was.
    std::filesystem::create_directory(path);
    ASSERT_NE(SaveMapFile(map, path), std::nullopt);
    EXPECT_EQ(map.SectorNote(1, 1), "x@/@y");
    std::filesystem::remove(path);

    ASSERT_EQ(SaveMapFile(map, path), std::nullopt);
    FileLines lines(ReadBytes(path));
    EXPECT_EQ(lines[noteLine(1, 1)], "\"x@/@y\"");
    EXPECT_EQ(lines[levelMapLine(3, 4)], "\"@/@/@/@\"");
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
    const Case cases[] = {
        {"\"v017 - saved\"", 17}, {"\"v018\"", 18}, {"xv010", 10},   {"\"v011", 11},     {"\"v016 whatever", 16},
        {"\"V017\"", 0},          {"\"v009\"", 0},  {"\"v019\"", 0}, {"v017 no quote", 0}, {"", 0},
        {"\"", 0},                {"\"v01", 0},
        // A UTF-8 byte-order mark before the header, as some editors write one.
        {"\xEF\xBB\xBF\"v017 - saved\"", 17}, {"\xEF\xBB\xBF\"v010\"", 10}, {"\xEF\xBB\xBF\"V017\"", 0},
        {"\xEF\xBB\xBF", 0},                 {"\xEF\xBB\"v017\"", 0},
    };
    for (const Case& c : cases) {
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
    auto map = sampleMap();
    const FileLines v17(MapFileText(*map));
    auto isCityState = [](long line) {
        return line >= settUsedLine(1) && line < FirstDungeonLine && (line - settUsedLine(1)) % LinesPerSettlement == 3;
    };
    FileLines v16 = v17.without(isCityState);
    v16.set(1, "\"v016\"");
    FileLines v10 = v16.without([](long line) { return line > FirstDungeonLine - MaxSettlement - 1; });
    v10.set(1, "\"v010\"");
    // The oldest layout: shops 1 to 99 only.
    constexpr long v10Settlement = LinesPerSettlement - 1;
    FileLines oldest = v10.without([](long line) {
        if (line < settUsedLine(1))
            return false;
        const long within = (line - settUsedLine(1)) % v10Settlement;
        if (within < 3)
            return false;
        const long shop = (within - 3) / LinesPerShop;
        return shop == 0 || shop > 99;
    });
    oldest.set(1, "\"Orrelwick map\"");
    EXPECT_EQ(v16.count(), MapFileLinesV11);
    EXPECT_EQ(v10.count(), MapFileLinesV10);
    EXPECT_EQ(oldest.count(), MapFileLinesOldest);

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
        setWorkingRecords(current);
        current.CityState(1) = "stale";
        current.DungeonName(1) = "stale";
        current.ShopName(1, 0) = "stale";
        const std::string path = folder.file("old.tbm");
        WriteBytes(path, c.file->join());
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
        expectWorkingRecords(current);
    }
}

TEST(MapFileLines, NumberLinesAreTrimmedRoundedAndRangeChecked)
{
    struct Case {
        const char* line;
        int asByte;   // -1: out of range
        int asInt16;  // -99999: out of range
    };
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
    lines.set(2, " 2.5 ");
    lines.set(terrainLine(1, 1), "abc");
    lines.set(noteLine(1, 1), "\"a@/@b@/@\"");
    lines.set(noteLine(2, 1), "\"@/@/@\"");
    lines.set(noteLine(3, 1), "xno quotesx");
    lines.set(settlementNameLine(3, 1), "\"a@/@b\"");
    lines.set(roomDataLine(9, 9), "\"@/@@/@\"");
    lines.set(dungeonLevelsLine(3), "-2.5");
    MapData loaded;
    ASSERT_EQ(parse(lines.join(), loaded), std::nullopt);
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
    const Bad bad[] = {
        {2, "256", outOfRange},
        {settAtLine(7, 7), "-1", outOfRange},
        {dungeonLevelsLine(200), "40000", outOfRange},
        {noteLine(200, 200), "\"", tooShort},
        {cityStateLine(3), "", tooShort},
    };
    for (const Bad& b : bad) {
        const std::string good = lines[b.line];
        lines.set(b.line, b.text);
        const MapFileStatus status = parse(lines.join(), loaded);
        lines.set(b.line, good);
        ASSERT_NE(status, std::nullopt) << b.line;
        EXPECT_EQ(status->line, b.line);
        EXPECT_EQ(status->reason, b.reason);
        EXPECT_EQ(loaded.GameNumber, 2);
        EXPECT_EQ(loaded.SectorNote(2, 1), "\r\n/@");
    }
}

TEST_F(MapFileTest, LoneLineFeedsAndCarriageReturnsEndLinesToo)
{
    auto map = sampleMap();
    const std::string text = MapFileText(*map);
    const FileLines lines(text);
    const std::string lastLineWithoutEnd = text.substr(0, text.size() - 2);
    for (const std::string& converted : {lines.join("\n"), lines.join("\r"), lastLineWithoutEnd}) {
        MapData loaded;
        ASSERT_EQ(parse(converted, loaded), std::nullopt) << int(converted[converted.size() - 1]);
        EXPECT_EQ(loaded.GameNumber, 42);
        EXPECT_EQ(loaded.SectorNote(1, 1), "a\r\nb");
        EXPECT_EQ(loaded.ItemName(1, 99, 20), "Ride to Harn (12)");
        EXPECT_EQ(loaded.DungeonLevelMap(200, 10), "##\r\n#.");
    }
    // A CR before a CR LF ends a line of its own: the lines shift and the first text misses.
    std::string doubled = text;
    doubled.insert(doubled.find("\r\n"), "\r");
    MapData loaded;
    const MapFileStatus status = parse(doubled, loaded);
    ASSERT_NE(status, std::nullopt);
    EXPECT_EQ(status->line, 4);
}

TEST_F(MapFileTest, FileEndingEarlyFailsAtTheFirstMissingLine)
{
    const std::string text = MapFileText(*sampleMap());
    const FileLines lines(text);
    MapData into;
    for (long kept : {0L, 1L, 2L, 1001L, settUsedLine(80) + 2, cityStateLine(160), FirstDungeonLine, MapFileLinesV17 - 1}) {
        const MapFileStatus status = parse(lines.join("\r\n", kept), into);
        ASSERT_NE(status, std::nullopt) << kept;
        EXPECT_EQ(status->line, kept + 1);
        EXPECT_EQ(status->reason, "the file ends early");
        EXPECT_EQ(DescribeMapFileError(*status), "line " + std::to_string(kept + 1) + ": the file ends early");
    }
    // Cut inside a line: what is left of it is a line of its own, then the next one is missing.
    const std::size_t cut = text.find("Ride to") + 4;
    const MapFileStatus status = parse(text.substr(0, cut), into);
    ASSERT_NE(status, std::nullopt);
    EXPECT_EQ(status->line, itemNameLine(1, 99, 20) + 1);
    EXPECT_EQ(MapFileText(into), MapFileText(MapData())) << "nothing was taken over";
}

TEST_F(MapFileTest, AFileWithAByteOrderMarkLoadsWhole)
{
    auto map = sampleMap();
    const std::string text = MapFileText(*map);
    MapData loaded;
    ASSERT_EQ(LoadMapText(loaded, "\xEF\xBB\xBF" + text), std::nullopt);
    EXPECT_EQ(MapFileText(loaded), text);
}

TEST_F(MapFileTest, AFailureOfTheOldestLayoutSaysTheHeaderIsUnknown)
{
    const std::string text = MapFileText(*sampleMap());
    FileLines capitals(text);
    capitals.set(1, "\"V017 - saved by hand\"");
    const struct {
        const char* name;
        std::string file;
        bool oldestLayout;
    } cases[] = {
        {"an unknown header", capitals.join(), true},
        {"a known header", FileLines(text).join("\r\n", 1000), false},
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
    auto map = sampleMap();
    setWorkingRecords(*map);
    const std::string before = MapFileText(*map);
    FileLines bad(MapFileText(MapData()));
    bad.set(dungeonLevelsLine(200), "40000");

    const std::pair<std::string, std::string> files[] = {
        {"late.tbm", bad.join()},
        {"cut.tbm", bad.join("\r\n", settUsedLine(100))},
        {"empty.tbm", ""},
        {"junk.tbm", std::string("\0\xff\r\r\"\n\x01", 7)},
        {"long.tbm", "\"v017\"\r\n" + std::string(1 << 20, '7') + "\r\n"},
    };
    for (const auto& [name, bytes] : files) {
        WriteBytes(folder.file(name), bytes);
        const MapFileStatus status = LoadMapFile(*map, folder.file(name));
        ASSERT_NE(status, std::nullopt) << name;
        EXPECT_GT(status->line, 0) << name;
        EXPECT_EQ(MapFileText(*map), before) << name;
    }
    const MapFileStatus missing = LoadMapFile(*map, folder.file("missing.tbm"));
    ASSERT_NE(missing, std::nullopt);
    EXPECT_EQ(missing->line, 0);
    EXPECT_EQ(missing->reason, "No such file or directory");
    EXPECT_EQ(DescribeMapFileError(*missing), "No such file or directory");
    EXPECT_NE(LoadMapFile(*map, folder.path()), std::nullopt);
    EXPECT_EQ(MapFileText(*map), before);
    expectWorkingRecords(*map);
}

TEST_F(MapFileTest, FailedSaveKeepsTheOldFileAndLeavesNothingBehind)
{
    auto map = sampleMap();
    const std::string path = folder.file("keep.tbm");
    WriteBytes(path, "old contents");
    ::chmod(path.c_str(), 0640);

    // Saving into a missing folder, and over a folder.
    MapFileStatus status = SaveMapFile(*map, folder.file("missing/keep.tbm"));
    ASSERT_NE(status, std::nullopt);
    EXPECT_EQ(status->reason, "No such file or directory");
    std::filesystem::create_directory(folder.file("folder.tbm"));
    status = SaveMapFile(*map, folder.file("folder.tbm"));
    ASSERT_NE(status, std::nullopt);
    EXPECT_EQ(status->line, 0);
    EXPECT_FALSE(status->reason.empty());
    EXPECT_EQ(folder.entryCount(), 2u);
    EXPECT_EQ(ReadBytes(path), "old contents");

    // A good save replaces the file whole and keeps its permissions.
    ASSERT_EQ(SaveMapFile(*map, path), std::nullopt);
    EXPECT_EQ(ReadBytes(path), MapFileText(*map));
    struct stat info {};
    ASSERT_EQ(::stat(path.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0640u);
    EXPECT_EQ(folder.entryCount(), 2u);

    // Through a link, the file it points to is replaced and the link stays.
    const std::string link = folder.file("link.tbm");
    std::filesystem::create_symlink(path, link);
    map->GameNumber = 7;
    ASSERT_EQ(SaveMapFile(*map, link), std::nullopt);
    EXPECT_TRUE(std::filesystem::is_symlink(link));
    const std::string saved = ReadBytes(path);
    EXPECT_EQ(saved.substr(saved.find('\n') + 1, 3), "7\r\n");

    // A name near the file system's length limit leaves no room for a longer temporary name.
    const std::string longName = folder.file(std::string(250, 'm') + ".tbm");
    ASSERT_EQ(SaveMapFile(*map, longName), std::nullopt);
    EXPECT_TRUE(std::filesystem::is_regular_file(longName));
}

TEST_F(MapFileTest, MergeFillsOnlyWhatIsEmpty)
{
    MapData file;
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
    const std::string path = folder.file("other.tbm");
    ASSERT_EQ(SaveMapFile(file, path), std::nullopt);

    MapData map;
    setWorkingRecords(map);
    map.GameNumber = 1;
    map.Terrain(5, 7) = TerrainWater;
    map.SectorNote(5, 7) = " ";
    map.SettAt(5, 7) = 8;
    map.SettlementName(5, 7) = "Unknown";
    map.SettlementName(6, 7) = "unknown";
    map.SettX(3) = 1;
    map.CityState(3) = "League";
    map.CityState(4) = "Old";
    map.ShopName(3, 2) = "Armourer";
    map.ItemName(3, 1, 1) = "Cake";
    map.DungeonName(2) = "Mine";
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
    expectWorkingRecords(map);
}

TEST_F(MapFileTest, MergeOfAnOlderFileTouchesOnlyTheBlocksItHolds)
{
    MapData file;
    file.CityState(1) = "Free";
    file.DungeonLevels(1) = 4;
    FileLines lines(MapFileText(file));
    lines.set(1, "\"v010\"");
    // Without the city state lines and the dungeon block.
    FileLines v10 = lines.without([](long line) {
        return line >= FirstDungeonLine || (line >= settUsedLine(1) && (line - settUsedLine(1)) % LinesPerSettlement == 3);
    });
    ASSERT_EQ(v10.count(), MapFileLinesV10);
    const std::string path = folder.file("v10.tbm");
    WriteBytes(path, v10.join());

    MapData map;
    map.CityState(1) = "";
    map.CityState(2) = "League";
    map.DungeonLevels(1) = -3;
    ASSERT_EQ(MergeMapFile(map, path), std::nullopt);
    EXPECT_EQ(map.CityState(2), "League");
    EXPECT_EQ(map.DungeonLevels(1), -3);
}

TEST_F(MapFileTest, FailedMergeChangesNothing)
{
    FileLines lines(MapFileText(*sampleMap()));
    lines.set(roomDataLine(200, 10), "\"");
    const std::string path = folder.file("bad.tbm");
    WriteBytes(path, lines.join());

    MapData map;
    map.SectorNote(9, 9) = "mine";
    const std::string before = MapFileText(map);
    const MapFileStatus status = MergeMapFile(map, path);
    ASSERT_NE(status, std::nullopt);
    EXPECT_EQ(status->line, MapFileLinesV17);
    EXPECT_EQ(MapFileText(map), before);
    EXPECT_NE(MergeMapFile(map, folder.file("missing.tbm")), std::nullopt);
}

TEST_F(MapFileTest, SavesKilledPartWayLeaveTheOldOrTheNewFileAndNoLeftovers)
{
    auto map = sampleMap();
    const std::string path = folder.file("world.tbm");
    const std::string text = MapFileText(*map);
    for (int round = 0; round < 12; ++round) {
        int started[2];
        ASSERT_EQ(::pipe(started), 0);
        const pid_t saver = ::fork();
        ASSERT_GE(saver, 0);
        if (saver == 0) {
            ::close(started[0]);
            (void)!::write(started[1], "s", 1);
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
        if (std::filesystem::exists(path)) {
            ASSERT_EQ(ReadBytes(path), text) << "round " << round;
        }
    }
    ASSERT_EQ(SaveMapFile(*map, path), std::nullopt);
    EXPECT_EQ(folder.entryCount(), 1u) << "the next save removed what the killed ones left";
}

TEST_F(MapFileTest, AReadOnlyFileIsNotReplaced)
{
    auto map = sampleMap();
    const std::string path = folder.file("kept.tbm");
    WriteBytes(path, "old contents");
    ASSERT_EQ(::chmod(path.c_str(), 0444), 0);
    const MapFileStatus status = SaveMapFile(*map, path);
    ASSERT_NE(status, std::nullopt);
    EXPECT_EQ(status->reason, "the file is read-only");
    EXPECT_EQ(ReadBytes(path), "old contents");
    EXPECT_EQ(folder.entryCount(), 1u);
}

TEST_F(MapFileTest, ALinkToAMissingFileIsWrittenThroughAndStays)
{
    auto map = sampleMap();
    const std::string link = folder.file("current.tbm");
    std::filesystem::create_symlink("world.tbm", link);
    ASSERT_EQ(SaveMapFile(*map, link), std::nullopt);
    EXPECT_TRUE(std::filesystem::is_symlink(link));
    EXPECT_EQ(ReadBytes(folder.file("world.tbm")), MapFileText(*map));
    EXPECT_EQ(folder.entryCount(), 2u);
}

TEST_F(MapFileTest, WhatCannotBeAMapIsNotRead)
{
    MapData map;
    map.GameNumber = 5;
    ASSERT_EQ(::mkfifo(folder.file("pipe.tbm").c_str(), 0644), 0);
    const int huge = ::open(folder.file("huge.tbm").c_str(), O_WRONLY | O_CREAT, 0644);
    ASSERT_GE(huge, 0);
    ASSERT_EQ(::ftruncate(huge, off_t{1} << 30), 0);  // a gigabyte of nothing, taking no room
    ::close(huge);
    const std::pair<std::string, std::string> cases[] = {
        {"/dev/zero", "it is not a regular file"},
        {folder.file("pipe.tbm"), "it is not a regular file"},
        {folder.file("huge.tbm"), "the file is over 256 MB, too large to be a map"},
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
    const std::string note(MapFileBound.bytes / (MapSide * MapSide) + 1, 'n');
    for (int y = 1; y <= MapSide; ++y)
        for (int x = 1; x <= MapSide; ++x)
            map->SectorNote(x, y) = note;
    const std::string path = folder.file("vast.tbm");
    const MapFileStatus status = SaveMapFile(*map, path);
    ASSERT_NE(status, std::nullopt);
    EXPECT_EQ(status->reason, "the file would be over 256 MB, too large to be read again as a map");
    EXPECT_EQ(folder.entryCount(), 0u);
}
