// The note database's search: the "+" terms, the substring and term matching, the settlement
// filter and the order and cells of the rows.
#include "gazetteer/note_search.h"
#include "model/text_rules.h"
#include "support/map_fixtures.h"
#include "support/param_names.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace orrelwick {
namespace {

namespace testing = orrelwick::testing;

using Terms = std::vector<std::string>;

struct SplitCase {
    const char* name;
    const char* text;
    Terms terms;
};

void PrintTo(const SplitCase& c, std::ostream* out) { *out << c.name << " \"" << c.text << "\""; }

class SplitSearchTermsTest : public ::testing::TestWithParam<SplitCase> {};

TEST_P(SplitSearchTermsTest, Terms) { EXPECT_EQ(SplitSearchTerms(GetParam().text), GetParam().terms); }

// Each plus separates two terms, even empty ones, so "+" alone gives two. Text without a plus
// gives an empty list instead of a single term, which is how a search tells a plain substring from
// terms. Blanks are trimmed only at the ends of a term.
const SplitCase splitCases[] = {
    {"LowerCasedAndTrimmed", " Dungeon + LEVEL+10 ", {"dungeon", "level", "10"}},
    {"DoublePlusKeepsAnEmptyTerm", "a++b", {"a", "", "b"}},
    {"TrailingPlusEndsInAnEmptyTerm", "town+", {"town", ""}},
    {"PlusAlone", "+", {"", ""}},
    {"BlanksInsideATermStay", "old  mine + x", {"old  mine", "x"}},
    {"NoPlusNoTerms", "Dungeon Level", {}},
};

INSTANTIATE_TEST_SUITE_P(Texts, SplitSearchTermsTest, ::testing::ValuesIn(splitCases), testing::CaseName<SplitCase>);

using Sectors = std::vector<std::pair<int, int>>;

// The sectors are (x, y) pairs in the order the rows must come: by y, then by x.
struct SearchCase {
    const char* name;
    NoteFilter filter;
    Sectors listed;
};

void PrintTo(const SearchCase& c, std::ostream* out)
{
    *out << c.name << " search " << c.filter.onlyContaining << " \"" << c.filter.searchText << "\" or "
         << c.filter.anyTerm << " skip settlements " << c.filter.skipSettlements;
}

class NoteRowsTest : public ::testing::TestWithParam<SearchCase> {
protected:
    MapData map;

