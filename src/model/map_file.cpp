#include "model/map_file.h"

#include "model/line_index.h"
#include "model/parallel_work.h"
#include "model/text_rules.h"
#include "model/whole_file.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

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

// Builds a part of the file in a buffer that grows to hold it.
class Writer {
public:
    explicit Writer(std::size_t capacity) { grow(capacity); }

    void number(int value)
    {
        ensure(16);
        const auto result = std::to_chars(cursor_, cursor_ + 12, value);
        cursor_ = result.ptr;
        put(LineEnd);
    }

    // A line break the format does not encode would shift every later line, so each CR or LF
    // that is not an encoded CR LF pair is written as a blank.
    void text(std::string_view value, Breaks breaks, Blanks blanks)
    {
        // Most texts have no blank at either end: those need no trimming.
        const bool trim = blanks == Blanks::Trimmed && !value.empty() && (value.front() == ' ' || value.back() == ' ');
        const std::string_view kept = trim ? TrimView(value) : value;
        const char* begin = kept.data();
        const char* end = begin + kept.size();
        if (FindLineEnd(begin, end) == end) {
            ensure(kept.size() + 4);
            *cursor_++ = '"';
            put(kept);
            *cursor_++ = '"';
            put(LineEnd);
            return;
        }
        // Rare: take the slow road and trim again, as the blanks may now stand at an end.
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
        text(single, breaks, blanks);
    }

    void line(std::string_view text)
    {
        ensure(text.size() + 2);
        put(text);
        put(LineEnd);
    }

    std::string_view written() const { return {buffer_.get(), static_cast<std::size_t>(cursor_ - buffer_.get())}; }

private:
    void put(std::string_view text)
    {
        if (text.empty())
            return;  // an empty view may have no storage at all
        std::memcpy(cursor_, text.data(), text.size());
        cursor_ += text.size();
    }

    void ensure(std::size_t room)
    {
        if (static_cast<std::size_t>(limit_ - cursor_) < room)
            grow(room);
    }

    void grow(std::size_t room)
    {
        const std::size_t used = static_cast<std::size_t>(cursor_ - buffer_.get());
        const std::size_t capacity = std::max(used * 2, used + room);
        // Left uninitialised: every byte up to the cursor is written before it is read.
        std::unique_ptr<char[]> bigger(new char[capacity]);
        if (used > 0)
            std::memcpy(bigger.get(), buffer_.get(), used);
        buffer_ = std::move(bigger);
        cursor_ = buffer_.get() + used;
        limit_ = buffer_.get() + capacity;
    }

    std::unique_ptr<char[]> buffer_;
    char* cursor_ = nullptr;
    char* limit_ = nullptr;
};

// What a save leaves in the model: the breaks as they will read back, so that a marker the
// player typed has become a line break.
void decodeTypedMarkers(std::string& value)
{
    if (value.find('@') == std::string::npos)
        return;
    value = ReplaceAll(ReplaceAll(value, LineEnd, BreakMarker), BreakMarker, LineEnd);
}

// ---- reading --------------------------------------------------------------------------------

// The text of a text line: without its first and last character, whatever they are.
bool innerText(std::string_view line, std::string_view& text)
{
    if (line.size() < 2)
        return false;
    text = std::string_view(line.data() + 1, line.size() - 2);
    return true;
}

struct ReadFailure {
    long line;
    const char* reason;
};

// Reads the lines by their kind from a given line on, failing with the line's number.
class Reader {
public:
    Reader(const LineIndex& lines, long firstLine) : lines_(lines), number_(firstLine - 1) {}

    std::string_view line()
    {
        if (number_ >= lines_.count())
            throw ReadFailure{number_ + 1, "the file ends early"};
        return lines_.line(++number_);
    }

    std::uint8_t byte()
    {
        if (std::optional<std::uint8_t> value = ByteLine(line()))
            return *value;
        throw ReadFailure{number_, "the number is out of range"};
    }

