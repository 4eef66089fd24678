// The map window of a turn report: a table of small terrain pictures around the party, one
// per sector, each named by its ALT text.
#include "import/turn_report_parser.h"
#include "model/text_rules.h"

#include <algorithm>
#include <array>

namespace orrelwick::turn_report {

namespace {

struct AltTerrain {
    std::string_view alt;
    std::uint8_t code;
};

// In the order they are tried. "Fields" and "Hills" are the report's words for Field and Hill.
constexpr std::array<AltTerrain, 17> AltTerrains = {{
    {"Water", TerrainWater},
    {"Open", TerrainOpen},
    {"Fields", TerrainField},
    {"Rough", TerrainRough},
    {"Forest", TerrainForest},
    {"Heavy Forest", TerrainHeavyForest},
    {"Jungle", TerrainJungle},
    {"Barren", TerrainBarren},
    {"Desert", TerrainDesert},
    {"Mountain", TerrainMountain},
    {"Hills", TerrainHill},
    {"Marsh", TerrainMarsh},
    {"Swamp", TerrainSwamp},
    {"Road", TerrainRoad},
    {"Village", TerrainVillage},
    {"Town", TerrainTown},
    {"City", TerrainCity},
}};

constexpr std::string_view PartyAnd = "Party and ";

// One cell: write its terrain, move on a column, and note where the party stands.
void LookUpCell(TurnParser& p, std::string_view alt)
{
    TurnParseState& st = p.st;
    if (alt == "Blank") {
        ++st.MapCol;
        return;
    }
    const bool party = BeginsWith(alt, PartyAnd);
    const std::string_view terrain = party ? alt.substr(PartyAnd.size()) : alt;
    for (const AltTerrain& entry : AltTerrains) {
        if (terrain != entry.alt)
            continue;
        // A window over the edge of the map has cells outside it: they are counted, not written.
        if (p.options.ImportMap == 1 && IsMapSector(st.MapCol, st.MapRow))
            p.map.Terrain(st.MapCol, st.MapRow) = entry.code;
        ++st.MapCol;
        break;
    }
    if (!party)
        return;
    auto partyHere = [&](int& x, int& y) {
        st.PartyX = x = st.MapCol - 1;
        st.PartyY = y = st.MapRow;
    };
    if (terrain == "City")
        partyHere(st.CityX, st.CityY);
    else if (terrain == "Village")
        partyHere(st.VillageX, st.VillageY);
    else if (terrain == "Town")
        partyHere(st.TownX, st.TownY);
}

// The ALT text of a picture cell after its tag was dropped: from after "ALT=" and its quote,
// without the closing characters of the cell.
std::string_view AltText(std::string_view cell, long closing)
{
    return WithoutLastView(CutView(cell, Position(cell, "ALT=") + 5), closing);
}

} // namespace

void ReadMapSection(TurnParser& p)
{
    TurnParseState& st = p.st;
    p.part = "the map window";
    st.SectionTestsOff = true;
    st.MapSeen = true;
    if (st.PartyPhase == 0)
        st.PartyPhase = 1;

    // "<!-- MAP INFO " x " " y " -->"
    const std::string numbers = WithoutLast(Cut(st.ReportItem, 15), 4);
    const long blank = Position(numbers, " ");
    st.OriginX = p.ToInt(LeadingNumber(First(numbers, blank - 1)), "the map origin");
    st.OriginY = p.ToInt(LeadingNumber(Cut(numbers, blank + 1)), "the map origin");

    // The table layout opens its first row below; the heading layout's search ends on it.
    st.MapCol = st.OriginX;
    st.MapRow = st.HeadingLayout ? st.OriginY : st.OriginY - 1;
    auto next = [&] {
        const std::string_view item = p.reader.ReadField();
        return p.batch ? item : TrimView(item);
    };
    for (;;) {
        const std::string_view item = next();
        if (st.HeadingLayout ? BeginsWith(item, "<TR><TD ALIGN=") : item == "<TR><TD></TD>")
            break;
    }

    for (;;) {
        std::string_view item = next();
        st.ReportItem = item;
        if (BeginsWith(item, "<TR><TD ALIGN=left><B>")) {
            st.MapCol = st.OriginX;
            ++st.MapRow;
        }
        bool isCell = true;
        if (BeginsWith(item, "<TD><IMG SRC=")) {
            item = item.substr(std::min<std::size_t>(14, item.size()));
            if (Contains(item, "sky"))
                isCell = false;
            else
                LookUpCell(p, AltText(item, 16));
        }
        if (isCell && BeginsWith(item, "<IMG SRC=")) {
            item = item.substr(std::min<std::size_t>(10, item.size()));
            if (Contains(item, "sky"))
                isCell = false;
            else
                LookUpCell(p, AltText(item, 20));
        }
        const bool end = isCell && item == "</TABLE><PRE>";
        p.host.ProcessPendingEvents();
        if (end)
            return;
    }
}

} // namespace orrelwick::turn_report