    void SetUp() override
    {
        // The notes differ in small ways that the cases rely on: "3" is the last character at (3,
        // 1) but has a blank on each side at (1, 2), so searching for " 3 " finds only the second.
        map.SectorNote(3, 1) = "Dungeon Level 3";
        map.SectorNote(1, 2) = "level 3 stairs";
        map.SectorNote(5, 2) = "DUNGEON: Old Mine.  10+ levels.";
        map.SectorNote(2, 3) = "Town hall";
        // Puts a settlement on the sector of the "Town hall" note, making it the one note that
        // skipSettlements hides.
        testing::PlaceSettlement(map, 1, 2, 3, "Kel");
        map.SectorNote(4, 3) = "10 gold coins";
    }
};

TEST_P(NoteRowsTest, ListsTheMatchingNotesInScanOrder)
{
    Sectors listed;
    for (const ListRow& row : NoteRows(map, GetParam().filter)) {
        const std::optional<Sector> sector = NoteRowSector(row);
        // Fatal, because the lines below dereference the sector.
        ASSERT_TRUE(sector);
        // Checks that the text cell and the coordinate cells of a row belong to the same sector.
        EXPECT_EQ(row[0], map.SectorNote(sector->x, sector->y));
        listed.emplace_back(sector->x, sector->y);
    }
    EXPECT_EQ(listed, GetParam().listed);
}

// Must stay above searchCases, which copies it during static initialisation; objects in one source
// file are initialised in order of definition.
const Sectors everyNote = {{3, 1}, {1, 2}, {5, 2}, {2, 3}, {4, 3}};

// With "Dungeon + Level + 10", only (5, 2) holds all three terms, and "or" adds (4, 3) for its
// "10" alone. An empty term is found in any note, so "town+" is still just "town" under "and" but
// lists everything under "or".
const SearchCase searchCases[] = {
    {"NoSearchListsEveryNote", {false, "", false, false}, everyNote},
    {"PlusHasNoEffectWhileSearchIsOff", {false, "town + gold", false, false}, everyNote},
    {"SubstringIgnoresLetterCase", {true, "Level", false, false}, {{3, 1}, {1, 2}, {5, 2}}},
    {"SubstringKeepsItsBlanks", {true, " 3 ", false, false}, {{1, 2}}},
    {"EmptySearchListsEveryNote", {true, "", false, false}, everyNote},
    {"AndNeedsEveryTerm", {true, "Dungeon + Level + 10", false, false}, {{5, 2}}},
    {"OrNeedsAnyTermListingEachNoteOnce", {true, "Dungeon + Level + 10", true, false}, {{3, 1}, {1, 2}, {5, 2}, {4, 3}}},
    {"EmptyLastTermWithAnd", {true, "town+", false, false}, {{2, 3}}},
    {"EmptyLastTermWithOrListsEveryNote", {true, "town+", true, false}, everyNote},
    {"SettlementNotesHidden", {false, "", false, true}, {{3, 1}, {1, 2}, {5, 2}, {4, 3}}},
    {"SettlementNotesHiddenEvenWhenMatching", {true, "town", false, true}, {}},
};

INSTANTIATE_TEST_SUITE_P(Filters, NoteRowsTest, ::testing::ValuesIn(searchCases), testing::CaseName<SearchCase>);

// The rows of the plain search: every note lowered, and every term looked for in it in turn.
Sectors PlainSearch(const MapData& map, const NoteFilter& filter)
{
    // Empty when the text has no plus, which selects the substring branch below.
    const std::vector<std::string> terms = SplitSearchTerms(filter.searchText);
    Sectors listed;
    for (int y = 1; y <= MapSide; ++y)
        for (int x = 1; x <= MapSide; ++x) {
            const std::string& note = map.SectorNote(x, y);
            if (note.empty() || (filter.skipSettlements && !map.SettlementName(x, y).empty()))
                continue;
            const std::string lower = ToLower(note);
            // Finding an empty term succeeds at position 0, so it holds for every note.
            const auto holds = [&](const std::string& term) { return lower.find(term) != std::string::npos; };
            // With the search off this starts true and both branches below are skipped, whatever
            // the text says.
            bool found = !filter.onlyContaining;
            // The whole text is used untrimmed here, so its leading and trailing blanks have to
            // match as well.
            if (!found && terms.empty())
                found = holds(ToLower(filter.searchText));
            else if (!found)
                found = filter.anyTerm ? std::any_of(terms.begin(), terms.end(), holds)
                                       : std::all_of(terms.begin(), terms.end(), holds);
            if (found)
                listed.emplace_back(x, y);
        }
    return listed;
}

std::string ManyTerms(int count, int step)
{
    std::string text;
    // A count of 300 with step 7 gives Rm1x, Rm8x, Rm15x and so on. The closing x keeps one name
    // from being part of another, as "rm1" would be of "rm10". The capital R makes the search
    // depend on lowering the terms, since the notes use "rm".
    for (int t = 1; t <= count; t += step)
        text += (text.empty() ? "" : " + ") + std::string("Rm") + std::to_string(t) + "x";
    return text;
}

struct SameRowsCase {
    const char* name;
    std::string searchText;
};

// Cut to 60 characters because the generated searches run to hundreds of terms.
void PrintTo(const SameRowsCase& c, std::ostream* out) { *out << c.name << " \"" << c.searchText.substr(0, 60) << "\""; }

// Checks NoteRows against PlainSearch, so the expected rows are computed from the map and not
// written out by hand.
class SameRowsAsThePlainSearch : public ::testing::TestWithParam<SameRowsCase> {
protected:
    MapData map;

