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
#include <type_traits>
#include <vector>

namespace orrelwick {

namespace {

constexpr std::string_view Header =
    "\"v017 - This is a saved map file for the Orrelwick. Do *not* edit this file yourself!\"";
constexpr std::string_view LineEnd = "\r\n";
constexpr std::string_view BreakMarker = "@/@";

// ---- the records in file order --------------------------------------------------------------
//
// The walks below are the one statement of the file's order. Each hands every field of its
// records, in the order of their lines, to a visitor: the writer writes it, the reader reads
// its line into it, and smaller visitors count the lines, empty the fields or turn typed
// markers into line breaks. A visitor offers
//     Number(field, kind)   for a number line (a byte, or the 16-bit level count)
//     Text(field, kind)     for a text line
// where the kind, one of the types below, says how the field is written, read and merged. The
// visitor and the kind are template arguments: a field costs no virtual call, and its kind is
// settled when the code is compiled, not tested as the file is read or written.

// Only the sector notes and the level texts carry line breaks (as the marker); blanks are
// trimmed from some fields and kept in others.
enum class Breaks { Blanked, Encoded };
enum class Blanks { Trimmed, Kept };

// A merge fills what is still empty in the map: when it takes the file's value over the map's.
enum class NumberMerge { Always, WhereTerrainUnknown, WhereZero, WhereZeroOrFewer };
enum class TextMerge { WhereEmpty, WhereEmptyOrUnknown, WhereTheFileHasText };

template <NumberMerge Merge>
struct NumberKind {
    static constexpr NumberMerge merge = Merge;
};

template <Breaks LineBreaks, Blanks EndBlanks, TextMerge Merge>
struct TextKind {
    static constexpr Breaks breaks = LineBreaks;
    static constexpr Blanks blanks = EndBlanks;
    static constexpr TextMerge merge = Merge;
};

using GameNumberKind = NumberKind<NumberMerge::Always>;
using TerrainKind = NumberKind<NumberMerge::WhereTerrainUnknown>;
using CountKind = NumberKind<NumberMerge::WhereZero>;  // settlement numbers and coordinates
using LevelCountKind = NumberKind<NumberMerge::WhereZeroOrFewer>;
using NoteKind = TextKind<Breaks::Encoded, Blanks::Trimmed, TextMerge::WhereEmpty>;
using SettlementNameKind = TextKind<Breaks::Blanked, Blanks::Trimmed, TextMerge::WhereEmptyOrUnknown>;
// A merge fills gaps: an empty city state in the file must not wipe the player's.
using CityStateKind = TextKind<Breaks::Blanked, Blanks::Kept, TextMerge::WhereTheFileHasText>;
using ShopTextKind = TextKind<Breaks::Blanked, Blanks::Trimmed, TextMerge::WhereEmpty>;  // shop and item texts
using DungeonNameKind = TextKind<Breaks::Blanked, Blanks::Kept, TextMerge::WhereEmpty>;
using LevelTextKind = TextKind<Breaks::Encoded, Blanks::Kept, TextMerge::WhereEmpty>;

template <typename Map, typename Visitor>
void VisitSector(Map& m, int x, int y, Visitor& field)
{
    field.Number(m.Terrain(x, y), TerrainKind{});
    field.Text(m.SectorNote(x, y), NoteKind{});
    field.Number(m.SettAt(x, y), CountKind{});
    field.Text(m.SettlementName(x, y), SettlementNameKind{});
}

// A shop: its name, then its item slots.
template <typename Map, typename Visitor>
void VisitShop(Map& m, int n, int k, Visitor& field)
{
    field.Text(m.ShopName(n, k), ShopTextKind{});
    for (int slot = 1; slot <= MaxItemSlot; ++slot) {
        field.Text(m.ItemName(n, k, slot), ShopTextKind{});
        field.Text(m.ItemNumber(n, k, slot), ShopTextKind{});
        field.Text(m.ItemCost(n, k, slot), ShopTextKind{});
    }
}

// A settlement's block is complete, all its shops with all their slots, whether in use or not.
template <typename Map, typename Visitor>
void VisitSettlement(Map& m, const MapFileLayout& layout, int n, Visitor& field)
{
    field.Number(m.SettUsed(n), CountKind{});
    field.Number(m.SettX(n), CountKind{});
    field.Number(m.SettY(n), CountKind{});
    if (layout.hasCityState)
        field.Text(m.CityState(n), CityStateKind{});
    for (int k = layout.firstShop; k <= layout.lastShop; ++k)
        VisitShop(m, n, k, field);
}

template <typename Map, typename Visitor>
void VisitDungeon(Map& m, int d, Visitor& field)
{
    field.Text(m.DungeonName(d), DungeonNameKind{});
    field.Number(m.DungeonLevels(d), LevelCountKind{});
    for (int l = 1; l <= MaxLevel; ++l) {
        field.Text(m.DungeonLevelMap(d, l), LevelTextKind{});
        field.Text(m.DungeonRoomData(d, l), LevelTextKind{});
    }
}

// A run of the map's records in file order, which one worker reads or writes: sector rows,
// then settlements, then dungeons (empty where first > last), `lines` lines from `firstLine`
// on. The first part also holds the game number; the header before it is no record.
struct MapPart {
    long firstLine = 0;
    long lines = 0;
    bool first = false;
    int firstRow = 1, lastRow = 0;
    int firstSettlement = 1, lastSettlement = 0;
    int firstDungeon = 1, lastDungeon = 0;
};

template <typename Map, typename Visitor>
void VisitPart(Map& m, const MapFileLayout& layout, const MapPart& part, Visitor& field)
{
    if (part.first)
        field.Number(m.GameNumber, GameNumberKind{});
    for (int y = part.firstRow; y <= part.lastRow; ++y)
        for (int x = 1; x <= MapSide; ++x)
            VisitSector(m, x, y, field);
    for (int n = part.firstSettlement; n <= part.lastSettlement; ++n)
        VisitSettlement(m, layout, n, field);
    for (int d = part.firstDungeon; d <= part.lastDungeon; ++d)
        VisitDungeon(m, d, field);
}

// Counts the lines of a walk and touches no field.
struct LineCounter {
    long lines = 0;

