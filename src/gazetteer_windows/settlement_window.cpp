/*
 * Edits the settlement of one map sector, writing into the shared map and not into a copy.
 * Form_Load fixes the sector in x_ and y_ and fills the boxes while FormLoaded is 0, which
 * silences the change handlers; after that, name and notes are stored as they are typed. The
 * settlement number is checked only when its box loses the focus and when the window closes.
 * CurShop and CurItem in state_ name the shop and item in hand and are set before a dialog opens,
 * while FillShopList and RefreshItemList rebuild the lists from the map.
 */
#include "gazetteer_windows/settlement_window.h"
#include "platform/any_length.h"
#include "platform/hourglass.h"
#include "platform/multiline_text.h"
#include "platform/qt_text.h"

#include "gazetteer_windows/list_window.h"
#include "gazetteer_windows/route_finder_window.h"
#include "gazetteer/settlement_editing.h"
#include "gazetteer/settlements.h"
#include "gazetteer_windows/shop_dialogs_window.h"
#include "model/text_rules.h"
#include "platform/report_list.h"

#include <QAction>
#include <QComboBox>
#include <QFocusEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace orrelwick {

namespace {

// The label has no parent yet; it gets one when the grid holding it joins the window's layout.
QLabel* Caption(const char* text) { return new QLabel(QString::fromLatin1(text)); }

} // namespace

