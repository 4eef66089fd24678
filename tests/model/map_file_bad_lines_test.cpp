#include "model/map_file.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace orrelwick;

namespace {

// The lines of an empty map's file; in it every text line is "" and every number line digits.
std::vector<std::string> EmptyMapLines()
{
    const std::string text = MapFileText(MapData());
    std::vector<std::string> lines;
    for (std::size_t start = 0; start < text.size();) {
        const std::size_t end = text.find("\r\n", start);
        lines.push_back(text.substr(start, end - start));
        start = end + 2;
    }
    return lines;
}

std::string Joined(const std::vector<std::string>& lines)
{
    std::string text;
    for (const std::string& line : lines)
        text.append(line).append("\r\n");
    return text;
}

// The number of the first text line at or after `line`.
long TextLineFrom(const std::vector<std::string>& lines, long line)
{
    while (lines[static_cast<std::size_t>(line - 1)] != "\"\"")
        ++line;
    return line;
}

} // namespace

// The map is read in pieces; whichever piece meets its bad line first, the failure reported is
// the bad line nearest the top, as in a reading from the first line down.
TEST(MapFileBadLines, TheBadLineNearestTheTopIsReported)
{
    const std::vector<std::string> clean = EmptyMapLines();
    ASSERT_EQ(static_cast<long>(clean.size()), MapFileLinesV17);
    const long sector = TextLineFrom(clean, 10);
    const long settlement = TextLineFrom(clean, 500000);
    const long lastSettlement = TextLineFrom(clean, 1200000);
    const long dungeon = TextLineFrom(clean, MapFileLinesV17 - 30);

    const struct {
        std::vector<long> broken;
        long reported;
    } cases[] = {
        {{dungeon}, dungeon},
        {{lastSettlement, dungeon}, lastSettlement},
        {{dungeon, settlement, lastSettlement}, settlement},
        {{dungeon, lastSettlement, settlement, sector}, sector},
    };
    for (const auto& c : cases) {
        std::vector<std::string> lines = clean;
        for (long line : c.broken)
            lines[static_cast<std::size_t>(line - 1)] = "\"";
        MapData map;
        map.GameNumber = 9;
        const MapFileStatus status = LoadMapText(map, Joined(lines));
        ASSERT_NE(status, std::nullopt) << c.reported;
        EXPECT_EQ(status->line, c.reported);
        EXPECT_EQ(status->reason, "the text line is shorter than two characters");
        EXPECT_EQ(map.GameNumber, 9) << "nothing was taken over";

        const MapFileStatus merged = MergeMapText(map, Joined(lines));
        ASSERT_NE(merged, std::nullopt);
        EXPECT_EQ(merged->line, c.reported);
    }
    // A number out of range in the last piece and a missing end: the number comes first.
    const long levelCount = MapFileLinesV17 - 2 * MaxLevel;  // of the last dungeon
    std::vector<std::string> lines = clean;
    ASSERT_EQ(lines[static_cast<std::size_t>(levelCount - 1)], "0");
    lines[static_cast<std::size_t>(levelCount - 1)] = "40000";
    lines.pop_back();
    MapData map;
    const MapFileStatus status = LoadMapText(map, Joined(lines));
    ASSERT_NE(status, std::nullopt);
    EXPECT_EQ(status->line, levelCount);
    EXPECT_EQ(status->reason, "the number is out of range");
}
