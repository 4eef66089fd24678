// The object database window: its states at every opening, mode changes that wait for Refresh,
// the messages of a fill and Go to. What it shares with the other list windows (empty list, Go
// without a row, sorting, Refresh) is tested in list_windows_test.cpp.
#include "gazetteer_windows/object_database_window.h"
#include "support/list_columns.h"
#include "platform/report_list.h"
#include "support/failing_allocations.h"
#include "support/gui/window_harness.h"
#include "support/map_fixtures.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <gtest/gtest.h>

namespace orrelwick::testing {
namespace {

class ObjectDatabaseWindowTest : public ::testing::Test {
protected:
    WindowHarness h;

    // Object 12 at 5 in Kel (3) and at 9 in "Camp (300)" (7); object 40 at 0 in Kel.
    void SetUp() override
    {
        PlaceSettlement(h.Map(), 3, 10, 12, "Kel", TerrainCity);
        PlaceShop(h.Map(), 3, 1, "Smith");
        PlaceItem(h.Map(), 3, 1, 1, "Sword", "12", "5");
        PlaceItem(h.Map(), 3, 1, 2, "Rope", "40", "0");
        PlaceSettlement(h.Map(), 7, 198, 2, "Camp (300)", TerrainCity);
        PlaceShop(h.Map(), 7, 2, "Market");
        PlaceItem(h.Map(), 7, 2, 1, "Axe", "12", "9");
    }

    frmObjects* Open()
    {
        auto* window = new frmObjects(h.services, h.mainWindow);
        window->show();
        return window;
    }

    static std::vector<std::string> Objects(const frmObjects& window)
    {
        return ColumnTexts(window.lstObjects->ListModel().Rows(), 3);
    }

