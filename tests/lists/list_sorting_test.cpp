// Sort keys and the order of list rows by text, number and date columns.
#include "lists/list_sorting.h"
#include "support/list_columns.h"
#include "support/param_names.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>

namespace orrelwick {
namespace {

namespace testing = orrelwick::testing;

// Each digit d becomes 9 - d, so of two texts of equal length the larger number gives the smaller
// one. Other characters, the point among them, stay as they are.
TEST(InvertDigits, SwapsDigitsAndTurnsMinusIntoABlank)
{
    EXPECT_EQ(InvertDigits("0123456789"), "9876543210");
    EXPECT_EQ(InvertDigits("-12.5x"), " 87.4x");
    EXPECT_EQ(InvertDigits(""), "");
}

// A cell text and the key expected for it, used for number and date keys alike. The name becomes
// part of the test's name.
struct KeyCase {
    const char* name;
    const char* cell;
    const char* key;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of KeyCase;
// without it a failed case would be shown in a generic form.
void PrintTo(const KeyCase& c, std::ostream* out) { *out << c.name << " \"" << c.cell << "\""; }

class NumberKeyTest : public ::testing::TestWithParam<KeyCase> {};

TEST_P(NumberKeyTest, Key) { EXPECT_EQ(NumberSortKey(GetParam().cell), GetParam().key); }

// A key has 20 whole digits, a point and 10 decimals, so comparing texts compares values. A
// negative number gets "&", which sorts before the digits, and inverted digits: 3 becomes
// ...96.9999999999 and 10 becomes ...89.9999999999, so -10 comes before -3. A number too large is
// held at all nines, and a cell that is no number gets an empty key, which sorts first.
const KeyCase numberKeys[] = {
    {"Whole", "12", "00000000000000000012.0000000000"},
    {"Fraction", "2.5", "00000000000000000002.5000000000"},
    {"Zero", "0", "00000000000000000000.0000000000"},
    {"MinusZero", "-0", "00000000000000000000.0000000000"},
    {"SurroundingBlanks", " 7 ", "00000000000000000007.0000000000"},
    {"LeadingZeros", "007", "00000000000000000007.0000000000"},
    {"PlusSign", "+4", "00000000000000000004.0000000000"},
    {"BarePoint", ".5", "00000000000000000000.5000000000"},
    {"MinusThree", "-3", "&99999999999999999996.9999999999"},
    {"MinusTen", "-10", "&99999999999999999989.9999999999"},
    {"EleventhDecimalRoundsUp", "1.00000000005", "00000000000000000001.0000000001"},
    {"EleventhDecimalRoundsDown", "1.00000000004", "00000000000000000001.0000000000"},
    {"RoundingCarries", "9.99999999999", "00000000000000000010.0000000000"},
    {"BeyondTwentyDigits", "123456789012345678901", "99999999999999999999.9999999999"},
    {"Letters", "abc", ""},
    {"Empty", "", ""},
    {"NumberThenText", "12abc", ""},
    {"TwoPoints", "1.2.3", ""},
    {"SignAlone", "-", ""},
};

INSTANTIATE_TEST_SUITE_P(Cells, NumberKeyTest, ::testing::ValuesIn(numberKeys),
                         testing::CaseName<KeyCase>);

class DateKeyTest : public ::testing::TestWithParam<KeyCase> {};

TEST_P(DateKeyTest, Key) { EXPECT_EQ(DateSortKey(GetParam().cell), GetParam().key); }

// The key is year, month, day, hour, minute and second in 14 digits, with zeros for a missing
// time, so text order is time order whatever way the date was written. A cell that is no valid
// date or time is its own key.
const KeyCase dateKeys[] = {
    {"IsoDate", "2026-12-19", "20261219000000"},
    {"IsoDateAndTime", "2026-12-19 04:05:06", "20261219040506"},
    {"SlashesAndMinutes", "2026/01/02 23:59", "20260102235900"},
    {"DayFirst", "19.12.2026", "20261219000000"},
    {"LeapDay", "2024-02-29", "20240229000000"},
    {"NoLeapDay", "2023-02-29", "2023-02-29"},
    {"BadHour", "2026-12-19 24:00", "2026-12-19 24:00"},
    {"NoDate", "soon", "soon"},
};

INSTANTIATE_TEST_SUITE_P(Cells, DateKeyTest, ::testing::ValuesIn(dateKeys),
                         testing::CaseName<KeyCase>);

// Fills the first two cells of each row. SortRows and Column count from 1, so these are columns 1
// and 2, while rows[i][0] and rows[i][1] reach the same cells.
std::vector<ListRow> Rows(std::initializer_list<std::pair<const char*, const char*>> cells)
{
    std::vector<ListRow> rows;
    for (const auto& [first, second] : cells)
        rows.push_back(ListRow{first, second});
    return rows;
}

std::vector<std::string> Column(const std::vector<ListRow>& rows, int column) { return testing::ColumnTexts(rows, column); }

TEST(SortRows, NumberColumnOrdersByValueAndKeepsEveryText)
{
    // Cells that are no number come first (their order between them is kept), then the
    // negative ones, then zero and the positive ones by value.
    std::vector<ListRow> rows = Rows({{"a", " 7"}, {"b", "12"}, {"c", "-3"}, {"d", "abc"}, {"e", ""}, {"f", "0"}});
    SortRows(rows, 2, SortNumber, true);
    EXPECT_EQ(Column(rows, 2), (std::vector<std::string>{"abc", "", "-3", "0", " 7", "12"}));
    EXPECT_EQ(Column(rows, 1), (std::vector<std::string>{"d", "e", "c", "f", "a", "b"}));

    // Descending is not the ascending result turned round: "abc" still stands before the empty
    // cell, because their keys are equal and ties keep their order.
    SortRows(rows, 2, SortNumber, false);
    EXPECT_EQ(Column(rows, 2), (std::vector<std::string>{"12", " 7", "0", "-3", "abc", ""}));
}

TEST(SortRows, NegativeNumbersOrderLargerMagnitudesFirst)
{
    // Compared as plain text, "-10" would come before "-2.5" and "-3" after it; the inverted
    // digits put them in order of value.
    std::vector<ListRow> rows = Rows({{"", "-3"}, {"", "-10"}, {"", "-2.5"}, {"", "2"}});
    SortRows(rows, 2, SortNumber, true);
    EXPECT_EQ(Column(rows, 2), (std::vector<std::string>{"-10", "-3", "-2.5", "2"}));
}

TEST(SortRows, TextColumnComparesTextsWithoutLetterCase)
{
    std::vector<ListRow> rows = Rows({{"9", ""}, {"10", ""}, {"beta", ""}, {"Alpha", ""}, {"alpha", ""}});
    SortRows(rows, 1, SortText, true);
    // "10" orders before "9" as text; equal texts apart from case keep their order.
    EXPECT_EQ(Column(rows, 1), (std::vector<std::string>{"10", "9", "Alpha", "alpha", "beta"}));
}

TEST(SortRows, NumbersThatDifferAfterTheTenthDecimalAreTies)
{
    // All three round to the key 1.0000000000. Sorting descending must therefore leave them as
    // they are, even though the second is the largest.
    std::vector<ListRow> rows = Rows({{"first", "1.000000000001"}, {"second", "1.000000000002"}, {"third", "1"}});
    SortRows(rows, 2, SortNumber, false);
    EXPECT_EQ(Column(rows, 1), (std::vector<std::string>{"first", "second", "third"}));
}

TEST(SortRows, NumberColumnOrdersAsItsKeysDo)
{
    // The sort compares keys in a form of its own; it must order as the key texts do.
    const std::vector<std::string> cells = {"123456789012345678901", "99999999999999999999.99999999995", "-0.00000000001", "-0",
                                            ".5", "5.", "-99999999999999999999", "abc", "", " 12 ", "12.00000000004",
                                            "-12.00000000005", "0.0000000001", "-1e3", "1", "-1", "+3"};
    std::vector<ListRow> rows;
    for (const std::string& cell : cells)
        rows.push_back(ListRow{cell});
    for (const bool ascending : {true, false}) {
        std::vector<ListRow> byKey = rows;
        // The reference order. It has to be a stable sort, and descending swaps the operands
        // instead of reversing the result, so that ties fall as they do in SortRows.
        std::stable_sort(byKey.begin(), byKey.end(), [&](const ListRow& a, const ListRow& b) {
            return ascending ? NumberSortKey(a[0]) < NumberSortKey(b[0]) : NumberSortKey(b[0]) < NumberSortKey(a[0]);
        });
        std::vector<ListRow> sorted = rows;
        SortRows(sorted, 1, SortNumber, ascending);
        EXPECT_EQ(Column(sorted, 1), Column(byKey, 1)) << (ascending ? "ascending" : "descending");
    }
}

TEST(SortRows, LongTextsSharingTheirBeginningOrderByTheWholeText)
{
    const std::string stem = "The Settlement With A Very Long Name";  // longer than what is compared first
    std::vector<ListRow> rows = {ListRow{stem + " (12)"}, ListRow{stem}, ListRow{stem + " (1)"}, ListRow{stem.substr(0, 31)}, ListRow{stem + " (12)"}};
    // Marks the later of the two equal rows in its second cell, so that a swap between them shows
    // although their sorted texts are the same.
    rows[4][1] = "second";
    SortRows(rows, 1, SortText, true);
    // A text that is the beginning of another comes first, and " (1)" comes before " (12)" because
    // ")" sorts before "2".
    EXPECT_EQ(Column(rows, 1), (std::vector<std::string>{stem.substr(0, 31), stem, stem + " (1)", stem + " (12)", stem + " (12)"}));
    EXPECT_EQ(rows[4][1], "second");  // equal texts keep their order
    SortRows(rows, 1, SortText, false);
    EXPECT_EQ(Column(rows, 1), (std::vector<std::string>{stem + " (12)", stem + " (12)", stem + " (1)", stem, stem.substr(0, 31)}));
    // Descending puts the equal pair at the front, with the marked row still second in it.
    EXPECT_EQ(rows[1][1], "second");
}

TEST(SortRows, DateColumnOrdersByTimeAndColumnsOutsideTheRowsSortNothing)
{
    std::vector<ListRow> rows = Rows({{"", "19.12.2026"}, {"", "2026-12-18 23:00"}, {"", "2025-06-01"}});
    SortRows(rows, 2, SortDate, true);
    EXPECT_EQ(Column(rows, 2), (std::vector<std::string>{"2025-06-01", "2026-12-18 23:00", "19.12.2026"}));

    const std::vector<ListRow> before = rows;
    // Columns count from 1, so 0 lies before the first and 6 past the last; both calls must leave
    // the rows as they are.
    SortRows(rows, 0, SortText, true);
    SortRows(rows, 6, SortText, true);
    EXPECT_EQ(rows, before);
}

} // namespace
} // namespace orrelwick
