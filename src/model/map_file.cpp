#include "model/map_file.h"

#include "model/text_rules.h"
#include "model/whole_file.h"

#include <charconv>
#include <cstring>

namespace orrelwick {

namespace {

constexpr std::string_view Header =
    "\"v017 - This is a saved map file for the Orrelwick. Do *not* edit this file yourself!\"";
constexpr std::string_view LineEnd = "\r\n";
constexpr std::string_view BreakMarker = "@/@";

// Only the sector notes and the level texts carry line breaks (as the marker); blanks are
// trimmed from some fields and kept in others.
enum class Breaks { Blanked, Encoded };
enum class Blanks { Trimmed, Kept };

// ---- writing --------------------------------------------------------------------------------

class Writer {
public:
    explicit Writer(std::size_t expectedSize) { out_.reserve(expectedSize); }

    void number(int value)
    {
        char digits[12];
        const auto result = std::to_chars(digits, digits + sizeof digits, value);
        out_.append(digits, static_cast<std::size_t>(result.ptr - digits));
        out_.append(LineEnd);
    }

    // A line break the format does not encode would shift every later line, so each CR or LF
    // that is not an encoded CR LF pair is written as a blank.
    void text(std::string_view value, Breaks breaks, Blanks blanks)
    {
        if (value.find_first_of("\r\n") == std::string_view::npos) {
            quoted(blanks == Blanks::Trimmed ? TrimmedView(value) : value);
            return;
        }
        std::string single;
        single.reserve(value.size() + value.size() / 2);
        for (std::size_t i = 0; i < value.size(); ++i) {
            const char c = value[i];
            if (breaks == Breaks::Encoded && c == '\r' && i + 1 < value.size() && value[i + 1] == '\n') {
                single.append(BreakMarker);
                ++i;
            } else if (c == '\r' || c == '\n') {
                single.push_back(' ');
            } else {
                single.push_back(c);
            }
        }
        quoted(blanks == Blanks::Trimmed ? TrimmedView(single) : std::string_view(single));
    }

    void raw(std::string_view line)
    {
        out_.append(line);
        out_.append(LineEnd);
    }

    std::string take() { return std::move(out_); }

private:
    void quoted(std::string_view value)
    {
        out_.push_back('"');
        out_.append(value);
        out_.push_back('"');
        out_.append(LineEnd);
    }

    std::string out_;
};

// Room for every line with its quotes and line end, plus the texts themselves.
std::size_t expectedFileSize(const MapData& map)
{
    std::size_t texts = 0;
    for (int y = 1; y <= MapSide; ++y)
        for (int x = 1; x <= MapSide; ++x)
            texts += map.SectorNote(x, y).size() + map.SettlementName(x, y).size();
    for (int n = 1; n <= MaxSettlement; ++n) {
        texts += map.CityState(n).size();
        for (int k = 0; k <= MaxShop; ++k) {
            texts += map.ShopName(n, k).size();
            for (int m = 1; m <= MaxItemSlot; ++m)
                texts += map.ItemName(n, k, m).size() + map.ItemNumber(n, k, m).size()
                    + map.ItemCost(n, k, m).size();
        }
    }
    for (int d = 1; d <= MaxDungeon; ++d) {
        texts += map.DungeonName(d).size();
        for (int l = 1; l <= MaxLevel; ++l)
            texts += map.DungeonLevelMap(d, l).size() + map.DungeonRoomData(d, l).size();
    }
    // An encoded break grows from two characters to three.
    return texts + texts / 2 + static_cast<std::size_t>(MapFileLinesV17) * 5 + Header.size();
}

// What a save leaves in the model: the breaks as they will read back, so that a marker the
// player typed has become a line break.
void decodeTypedMarkers(std::string& value)
{
    if (value.find('@') == std::string::npos)
        return;
    value = ReplaceAll(ReplaceAll(value, LineEnd, BreakMarker), BreakMarker, LineEnd);
}

// ---- reading --------------------------------------------------------------------------------

struct ReadFailure {
    long line;
    const char* reason;
};

// Splits a text into lines. A line ends at CR LF; a lone CR or LF also ends one, as a file
// converted or edited by hand may have them. A last line without a line end still counts.
class LineReader {
public:
    explicit LineReader(std::string_view text) : text_(text), nextCr_(find('\r')), nextLf_(find('\n')) {}

    long lineNumber() const { return number_; }

