/*
 * Pins the exact results of the number and text helpers, edge cases included. Number tests run
 * tables of inputs and expected values, while most string tests check single calls. Each test
 * stands alone and shares no state, and a failing table row prints its input. Positions count from
 * one throughout, and arguments outside the rules must raise TextRuleError.
 */
#include "model/text_rules.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>

using namespace orrelwick;

struct NumberCase {
    const char* text;
    double expected;
};

TEST(TextRules, LeadingNumberReadsSignDigitsAndFraction)
{
    // Blanks are skipped even between digits, so "1 2 3x4" reads 1, 2, 3, stops at x and gives
    // 123. A tab is not a blank: "\t5" stops at once and gives 0. Exponents are not read, so "1e5"
    // is 1.
    const NumberCase cases[] = {
        {"", 0},          {"abc", 0},          {"42", 42},         {"  42", 42},       {"4 2", 42},
        {"1 2 3x4", 123}, {"-3", -3},          {"- 3", -3},        {"+7", 7},          {"37 ", 37},
        {"12.5kg", 12.5}, {"1 . 5", 1.5},      {".5", 0.5},        {"1.5.3", 1.5},     {"-", 0},
        {".", 0},         {"1e5", 1},          {"07", 7},          {"3,4", 3},         {"--3", 0},
        {"\t5", 0},       {"99999999999999999999", 1e20},
        {"123456789012345", 123456789012345.0},  {"1234567890123456 7", 12345678901234567.0},
        {"-12345678901234.5", -12345678901234.5},
    };
    for (const NumberCase& c : cases)
        EXPECT_DOUBLE_EQ(LeadingNumber(c.text), c.expected) << '"' << c.text << '"';
}

TEST(TextRules, RoundingTakesHalvesToTheEvenNeighbour)
{
    // A half goes to the even side: 2.5 gives 2 but 3.5 gives 4. The -0.5 row accepts negative
    // zero too, since it compares equal to 0.
    const std::pair<double, double> cases[] = {{0.5, 0},  {1.5, 2},     {2.5, 2},  {3.5, 4},
                                               {-0.5, 0}, {-1.5, -2},   {-2.5, -2}, {2.4999, 2},
                                               {2.51, 3}, {100.5, 100}, {7, 7}};
    for (const auto& [value, expected] : cases)
        EXPECT_EQ(RoundHalfEven(value), expected) << value;
}

TEST(TextRules, FittingIntoFieldsRoundsThenChecksTheRange)
{
    // An empty optional means the value must be refused for that field.
    struct Case {
        double value;
        std::optional<int> asByte;
        std::optional<int> asInt16;
    };
    // Rounding comes before the range check: 255.5 becomes 256 and no longer fits a byte, while
    // 254.5 becomes 254 and does. Likewise -0.4 becomes 0 and fits, but -0.6 becomes -1.
    const Case cases[] = {
        {0, 0, 0},          {255, 255, 255},        {255.5, std::nullopt, 256}, {254.5, 254, 254},
        {-0.4, 0, 0},       {-0.6, std::nullopt, -1}, {256, std::nullopt, 256},  {32767, std::nullopt, 32767},
        {32767.5, std::nullopt, std::nullopt},        {-32768, std::nullopt, -32768},
        {1e20, std::nullopt, std::nullopt},           {NAN, std::nullopt, std::nullopt},
    };
    for (const Case& c : cases) {
        const auto b = ToByte(c.value);
        const auto s = ToInt16(c.value);
        EXPECT_EQ(b.has_value(), c.asByte.has_value()) << c.value;
        // The presence check above doesn't stop the test, so both sides must hold a value before
        // they are dereferenced.
        if (b && c.asByte) {
            EXPECT_EQ(*b, *c.asByte) << c.value;
        }
        EXPECT_EQ(s.has_value(), c.asInt16.has_value()) << c.value;
        if (s && c.asInt16) {
            EXPECT_EQ(*s, *c.asInt16) << c.value;
        }
    }
}

TEST(TextRules, TrimmingRemovesBlanksOnly)
{
    EXPECT_EQ(Trim("  a b  "), "a b");
    EXPECT_EQ(Trim("   "), "");
    // Tabs and line ends count as content and must survive.
    EXPECT_EQ(Trim("\tx\r\n"), "\tx\r\n");
    EXPECT_EQ(LTrim("  a "), "a ");
    EXPECT_EQ(RTrim("  a "), "  a");
}

