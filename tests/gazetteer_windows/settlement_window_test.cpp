// The settlement editor: opening, typing, the two lists with their clicks and keys, renumbering,
// the clipboard copy, the lock and the hand-over to the route finder.
#include "gazetteer_windows/route_finder_window.h"
#include "gazetteer/settlement_editing.h"
#include "gazetteer_windows/shop_dialogs_window.h"
#include "platform/qt_text.h"
#include "support/gui/settlement_editor_fixture.h"
#include "support/param_names.h"

#include <QAction>
#include <QComboBox>
#include <QFocusEvent>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>

#include <functional>
#include <ostream>

namespace orrelwick::testing {
namespace {

// Settlement 4 " Kel " on (17, 142) with a note, a City State, shops 0 and 5 and items in shop 5;
// settlement 6 elsewhere; a town without a number on (30, 30).
class EditorTest : public SettlementEditorTest {
protected:
    void SetUp() override
    {
        // The blanks around the names and the note are there to show where the editor trims and
        // where it leaves text alone. The name and note belong to the sector, while City State,
        // shops and items belong to the settlement number.
        PlaceSettlement(map, 4, 17, 142, " Kel ");
        map.SectorNote(17, 142) = " Old well \r\nby the gate ";
        map.CityState(4) = " Vorne ";
        map.ShopName(4, 0) = "Inn";
        map.ShopName(4, 5) = "Smithy";
        PlaceItem(map, 4, 5, 1, "Sword", "12", "100");
        PlaceItem(map, 4, 5, 2, "Axe", "7", "40");
        PlaceSettlement(map, 6, 50, 50, "Moor");
        // The terrain alone makes this a town; SettAt stays 0, which is the case without a number.
        map.Terrain(30, 30) = TerrainTown;
        map.SectorNote(30, 30) = " untrimmed ";
    }

    frmSettlement& OpenKel() { return Open(17, 142); }

