// Dungeons: what a dungeon note names, the slot Go to Dungeon opens or claims, the dungeon list's
// rows, the entrance sector and the rules of the level boxes.
#include "gazetteer/dungeons.h"
#include "support/param_names.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <vector>

namespace orrelwick {
namespace {

namespace testing = orrelwick::testing;

// An empty entry means that the note must be read as naming no dungeon.
struct NoteCase {
    const char* name;
    const char* note;
    std::optional<DungeonNoteEntry> entry;
};

// Found by GoogleTest through argument-dependent lookup, so a failure shows the case's name and
// note instead of its raw bytes.
void PrintTo(const NoteCase& c, std::ostream* out) { *out << c.name << " \"" << c.note << "\""; }

class ReadDungeonNoteTest : public ::testing::TestWithParam<NoteCase> {};

TEST_P(ReadDungeonNoteTest, NameAndLevels)
{
    const std::optional<DungeonNoteEntry> entry = ReadDungeonNote(GetParam().note);
    // Fatal on a mismatch, because the block below dereferences both optionals once the first is
    // known to hold a value.
    ASSERT_EQ(entry.has_value(), GetParam().entry.has_value());
    if (entry) {
        EXPECT_EQ(entry->name, GetParam().entry->name);
        EXPECT_EQ(entry->levels, GetParam().entry->levels);
    }
}

// A missing count gives 0 levels and the note still counts, whereas a blank name rejects it even
// when a count follows. Counts are rounded half to even and then held to 16 bits, so 2.5 gives 2
// and 40000 gives 32767. The marker must be in capitals at the very start of the note.
const NoteCase noteCases[] = {
    {"AsImported", "DUNGEON: Old Mine.  2+ levels.", DungeonNoteEntry{"Old Mine", 2}},
    {"ScoutsLevel", "DUNGEON: Old Mine.  1 level.", DungeonNoteEntry{"Old Mine", 1}},
    {"NoFullStopNoCount", "DUNGEON: Deep Pit", DungeonNoteEntry{"Deep Pit", 0}},
    {"NothingAfterTheFullStop", "DUNGEON:Crypt.", DungeonNoteEntry{"Crypt", 0}},
    {"CountRoundedHalfToEven", "DUNGEON: Crypt.  2.5+ levels.", DungeonNoteEntry{"Crypt", 2}},
    {"CountAbove16BitsClamped", "DUNGEON: Pit.  40000+ levels.", DungeonNoteEntry{"Pit", 32767}},
    {"CountBelow16BitsClamped", "DUNGEON: Pit. -40000+ levels.", DungeonNoteEntry{"Pit", -32768}},
    {"MarkerAloneNamesNothing", "DUNGEON:", std::nullopt},
    {"BlankNameNamesNothing", "DUNGEON:  .  2+ levels.", std::nullopt},
    {"LowerCaseMarkerIsNoDungeonNote", "dungeon: Old Mine.", std::nullopt},
    {"BlankBeforeTheMarker", " DUNGEON: Old Mine.", std::nullopt},
};

INSTANTIATE_TEST_SUITE_P(Notes, ReadDungeonNoteTest, ::testing::ValuesIn(noteCases), testing::CaseName<NoteCase>);

TEST(ClaimDungeonSlot, ANewNameTakesTheFirstFreeSlot)
{
    MapData map;
    // Slot 1 is taken, which makes slot 2 the first free one.
    map.DungeonName(1) = "Kel Caves";
    const DungeonSlotResult found = ClaimDungeonSlot(map, {"Old Mine", 2});
    EXPECT_EQ(found.slot, 2);
    EXPECT_TRUE(found.changed);
    EXPECT_EQ(map.DungeonName(2), "Old Mine");
    EXPECT_EQ(map.DungeonLevels(2), 2);
    EXPECT_EQ(map.DungeonName(3), "");
}

TEST(ClaimDungeonSlot, TheLastSlotOfTheNameInAnyCaseOpensAndTheFreeSlotStaysFree)
{
    MapData map;
    // Fills slots 1 and 2 so that slot 3 is the first free one; the checks on slot 3 below show
    // that finding an existing name leaves it alone.
    for (int d = 1; d <= 2; ++d)
        map.DungeonName(d) = "Other " + std::to_string(d);
    map.DungeonName(5) = "old mine";
    map.DungeonName(7) = "OLD MINE";
    map.DungeonLevels(7) = 4;
    const DungeonSlotResult found = ClaimDungeonSlot(map, {"Old Mine", 2});
    // Slots 5 and 7 both match without regard to case, and the later one wins. Its own spelling
    // and its count of 4 stay; the note's "Old Mine" and 2 do not replace them.
    EXPECT_EQ(found.slot, 7);
    EXPECT_FALSE(found.changed);
    EXPECT_EQ(map.DungeonName(3), "");
    EXPECT_EQ(map.DungeonLevels(3), 0);
    EXPECT_EQ(map.DungeonName(7), "OLD MINE");
    EXPECT_EQ(map.DungeonLevels(7), 4);
}

TEST(ClaimDungeonSlot, AFreedClaimChangesTheMapOnlyWhenItsSlotHeldACount)
{
    MapData map;
    map.DungeonLevels(1) = 3;  // a free slot with a count left in it
    map.DungeonName(4) = "Old Mine";
    const DungeonSlotResult found = ClaimDungeonSlot(map, {"Old Mine", 2});
    EXPECT_EQ(found.slot, 4);
    // The name was already in slot 4, yet the map did change: the count of 3 left in slot 1, the
    // first free slot, is cleared to 0. In the test before this one the free slot held 0 already,
    // so nothing changed.
    EXPECT_TRUE(found.changed);
    EXPECT_EQ(map.DungeonName(1), "");
    EXPECT_EQ(map.DungeonLevels(1), 0);
}

TEST(ClaimDungeonSlot, NoSlotWhenEverySlotHoldsAnotherDungeon)
{
    MapData map;
    for (int d = 1; d <= MaxDungeon; ++d)
        map.DungeonName(d) = "Other " + std::to_string(d);
    const DungeonSlotResult found = ClaimDungeonSlot(map, {"Old Mine", 2});
    // Slot 0 is the answer for "no slot", so a caller has to test for it before using the number.
    EXPECT_EQ(found.slot, 0);
    EXPECT_FALSE(found.changed);
    // Index 0 can be read in the table, so this catches a claim written there by mistake.
    EXPECT_EQ(map.DungeonName(0), "");
}

TEST(DungeonRows, NamedSlotsWithKnownAndMappedLevels)
{
    MapData map;
    map.DungeonName(2) = "Old Mine";
    map.DungeonLevels(2) = 2;
    map.DungeonLevelMap(2, 1) = "#.#\r\n";
    map.DungeonLevelMap(2, 2) = "   ";  // blanks are no map
    map.DungeonLevelMap(2, 3) = "#..#\r\n";
    map.DungeonName(5) = "Pit";
    map.DungeonLevelMap(6, 1) = "#";  // a free slot is not listed
    const std::vector<ListRow> rows = DungeonRows(map);
    ASSERT_EQ(rows.size(), 2u);
    // The cells are the name, the known levels, the number of mapped levels and the slot, then an
    // empty one. Levels 1 and 3 have maps and level 2 holds only blanks, hence a mapped count of
    // 2.
    EXPECT_EQ(rows[0], (ListRow{"Old Mine", "2", "2", "2", ""}));
    EXPECT_EQ(rows[1], (ListRow{"Pit", "0", "0", "5", ""}));
    EXPECT_EQ(DungeonRowSlot(rows[1]), 5);
    EXPECT_FALSE(DungeonRowSlot({"x", "", "", "201"}));
    // The deepest map counts even past a gap: level 3 is found although level 2 is blank. A
    // dungeon with no map at all gives 1, not 0.
    EXPECT_EQ(DeepestMappedLevel(map, 2), 3);
    EXPECT_EQ(DeepestMappedLevel(map, 5), 1);
}

TEST(RemoveDungeon, EmptiesTheSlot)
{
    MapData map;
    map.DungeonName(3) = "Old Mine";
    map.DungeonLevels(3) = 2;
    map.DungeonLevelMap(3, 10) = "#";
    map.DungeonRoomData(3, 1) = "stairs";
    // True reports that there was something to remove; the second call below finds the slot empty
    // and returns false. Level maps and room data must go too, or the next dungeon to claim the
    // slot would inherit them.
    EXPECT_TRUE(RemoveDungeon(map, 3));
    EXPECT_EQ(map.DungeonName(3), "");
    EXPECT_EQ(map.DungeonLevels(3), 0);
    EXPECT_EQ(map.DungeonLevelMap(3, 10), "");
    EXPECT_EQ(map.DungeonRoomData(3, 1), "");
    EXPECT_FALSE(RemoveDungeon(map, 3));
}

struct EntranceNote {
    int x, y;
    const char* note;
};

// Expected x and y of 0, 0 mean that no entrance was found, as sectors are numbered from 1.
struct EntranceCase {
    const char* name;
    const char* dungeon;
    std::vector<EntranceNote> notes;
    int x, y;
};

void PrintTo(const EntranceCase& c, std::ostream* out) { *out << c.name << " \"" << c.dungeon << "\""; }

class DungeonEntranceTest : public ::testing::TestWithParam<EntranceCase> {};

TEST_P(DungeonEntranceTest, IsTheSectorOfItsNote)
{
    MapData map;
    for (const EntranceNote& n : GetParam().notes)
        map.SectorNote(n.x, n.y) = n.note;
    const Sector entrance = DungeonEntrance(map, GetParam().dungeon);
    EXPECT_EQ(entrance.x, GetParam().x);
    EXPECT_EQ(entrance.y, GetParam().y);
}

// Names in dungeon notes are compared whole: a substring test would let "Pit 39" at (7, 9) win
// over "Pit 3" at (5, 5), being later in the scan. The order of the notes in a case does not
// matter, only their sectors: (2, 7) comes after (1, 6) and (10, 3) because Y is compared first.
// In the last case (150, 9) is later than (3, 9) but differs in letter case, so it is passed over.
const EntranceCase entranceCases[] = {
    {"NoNoteNamesIt", "Old Mine", {{4, 4, "a cave"}}, 0, 0},
    // A dungeon note naming the dungeon wins over a later note that merely holds the name.
    {"ItsDungeonNoteBeforeAnyMention", "Old Mine",
     {{190, 8, "DUNGEON: Old Mine.  2+ levels."}, {3, 9, "the way to Old Mine"}}, 190, 8},
    {"NotTheDungeonWhoseNameHoldsIt", "Pit 3",
     {{5, 5, "DUNGEON: Pit 3.  1+ levels."}, {7, 9, "DUNGEON: Pit 39.  2+ levels."}}, 5, 5},
    {"ItsDungeonNoteInOtherLetterCase", "Old barrow", {{4, 4, "DUNGEON: Old Barrow.  1+ levels."}}, 4, 4},
    {"TheLastOfItsDungeonNotes", "Old Mine",
     {{10, 3, "DUNGEON: Old Mine.  2+ levels."}, {2, 7, "DUNGEON: old mine. 1 level."}, {1, 6, "DUNGEON: Old Mine"}}, 2, 7},
    // Without one, the last note in scan order (Y, then X) that holds the name in its case.
    {"WithoutItsDungeonNoteTheLastNoteHoldingTheName", "Old Mine",
     {{1, 2, "Old Mine ahead"}, {3, 9, "the way to Old Mine"}, {150, 9, "old mine"}, {8, 4, "DUNGEON: Old Mine Annex."}},
     3, 9},
};

INSTANTIATE_TEST_SUITE_P(Notes, DungeonEntranceTest, ::testing::ValuesIn(entranceCases), testing::CaseName<EntranceCase>);

// The level is the one being shown; an empty goesTo means that the typed text causes no move.
struct LevelCase {
    const char* name;
    const char* text;
    int level;
    std::optional<int> goesTo;
};

void PrintTo(const LevelCase& c, std::ostream* out) { *out << c.name << " \"" << c.text << "\" on " << c.level; }

class TypedLevelTest : public ::testing::TestWithParam<LevelCase> {};

TEST_P(TypedLevelTest, GoesTo) { EXPECT_EQ(TypedLevel(GetParam().text, GetParam().level), GetParam().goesTo); }

// The text is compared with the level shown before it is rounded: on level 3, "3" does nothing but
// "3.2" goes to 3 again. The range is checked after rounding, so "10.6" becomes 11 and is refused.
const LevelCase levelCases[] = {
    {"BeyondTheKnownCount", "7", 2, 7},
    {"FractionRounded", "3.2", 1, 3},
    {"FractionOfTheLevelShownShowsItAgain", "3.2", 3, 3},
    {"TheLevelShown", "3", 3, std::nullopt},
    {"HalfToEven", "2.5", 1, 2},
    {"Twelve", "12", 3, std::nullopt},
    {"RoundsToEleven", "10.6", 3, std::nullopt},
    {"Zero", "0", 3, std::nullopt},
    {"Empty", "", 3, std::nullopt},
    {"Text", "abc", 3, std::nullopt},
};

INSTANTIATE_TEST_SUITE_P(Texts, TypedLevelTest, ::testing::ValuesIn(levelCases), testing::CaseName<LevelCase>);

TEST(LevelRules, DeeperLimitedByTheKnownCountAndByTen)
{
    // The first argument is the level shown and the second the known count. Level 9 of 40 may go
    // down to 10, but 10 of 40 may not.
    EXPECT_FALSE(CanGoDeeper(3, 2));
    EXPECT_TRUE(CanGoDeeper(2, 3));
    EXPECT_TRUE(CanGoDeeper(9, 40));
    EXPECT_FALSE(CanGoDeeper(10, 40));
    EXPECT_TRUE(CanGoUp(2));
    EXPECT_FALSE(CanGoUp(1));
}

TEST(LevelRules, KnownLevelsWhileTypingAndOnClose)
{
    // While typing, only results from 1 to 10 are accepted, after rounding half to even: "3.5"
    // gives 4. No value means the text is not taken as a count.
    EXPECT_EQ(TypedKnownLevels("10"), 10);
    EXPECT_EQ(TypedKnownLevels("3.5"), 4);
    EXPECT_EQ(TypedKnownLevels("11"), std::nullopt);
    EXPECT_EQ(TypedKnownLevels("0"), std::nullopt);
    EXPECT_EQ(TypedKnownLevels(""), std::nullopt);

    // On close there is a number for each of these texts: empty gives 0, counts above ten are
    // kept, and the ends of the 16-bit range are the only limits.
    EXPECT_EQ(KnownLevelsOnClose(""), 0);
    EXPECT_EQ(KnownLevelsOnClose("12"), 12);
    EXPECT_EQ(KnownLevelsOnClose("2.5"), 2);
    EXPECT_EQ(KnownLevelsOnClose("99999"), 32767);
    EXPECT_EQ(KnownLevelsOnClose("-99999"), -32768);
    // A 1 with 400 zeros is beyond the range of a double, and must still end at the upper limit.
    EXPECT_EQ(KnownLevelsOnClose("1" + std::string(400, '0')), 32767);
}

} // namespace
} // namespace orrelwick