    template <typename Integer, typename Kind>
    void Number(const Integer&, Kind)
    {
        ++lines;
    }
    template <typename Kind>
    void Text(const std::string&, Kind)
    {
        ++lines;
    }
};

// The lines of one record of each kind in a layout, counted by walking one of each: `map` only
// lends its fields to the walk.
struct RecordLines {
    long head = 0;  // the game number
    long sectorRow = 0;
    long settlement = 0;
    long dungeon = 0;
};

RecordLines CountRecordLines(const MapData& map, const MapFileLayout& layout)
{
    const auto linesOf = [&](const MapPart& part) {
        LineCounter counter;
        VisitPart(map, layout, part, counter);
        return counter.lines;
    };
    MapPart head, row, settlement, dungeon;
    head.first = true;
    row.lastRow = 1;
    settlement.lastSettlement = 1;
    dungeon.lastDungeon = 1;
    return {linesOf(head), linesOf(row), linesOf(settlement), linesOf(dungeon)};
}

// Cuts the map into about `count` parts of about the same number of lines.
std::vector<MapPart> SplitMap(const MapData& map, const MapFileLayout& layout, int count)
{
    const RecordLines record = CountRecordLines(map, layout);
    const long recordsLines = record.sectorRow * MapSide + record.settlement * MaxSettlement
        + (layout.hasDungeons ? record.dungeon * MaxDungeon : 0);
    const long share = recordsLines / count + 1;
    std::vector<MapPart> parts(1);
    parts[0].firstLine = 2;  // after the header
    parts[0].lines = record.head;
    parts[0].first = true;
    long inPart = 0;
    // Each record of the map in order: `take` adds it to the current part, which is closed
    // first when it is full.
    auto take = [&](long lines, auto addTo) {
        if (inPart >= share) {
            const long next = parts.back().firstLine + parts.back().lines;
            parts.push_back(MapPart{});
            parts.back().firstLine = next;
            inPart = 0;
        }
        addTo(parts.back());
        parts.back().lines += lines;
        inPart += lines;
    };
    for (int y = 1; y <= MapSide; ++y) {
        take(record.sectorRow, [&](MapPart& part) {
            if (part.lastRow < part.firstRow)
                part.firstRow = y;
            part.lastRow = y;
        });
    }
    for (int n = 1; n <= MaxSettlement; ++n) {
        take(record.settlement, [&](MapPart& part) {
            if (part.lastSettlement < part.firstSettlement)
                part.firstSettlement = n;
            part.lastSettlement = n;
        });
    }
    for (int d = 1; layout.hasDungeons && d <= MaxDungeon; ++d) {
        take(record.dungeon, [&](MapPart& part) {
            if (part.lastDungeon < part.firstDungeon)
                part.firstDungeon = d;
            part.lastDungeon = d;
        });
    }
    return parts;
}

// The number of the file's last line.
long LastLineOf(const std::vector<MapPart>& parts) { return parts.back().firstLine + parts.back().lines - 1; }

// ---- writing --------------------------------------------------------------------------------

// Builds a part of the file in a buffer that grows to hold it: the visitor of the walks that
// writes each field as its line, in the version 17 layout. The walks hand it over directly,
// not through a wrapper, which would cost every field a load more.
class Writer {
public:
    explicit Writer(std::size_t capacity) { Grow(capacity); }

