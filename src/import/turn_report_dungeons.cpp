// Dungeons in a turn report: the scouts' and the explorers' reports in the narrative, the
// dungeon notes and entries made from them, and the dungeon map sections with their stairs.
#include "import/turn_report_parser.h"
#include "model/text_rules.h"

namespace orrelwick::turn_report {

namespace {

// "n sectors north and m sectors east": the offsets, east and south positive.
void ReadDirections(TurnParser& p, const std::string& text, int& dx, int& dy)
{
    if (const long north = Position(text, "north"))
        dy = p.ToInt(-LeadingNumber(First(text, north - 9)), "a dungeon offset");
    if (const long south = Position(text, "south"))
        dy = p.ToInt(LeadingNumber(First(text, south - 9)), "a dungeon offset");
    if (const long east = Position(text, "east"))
        dx = p.ToInt(LeadingNumber(Cut(text, Position(text, "and") + 4, east - 9)), "a dungeon offset");
    if (const long west = Position(text, "west"))
        dx = p.ToInt(-LeadingNumber(Cut(text, Position(text, "and") + 4, west - 9)), "a dungeon offset");
}

// Names compared in lower case (which keeps their length, so most slots are told apart at once).
bool SameName(const std::string& a, const std::string& b) { return a.size() == b.size() && ToLower(a) == ToLower(b); }

// The dungeon list entry of a note's dungeon: a slot of that name keeps its place (and takes
// the count when the note was raised); else the lowest free slot is claimed.
void ClaimDungeonEntry(MapData& map, const std::string& name, int levels, bool noteUpdated)
{
    // An empty name would match every free slot.
    if (name.empty())
        return;
    int claimed = 0;
    enum { Found, Claimed, Nothing } state = Nothing;
    for (int slot = 1; slot <= MaxDungeon; ++slot) {
        if (SameName(map.DungeonName(slot), name)) {
            if (state == Claimed) {
                map.DungeonName(claimed).clear();
                map.DungeonLevels(claimed) = 0;
            }
            claimed = slot;
            if (noteUpdated)
                map.DungeonLevels(slot) = static_cast<std::int16_t>(levels);
            state = Found;
        }
        if (map.DungeonName(slot).empty() && state == Nothing) {
            claimed = slot;
            state = Claimed;
            map.DungeonName(slot) = name;
            map.DungeonLevels(slot) = static_cast<std::int16_t>(levels);
        }
    }
}

bool IsDungeonNote(const std::string& note) { return BeginsWith(note, "DUNGEON:"); }

std::string DungeonNoteText(const std::string& name, int levels, const char* ending)
{
    return "DUNGEON: " + name + ". " + WithLeadingBlank(levels) + ending;
}

void WriteDungeonNote(TurnParser& p, int dx, int dy, const std::string& name, int levels, const char* firstEnding)
{
    const TurnParseState& st = p.st;
    std::string entryName = name;
    bool noteUpdated = false;
    const int x = st.PartyX + dx;
    const int y = st.PartyY + dy;
    // Offsets from a party that was not seen on the map, or that lead off it, place no note.
    if (IsMapSector(st.PartyX, st.PartyY) && IsMapSector(x, y)) {
        std::string& note = p.NoteToWrite(x, y);
        if (note.empty())
            note = DungeonNoteText(name, levels, firstEnding);
        // A note of the user's own stays as it is, and names no dungeon.
        if (IsDungeonNote(note)) {
            const long dot = Position(note, ".");
            if (dot > 0 && levels > LeadingNumber(Cut(note, dot + 1))) {
                noteUpdated = true;
                note = DungeonNoteText(name, levels, "+ levels.");
            }
            entryName = DungeonNoteName(note);
        }
    }
    ClaimDungeonEntry(p.map, entryName, levels, noteUpdated);
}

// The slot a dungeon map section goes to: the lowest of that name, else the highest free one.
int DungeonMapSlot(const MapData& map, const std::string& name, bool& isNew)
{
    int slot = 0;
    isNew = false;
    bool found = false;
    for (int i = MaxDungeon; i >= 1; --i) {
        if (SameName(map.DungeonName(i), name)) {
            slot = i;
            found = true;
            isNew = false;
        }
        if (map.DungeonName(i).empty() && !found && slot == 0) {
            slot = i;
            isNew = true;
        }
    }
    return slot;
}

void StoreDungeonLevel(TurnParser& p)
{
    const TurnParseState& st = p.st;
    MapData& map = p.map;
    const std::string name = Trim(st.DungeonMapName);
    const int level = st.DungeonMapLevel;
    // A nameless map would land in a free slot, a level the dungeon tables do not have nowhere.
    if (name.empty() || level < 1 || level > MaxLevel)
        return;
    bool isNew = false;
    const int slot = DungeonMapSlot(map, name, isNew);
    if (slot == 0)
        return;
    map.DungeonName(slot) = st.DungeonMapName;
    map.DungeonLevelMap(slot, level) = st.LevelText;
    map.DungeonRoomData(slot, level) = st.RoomText;
    if (isNew || level > map.DungeonLevels(slot))
        map.DungeonLevels(slot) = static_cast<std::int16_t>(level);
}

// One row of the stairs table, in the form the dungeon window shows.
void AddStairsRow(std::string& roomText, std::string row)
{
    if (Contains(row, " D "))
        row = First(row, 2) + "  D    " + Cut(row, 10);
    if (Contains(row, " U "))
        row = First(row, 2) + "  U    " + Cut(row, 10);
    if (BeginsWith(row, "NO.")) {
        // The table's own heading: what came before it belongs to no table.
        roomText = "#   U/D  TYPE\r\n";
        return;
    }
    if (!BeginsWith(row, "Stairs"))
        row = RTrim(First(row, 26));
    roomText += row;
    roomText += "\r\n";
}

} // namespace

void RunScoutsTest(TurnParser& p)
{
    TurnParseState& st = p.st;
    // The marker with the capital is the rarer one: asking for it first spares most searches
    // for the other (a search only answers, so the order changes nothing else).
    if (!st.NarrativeText.Contains("Scouts reckon that") || !st.NarrativeText.Contains("it of creatures"))
        return;
    p.part = "the scouts report";
    st.ScoutsFound = true;
    // "... holed up in the NAME., n sectors north and m sectors east ..."
    std::string text = Cut(st.NarrativeText.Text(), Position(st.NarrativeText.Text(), "holed up in") - 1);
    const long holed = Position(text, "holed up in");
    const long comma = Position(text, ",");
    st.ScoutDungeonName = Cut(text, holed + 16, comma - holed - 17);
    text = Cut(text, comma + 1);
    ReadDirections(p, text, st.ScoutDX, st.ScoutDY);
    st.NarrativeText.Assign(text);
    p.part = "the narrative";
}

void RunExplorationsClearing(TurnParser& p, std::string_view item)
{
    TurnParseState& st = p.st;
    if (st.ExplorationsCleared)
        return;
    const bool seen = p.batch ? Contains(item, "Initial explorations") : st.NarrativeText.Contains("Initial explorations");
    if (seen) {
        st.NarrativeText.Clear();
        st.ExplorationsCleared = true;
    }
}

void RunExplorationTest(TurnParser& p)
{
    TurnParseState& st = p.st;
    // The rarer marker first, as in the scouts test.
    if (!st.NarrativeText.Contains("Initial explorations") || !st.NarrativeText.Contains("infesting it"))
        return;
    p.part = "the exploration report";
    const std::string& narrative = st.NarrativeText.Text();
    const long empty = Position(narrative, "empty level");
    const long creatures = Position(narrative, "of the creatures");
    st.ExploreLevels = p.ToInt(LeadingNumber(Cut(narrative, empty + 12, creatures - empty - 12)), "the level count");
    const long initial = Position(narrative, "Initial explorations");
    const long wish = Position(narrative, "We wish you");
    std::string text = Cut(narrative, initial, wish - initial);
    // "... have located the NAME, n sectors south and m sectors west ..."
    const long located = Position(text, "have located the");
    const long comma = Position(text, ",");
    st.ExploreDungeonName = Cut(text, located + 17, comma - located - 17);
    st.ExplorationFound = true;
    text = WithoutLast(Cut(text, comma + 1), 10);
    ReadDirections(p, text, st.ExploreDX, st.ExploreDY);
    st.NarrativeText.Assign(text);
    p.part = "the narrative";
}

void WriteDungeonNotes(TurnParser& p)
{
    const TurnParseState& st = p.st;
    if (p.options.ImportDungeons != 1)
        return;
    p.part = "the dungeon notes";
    if (st.ExplorationFound)
        WriteDungeonNote(p, st.ExploreDX, st.ExploreDY, st.ExploreDungeonName, st.ExploreLevels, "+ levels.");
    if (st.ScoutsFound)
        WriteDungeonNote(p, st.ScoutDX, st.ScoutDY, st.ScoutDungeonName, 1, " level.");
}

void ReadDungeonMapSection(TurnParser& p)
{
    TurnParseState& st = p.st;
    ReportReader& reader = p.reader;
    p.part = "a dungeon map section";
    st.SectionTestsOff = true;

    for (;;) {
        const std::string_view line = reader.ReadLine();
        if (line == "<FONT SIZE=-5>")
            break;
        if (const long exploring = Position(line, "exploring"))
            st.DungeonMapName = Cut(line, 22, static_cast<long>(line.size()) - exploring - 14);
        if (Contains(line, "location"))
            st.DungeonMapLevel = p.ToInt(LeadingNumber(Cut(line, Position(line, "level") + 6)), "the dungeon level");
    }

    std::string levelText;
    for (;;) {
        const std::string_view line = reader.ReadLine();
        if (line == "</FONT>")
            break;
        levelText.append(line);
        levelText += "\r\n";
    }
    st.LevelText = RTrim(levelText);

    for (int i = 0; i < 3; ++i)
        reader.ReadField();
    for (;;) {
        const std::string_view field = reader.ReadField();
        st.ReportItem = field;
        if (BeginsWith(field, TableRow))
            break;
        AddStairsRow(st.RoomText, std::string(field));
    }
    st.RoomText = RTrim(st.RoomText);

    StoreDungeonLevel(p);
}

} // namespace orrelwick::turn_report
