// Information > Travel Agency opens the route finder over the main window, except while busy.
#include "commands_fixture.h"
#include "support/gui/open_window.h"
#include "support/map_fixtures.h"

#include "gazetteer_windows/route_finder_window.h"

#include <QAction>
#include <QComboBox>

namespace orrelwick::testing {
namespace {

using TravelAgencyLauncherTest = CommandsTest;

TEST_F(TravelAgencyLauncherTest, OpensTheRouteFinderUnlessBusy)
{
    PlaceSettlement(*state.map, 4, 30, 40, "Millbrook");
    window->show();

    // Busy is set by hand to stand for a running job. The command must then neither open a window
    // nor disable the main one.
    state.Busy = 1;
    window->mnuInformationTravel_Click();
    EXPECT_EQ(OpenWindow<frmRouteFinder>(), nullptr);
    EXPECT_TRUE(window->isEnabled());

    state.Busy = 0;
    // Triggering the action instead of calling the handler also tests that the menu entry is
    // connected to it.
    window->mnuInformationTravel->trigger();
    frmRouteFinder* finder = OpenWindow<frmRouteFinder>();
    ASSERT_NE(finder, nullptr);
    // An entry shows the settlement's name and, in brackets, its slot number.
    EXPECT_EQ(finder->cmbTo->itemText(0), "Millbrook (4)");
    EXPECT_FALSE(window->isEnabled());
    finder->cmdExit_Click();
    EXPECT_TRUE(window->isEnabled());
}

} // namespace
} // namespace orrelwick::testing
