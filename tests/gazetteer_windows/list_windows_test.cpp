// What the four list windows do alike, tested once over all of them: a list and the buttons that
// act on its rows are on only with rows; Go without a row goes nowhere, and after a sort acts on
// the row it selects; a header click sorts its column by the column's kind, ascending then
// descending, with directions that last for the run; a refill comes in fill order or under the
// last sort; the commands that change the map wait for a selected row and for a long command to
// end; and a click on a scrolled list acts on the row under the pointer.
#include "gazetteer_windows/dungeon_list_window.h"
#include "gazetteer_windows/dungeon_window.h"
#include "gazetteer_windows/note_database_window.h"
#include "gazetteer_windows/note_window.h"
#include "gazetteer_windows/object_database_window.h"
#include "gazetteer_windows/settlement_list_window.h"
#include "platform/report_list.h"
#include "support/gui/window_harness.h"
#include "support/list_columns.h"
#include "support/map_fixtures.h"
#include "support/param_names.h"

#include <QApplication>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace orrelwick::testing {
namespace {

std::string Numbered(const char* pattern, int n)
{
    char text[64];
    std::snprintf(text, sizeof text, pattern, n);
    return text;
}

std::string SectorText(int x, int y) { return std::to_string(x) + "," + std::to_string(y); }

std::string SettlementSector(const MapData& map, int n) { return SectorText(map.SettX(n), map.SettY(n)); }

// One list window as the tests drive it: its list, its buttons and its handlers.
struct ListWindow {
    QPointer<ToolWindow> window;
    ReportList* list = nullptr;
    QPushButton* go = nullptr;
    QPushButton* refresh = nullptr;  // none in the settlement list
    QPushButton* exit = nullptr;
    std::vector<QPushButton*> onWithRows;  // on only while the list holds a row
    std::function<void()> goClick;         // cmdGoto_Click
    std::function<void()> doubleClick;     // the list's DblClick
    std::function<void(int)> columnClick;  // the list's ColumnClick
    // The commands that change the map from the selected row.
    std::vector<std::function<void()>> changes;
};

ListWindow Driven(frmSettList* w)
{
    return {w, w->lstNotes, w->cmdGoto, nullptr, w->cmdExit, {w->cmdGoto}, [w] { w->cmdGoto_Click(); },
            [w] { w->lstNotes_DblClick(); }, [w](int c) { w->lstNotes_ColumnClick(c); }, {}};
}

ListWindow Driven(frmObjects* w)
{
    return {w, w->lstObjects, w->cmdGoto, w->cmdRefresh, w->cmdExit, {w->cmdGoto}, [w] { w->cmdGoto_Click(); },
            [w] { w->lstObjects_DblClick(); }, [w](int c) { w->lstObjects_ColumnClick(c); }, {}};
}

ListWindow Driven(frmNotes* w)
{
    return {w, w->lstNotes, w->cmdGoto, w->cmdRefresh, w->cmdExit, {}, [w] { w->cmdGoto_Click(); },
            [w] { w->lstNotes_DblClick(); }, [w](int c) { w->lstNotes_ColumnClick(c); },
            {[w] { w->cmdEdit_Click(); }, [w] { w->cmdRemove_Click(); }}};
}

ListWindow Driven(frmDungeonList* w)
{
    return {w, w->lstNotes, w->cmdGoto, w->cmdRefresh, w->cmdExit, {w->cmdRemove, w->cmdGoto},
            [w] { w->cmdGoto_Click(); }, [w] { w->lstNotes_DblClick(); }, [w](int c) { w->lstNotes_ColumnClick(c); },
            {[w] { w->cmdGoto_Click(); }, [w] { w->cmdRemove_Click(); }}};
}

template <typename Window>
ListWindow Open(WindowHarness& h)
{
    auto* window = new Window(h.services, h.mainWindow);
    window->show();
    return Driven(window);
}

struct ListWindowCase {
    std::string name;
    ListWindow (*open)(WindowHarness&);
    // A few rows, filled in an order that none of the columns sorts them in.
    void (*fill)(MapData&);
    std::vector<ListSortType> kinds;  // of each column
    std::array<bool, MaxListColumns + 1> AppState::*directions;
    // A number column and its texts sorted ascending (by value, not as text).
    int sortColumn;
    std::vector<std::string> sortedAscending;
    // With `sortColumn` sorted descending, a row added to the map and Refresh List pressed: the
    // texts of `sortColumn`. No refill in the settlement list.
    void (*addRow)(MapData&);
    std::vector<std::string> afterRefill;
    // What Go acts on for a row, and what it acted on.
    std::string (*rowTarget)(const MapData&, const ListRow&);
    std::string (*actedOn)(WindowHarness&);
    bool goHandsOver;  // Go hands the main window on to the window it opens
    bool changesTheMap;
    // More rows than the list shows at once.
    void (*fillMany)(MapData&);
};
void PrintTo(const ListWindowCase& c, std::ostream* out) { *out << c.name; }

std::string CentredOn(WindowHarness& h)
{
    return h.view.centred.empty() ? "nowhere" : SectorText(h.view.centred.back().first, h.view.centred.back().second);
}

// Kel (2) with two shops, Abbey (10) with none, Moor (30) with ten.
void FillSettlements(MapData& map)
{
    PlaceSettlement(map, 10, 3, 190, "Abbey");
    PlaceSettlement(map, 2, 50, 60, "Kel");
    PlaceSettlement(map, 30, 100, 8, "Moor");
    PlaceShop(map, 2, 0, "Inn");
    PlaceShop(map, 2, 4, "Smith");
    for (int k = 1; k <= 10; ++k)
        PlaceShop(map, 30, k, Numbered("Stall %d", k));
}

// In the cheapest mode: Sword (12 at 5) and Helm (100 at 20) in Kel, Lamp (9 at 30) in Camp;
// Camp's Axe (12 at 9) is not the cheapest of its number.
void FillObjects(MapData& map)
{
    PlaceSettlement(map, 3, 10, 12, "Kel", TerrainCity);
    PlaceShop(map, 3, 1, "Smith");
    PlaceItem(map, 3, 1, 1, "Sword", "12", "5");
    PlaceItem(map, 3, 1, 2, "Helm", "100", "20");
    PlaceSettlement(map, 7, 198, 2, "Camp (300)", TerrainCity);
    PlaceShop(map, 7, 2, "Market");
    PlaceItem(map, 7, 2, 1, "Axe", "12", "9");
    PlaceItem(map, 7, 2, 2, "Lamp", "9", "30");
}

void FillNotes(MapData& map)
{
    map.SectorNote(5, 7) = "Dungeon Level 3";
    map.SectorNote(12, 1) = "level 3 stairs";
    map.SectorNote(2, 30) = "Town hall";
    map.SectorNote(100, 2) = "far east";
    map.SectorNote(5, 40) = "east gate";
}

// Slots 1, 4 and 12 with 10, 2 and 3 known and 10, 3 and no mapped levels.
void FillDungeons(MapData& map)
{
    map.DungeonName(1) = "Sunken Crypt";
    map.DungeonLevels(1) = 10;
    for (int level = 1; level <= 10; ++level)
        map.DungeonLevelMap(1, level) = "#";
    map.DungeonName(4) = "Old Mine";
    map.DungeonLevels(4) = 2;
    for (int level = 1; level <= 3; ++level)
        map.DungeonLevelMap(4, level) = "#.#";
    map.DungeonName(12) = "Kel Caves";
    map.DungeonLevels(12) = 3;
}

const ListWindowCase listWindowCases[] = {
    {"SettlementList", Open<frmSettList>, FillSettlements,
     {SortText, SortNumber, SortNumber, SortNumber, SortNumber}, &AppState::SettListSortAscending,
     2, {"2", "10", "30"},
     nullptr, {},
     [](const MapData& map, const ListRow& row) { return SettlementSector(map, std::stoi(row[1].Str())); },
     CentredOn, false, false, nullptr},
    {"ObjectDatabase", Open<frmObjects>, FillObjects,
     {SortText, SortText, SortText, SortNumber, SortNumber}, &AppState::ObjectsSortAscending,
     4, {"9", "12", "100"},
     [](MapData& map) { PlaceItem(map, 7, 2, 3, "Rope", "40", "3"); }, {"12", "100", "9", "40"},
     [](const MapData& map, const ListRow& row) {
         const std::string label = row[0].Str();  // the settlement's number closes its cell
         return SettlementSector(map, std::stoi(label.substr(label.rfind('(') + 1)));
     },
     CentredOn, false, false,
     [](MapData& map) {
         for (int n = 1; n <= 60; ++n) {
             PlaceSettlement(map, n, n, n + 10, Numbered("Town%03d", n), TerrainTown);
             PlaceShop(map, n, 1, "Alchemist");
             PlaceItem(map, n, 1, 1, "Potion", std::to_string(n), "5");
         }
     }},
    {"NoteDatabase", Open<frmNotes>, FillNotes,
     {SortText, SortNumber, SortNumber}, &AppState::NotesSortAscending,
     2, {" 2", " 5", " 5", " 12", " 100"},
     [](MapData& map) { map.SectorNote(50, 1) = "new well"; }, {" 12", " 50", " 100", " 5", " 2", " 5"},
     [](const MapData&, const ListRow& row) { return SectorText(std::stoi(row[1].Str()), std::stoi(row[2].Str())); },
     CentredOn, false, true,
     [](MapData& map) {
         for (int n = 1; n <= 300; ++n)
             map.SectorNote((n - 1) % 200 + 1, (n - 1) / 200 + 1) = Numbered("Town%03d Scribe", n);
     }},
    {"DungeonList", Open<frmDungeonList>, FillDungeons,
     {SortText, SortNumber, SortNumber, SortNumber}, &AppState::DungeonListSortAscending,
     2, {"2", "3", "10"},
     [](MapData& map) { map.DungeonName(9) = "Deep Pit"; }, {"10", "3", "2", "0"},
     [](const MapData&, const ListRow& row) { return row[3].Str(); },
     [](WindowHarness& h) { return std::to_string(h.state.CurrentDungeon); }, true, true,
     [](MapData& map) {
         for (int d = 1; d <= 80; ++d) {
             map.DungeonName(d) = Numbered("Pit %d", d);
             map.DungeonLevels(d) = 1;
         }
     }},
};

std::vector<ListWindowCase> CasesWhere(bool (*keep)(const ListWindowCase&))
{
    std::vector<ListWindowCase> cases;
    for (const ListWindowCase& c : listWindowCases)
        if (keep(c))
            cases.push_back(c);
    return cases;
}

int VisibleWindows()
{
    int count = 0;
    for (const QWidget* widget : QApplication::topLevelWidgets())
        count += widget->isVisible() ? 1 : 0;
    return count;
}

class ListWindows : public ::testing::TestWithParam<ListWindowCase> {
protected:
    WindowHarness h;
    ~ListWindows() override
    {
        CloseWindows<frmDungeon>();
        CloseWindows<frmNote>();
        CloseWindows<frmDungeonList>();
        CloseWindows<frmNotes>();
        CloseWindows<frmObjects>();
        CloseWindows<frmSettList>();
    }

