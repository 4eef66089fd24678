// The main window's launchers of the gazetteer's windows: their menu items and toolbar buttons,
// the busy rule, the window over the main window, and the go-to of the windows that go to a
// settlement.
#include "commands_fixture.h"

#include "gazetteer_windows/dungeon_list_window.h"
#include "gazetteer_windows/goto_city_window.h"
#include "gazetteer_windows/note_database_window.h"
#include "gazetteer_windows/object_database_window.h"
#include "gazetteer_windows/route_finder_window.h"
#include "gazetteer_windows/settlement_list_window.h"
#include "platform/report_list.h"
#include "support/gui/open_window.h"
#include "support/map_fixtures.h"
#include "support/param_names.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

#include <functional>
#include <ostream>

namespace orrelwick::testing {
namespace {

// The window a launcher opens, found among the open windows.
template <typename Window>
QWidget* Opened()
{
    // Returning the base pointer gives every instantiation the same signature, so windows of
    // different types fit one function pointer in the case table.
    return OpenWindow<Window>();
}

// One row of the launcher table: launch starts the command on the main window, opened looks up the
// window it should give, and opensWhileBusy says whether Busy = 1 still lets it through.
struct LauncherCase {
    const char* name;
    // Takes the main window as an argument because the table is built before any test has created
    // one.
    std::function<void(frmMain&)> launch;
    QWidget* (*opened)();
    bool opensWhileBusy;
};

// gtest finds this by argument-dependent lookup and prints the case's name instead of its raw
// bytes.
void PrintTo(const LauncherCase& c, std::ostream* out) { *out << c.name; }

// Serves TEST_P and also plain TEST_F tests, so SetUp must not call GetParam(), which is valid
// only in a parameterised test.
class Launchers : public CommandsTest, public ::testing::WithParamInterface<LauncherCase> {
protected:
    void SetUp() override
    {
        CommandsTest::SetUp();
        window->show();
        state.ViewCols = 40;
        state.ViewRows = 30;
        // Settlement 5 lies at column 198, row 3, close enough to the right and top edges that
        // going to it has to stop at the map's border.
        PlaceSettlement(*state.map, 5, 198, 3, "Kel");
        PlaceShop(*state.map, 5, 1, "Smith");
        // The only item on the map, so the object database lists exactly one row.
        PlaceItem(*state.map, 5, 1, 1, "Sword", "12", "5");
        state.map->SectorNote(3, 3) = "camp";
        state.map->DungeonName(2) = "Old Mine";
    }
};

// Launches twice, first with Busy set and then without, so each case shows both the busy rule and
// the normal opening.
TEST_P(Launchers, OpenTheirWindowOverTheMainWindowUnlessBusyForbidsIt)
{
    const LauncherCase& c = GetParam();
    state.Busy = 1;
    c.launch(*window);
    QWidget* opened = c.opened();
    if (c.opensWhileBusy) {
        ASSERT_NE(opened, nullptr);
        // Closed before the second launch, otherwise the later lookup could find this window
        // instead of a new one.
        opened->close();
    } else {
        EXPECT_EQ(opened, nullptr);
    }
    // Holds on both paths: a refused launch never disabled the main window, and closing an opened
    // one enabled it again.
    EXPECT_TRUE(window->isEnabled());
    state.Busy = 0;

    c.launch(*window);
    opened = c.opened();
    ASSERT_NE(opened, nullptr);
    EXPECT_EQ(opened->parentWidget(), window.get());
    EXPECT_FALSE(window->isEnabled());
    opened->close();
    EXPECT_TRUE(window->isEnabled());
}

// Rows that trigger an action or click a button also cover its signal connection; rows that call a
// _Click method run the handler alone.
const LauncherCase launchers[] = {
    {"SettlementDatabaseMenu", [](frmMain& w) { w.mnuInfoSett->trigger(); }, Opened<frmSettList>, true},
    {"ObjectsDatabaseMenu", [](frmMain& w) { w.mnuInformationObjects->trigger(); }, Opened<frmObjects>, true},
    {"GotoCityMenu", [](frmMain& w) { w.mnuGotoCity->trigger(); }, Opened<frmGotoCity>, false},
    {"GotoSettlementButton", [](frmMain& w) { w.cmdGotoSettle->click(); }, Opened<frmGotoCity>, false},
    {"GoToNoteButton", [](frmMain& w) { w.cmdGotoNote_Click(); }, Opened<frmNotes>, true},
    {"GotoNoteMenu", [](frmMain& w) { w.mnuViewNote_Click(); }, Opened<frmNotes>, true},
    {"NotesDatabaseMenu", [](frmMain& w) { w.mnuInformationNotes_Click(); }, Opened<frmNotes>, true},
    {"DungeonDatabaseMenu", [](frmMain& w) { w.mnuInfoDungeon_Click(); }, Opened<frmDungeonList>, true},
    {"TravelAgencyMenu", [](frmMain& w) { w.mnuInformationTravel->trigger(); }, Opened<frmRouteFinder>, false},
};

// gtest requires the generated test names to be unique and free of spaces and punctuation, which
// limits what a case may be called.
INSTANTIATE_TEST_SUITE_P(Commands, Launchers, ::testing::ValuesIn(launchers), CaseName<LauncherCase>);

// After a go to Kel: the window gone, the main window back, the view against the top right
// corner of the map and never beyond it.
class GoToKel : public Launchers {
protected:
    template <typename Window>
    void ExpectWentToKel()
    {
        EXPECT_EQ(OpenWindow<Window>(), nullptr);
        EXPECT_TRUE(window->isEnabled());
        // With 40 of the map's 200 columns in view the largest left offset is 200 - 40 = 160,
        // which shows columns 161 to 200 and so includes Kel at 198.
        EXPECT_EQ(state.ViewLeft, 160);
        EXPECT_EQ(state.ViewTop, 0);
    }
};

TEST_F(GoToKel, FromTheSettlementDatabaseRow)
{
    window->mnuInfoSett->trigger();
    auto* list = OpenWindow<frmSettList>();
    ASSERT_NE(list, nullptr);
    list->lstNotes->SelectRow(0);
    list->cmdGoto->click();
    ExpectWentToKel<frmSettList>();
}

TEST_F(GoToKel, FromTheObjectsDatabaseRow)
{
    window->mnuInformationObjects->trigger();
    auto* objects = OpenWindow<frmObjects>();
    ASSERT_NE(objects, nullptr);
    // Guards the selection of row 0 below.
    ASSERT_EQ(objects->lstObjects->RowCount(), 1);
    objects->lstObjects->SelectRow(0);
    objects->lstObjects_DblClick();
    ExpectWentToKel<frmObjects>();
}

TEST_F(GoToKel, FromTheGotoCityWindowByItsNumber)
{
    window->mnuGotoCity->trigger();
    auto* dialog = OpenWindow<frmGotoCity>();
    ASSERT_NE(dialog, nullptr);
    dialog->txtNumber->setText("5");
    // The name must appear as soon as the number is set, before the go button is clicked.
    EXPECT_EQ(dialog->txtName->text(), "Kel");
    dialog->Command1->click();
    ExpectWentToKel<frmGotoCity>();
}

TEST_F(Launchers, TheTravelAgencyOffersTheMapsSettlements)
{
    window->mnuInformationTravel->trigger();
    frmRouteFinder* finder = OpenWindow<frmRouteFinder>();
    ASSERT_NE(finder, nullptr);
    // An entry is the settlement's name followed by its number in brackets.
    EXPECT_EQ(finder->cmbTo->itemText(0), "Kel (5)");
    finder->cmdExit_Click();
    EXPECT_TRUE(window->isEnabled());
}

TEST_F(Launchers, TheGotoCityWindowCancelsWithCommand2)
{
    window->cmdGotoSettle->click();
    auto* dialog = OpenWindow<frmGotoCity>();
    ASSERT_NE(dialog, nullptr);
    dialog->Command2->click();
    EXPECT_EQ(OpenWindow<frmGotoCity>(), nullptr);
    EXPECT_TRUE(window->isEnabled());
}

} // namespace
} // namespace orrelwick::testing
