// The shop and item dialogs over the settlement editor: what they show, the ways they store and
// cancel, and the shop number's range and replace questions.
#include "gazetteer_windows/shop_dialogs_window.h"
#include "support/gui/settlement_editor_fixture.h"
#include "support/param_names.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <functional>
#include <ostream>

namespace orrelwick::testing {
namespace {

// Settlement 4 on (10, 10): shop 25 " Baker " with two items, shop 30 "Inn" with one, and items
// left under shop 40, which has no name.
class DialogTest : public SettlementEditorTest {
protected:
    // The map is filled before Open, so the editor comes up on sector (10, 10) with these shops
    // and items already there to list. The blanks around Baker let the tests tell the stored text
    // from the trimmed text in the list, and shop 40 gives them a shop that has items but no name.
    void SetUp() override
    {
        PlaceSettlement(map, 4, 10, 10, "Kel");
        map.ShopName(4, 25) = " Baker ";
        PlaceItem(map, 4, 25, 1, "Bread", "1", "2");
        PlaceItem(map, 4, 25, 2, "Cake", "3", "9");
        map.ShopName(4, 30) = "Inn";
        PlaceItem(map, 4, 30, 1, "Ale", "5", "1");
        PlaceItem(map, 4, 40, 1, "Stale", "6", "1");
        Open(10, 10);
    }

    // The dialog is given no shop number; it works on CurShop, which therefore has to be set
    // before it is built. The tests leave the returned reference alone once the dialog has closed
    // and ask OpenWindow whether it is gone.
    frmAddShop& ShopDialog(int shop)
    {
        h.state.CurShop = static_cast<std::int16_t>(shop);
        auto* dialog = new frmAddShop(h.services, *editor);
        dialog->show();
        return *dialog;
    }

    // The order of steps matters: the item list is refreshed for the chosen shop first, and
    // CurItem is set after that, so nothing the refresh does to the selection can change the slot
    // the dialog opens on. The slot may be the first free one, as ItemStoreWays uses slot 3 after
    // two items.
    frmAddItem& ItemDialog(int shop, int slot)
    {
        h.state.CurShop = static_cast<std::int16_t>(shop);
        editor->RefreshItemList();
        h.state.CurItem = static_cast<std::int16_t>(slot);
        auto* dialog = new frmAddItem(h.services, *editor);
        dialog->show();
        return *dialog;
    }