    std::int16_t int16()
    {
        if (std::optional<std::int16_t> value = Int16Line(line()))
            return *value;
        throw ReadFailure{number_, "the number is out of range"};
    }

    std::string_view text()
    {
        std::string_view value;
        if (!innerText(line(), value))
            throw ReadFailure{number_, "the text line is shorter than two characters"};
        return value;
    }

private:
    const LineIndex& lines_;
    long number_;
};

// A run of the map's records in file order, which one worker reads or writes: sector rows,
// then settlements, then dungeons (empty where first > last), starting at `firstLine`. The
// first part also holds the header and the game number.
struct MapPart {
    long firstLine = 0;
    bool first = false;
    int firstRow = 1, lastRow = 0;
    int firstSettlement = 1, lastSettlement = 0;
    int firstDungeon = 1, lastDungeon = 0;
};

constexpr long SectorLines = 4;
constexpr long LevelLines = 2;
constexpr long DungeonLines = 2 + LevelLines * MaxLevel;

long settlementLines(const MapFileLayout& layout)
{
    return 3 + (layout.hasCityState ? 1 : 0) + (layout.lastShop - layout.firstShop + 1) * (1 + 3 * MaxItemSlot);
}

// Lines in a file of this layout.
long linesOf(const MapFileLayout& layout)
{
    return 2 + SectorLines * MapSide * MapSide + settlementLines(layout) * MaxSettlement
        + (layout.hasDungeons ? DungeonLines * MaxDungeon : 0);
}

// Cuts the map into about `count` parts of about the same number of lines.
std::vector<MapPart> splitMap(const MapFileLayout& layout, int count)
{
    const long share = (linesOf(layout) - 2) / count + 1;
    std::vector<MapPart> parts(1);
    parts[0].firstLine = 2;
    parts[0].first = true;
    long line = 3;
    long inPart = 0;
    // Each record of the map in order: `take` adds it to the current part, which is closed
    // first when it is full.
    auto take = [&](long lines, auto addTo) {
        if (inPart >= share) {
            parts.push_back(MapPart{});
            parts.back().firstLine = line;
            inPart = 0;
        }
        addTo(parts.back());
        line += lines;
        inPart += lines;
    };
    for (int y = 1; y <= MapSide; ++y) {
        take(SectorLines * MapSide, [&](MapPart& part) {
            if (part.lastRow < part.firstRow)
                part.firstRow = y;
            part.lastRow = y;
        });
    }
    for (int n = 1; n <= MaxSettlement; ++n) {
        take(settlementLines(layout), [&](MapPart& part) {
            if (part.lastSettlement < part.firstSettlement)
                part.firstSettlement = n;
            part.lastSettlement = n;
        });
    }
    for (int d = 1; layout.hasDungeons && d <= MaxDungeon; ++d) {
        take(DungeonLines, [&](MapPart& part) {
            if (part.lastDungeon < part.firstDungeon)
                part.firstDungeon = d;
            part.lastDungeon = d;
        });
    }
    return parts;
}

// Reads one part of the file in its order and hands each record to the sink.
template <typename Sink>
void readPart(Reader& in, const MapFileLayout& layout, const MapPart& part, Sink& sink)
{
    if (part.first)
        sink.gameNumber(in.byte());
    for (int y = part.firstRow; y <= part.lastRow; ++y) {
        for (int x = 1; x <= MapSide; ++x) {
            const std::uint8_t terrain = in.byte();
            const std::string_view note = in.text();
            const std::uint8_t settAt = in.byte();
            sink.sector(x, y, terrain, note, settAt, in.text());
        }
    }
    for (int n = part.firstSettlement; n <= part.lastSettlement; ++n) {
        const std::uint8_t used = in.byte();
        const std::uint8_t x = in.byte();
        sink.settlement(n, used, x, in.byte());
        if (layout.hasCityState)
            sink.cityState(n, in.text());
        for (int k = layout.firstShop; k <= layout.lastShop; ++k) {
            sink.shop(n, k, in.text());
            for (int slot = 1; slot <= MaxItemSlot; ++slot) {
                const std::string_view name = in.text();
                const std::string_view number = in.text();
                sink.item(n, k, slot, name, number, in.text());
            }
        }
    }
    for (int d = part.firstDungeon; d <= part.lastDungeon; ++d) {
        const std::string_view name = in.text();
        sink.dungeon(d, name, in.int16());
        for (int l = 1; l <= MaxLevel; ++l) {
            const std::string_view levelMap = in.text();
            sink.level(d, l, levelMap, in.text());
        }
    }
}

