// The main window's read-out boxes show a settlement's name and City State whole, however long
// the map file made them.
#include "commands_fixture.h"

#include "platform/qt_text.h"
#include "support/map_fixtures.h"

#include <QLineEdit>

namespace orrelwick::testing {
namespace {

TEST_F(CommandsTest, TheReadOutShowsLongSettlementTextsWhole)
{
    const std::string name = std::string(40000, 'N') + " end";
    const std::string cityState = std::string(40000, 'C') + " end";
    PlaceSettlement(*state.map, 3, 2, 1, name);
    state.map->CityState(3) = cityState;
    window->Picture1_MouseMove(0, 0, 16 + 5, 5);  // over sector (2, 1)
    EXPECT_EQ(Bytes(window->citybox->text()), name);
    EXPECT_EQ(Bytes(window->txtCityState->text()), cityState);
}

} // namespace
} // namespace orrelwick::testing