    ListWindow OpenWindow() { return GetParam().open(h); }
    ListWindow OpenFilled()
    {
        GetParam().fill(h.Map());
        return OpenWindow();
    }
    static std::vector<ListRow> Rows(const ListWindow& shown) { return shown.list->ListModel().Rows(); }
    // The texts of the case's number column as the list shows them, and as they sort descending.
    static std::vector<std::string> SortColumnOf(const ListWindow& shown)
    {
        return ColumnTexts(Rows(shown), GetParam().sortColumn);
    }
    static std::vector<std::string> SortedDescending()
    {
        const std::vector<std::string>& ascending = GetParam().sortedAscending;
        return {ascending.rbegin(), ascending.rend()};
    }

    // The list and the buttons that act on a row are all `on`, or all off.
    static void ExpectTheRowControls(const ListWindow& shown, bool on)
    {
        EXPECT_EQ(shown.list->isEnabled(), on);
        for (const QPushButton* button : shown.onWithRows)
            EXPECT_EQ(button->isEnabled(), on) << button->text().toStdString();
    }

    // Go, a double click or a command went nowhere: no view moved, no window opened, no question
    // asked, and the window is still open.
    void ExpectNothingHappened(const ListWindow& shown, int windowsBefore)
    {
        EXPECT_TRUE(h.view.centred.empty());
        EXPECT_EQ(VisibleWindows(), windowsBefore);
        EXPECT_TRUE(h.prompts.messages.empty());
        ASSERT_TRUE(shown.window);
        EXPECT_TRUE(shown.window->isVisible());
    }
};

class ListWindowsWithRefresh : public ListWindows {};
class ListWindowsThatChangeTheMap : public ListWindows {
protected:
    // With `select` a row selected and `busy` set, every command that changes the map does
    // nothing; Refresh List then lists the rows as before.
    void ExpectTheChangesWait(bool select, bool busy)
    {
        ListWindow shown = OpenFilled();
        const std::vector<ListRow> before = Rows(shown);
        if (select)
            shown.list->SelectRow(0);
        h.state.Busy = busy ? 1 : 0;
        h.prompts.answers.push_back(Answer::Yes);
        const int windows = VisibleWindows();
        ASSERT_FALSE(shown.changes.empty());
        for (const std::function<void()>& change : shown.changes)
            change();
        ExpectNothingHappened(shown, windows);
        h.state.Busy = 0;
        shown.refresh->click();
        EXPECT_EQ(Rows(shown), before);
        EXPECT_EQ(h.state.MapModified, 0);
    }
};

TEST_P(ListWindows, AnEmptyListIsOffWithTheButtonsThatActOnARowAndGoGoesNowhere)
{
    ListWindow shown = OpenWindow();
    EXPECT_EQ(shown.list->RowCount(), 0);
    ExpectTheRowControls(shown, false);
    if (shown.refresh) {
        EXPECT_TRUE(shown.refresh->isEnabled());
    }
    EXPECT_TRUE(shown.exit->isEnabled());

    const int windows = VisibleWindows();
    shown.goClick();
    shown.doubleClick();
    ExpectNothingHappened(shown, windows);

    shown.exit->click();
    EXPECT_FALSE(shown.window && shown.window->isVisible());
    EXPECT_TRUE(h.mainWindow.isEnabled());
    EXPECT_TRUE(h.view.centred.empty());
}

TEST_P(ListWindows, AFilledListIsOnWithTheButtonsThatActOnARow)
{
    ListWindow shown = OpenFilled();
    EXPECT_GT(shown.list->RowCount(), 0);
    ExpectTheRowControls(shown, true);
}

TEST_P(ListWindows, GoWithoutASelectedRowDoesNothing)
{
    ListWindow shown = OpenFilled();
    const int windows = VisibleWindows();
    ASSERT_TRUE(shown.go->isEnabled());
    shown.go->click();
    shown.doubleClick();
    ExpectNothingHappened(shown, windows);
}

TEST_P(ListWindows, GoAfterASortActsOnTheSelectedRowsOwnCells)
{
    const ListWindowCase& c = GetParam();
    ListWindow shown = OpenFilled();
    const std::vector<ListRow> filled = Rows(shown);
    shown.columnClick(c.sortColumn);
    shown.columnClick(c.sortColumn);
    // A row that the sort has moved.
    int moved = 0;
    while (moved < shown.list->RowCount() && shown.list->Row(moved) == filled[static_cast<std::size_t>(moved)])
        ++moved;
    ASSERT_LT(moved, shown.list->RowCount());
    shown.list->SelectRow(moved);
    const std::string expected = c.rowTarget(h.Map(), shown.list->Row(moved));

    shown.doubleClick();
    EXPECT_EQ(c.actedOn(h), expected);
    EXPECT_FALSE(shown.window && shown.window->isVisible());
    EXPECT_EQ(h.mainWindow.isEnabled(), !c.goHandsOver);
}

TEST_P(ListWindows, HeaderClicksSortEachColumnByItsKindAscendingThenDescending)
{
    const ListWindowCase& c = GetParam();
    ListWindow shown = OpenFilled();
    ASSERT_EQ(shown.list->ListModel().columnCount(), static_cast<int>(c.kinds.size()));
    for (int column = 1; column <= static_cast<int>(c.kinds.size()); ++column) {
        const ListSortType kind = c.kinds[static_cast<std::size_t>(column - 1)];
        for (const bool ascending : {true, false}) {
            std::vector<ListRow> expected = Rows(shown);
            std::vector<ListRow> otherKind = expected;
            SortRows(expected, column, kind, ascending);
            SortRows(otherKind, column, kind == SortText ? SortNumber : SortText, ascending);
            ASSERT_NE(expected, otherKind) << "column " << column << " sorts alike as text and as numbers";

            shown.columnClick(column);
            EXPECT_EQ(Rows(shown), expected) << "column " << column << (ascending ? " ascending" : " descending");
        }
        EXPECT_FALSE((h.state.*c.directions)[static_cast<std::size_t>(column)]);
    }

    // The next click on a column sorts it ascending again, the one after descending.
    shown.columnClick(c.sortColumn);
    EXPECT_EQ(SortColumnOf(shown), c.sortedAscending);
    shown.columnClick(c.sortColumn);
    EXPECT_EQ(SortColumnOf(shown), SortedDescending());
}

TEST_P(ListWindows, TheColumnDirectionsLastFromOneOpeningToTheNext)
{
    const ListWindowCase& c = GetParam();
    ListWindow shown = OpenFilled();
    const std::vector<ListRow> filled = Rows(shown);
    shown.columnClick(c.sortColumn);
    EXPECT_EQ(SortColumnOf(shown), c.sortedAscending);
    shown.window->close();

    // The next opening lists in fill order; the column's next click sorts it descending.
    shown = OpenWindow();
    EXPECT_EQ(Rows(shown), filled);
    shown.columnClick(c.sortColumn);
    EXPECT_EQ(SortColumnOf(shown), SortedDescending());
}

TEST_P(ListWindowsWithRefresh, RefreshListsTheNewRowsInFillOrderOrUnderTheLastSort)
{
    const ListWindowCase& c = GetParam();
    ListWindow shown = OpenFilled();
    shown.columnClick(c.sortColumn);
    shown.columnClick(c.sortColumn);
    c.addRow(h.Map());
    shown.refresh->click();
    EXPECT_EQ(SortColumnOf(shown), c.afterRefill);
}

TEST_P(ListWindowsThatChangeTheMap, CommandsThatChangeTheMapDoNothingWithoutASelectedRow)
{
    ExpectTheChangesWait(false, false);
}

TEST_P(ListWindowsThatChangeTheMap, CommandsThatChangeTheMapDoNothingWhileBusy)
{
    ExpectTheChangesWait(true, true);
}

INSTANTIATE_TEST_SUITE_P(Windows, ListWindows, ::testing::ValuesIn(listWindowCases), CaseName<ListWindowCase>);
INSTANTIATE_TEST_SUITE_P(Windows, ListWindowsWithRefresh,
                         ::testing::ValuesIn(CasesWhere([](const ListWindowCase& c) { return c.addRow != nullptr; })),
                         CaseName<ListWindowCase>);
INSTANTIATE_TEST_SUITE_P(Windows, ListWindowsThatChangeTheMap,
                         ::testing::ValuesIn(CasesWhere([](const ListWindowCase& c) { return c.changesTheMap; })),
                         CaseName<ListWindowCase>);

// ----- a click on a scrolled list ------------------------------------------------------------
// The list taking the focus from the mouse neither marks a row of its own nor scrolls, so that
// the click acts on the row under the pointer.

// Shows and activates the window, presses Refresh List, scrolls the list half way down while
// the button keeps the focus, and clicks the row in the middle of the list. Returns that row.
int ClickARowFarDown(const ListWindow& shown)
{
    shown.window->show();
    QApplication::setActiveWindow(shown.window);
    EXPECT_TRUE(QTest::qWaitForWindowActive(shown.window));

    shown.refresh->click();
    shown.refresh->setFocus();
    ReportList& list = *shown.list;
    EXPECT_FALSE(list.hasFocus());
    QScrollBar& scroll = *list.verticalScrollBar();
    EXPECT_GT(scroll.maximum(), 0);
    scroll.setValue(scroll.maximum() / 2);
    const int scrolledTo = scroll.value();

    const QPoint middle(20, list.viewport()->height() / 2);
    const int underPointer = list.indexAt(middle).row();
    EXPECT_GT(underPointer, 0);
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, middle);

