#include "model/line_index.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace orrelwick;

namespace {

std::vector<std::string> LinesFound(const LineIndex& index)
{
    std::vector<std::string> lines;
    for (long number = 1; number <= index.Count(); ++number)
        lines.emplace_back(index.Line(number));
    return lines;
}

struct LineCase {
    const char* name;
    std::string text;
    std::vector<std::string> lines;
};

// Texts of one or two 64-byte blocks, so that a line end falls on the seam of two blocks and,
// cut into two pieces, on the seam of the pieces.
const std::string Sixty3(63, 'x');
const std::string Sixty4(64, 'x');

const LineCase LineCases[] = {
    {"empty text", "", {}},
    {"no line end", "a", {"a"}},
    {"one CR LF line", "a\r\n", {"a"}},
    {"last line without an end", "a\r\nb", {"a", "b"}},
    {"lone CR and lone LF", "a\rb\nc\r\n", {"a", "b", "c"}},
    {"LF then CR are two ends", "\n\r", {"", ""}},
    {"CR before a CR LF pair", "\r\r\n", {"", ""}},
    {"empty lines", "\r\n\r\n\r\n", {"", "", ""}},
    {"pair split between blocks", Sixty3 + "\r\ny", {Sixty3, "y"}},
    {"lone CR at a block's end", Sixty3 + "\ry\r\n", {Sixty3, "y"}},
    {"lone LF at a block's start", Sixty4 + "\ny", {Sixty4, "y"}},
};

} // namespace

// However the text is cut into pieces, the lines are those of the text read from the top.
TEST(LineIndex, FindsEveryLineInAnyNumberOfPieces)
{
    for (const LineCase& c : LineCases) {
        for (int pieces = 1; pieces <= 5; ++pieces) {
            const LineIndex index(c.text, 100, pieces);
            EXPECT_EQ(LinesFound(index), c.lines) << c.name << ", " << pieces << " pieces";
        }
    }
}

TEST(LineIndex, FindsNoMoreLinesThanWanted)
{
    const std::string text = "a\r\nb\nc\rd";
    for (int pieces = 1; pieces <= 3; ++pieces) {
        EXPECT_EQ(LinesFound(LineIndex(text, 2, pieces)), (std::vector<std::string>{"a", "b"})) << pieces;
        EXPECT_EQ(LineIndex(text, 0, pieces).Count(), 0) << pieces;
        EXPECT_EQ(LineIndex(text, 4, pieces).Count(), 4) << pieces;
    }
}

// Many lines of mixed ends over many blocks: the pieces meet inside lines and between the two
// bytes of a pair.
TEST(LineIndex, LongTextInPiecesGivesTheLinesItWasMadeOf)
{
    const char* const ends[] = {"\r\n", "\n", "\r"};
    std::vector<std::string> lines;
    std::string text;
    for (int i = 0; i < 3000; ++i) {
        lines.push_back(std::string(1 + i % 70, static_cast<char>('a' + i % 26)));
        text += lines.back();
        text += ends[(i / 7) % 3];
    }
    for (int pieces : {1, 2, 3, 7, 8, 64}) {
        const LineIndex index(text, static_cast<long>(lines.size()) + 1, pieces);
        EXPECT_EQ(LinesFound(index), lines) << pieces << " pieces";
    }
}
