// Texts longer than a Qt line edit holds by default (32,767 characters) go through every window
// whole: a box shows all of the stored text, and a window that stores its boxes again stores
// what was there.
#include "gazetteer_windows/dungeon_window.h"
#include "gazetteer_windows/goto_city_window.h"
#include "gazetteer_windows/route_finder_window.h"
#include "gazetteer_windows/shop_dialogs_window.h"
#include "platform/qt_text.h"
#include "support/gui/settlement_editor_fixture.h"
#include "support/param_names.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include <ostream>

namespace orrelwick::testing {
namespace {

constexpr std::size_t LongLength = 40000;

// Words, so that nothing is trimmed from either end.
std::string LongText()
{
    std::string text;
    while (text.size() < LongLength)
        text += "Rivermouth ";
    text.resize(LongLength);
    text.back() = 'x';
    return text;
}

class LongTexts;

struct LongTextCase {
    const char* name;
    // The stored text made long: of settlement 3 on (10, 12), its shop 25, the shop's item 1, or
    // dungeon 4.
    std::string& (*stored)(MapData&);
    // Opens the window over it and returns what the window ends with: the text its box shows, or
    // the stored text after the window stored its boxes again.
    std::string (LongTexts::*through)();
};
void PrintTo(const LongTextCase& c, std::ostream* out) { *out << c.name; }

class LongTexts : public SettlementEditorTest, public ::testing::WithParamInterface<LongTextCase> {
public:
    void SetUp() override
    {
        PlaceSettlement(map, 3, 10, 12, "Rivermouth");
        map.CityState(3) = "Vale";
        PlaceShop(map, 3, 25, "Baker");
        PlaceItem(map, 3, 25, 1, "Bread", "1", "2");
        map.DungeonName(4) = "Old Mine";
    }
    ~LongTexts() override
    {
        CloseWindows<frmDungeon>();
        CloseWindows<frmGotoCity>();
        CloseWindows<frmSettlement>();
    }

    std::string OpenAndCloseTheEditor()
    {
        Open(10, 12).close();
        return GetParam().stored(map);
    }
    std::string CityStateTheEditorShows() { return Bytes(Open(10, 12).txtCityState->text()); }
    // OK in a dialog over the editor on shop 25 and its item 1, then the editor closed.
    template <typename Dialog>
    std::string OkIn(QPushButton* Dialog::*ok)
    {
        Open(10, 12);
        h.state.CurShop = 25;
        editor->RefreshItemList();
        h.state.CurItem = 1;
        auto* dialog = new Dialog(h.services, *editor);
        dialog->show();
        (dialog->*ok)->click();
        editor->close();
        return GetParam().stored(map);
    }
    std::string OkInTheShopDialog() { return OkIn(&frmAddShop::cmdOK); }
    std::string OkInTheItemDialog() { return OkIn(&frmAddItem::cmdOKButt); }
    std::string NameGoToSettlementShows()
    {
        auto* window = new frmGotoCity(h.services, h.mainWindow);
        window->show();
        window->txtNumber->setText("3");
        return Bytes(window->txtName->text());
    }
    std::string NameTheDungeonWindowShows()
    {
        h.state.CurrentDungeon = 4;
        auto* window = new frmDungeon(h.services, h.mainWindow);
        window->show();
        return Bytes(window->txtDungeonName->text());
    }
};

std::string& SettlementNameOf(MapData& map) { return map.SettlementName(10, 12); }
std::string& CityStateOf(MapData& map) { return map.CityState(3); }
std::string& ShopNameOf(MapData& map) { return map.ShopName(3, 25); }
std::string& ItemNameOf(MapData& map) { return map.ItemName(3, 25, 1); }
std::string& ItemNumberOf(MapData& map) { return map.ItemNumber(3, 25, 1); }
std::string& ItemCostOf(MapData& map) { return map.ItemCost(3, 25, 1); }
std::string& DungeonNameOf(MapData& map) { return map.DungeonName(4); }

const LongTextCase longTextCases[] = {
    {"SettlementEditorName", SettlementNameOf, &LongTexts::OpenAndCloseTheEditor},
    {"SettlementEditorCityState", CityStateOf, &LongTexts::CityStateTheEditorShows},
    {"ShopDialogName", ShopNameOf, &LongTexts::OkInTheShopDialog},
    {"ItemDialogName", ItemNameOf, &LongTexts::OkInTheItemDialog},
    {"ItemDialogNumber", ItemNumberOf, &LongTexts::OkInTheItemDialog},
    {"ItemDialogCost", ItemCostOf, &LongTexts::OkInTheItemDialog},
    {"GoToSettlementName", SettlementNameOf, &LongTexts::NameGoToSettlementShows},
    {"DungeonWindowName", DungeonNameOf, &LongTexts::NameTheDungeonWindowShows},
};

TEST_P(LongTexts, GoThroughTheWindowWhole)
{
    const std::string text = LongText();
    GetParam().stored(map) = text;
    const std::string after = (this->*GetParam().through)();
    EXPECT_EQ(after.size(), LongLength);
    EXPECT_EQ(after, text);
}

INSTANTIATE_TEST_SUITE_P(Windows, LongTexts, ::testing::ValuesIn(longTextCases), CaseName<LongTextCase>);

// The route finder gets the settlement's label with its number, however long its name is.
TEST_F(SettlementEditorTest, TravelFromASettlementWithALongNameFindsTheRoute)
{
    PlaceSettlement(map, 3, 10, 12, LongText());
    PlaceSettlement(map, 4, 20, 12, "Kel");
    PlaceShop(map, 3, 1, "Coaches");
    PlaceItem(map, 3, 1, 1, "Coach (4)", "7", "5");
    Open(10, 12).mnuTravelFrom->trigger();
    frmRouteFinder* finder = OpenWindow<frmRouteFinder>();
    ASSERT_TRUE(finder);
    finder->cmbTo->setEditText(QStringLiteral("Kel (4)"));
    finder->cmdFind_Click();

    EXPECT_TRUE(MessageTexts().empty());
    EXPECT_TRUE(finder->txtRoutes->toPlainText().contains(QStringLiteral("Cheapest Route:")));
    finder->close();
}

} // namespace
} // namespace orrelwick::testing