frmSettlement::frmSettlement(WindowServices& services, QWidget& owner) : ToolWindow(services, owner, "Settlement")
{
    setWindowFlag(Qt::CustomizeWindowHint);  // no minimize or maximize button
    menuBar = new QMenuBar(this);
    mnuOptions = menuBar->addMenu(QStringLiteral("&Options"));
    mnuTravelTo = mnuOptions->addAction(QStringLiteral("Travel &To Settlement"));
    mnuTravelFrom = mnuOptions->addAction(QStringLiteral("Travel &From Settlement"));
    mnuSep1 = mnuOptions->addSeparator();
    mnuExit = mnuOptions->addAction(QStringLiteral("E&xit"));

    Line1 = new QFrame;
    Line1->setFrameShape(QFrame::HLine);
    Line1->setFrameShadow(QFrame::Sunken);
    Label1 = Caption("Name:");
    SetName = new QLineEdit;
    Label2 = Caption("Number:");
    SetNum = new QLineEdit;
    SetNum->setMaximumWidth(70);
    Label3 = Caption("Coordiates:");
    SetCoords = new QLineEdit;
    SetCoords->setEnabled(false);
    SetCoords->setMaximumWidth(90);
    Label5 = Caption("City State:");
    txtCityState = new QLineEdit;
    Label8 = Caption("Shops:");
    lstShops = new ReportList;
    Label4 = Caption("Notes:");
    SetNotes = new QPlainTextEdit;
    SetUpTextBox(*SetNotes, BoxWrap::Words);
    SetNotes->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Tab moves on to the next control instead of putting a tab character into the note.
    SetNotes->setTabChangesFocus(true);
    lblObjects = Caption("Objects in shop:");
    lstObjects = new ReportList;
    AddShop = new QPushButton(QStringLiteral("Add shop"));
    AddObject = new QPushButton(QStringLiteral("Add object"));
    cmdClip = new QPushButton(QStringLiteral("Clipboard"));
    ExitSet = new QPushButton(QStringLiteral("Exit"));
    // Given the window as parent here because no layout holds it; hidden, it only receives the
    // text that cmdClip_Click copies.
    txtClipboard = new QPlainTextEdit(this);
    txtClipboard->hide();

    // The lists are not sortable.
    for (ReportList* list : {lstShops, lstObjects})
        list->header()->setSectionsClickable(false);
    lstShops->setMinimumSize(210, 220);
    lstObjects->setMinimumSize(250, 140);
    SetNotes->setMinimumSize(250, 80);

    auto* boxes = new QGridLayout;
    const std::pair<QLabel*, QLineEdit*> topRow[] = {
        {Label1, SetName}, {Label2, SetNum}, {Label3, SetCoords}, {Label5, txtCityState}};
    for (int c = 0; c < 4; ++c) {
        boxes->addWidget(topRow[c].first, 0, c);
        boxes->addWidget(topRow[c].second, 1, c);
        HoldAnyLength(*topRow[c].second);
    }
    boxes->setColumnStretch(0, 3);
    boxes->setColumnStretch(3, 3);

    auto* lists = new QGridLayout;
    lists->addWidget(Label8, 0, 0);
    // The shop list spans rows 1 to 4, beside both the notes and the object list in the right
    // column.
    lists->addWidget(lstShops, 1, 0, 4, 1);
    lists->addWidget(Label4, 0, 1);
    lists->addWidget(SetNotes, 1, 1);
    lists->addWidget(lblObjects, 2, 1);
    lists->addWidget(lstObjects, 3, 1, 2, 1);
    lists->setRowStretch(1, 2);
    lists->setRowStretch(3, 3);
    lists->setColumnStretch(0, 1);
    lists->setColumnStretch(1, 1);

    auto* buttons = new QHBoxLayout;
    for (QPushButton* button : {AddShop, AddObject, cmdClip, ExitSet})
        buttons->addWidget(button);

    auto* layout = new QVBoxLayout(this);
    layout->setMenuBar(menuBar);
    layout->addWidget(Line1);
    layout->addLayout(boxes);
    layout->addLayout(lists, 1);
    layout->addLayout(buttons);

    // setTabOrder needs both widgets in the same window, so this has to follow the layouts. Each
    // call links one pair, hence the loop from 1: twelve controls take eleven calls.
    QWidget* tabOrder[] = {SetName, SetNum, SetCoords, SetNotes, AddShop, AddObject, lstObjects, lstShops,
                           txtClipboard, cmdClip, txtCityState, ExitSet};
    for (std::size_t i = 1; i < std::size(tabOrder); ++i)
        setTabOrder(tabOrder[i - 1], tabOrder[i]);

    // Esc closes the editor from every control: on the key going down, but in the shop list on
    // its release (the lists report their keys themselves).
    for (QWidget* control : std::initializer_list<QWidget*>{SetName, SetNum, SetNotes, txtCityState, AddShop,
                                                             AddObject, cmdClip, ExitSet})
        control->installEventFilter(this);

    // textChanged is also sent when the program sets a text, not just on typing, which is why the
    // three change handlers test FormLoaded first.
    connect(SetName, &QLineEdit::textChanged, this, &frmSettlement::SetName_Change);
    connect(SetNotes, &QPlainTextEdit::textChanged, this, &frmSettlement::SetNotes_Change);
    connect(txtCityState, &QLineEdit::textChanged, this, &frmSettlement::txtCityState_Change);
    connect(lstShops, &ReportList::ListClicked, this, &frmSettlement::lstShops_Click);
    connect(lstShops, &ReportList::ListDoubleClicked, this, &frmSettlement::lstShops_DblClick);
    connect(lstShops, &ReportList::KeyDown, this, &frmSettlement::lstShops_KeyDown);
    connect(lstShops, &ReportList::KeyUp, this, &frmSettlement::lstShops_KeyUp);
    connect(lstObjects, &ReportList::ListDoubleClicked, this, &frmSettlement::lstObjects_DblClick);
    connect(lstObjects, &ReportList::KeyDown, this, &frmSettlement::lstObjects_KeyDown);
    connect(AddShop, &QPushButton::clicked, this, &frmSettlement::AddShop_Click);
    connect(AddObject, &QPushButton::clicked, this, &frmSettlement::AddObject_Click);
    connect(cmdClip, &QPushButton::clicked, this, &frmSettlement::cmdClip_Click);
    connect(ExitSet, &QPushButton::clicked, this, &frmSettlement::ExitSet_Click);
    connect(mnuTravelTo, &QAction::triggered, this, &frmSettlement::mnuTravelTo_Click);
    connect(mnuTravelFrom, &QAction::triggered, this, &frmSettlement::mnuTravelFrom_Click);
    connect(mnuExit, &QAction::triggered, this, &frmSettlement::mnuExit_Click);

    // Comes last because it fills widgets and lists that must all exist by then.
    Form_Load();
}

// Asked of the map on each call and not kept, so the other methods follow a renumbering made while
// the editor is open. Callers treat 0 as a sector without a usable number.
int frmSettlement::SettlementNumber() const { return EditedSettlementNumber(*state_.map, x_, y_); }