    template <typename Kind>
    void Number(int value, Kind)
    {
        Ensure(16);
        const auto result = std::to_chars(cursor_, cursor_ + 12, value);
        cursor_ = result.ptr;
        Put(LineEnd);
    }

    template <typename Kind>
    void Text(std::string_view value, Kind)
    {
        PutTextLine<Kind::breaks, Kind::blanks>(value);
    }

    void Line(std::string_view text)
    {
        Ensure(text.size() + 2);
        Put(text);
        Put(LineEnd);
    }

    std::string_view Written() const { return {buffer_.get(), static_cast<std::size_t>(cursor_ - buffer_.get())}; }

private:
    // A line break the format does not encode would shift every later line, so each CR or LF
    // that is not an encoded CR LF pair is written as a blank.
    template <Breaks LineBreaks, Blanks EndBlanks>
    void PutTextLine(std::string_view value)
    {
        // Most texts have no blank at either end: those need no trimming.
        const bool trim = EndBlanks == Blanks::Trimmed && !value.empty() && (value.front() == ' ' || value.back() == ' ');
        const std::string_view kept = trim ? TrimView(value) : value;
        const char* begin = kept.data();
        const char* end = begin + kept.size();
        if (FindLineEnd(begin, end) == end) {
            Ensure(kept.size() + 4);
            *cursor_++ = '"';
            Put(kept);
            *cursor_++ = '"';
            Put(LineEnd);
            return;
        }
        TextWithBreaks<LineBreaks, EndBlanks>(value);
    }

    // Rare: the slow road, which trims again, as the blanks may now stand at an end. Kept out of
    // line, so that the common road stays short where the walks inline it.
    template <Breaks LineBreaks, Blanks EndBlanks>
    __attribute__((noinline)) void TextWithBreaks(std::string_view value)
    {
        std::string single;
        single.reserve(value.size() + value.size() / 2);
        for (std::size_t i = 0; i < value.size(); ++i) {
            const char c = value[i];
            if (LineBreaks == Breaks::Encoded && c == '\r' && i + 1 < value.size() && value[i + 1] == '\n') {
                single.append(BreakMarker);
                ++i;
            } else if (c == '\r' || c == '\n') {
                single.push_back(' ');
            } else {
                single.push_back(c);
            }
        }
        PutTextLine<LineBreaks, EndBlanks>(single);
    }