    static void ExpectInitialStates(const frmObjects& window)
    {
        EXPECT_FALSE(window.Option1[0]->isChecked());
        EXPECT_TRUE(window.Option1[1]->isChecked());
        EXPECT_FALSE(window.Option1[2]->isChecked());
        EXPECT_TRUE(window.chkZeroCost->isChecked());
        EXPECT_FALSE(window.chkZeroCost->isEnabled());
        EXPECT_TRUE(window.chkOneOfEach->isChecked());
        EXPECT_FALSE(window.chkVillages->isChecked());
        EXPECT_FALSE(window.chkTowns->isChecked());
        EXPECT_FALSE(window.chkCities->isChecked());
    }
};

TEST_F(ObjectDatabaseWindowTest, EveryOpeningStartsFromTheSameStates)
{
    frmObjects* window = Open();
    EXPECT_EQ(window->windowTitle(), "Object Database");
    EXPECT_FALSE(h.mainWindow.isEnabled());
    ExpectInitialStates(*window);
    EXPECT_EQ(Objects(*window), (std::vector<std::string>{"Sword"}));

    window->Option1[0]->click();
    window->chkZeroCost->click();
    window->chkOneOfEach->click();
    window->chkCities->click();
    window->cmdExit->click();
    EXPECT_TRUE(h.mainWindow.isEnabled());

    window = Open();
    ExpectInitialStates(*window);
    EXPECT_EQ(Objects(*window), (std::vector<std::string>{"Sword"}));
    window->close();
}

TEST_F(ObjectDatabaseWindowTest, AModeShowsOnlyAtRefreshAndKeepsTheZeroCostBoxInStep)
{
    frmObjects* window = Open();
    window->Option1[0]->click();
    EXPECT_TRUE(window->chkZeroCost->isEnabled());
    EXPECT_TRUE(window->chkZeroCost->isChecked());
    window->chkZeroCost->click();
    EXPECT_EQ(Objects(*window), (std::vector<std::string>{"Sword"}));  // not refilled

    window->cmdRefresh->click();
    EXPECT_EQ(Objects(*window), (std::vector<std::string>{"Sword", "Rope"}));  // 12 once, 40 at 0 too

    window->Option1[2]->click();
    EXPECT_TRUE(window->chkZeroCost->isChecked());
    EXPECT_FALSE(window->chkZeroCost->isEnabled());
    window->Option1[0]->click();  // enabled again with its mark kept
    EXPECT_TRUE(window->chkZeroCost->isEnabled());
    EXPECT_TRUE(window->chkZeroCost->isChecked());
    window->Option1[2]->click();
    EXPECT_EQ(Objects(*window), (std::vector<std::string>{"Sword", "Rope"}));
    window->cmdRefresh->click();
    EXPECT_EQ(Objects(*window), (std::vector<std::string>{"Axe"}));

    // A label's click is its box's; a disabled box does not change.
    window->show();
    QTest::mouseClick(window->Label8, Qt::LeftButton);
    EXPECT_FALSE(window->chkOneOfEach->isChecked());
    QTest::mouseClick(window->Label1, Qt::LeftButton);
    EXPECT_TRUE(window->chkZeroCost->isChecked());
    QTest::mouseClick(window->Label4, Qt::LeftButton);
    EXPECT_TRUE(window->Option1[0]->isChecked());
    window->close();
}

TEST_F(ObjectDatabaseWindowTest, FillMessagesTellEachItemOnceAndCountTheRest)
{
    PlaceItem(h.Map(), 7, 2, 2, "Relic", "-4", "3");
    frmObjects* window = Open();
    EXPECT_EQ(h.prompts.MessageTexts(), (std::vector<std::string>{ObjectRangeMessage(7, 2, true)}));
    EXPECT_EQ(h.prompts.messages[0].title, "Orrelwick");
    EXPECT_EQ(h.prompts.messages[0].buttons, Buttons::Ok);
    EXPECT_TRUE(window->lstObjects->isEnabled());

    // A price beyond 32 bits is listed like any other, and the fill goes on.
    PlaceItem(h.Map(), 7, 2, 3, "Throne", "88", "99999999999");
    PlaceItem(h.Map(), 7, 2, 4, "Shard", "-1", "2");
    PlaceItem(h.Map(), 7, 2, 5, "Splinter", "-1", "2");
    h.prompts.messages.clear();
    window->Option1[0]->click();
    window->cmdRefresh->click();
    EXPECT_EQ(h.prompts.MessageTexts(),
              (std::vector<std::string>{ObjectRangeMessage(7, 2, true), FurtherObjectsSkippedMessage(2, true)}));
    EXPECT_EQ(Objects(*window), (std::vector<std::string>{"Sword", "Throne"}));
    EXPECT_TRUE(window->cmdGoto->isEnabled());
    window->close();
}

TEST_F(ObjectDatabaseWindowTest, AFillThatFailsSaysSoAndLeavesTheListAsItWas)
{
    frmObjects* window = Open();
    ASSERT_TRUE(window->lstObjects->isEnabled());
    {
        FailingAllocation outOfMemory(1, 1 << 20);  // the table of the items taking part
        window->cmdRefresh->click();
        EXPECT_TRUE(outOfMemory.Happened());
    }
    EXPECT_EQ(h.prompts.MessageTexts(), (std::vector<std::string>{ObjectListErrorMessage}));
    EXPECT_FALSE(window->cmdGoto->isEnabled());
    EXPECT_TRUE(window->lstObjects->isEnabled());

    // From a list that a fill without rows left disabled, a failed fill leaves it disabled.
    window->chkCities->click();
    window->cmdRefresh->click();
    EXPECT_FALSE(window->lstObjects->isEnabled());
    window->chkCities->click();
    {
        FailingAllocation outOfMemory(1, 1 << 20);
        window->cmdRefresh->click();
    }
    EXPECT_FALSE(window->lstObjects->isEnabled());
    window->lstObjects->SelectRow(0);
    window->lstObjects_DblClick();  // a disabled list goes nowhere
    EXPECT_TRUE(window->isVisible());
    window->close();
}

TEST_F(ObjectDatabaseWindowTest, GoToCentresOnTheNumberAfterTheLastParenthesis)
{
    frmObjects* window = Open();
    window->Option1[2]->click();
    window->cmdRefresh->click();
    ASSERT_EQ(Objects(*window), (std::vector<std::string>{"Axe"}));
    window->lstObjects->SelectRow(0);
    window->cmdGoto->click();
    EXPECT_EQ(h.view.centred, (std::vector<std::pair<int, int>>{{198, 2}}));
    EXPECT_FALSE(window->isVisible());
    EXPECT_TRUE(h.mainWindow.isEnabled());
}

} // namespace
} // namespace orrelwick::testing