    std::string_view next()
    {
        const std::size_t size = text_.size();
        if (pos_ >= size)
            throw ReadFailure{number_ + 1, "the file ends early"};
        ++number_;
        if (nextCr_ < pos_)
            nextCr_ = find('\r');
        if (nextLf_ < pos_)
            nextLf_ = find('\n');
        const std::size_t end = nextCr_ < nextLf_ ? nextCr_ : nextLf_;
        const std::string_view line = text_.substr(pos_, end - pos_);
        if (end >= size)
            pos_ = size;
        else if (text_[end] == '\r' && end + 1 < size && text_[end + 1] == '\n')
            pos_ = end + 2;
        else
            pos_ = end + 1;
        return line;
    }

private:
    std::size_t find(char c) const
    {
        const void* found = std::memchr(text_.data() + pos_, c, text_.size() - pos_);
        return found ? static_cast<std::size_t>(static_cast<const char*>(found) - text_.data()) : text_.size();
    }

    std::string_view text_;
    std::size_t pos_ = 0;
    std::size_t nextCr_;  // the next CR at or after pos_, or the end
    std::size_t nextLf_;
    long number_ = 0;
};

class Reader {
public:
    explicit Reader(std::string_view text) : lines_(text) {}

    std::string_view line() { return lines_.next(); }

    // Outer blanks removed, the leading number rounded (halves to even), and range-checked.
    std::uint8_t byte()
    {
        const std::string_view value = TrimmedView(lines_.next());
        if (value.size() <= 3 && !value.empty() && isDigits(value)) {
            int n = 0;
            for (char c : value)
                n = n * 10 + (c - '0');
            if (n <= 255)
                return static_cast<std::uint8_t>(n);
        }
        if (std::optional<std::uint8_t> n = ToByte(LeadingNumber(value)))
            return *n;
        throw ReadFailure{lines_.lineNumber(), "the number is out of range"};
    }

    std::int16_t int16()
    {
        if (std::optional<std::int16_t> n = ToInt16(LeadingNumber(TrimmedView(lines_.next()))))
            return *n;
        throw ReadFailure{lines_.lineNumber(), "the number is out of range"};
    }

    // The line without its first and last character, whatever they are.
    void text(std::string& into)
    {
        into.assign(inner());
    }

    // A text whose line breaks are encoded by the marker.
    void textWithBreaks(std::string& into)
    {
        const std::string_view value = inner();
        if (value.find(BreakMarker) == std::string_view::npos)
            into.assign(value);
        else
            into = ReplaceAll(value, BreakMarker, LineEnd);
    }

private:
    static bool isDigits(std::string_view value)
    {
        for (char c : value)
            if (c < '0' || c > '9')
                return false;
        return true;
    }

    std::string_view inner()
    {
        const std::string_view line = lines_.next();
        if (line.size() < 2)
            throw ReadFailure{lines_.lineNumber(), "the text line is shorter than two characters"};
        return line.substr(1, line.size() - 2);
    }