    // Sends the focus event straight to the box, so the test does not depend on which widget has
    // the focus. The reason given matters: the editor treats Tab as leaving the box, but not a
    // change of active window or a popup.
    void LeaveNumberBox()
    {
        QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
        QApplication::sendEvent(editor->SetNum, &out);
    }
};

TEST_F(EditorTest, OpensOnANumberedSettlement)
{
    frmSettlement& e = OpenKel();
    EXPECT_EQ(e.windowTitle(), "Settlement");
    EXPECT_EQ(e.SetName->text(), "Kel");
    EXPECT_EQ(e.SetNum->text(), "4");
    EXPECT_EQ(e.SetCoords->text(), "17, 142");
    EXPECT_FALSE(e.SetCoords->isEnabled());
    // The note is trimmed as a whole, not line by line: the blank before the line break stays, and
    // CR LF shows as a plain line break.
    EXPECT_EQ(e.SetNotes->toPlainText(), "Old well \nby the gate");
    EXPECT_EQ(e.txtCityState->text(), "Vorne");
    EXPECT_FALSE(e.txtClipboard->isVisible());
    EXPECT_EQ(e.FormLoaded, 1);
    EXPECT_FALSE(h.mainWindow.isEnabled());
    EXPECT_EQ(h.state.MapModified, 0);  // filling the boxes stores nothing

    // Shop 0 has a name, so its (no) objects are listed first.
    EXPECT_EQ(h.state.CurShop, 0);
    // Column counts from 1 here, while the vector of column descriptions below counts from 0, so
    // column 1 is the one captioned "#".
    EXPECT_EQ(Column(*e.lstShops, 1), (std::vector<std::string>{"0", "5"}));
    EXPECT_EQ(Column(*e.lstShops, 2), (std::vector<std::string>{"Inn", "Smithy"}));
    EXPECT_TRUE(e.lstShops->isEnabled());
    EXPECT_EQ(e.lstObjects->RowCount(), 0);
    // A list without rows is disabled, which is why later tests select shop 5 before they send
    // keys to the object list.
    EXPECT_FALSE(e.lstObjects->isEnabled());
    EXPECT_EQ(h.state.ItemCount, 0);

    const auto& shopColumns = e.lstShops->ListModel().Columns();
    ASSERT_EQ(shopColumns.size(), 2u);
    EXPECT_EQ(shopColumns[0].caption, "#");
    EXPECT_EQ(shopColumns[0].widthTwips, 530);
    EXPECT_EQ(shopColumns[1].caption, "Name");
    EXPECT_EQ(shopColumns[1].widthTwips, 2240);
    const auto& itemColumns = e.lstObjects->ListModel().Columns();
    ASSERT_EQ(itemColumns.size(), 2u);
    EXPECT_EQ(itemColumns[0].caption, "Item");
    EXPECT_EQ(itemColumns[0].widthTwips, 2638);
    EXPECT_FALSE(itemColumns[0].rightAligned);
    EXPECT_EQ(itemColumns[1].caption, "Price");
    EXPECT_EQ(itemColumns[1].widthTwips, 738);
    EXPECT_TRUE(itemColumns[1].rightAligned);
    EXPECT_FALSE(e.lstShops->header()->sectionsClickable());

    EXPECT_EQ(e.mnuOptions->title(), "&Options");
    const QList<QAction*> entries = e.mnuOptions->actions();
    ASSERT_EQ(entries.size(), 4);
    EXPECT_EQ(entries[0]->text(), "Travel &To Settlement");
    EXPECT_EQ(entries[1]->text(), "Travel &From Settlement");
    EXPECT_TRUE(entries[2]->isSeparator());
    EXPECT_EQ(entries[3]->text(), "E&xit");
    EXPECT_EQ(e.AddShop->text(), "Add shop");
    EXPECT_EQ(e.AddObject->text(), "Add object");
    EXPECT_EQ(e.cmdClip->text(), "Clipboard");
    EXPECT_EQ(e.ExitSet->text(), "Exit");

    EXPECT_EQ(e.focusWidget(), e.SetName);
    // The tab order of the controls that take the focus (Tab passes over the disabled ones).
    const std::vector<QWidget*> order = {e.SetName, e.SetNum, e.SetCoords, e.SetNotes, e.AddShop, e.AddObject,
                                         e.lstObjects, e.lstShops, e.cmdClip, e.txtCityState, e.ExitSet};
    // Follows the chain pair by pair; the index printed on a failure tells which step is out of
    // place.
    for (std::size_t i = 1; i < order.size(); ++i)
        EXPECT_EQ(NextTabStop(order[i - 1]), order[i]) << i;
}

TEST_F(EditorTest, WithoutShopZeroTheObjectsOfShopTwentyShowEvenWithoutAName)
{
    // With no name at shop 0 the editor starts on shop 20, whether or not that one has a name.
    map.ShopName(4, 0).clear();
    PlaceItem(map, 4, 20, 3, "Rope", "2", "5");  // slot 3: packed into slot 1 when listed
    frmSettlement& e = OpenKel();
    EXPECT_EQ(h.state.CurShop, 20);
    EXPECT_EQ(Column(*e.lstObjects, 1), (std::vector<std::string>{"Rope (2)"}));
    // Listing writes to the map: the item moves from slot 3 to slot 1, so that the slots in use
    // have no gaps.
    EXPECT_EQ(map.ItemName(4, 20, 1), "Rope");
    EXPECT_EQ(h.state.ItemCount, 1);
    EXPECT_EQ(h.state.ItemSlotsUsed, 1);
    EXPECT_FALSE(e.lstShops->SelectedRow());  // shop 20 is not listed
}

TEST_F(EditorTest, ASectorWithoutANumberOpensUnknownAndClosingStoresUnknown)
{
    // Sectors without a number share record 0, so a shop stored there shows up in this town.
    map.ShopName(0, 3) = "Shared";
    frmSettlement& e = Open(30, 30);
    EXPECT_EQ(e.SetName->text(), "Unknown");
    EXPECT_EQ(e.SetNum->text(), "0");
    EXPECT_EQ(e.txtCityState->text(), "Unknown");
    EXPECT_EQ(e.SetCoords->text(), "30, 30");
    EXPECT_EQ(e.SetNotes->toPlainText(), " untrimmed ");
    EXPECT_EQ(Column(*e.lstShops, 2), (std::vector<std::string>{"Shared"}));

    // The City State of a sector without a number is not stored.
    QTest::keyClicks(e.txtCityState, "x");
    EXPECT_EQ(map.CityState(0), "");
    EXPECT_EQ(h.state.MapModified, 0);

    e.ExitSet_Click();
    // Closing writes the name shown in the box into the sector, even though nobody typed it. The
    // note keeps its blanks, as trimming applies to numbered settlements.
    EXPECT_EQ(map.SettlementName(30, 30), "Unknown");
    EXPECT_EQ(map.SectorNote(30, 30), " untrimmed ");
    EXPECT_EQ(map.SettAt(30, 30), 0);
    EXPECT_TRUE(MessageTexts().empty());
    EXPECT_TRUE(h.mainWindow.isEnabled());
}

TEST_F(EditorTest, ANumberBeyondTheRecordsOpensAsNoNumber)
{
    map.SettAt(30, 30) = 255;
    frmSettlement& e = Open(30, 30);
    EXPECT_EQ(e.SettlementNumber(), 0);
    EXPECT_EQ(e.SetNum->text(), "0");
    // The editor treats 255 as number 0 throughout, but leaves the sector's own value alone unless
    // a usable number is entered.
    EXPECT_EQ(h.state.OrigSettNum, 0);
    QTest::keyClicks(e.txtCityState, "x");
    e.ExitSet_Click();
    EXPECT_TRUE(MessageTexts().empty());
    EXPECT_EQ(map.SettAt(30, 30), 255);

    // Typing a free number in range replaces the 255 and marks record 12 as used. The sector is
    // opened again because the first editor has closed.
    Open(30, 30).SetNum->setText("12");
    editor->ExitSet_Click();
    EXPECT_EQ(map.SettAt(30, 30), 12);
    EXPECT_EQ(map.SettUsed(12), 1);
}

// A town on (30, 30) opened and closed with Esc, nothing typed: what the editor shows, what the
// closing store leaves in the sector, and whether that marked the map modified.
struct UntouchedCloseCase {
    const char* name;
    // 0 means no number, 1 to MaxSettlement has a record, and anything above is kept in the sector
    // without a record.
    int settAt;
    const char* storedName;
    const char* storedNote;
    // Trimmed for a numbered settlement, "Unknown" for number 0, and exactly as stored for a
    // number beyond the records.
    const char* nameShown;
    const char* nameAfter;
    const char* noteAfter;
    // 1 as soon as the closing store changes the name or the note, even if the change is nothing
    // more than trimming.
    int modified;
};
void PrintTo(const UntouchedCloseCase& c, std::ostream* out) { *out << c.name; }

// The numbered rows trim the name, then the note, then nothing, so the mark goes 1, 1, 0. For
// number 0 the name becomes "Unknown" and the mark depends on whether it already was. Beyond the
// records nothing changes, and 161 is the first such number.
const UntouchedCloseCase untouchedCloseCases[] = {
    {"NumberedNameTrimmed", 7, " Ghosthold ", "note", "Ghosthold", "Ghosthold", "note", 1},
    {"NumberedNoteTrimmed", 7, "Ghosthold", " note ", "Ghosthold", "Ghosthold", "note", 1},
    {"NumberedNothingToTrim", 7, "Ghosthold", "note", "Ghosthold", "Ghosthold", "note", 0},
    {"NoNumberNameWrittenUnknown", 0, "Ghosthold", " note ", "Unknown", "Unknown", " note ", 1},
    {"NoNumberUnknownAlready", 0, "Unknown", " note ", "Unknown", "Unknown", " note ", 0},
    {"BeyondTheRecords161", 161, " Ghosthold ", " note ", " Ghosthold ", " Ghosthold ", " note ", 0},
    {"BeyondTheRecords255", 255, "Ghosthold", "line\nbreak", "Ghosthold", "Ghosthold", "line\nbreak", 0},
};

class UntouchedClose : public EditorTest, public ::testing::WithParamInterface<UntouchedCloseCase> {};

TEST_P(UntouchedClose, StoresWhatTheBoxesShowAndMarksOnlyAChange)
{
    const UntouchedCloseCase& c = GetParam();
    // Only a number with a record can be placed through the helper. The three writes below then
    // set the sector itself in the same way for every row, including numbers that have no record.
    if (c.settAt >= 1 && c.settAt <= MaxSettlement)
        PlaceSettlement(map, c.settAt, 30, 30, c.storedName, TerrainTown);
    map.SettAt(30, 30) = static_cast<std::uint8_t>(c.settAt);
    map.SettlementName(30, 30) = c.storedName;
    map.SectorNote(30, 30) = c.storedNote;
    frmSettlement& e = Open(30, 30);
    EXPECT_EQ(Bytes(e.SetName->text()), c.nameShown);
    QTest::keyClick(e.SetName, Qt::Key_Escape);

    EXPECT_FALSE(EditorOpen());
    EXPECT_EQ(map.SettlementName(30, 30), c.nameAfter);
    EXPECT_EQ(map.SectorNote(30, 30), c.noteAfter);
    EXPECT_EQ(h.state.MapModified, c.modified);
}

INSTANTIATE_TEST_SUITE_P(Sectors, UntouchedClose, ::testing::ValuesIn(untouchedCloseCases), CaseName<UntouchedCloseCase>);

TEST_F(EditorTest, BeyondTheRecordsWhatIsTypedIsStoredAndKept)
{
    map.SettAt(30, 30) = 200;
    map.SettlementName(30, 30) = "Ghosthold";
    frmSettlement& e = Open(30, 30);
    // Puts the cursor at the end without selecting, so the typed character is added to the name
    // and does not replace it.
    e.SetName->end(false);
    QTest::keyClicks(e.SetName, "!");
    // Stored on the keystroke itself, before the editor closes.
    EXPECT_EQ(map.SettlementName(30, 30), "Ghosthold!");
    EXPECT_EQ(h.state.MapModified, 1);
    e.ExitSet_Click();
    EXPECT_EQ(map.SettlementName(30, 30), "Ghosthold!");
    EXPECT_EQ(map.SectorNote(30, 30), " untrimmed ");
}

TEST_F(EditorTest, TypingIsStoredAtOnceIntoTheSectorItWasOpenedOn)
{
    frmSettlement& e = OpenKel();
    // The hand-over values may change while the editor is open; it keeps its sector.
    h.state.CurX = 1;
    h.state.CurY = 1;
    e.SetName->clear();
    QTest::keyClicks(e.SetName, "Kelmar");
    EXPECT_EQ(map.SettlementName(17, 142), "Kelmar");
    EXPECT_EQ(h.state.MapModified, 1);
    e.SetNotes->setPlainText("first\nsecond");
    // The box's plain line break becomes CR LF in the map, the reverse of what happens at opening.
    EXPECT_EQ(map.SectorNote(17, 142), "first\r\nsecond");
    QTest::keyClicks(e.txtCityState, "!");
    // The record held " Vorne ", but the box showed it trimmed, so the first keystroke stores the
    // trimmed text plus the new character.
    EXPECT_EQ(map.CityState(4), "Vorne!");
    EXPECT_EQ(map.SettlementName(1, 1), "");

    // The number is not stored while typing.
    QTest::keyClicks(e.SetNum, "2");
    EXPECT_EQ(map.SettAt(17, 142), 4);
}

TEST_F(EditorTest, ClickingAShopOrMovingWithTheArrowKeysListsItsObjects)
{
    frmSettlement& e = OpenKel();
    // Row 1 is shop 5, since the rows count from 0 and list the named shops 0 and 5.
    ClickRow(*e.lstShops, 1);
    EXPECT_EQ(h.state.CurShop, 5);
    EXPECT_EQ(Column(*e.lstObjects, 1), (std::vector<std::string>{"Sword (12)", "Axe (7)"}));
    EXPECT_EQ(Column(*e.lstObjects, 2), (std::vector<std::string>{"100", "40"}));
    EXPECT_TRUE(e.lstObjects->isEnabled());
    EXPECT_EQ(h.state.ItemCount, 2);

    // The arrow keys act when they are released.
    QTest::keyPress(e.lstShops, Qt::Key_Up);
    // The press may already move the selection, but the current shop must not follow until the key
    // comes up.
    EXPECT_EQ(h.state.CurShop, 5);
    QTest::keyRelease(e.lstShops, Qt::Key_Up);
    EXPECT_EQ(h.state.CurShop, 0);
    EXPECT_EQ(e.lstObjects->RowCount(), 0);
    QTest::keyClick(e.lstShops, Qt::Key_Down);
    EXPECT_EQ(h.state.CurShop, 5);
}

TEST_F(EditorTest, AClickWithNoShopSelectedDoesNothing)
{
    // Without a named shop 0 the editor is on shop 20, which has no row. That leaves the list with
    // nothing selected.
    map.ShopName(4, 0).clear();
    frmSettlement& e = OpenKel();
    ASSERT_FALSE(e.lstShops->SelectedRow());
    // A point near the bottom of the list, below its single row, so the click hits no shop and the
    // current one stays at 20.
    QTest::mouseClick(e.lstShops->viewport(), Qt::LeftButton, {}, QPoint(5, e.lstShops->viewport()->height() - 5));
    EXPECT_EQ(h.state.CurShop, 20);
    e.lstShops_DblClick();
    e.lstObjects_DblClick();
    QTest::keyClick(e.lstShops, Qt::Key_Delete);
    EXPECT_FALSE(OpenWindow<frmAddShop>());
    EXPECT_FALSE(OpenWindow<frmAddItem>());
    EXPECT_TRUE(MessageTexts().empty());
}

TEST_F(EditorTest, AddShopProposesTheLowestFreeNumberFromTwenty)
{
    // Number 20 is named and 21 holds a single blank, which still counts as taken, so the proposal
    // is 22.
    map.ShopName(4, 20) = "Baker";
    map.ShopName(4, 21) = " ";
    frmSettlement& e = OpenKel();
    QTest::mouseClick(e.AddShop, Qt::LeftButton);
    EXPECT_EQ(h.state.CurShop, 22);
    frmAddShop* dialog = OpenWindow<frmAddShop>();
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->txtNumber->text(), "22");
    EXPECT_EQ(dialog->txtName->text(), "");
    EXPECT_FALSE(e.isEnabled());
    dialog->close();
    EXPECT_TRUE(e.isEnabled());
}

TEST_F(EditorTest, AddObjectTakesTheNextSlotAndAtTwentyItemsSaysSoAndEditsTheFirst)
{
    frmSettlement& e = OpenKel();
    ClickRow(*e.lstShops, 1);
    QTest::mouseClick(e.AddObject, Qt::LeftButton);
    // Shop 5 holds two items, so the next slot is 3.
    EXPECT_EQ(h.state.CurItem, 3);
    frmAddItem* dialog = OpenWindow<frmAddItem>();
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->txtItemName->text(), "");
    dialog->close();