    void SetUp() override
    {
        // The literal is split after the second \xC4 because the b of "bingen" is a hex digit and
        // would be read as part of the escape.
        const char* notes[] = {
            "Gold in the hills of Kel", "GOLD, gold and more gold", "\xC4rzte in \xC4" "bingen", "\xe4rzte, not here",
            "ushers and she", "his hers", "level 10 of the Old Mine", "revel in the vale",
            "aaaa", "town hall", "dungeon level", "Level 3 stairs",
        };
        int k = 0;
        for (const char* note : notes) {
            // Seven notes to a row: the eighth, k = 7, lands on (1, 2). The twelve notes fill rows
            // 1 and 2 only, clear of rows 5 and 6 below.
            map.SectorNote(1 + k % 7, 1 + k / 7) = note;
            ++k;
        }
        // Rooms named in every note of one row; each note of the next row lacks one of them.
        std::string rooms;
        for (int t = 1; t <= 300; ++t)
            rooms += " rm" + std::to_string(t) + "x";
        map.SectorNote(1, 5) = rooms;
        for (int t = 1; t <= 5; ++t) {
            // Leaves out rooms 60, 120, 180, 240 and 300, one per note. The leading blank and
            // closing x make the erased text exactly one name, so a search for all 300 rooms with
            // "and" finds only the note in row 5.
            const std::string missing = " rm" + std::to_string(t * 60) + "x";
            std::string note = rooms;
            note.erase(note.find(missing), missing.size());
            map.SectorNote(t, 6) = note;
        }
    }
};

TEST_P(SameRowsAsThePlainSearch, ForBothMeaningsOfThePlus)
{
    // Tested with "or", the looser meaning, because "and" may rightly find nothing, as with the
    // term of 500 letters.
    ASSERT_FALSE(PlainSearch(map, NoteFilter{true, GetParam().searchText, true, false}).empty())
        << "a search that finds nothing tells nothing";
    for (const bool anyTerm : {false, true}) {
        const NoteFilter filter{true, GetParam().searchText, anyTerm, false};
        Sectors listed;
        for (const ListRow& row : NoteRows(map, filter))
            listed.emplace_back(NoteRowSector(row)->x, NoteRowSector(row)->y);
        EXPECT_EQ(listed, PlainSearch(map, filter)) << (anyTerm ? "or" : "and");
    }
}

// "aaaa" holds "aaa" and "aa" but not "aaaaa", so it matches under "or" alone. The entry without a
// plus takes the substring path, where both meanings must agree. In the last entry one absent term
// has to defeat "and" while leaving "or" unaffected.
const SameRowsCase sameRowsCases[] = {
    {"DuplicateTerms", "gold + GOLD + gold + kel"},
    {"MixedCaseAndAccentedLetters", "\xC4RZTE + in"},
    {"OneSubstringInMixedCase", "\xe4RZTE"},
    {"OverlappingTerms", "he + she + hers + his"},
    {"TermsInsideOneAnother", "level + lev + vel + e"},
    {"RepeatedLetters", "aaa + aa + aaaaa"},
    {"EmptyTermsAmongOthers", "town ++ hall +"},
    {"TermLongerThanAnyNote", "gold + " + std::string(500, 'g')},
    {"ManyTerms", ManyTerms(300, 1)},
    {"ManyTermsSomeTwice", ManyTerms(300, 1) + " + " + ManyTerms(300, 7)},
    {"ManyTermsAndOneMissingFromEveryNote", ManyTerms(300, 3) + " + nowhere"},
};

INSTANTIATE_TEST_SUITE_P(Searches, SameRowsAsThePlainSearch, ::testing::ValuesIn(sameRowsCases),
                         testing::CaseName<SameRowsCase>);

TEST(NoteRows, CoordinateCellsCarryALeadingBlank)
{
    MapData map;
    map.SectorNote(12, 140) = "x";
    const std::vector<ListRow> rows = NoteRows(map, {});
    ASSERT_EQ(rows.size(), 1u);
    // The blank is part of the cell, so code comparing cells has to allow for it; NoteRowSector
    // reads such cells back.
    EXPECT_EQ(rows[0][1], " 12");
    EXPECT_EQ(rows[0][2], " 140");
}

TEST(NoteRows, EveryOneOfManyTermsCounts)
{
    MapData map;
    std::string all, search;
    for (int t = 1; t <= 25; ++t) {
        all += "t" + std::to_string(t) + "x ";
        search += (t > 1 ? "+" : "") + std::string("T") + std::to_string(t) + "X";
    }
    map.SectorNote(1, 1) = all;
    // Cut just before "t25x", so a search that ignored the last of its 25 terms would list this
    // note as well.
    map.SectorNote(2, 1) = all.substr(0, all.find("t25x"));  // all but the last term
    const NoteFilter filter{true, search, false, false};
    EXPECT_EQ(SearchTermsOf(filter).size(), 25u);
    const std::vector<ListRow> rows = NoteRows(map, filter);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0][1], " 1");
}

TEST(NoteRowSector, ReadsTheRoundedCellsOfSectorsOnTheMapOnly)
{
    EXPECT_EQ(NoteRowSector({"", " 12", " 140"})->x, 12);
    EXPECT_EQ(NoteRowSector({"", " 12", " 140"})->y, 140);
    // Halves round to the even number, so 2.5 gives 2 and 3.5 gives 4.
    EXPECT_EQ(NoteRowSector({"", "2.5", "3.5"})->x, 2);
    EXPECT_EQ(NoteRowSector({"", "2.5", "3.5"})->y, 4);
    // Coordinates 0 and 201 lie just outside the map and text is no number; each gives no sector,
    // so callers must check before dereferencing.
    EXPECT_FALSE(NoteRowSector({"", " 0", " 5"}));
    EXPECT_FALSE(NoteRowSector({"", " 5", " 201"}));
    EXPECT_FALSE(NoteRowSector({"", "x", " 5"}));
}

} // namespace
} // namespace orrelwick
