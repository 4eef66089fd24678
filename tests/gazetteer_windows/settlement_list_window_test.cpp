// The settlement list window: its fill and Go to a settlement off the map. What it shares with
// the other list windows (empty list, Go, sorting) is tested in list_windows_test.cpp.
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

    frmSettList* Open()
    {
        auto* window = new frmSettList(h.services, h.mainWindow);
        window->show();
        return window;
    }

    static std::vector<std::string> Column(const frmSettList& window, int c)
    {
        return ColumnTexts(window.lstNotes->ListModel().Rows(), c);
    }
};

TEST_F(SettlementListWindowTest, ListsTheSettlementsInUseByNumber)
{
    PlaceSettlement(h.Map(), 10, 3, 190, "Abbey");
    PlaceSettlement(h.Map(), 2, 50, 60, "Kel");
    PlaceSettlement(h.Map(), 30, 70, 80, "Moor");
    frmSettList* window = Open();
    EXPECT_EQ(window->windowTitle(), "Settlement Listing");
    EXPECT_FALSE(h.mainWindow.isEnabled());
    EXPECT_EQ(window->lstNotes->ListModel().headerData(2, Qt::Horizontal, Qt::DisplayRole).toString(), "Shops");
    EXPECT_EQ(Column(*window, 2), (std::vector<std::string>{"2", "10", "30"}));
}

TEST_F(SettlementListWindowTest, ASettlementOffTheMapClosesWithoutMovingTheView)
{
    PlaceSettlement(h.Map(), 4, 20, 20, "Moor");
    h.Map().SettX(4) = 0;
    frmSettList* window = Open();
    window->lstNotes->SelectRow(0);
    window->cmdGoto->click();
    EXPECT_FALSE(window->isVisible());
    EXPECT_TRUE(h.view.centred.empty());
}

} // namespace
} // namespace orrelwick::testing