    // These go into the map behind the editor's back, so its list and item count are stale until
    // RefreshItemList runs. Without that call Add object would still see two items.
    for (int m = 1; m <= 20; ++m)
        PlaceItem(map, 4, 5, m, "Item " + std::to_string(m), std::to_string(m), "1");
    e.RefreshItemList();
    QTest::mouseClick(e.AddObject, Qt::LeftButton);
    ASSERT_EQ(h.prompts.messages.size(), 1u);
    EXPECT_EQ(h.prompts.messages[0].text, "Unable to add more than 20 items to a shop, please edit current items.");
    EXPECT_EQ(h.prompts.messages[0].title, "Item Add Error");
    EXPECT_EQ(h.prompts.messages[0].buttons, Buttons::Ok);
    // A full shop does not end the attempt: after the message the dialog opens on item 1 for
    // editing.
    EXPECT_EQ(h.state.CurItem, 1);
    dialog = OpenWindow<frmAddItem>();
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->txtItemName->text(), "Item 1");
    dialog->close();
}

TEST_F(EditorTest, DoubleClicksOpenTheDialogsOnTheSelectedRow)
{
    frmSettlement& e = OpenKel();
    DoubleClickRow(*e.lstShops, 1);
    frmAddShop* shop = OpenWindow<frmAddShop>();
    ASSERT_TRUE(shop);
    EXPECT_EQ(shop->txtNumber->text(), "5");
    EXPECT_EQ(shop->txtName->text(), "Smithy");
    shop->close();

    // The double click on the shop also made shop 5 current, so the object list now shows its
    // items. Row 1 is item 2, as rows count from 0 and items from 1.
    DoubleClickRow(*e.lstObjects, 1);
    EXPECT_EQ(h.state.CurItem, 2);
    frmAddItem* item = OpenWindow<frmAddItem>();
    ASSERT_TRUE(item);
    EXPECT_EQ(item->txtItemName->text(), "Axe");
    EXPECT_EQ(item->txtItemNumber->text(), "7");
    EXPECT_EQ(item->txtItemCost->text(), "40");
    item->close();
}

