/*
 * Builds two small input dialogs over the settlement editor and writes what is typed into the map.
 * Each constructor lays out its boxes, connects the buttons and ends with Form_Load, which copies
 * the current shop, and for items the slot, into members; OK for an item writes to exactly that
 * place, while OK for a shop uses it as the starting point for checking the typed number. The
 * settlement number is not kept but asked of the editor each time. After storing, OK marks the map
 * modified and has the editor refill what it shows before the dialog closes.
 */
#include "gazetteer_windows/shop_dialogs_window.h"
#include "platform/any_length.h"
#include "platform/qt_text.h"

#include "gazetteer/settlement_editing.h"
#include "gazetteer_windows/settlement_window.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <initializer_list>

namespace orrelwick {

namespace {

// Enter and Esc going down in one of the dialog's text boxes store or cancel; the buttons answer
// neither. True when the key was one of them.
template <typename Ok, typename Cancel>
bool AnswerEnterAndEsc(QEvent* event, Ok&& ok, Cancel&& cancel)
{
    if (event->type() != QEvent::KeyPress)
        return false;
    // The cast holds only because the test above let nothing but key presses through. Returning
    // true also keeps the key from the text box.
    switch (static_cast<QKeyEvent*>(event)->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter: ok(); return true;
    case Qt::Key_Escape: cancel(); return true;
    default: return false;
    }
}

// Labels above their boxes in one row, the two buttons in a row below, left to right.
void LayOut(QWidget& dialog, std::initializer_list<std::pair<QLabel*, QLineEdit*>> fields, QPushButton* ok,
            QPushButton* cancel)
{
    // The widgets were created without a parent; the layout hands them to the dialog, which then
    // deletes them with itself.
    auto* grid = new QGridLayout(&dialog);
    int column = 0;
    for (const auto& [label, box] : fields) {
        grid->addWidget(label, 0, column);
        grid->addWidget(box, 1, column);
        // Key presses in the boxes reach the dialog's eventFilter only through this call.
        box->installEventFilter(&dialog);
        HoldAnyLength(*box);
        ++column;
    }
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    buttons->addStretch(1);
    // By now column equals the number of fields, so the button row spans the whole grid: 2 columns
    // for a shop, 3 for an item.
    grid->addLayout(buttons, 2, 0, 1, column);
    for (QPushButton* button : {ok, cancel}) {
        button->setAutoDefault(false);
        button->setDefault(false);
    }
    // Tab order is set pair by pair, with previous carrying the last box on to OK, so the list
    // needs at least one field.
    QWidget* previous = nullptr;
    for (const auto& field : fields) {
        if (previous)
            QWidget::setTabOrder(previous, field.second);
        previous = field.second;
    }
    QWidget::setTabOrder(previous, ok);
    QWidget::setTabOrder(ok, cancel);
}

QLabel* Caption(const char* text) { return new QLabel(QString::fromLatin1(text)); }

} // namespace

// ----- Add Shop -------------------------------------------------------------------------------

frmAddShop::frmAddShop(WindowServices& services, frmSettlement& editor)
    : ToolWindow(services, editor, "Add Shop"), editor_(editor)
{
    setWindowFlag(Qt::CustomizeWindowHint);  // no minimize or maximize button
    Label1 = Caption("Number:");
    Label2 = Caption("Name:");
    txtNumber = new QLineEdit;
    txtNumber->setFixedWidth(60);
    txtName = new QLineEdit;
    txtName->setMinimumWidth(220);
    cmdOK = new QPushButton(QStringLiteral("OK"));
    cmdCancel = new QPushButton(QStringLiteral("Cancel"));
    LayOut(*this, {{Label1, txtNumber}, {Label2, txtName}}, cmdOK, cmdCancel);
    connect(cmdOK, &QPushButton::clicked, this, &frmAddShop::cmdOK_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmAddShop::cmdCancel_Click);
    Form_Load();
}

void frmAddShop::Form_Load()
{
    HoldOwner();
    shop_ = state_.CurShop;
    txtNumber->setText(QString::number(shop_));
    txtName->setText(Latin1(state_.map->ShopName(editor_.SettlementNumber(), shop_)));
    txtNumber->setFocus();
}

void frmAddShop::cmdOK_Click()
{
    const int n = editor_.SettlementNumber();
    // The choice depends on the shop the dialog opened on as well as the typed text. A refused
    // number puts the opening number back, and a declined replacement leaves the boxes as typed;
    // both keep the dialog open with nothing stored.
    const ShopNumberChoice choice = ChooseShopNumber(*state_.map, n, shop_, Bytes(txtNumber->text()));
    switch (choice.kind) {
    case ShopNumberChoice::OutOfRange:
        prompts_.Message(OutOfRangeMessage);
        txtNumber->setText(QString::number(shop_));
        return;
    case ShopNumberChoice::AskReplace:
        if (!AskSure(prompts_, ReplaceShopQuestion(choice.number)))
            return;
        break;
    case ShopNumberChoice::Take: break;
    }
    // The name goes under the chosen number: opened on shop 1 with 2 typed and accepted, shop 2
    // gets the name and shop 1 is not touched here.
    state_.map->ShopName(n, choice.number) = Bytes(txtName->text());
    editor_.FillShopList();
    // Must come before RefreshItemList, which shows the items of shop CurShop.
    state_.CurShop = static_cast<std::int16_t>(choice.number);
    MarkMapModified(state_);
    editor_.RefreshItemList();
    close();
}

void frmAddShop::cmdCancel_Click() { close(); }

bool frmAddShop::eventFilter(QObject* watched, QEvent* event)
{
    // Enter counts as answered even when OK refuses the number and the dialog stays open; other
    // events go on to the base class.
    return AnswerEnterAndEsc(event, [this] { cmdOK_Click(); }, [this] { cmdCancel_Click(); })
        || ToolWindow::eventFilter(watched, event);
}

// ----- Add Item -------------------------------------------------------------------------------

frmAddItem::frmAddItem(WindowServices& services, frmSettlement& editor)
    : ToolWindow(services, editor, "Add Item"), editor_(editor)
{
    setWindowFlag(Qt::CustomizeWindowHint);
    Label1 = Caption("Item name:");
    Label2 = Caption("Item number:");
    Label3 = Caption("Item cost:");
    txtItemName = new QLineEdit;
    txtItemName->setMinimumWidth(220);
    txtItemNumber = new QLineEdit;
    txtItemNumber->setFixedWidth(90);
    txtItemCost = new QLineEdit;
    txtItemCost->setFixedWidth(90);
    cmdOKButt = new QPushButton(QStringLiteral("OK"));
    cmdCancelButt = new QPushButton(QStringLiteral("Cancel"));
    LayOut(*this, {{Label1, txtItemName}, {Label2, txtItemNumber}, {Label3, txtItemCost}}, cmdOKButt, cmdCancelButt);
    connect(cmdOKButt, &QPushButton::clicked, this, &frmAddItem::cmdOKButt_Click);
    connect(cmdCancelButt, &QPushButton::clicked, this, &frmAddItem::cmdCancelButt_Click);
    Form_Load();
}

void frmAddItem::Form_Load()
{
    HoldOwner();
    shop_ = state_.CurShop;
    slot_ = state_.CurItem;
    // Const here, so filling the boxes can only read the map.
    const MapData& map = *state_.map;
    const int n = editor_.SettlementNumber();
    txtItemName->setText(Latin1(map.ItemName(n, shop_, slot_)));
    txtItemNumber->setText(Latin1(map.ItemNumber(n, shop_, slot_)));
    txtItemCost->setText(Latin1(map.ItemCost(n, shop_, slot_)));
    txtItemName->setFocus();
}

void frmAddItem::cmdOKButt_Click()
{
    MapData& map = *state_.map;
    const int n = editor_.SettlementNumber();
    // No check is made: number and cost are stored as text, just as typed, and an emptied box
    // stores an empty text.
    map.ItemName(n, shop_, slot_) = Bytes(txtItemName->text());
    map.ItemNumber(n, shop_, slot_) = Bytes(txtItemNumber->text());
    map.ItemCost(n, shop_, slot_) = Bytes(txtItemCost->text());
    MarkMapModified(state_);
    // This packs the item list, so slot_ should not be relied on for this item afterwards.
    editor_.RefreshItemList();
    close();
}

void frmAddItem::cmdCancelButt_Click() { close(); }

bool frmAddItem::eventFilter(QObject* watched, QEvent* event)
{
    return AnswerEnterAndEsc(event, [this] { cmdOKButt_Click(); }, [this] { cmdCancelButt_Click(); })
        || ToolWindow::eventFilter(watched, event);
}

} // namespace orrelwick
