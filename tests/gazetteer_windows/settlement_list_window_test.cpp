// The settlement list window: its fill, its sort, Go to and its ways of closing.
#include "gazetteer_windows/settlement_list_window.h"
#include "support/list_columns.h"
#include "platform/report_list.h"
#include "support/gui/window_harness.h"
#include "support/map_fixtures.h"

#include <QPushButton>

#include <gtest/gtest.h>

namespace orrelwick::testing {
namespace {

class SettlementListWindowTest : public ::testing::Test {
protected:
    WindowHarness h;

    frmSettList* open()
    {
        auto* window = new frmSettList(h.services, h.mainWindow);
        window->show();
        return window;
    }

    static std::vector<std::string> column(const frmSettList& window, int c)
    {
        return ColumnTexts(window.lstNotes->model().rows(), c);
    }
};

TEST_F(SettlementListWindowTest, ListsTheSettlementsAndGoesToTheNumberTheRowShows)
{
    PlaceSettlement(h.map(), 10, 3, 190, "Abbey");
    PlaceSettlement(h.map(), 2, 50, 60, "Kel");
    PlaceSettlement(h.map(), 30, 70, 80, "Moor");
    frmSettList* window = open();
    EXPECT_EQ(window->windowTitle(), "Settlement Listing");
    EXPECT_FALSE(h.mainWindow.isEnabled());
    EXPECT_EQ(window->lstNotes->model().headerData(2, Qt::Horizontal, Qt::DisplayRole).toString(), "Shops");
    EXPECT_EQ(column(*window, 2), (std::vector<std::string>{"2", "10", "30"}));
    EXPECT_TRUE(window->lstNotes->isEnabled());
    EXPECT_TRUE(window->cmdGoto->isEnabled());

    // Without a selected row, Go does nothing at all.
    window->cmdGoto->click();
    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(h.view.centred.empty());

    // By name, then by number: 10 after 2 by value, whatever the names did.
    window->lstNotes_ColumnClick(1);
    EXPECT_EQ(column(*window, 1), (std::vector<std::string>{"Abbey", "Kel", "Moor"}));
    window->lstNotes_ColumnClick(2);
    EXPECT_EQ(column(*window, 2), (std::vector<std::string>{"2", "10", "30"}));
    window->lstNotes_ColumnClick(2);
    EXPECT_EQ(column(*window, 2), (std::vector<std::string>{"30", "10", "2"}));

    window->lstNotes->selectRow(1);
    window->lstNotes_DblClick();
    EXPECT_EQ(h.view.centred, (std::vector<std::pair<int, int>>{{3, 190}}));
    EXPECT_FALSE(window->isVisible());
    EXPECT_TRUE(h.mainWindow.isEnabled());
}

TEST_F(SettlementListWindowTest, AnEmptyMapLeavesTheListAndGoOffButExitWorks)
{
    frmSettList* window = open();
    EXPECT_EQ(window->lstNotes->rowCount(), 0);
    EXPECT_FALSE(window->lstNotes->isEnabled());
    EXPECT_FALSE(window->cmdGoto->isEnabled());
    window->lstNotes_DblClick();
    EXPECT_TRUE(window->isVisible());
    window->cmdExit->click();
    EXPECT_FALSE(window->isVisible());
    EXPECT_TRUE(h.mainWindow.isEnabled());
    EXPECT_TRUE(h.view.centred.empty());
}

TEST_F(SettlementListWindowTest, ASettlementOffTheMapClosesWithoutMovingTheView)
{
    PlaceSettlement(h.map(), 4, 20, 20, "Moor");
    h.map().SettX(4) = 0;
    frmSettList* window = open();
    window->lstNotes->selectRow(0);
    window->cmdGoto->click();
    EXPECT_FALSE(window->isVisible());
    EXPECT_TRUE(h.view.centred.empty());
}

TEST_F(SettlementListWindowTest, TheColumnDirectionsLastFromOneOpeningToTheNext)
{
    PlaceSettlement(h.map(), 2, 50, 60, "Kel");
    PlaceSettlement(h.map(), 10, 3, 190, "Abbey");
    frmSettList* window = open();
    window->lstNotes_ColumnClick(4);
    EXPECT_EQ(column(*window, 4), (std::vector<std::string>{"3", "50"}));
    window->close();

    // The next opening lists by number again; the X column's next click sorts it descending.
    window = open();
    EXPECT_EQ(column(*window, 2), (std::vector<std::string>{"2", "10"}));
    window->lstNotes_ColumnClick(4);
    EXPECT_EQ(column(*window, 4), (std::vector<std::string>{"50", "3"}));
    window->close();
}

} // namespace
} // namespace orrelwick::testing