void frmSettlement::Form_Load()
{
    // The sector is read once: whatever the hand-over values do later, the editor types into it.
    x_ = state_.CurX;
    y_ = state_.CurY;
    HoldOwner();
    // Holds off the change handlers during the fill. Otherwise the trimmed texts set below would
    // be written back, and merely opening the editor would mark the map as modified.
    FormLoaded = 0;
    SetName->clear();
    SetNotes->clear();
    txtClipboard->clear();
    lstShops->SetColumns({{"#", 530, false}, {"Name", 2240, false}});
    lstObjects->SetColumns({{"Item", 2638, false}, {"Price", 738, true}});

    const MapData& map = *state_.map;
    const int n = SettlementNumber();
    // A number beyond the settlement records is no number: the editor knows the sector as one
    // without a number, and renumbering starts from there.
    state_.OrigSettNum = static_cast<std::int16_t>(n);
    SetCoords->setText(QStringLiteral("%1, %2").arg(x_).arg(y_));
    // Separates two cases that both give n = 0: a sector with no number stored, and one whose
    // stored number is not accepted. Form_Unload needs the difference later.
    beyondTheRecords_ = n == 0 && map.SettAt(x_, y_) != 0;
    if (n != 0) {
        SetName->setText(Latin1(Trim(map.SettlementName(x_, y_))));
        SetNum->setText(QString::number(n));
        SetBoxText(*SetNotes, Trim(map.SectorNote(x_, y_)));
        txtCityState->setText(Latin1(Trim(map.CityState(n))));
    } else {
        // A sector whose number lies beyond the records has a name of its own: it shows as stored.
        SetName->setText(beyondTheRecords_ ? Latin1(map.SettlementName(x_, y_)) : QStringLiteral("Unknown"));
        txtCityState->setText(QStringLiteral("Unknown"));
        SetNum->setText(QStringLiteral("0"));
        SetBoxText(*SetNotes, map.SectorNote(x_, y_));
    }
    // Chosen before the two fills below, since both use CurShop to decide what to list or select.
    state_.CurShop = static_cast<std::int16_t>(ListedShop(map, n));
    FillShopList();
    RefreshItemList();
    FormLoaded = 1;

    // The boxes become read-only and are not disabled, so their text can still be selected and
    // copied on a locked map.
    const bool locked = state_.MapLocked == 1;
    AddShop->setEnabled(!locked);
    AddObject->setEnabled(!locked);
    SetName->setReadOnly(locked);
    SetNum->setReadOnly(locked);
    SetNotes->setReadOnly(locked);
    txtCityState->setReadOnly(locked);
    SetName->setFocus();
}

void frmSettlement::FillShopList()
{
    lstShops->Clear();
    lstShops->setEnabled(false);
    lstShops->SetRows(ShopRows(*state_.map, SettlementNumber()));
    // The empty set means that no button depends on this list.
    EnableWhenFilled(*lstShops, {});
    // The rows have just been replaced, so the selection has to be set again from CurShop.
    ShowCurrentShop();
}

void frmSettlement::RefreshItemList()
{
    state_.ItemCount = 0;
    state_.ItemSlotsUsed = 0;
    lstObjects->Clear();
    lstObjects->setEnabled(false);
    const int n = SettlementNumber();
    // PackItems must run before ItemRows: the object handlers take row r to be slot r + 1, which
    // holds only if the filled slots follow one another from 1 without gaps.
    const int count = PackItems(*state_.map, n, state_.CurShop);
    state_.ItemCount = static_cast<std::int16_t>(count);
    state_.ItemSlotsUsed = static_cast<std::int16_t>(count);
    lstObjects->SetRows(ItemRows(*state_.map, n, state_.CurShop, count));
    EnableWhenFilled(*lstObjects, {});
    ShowCurrentShop();
}

// The shop whose objects are listed is the one selected in the shop list, when it is listed.
void frmSettlement::ShowCurrentShop()
{
    // The cells hold text, so the number is compared as text: a CurShop of 7 matches the cell "7".
    const std::string shop = std::to_string(state_.CurShop);
    for (int r = 0; r < lstShops->RowCount(); ++r) {
        if (lstShops->Row(r)[0] == shop) {
            lstShops->SelectRow(r);
            return;
        }
    }
    // Reached when CurShop is not in the list, as with the free number that AddShop_Click picks
    // for a shop not yet made.
    lstShops->clearSelection();
}

// ----- typing ---------------------------------------------------------------------------------

void frmSettlement::SetName_Change()
{
    if (FormLoaded == 0)
        return;
    state_.map->SettlementName(x_, y_) = Bytes(SetName->text());
    MarkMapModified(state_);
}

void frmSettlement::SetNotes_Change()
{
    if (FormLoaded == 0)
        return;
    state_.map->SectorNote(x_, y_) = BoxText(*SetNotes);
    MarkMapModified(state_);
}

