// How long the folder batch import takes against reading the same report files raw.
// Writes 300 reports of a realistic size (narrative, an 11 by 11 map window, a city with
// 40 shops, a dungeon map) into a temporary folder, then times both; best of a few runs.
#include "import/turn_batch.h"
#include "import/turn_report.h"
#include "model/app_state.h"
#include "model/whole_file.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>

using namespace orrelwick;

namespace {

// Generates 300 reports from a fixed seed, writes them to disk and times three jobs over them:
// reading the bytes, reading and finding line ends, and the full import. The three take turns
// within each of five rounds, and each keeps its own shortest time. The files must all be written
// before the first round, since every job lists the folder itself. This host answers the
// importer's questions at once, so no time goes on dialogs or events.
class QuietHost : public TurnImportHost {
public:
    bool ConfirmOverwrite(const std::string&) override { return false; }
    void ShowGameNumberMismatch(const std::string&) override {}
    void ProcessPendingEvents() override {}
};

// The draw in MakeReport takes a remainder by 9, the number of entries here; the two must change
// together.
const char* const Alts[] = {"Water", "Open", "Fields", "Forest", "Hills", "Mountain", "Road", "Swamp", "Blank"};

// Widens only: a text already longer than the width comes back whole, and would push the columns
// after it to the right.
std::string Pad(std::string text, std::size_t width)
{
    text.resize(std::max(text.size(), width), ' ');
    return text;
}

// The generator is passed by reference and moves on from report to report, so a report's terrain
// and prices depend on those made before it.
std::string MakeReport(int turn, std::mt19937& random)
{
    std::string r;
    auto line = [&](const std::string& text) { r += text + "\r\n"; };
    line("<HTML><HEAD><TITLE>Vorne turn " + std::to_string(turn) + "</TITLE></HEAD><BODY><PRE>");
    line("</PRE><H2 ALIGN=center>* * * VORNE - EMBERWARDEN * * *</H2><PRE>");
    line("Party# 1234 Turn " + std::to_string(100 + turn) + " G07");
    for (int i = 0; i < 150; ++i)
        line("The party marches on through the countryside; day " + std::to_string(i)
             + " passes without anything of note happening to anyone in it.");
    line("Scouts reckon that goblins are holed up in the Old Mine., 3 sectors north and 2 sectors east of here; "
         "clear it of creatures.");
    line("</PRE><H2 ALIGN=center>STANDING ORDERS</H2><PRE>");
    for (int i = 0; i < 30; ++i)
        line("Order " + std::to_string(i) + " stands as given in an earlier turn of the game");
    line("We're in the city of Brightwater.");
    line("Hide prices paid: Wolf (3) @ 12gp; Bear (5) @ 30gp. Sold none.");
    line("</PRE><H2 ALIGN=center>OUR PARTY</H2><PRE>");
    // Both corners stay within 20 to 169, so an 11-sector window ends at 179 at the latest. Turn
    // 10 gives 30 and 90; turn 150 comes back to 20 and 20, so the second half of the reports
    // visits the windows of the first again.
    const int x0 = 20 + turn % 150, y0 = 20 + (turn * 7) % 150;
    line("<!-- MAP INFO " + std::to_string(x0) + " " + std::to_string(y0) + " -->");
    line("<TABLE>");
    for (int row = 0; row < 11; ++row) {
        line("<TR><TD ALIGN=left><B>" + std::to_string(y0 + row) + "</B></TD>");
        for (int col = 0; col < 11; ++col) {
            // The middle cell of the window is the party's and draws no random number, so a map
            // uses 120 draws.
            const std::string alt = row == 5 && col == 5 ? "Party and City" : Alts[random() % 9];
            line("<TD><IMG SRC=\"t" + std::to_string(col) + ".gif\" ALT=\"" + alt + "\" WIDTH=16></TD>");
        }
    }
    line("</TABLE><PRE>");
    // Repeats with the same period of 150 as the window, so a city number always comes with the
    // same map corner.
    line("</PRE><H2 ALIGN=center>THE CITY OF BRIGHTWATER (" + std::to_string(1 + turn % 150) + ")</H2><PRE>");
    line("Shops of the city");
    line("NO  SHOP");
    line("--  ----");
    for (int shop = 1; shop <= 40; ++shop) {
        // The first ware shares the shop's line and starts after 3 + 24 + 1 = 28 characters; the
        // wares below it start at the left edge. Both pad the ware to 25 before the price.
        line(Pad(std::to_string(shop), 3) + Pad("SHOP NUMBER " + std::to_string(shop), 24) + " "
             + Pad("Rope (" + std::to_string(shop * 10) + ")", 25) + std::to_string(random() % 500) + " gp");
        // Ware 2 of shop 3 is numbered 302. The longest text, "Item 12 of shop (4012)", has 22
        // characters, so a space always parts it from the price.
        for (int item = 2; item <= 12; ++item)
            line(Pad("Item " + std::to_string(item) + " of shop (" + std::to_string(shop * 100 + item) + ")", 25)
                 + std::to_string(random() % 500) + " gp");
    }
    line("</PRE><H2 ALIGN=center>PARTY STATISTICS</H2><PRE>");
    for (int i = 0; i < 40; ++i)
        line("Character " + std::to_string(i) + ": strength 12, wits 9, hits 30 of 30, gold 120");
    line("</PRE><H2 ALIGN=center>DUNGEON MAP</H2><PRE>");
    line("<B>You are exploring Old Mine.</B>");
    line("<B>Party location: level " + std::to_string(1 + turn % 10) + " room 5</B>");
    line("<FONT SIZE=-5>");
    for (int i = 0; i < 20; ++i)
        line("#..#....#######....#....##..#....#");
    line("</FONT>");
    line("<TABLE>");
    line("<TR><TD>STAIRS</TD></TR>");
    line("<TR><TD>");
    line("NO.  U/D  TYPE");
    for (int i = 1; i <= 8; ++i)
        line(std::to_string(i) + "    D   stone stairs down to the next level");
    line("<center><table><tr><td align=center>EQUIPMENT</td></tr></table></center>");
    line("</PRE></BODY></HTML>");
    return r;
}

double Seconds(std::chrono::steady_clock::duration d) { return std::chrono::duration<double>(d).count(); }

} // namespace