    // The list shows names trimmed and in order of shop number, so " Baker " is expected here as
    // "Baker".
    std::vector<std::string> ShopNames() const { return Column(*editor->lstShops, 2); }
    // Each entry joins the item's name and number, as in "Bread (1)"; the cost is not part of this
    // column.
    std::vector<std::string> Items() const { return Column(*editor->lstObjects, 1); }
};

// The name box must keep the blanks of " Baker ", since confirming an unchanged dialog would
// otherwise alter the stored name.
TEST_F(DialogTest, TheShopDialogShowsTheShopAsStoredOverADisabledEditor)
{
    frmAddShop& dialog = ShopDialog(25);
    EXPECT_EQ(dialog.windowTitle(), "Add Shop");
    EXPECT_EQ(dialog.Label1->text(), "Number:");
    EXPECT_EQ(dialog.Label2->text(), "Name:");
    EXPECT_EQ(dialog.txtNumber->text(), "25");
    EXPECT_EQ(dialog.txtName->text(), " Baker ");
    EXPECT_EQ(dialog.focusWidget(), dialog.txtNumber);
    EXPECT_EQ(NextTabStop(dialog.txtNumber), dialog.txtName);
    EXPECT_EQ(NextTabStop(dialog.txtName), dialog.cmdOK);
    EXPECT_EQ(NextTabStop(dialog.cmdOK), dialog.cmdCancel);
    EXPECT_FALSE(editor->isEnabled());
    EXPECT_FALSE(h.mainWindow.isEnabled());
    // With no default button, Enter is left to the text boxes; ShopStoreWays checks that it stores
    // from either of them.
    EXPECT_FALSE(dialog.cmdOK->isDefault());
    EXPECT_FALSE(dialog.cmdOK->autoDefault());
    dialog.close();
    EXPECT_TRUE(editor->isEnabled());
    // Closing the dialog gives back only the editor. The main window stays disabled because the
    // editor is still open over it.
    EXPECT_FALSE(h.mainWindow.isEnabled());

    // Shop 0 opens with its own name too.
    map.ShopName(4, 0) = "Hall";
    // Zero is a real shop number here, not a mark for "no shop", so code that tests the number for
    // being non-zero would lose this name.
    frmAddShop& zero = ShopDialog(0);
    EXPECT_EQ(zero.txtNumber->text(), "0");
    EXPECT_EQ(zero.txtName->text(), "Hall");
    zero.close();
}

// One way of ending a dialog, used as a test parameter. The action takes a plain QWidget so that
// the shop and item suites can share the type.
struct DialogWay {
    const char* name;
    std::function<void(QWidget& dialog)> act;
};

// GoogleTest finds this overload through the namespace of DialogWay and prints the name in failure
// messages; without it the parameter would appear as raw bytes.
void PrintTo(const DialogWay& c, std::ostream* out) { *out << c.name; }

// Builds a way that presses a key in one text box. It holds a pointer to the member, not to the
// box, because no dialog exists yet when the suite is set up; the box is looked up when the action
// runs. The cast is unchecked, so a way built from frmAddShop members may only be given a
// frmAddShop.
template <typename Dialog, typename Box>
DialogWay KeyIn(const char* name, Box* Dialog::*box, Qt::Key key)
{
    return {name, [box, key](QWidget& dialog) { QTest::keyClick(static_cast<Dialog&>(dialog).*box, key); }};
}

// The same for a left click on a button, with the same late lookup and the same demand that the
// dialog be of the type the member belongs to.
template <typename Dialog>
DialogWay Click(const char* name, QPushButton* Dialog::*button)
{
    return {name, [button](QWidget& dialog) { QTest::mouseClick(static_cast<Dialog&>(dialog).*button, Qt::LeftButton); }};
}

// Uses no member of either dialog, so both cancel suites can take it.
const DialogWay closeBox = {"CloseBox", [](QWidget& dialog) { dialog.close(); }};

class ShopStoreWays : public DialogTest, public ::testing::WithParamInterface<DialogWay> {};

// The dialog is opened by the editor's own command here, which proposes 20, a number without a
// name. Typing over it shows that the number in the box decides where the name goes, not the one
// proposed.
TEST_P(ShopStoreWays, StoreTheNameUnderTheTypedNumber)
{
    editor->AddShop_Click();
    frmAddShop* dialog = OpenWindow<frmAddShop>();
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->txtNumber->text(), "20");
    // A fraction is rounded, not refused or cut off: 21.5 stores under shop 22.
    dialog->txtNumber->setText("21.5");
    dialog->txtName->setText(" Cooper");
    GetParam().act(*dialog);
    EXPECT_FALSE(OpenWindow<frmAddShop>());
    EXPECT_EQ(map.ShopName(4, 22), " Cooper");
    // The stored shop becomes the current one, and it is listed ahead of Baker because 22 comes
    // before 25.
    EXPECT_EQ(h.state.CurShop, 22);
    EXPECT_EQ(h.state.MapModified, 1);
    EXPECT_EQ(ShopNames(), (std::vector<std::string>{"Cooper", "Baker", "Inn"}));
    EXPECT_TRUE(editor->isEnabled());
}

INSTANTIATE_TEST_SUITE_P(Ways, ShopStoreWays,
                         ::testing::Values(Click("OK", &frmAddShop::cmdOK),
                                           KeyIn("EnterInNumber", &frmAddShop::txtNumber, Qt::Key_Return),
                                           KeyIn("EnterInName", &frmAddShop::txtName, Qt::Key_Return),
                                           KeyIn("KeypadEnterInName", &frmAddShop::txtName, Qt::Key_Enter)),
                         CaseName<DialogWay>);

class ShopCancelWays : public DialogTest, public ::testing::WithParamInterface<DialogWay> {};

// Both boxes are changed first, so a store by mistake would show up either as a new shop 26 or as
// a changed name on shop 25.
TEST_P(ShopCancelWays, StoreNothing)
{
    frmAddShop& dialog = ShopDialog(25);
    dialog.txtNumber->setText("26");
    dialog.txtName->setText("Cooper");
    GetParam().act(dialog);
    EXPECT_FALSE(OpenWindow<frmAddShop>());
    EXPECT_EQ(map.ShopName(4, 25), " Baker ");
    EXPECT_EQ(map.ShopName(4, 26), "");
    EXPECT_EQ(h.state.MapModified, 0);
    EXPECT_TRUE(editor->isEnabled());
}

INSTANTIATE_TEST_SUITE_P(Ways, ShopCancelWays,
                         ::testing::Values(Click("Cancel", &frmAddShop::cmdCancel),
                                           KeyIn("EscInNumber", &frmAddShop::txtNumber, Qt::Key_Escape),
                                           KeyIn("EscInName", &frmAddShop::txtName, Qt::Key_Escape), closeBox),
                         CaseName<DialogWay>);

// The range is tested on the number as typed, before rounding: 110.4 and -0.4 would round to 110
// and 0, yet they are refused just like 111.
TEST_F(DialogTest, AShopNumberOutOfRangeIsRefusedAndTheDialogStaysOpen)
{
    frmAddShop& dialog = ShopDialog(25);
    for (const char* typed : {"111", "110.4", "-0.4"}) {
        // A refusal puts 25 back in the number box, so every round has to type its number again.
        // The same dialog serves all three rounds.
        dialog.txtNumber->setText(typed);
        dialog.txtName->setText("Cooper");
        QTest::keyClick(dialog.txtName, Qt::Key_Return);
        EXPECT_EQ(MessageTexts().back(), "Number out of range!") << typed;
        EXPECT_EQ(dialog.txtNumber->text(), "25") << typed;
        EXPECT_EQ(OpenWindow<frmAddShop>(), &dialog) << typed;
    }
    EXPECT_EQ(h.prompts.messages[0].buttons, Buttons::Ok);
    EXPECT_EQ(h.prompts.messages[0].title, "Orrelwick");
    EXPECT_EQ(map.ShopName(4, 25), " Baker ");
    EXPECT_EQ(h.state.MapModified, 0);
    EXPECT_FALSE(editor->isEnabled());
    dialog.close();
}

// The first click meets the answer No, which must leave the map untouched and the dialog open with
// 30 still typed, so that the second click can put the same question again and get Yes.
TEST_F(DialogTest, AnotherNamedShopIsReplacedOnlyWhenTheUserSaysYes)
{
    frmAddShop& dialog = ShopDialog(25);
    dialog.txtNumber->setText("30");
    QTest::mouseClick(dialog.cmdOK, Qt::LeftButton);  // No
    ASSERT_EQ(h.prompts.messages.size(), 1u);
    EXPECT_EQ(h.prompts.messages[0].text, "Shop 30 already exists. Replace its name?");
    EXPECT_EQ(h.prompts.messages[0].buttons, Buttons::YesNo);
    EXPECT_EQ(h.prompts.messages[0].title, "Sure?");
    EXPECT_EQ(map.ShopName(4, 30), "Inn");
    EXPECT_EQ(OpenWindow<frmAddShop>(), &dialog);
    EXPECT_EQ(h.state.MapModified, 0);

    h.prompts.answers = {Answer::Yes};
    QTest::mouseClick(dialog.cmdOK, Qt::LeftButton);
    // Only the name is written to shop 30. Its items are kept, which is why the list below shows
    // Ale and not the bread and cake of shop 25.
    EXPECT_EQ(map.ShopName(4, 30), " Baker ");
    EXPECT_EQ(map.ShopName(4, 25), " Baker ");  // the shop it was opened on stays, items and all
    EXPECT_EQ(map.ItemName(4, 25, 1), "Bread");
    EXPECT_EQ(h.state.CurShop, 30);
    EXPECT_EQ(Items(), (std::vector<std::string>{"Ale (5)"}));
    EXPECT_FALSE(OpenWindow<frmAddShop>());
}

// The replace question depends on the name alone: shop 40 has an item but no name, so it is taken
// without asking. The name is copied, not moved, and shop 25 keeps its own.
TEST_F(DialogTest, ANumberWithoutANameTakesTheNameAndShowsTheItemsStoredThere)
{
    frmAddShop& dialog = ShopDialog(25);
    dialog.txtNumber->setText("40");
    QTest::keyClick(dialog.txtNumber, Qt::Key_Return);
    EXPECT_TRUE(MessageTexts().empty());
    EXPECT_EQ(map.ShopName(4, 40), " Baker ");
    EXPECT_EQ(map.ShopName(4, 25), " Baker ");
    EXPECT_EQ(Items(), (std::vector<std::string>{"Stale (6)"}));
}

// The shop list shows only shops with a name, so clearing the name removes the shop from view
// while its items stay in the map. Naming the same number again is enough to bring them back.
TEST_F(DialogTest, AnEmptyNameHidesTheShopAndItsItemsComeBackWithANewName)
{
    frmAddShop& dialog = ShopDialog(25);
    dialog.txtName->clear();
    QTest::mouseClick(dialog.cmdOK, Qt::LeftButton);
    EXPECT_EQ(ShopNames(), (std::vector<std::string>{"Inn"}));
    EXPECT_EQ(map.ItemName(4, 25, 1), "Bread");

    // Shop 25 can no longer be picked from the list, so the helper makes it current by number.
    frmAddShop& again = ShopDialog(25);
    again.txtName->setText("Bakery");
    QTest::mouseClick(again.cmdOK, Qt::LeftButton);
    EXPECT_EQ(ShopNames(), (std::vector<std::string>{"Bakery", "Inn"}));
    EXPECT_EQ(Items(), (std::vector<std::string>{"Bread (1)", "Cake (3)"}));
}

TEST_F(DialogTest, WithEveryProposedNumberTakenAddShopEditsShopTwenty)
{
    // Fills the gaps from 20 to 99 and leaves Baker and Inn as they are, so no free number remains
    // to propose.
    for (int k = 20; k <= 99; ++k)
        if (map.ShopName(4, k).empty())
            map.ShopName(4, k) = "Stall " + std::to_string(k);
    // The names went straight into the map, so the list has to be refilled by hand.
    editor->FillShopList();
    editor->AddShop_Click();
    frmAddShop* dialog = OpenWindow<frmAddShop>();
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->txtNumber->text(), "20");
    EXPECT_EQ(dialog->txtName->text(), "Stall 20");
    QTest::mouseClick(dialog->cmdOK, Qt::LeftButton);
    // No question is asked although shop 20 has a name, because it is the shop the dialog was
    // opened on. Confirming marks the map as modified even though the name is the same as before.
    EXPECT_TRUE(MessageTexts().empty());
    EXPECT_EQ(map.ShopName(4, 20), "Stall 20");
    EXPECT_EQ(h.state.MapModified, 1);
}

