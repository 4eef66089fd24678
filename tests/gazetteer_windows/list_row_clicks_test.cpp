// A click on a row of a list window that has been scrolled acts on the row under the pointer:
// the list taking the focus from the mouse neither marks a row of its own nor scrolls.
#include "gazetteer_windows/dungeon_list_window.h"
#include "gazetteer_windows/dungeon_window.h"
#include "gazetteer_windows/note_database_window.h"
#include "gazetteer_windows/object_database_window.h"
#include "platform/report_list.h"
#include "support/gui/window_harness.h"
#include "support/map_fixtures.h"
#include "support/param_names.h"

#include <QApplication>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <ostream>
#include <string>

namespace orrelwick::testing {
namespace {

std::string Numbered(const char* pattern, int n)
{
    char text[64];
    std::snprintf(text, sizeof text, pattern, n);
    return text;
}

std::string SectorText(int x, int y) { return std::to_string(x) + "," + std::to_string(y); }

// One list window as the test drives it.
struct ListWindow {
    ToolWindow* window = nullptr;
    ReportList* list = nullptr;
    QPushButton* refresh = nullptr;
    QPushButton* go = nullptr;
};

struct RowClickCase {
    std::string name;
    // Fills the map with more rows than the list shows at once and opens the window.
    std::function<ListWindow(WindowHarness&)> open;
    // What Go acts on for a row, and what it acted on.
    std::function<std::string(const ListRow&)> rowTarget;
    std::function<std::string(WindowHarness&)> actedOn;
};
void PrintTo(const RowClickCase& c, std::ostream* out) { *out << c.name; }

const RowClickCase rowClickCases[] = {
    {"NoteDatabase",
     [](WindowHarness& h) {
         for (int n = 1; n <= 300; ++n)
             h.map().SectorNote((n - 1) % 200 + 1, (n - 1) / 200 + 1) = Numbered("Town%03d Scribe", n);
         auto* window = new frmNotes(h.services, h.mainWindow);
         return ListWindow{window, window->lstNotes, window->cmdRefresh, window->cmdGoto};
     },
     [](const ListRow& row) { return SectorText(std::stoi(row[1].str()), std::stoi(row[2].str())); },
     [](WindowHarness& h) { return SectorText(h.view.centred.back().first, h.view.centred.back().second); }},
    {"ObjectDatabase",
     [](WindowHarness& h) {
         for (int n = 1; n <= 60; ++n) {
             PlaceSettlement(h.map(), n, n, n + 10, Numbered("Town%03d", n), TerrainTown);
             PlaceShop(h.map(), n, 1, "Alchemist");
             PlaceItem(h.map(), n, 1, 1, "Potion", std::to_string(n), "5");
         }
         auto* window = new frmObjects(h.services, h.mainWindow);
         return ListWindow{window, window->lstObjects, window->cmdRefresh, window->cmdGoto};
     },
     [](const ListRow& row) {
         const int n = std::stoi(row[3].str());  // object n is sold in settlement n only
         return SectorText(n, n + 10);
     },
     [](WindowHarness& h) { return SectorText(h.view.centred.back().first, h.view.centred.back().second); }},
    {"DungeonList",
     [](WindowHarness& h) {
         for (int d = 1; d <= 80; ++d) {
             h.map().DungeonName(d) = Numbered("Pit %d", d);
             h.map().DungeonLevels(d) = 1;
         }
         auto* window = new frmDungeonList(h.services, h.mainWindow);
         return ListWindow{window, window->lstNotes, window->cmdRefresh, window->cmdGoto};
     },
     [](const ListRow& row) { return row[3].str(); },
     [](WindowHarness& h) { return std::to_string(h.state.CurrentDungeon); }},
};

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

class RowClicks : public ::testing::TestWithParam<RowClickCase> {
protected:
    WindowHarness h;
    ~RowClicks() override
    {
        CloseWindows<frmDungeon>();
        CloseWindows<frmDungeonList>();
        CloseWindows<frmNotes>();
        CloseWindows<frmObjects>();
    }
};

TEST_P(RowClicks, AClickOnAScrolledListSelectsTheRowUnderThePointerAndGoActsOnIt)
{
    const ListWindow shown = GetParam().open(h);
    const int clicked = ClickARowFarDown(shown);
    EXPECT_EQ(shown.list->selectedRow(), clicked);
    const std::string expected = GetParam().rowTarget(shown.list->row(clicked));
    shown.go->click();
    EXPECT_EQ(GetParam().actedOn(h), expected);
}

TEST(RowClicksInTheNoteDatabase, RemoveNoteRemovesTheClickedNoteAndNoOther)
{
    WindowHarness h;
    const ListWindow shown = rowClickCases[0].open(h);
    auto& window = static_cast<frmNotes&>(*shown.window);
    const int clicked = ClickARowFarDown(shown);
    const ListRow row = window.lstNotes->row(clicked);
    const int x = std::stoi(row[1].str()), y = std::stoi(row[2].str());
    h.prompts.answers.push_back(Answer::Yes);
    window.cmdRemove->click();

    EXPECT_TRUE(h.map().SectorNote(x, y).empty());
    EXPECT_EQ(window.lstNotes->rowCount(), 299);
    window.close();
}

INSTANTIATE_TEST_SUITE_P(Windows, RowClicks, ::testing::ValuesIn(rowClickCases), CaseName<RowClickCase>);

} // namespace
} // namespace orrelwick::testing