TEST_F(EditorTest, DeleteGoingDownInTheObjectListRemovesTheObjectAfterAsking)
{
    frmSettlement& e = OpenKel();
    ClickRow(*e.lstShops, 1);
    ClickRow(*e.lstObjects, 0);
    QTest::keyRelease(e.lstObjects, Qt::Key_Delete);  // the release alone does nothing
    EXPECT_TRUE(MessageTexts().empty());

    // With no answer queued the harness replies No, so the object stays and the map is not marked.
    QTest::keyPress(e.lstObjects, Qt::Key_Delete);  // No
    ASSERT_EQ(h.prompts.messages.size(), 1u);
    EXPECT_EQ(h.prompts.messages[0].text, "Really delete this object?");
    EXPECT_EQ(h.prompts.messages[0].buttons, Buttons::YesNo);
    EXPECT_EQ(h.prompts.messages[0].icon, Icon::Question);
    EXPECT_EQ(h.prompts.messages[0].title, "Sure?");
    EXPECT_EQ(e.lstObjects->RowCount(), 2);
    EXPECT_EQ(h.state.MapModified, 0);

    h.prompts.answers = {Answer::Yes};
    QTest::keyPress(e.lstObjects, Qt::Key_Delete);
    EXPECT_EQ(Column(*e.lstObjects, 1), (std::vector<std::string>{"Axe (7)"}));
    // Deleting item 1 moves the Axe from slot 2 down into slot 1 and clears slot 2, which keeps
    // the slots without gaps.
    EXPECT_EQ(map.ItemName(4, 5, 1), "Axe");
    EXPECT_EQ(map.ItemName(4, 5, 2), "");
    EXPECT_EQ(h.state.CurItem, 1);
    EXPECT_EQ(h.state.ItemCount, 1);
    EXPECT_EQ(h.state.MapModified, 1);
}