// ----- the item dialog -----------------------------------------------------------------------

TEST_F(DialogTest, TheItemDialogShowsTheSlotAsStored)
{
    // Rewrites slot 2 with blanks and a unit in its texts, so trimming or a conversion to a number
    // on the way into the boxes would show.
    PlaceItem(map, 4, 25, 2, " Cake ", " 3 ", " 9 gp");
    frmAddItem& dialog = ItemDialog(25, 2);
    EXPECT_EQ(dialog.windowTitle(), "Add Item");
    EXPECT_EQ(dialog.Label1->text(), "Item name:");
    EXPECT_EQ(dialog.Label2->text(), "Item number:");
    EXPECT_EQ(dialog.Label3->text(), "Item cost:");
    EXPECT_EQ(dialog.txtItemName->text(), " Cake ");
    EXPECT_EQ(dialog.txtItemNumber->text(), " 3 ");
    EXPECT_EQ(dialog.txtItemCost->text(), " 9 gp");
    EXPECT_EQ(dialog.focusWidget(), dialog.txtItemName);
    EXPECT_EQ(NextTabStop(dialog.txtItemName), dialog.txtItemNumber);
    EXPECT_EQ(NextTabStop(dialog.txtItemNumber), dialog.txtItemCost);
    EXPECT_FALSE(editor->isEnabled());
    dialog.close();
    EXPECT_TRUE(editor->isEnabled());
}