// Reads every part side by side, each into a copy of `sink`: the parts touch separate records,
// so the result is that of one reading from the top. Answers the failure of the earliest line,
// as a reading from the top would meet it first.
template <typename Sink>
std::optional<ReadFailure> readParts(const LineIndex& lines, const MapFileLayout& layout,
                                     const std::vector<MapPart>& parts, const Sink& sink)
{
    std::vector<std::optional<ReadFailure>> failures(parts.size());
    InParallel(parts.size(), [&](std::size_t i) {
        try {
            Reader in(lines, parts[i].firstLine);
            Sink partSink = sink;
            readPart(in, layout, parts[i], partSink);
        } catch (const ReadFailure& failure) {
            failures[i] = failure;
        }
    });
    std::optional<ReadFailure> first;
    for (const std::optional<ReadFailure>& failure : failures)
        if (failure && (!first || failure->line < first->line))
            first = failure;
    return first;
}

// The length of a text once every marker is a CR LF.
std::size_t decodedSize(std::string_view value)
{
    std::size_t size = value.size();
    for (std::size_t at = value.find(BreakMarker); at != std::string_view::npos; at = value.find(BreakMarker, at + 3))
        --size;
    return size;
}

// Writes the text with every marker turned into CR LF at `out`, which has room for it.
void decodeInto(char* out, std::string_view value)
{
    std::size_t from = 0;
    for (std::size_t marker = value.find(BreakMarker); marker != std::string_view::npos;
         marker = value.find(BreakMarker, from)) {
        std::memcpy(out, value.data() + from, marker - from);
        out += marker - from;
        *out++ = '\r';
        *out++ = '\n';
        from = marker + BreakMarker.size();
    }
    if (value.size() > from)
        std::memcpy(out, value.data() + from, value.size() - from);
}

// What every text holds without memory of its own.
const std::size_t RoomOfAnyText = std::string().capacity();

// Gives `into` room for `size` characters and keeps its text. The room is exactly that size:
// reserve would double the small-string room, and a map holds hundreds of thousands of texts
// just past it.
void makeRoom(std::string& into, std::size_t size)
{
    std::string room(size, '\0');
    room.assign(into);  // within its room
    into.swap(room);
}

// The first pass over the lines: every line is checked, and every text field that will need
// more room than it has gets it now, its text left as it is. So running out of memory shows
// here, while the map still holds all it held.
struct Preparing {
    template <typename Number>
    void number(Number&, Number) {}
    // A text that fits the room of an empty one fits any field: the field is not looked at
    // for it, which spares this pass a walk over all of the map's memory.
    void text(std::string& into, std::string_view value)
    {
        if (value.size() > RoomOfAnyText && value.size() > into.capacity())
            makeRoom(into, value.size());
    }
    void decoded(std::string& into, std::string_view value)
    {
        if (value.size() <= RoomOfAnyText)
            return;
        const std::size_t size = decodedSize(value);
        if (size > into.capacity())
            makeRoom(into, size);
    }
};

// The second pass: the values are taken over. Every text fits the room the first pass gave
// its field, so this pass asks for no memory: once it starts, it runs to its end.
struct Taking {
    template <typename Number>
    void number(Number& into, Number value) noexcept
    {
        into = value;
    }
    void text(std::string& into, std::string_view value) noexcept
    {
        if (value.empty())
            into.clear();
        else
            into.assign(value.data(), value.size());
    }
    void decoded(std::string& into, std::string_view value) noexcept
    {
        const std::size_t size = decodedSize(value);
        if (size == value.size()) {
            text(into, value);
        } else {
            into.resize(size);
            decodeInto(into.data(), value);
        }
    }
};

