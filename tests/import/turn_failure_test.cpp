/*
 * Follows imports that stop early, in three ways: the report belongs to another game, its text
 * breaks off or has an unexpected form, or the file is refused before any of it is parsed. The
 * first two kinds join small blocks of Lines into a report in memory and read it with a new
 * ImportBench, so each case starts from an unused map; the last kind hands a path to
 * ImportTurnFile. A refusal for the game number sets importAborted and leaves failure empty, while
 * the others fill failure with a text. Expected line numbers come from adding up the lengths of
 * the joined blocks, so a change to a shared block shifts them.
 */
#include "import/turn_test_reports.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

using namespace orrelwick;
using namespace orrelwick::testing;

namespace {

const Lines Window = TableMapWindow(10, 20, {"Open", "Party and Town"});

// Takes its list by value, so shared blocks such as Window stay whole. n must not exceed the
// number of lines, because the unsigned subtraction would wrap to a huge size.
Lines WithoutLastLines(Lines lines, std::size_t n)
{
    lines.resize(lines.size() - n);
    return lines;
}

} // namespace

TEST(TurnGameNumber, MapTakesTheFirstGameAndRefusesOthers)
{
    const std::string G7 = "Party# 1234 Turn 015 G07";
    // A G without digits after it reads as game 0: a map without a game stays at 0, and a map of
    // game 5 refuses the report as one from G0.
    const std::string NoDigits = "  Party# 1234 Turn 015 Gxx";
    const std::string Mismatch7 = "You tried importing from G7\r\nBut this map is for G5\r\nAborting Import.";
    // A mapGame of 0 is a map that has no game yet and takes the number of the report. In batch
    // mode the refusal is the same, but no message is shown.
    struct Case {
        std::uint8_t mapGame;
        std::string partyLine;
        bool batch;
        std::uint8_t game;
        bool aborted;
        std::string message;  // empty: none
    };
    const Case cases[] = {
        {0, G7, false, 7, false, ""},
        {7, G7, false, 7, false, ""},
        {5, G7, false, 5, true, Mismatch7},
        {5, G7, true, 5, true, ""},
        {0, NoDigits, false, 0, false, ""},
        {5, NoDigits, false, 5, true, "You tried importing from G0\r\nBut this map is for G5\r\nAborting Import."},
    };
    for (const Case& c : cases) {
        ImportBench bench;
        bench.Map().GameNumber = c.mapGame;
        const TurnImportOutcome outcome = bench.Read(Lines{c.partyLine} + Window, c.batch);
        const std::string label = c.partyLine + " on G" + std::to_string(c.mapGame) + (c.batch ? " batch" : "");
        // Another game is a refusal and not a failure, so this holds for the aborted cases too.
        EXPECT_FALSE(outcome.failure) << label;
        EXPECT_EQ(bench.Map().GameNumber, c.game) << label;
        EXPECT_EQ(outcome.importAborted, c.aborted) << label;
        // An aborted report writes nothing of its sections and asks for no centring.
        EXPECT_EQ(outcome.mapSeen, !c.aborted) << label;
        EXPECT_EQ(bench.Map().Terrain(10, 20), c.aborted ? TerrainUnknown : TerrainOpen) << label;
        if (c.message.empty()) {
            EXPECT_TRUE(bench.prompts.messages.empty()) << label;
        } else {
            // Must end the test when it does not hold, because the lines below index the first
            // message.
            ASSERT_EQ(bench.prompts.messages.size(), 1u) << label;
            EXPECT_EQ(bench.prompts.messages[0].text, c.message);
            EXPECT_EQ(bench.prompts.messages[0].title, "Orrelwick");
            EXPECT_EQ(bench.prompts.messages[0].buttons, Buttons::Ok);
        }
    }
}

