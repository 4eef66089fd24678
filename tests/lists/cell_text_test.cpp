// List cells keep their texts through copies, moves and assignments, short and long alike.
#include "lists/cell_text.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace orrelwick {
namespace {

TEST(CellText, KeepsTextsOnEitherSideOfTheInlineLimit)
{
    EXPECT_TRUE(CellText(std::string_view()).Empty());  // a view without any text
    for (const std::string& text : {std::string(), std::string("abc"), std::string(15, 'x'), std::string(16, 'y'),
                                    std::string("with\0nul", 8), std::string(5000, 'z')}) {
        const CellText cell(text);
        EXPECT_EQ(cell.View(), text);
        EXPECT_EQ(cell.Size(), text.size());
        EXPECT_EQ(cell.Empty(), text.empty());
        EXPECT_EQ(cell.Str(), text);
    }
}

TEST(CellText, CopiesShareALongTextAndOutliveTheOriginal)
{
    const std::string text = "General Store of the Silver Road (20)";
    std::vector<CellText> copies;
    {
        CellText original(text);
        for (int k = 0; k < 3; ++k)
            copies.push_back(original);
        EXPECT_EQ(copies[0].Data(), original.Data());  // one text for all of them
        original = CellText("short");
        EXPECT_EQ(original, "short");
    }
    for (const CellText& copy : copies)
        EXPECT_EQ(copy, text);
}

TEST(CellText, AssignmentsAndMovesLeaveEveryCellWhole)
{
    CellText a(std::string(40, 'a'));
    CellText b("bee");
    CellText c(std::string(20, 'c'));
    a = a;  // itself
    EXPECT_EQ(a, std::string(40, 'a'));
    b = c;
    EXPECT_EQ(b, c);
    c = std::move(a);
    EXPECT_EQ(c, std::string(40, 'a'));
    EXPECT_TRUE(a.Empty());  // NOLINT(bugprone-use-after-move): a moved-from cell is empty
    CellText d(std::move(c));
    EXPECT_EQ(d, std::string(40, 'a'));
    EXPECT_TRUE(c.Empty());  // NOLINT(bugprone-use-after-move)
    EXPECT_NE(d, b);
    b = "x";
    EXPECT_EQ(b, "x");
}

} // namespace
} // namespace orrelwick
