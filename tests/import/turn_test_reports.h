#pragma once
// Small turn reports for the import tests, built line by line, and a fresh map to read them into.

#include "import/turn_report.h"
#include "model/app_state.h"
#include "support/scripted_prompts.h"

#include <initializer_list>
#include <string>
#include <vector>

namespace orrelwick::testing {

using Lines = std::vector<std::string>;

// The lines joined with CR LF, the last one ended too.
inline std::string Report(const Lines& lines)
{
    std::string text;
    for (const std::string& line : lines)
        text += line + "\r\n";
    return text;
}

inline Lines operator+(Lines a, const Lines& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

inline std::string Padded(std::string text, std::size_t width)
{
    text.resize(std::max(text.size(), width), ' ');
    return text;
}

// A shop header: number in columns 1-3, title in 4-27, and the shop's first item from 29 on.
inline std::string ShopHeader(const std::string& number, const std::string& title, const std::string& item = "")
{
    return item.empty() ? Padded(number, 3) + title : Padded(number, 3) + Padded(title, 24) + " " + item;
}

// "name (number)" with the price from column 26.
inline std::string NamedItem(const std::string& name, const std::string& number, const std::string& price)
{
    return Padded(name + " (" + number + ")", 25) + price;
}

// The table layout up to its map window, one row of cells at (x, y); the party section begins
// before it.
inline Lines TableMapWindow(int x, int y, const std::vector<std::string>& alts)
{
    Lines lines = {"<center><table><tr><td align=center>WILDERNESS MAP</td></tr></table></center>",
                   "<!-- MAP INFO " + std::to_string(x) + " " + std::to_string(y) + " -->", "<TR><TD></TD>",
                   "<TR><TD ALIGN=left><B>" + std::to_string(y) + "</B></TD>"};
    for (const std::string& alt : alts)
        lines.push_back("<IMG SRC=\"t.gif\" ALT=\"" + alt + "\" BORDER=0 WIDTH=16>");
    lines.push_back("</TABLE><PRE>");
    return lines;
}

// A settlement heading with the lines the reader skips after it (3 below number 21, else 2).
inline Lines SettlementHeading(const std::string& kindAndName, int number)
{
    Lines lines = {"</PRE><H2 ALIGN=center>THE " + kindAndName + " (" + std::to_string(number) + ")</H2><PRE>",
                   "skipped 1", "skipped 2"};
    if (number < 21)
        lines.push_back("skipped 3");
    return lines;
}

inline const std::string TableListEnd = "<center><table><tr><td align=center>PARTY STATISTICS</td></tr></table></center>";

// A map, the scripted user and the host between them.
struct ImportBench {
    AppState state;
    ScriptedPrompts prompts;
    CountingEventPump pump;
    PromptsTurnImportHost host{prompts, pump};
    MapData& Map() { return *state.map; }

    TurnImportOutcome Read(const std::string& report, bool batch = false)
    {
        return ImportTurnReport(state, report, batch, host);
    }
    TurnImportOutcome Read(const Lines& lines, bool batch = false) { return Read(Report(lines), batch); }
};

} // namespace orrelwick::testing