TEST(TurnFailure, AReportThatCannotBeReadToItsEndSaysWhereItStopped)
{
    // With number 30 this block is 3 lines long: the heading and the two lines skipped after it.
    const Lines heading = SettlementHeading("TOWN OF ASH", 30);
    const Lines shop = {ShopHeader("3", "BAKER", NamedItem("Bread", "11", "2 gp"))};
    struct Case {
        const char* name;
        Lines report;
        std::string what;
        // For a report that breaks off this is its last line, otherwise the line with the text
        // that could not be used. Inside the shop list it is 7 lines of window, 3 of heading and 1
        // shop header, so 11.
        long line;
        // The settlement is recorded as soon as its heading is read, before the skipped lines, so
        // a report that ends among those already has it on the map. A heading whose number is
        // absent or does not fit records nothing.
        bool settlementWritten;  // what came before the failure stays
    };
    const Case cases[] = {
        {"inside the map window", WithoutLastLines(Window, 1), "the report ends inside the map window", 6, false},
        {"inside the skipped lines", Window + WithoutLastLines(heading, 1), "the report ends inside the settlement heading",
         9, true},
        {"inside the shop list", Window + heading + shop, "the report ends inside the shop list", 11, true},
        {"inside a dungeon map section",
         Lines{"</PRE><H2 ALIGN=center>DUNGEON MAP</H2><PRE>", "<B>You are exploring Old Mine.</B>", "<FONT SIZE=-5>", "#.#"},
         "the report ends inside a dungeon map section", 4, false},
        {"a heading without its number",
         Window + Lines{"</PRE><H2 ALIGN=center>THE TOWN OF ASH</H2><PRE>"}, "the settlement heading is not in the expected form",
         8, false},
        {"a settlement number over 255", Window + SettlementHeading("TOWN OF ASH", 300) + Lines{TableListEnd},
         "the settlement number 300 does not fit", 8, false},
        {"an origin without a blank", Lines{"<center><table><tr><td align=center>WILDERNESS MAP</td></tr></table></center>",
                                            "<!-- MAP INFO 1020 -->"},
         "the map window is not in the expected form", 2, false},
        {"an exploration whose end is not read yet",
         {"Initial explorations nearby: we have located the Sunken Crypt, 4 sectors south of here.",
          "Its empty level: 3 of the creatures infesting it are gone.", "We wish you luck."},
         "the exploration report is not in the expected form", 2, false},
        {"a game number below 0", {"Party# 1234 Turn 015 G-1"}, "the game number -1 does not fit", 1, false},
        {"a dungeon level too big for its field",
         {"DUNGEON MAP", "<B>Party location: level 99999 room 5</B>"}, "the dungeon level 99999 does not fit", 2, false},
        {"an item in no form", Window + heading + Lines{ShopHeader("3", "BAKER"), "a long line of goods without a price tag"},
         "the shop list is not in the expected form", 12, true},
    };
    for (const Case& c : cases) {
        ImportBench bench;
        const TurnImportOutcome outcome = bench.Read(c.report);
        ASSERT_TRUE(outcome.failure) << c.name;
        EXPECT_EQ(outcome.failure->what, c.what) << c.name;
        EXPECT_EQ(outcome.failure->line, c.line) << c.name;
        // A failure does not roll the map back, so sector (11, 20) keeps settlement 30 when its
        // heading was read before the stop.
        EXPECT_EQ(bench.Map().SettAt(11, 20), c.settlementWritten ? 30 : 0) << c.name;
    }
}

TEST(TurnFailure, FailureMessageNamesTheFile)
{
    // A failure in the text ends with its line number; a file that cannot be opened gives the
    // system's reason in parentheses and no line.
    EXPECT_EQ(TurnImportFailureMessage("turn12.htm", {"the report ends inside the shop list", 57}),
              "Could not import the turn report turn12.htm: the report ends inside the shop list (line 57)");
    ImportBench bench;
    const TurnImportOutcome outcome =
        ImportTurnFile(bench.state, ORRELWICK_TEST_DATA "/import/turn/no such report.htm", false, bench.host);
    ASSERT_TRUE(outcome.failure);
    EXPECT_EQ(TurnImportFailureMessage("no such report.htm", *outcome.failure),
              "Could not import the turn report no such report.htm: the file cannot be read (No such file or directory)");
}

TEST(TurnFailure, WhatCannotBeAReportIsNotRead)
{
    // A gigabyte of NUL bytes, taking no room on the disk; a device that never ends.
    const std::string huge = ::testing::TempDir() + "/orrelwick-huge-report.htm";
    // resize_file works only on an existing file, so an empty one is created and closed first.
    std::ofstream(huge).close();
    std::filesystem::resize_file(huge, std::uintmax_t{1} << 30);
    // The two refusals differ in their reason: the first goes by the size of the file, the second
    // by its kind, since a device has no end to measure.
    const std::pair<std::string, std::string> cases[] = {
        {huge, "the file cannot be read (the file is over 16 MB, too large to be a turn report)"},
        {"/dev/zero", "the file cannot be read (it is not a regular file)"},
    };
    for (const auto& [path, what] : cases) {
        ImportBench bench;
        const TurnImportOutcome outcome = ImportTurnFile(bench.state, path, false, bench.host);
        ASSERT_TRUE(outcome.failure) << path;
        EXPECT_EQ(outcome.failure->what, what);
    }
    std::filesystem::remove(huge);
}