    LineReader lines_;
};

void readMap(Reader& in, MapData& m, const MapFileLayout& layout)
{
    m.GameNumber = in.byte();
    for (int y = 1; y <= MapSide; ++y) {
        for (int x = 1; x <= MapSide; ++x) {
            m.Terrain(x, y) = in.byte();
            in.textWithBreaks(m.SectorNote(x, y));
            m.SettAt(x, y) = in.byte();
            in.text(m.SettlementName(x, y));
        }
    }
    for (int n = 1; n <= MaxSettlement; ++n) {
        m.SettUsed(n) = in.byte();
        m.SettX(n) = in.byte();
        m.SettY(n) = in.byte();
        if (layout.hasCityState)
            in.text(m.CityState(n));
        for (int k = layout.firstShop; k <= layout.lastShop; ++k) {
            in.text(m.ShopName(n, k));
            for (int slot = 1; slot <= MaxItemSlot; ++slot) {
                in.text(m.ItemName(n, k, slot));
                in.text(m.ItemNumber(n, k, slot));
                in.text(m.ItemCost(n, k, slot));
            }
        }
    }
    if (!layout.hasDungeons)
        return;
    for (int d = 1; d <= MaxDungeon; ++d) {
        in.text(m.DungeonName(d));
        m.DungeonLevels(d) = in.int16();
        for (int l = 1; l <= MaxLevel; ++l) {
            in.textWithBreaks(m.DungeonLevelMap(d, l));
            in.textWithBreaks(m.DungeonRoomData(d, l));
        }
    }
}

// Hands over what a map file never holds (index 0 of every table and item slot 0) from the
// model being replaced to the one read.
void keepUnsavedCells(MapData& from, MapData& to)
{
    auto sector = [&](int x, int y) {
        to.Terrain(x, y) = from.Terrain(x, y);
        to.SectorNote(x, y) = std::move(from.SectorNote(x, y));
        to.SettAt(x, y) = from.SettAt(x, y);
        to.SettlementName(x, y) = std::move(from.SettlementName(x, y));
    };
    for (int i = 0; i <= MapSide; ++i) {
        sector(i, 0);
        if (i > 0)
            sector(0, i);
    }

    to.SettUsed(0) = from.SettUsed(0);
    to.SettX(0) = from.SettX(0);
    to.SettY(0) = from.SettY(0);
    to.CityState(0) = std::move(from.CityState(0));
    for (int n = 0; n <= MaxSettlement; ++n) {
        for (int k = 0; k <= MaxShop; ++k) {
            if (n == 0)
                to.ShopName(0, k) = std::move(from.ShopName(0, k));
            for (int slot = 0; slot <= MaxItemSlot; ++slot) {
                if (n != 0 && slot != 0)
                    break;
                to.ItemName(n, k, slot) = std::move(from.ItemName(n, k, slot));
                to.ItemNumber(n, k, slot) = std::move(from.ItemNumber(n, k, slot));
                to.ItemCost(n, k, slot) = std::move(from.ItemCost(n, k, slot));
            }
        }
    }

    to.DungeonName(0) = std::move(from.DungeonName(0));
    to.DungeonLevels(0) = from.DungeonLevels(0);
    for (int d = 0; d <= MaxDungeon; ++d) {
        for (int l = 0; l <= MaxLevel; ++l) {
            if (d != 0 && l != 0)
                break;
            to.DungeonLevelMap(d, l) = std::move(from.DungeonLevelMap(d, l));
            to.DungeonRoomData(d, l) = std::move(from.DungeonRoomData(d, l));
        }
    }
}

MapFileStatus readFile(const std::string& path, MapData& into, MapFileLayout* layout)
{
    std::string text;
    if (FileFailure failure = ReadWholeFile(path, text))
        return MapFileError{0, *failure};
    return ParseMapFile(text, into, layout);
}

void fillIfEmpty(std::string& current, std::string& file)
{
    if (current.empty())
        current = std::move(file);
}

template <typename Number>
void fillIfZero(Number& current, Number file)
{
    if (current == 0)
        current = file;
}

} // namespace

std::string DescribeMapFileError(const MapFileError& error)
{
    if (error.line == 0)
        return error.reason;
    return "line " + std::to_string(error.line) + ": " + error.reason;
}

MapFileLayout LayoutOfHeader(std::string_view firstLine)
{
    MapFileLayout layout;
    const std::string_view tag = firstLine.substr(firstLine.empty() ? 0 : 1, 4);
    if (tag.size() == 4 && tag[0] == 'v' && tag[1] == '0' && tag[2] == '1' && tag[3] >= '0' && tag[3] <= '8') {
        layout.version = 10 + (tag[3] - '0');
        layout.hasCityState = layout.version >= 17;
        layout.hasDungeons = layout.version >= 11;
    } else {
        layout.firstShop = 1;
        layout.lastShop = 99;
    }
    return layout;
}

std::string MapFileText(const MapData& map)
{
    Writer out(expectedFileSize(map));
    out.raw(Header);
    out.number(map.GameNumber);
    for (int y = 1; y <= MapSide; ++y) {
        for (int x = 1; x <= MapSide; ++x) {
            out.number(map.Terrain(x, y));
            out.text(map.SectorNote(x, y), Breaks::Encoded, Blanks::Trimmed);
            out.number(map.SettAt(x, y));
            out.text(map.SettlementName(x, y), Breaks::Blanked, Blanks::Trimmed);
        }
    }
    for (int n = 1; n <= MaxSettlement; ++n) {
        out.number(map.SettUsed(n));
        out.number(map.SettX(n));
        out.number(map.SettY(n));
        out.text(map.CityState(n), Breaks::Blanked, Blanks::Kept);
        for (int k = 0; k <= MaxShop; ++k) {
            out.text(map.ShopName(n, k), Breaks::Blanked, Blanks::Trimmed);
            for (int m = 1; m <= MaxItemSlot; ++m) {
                out.text(map.ItemName(n, k, m), Breaks::Blanked, Blanks::Trimmed);
                out.text(map.ItemNumber(n, k, m), Breaks::Blanked, Blanks::Trimmed);
                out.text(map.ItemCost(n, k, m), Breaks::Blanked, Blanks::Trimmed);
            }
        }
    }
    for (int d = 1; d <= MaxDungeon; ++d) {
        out.text(map.DungeonName(d), Breaks::Blanked, Blanks::Kept);
        out.number(map.DungeonLevels(d));
        for (int l = 1; l <= MaxLevel; ++l) {
            out.text(map.DungeonLevelMap(d, l), Breaks::Encoded, Blanks::Kept);
            out.text(map.DungeonRoomData(d, l), Breaks::Encoded, Blanks::Kept);
        }
    }
    return out.take();
}

MapFileStatus ParseMapFile(std::string_view text, MapData& into, MapFileLayout* layout)
{
    try {
        Reader in(text);
        const MapFileLayout found = LayoutOfHeader(in.line());
        readMap(in, into, found);
        if (layout)
            *layout = found;
        return std::nullopt;
    } catch (const ReadFailure& failure) {
        return MapFileError{failure.line, failure.reason};
    }
}

MapFileStatus SaveMapFile(MapData& map, const std::string& path)
{
    if (FileFailure failure = ReplaceFileAtomically(path, MapFileText(map)))
        return MapFileError{0, *failure};
    for (int y = 1; y <= MapSide; ++y)
        for (int x = 1; x <= MapSide; ++x)
            decodeTypedMarkers(map.SectorNote(x, y));
    for (int d = 1; d <= MaxDungeon; ++d) {
        for (int l = 1; l <= MaxLevel; ++l) {
            decodeTypedMarkers(map.DungeonLevelMap(d, l));
            decodeTypedMarkers(map.DungeonRoomData(d, l));
        }
    }
    return std::nullopt;
}

MapFileStatus LoadMapFile(MapData& map, const std::string& path)
{
    MapData fresh;
    if (MapFileStatus failure = readFile(path, fresh, nullptr))
        return failure;
    keepUnsavedCells(map, fresh);
    map = std::move(fresh);
    return std::nullopt;
}

MapFileStatus MergeMapFile(MapData& map, const std::string& path)
{
    MapData fromFile;
    MapFileLayout layout;
    if (MapFileStatus failure = readFile(path, fromFile, &layout))
        return failure;
    MergeMapData(map, std::move(fromFile), layout);
    return std::nullopt;
}

void MergeMapData(MapData& map, MapData&& from, const MapFileLayout& layout)
{
    map.GameNumber = from.GameNumber;
    for (int y = 1; y <= MapSide; ++y) {
        for (int x = 1; x <= MapSide; ++x) {
            if (map.Terrain(x, y) == TerrainUnknown)
                map.Terrain(x, y) = from.Terrain(x, y);
            fillIfEmpty(map.SectorNote(x, y), from.SectorNote(x, y));
            fillIfZero(map.SettAt(x, y), from.SettAt(x, y));
            std::string& name = map.SettlementName(x, y);
            if (name.empty() || name == "Unknown")
                name = std::move(from.SettlementName(x, y));
        }
    }
    for (int n = 1; n <= MaxSettlement; ++n) {
        fillIfZero(map.SettUsed(n), from.SettUsed(n));
        fillIfZero(map.SettX(n), from.SettX(n));
        fillIfZero(map.SettY(n), from.SettY(n));
        // A merge fills gaps; an empty city state in the file must not wipe the player's.
        if (layout.hasCityState && !from.CityState(n).empty())
            map.CityState(n) = std::move(from.CityState(n));
        for (int k = layout.firstShop; k <= layout.lastShop; ++k) {
            fillIfEmpty(map.ShopName(n, k), from.ShopName(n, k));
            for (int m = 1; m <= MaxItemSlot; ++m) {
                fillIfEmpty(map.ItemName(n, k, m), from.ItemName(n, k, m));
                fillIfEmpty(map.ItemNumber(n, k, m), from.ItemNumber(n, k, m));
                fillIfEmpty(map.ItemCost(n, k, m), from.ItemCost(n, k, m));
            }
        }
    }
    if (!layout.hasDungeons)
        return;
    for (int d = 1; d <= MaxDungeon; ++d) {
        fillIfEmpty(map.DungeonName(d), from.DungeonName(d));
        std::int16_t& levels = map.DungeonLevels(d);
        if (levels == 0 || levels < from.DungeonLevels(d))
            levels = from.DungeonLevels(d);
        for (int l = 1; l <= MaxLevel; ++l) {
            fillIfEmpty(map.DungeonLevelMap(d, l), from.DungeonLevelMap(d, l));
            fillIfEmpty(map.DungeonRoomData(d, l), from.DungeonRoomData(d, l));
        }
    }
}

} // namespace orrelwick