    void Put(std::string_view text)
    {
        if (text.empty())
            return;  // an empty view may have no storage at all
        std::memcpy(cursor_, text.data(), text.size());
        cursor_ += text.size();
    }

    void Ensure(std::size_t room)
    {
        if (static_cast<std::size_t>(limit_ - cursor_) < room)
            Grow(room);
    }

    void Grow(std::size_t room)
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

// The text of the whole file, made in parts side by side; the parts follow one another.
std::vector<std::unique_ptr<Writer>> WriteParts(const MapData& map)
{
    const MapFileLayout layout = LayoutOfHeader(Header);
    const std::vector<MapPart> parts = SplitMap(map, layout, WorkerCount());
    std::vector<std::unique_ptr<Writer>> texts(parts.size());
    InParallel(parts.size(), [&](std::size_t i) {
        // Room for the part's lines when their texts are empty; the buffer grows for the texts.
        texts[i] = std::make_unique<Writer>(static_cast<std::size_t>(parts[i].lines) * 5 + Header.size());
        if (parts[i].first)
            texts[i]->Line(Header);
        VisitPart(map, layout, parts[i], *texts[i]);
    });
    return texts;
}

// What a save leaves in the model: the breaks as they will read back, so that a marker the
// player typed has become a line break.
void DecodeTypedMarkers(std::string& value)
{
    if (value.find('@') == std::string::npos)
        return;
    value = ReplaceAll(ReplaceAll(value, LineEnd, BreakMarker), BreakMarker, LineEnd);
}

// Turns the typed markers of every text that the file encodes into line breaks.
struct TypedMarkerDecoder {
    template <typename Integer, typename Kind>
    void Number(const Integer&, Kind)
    {
    }
    template <typename Kind>
    void Text(std::string& value, Kind)
    {
        if constexpr (Kind::breaks == Breaks::Encoded)
            DecodeTypedMarkers(value);
    }
};

// ---- reading --------------------------------------------------------------------------------

// The text of a text line: without its first and last character, whatever they are.
bool InnerText(std::string_view line, std::string_view& text)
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

    std::string_view Line()
    {
        if (number_ >= lines_.Count())
            throw ReadFailure{number_ + 1, "the file ends early"};
        return lines_.Line(++number_);
    }

    std::uint8_t Byte()
    {
        if (std::optional<std::uint8_t> value = ByteLine(Line()))
            return *value;
        throw ReadFailure{number_, "the number is out of range"};
    }

    std::int16_t Int16()
    {
        if (std::optional<std::int16_t> value = Int16Line(Line()))
            return *value;
        throw ReadFailure{number_, "the number is out of range"};
    }

    template <typename Integer>
    Integer Number()
    {
        static_assert(std::is_same_v<Integer, std::uint8_t> || std::is_same_v<Integer, std::int16_t>);
        if constexpr (std::is_same_v<Integer, std::int16_t>)
            return Int16();
        else
            return Byte();
    }