// Takes every value of the file over. Index 0 of the tables is never in a file and so stays.
template <typename Pass>
struct Loader {
    MapData& m;
    Pass pass;

    void gameNumber(std::uint8_t value) { pass.number(m.GameNumber, value); }
    void sector(int x, int y, std::uint8_t terrain, std::string_view note, std::uint8_t settAt, std::string_view name)
    {
        pass.number(m.Terrain(x, y), terrain);
        pass.decoded(m.SectorNote(x, y), note);
        pass.number(m.SettAt(x, y), settAt);
        pass.text(m.SettlementName(x, y), name);
    }
    void settlement(int n, std::uint8_t used, std::uint8_t x, std::uint8_t y)
    {
        pass.number(m.SettUsed(n), used);
        pass.number(m.SettX(n), x);
        pass.number(m.SettY(n), y);
    }
    void cityState(int n, std::string_view text) { pass.text(m.CityState(n), text); }
    void shop(int n, int k, std::string_view name) { pass.text(m.ShopName(n, k), name); }
    void item(int n, int k, int slot, std::string_view name, std::string_view number, std::string_view cost)
    {
        pass.text(m.ItemName(n, k, slot), name);
        pass.text(m.ItemNumber(n, k, slot), number);
        pass.text(m.ItemCost(n, k, slot), cost);
    }
    void dungeon(int d, std::string_view name, std::int16_t levels)
    {
        pass.text(m.DungeonName(d), name);
        pass.number(m.DungeonLevels(d), levels);
    }
    void level(int d, int l, std::string_view levelMap, std::string_view roomData)
    {
        pass.decoded(m.DungeonLevelMap(d, l), levelMap);
        pass.decoded(m.DungeonRoomData(d, l), roomData);
    }
};

// The blocks an older file lacks come out empty, as after a load of a file that has them.
void emptyWhatTheFileLacks(MapData& m, const MapFileLayout& layout) noexcept
{
    for (int n = 1; n <= MaxSettlement; ++n) {
        if (!layout.hasCityState)
            m.CityState(n).clear();
        for (int k = 0; k <= MaxShop; ++k) {
            if (k >= layout.firstShop && k <= layout.lastShop)
                continue;
            m.ShopName(n, k).clear();
            for (int slot = 1; slot <= MaxItemSlot; ++slot) {
                m.ItemName(n, k, slot).clear();
                m.ItemNumber(n, k, slot).clear();
                m.ItemCost(n, k, slot).clear();
            }
        }
    }
    if (layout.hasDungeons)
        return;
    for (int d = 1; d <= MaxDungeon; ++d) {
        m.DungeonName(d).clear();
        m.DungeonLevels(d) = 0;
        for (int l = 1; l <= MaxLevel; ++l) {
            m.DungeonLevelMap(d, l).clear();
            m.DungeonRoomData(d, l).clear();
        }
    }
}

// Fills only what is still empty in the map; records go slot by slot, names are not matched.
// Each rule looks only at the text or number of the field it fills, so both passes decide alike.
template <typename Pass>
struct Merger {
    MapData& m;
    Pass pass;

    // The file's text is looked at first: most are empty, and then the map need not be.
    void fillIfEmpty(std::string& current, std::string_view value)
    {
        if (!value.empty() && current.empty())
            pass.text(current, value);
    }
    void fillDecodedIfEmpty(std::string& current, std::string_view value)
    {
        if (!value.empty() && current.empty())
            pass.decoded(current, value);
    }
    template <typename Number>
    void fillIfZero(Number& current, Number value)
    {
        if (current == 0)
            pass.number(current, value);
    }

