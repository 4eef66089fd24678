/*
 * Runs turn reports through the folder import and checks which files are read, in what order, and
 * what reaches the map. Most tests write small reports into a temporary folder, import it into a
 * fresh ImportBench, and then look at the bench's map and recorded prompts. The files of one
 * folder share that map, so an earlier report sets the game number and the settlements that later
 * ones are measured against. The last test needs no folder: it reads the same lines in single and
 * batch mode and compares the results.
 */
#include "import/turn_batch.h"
#include "import/turn_test_reports.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>

using namespace orrelwick;
using namespace orrelwick::testing;

namespace {

// Each test gets a folder with a random number in its name, so runs side by side do not mix their
// files.
class TurnBatch : public ::testing::Test {
protected:
    void SetUp() override
    {
        folder_ = std::filesystem::temp_directory_path()
            / ("orrelwick-turn-batch-" + std::to_string(std::random_device{}()));
        std::filesystem::create_directories(folder_);
    }
    void TearDown() override { std::filesystem::remove_all(folder_); }

    void Write(const std::string& name, const std::string& text)
    {
        // Binary mode keeps the line ends as given. The stream is a temporary, so the file is
        // closed and complete when the statement ends.
        std::ofstream(folder_ / name, std::ios::binary) << text;
    }
    std::string Folder() const { return folder_.string() + "/"; }

    std::filesystem::path folder_;
};

// A report of game `game` whose window has one Open cell at (x, 10).
std::string OneCell(const std::string& game, int x)
{
    return Report(Lines{"Party# 1234 Turn 015 G" + game} + TableMapWindow(x, 10, {"Open"}));
}

} // namespace

// The extension is matched in either case, but the names sort by character code, which puts
// "A.HTM" before "a.htm". Every .htm name precedes the .html ones, so "b.htm" comes before
// "a.html".
TEST_F(TurnBatch, ReadsEveryReportOnceHtmBeforeHtml)
{
    for (const char* name : {"b.htm", "a.html", "A.HTM", "a.htm", "notes.txt", "b.htm.bak"})
        Write(name, "x");
    // A folder with a fitting name is not a report and must not be listed.
    std::filesystem::create_directory(folder_ / "old.htm");
    EXPECT_EQ(TurnReportNames(Folder()), (std::vector<std::string>{"A.HTM", "a.htm", "b.htm", "a.html"}));
}

TEST_F(TurnBatch, FilesOfAnotherGameAreSkippedSilently)
{
    Write("1.htm", OneCell("07", 1));
    Write("2.htm", OneCell("08", 2));
    Write("3.html", OneCell("07", 3));
    ImportBench bench;
    const TurnBatchOutcome outcome = ImportTurnFolder(bench.state, Folder(), bench.host);
    EXPECT_FALSE(outcome.failure);
    // The skipped report of game 8 is counted as well; only its cells are kept off the map.
    EXPECT_EQ(outcome.filesRead, 3);
    EXPECT_TRUE(bench.prompts.messages.empty());
    EXPECT_EQ(bench.Map().GameNumber, 7);
    EXPECT_EQ(bench.Map().Terrain(1, 10), TerrainOpen);
    EXPECT_EQ(bench.Map().Terrain(2, 10), TerrainUnknown);
    EXPECT_EQ(bench.Map().Terrain(3, 10), TerrainOpen);
}

TEST_F(TurnBatch, StopsAtAReportThatCannotBeRead)
{
    Write("1.htm", OneCell("07", 1));
    std::string truncated = OneCell("07", 2);
    // Cuts the report just before the end of the map window, after its one cell, so the cell is
    // stored before the reader runs out of lines.
    truncated.resize(truncated.find("</TABLE>"));
    Write("2.htm", truncated);
    Write("3.htm", OneCell("07", 3));
    ImportBench bench;
    const TurnBatchOutcome outcome = ImportTurnFolder(bench.state, Folder(), bench.host);
    ASSERT_TRUE(outcome.failure);
    EXPECT_EQ(outcome.failedFile, "2.htm");
    EXPECT_EQ(outcome.failure->what, "the report ends inside the map window");
    // Only 1.htm was finished. The failing file is not counted, and 3.htm is never reached.
    EXPECT_EQ(outcome.filesRead, 1);
    EXPECT_EQ(bench.Map().Terrain(1, 10), TerrainOpen);
    EXPECT_EQ(bench.Map().Terrain(2, 10), TerrainOpen);  // what the failing report wrote stays
    EXPECT_EQ(bench.Map().Terrain(3, 10), TerrainUnknown);
}

TEST_F(TurnBatch, EveryFileStartsAfreshAndMayStillAsk)
{
    // The same settlement at another sector in the later report: the overwrite question is
    // asked in the batch too.
    auto village = [](int x) {
        return Report(TableMapWindow(x, 20, {"Party and Village"}) + SettlementHeading("VILLAGE OF ASH", 12)
                      + Lines{TableListEnd});
    };
    Write("1.htm", village(10));
    Write("2.htm", village(30));
    ImportBench bench;
    bench.prompts.answers = {Answer::Yes};
    EXPECT_FALSE(ImportTurnFolder(bench.state, Folder(), bench.host).failure);
    ASSERT_EQ(bench.prompts.messages.size(), 1u);
    // After the Yes, settlement 12 has moved from column 10 to 30 and its old sector has lost the
    // name.
    EXPECT_EQ(bench.Map().SettX(12), 30);
    EXPECT_EQ(bench.Map().SettlementName(10, 20), "");
}

TEST(TurnBatchMode, ReadsTheMapAndTheSkippedLinesAsFields)
{
    // Batch mode tests map items untrimmed and skips fields, not lines, after a heading.
    const Lines report = Lines{"<center><table><tr><td align=center>WILDERNESS MAP</td></tr></table></center>",
                               "<!-- MAP INFO 10 20 -->", "<TR><TD></TD>", "<TR><TD ALIGN=left><B>20</B></TD>",
                               "<IMG SRC=\"t.gif\" ALT=\"Desert\" BORDER=0 WIDTH=16>  ",
                               "<IMG SRC=\"t.gif\" ALT=\"Party and Town\" BORDER=0 WIDTH=16>", "</TABLE><PRE>",
                               "</PRE><H2 ALIGN=center>THE TOWN OF ASH (30)</H2><PRE>", "skipped 1,skipped 2", "6  BAKER",
                               NamedItem("Bread", "11", "2 gp"), TableListEnd};
    // The line "skipped 1,skipped 2" holds two fields. Batch mode skips just those and reads shop
    // 6 next; single mode skips two whole lines, so the baker's line is lost too.
    for (const bool batch : {false, true}) {
        ImportBench bench;
        ASSERT_FALSE(bench.Read(report, batch).failure) << batch;
        // The untrimmed desert cell is no cell, so the town lands in its column.
        EXPECT_EQ(bench.Map().Terrain(10, 20), batch ? TerrainTown : TerrainDesert) << batch;
        EXPECT_EQ(bench.Map().SettAt(batch ? 10 : 11, 20), 30) << batch;
        EXPECT_EQ(bench.Map().ShopName(30, 6), batch ? "Baker" : "") << batch;
    }
}