    std::string_view Text()
    {
        std::string_view value;
        if (!InnerText(Line(), value))
            throw ReadFailure{number_, "the text line is shorter than two characters"};
        return value;
    }

private:
    const LineIndex& lines_;
    long number_;
};

// The length of a text once every marker is a CR LF.
std::size_t DecodedSize(std::string_view value)
{
    std::size_t size = value.size();
    for (std::size_t at = value.find(BreakMarker); at != std::string_view::npos; at = value.find(BreakMarker, at + 3))
        --size;
    return size;
}

// Writes the text with every marker turned into CR LF at `out`, which has room for it.
void DecodeInto(char* out, std::string_view value)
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
void MakeRoom(std::string& into, std::size_t size)
{
    std::string room(size, '\0');
    room.assign(into);  // within its room
    into.swap(room);
}

// The first pass over the lines: every line is checked, and every text field that will need
// more room than it has gets it now, its text left as it is. So running out of memory shows
// here, while the map still holds all it held.
struct Preparing {
    template <typename Integer>
    void Number(Integer&, Integer) {}
    // A text that fits the room of an empty one fits any field: the field is not looked at
    // for it, which spares this pass a walk over all of the map's memory.
    void Text(std::string& into, std::string_view value)
    {
        if (value.size() > RoomOfAnyText && value.size() > into.capacity())
            MakeRoom(into, value.size());
    }
    void Decoded(std::string& into, std::string_view value)
    {
        if (value.size() <= RoomOfAnyText)
            return;
        const std::size_t size = DecodedSize(value);
        if (size > into.capacity())
            MakeRoom(into, size);
    }
};

// The second pass: the values are taken over. Every text fits the room the first pass gave
// its field, so this pass asks for no memory: once it starts, it runs to its end.
struct Taking {
    template <typename Integer>
    void Number(Integer& into, Integer value) noexcept
    {
        into = value;
    }
    void Text(std::string& into, std::string_view value) noexcept
    {
        if (value.empty())
            into.clear();
        else
            into.assign(value.data(), value.size());
    }
    void Decoded(std::string& into, std::string_view value) noexcept
    {
        const std::size_t size = DecodedSize(value);
        if (size == value.size()) {
            Text(into, value);
        } else {
            into.resize(size);
            DecodeInto(into.data(), value);
        }
    }
};

// A load takes every value of the file over. Index 0 of the tables is never in a file and so
// stays.
struct Loading {
    template <typename Kind, typename Integer>
    static bool Takes(Integer, Integer)
    {
        return true;
    }
    template <typename Kind>
    static bool Takes(const std::string&, std::string_view)
    {
        return true;
    }
};

// A merge fills only what is still empty in the map; records go slot by slot, names are not
// matched. Each rule looks only at the text or number of the field it fills, so both passes
// decide alike.
struct Merging {
    template <typename Kind, typename Integer>
    static bool Takes(Integer current, Integer value)
    {
        switch (Kind::merge) {
        case NumberMerge::Always: return true;
        case NumberMerge::WhereTerrainUnknown: return current == TerrainUnknown;
        case NumberMerge::WhereZero: return current == 0;
        case NumberMerge::WhereZeroOrFewer: return current == 0 || current < value;
        }
        return false;
    }
    template <typename Kind>
    static bool Takes(const std::string& current, std::string_view value)
    {
        switch (Kind::merge) {
        // The file's text is looked at first: most are empty, and then the map need not be.
        case TextMerge::WhereEmpty: return !value.empty() && current.empty();
        case TextMerge::WhereEmptyOrUnknown: return current.empty() || current == "Unknown";
        case TextMerge::WhereTheFileHasText: return !value.empty();
        }
        return false;
    }
};

// Reads the line of each field it is handed and gives the value to the pass where the rule
// (Loading or Merging) takes it.
template <typename Rule, typename Pass>
struct FieldReader {
    Reader in;
    Pass pass;

