/*
 * Imports turn reports that mention dungeons and checks the sector notes, the numbered dungeon
 * slots and the stored level maps. Dungeons arrive in two ways: sentences from scouts and
 * explorers, which give a place relative to the party, and a dungeon map section, which gives a
 * name, a level and its stairs. The offsets become a sector only once the map window and the
 * settlement heading have fixed where the party stands, so most narratives are wrapped in
 * WithVillage. Sentences fill slots from 1 upwards, while map sections take free slots from 200
 * downwards.
 */
#include "import/turn_test_reports.h"

#include <gtest/gtest.h>

using namespace orrelwick;
using namespace orrelwick::testing;

namespace {

// Scouts 3 north and 2 east of the party; explorers 4 south and 1 west of it.
const std::string ScoutsLine = "Scouts reckon that goblins are holed up in the Old Mine., 3 sectors north and 2 sectors "
                               "east of here; clear it of creatures.";
// The two lines belong together: the first gives the name and the offsets, the second the number
// of levels. The name ends at the comma before the offsets.
Lines Exploration(int levels, const std::string& where = "4 sectors south and 1 sectors west")
{
    return {"Initial explorations nearby: we have located the Sunken Crypt, " + where + " of here.",
            "Its empty level: " + std::to_string(levels) + " of the creatures infesting it are gone. We wish you luck."};
}

// The party in a village at (11, 20): the scouts' sector is (13, 17), the explorers' (10, 24).
Lines WithVillage(const Lines& narrative)
{
    // The window starts at column 10, so its second cell puts the party at column 11. North lowers
    // y and east raises x: 3 north and 2 east give (11 + 2, 20 - 3), and 4 south and 1 west give
    // (11 - 1, 20 + 4). The heading must be of the same kind as the party's cell, here a village,
    // or the party's place stays unknown.
    return narrative + Lines{"The party rests."} + TableMapWindow(10, 20, {"Open", "Party and Village"})
        + SettlementHeading("VILLAGE OF ASH", 12) + Lines{TableListEnd};
}

// Builds one whole section, from its heading to the equipment title that ends the stairs table.
// The stairs need a heading row, because rows ahead of it are dropped.
Lines DungeonMap(const std::string& name, int level, const Lines& stairs = {"NO.  U/D  TYPE", "1    D   stone stairs"})
{
    return Lines{"</PRE><H2 ALIGN=center>DUNGEON MAP</H2><PRE>", "<B>You are exploring " + name + ".</B>",
                 "<B>Party location: level " + std::to_string(level) + " room 5</B>", "<FONT SIZE=-5>", "#.#",
                 "</FONT>", "<TABLE>", "<TR><TD>STAIRS</TD></TR>", "<TR><TD>"}
        + stairs + Lines{"<center><table><tr><td align=center>EQUIPMENT</td></tr></table></center>"};
}

} // namespace

TEST(TurnDungeons, NotesAndEntriesFromScoutsAndExplorers)
{
    using Slots = std::vector<std::pair<std::string, int>>;  // dungeon slots from 1: name, levels
    // The state before and after one import. An expected list that ends in an empty slot also
    // checks that no further entry was made; slots beyond the list are not looked at.
    struct Case {
        const char* name;
        Lines narrative;
        const char *scoutsNoteBefore, *explorersNoteBefore;
        Slots slotsBefore;
        const char *scoutsNote, *explorersNote;
        Slots slots;
    };
    // A dungeon note already on the sector supplies the name for the slot, as "Crypt of Ash" does
    // over the reported Sunken Crypt. It is rewritten only when the report gives more levels than
    // it does: 3 against 1 changes it, 3 against 3 does not. Scouts count as one level, so they
    // never lower a known 2. A note that does not start as a dungeon note is left alone, and the
    // reported name is listed instead.
    const Case cases[] = {
        {"scouts on an empty sector", {ScoutsLine}, "", "", {}, "DUNGEON: Old Mine.  1 level.", "", {{"Old Mine", 1}, {"", 0}}},
        {"explorers on an empty sector", Exploration(3), "", "", {}, "", "DUNGEON: Sunken Crypt.  3+ levels.",
         {{"Sunken Crypt", 3}, {"", 0}}},
        {"both: the explorers' entry first", Lines{ScoutsLine, "The party rests."} + Exploration(2), "", "", {},
         "DUNGEON: Old Mine.  1 level.", "DUNGEON: Sunken Crypt.  2+ levels.", {{"Sunken Crypt", 2}, {"Old Mine", 1}}},
        {"more levels rewrite the note", Exploration(3), "", "DUNGEON: Sunken Crypt.  1 level.", {{"sunken crypt", 1}},
         "", "DUNGEON: Sunken Crypt.  3+ levels.", {{"sunken crypt", 3}}},
        {"the scouts change no known count", {ScoutsLine}, "DUNGEON: Old Mine.  2+ levels.", "", {{"Old Mine", 2}},
         "DUNGEON: Old Mine.  2+ levels.", "", {{"Old Mine", 2}, {"", 0}}},
        {"an equal count changes nothing but lists the dungeon", Exploration(3), "", "DUNGEON: Crypt of Ash.  3+ levels.",
         {}, "", "DUNGEON: Crypt of Ash.  3+ levels.", {{"Crypt of Ash", 3}}},
        {"a note of the user's own stays", Exploration(3), "", "remember this place", {}, "", "remember this place",
         {{"Sunken Crypt", 3}}},
        {"a dungeon note without a full stop", Exploration(3), "", "DUNGEON: Bone Pit", {}, "", "DUNGEON: Bone Pit",
         {{"Bone Pit", 3}}},
    };
    for (const Case& c : cases) {
        ImportBench bench;
        MapData& map = bench.Map();
        map.SectorNote(13, 17) = c.scoutsNoteBefore;
        map.SectorNote(10, 24) = c.explorersNoteBefore;
        // The list counts from 0 and the slots from 1.
        for (std::size_t i = 0; i < c.slotsBefore.size(); ++i) {
            map.DungeonName(static_cast<int>(i) + 1) = c.slotsBefore[i].first;
            map.DungeonLevels(static_cast<int>(i) + 1) = static_cast<std::int16_t>(c.slotsBefore[i].second);
        }
        ASSERT_FALSE(bench.Read(WithVillage(c.narrative)).failure) << c.name;
        EXPECT_EQ(map.SectorNote(13, 17), c.scoutsNote) << c.name;
        EXPECT_EQ(map.SectorNote(10, 24), c.explorersNote) << c.name;
        EXPECT_EQ(map.SectorNote(11, 20), "") << c.name;  // nothing lands on the party's own sector
        for (std::size_t i = 0; i < c.slots.size(); ++i) {
            EXPECT_EQ(map.DungeonName(static_cast<int>(i) + 1), c.slots[i].first) << c.name << " slot " << i + 1;
            EXPECT_EQ(map.DungeonLevels(static_cast<int>(i) + 1), c.slots[i].second) << c.name << " slot " << i + 1;
        }
    }
}