TEST_F(EditorTest, DeleteComingUpInTheShopListRemovesTheShopAndItsObjectsAfterAsking)
{
    map.ShopName(4, 7) = "Tavern ";
    frmSettlement& e = OpenKel();
    // The rows are shops 0, 5 and 7, so row 2 is the Tavern.
    ClickRow(*e.lstShops, 2);
    QTest::keyRelease(e.lstShops, Qt::Key_Delete);  // a release without its press does nothing
    EXPECT_TRUE(MessageTexts().empty());

    QTest::keyPress(e.lstShops, Qt::Key_Delete);
    // Unlike the object list, the shop list asks when the key comes up. It also needs the press
    // first, so a key pressed in another window and released here deletes nothing.
    EXPECT_TRUE(MessageTexts().empty());
    QTest::keyRelease(e.lstShops, Qt::Key_Delete);  // No
    // The name goes into the question as stored: its own trailing blank and the blank of the
    // sentence give two before "and".
    EXPECT_EQ(MessageTexts(), (std::vector<std::string>{"Really delete shop  7: Tavern  and all objects?"}));
    EXPECT_EQ(h.prompts.messages[0].title, "Sure?");
    EXPECT_EQ(h.prompts.messages[0].icon, Icon::Question);
    EXPECT_EQ(map.ShopName(4, 7), "Tavern ");

    ClickRow(*e.lstShops, 1);
    h.prompts.answers = {Answer::Yes};
    QTest::keyClick(e.lstShops, Qt::Key_Delete);
    EXPECT_EQ(map.ShopName(4, 5), "");
    // The shop's items are cleared with its name; otherwise they would reappear in a shop later
    // added under number 5.
    EXPECT_EQ(map.ItemName(4, 5, 1), "");
    EXPECT_EQ(map.ItemName(4, 5, 2), "");
    EXPECT_EQ(Column(*e.lstShops, 1), (std::vector<std::string>{"0", "7"}));
    // After a deletion the current shop is chosen as at opening: shop 0 if it has a name, else
    // shop 20.
    EXPECT_EQ(h.state.CurShop, 0);  // shop 0 has a name
    EXPECT_EQ(h.state.MapModified, 1);

    // Without a named shop 0 the editor goes back to shop 20.
    ClickRow(*e.lstShops, 0);
    h.prompts.answers = {Answer::Yes};
    QTest::keyClick(e.lstShops, Qt::Key_Delete);
    EXPECT_EQ(h.state.CurShop, 20);
    EXPECT_EQ(Column(*e.lstShops, 1), (std::vector<std::string>{"7"}));
}