    EXPECT_TRUE(list.hasFocus());  // the click went through the list taking the focus
    EXPECT_EQ(scroll.value(), scrolledTo);
    return underPointer;
}

class RowClicks : public ListWindows {};

TEST_P(RowClicks, AClickOnAScrolledListSelectsTheRowUnderThePointerAndGoActsOnIt)
{
    GetParam().fillMany(h.Map());
    const ListWindow shown = OpenWindow();
    const int clicked = ClickARowFarDown(shown);
    EXPECT_EQ(shown.list->SelectedRow(), clicked);
    const std::string expected = GetParam().rowTarget(h.Map(), shown.list->Row(clicked));
    shown.go->click();
    EXPECT_EQ(GetParam().actedOn(h), expected);
}

INSTANTIATE_TEST_SUITE_P(Windows, RowClicks,
                         ::testing::ValuesIn(CasesWhere([](const ListWindowCase& c) { return c.fillMany != nullptr; })),
                         CaseName<ListWindowCase>);

TEST(RowClicksInTheNoteDatabase, RemoveNoteRemovesTheClickedNoteAndNoOther)
{
    WindowHarness h;
    const ListWindowCase& notes = listWindowCases[2];
    notes.fillMany(h.Map());
    const ListWindow shown = notes.open(h);
    auto& window = static_cast<frmNotes&>(*shown.window);
    const int clicked = ClickARowFarDown(shown);
    const ListRow row = window.lstNotes->Row(clicked);
    const int x = std::stoi(row[1].Str()), y = std::stoi(row[2].Str());
    h.prompts.answers.push_back(Answer::Yes);
    window.cmdRemove->click();

    EXPECT_TRUE(h.Map().SectorNote(x, y).empty());
    EXPECT_EQ(window.lstNotes->RowCount(), 299);
    window.close();
}

} // namespace
} // namespace orrelwick::testing