class ItemStoreWays : public DialogTest, public ::testing::WithParamInterface<DialogWay> {};

// Slot 3 is the first free slot of shop 25, so the store adds an item and ItemCount goes from 2 to
// 3. The number and cost are free text: "x7" is accepted as it stands, and blanks are dropped only
// in the list.
TEST_P(ItemStoreWays, StoreTheThreeTextsAsTyped)
{
    frmAddItem& dialog = ItemDialog(25, 3);
    dialog.txtItemName->setText(" Pie ");
    dialog.txtItemNumber->setText("x7");
    dialog.txtItemCost->setText(" 12 ");
    GetParam().act(dialog);
    EXPECT_FALSE(OpenWindow<frmAddItem>());
    EXPECT_EQ(map.ItemName(4, 25, 3), " Pie ");
    EXPECT_EQ(map.ItemNumber(4, 25, 3), "x7");
    EXPECT_EQ(map.ItemCost(4, 25, 3), " 12 ");
    EXPECT_EQ(h.state.MapModified, 1);
    EXPECT_EQ(h.state.CurItem, 3);
    EXPECT_EQ(h.state.ItemCount, 3);
    EXPECT_EQ(Items(), (std::vector<std::string>{"Bread (1)", "Cake (3)", "Pie (x7)"}));
    EXPECT_TRUE(editor->isEnabled());
}