struct EscCase {
    const char* name;
    // A function and not a pointer, because the table is built before any editor exists; the test
    // calls it on the editor it has just opened.
    std::function<QWidget*(frmSettlement&)> control;
};

void PrintTo(const EscCase& c, std::ostream* out) { *out << c.name; }

class EscCases : public EditorTest, public ::testing::WithParamInterface<EscCase> {};

TEST_P(EscCases, EscGoingDownClosesTheEditorAndKeepsTheChanges)
{
    frmSettlement& e = OpenKel();
    ClickRow(*e.lstShops, 1);  // objects to list
    e.SetName->setText("Kelmar");
    // Sends the press without a release, which proves that these controls close the editor on the
    // way down.
    QTest::keyPress(GetParam().control(e), Qt::Key_Escape);
    EXPECT_FALSE(EditorOpen());
    EXPECT_EQ(map.SettlementName(17, 142), "Kelmar");
    EXPECT_TRUE(h.mainWindow.isEnabled());
}

// The shop list is left out because it closes the editor on release; it has its own test below.
// The coordinates box is disabled and takes no keys.
const EscCase escCases[] = {
    {"SetName", [](frmSettlement& e) -> QWidget* { return e.SetName; }},
    {"SetNum", [](frmSettlement& e) -> QWidget* { return e.SetNum; }},
    {"SetNotes", [](frmSettlement& e) -> QWidget* { return e.SetNotes; }},
    {"txtCityState", [](frmSettlement& e) -> QWidget* { return e.txtCityState; }},
    {"AddShop", [](frmSettlement& e) -> QWidget* { return e.AddShop; }},
    {"AddObject", [](frmSettlement& e) -> QWidget* { return e.AddObject; }},
    {"cmdClip", [](frmSettlement& e) -> QWidget* { return e.cmdClip; }},
    {"ExitSet", [](frmSettlement& e) -> QWidget* { return e.ExitSet; }},
    {"lstObjects", [](frmSettlement& e) -> QWidget* { return e.lstObjects; }},
};

INSTANTIATE_TEST_SUITE_P(Controls, EscCases, ::testing::ValuesIn(escCases), CaseName<EscCase>);

TEST_F(EditorTest, EscInTheShopListClosesTheEditorWhenItComesUp)
{
    frmSettlement& e = OpenKel();
    QTest::keyRelease(e.lstShops, Qt::Key_Escape);  // the release of an Esc pressed elsewhere
    EXPECT_TRUE(EditorOpen());
    // The press only arms the key and the release closes the editor, the same pairing that Delete
    // uses in this list.
    QTest::keyPress(e.lstShops, Qt::Key_Escape);
    EXPECT_TRUE(EditorOpen());
    QTest::keyRelease(e.lstShops, Qt::Key_Escape);
    EXPECT_FALSE(EditorOpen());
}

TEST_F(EditorTest, LeavingTheNumberBoxRenumbersOrSaysWhyNot)
{
    frmSettlement& e = OpenKel();
    // Number 6 belongs to Moor, so the change is refused and the box goes back to 4. The same
    // happens with 161, which is beyond the records, but with another message.
    e.SetNum->setText("6");
    LeaveNumberBox();
    EXPECT_EQ(MessageTexts(), (std::vector<std::string>{"Settlement 6 already exists!"}));
    EXPECT_EQ(e.SetNum->text(), "4");

    e.SetNum->setText("161");
    LeaveNumberBox();
    EXPECT_EQ(MessageTexts().back(), "Number out of range!");
    EXPECT_EQ(e.SetNum->text(), "4");

    // Focus going to a message box or a menu is no leaving.
    e.SetNum->setText("9");
    // Had either event counted as leaving, the sector would already have number 9 at the check
    // below.
    QFocusEvent toMessage(QEvent::FocusOut, Qt::ActiveWindowFocusReason);
    QApplication::sendEvent(e.SetNum, &toMessage);
    QFocusEvent toMenu(QEvent::FocusOut, Qt::PopupFocusReason);
    QApplication::sendEvent(e.SetNum, &toMenu);
    EXPECT_EQ(map.SettAt(17, 142), 4);

    LeaveNumberBox();
    EXPECT_EQ(map.SettAt(17, 142), 9);
    EXPECT_EQ(h.state.OrigSettNum, 9);
    // Renumbering moves the whole record: 4 becomes free, and the shops and City State are found
    // under 9.
    EXPECT_EQ(map.SettUsed(4), 0);
    EXPECT_EQ(map.ShopName(9, 5), "Smithy");
    EXPECT_EQ(e.SettlementNumber(), 9);
    EXPECT_EQ(MessageTexts().size(), 2u);

    // From now on the editor works on number 9.
    QTest::keyClicks(e.txtCityState, "!");
    EXPECT_EQ(map.CityState(9), "Vorne!");
}