TEST(TurnDungeons, EntrySearchKeepsTheSlotOfTheSameName)
{
    ImportBench bench;
    MapData& map = bench.Map();
    // Names are compared without regard to case, so "Old Mine" belongs here. The stored spelling
    // stays, and so do the 4 levels, as the scouts' single level is no increase.
    map.DungeonName(2) = "old mine";
    map.DungeonLevels(2) = 4;
    ASSERT_FALSE(bench.Read(WithVillage({ScoutsLine})).failure);
    // Slot 1 was claimed on the way and given back when slot 2 turned out to hold the name.
    EXPECT_EQ(map.DungeonName(1), "");
    EXPECT_EQ(map.DungeonLevels(1), 0);
    EXPECT_EQ(map.DungeonName(2), "old mine");
    EXPECT_EQ(map.DungeonLevels(2), 4);
}

TEST(TurnDungeons, NoNoteWithoutAPlaceOnTheMap)
{
    struct Case {
        const char* name;
        std::uint8_t importDungeons;
        Lines report;
        const char* slot1;
    };
    // The switch stops both the note and the slot, while an unusable place stops only the note. In
    // the second case the row would be 20 + 400 = 420; in the third the heading speaks of a
    // village but the party stands in a town, so there is no starting point for the offsets.
    const Case cases[] = {
        {"dungeons switched off", 0, WithVillage(Exploration(3)), ""},
        {"offsets off the map still list the dungeon", 1,
         WithVillage(Exploration(3, "400 sectors south and 1 sectors west")), "Sunken Crypt"},
        {"no party cell of the heading's kind", 1,
         Exploration(3) + TableMapWindow(10, 20, {"Party and Town"}) + SettlementHeading("VILLAGE OF ASH", 12)
             + Lines{TableListEnd},
         "Sunken Crypt"},
    };
    for (const Case& c : cases) {
        ImportBench bench;
        bench.state.options.ImportDungeons = c.importDungeons;
        ASSERT_FALSE(bench.Read(c.report).failure) << c.name;
        // Every sector is searched, since a note written to a wrong place would escape a check of
        // the expected one.
        for (int y = 1; y <= MapSide; ++y)
            for (int x = 1; x <= MapSide; ++x)
                ASSERT_EQ(bench.Map().SectorNote(x, y), "") << c.name << " at " << x << "," << y;
        EXPECT_EQ(bench.Map().DungeonName(1), c.slot1) << c.name;
    }
}

TEST(TurnDungeons, BatchClearsTheNarrativeOnTheItemItself)
{
    // The explorations follow a line that also speaks of scouts, which empties the narrative
    // before the single-file clearing can see it there.
    const Lines narrative = {"Scouts found nothing. Initial explorations nearby: we have located the Sunken Crypt, "
                             "4 sectors south and 1 sectors west of here.",
                             "Its empty level: 3 of the creatures infesting it are gone. We wish you luck."};
    for (const bool batch : {false, true}) {
        ImportBench bench;
        ASSERT_FALSE(bench.Read(WithVillage(narrative), batch).failure);
        // Only batch mode brings the explorers' sentence through to the note; the single read
        // leaves the sector empty.
        EXPECT_EQ(bench.Map().SectorNote(10, 24), batch ? "DUNGEON: Sunken Crypt.  3+ levels." : "") << batch;
    }
}