void frmSettlement::txtCityState_Change()
{
    if (FormLoaded == 0)
        return;
    // Name and note belong to the sector, but the city state belongs to the settlement number.
    // Without a number there is no place for it, and the typed text is not stored.
    const int n = SettlementNumber();
    if (n == 0)
        return;
    state_.map->CityState(n) = Bytes(txtCityState->text());
    MarkMapModified(state_);
}

void frmSettlement::SetNum_LostFocus()
{
    if (FormLoaded == 0)
        return;
    const NumberCheck check =
        CheckSettlementNumber(state_, x_, y_, Bytes(SetNum->text()), NumberCheckTime::LeavingBox);
    // The box goes back to the number in OrigSettNum before the message appears, so the user does
    // not read the message over the rejected entry.
    if (check.resetBox)
        SetNum->setText(QString::number(state_.OrigSettNum));
    if (!check.message.empty())
        prompts_.Message(check.message);
}

// ----- the lists ------------------------------------------------------------------------------

void frmSettlement::lstShops_Click()
{
    const ListRow* row = lstShops->SelectedCells();
    if (!row)
        return;
    // CurShop has to change first, because RefreshItemList lists the objects of whichever shop it
    // names.
    state_.CurShop = static_cast<std::int16_t>(ShopOfRow((*row)[0]));
    RefreshItemList();
}

void frmSettlement::lstShops_DblClick()
{
    const ListRow* row = lstShops->SelectedCells();
    if (state_.MapLocked != 0 || !row)
        return;
    state_.CurShop = static_cast<std::int16_t>(ShopOfRow((*row)[0]));
    (new frmAddShop(services_, *this))->show();
}

// Remembers the key so that lstShops_KeyUp can tell whether its press also happened in this list.
void frmSettlement::lstShops_KeyDown(int key) { shopsKeyDown_ = key; }

void frmSettlement::lstShops_KeyUp(int key)
{
    // A release without its own press here is ignored. If Esc closes a dialog and is let go once
    // the focus is back in this list, the editor stays open. After Up and then Down are pressed
    // together, only the release of Down counts.
    if (key != shopsKeyDown_)
        return;
    shopsKeyDown_ = 0;
    switch (key) {
    // The selection has already moved when the key went down, so the release reads the new row.
    // While the key is held, the selection runs on and the objects are refreshed just once, at the
    // end.
    case Qt::Key_Up:
    case Qt::Key_Down: lstShops_Click(); break;
    case Qt::Key_Escape: ExitSet_Click(); break;
    case Qt::Key_Delete: {
        const ListRow* row = lstShops->SelectedCells();
        if (state_.MapLocked != 0 || !row)
            return;
        MapData& map = *state_.map;
        const int n = SettlementNumber();
        state_.CurShop = static_cast<std::int16_t>(ShopOfRow((*row)[0]));
        // The first callback removes the shop and the second rebuilds what the window shows. Both
        // capture locals such as n by reference, so they must not be kept beyond this case.
        RemoveAfterAsking(
            state_, prompts_, DeleteShopQuestion(state_.CurShop, map.ShopName(n, state_.CurShop)),
            [&] {
                ClearShop(map, n, state_.CurShop);
                return true;
            },
            [&] {
                // CurShop still names the shop just cleared, so a listed one is chosen before
                // either list is filled.
                state_.CurShop = static_cast<std::int16_t>(ListedShop(map, n));
                FillShopList();
                RefreshItemList();
            });
        break;
    }
    default: break;
    }
}

void frmSettlement::lstObjects_DblClick()
{
    const std::optional<int> row = lstObjects->SelectedRow();
    if (state_.MapLocked != 0 || !row)
        return;
    // Rows count from 0 and item slots from 1, so the first row is slot 1.
    state_.CurItem = static_cast<std::int16_t>(*row + 1);
    (new frmAddItem(services_, *this))->show();
}

void frmSettlement::lstObjects_KeyDown(int key)
{
    if (key == Qt::Key_Escape) {
        ExitSet_Click();
        return;
    }
    if (key != Qt::Key_Delete)
        return;
    const std::optional<int> row = lstObjects->SelectedRow();
    if (state_.MapLocked != 0 || !row)
        return;
    RemoveAfterAsking(
        state_, prompts_, DeleteObjectQuestion,
        [&] {
            state_.CurItem = static_cast<std::int16_t>(*row + 1);
            ClearItem(*state_.map, SettlementNumber(), state_.CurShop, state_.CurItem);
            // RefreshItemList counts the items again, so ItemCount, and with it the next free
            // slot, follows the removal.
            return true;
        },
        [this] { RefreshItemList(); });
}