TEST(TextRules, CutsCountFromOneAndRefuseBadStartsAndLengths)
{
    EXPECT_EQ(Cut("abcdef", 2, 3), "bcd");
    EXPECT_EQ(Cut("abcdef", 4), "def");
    // A length running past the end is cut short, and a start beyond the end gives an empty text;
    // neither is an error.
    EXPECT_EQ(Cut("abc", 3, 10), "c");
    EXPECT_EQ(Cut("abc", 4), "");
    EXPECT_EQ(Cut("abc", 9, 2), "");
    EXPECT_EQ(Cut("abc", 1, 0), "");
    EXPECT_EQ(First("abcdef", 2), "ab");
    EXPECT_EQ(First("ab", 5), "ab");
    EXPECT_EQ(Last("abcdef", 2), "ef");
    EXPECT_EQ(WithoutLast("abcdef", 2), "abcd");
    EXPECT_EQ(WithoutLast("ab", 2), "");

    EXPECT_THROW(Cut("abc", 0), TextRuleError);
    EXPECT_THROW(Cut("abc", -4, 2), TextRuleError);
    EXPECT_THROW(Cut("abc", 1, -1), TextRuleError);
    EXPECT_THROW(First("abc", -1), TextRuleError);
    // Removing more than the text holds throws, unlike First, which returns the whole text when
    // asked for too much.
    EXPECT_THROW(WithoutLast("ab", 3), TextRuleError);
}

TEST(TextRules, PositionIsOneBasedAndZeroWhenMissing)
{
    EXPECT_EQ(Position("a:b:c", ":"), 2);
    // The third argument is where the search starts, yet the result still counts from the
    // beginning of the text: from 3, the next colon is at 4.
    EXPECT_EQ(Position("a:b:c", ":", 3), 4);
    EXPECT_EQ(Position("a:b:c", "x"), 0);
    EXPECT_EQ(Position("a:b:c", ':'), 2);
    EXPECT_EQ(Position("a:b:c", 'x'), 0);
    EXPECT_EQ(Position("abc", "c", 9), 0);
    EXPECT_THROW(Position("abc", "a", 0), TextRuleError);
    EXPECT_TRUE(BeginsWith("<TD><IMG", "<TD>"));
    EXPECT_FALSE(BeginsWith("<TD", "<TD>"));
    EXPECT_TRUE(Contains("We're in town", "We're in"));
}

TEST(TextRules, NumbersWithALeadingBlank)
{
    // The blank stands where a minus sign would go, so -3 gets none.
    EXPECT_EQ(WithLeadingBlank(5), " 5");
    EXPECT_EQ(WithLeadingBlank(0), " 0");
    EXPECT_EQ(WithLeadingBlank(-3), "-3");
}

TEST(TextRules, CaseAndReplacement)
{
    // Lowercasing covers single-byte Latin-1 letters as well: 0xC9 becomes 0xE9.
    EXPECT_EQ(ToLower("THE City \xC9"), "the city \xE9");
    EXPECT_EQ(ReplaceAll("a\r\nb\r\n", "\r\n", "@/@"), "a@/@b@/@");
    // Matches don't overlap: the first one uses up "@/@", and the remaining "/@" is no match.
    EXPECT_EQ(ReplaceAll("@/@/@", "@/@", "\r\n"), "\r\n/@");
}

TEST(TextRules, MapTextsInUtf8)
{
    // Bytes below 0x80 stay as they are; higher ones become two, led by 0xC2 up to 0xBF and by
    // 0xC3 from 0xC0, so 0xE4 turns into C3 A4. The explicit length 3 keeps the embedded zero
    // byte, where a plain literal would end.
    const std::pair<std::string, std::string> cases[] = {
        {"", ""},
        {"Brightwater (12)", "Brightwater (12)"},
        {"K\xE4rtchen", "K\xC3\xA4rtchen"},
        {"\x7F\x80\xBF\xC0\xFF", "\x7F\xC2\x80\xC2\xBF\xC3\x80\xC3\xBF"},
        {std::string("a\0b", 3), std::string("a\0b", 3)},
    };
    for (const auto& [latin1, utf8] : cases)
        EXPECT_EQ(Latin1ToUtf8(latin1), utf8) << latin1;
}