// The note window's tests have a type of the same name; the unnamed namespaces keep the two apart.
struct CloseCase {
    const char* name;
    std::function<void(frmSettlement&)> close;
};

void PrintTo(const CloseCase& c, std::ostream* out) { *out << c.name; }

class CloseCases : public EditorTest, public ::testing::WithParamInterface<CloseCase> {};

TEST_P(CloseCases, EachWayOfClosingChecksTheNumberOnce)
{
    frmSettlement& e = OpenKel();
    // The typed 5.5 rounds to 6, Moor's number, so it is refused, while the message repeats the
    // text as typed.
    e.SetNum->setText("5.5");  // 6 is taken
    e.SetName->setText("Kelmar ");
    e.SetNotes->setPlainText("note");
    GetParam().close(e);
    EXPECT_FALSE(EditorOpen());
    // The wording at closing has a blank before the exclamation mark, unlike the message on
    // leaving the box. One message in total shows that the number was checked once, also in the
    // row that closes twice.
    EXPECT_EQ(MessageTexts(), (std::vector<std::string>{"Settlement 5.5 already exists !"}));
    // The name is stored as it stands in the box. Trimming happens when the editor opens, so a
    // blank typed afterwards is kept.
    EXPECT_EQ(map.SettlementName(17, 142), "Kelmar ");
    EXPECT_EQ(map.SectorNote(17, 142), "note");
    EXPECT_EQ(map.SettAt(17, 142), 4);
    EXPECT_TRUE(h.mainWindow.isEnabled());
}

const CloseCase closeCases[] = {
    {"ExitButton", [](frmSettlement& e) { QTest::mouseClick(e.ExitSet, Qt::LeftButton); }},
    {"ExitMenu", [](frmSettlement& e) { e.mnuExit->trigger(); }},
    {"EscInTheNameBox", [](frmSettlement& e) { QTest::keyClick(e.SetName, Qt::Key_Escape); }},
    {"CloseBox", [](frmSettlement& e) { e.close(); }},
    {"CloseTwice",
     [](frmSettlement& e) {
         e.close();
         e.close();
     }},
};

INSTANTIATE_TEST_SUITE_P(Ways, CloseCases, ::testing::ValuesIn(closeCases), CaseName<CloseCase>);

TEST_F(EditorTest, ClosingRenumbersToAFreeNumber)
{
    frmSettlement& e = OpenKel();
    e.SetNum->setText("12");
    LeaveNumberBox();  // renumbered here; closing finds nothing more to do
    QTest::keyClick(e.SetNum, Qt::Key_Escape);
    EXPECT_TRUE(MessageTexts().empty());
    EXPECT_EQ(map.SettAt(17, 142), 12);

    // This time the box is not left first, so closing itself has to do the renumbering from 12 to
    // 13. The key goes through editor, which Open has set to the new window.
    Open(17, 142).SetNum->setText("13");
    QTest::keyClick(editor->SetNum, Qt::Key_Escape);
    EXPECT_EQ(map.SettAt(17, 142), 13);
    EXPECT_EQ(map.SettUsed(12), 0);
    EXPECT_EQ(map.SettUsed(13), 1);
    EXPECT_EQ(map.ShopName(13, 5), "Smithy");
}

// A clipboard that sees the editor's pointer at the moment the text arrives.
class WatchingClipboard : public MemoryClipboard {
public:
    std::function<void()> onSet;
    void SetText(const std::string& text) override
    {
        // Stores the text before calling onSet, so the callback runs with the contents already in
        // place.
        MemoryClipboard::SetText(text);
        if (onSet)
            onSet();
    }
};

TEST_F(EditorTest, TheShopListGoesToTheClipboardUnderTheHourglass)
{
    WatchingClipboard clipboard;
    WindowServices services{h.state, h.prompts, clipboard, h.pump, h.view, h.mainWindow};
    frmSettlement& e = Open(17, 142, &services);
    // Both start with the opposite of what is expected, so a callback that is not called makes the
    // test fail.
    Qt::CursorShape whileCopying = Qt::ArrowCursor;
    Qt::CursorShape atTheMessage = Qt::WaitCursor;
    clipboard.onSet = [&] { whileCopying = e.cursor().shape(); };
    h.prompts.onMessage = [&](const AskedMessage&) { atTheMessage = e.cursor().shape(); };
    QTest::mouseClick(e.cmdClip, Qt::LeftButton);
    // Shop 0 has no items and gets a line of its own. The Sword starts after 8 + 21 = 29
    // characters and the Axe after 30, while both prices start after 57: 29 + 10 + 18 and 30 + 7 +
    // 20.
    EXPECT_EQ(clipboard.contents, "0 Inn\r\n5 Smithy" + std::string(21, ' ') + "Sword (12)" + std::string(18, ' ')
                                      + "100\r\n" + std::string(30, ' ') + "Axe (7)" + std::string(20, ' ')
                                      + "40\r\n");
    ASSERT_EQ(h.prompts.messages.size(), 1u);
    EXPECT_EQ(h.prompts.messages[0].text, "The shoplist has been copied to the clipboard.\r\n"
                                          "You can now 'Paste' it to a text document or elsewhere.");
    EXPECT_EQ(h.prompts.messages[0].buttons, Buttons::Ok);
    EXPECT_EQ(h.prompts.messages[0].title, "Orrelwick");
    EXPECT_EQ(whileCopying, Qt::WaitCursor);
    EXPECT_EQ(atTheMessage, Qt::ArrowCursor);  // the pointer is back before the message shows
}