TEST(TurnDungeons, DungeonMapSectionFindsItsSlot)
{
    struct Case {
        const char* name;
        int level;
        int slot;  // where the level goes; 0 = nowhere
        int levels;
    };
    // The level count is the highest level seen: level 2 leaves a known 5 alone, and level 6
    // raises it to 6. Levels 0 and 11 lie just outside the accepted range and store nothing.
    const Case cases[] = {
        {"the same name in other letters keeps its slot", 2, 7, 5},
        {"a higher level raises the count", 6, 7, 6},
        {"a new dungeon takes the highest free slot", 3, 200, 3},
        {"no level 11", 11, 0, 0},
        {"no level 0", 0, 0, 0},
    };
    for (const Case& c : cases) {
        ImportBench bench;
        MapData& map = bench.Map();
        // Slot 7 stands for the cases where the dungeon is already listed; the others use a name
        // the map does not know.
        const bool known = c.slot == 7;
        if (known) {
            map.DungeonName(7) = "OLD MINE";
            map.DungeonLevels(7) = 5;
        }
        ASSERT_FALSE(bench.Read(DungeonMap(known ? "Old Mine" : "Deep Well", c.level)).failure) << c.name;
        // A new dungeon would have gone to slot 200, so an empty name there shows that the bad
        // level claimed no slot.
        if (c.slot == 0) {
            EXPECT_EQ(map.DungeonName(200), "") << c.name;
            continue;
        }
        EXPECT_EQ(map.DungeonName(c.slot), known ? "Old Mine" : "Deep Well") << c.name;
        EXPECT_EQ(map.DungeonLevels(c.slot), c.levels) << c.name;
        EXPECT_EQ(map.DungeonLevelMap(c.slot, c.level), "#.#\r\n") << c.name;
        // The rows are laid out anew: "NO." becomes "#", and the number, the direction and the
        // type move to fixed columns. Each row ends in a carriage return and line feed.
        EXPECT_EQ(map.DungeonRoomData(c.slot, c.level), "#   U/D  TYPE\r\n1   D    stone stairs\r\n") << c.name;
    }
}

TEST(TurnDungeons, StairsRowsAreShapedAndCut)
{
    ImportBench bench;
    // The ladder's text is cut after "up". The sentence and "3 rope" do not have the three columns
    // and are kept whole, and the blank row is dropped.
    const Lines stairs = {"1    D   stone stairs", "NO.  U/D  TYPE", "2    U   wooden ladder up to the old mine",
                          "Stairs to the surface are near room 1 and lead out", "3 rope", "   "};
    // The second section has no heading row of its own, yet its row is kept, because the heading
    // of the first still counts.
    ASSERT_FALSE(bench.Read(DungeonMap("Deep Well", 1, stairs) + DungeonMap("Deep Well", 2, {"4    D   pit"})).failure);
    // The rows before the heading row go; a second section of the same report adds to the rows.
    EXPECT_EQ(bench.Map().DungeonRoomData(200, 1),
              "#   U/D  TYPE\r\n2   U    wooden ladder up\r\nStairs to the surface are near room 1 and lead out\r\n"
              "3 rope\r\n");
    EXPECT_EQ(bench.Map().DungeonRoomData(200, 2),
              "#   U/D  TYPE\r\n2   U    wooden ladder up\r\nStairs to the surface are near room 1 and lead out\r\n"
              "3 rope\r\n4   D    pit\r\n");
    EXPECT_EQ(bench.Map().DungeonLevels(200), 2);
}

TEST(TurnDungeons, NamelessDungeonTakesNoSlot)
{
    ImportBench bench;
    MapData& map = bench.Map();
    // A dungeon note with an empty name still counts as one, so its level count is raised from 1
    // to 3 although no slot is filled.
    map.SectorNote(10, 24) = "DUNGEON: .  1 level.";
    const Lines nameless = {"Initial explorations nearby: we have located the , 4 sectors south and 1 sectors west of here.",
                            "Its empty level: 3 of the creatures infesting it are gone. We wish you luck."};
    // A dungeon map without the line that names the dungeon.
    const Lines mapWithoutName = {"</PRE><H2 ALIGN=center>DUNGEON MAP</H2><PRE>", "<B>Party location: level 1 room 5</B>",
                                  "<FONT SIZE=-5>", "#.#", "</FONT>", "<TABLE>", "<TR><TD>STAIRS</TD></TR>", "<TR><TD>",
                                  "<center><table><tr><td align=center>EQUIPMENT</td></tr></table></center>"};
    ASSERT_FALSE(bench.Read(WithVillage(nameless) + mapWithoutName).failure);
    EXPECT_EQ(map.SectorNote(10, 24), "DUNGEON: .  3+ levels.");
    // These are the slots a new entry would take first, 1 from the explorers' sentence and 200
    // from the map section.
    for (const int slot : {1, 200}) {
        EXPECT_EQ(map.DungeonLevels(slot), 0) << slot;
        EXPECT_EQ(map.DungeonLevelMap(slot, 1), "") << slot;
    }
}