    void gameNumber(std::uint8_t value) { pass.number(m.GameNumber, value); }
    void sector(int x, int y, std::uint8_t terrain, std::string_view note, std::uint8_t settAt, std::string_view name)
    {
        if (m.Terrain(x, y) == TerrainUnknown)
            pass.number(m.Terrain(x, y), terrain);
        fillDecodedIfEmpty(m.SectorNote(x, y), note);
        fillIfZero(m.SettAt(x, y), settAt);
        std::string& current = m.SettlementName(x, y);
        if (current.empty() || current == "Unknown")
            pass.text(current, name);
    }
    void settlement(int n, std::uint8_t used, std::uint8_t x, std::uint8_t y)
    {
        fillIfZero(m.SettUsed(n), used);
        fillIfZero(m.SettX(n), x);
        fillIfZero(m.SettY(n), y);
    }
    // A merge fills gaps: an empty city state in the file must not wipe the player's.
    void cityState(int n, std::string_view text)
    {
        if (!text.empty())
            pass.text(m.CityState(n), text);
    }
    void shop(int n, int k, std::string_view name) { fillIfEmpty(m.ShopName(n, k), name); }
    void item(int n, int k, int slot, std::string_view name, std::string_view number, std::string_view cost)
    {
        fillIfEmpty(m.ItemName(n, k, slot), name);
        fillIfEmpty(m.ItemNumber(n, k, slot), number);
        fillIfEmpty(m.ItemCost(n, k, slot), cost);
    }
    void dungeon(int d, std::string_view name, std::int16_t levels)
    {
        fillIfEmpty(m.DungeonName(d), name);
        std::int16_t& current = m.DungeonLevels(d);
        if (current == 0 || current < levels)
            pass.number(current, levels);
    }
    void level(int d, int l, std::string_view levelMap, std::string_view roomData)
    {
        fillDecodedIfEmpty(m.DungeonLevelMap(d, l), levelMap);
        fillDecodedIfEmpty(m.DungeonRoomData(d, l), roomData);
    }
};

// Reads the lines twice: once to check every line and to give the fields the room the new
// texts need, then, only when all of it is sound, to take the values over. So a failure leaves
// every value of the map as it was, also when the memory runs out.
template <template <typename> class Rule>
MapFileStatus takeAllOrNothing(MapData& map, const LineIndex& lines, const MapFileLayout& layout,
                               const std::vector<MapPart>& parts)
{
    if (const std::optional<ReadFailure> failure = readParts(lines, layout, parts, Rule<Preparing>{map, {}}))
        return MapFileError{failure->line, failure->reason};
    readParts(lines, layout, parts, Rule<Taking>{map, {}});
    return std::nullopt;
}

template <template <typename> class Rule>
MapFileStatus readAllOrNothing(MapData& map, std::string_view text, MapFileLayout& layout)
{
    if (text.empty())
        return MapFileError{1, "the file ends early"};
    const char* const headerEnd = FindLineEnd(text.data(), text.data() + text.size());
    layout = LayoutOfHeader(text.substr(0, static_cast<std::size_t>(headerEnd - text.data())));
    // A thread costs more than it saves on a small text, such as a file cut short.
    const int workers = text.size() < (std::size_t{1} << 20) ? 1 : WorkerCount();
    MapFileStatus status;
    try {
        const LineIndex lines(text, linesOf(layout), workers);
        status = takeAllOrNothing<Rule>(map, lines, layout, splitMap(layout, workers));
    } catch (const std::bad_alloc&) {
        status = MapFileError{0, OutOfMemoryReason()};
    }
    if (status)
        status->readAsOldestLayout = layout.version == 0;
    return status;
}

MapFileStatus readFile(const std::string& path, std::string& text)
{
    if (FileFailure failure = ReadWholeFile(path, text, MapFileBound))
        return MapFileError{0, *failure};
    return std::nullopt;
}

} // namespace

std::string DescribeMapFileError(const MapFileError& error)
{
    std::string text = error.line == 0 ? error.reason : "line " + std::to_string(error.line) + ": " + error.reason;
    if (error.readAsOldestLayout)
        text += "\r\nThe file's first line is not a known map header, so it was read in the oldest map layout.";
    return text;
}