TEST_F(EditorTest, ALockedMapIsReadOnlyButShopsCanBeBrowsedAndCopied)
{
    // Set before the editor opens, so this covers what the lock does at opening, not a lock that
    // arrives later.
    h.state.MapLocked = 1;
    frmSettlement& e = OpenKel();
    for (QLineEdit* box : {e.SetName, e.SetNum, e.txtCityState})
        EXPECT_TRUE(box->isReadOnly()) << box->objectName().toStdString();
    EXPECT_TRUE(e.SetNotes->isReadOnly());
    EXPECT_FALSE(e.AddShop->isEnabled());
    EXPECT_FALSE(e.AddObject->isEnabled());

    ClickRow(*e.lstShops, 1);
    EXPECT_EQ(h.state.CurShop, 5);
    DoubleClickRow(*e.lstShops, 1);
    DoubleClickRow(*e.lstObjects, 0);
    EXPECT_FALSE(OpenWindow<frmAddShop>());
    EXPECT_FALSE(OpenWindow<frmAddItem>());
    ClickRow(*e.lstObjects, 0);
    QTest::keyClick(e.lstObjects, Qt::Key_Delete);
    QTest::keyClick(e.lstShops, Qt::Key_Delete);
    // On a locked map Delete does not even ask, in either list.
    EXPECT_TRUE(MessageTexts().empty());
    QTest::keyClicks(e.SetName, "x");
    // The stored name keeps its blanks although the box shows it trimmed: neither opening nor
    // typing writes to a locked map.
    EXPECT_EQ(map.SettlementName(17, 142), " Kel ");

    e.cmdClip_Click();
    EXPECT_FALSE(h.clipboard.contents.empty());
    EXPECT_EQ(h.state.MapModified, 0);
}

TEST_F(EditorTest, TravelFromASettlementHandsItToTheRouteFinderAndCloses)
{
    frmSettlement& e = OpenKel();
    // Travelling skips the number check of a normal close: 9 is free, yet the sector keeps 4 and
    // no message appears.
    e.SetNum->setText("9");  // discarded by the hand-over
    e.mnuTravelFrom->trigger();
    EXPECT_FALSE(EditorOpen());
    frmRouteFinder* finder = OpenWindow<frmRouteFinder>();
    ASSERT_TRUE(finder);
    // The label is the stored name " Kel ", a blank and the number in parentheses, which accounts
    // for the two blanks before the 4.
    EXPECT_EQ(finder->cmbFrom->currentText(), " Kel  (4)");  // the name as stored
    EXPECT_EQ(finder->cmbTo->currentText(), "");
    // The flag that carries the direction is back to 0 once the route finder has opened, so a
    // later opening does not fill a box by mistake.
    EXPECT_EQ(h.state.TravelFlag, 0);
    EXPECT_EQ(map.SettAt(17, 142), 4);
    EXPECT_TRUE(MessageTexts().empty());
    EXPECT_FALSE(h.mainWindow.isEnabled());  // the route finder holds it now
    finder->close();
    EXPECT_TRUE(h.mainWindow.isEnabled());
}

TEST_F(EditorTest, TravelToASettlementFillsTheGoal)
{
    OpenKel().mnuTravelTo->trigger();
    frmRouteFinder* finder = OpenWindow<frmRouteFinder>();
    ASSERT_TRUE(finder);
    EXPECT_EQ(finder->cmbTo->currentText(), " Kel  (4)");
    EXPECT_EQ(finder->cmbFrom->currentText(), "");
    EXPECT_FALSE(EditorOpen());
    finder->close();
}

TEST_F(EditorTest, TravelFromASectorWithoutANumberOpensTheRouteFinderOverTheEditor)
{
    // With no number there is no settlement to hand over. The editor stays open and becomes the
    // owner of the route finder, whose boxes start empty.
    frmSettlement& e = Open(30, 30);
    e.mnuTravelFrom->trigger();
    frmRouteFinder* finder = OpenWindow<frmRouteFinder>();
    ASSERT_TRUE(finder);
    EXPECT_TRUE(EditorOpen());
    EXPECT_FALSE(e.isEnabled());
    EXPECT_EQ(finder->cmbFrom->currentText(), "");
    EXPECT_EQ(h.state.TravelFlag, 0);
    finder->close();
    EXPECT_TRUE(e.isEnabled());
    // Closing the route finder gives control back to the editor alone; the main window is enabled
    // when the editor closes in turn.
    EXPECT_FALSE(h.mainWindow.isEnabled());
    e.ExitSet_Click();
    EXPECT_TRUE(h.mainWindow.isEnabled());
}

} // namespace
} // namespace orrelwick::testing
