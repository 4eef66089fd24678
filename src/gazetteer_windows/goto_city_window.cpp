/*
 * Looks up a settlement by number or by name and centres the map view on it. Typing in one box
 * fills the other through the change handlers, and NumberMode says which box leads, so that the
 * filled box does not write back. The event filter supplies what the signals connected here do
 * not: focus changes, which set NumberMode, and the Enter and Esc keys. Enter and the Go button
 * both end in Go, which reads the number box.
 */
#include "gazetteer_windows/goto_city_window.h"

#include "gazetteer/settlement_search.h"
#include "platform/any_length.h"
#include "platform/qt_text.h"

#include <QFocusEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace orrelwick {

namespace {

// The ASCII codes of carriage return and escape. The key handlers take these codes, and
// eventFilter translates from Qt's key values.
constexpr int KeyEnter = 13;
constexpr int KeyEscape = 27;

} // namespace

frmGotoCity::frmGotoCity(WindowServices& services, QWidget& owner) : ToolWindow(services, owner, "Goto City...")
{
    Label2 = new QLabel(QStringLiteral("Number:"));
    txtNumber = new QLineEdit;
    Label1 = new QLabel(QStringLiteral("Name:"));
    txtName = new QLineEdit;
    txtName->setMinimumWidth(220);
    HoldAnyLength(*txtNumber);
    HoldAnyLength(*txtName);
    Command1 = new QPushButton(QStringLiteral("Go"));
    Command2 = new QPushButton(QStringLiteral("Cancel"));

    auto* layout = new QGridLayout(this);
    layout->addWidget(Label2, 0, 0);
    layout->addWidget(txtNumber, 0, 1);
    layout->addWidget(Label1, 1, 0);
    layout->addWidget(txtName, 1, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(Command1);
    buttons->addWidget(Command2);
    layout->addLayout(buttons, 2, 0, 1, 2);
    setTabOrder(txtNumber, txtName);
    setTabOrder(txtName, Command1);
    setTabOrder(Command1, Command2);

    txtNumber->installEventFilter(this);
    txtName->installEventFilter(this);
    connect(txtName, &QLineEdit::textChanged, this, &frmGotoCity::txtName_Change);
    connect(txtNumber, &QLineEdit::textChanged, this, &frmGotoCity::txtNumber_Change);
    connect(Command1, &QPushButton::clicked, this, &frmGotoCity::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &frmGotoCity::Command2_Click);
    Form_Load();
}

void frmGotoCity::Form_Load()
{
    HoldOwner();
    // Set directly, so the number box leads from the start without depending on a focus event.
    NumberMode = 1;
    txtNumber->setFocus();
}

void frmGotoCity::txtName_GotFocus() { NumberMode = 0; }

void frmGotoCity::txtNumber_GotFocus() { NumberMode = 1; }

void frmGotoCity::txtName_Change()
{
    // Stops the echo. When the user types 12, txtNumber_Change fills the name box and so calls
    // this handler; without the return, the name search could replace 12 with the first settlement
    // matching that name.
    if (NumberMode != 0)
        return;
    // When nothing matches, the number box keeps what it showed.
    if (const std::optional<int> n = FirstSettlementNamed(*state_.map, Bytes(txtName->text())))
        txtNumber->setText(QString::number(*n));
}

void frmGotoCity::txtNumber_Change()
{
    // The same guard the other way round: a number found from a half-typed name must not put the
    // full name into the box under the user's cursor.
    if (NumberMode != 1)
        return;
    txtName->setText(Latin1(NameOfTypedNumber(*state_.map, Bytes(txtNumber->text()))));
}

// Qt sends FocusOut to the old box before FocusIn to the new one, so on leaving for the name box
// NumberMode is still 1 here and txtName_Change ignores this setText.
void frmGotoCity::txtNumber_LostFocus()
{
    // The name of the number left in the box, without emptying a name that no number gives.
    if (SettlementNumberTyped(Bytes(txtNumber->text())))
        txtName->setText(Latin1(NameOfTypedNumber(*state_.map, Bytes(txtNumber->text()))));
}

void frmGotoCity::txtName_KeyPress(int KeyAscii) { KeyPressed(KeyAscii); }

void frmGotoCity::txtNumber_KeyPress(int KeyAscii) { KeyPressed(KeyAscii); }

void frmGotoCity::KeyPressed(int KeyAscii)
{
    if (KeyAscii == KeyEnter) {
        // Enter needs a name; the Go button closes in any case.
        if (!txtName->text().isEmpty()) {
            Go();
            close();
        }
    } else if (KeyAscii == KeyEscape) {
        close();
    }
}

void frmGotoCity::Command1_Click()
{
    if (!txtName->text().isEmpty())
        Go();
    close();
}

void frmGotoCity::Command2_Click() { close(); }

// Reads the number even when the user typed a name, because a matching name has already put its
// number in that box.
void frmGotoCity::Go()
{
    // A number that names no settlement in use on the map leaves the view where it is.
    if (const std::optional<Sector> target = TypedNumberTarget(*state_.map, Bytes(txtNumber->text())))
        services_.view.CentreViewOnSector(target->x, target->y);
}

bool frmGotoCity::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != txtNumber && watched != txtName)
        return ToolWindow::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::FocusIn:
    case QEvent::FocusOut: {
        // Switching to another program and back moves no focus within the dialog.
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        // Leaving the switch passes the event on to the base class, with NumberMode and both boxes
        // untouched.
        if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason)
            break;
        if (event->type() == QEvent::FocusIn)
            watched == txtName ? txtName_GotFocus() : txtNumber_GotFocus();
        else if (watched == txtNumber)
            txtNumber_LostFocus();
        break;
    }
    case QEvent::KeyPress: {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // Return on the main keys and Enter on the keypad both become 13, Esc becomes 27, and
        // other keys give 0 and reach the box as usual.
        const int ascii = key == Qt::Key_Return || key == Qt::Key_Enter ? KeyEnter : key == Qt::Key_Escape ? KeyEscape : 0;
        if (ascii != 0) {
            watched == txtName ? txtName_KeyPress(ascii) : txtNumber_KeyPress(ascii);
            // True ends the event here, so the box does not handle the key as well.
            return true;
        }
        break;
    }
    default: break;
    }
    return ToolWindow::eventFilter(watched, event);
}

} // namespace orrelwick