int main()
{
    // The random suffix keeps two runs at the same time from sharing a folder, which matters
    // because the whole folder is deleted at the end.
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("orrelwick-turn-bench-" + std::to_string(std::random_device{}()));
    std::filesystem::create_directories(folder);
    std::mt19937 random(12345);
    std::size_t bytes = 0;
    for (int turn = 0; turn < 300; ++turn) {
        const std::string report = MakeReport(turn, random);
        bytes += report.size();
        char name[32];
        std::snprintf(name, sizeof name, "turn%03d.htm", turn);
        // Binary mode keeps each "\r\n" as two bytes on every platform, so the file sizes add up
        // to the total checked later. The unnamed stream closes at the end of this statement, so
        // the report is written out before anything reads it.
        std::ofstream(folder / name, std::ios::binary) << report;
    }
    // File names are joined straight onto this path, so it needs the closing slash.
    const std::string path = folder.string() + "/";
    std::printf("300 reports, %.1f KB each on average\n", bytes / 300.0 / 1024);

    double raw = 1e9, lines = 1e9, batch = 1e9;
    for (int run = 0; run < 5; ++run) {
        auto start = std::chrono::steady_clock::now();
        std::size_t seen = 0;
        for (const std::string& name : TurnReportNames(path)) {
            // Made anew for each file, so the time includes getting memory for every report.
            std::string contents;
            ReadWholeFile(path + name, contents, TurnReportBound);
            seen += contents.size();
        }
        // The clock is read before the byte count is checked, so a printed warning is not timed.
        raw = std::min(raw, Seconds(std::chrono::steady_clock::now() - start));
        if (seen != bytes)
            std::printf("raw read saw %zu bytes of %zu\n", seen, bytes);

        // The least a reader of lines does: read the files and find every line end.
        start = std::chrono::steady_clock::now();
        std::size_t lineCount = 0;
        for (const std::string& name : TurnReportNames(path)) {
            std::string contents;
            ReadWholeFile(path + name, contents, TurnReportBound);
            // Each step resumes one past the line end just found. After a final '\n' the remaining
            // length is 0, memchr returns null and the loop ends.
            for (const char* at = contents.data(); (at = static_cast<const char*>(std::memchr(
                                                        at, '\n', contents.data() + contents.size() - at)));
                 ++at)
                ++lineCount;
        }
        lines = std::min(lines, Seconds(std::chrono::steady_clock::now() - start));
        if (lineCount == 0)
            std::printf("no lines\n");

        // A new state for every round, made before the clock starts: its construction is not
        // timed, and no round imports over what the last one left.
        AppState state;
        QuietHost host;
        start = std::chrono::steady_clock::now();
        const TurnBatchOutcome outcome = ImportTurnFolder(state, path, host);
        batch = std::min(batch, Seconds(std::chrono::steady_clock::now() - start));
        // Checks the count as well as the failure, since an import that read fewer files would
        // look faster than it is.
        if (outcome.failure || outcome.filesRead != 300)
            std::printf("batch stopped at %s: %s\n", outcome.failedFile.c_str(),
                        outcome.failure ? outcome.failure->what.c_str() : "");
    }
    std::printf("raw read:              %8.2f ms\n", raw * 1000);
    std::printf("read and split lines:  %8.2f ms\n", lines * 1000);
    std::printf("batch import:          %8.2f ms\n", batch * 1000);
    // The import's time includes its own reading of the files: 40 ms against a raw 10 ms gives
    // 4.00, the edge of the goal.
    std::printf("batch / raw read:      %8.2f (goal: within 4)\n", batch / raw);
    std::printf("batch / split lines:   %8.2f\n", batch / lines);
    std::filesystem::remove_all(folder);
    return 0;
}