INSTANTIATE_TEST_SUITE_P(Ways, ItemStoreWays,
                         ::testing::Values(Click("OK", &frmAddItem::cmdOKButt),
                                           KeyIn("EnterInName", &frmAddItem::txtItemName, Qt::Key_Return),
                                           KeyIn("EnterInNumber", &frmAddItem::txtItemNumber, Qt::Key_Return),
                                           KeyIn("EnterInCost", &frmAddItem::txtItemCost, Qt::Key_Enter)),
                         CaseName<DialogWay>);

class ItemCancelWays : public DialogTest, public ::testing::WithParamInterface<DialogWay> {};

// Opens on an item that exists, so a store by mistake would overwrite "Bread".
TEST_P(ItemCancelWays, StoreNothing)
{
    frmAddItem& dialog = ItemDialog(25, 1);
    dialog.txtItemName->setText("Changed");
    GetParam().act(dialog);
    EXPECT_FALSE(OpenWindow<frmAddItem>());
    EXPECT_EQ(map.ItemName(4, 25, 1), "Bread");
    EXPECT_EQ(h.state.MapModified, 0);
    EXPECT_TRUE(editor->isEnabled());
}

INSTANTIATE_TEST_SUITE_P(Ways, ItemCancelWays,
                         ::testing::Values(Click("Cancel", &frmAddItem::cmdCancelButt),
                                           KeyIn("EscInName", &frmAddItem::txtItemName, Qt::Key_Escape),
                                           KeyIn("EscInNumber", &frmAddItem::txtItemNumber, Qt::Key_Escape),
                                           KeyIn("EscInCost", &frmAddItem::txtItemCost, Qt::Key_Escape), closeBox),
                         CaseName<DialogWay>);

// Removal closes the gap: Cake moves from slot 2 to 1, Tart from 3 to 2, and slot 3 is emptied so
// that Tart does not appear twice.
TEST_F(DialogTest, AnItemStoredWithoutANameGoesAndTheNextMoveUp)
{
    PlaceItem(map, 4, 25, 3, "Tart", "4", "3");
    frmAddItem& dialog = ItemDialog(25, 1);
    // A name of blanks alone counts as no name.
    dialog.txtItemName->setText("  ");
    QTest::mouseClick(dialog.cmdOKButt, Qt::LeftButton);
    EXPECT_EQ(Items(), (std::vector<std::string>{"Cake (3)", "Tart (4)"}));
    EXPECT_EQ(map.ItemName(4, 25, 1), "Cake");
    EXPECT_EQ(map.ItemName(4, 25, 3), "");
    EXPECT_EQ(map.ItemNumber(4, 25, 3), "");
    EXPECT_EQ(h.state.ItemCount, 2);
}

} // namespace
} // namespace orrelwick::testing
