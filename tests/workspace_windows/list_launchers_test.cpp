// The main window's launchers of the settlement list, the object database and the
// go-to-settlement window: their menu items and toolbar button, and the busy rule.
#include "commands_fixture.h"

#include "gazetteer_windows/goto_city_window.h"
#include "gazetteer_windows/object_database_window.h"
#include "gazetteer_windows/settlement_list_window.h"
#include "platform/report_list.h"
#include "support/gui/open_window.h"
#include "support/map_fixtures.h"

#include <QAction>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

namespace orrelwick::testing {
namespace {

class ListLaunchersTest : public CommandsTest {
protected:
    void SetUp() override
    {
        CommandsTest::SetUp();
        window->show();
        state.ViewCols = 40;
        state.ViewRows = 30;
        PlaceSettlement(*state.map, 5, 198, 3, "Kel");
        PlaceShop(*state.map, 5, 1, "Smith");
        PlaceItem(*state.map, 5, 1, 1, "Sword", "12", "5");
    }

    // After a go to Kel: the window gone, the main window back, the view against the top right
    // corner of the map and never beyond it.
    template <typename Window>
    void expectWentToKel()
    {
        EXPECT_EQ(OpenWindow<Window>(), nullptr);
        EXPECT_TRUE(window->isEnabled());
        EXPECT_EQ(state.ViewLeft, 160);
        EXPECT_EQ(state.ViewTop, 0);
    }
};

TEST_F(ListLaunchersTest, SettlementDatabaseOpensEvenWhileBusyAndGoesToTheRow)
{
    state.Busy = 1;
    window->mnuInfoSett->trigger();
    auto* list = OpenWindow<frmSettList>();
    ASSERT_NE(list, nullptr);
    EXPECT_FALSE(window->isEnabled());
    state.Busy = 0;

    list->lstNotes->selectRow(0);
    list->cmdGoto->click();
    expectWentToKel<frmSettList>();
}

TEST_F(ListLaunchersTest, ObjectsDatabaseOpensEvenWhileBusyAndGoesToTheRow)
{
    state.Busy = 1;
    window->mnuInformationObjects->trigger();
    auto* objects = OpenWindow<frmObjects>();
    ASSERT_NE(objects, nullptr);
    EXPECT_FALSE(window->isEnabled());
    state.Busy = 0;

    ASSERT_EQ(objects->lstObjects->rowCount(), 1);
    objects->lstObjects->selectRow(0);
    objects->lstObjects_DblClick();
    expectWentToKel<frmObjects>();
}

TEST_F(ListLaunchersTest, GotoCityOpensFromMenuAndToolbarOnlyWhileNotBusy)
{
    state.Busy = 1;
    window->mnuGotoCity->trigger();
    window->cmdGotoSettle->click();
    EXPECT_EQ(OpenWindow<frmGotoCity>(), nullptr);
    EXPECT_TRUE(window->isEnabled());
    state.Busy = 0;

    window->cmdGotoSettle->click();
    auto* dialog = OpenWindow<frmGotoCity>();
    ASSERT_NE(dialog, nullptr);
    EXPECT_FALSE(window->isEnabled());
    dialog->Command2->click();
    EXPECT_TRUE(window->isEnabled());

    window->mnuGotoCity->trigger();
    dialog = OpenWindow<frmGotoCity>();
    ASSERT_NE(dialog, nullptr);
    dialog->txtNumber->setText("5");
    EXPECT_EQ(dialog->txtName->text(), "Kel");
    dialog->Command1->click();
    expectWentToKel<frmGotoCity>();
}

} // namespace
} // namespace orrelwick::testing