    template <typename Integer, typename Kind>
    void Number(Integer& into, Kind)
    {
        const Integer value = in.Number<Integer>();
        if (Rule::template Takes<Kind>(into, value))
            pass.Number(into, value);
    }
    template <typename Kind>
    void Text(std::string& into, Kind)
    {
        const std::string_view value = in.Text();
        if (!Rule::template Takes<Kind>(into, value))
            return;
        if constexpr (Kind::breaks == Breaks::Encoded)
            pass.Decoded(into, value);
        else
            pass.Text(into, value);
    }
};

// Reads every part side by side: the parts touch separate records, so the result is that of
// one reading from the top. Answers the failure of the earliest line, as a reading from the top
// would meet it first.
template <typename Rule, typename Pass>
std::optional<ReadFailure> ReadParts(MapData& map, const LineIndex& lines, const MapFileLayout& layout,
                                     const std::vector<MapPart>& parts)
{
    std::vector<std::optional<ReadFailure>> failures(parts.size());
    InParallel(parts.size(), [&](std::size_t i) {
        try {
            FieldReader<Rule, Pass> reader{Reader(lines, parts[i].firstLine), Pass{}};
            VisitPart(map, layout, parts[i], reader);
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

// Empties each field it is handed.
struct FieldClearer {
    template <typename Integer, typename Kind>
    void Number(Integer& into, Kind) noexcept
    {
        into = 0;
    }
    template <typename Kind>
    void Text(std::string& into, Kind) noexcept
    {
        into.clear();
    }
};

// The blocks an older file lacks come out empty, as after a load of a file that has them.
void EmptyWhatTheFileLacks(MapData& m, const MapFileLayout& layout) noexcept
{
    FieldClearer clear;
    for (int n = 1; n <= MaxSettlement; ++n) {
        if (!layout.hasCityState)
            m.CityState(n).clear();
        for (int k = 0; k <= MaxShop; ++k)
            if (k < layout.firstShop || k > layout.lastShop)
                VisitShop(m, n, k, clear);
    }
    if (!layout.hasDungeons)
        for (int d = 1; d <= MaxDungeon; ++d)
            VisitDungeon(m, d, clear);
}

// Reads the lines twice: once to check every line and to give the fields the room the new
// texts need, then, only when all of it is sound, to take the values over. So a failure leaves
// every value of the map as it was, also when the memory runs out.
template <typename Rule>
MapFileStatus TakeAllOrNothing(MapData& map, const LineIndex& lines, const MapFileLayout& layout,
                               const std::vector<MapPart>& parts)
{
    if (const std::optional<ReadFailure> failure = ReadParts<Rule, Preparing>(map, lines, layout, parts))
        return MapFileError{failure->line, failure->reason};
    ReadParts<Rule, Taking>(map, lines, layout, parts);
    return std::nullopt;
}

template <typename Rule>
MapFileStatus ReadAllOrNothing(MapData& map, std::string_view text, MapFileLayout& layout)
{
    if (text.empty())
        return MapFileError{1, "the file ends early"};
    const char* const headerEnd = FindLineEnd(text.data(), text.data() + text.size());
    layout = LayoutOfHeader(text.substr(0, static_cast<std::size_t>(headerEnd - text.data())));
    // A thread costs more than it saves on a small text, such as a file cut short.
    const int workers = text.size() < (std::size_t{1} << 20) ? 1 : WorkerCount();
    MapFileStatus status;
    try {
        const std::vector<MapPart> parts = SplitMap(map, layout, workers);
        const LineIndex lines(text, LastLineOf(parts), workers);
        status = TakeAllOrNothing<Rule>(map, lines, layout, parts);
    } catch (const std::bad_alloc&) {
        status = MapFileError{0, OutOfMemoryReason()};
    }
    if (status)
        status->readAsOldestLayout = layout.version == 0;
    return status;
}

MapFileStatus ReadFile(const std::string& path, std::string& text)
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
    return InnerText(line, text) ? std::optional<std::string_view>(text) : std::nullopt;
}

std::string MapFileText(const MapData& map)
{
    const std::vector<std::unique_ptr<Writer>> parts = WriteParts(map);
    std::size_t size = 0;
    for (const std::unique_ptr<Writer>& part : parts)
        size += part->Written().size();
    std::string text;
    text.reserve(size);
    for (const std::unique_ptr<Writer>& part : parts)
        text.append(part->Written());
    return text;
}

MapFileStatus SaveMapFile(MapData& map, const std::string& path)
{
    std::vector<std::unique_ptr<Writer>> parts;
    try {
        parts = WriteParts(map);
    } catch (const std::bad_alloc&) {
        return MapFileError{0, OutOfMemoryReason()};
    }
    // Never a file that a load would refuse.
    std::size_t size = 0;
    for (const std::unique_ptr<Writer>& part : parts)
        size += part->Written().size();
    if (size > MapFileBound.bytes)
        return MapFileError{0, "the file would be over " + std::to_string(MapFileBound.bytes >> 20)
                                   + " MB, too large to be read again as a map"};

    const FileFailure failure = ReplaceFileAtomically(path, [&](const PieceWriter& write) {
        for (const std::unique_ptr<Writer>& part : parts)
            write(part->Written());
    });
    if (failure)
        return MapFileError{0, *failure};
    parts.clear();
    try {
        MapPart whole;
        whole.lastRow = MapSide;
        whole.lastSettlement = MaxSettlement;
        whole.lastDungeon = MaxDungeon;
        TypedMarkerDecoder decoder;
        VisitPart(map, LayoutOfHeader(Header), whole, decoder);
    } catch (const std::bad_alloc&) {
        // The file is written. A typed marker still in the map reads back as the line break
        // that the file holds the next time the map is loaded.
    }
    return std::nullopt;
}

MapFileStatus LoadMapText(MapData& map, std::string_view text)
{
    MapFileLayout layout;
    if (MapFileStatus failure = ReadAllOrNothing<Loading>(map, text, layout))
        return failure;
    EmptyWhatTheFileLacks(map, layout);
    return std::nullopt;
}

MapFileStatus MergeMapText(MapData& map, std::string_view text)
{
    MapFileLayout layout;
    return ReadAllOrNothing<Merging>(map, text, layout);
}

MapFileStatus ReadMapFragment(MapData& map, std::string_view text, const MapFileFragment& fragment)
{
    const MapFileLayout& layout = fragment.layout;
    const auto within = [](int value, int low, int high) { return std::clamp(value, low, high); };
    MapPart part;
    part.firstLine = 1;
    try {
        const RecordLines record = CountRecordLines(map, layout);
        switch (fragment.block) {
        case MapBlock::Sectors:
            part.firstRow = within(fragment.first, 1, MapSide);
            part.lastRow = within(part.firstRow + fragment.count - 1, part.firstRow, MapSide);
            part.lines = (part.lastRow - part.firstRow + 1) * record.sectorRow;
            break;
        case MapBlock::Settlements:
            part.firstSettlement = within(fragment.first, 1, MaxSettlement);
            part.lastSettlement = within(part.firstSettlement + fragment.count - 1, part.firstSettlement, MaxSettlement);
            part.lines = (part.lastSettlement - part.firstSettlement + 1) * record.settlement;
            break;
        case MapBlock::Dungeons:
            part.firstDungeon = within(fragment.first, 1, MaxDungeon);
            part.lastDungeon = within(part.firstDungeon + fragment.count - 1, part.firstDungeon, MaxDungeon);
            part.lines = (part.lastDungeon - part.firstDungeon + 1) * record.dungeon;
            break;
        }
        const LineIndex index(text, part.lines, within(fragment.pieces, 1, 64));
        const std::vector<MapPart> parts{part};
        return fragment.merge ? TakeAllOrNothing<Merging>(map, index, layout, parts)
                              : TakeAllOrNothing<Loading>(map, index, layout, parts);
    } catch (const std::bad_alloc&) {
        return MapFileError{0, OutOfMemoryReason()};
    }
}

MapFileStatus LoadMapFile(MapData& map, const std::string& path)
{
    std::string text;
    if (MapFileStatus failure = ReadFile(path, text))
        return failure;
    return LoadMapText(map, text);
}

MapFileStatus MergeMapFile(MapData& map, const std::string& path)
{
    std::string text;
    if (MapFileStatus failure = ReadFile(path, text))
        return failure;
    return MergeMapText(map, text);
}

} // namespace orrelwick