MapFileLayout LayoutOfHeader(std::string_view firstLine)
{
    constexpr std::string_view Utf8ByteOrderMark = "\xEF\xBB\xBF";
    if (BeginsWith(firstLine, Utf8ByteOrderMark))
        firstLine.remove_prefix(Utf8ByteOrderMark.size());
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

std::optional<std::uint8_t> ByteLine(std::string_view line)
{
    // The common case, up to three plain digits, without the general rule's work.
    if (!line.empty() && line.size() <= 3) {
        int number = 0;
        bool digits = true;
        for (char c : line) {
            digits = digits && c >= '0' && c <= '9';
            number = number * 10 + (c - '0');
        }
        if (digits)
            return number <= 255 ? std::optional<std::uint8_t>(static_cast<std::uint8_t>(number)) : std::nullopt;
    }
    return ToByte(LeadingNumber(TrimView(line)));
}

std::optional<std::int16_t> Int16Line(std::string_view line) { return ToInt16(LeadingNumber(TrimView(line))); }

std::optional<std::string_view> TextLine(std::string_view line)
{
    std::string_view text;
    return innerText(line, text) ? std::optional<std::string_view>(text) : std::nullopt;
}

namespace {

void writePart(Writer& out, const MapData& map, const MapPart& part)
{
    if (part.first) {
        out.line(Header);
        out.number(map.GameNumber);
    }
    for (int y = part.firstRow; y <= part.lastRow; ++y) {
        for (int x = 1; x <= MapSide; ++x) {
            out.number(map.Terrain(x, y));
            out.text(map.SectorNote(x, y), Breaks::Encoded, Blanks::Trimmed);
            out.number(map.SettAt(x, y));
            out.text(map.SettlementName(x, y), Breaks::Blanked, Blanks::Trimmed);
        }
    }
    for (int n = part.firstSettlement; n <= part.lastSettlement; ++n) {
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
    for (int d = part.firstDungeon; d <= part.lastDungeon; ++d) {
        out.text(map.DungeonName(d), Breaks::Blanked, Blanks::Kept);
        out.number(map.DungeonLevels(d));
        for (int l = 1; l <= MaxLevel; ++l) {
            out.text(map.DungeonLevelMap(d, l), Breaks::Encoded, Blanks::Kept);
            out.text(map.DungeonRoomData(d, l), Breaks::Encoded, Blanks::Kept);
        }
    }
}

// The text of the whole file, made in parts side by side; the parts follow one another.
std::vector<std::unique_ptr<Writer>> writeParts(const MapData& map)
{
    const MapFileLayout layout = LayoutOfHeader(Header);
    const std::vector<MapPart> parts = splitMap(layout, WorkerCount());
    std::vector<std::unique_ptr<Writer>> texts(parts.size());
    InParallel(parts.size(), [&](std::size_t i) {
        const long lines = (i + 1 < parts.size() ? parts[i + 1].firstLine : linesOf(layout) + 1) - parts[i].firstLine;
        // Room for the part's lines when their texts are empty; the buffer grows for the texts.
        texts[i] = std::make_unique<Writer>(static_cast<std::size_t>(lines) * 5 + Header.size());
        writePart(*texts[i], map, parts[i]);
    });
    return texts;
}

} // namespace

std::string MapFileText(const MapData& map)
{
    const std::vector<std::unique_ptr<Writer>> parts = writeParts(map);
    std::size_t size = 0;
    for (const std::unique_ptr<Writer>& part : parts)
        size += part->written().size();
    std::string text;
    text.reserve(size);
    for (const std::unique_ptr<Writer>& part : parts)
        text.append(part->written());
    return text;
}

MapFileStatus SaveMapFile(MapData& map, const std::string& path)
{
    std::vector<std::unique_ptr<Writer>> parts;
    try {
        parts = writeParts(map);
    } catch (const std::bad_alloc&) {
        return MapFileError{0, OutOfMemoryReason()};
    }
    // Never a file that a load would refuse.
    std::size_t size = 0;
    for (const std::unique_ptr<Writer>& part : parts)
        size += part->written().size();
    if (size > MapFileBound.bytes)
        return MapFileError{0, "the file would be over " + std::to_string(MapFileBound.bytes >> 20)
                                   + " MB, too large to be read again as a map"};

    const FileFailure failure = ReplaceFileAtomically(path, [&](const PieceWriter& write) {
        for (const std::unique_ptr<Writer>& part : parts)
            write(part->written());
    });
    if (failure)
        return MapFileError{0, *failure};
    parts.clear();
    try {
        for (int y = 1; y <= MapSide; ++y)
            for (int x = 1; x <= MapSide; ++x)
                decodeTypedMarkers(map.SectorNote(x, y));
        for (int d = 1; d <= MaxDungeon; ++d) {
            for (int l = 1; l <= MaxLevel; ++l) {
                decodeTypedMarkers(map.DungeonLevelMap(d, l));
                decodeTypedMarkers(map.DungeonRoomData(d, l));
            }
        }
    } catch (const std::bad_alloc&) {
        // The file is written. A typed marker still in the map reads back as the line break
        // that the file holds the next time the map is loaded.
    }
    return std::nullopt;
}

MapFileStatus LoadMapText(MapData& map, std::string_view text)
{
    MapFileLayout layout;
    if (MapFileStatus failure = readAllOrNothing<Loader>(map, text, layout))
        return failure;
    emptyWhatTheFileLacks(map, layout);
    return std::nullopt;
}

MapFileStatus MergeMapText(MapData& map, std::string_view text)
{
    MapFileLayout layout;
    return readAllOrNothing<Merger>(map, text, layout);
}

MapFileStatus ReadMapFragment(MapData& map, std::string_view text, const MapFileFragment& fragment)
{
    const MapFileLayout& layout = fragment.layout;
    const auto within = [](int value, int low, int high) { return std::clamp(value, low, high); };
    MapPart part;
    part.firstLine = 1;
    long lines = 0;
    switch (fragment.block) {
    case MapBlock::Sectors:
        part.firstRow = within(fragment.first, 1, MapSide);
        part.lastRow = within(part.firstRow + fragment.count - 1, part.firstRow, MapSide);
        lines = (part.lastRow - part.firstRow + 1) * SectorLines * MapSide;
        break;
    case MapBlock::Settlements:
        part.firstSettlement = within(fragment.first, 1, MaxSettlement);
        part.lastSettlement = within(part.firstSettlement + fragment.count - 1, part.firstSettlement, MaxSettlement);
        lines = (part.lastSettlement - part.firstSettlement + 1) * settlementLines(layout);
        break;
    case MapBlock::Dungeons:
        part.firstDungeon = within(fragment.first, 1, MaxDungeon);
        part.lastDungeon = within(part.firstDungeon + fragment.count - 1, part.firstDungeon, MaxDungeon);
        lines = (part.lastDungeon - part.firstDungeon + 1) * DungeonLines;
        break;
    }
    try {
        const LineIndex index(text, lines, within(fragment.pieces, 1, 64));
        const std::vector<MapPart> parts{part};
        return fragment.merge ? takeAllOrNothing<Merger>(map, index, layout, parts)
                              : takeAllOrNothing<Loader>(map, index, layout, parts);
    } catch (const std::bad_alloc&) {
        return MapFileError{0, OutOfMemoryReason()};
    }
}

MapFileStatus LoadMapFile(MapData& map, const std::string& path)
{
    std::string text;
    if (MapFileStatus failure = readFile(path, text))
        return failure;
    return LoadMapText(map, text);
}

MapFileStatus MergeMapFile(MapData& map, const std::string& path)
{
    std::string text;
    if (MapFileStatus failure = readFile(path, text))
        return failure;
    return MergeMapText(map, text);
}

} // namespace orrelwick