// ----- the buttons ----------------------------------------------------------------------------

void frmSettlement::AddShop_Click()
{
    // The dialog's constructor takes no shop number; CurShop is what tells a new shop from the
    // existing one that lstShops_DblClick opens in the same dialog.
    state_.CurShop = static_cast<std::int16_t>(FreeShopNumber(*state_.map, SettlementNumber()));
    (new frmAddShop(services_, *this))->show();
}

void frmSettlement::AddObject_Click()
{
    // The new item goes right behind the last one: with 3 items in the shop it gets slot 4.
    state_.CurItem = static_cast<std::int16_t>(state_.ItemCount + 1);
    if (state_.CurItem > MaxItemSlot) {
        prompts_.Message(TooManyItemsMessage, Buttons::Ok, Icon::None, TooManyItemsTitle);
        state_.CurItem = 1;
    }
    (new frmAddItem(services_, *this))->show();
}

void frmSettlement::cmdClip_Click()
{
    {
        // The inner block ends the hourglass before the message below waits for an answer.
        Hourglass hourglass(*this);
        txtClipboard->clear();
        const std::string text = ShopListText(*state_.map, SettlementNumber());
        txtClipboard->setPlainText(Latin1(text));
        services_.clipboard.SetText(text);
    }
    prompts_.Message(ShopListCopiedMessage);
}

void frmSettlement::ExitSet_Click() { close(); }

void frmSettlement::mnuExit_Click() { close(); }

// ----- travel ---------------------------------------------------------------------------------

void frmSettlement::mnuTravelTo_Click() { TravelWith(false); }

void frmSettlement::mnuTravelFrom_Click() { TravelWith(true); }

void frmSettlement::TravelWith(bool from)
{
    const MapData& map = *state_.map;
    const int n = SettlementNumber();
    // An unused or missing settlement leaves nothing to put in the finder's boxes, so the editor
    // stays open as its owner. With a usable one, the finder gets the editor's own owner, because
    // the editor is about to close.
    if (n == 0 || map.SettUsed(n) != 1) {
        // No settlement to hand over: the route finder opens over the editor, which waits for it.
        (new frmRouteFinder(services_, *this))->show();
        return;
    }
    // The route finder takes over the main window before the editor lets go of it.
    auto* finder = new frmRouteFinder(services_, Owner());
    finder->show();
    (from ? finder->cmbFrom : finder->cmbTo)->setCurrentText(Latin1(SettlementLabel(map.SettlementName(x_, y_), n)));
    // Must be set before close(), since Form_Unload reads it to skip its storing and its number
    // check.
    state_.TravelFlag = 1;
    close();
}

// ----- closing --------------------------------------------------------------------------------

void frmSettlement::Form_Unload()
{
    if (state_.TravelFlag == 1) {
        // Cleared at once, so the flag covers a single closing and the next editor to close runs
        // the steps below.
        state_.TravelFlag = 0;
        return;
    }
    // Beyond the records the boxes show the stored name and note, and typing has stored every
    // change to them: storing them again could only alter what nobody typed.
    if (!beyondTheRecords_) {
        MapData& map = *state_.map;
        // Typing has already stored its changes. This pass matters for a box nobody typed in,
        // whose text Form_Load had trimmed or, on a sector without a number, set to "Unknown".
        StoreMapValue(state_, map.SettlementName(x_, y_), Bytes(SetName->text()));
        StoreMapValue(state_, map.SectorNote(x_, y_), BoxText(*SetNotes));
    }
    // The closing check ignores resetBox, as the box is going away; only a message is still of
    // use.
    const NumberCheck check = CheckSettlementNumber(state_, x_, y_, Bytes(SetNum->text()), NumberCheckTime::Closing);
    if (!check.message.empty())
        prompts_.Message(check.message);
}

bool frmSettlement::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
        ExitSet_Click();
        // Returning true keeps the key from the control, so one press closes the window and does
        // nothing else.
        return true;
    }
    // Leaving the number box for another control checks the number; the focus going to a
    // message box, a menu or another window does not, nor does the editor closing.
    if (watched == SetNum && event->type() == QEvent::FocusOut && !Closing()) {
        // Tab and a mouse click come as TabFocusReason and MouseFocusReason, so both lead to the
        // check. The event still goes on to the base class below, and the box finishes its own
        // handling of the lost focus.
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
            SetNum_LostFocus();
    }
    return ToolWindow::eventFilter(watched, event);
}

} // namespace orrelwick
