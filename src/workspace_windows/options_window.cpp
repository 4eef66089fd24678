/*
 * Shows the program's options as check boxes and carries them to and from the shared state. The
 * constructor builds two tab pages through SwitchPage and AddSwitch, connects the handlers and
 * then fills the boxes from state_.options. Nothing goes back to the state until OK, which sets
 * the fields, writes the options file and closes even when the write fails. Cancel only closes.
 * Both ways out end in a redraw of the main view.
 */
#include "workspace_windows/options_window.h"

#include "model/options_file.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace orrelwick {

namespace {

// A switch is a caption-less check box with its name in a label beside it; a click on the
// label does nothing.
QCheckBox* AddSwitch(QGridLayout* grid, int row, QLabel*& label, const char* text)
{
    // Neither widget gets a parent here: adding them to the grid hands them to the page it lays
    // out, so the grid must already belong to a page.
    auto* box = new QCheckBox;
    label = new QLabel(QString::fromLatin1(text));
    grid->addWidget(box, row, 0);
    grid->addWidget(label, row, 1);
    return box;
}

// Hands back both the page and its grid, which the page owns. The label column takes the spare
// width, so the boxes stay narrow at the left.
QWidget* SwitchPage(QGridLayout*& grid)
{
    auto* page = new QWidget;
    grid = new QGridLayout(page);
    grid->setColumnStretch(1, 1);
    return page;
}

std::uint8_t Flag(const QCheckBox* box) { return box->isChecked() ? 1 : 0; }

} // namespace

void TellIfOptionsNotSaved(Prompts& prompts, const AppState& state, const FileFailure& failure)
{
    if (!failure)
        return;
    // The failure text is read only after the test above has shown that there is one.
    prompts.Message("The options could not be saved to " + OptionsFilePath(state) + ": " + *failure
                        + "\r\nChanges to them last only until the program ends.",
                    Buttons::Ok, Icon::Exclamation);
}

frmOptions::frmOptions(WindowServices& services, QWidget& owner) : ToolWindow(services, owner, "Orrelwick Options")
{
    SSTab1 = new QTabWidget;
    QGridLayout* general = nullptr;
    SSTab1->addTab(SwitchPage(general), QStringLiteral("General"));
    chkLockLoad = AddSwitch(general, 0, Label1, "Lock maps upon loading");
    chkLoadOnLoad = AddSwitch(general, 1, Label7, "Load last map on program start");
    chkGraphs = AddSwitch(general, 2, Label6, "Dungeon/Special sector graphics");
    // The empty row below the last switch takes the spare height and keeps the switches together
    // at the top.
    general->setRowStretch(3, 1);

    QGridLayout* import = nullptr;
    SSTab1->addTab(SwitchPage(import), QStringLiteral("HTML Import"));
    chkImportMap = AddSwitch(import, 0, Label2, "Import Map Data");
    chkImportShop = AddSwitch(import, 1, Label3, "Import Settlement Data");
    chkImportHide = AddSwitch(import, 2, Label4, "Import Hide Prices");
    chkImportDungeon = AddSwitch(import, 3, Label5, "Import Dungeon Locations");
    import->setRowStretch(4, 1);

    cmdOK = new QPushButton(QStringLiteral("OK"));
    cmdCancel = new QPushButton(QStringLiteral("Cancel"));
    // Neither button answers Enter or Esc.
    cmdOK->setAutoDefault(false);
    cmdCancel->setAutoDefault(false);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(SSTab1);
    layout->addLayout(buttons);

    connect(chkImportShop, &QCheckBox::clicked, this, &frmOptions::chkImportShop_Click);
    connect(cmdOK, &QPushButton::clicked, this, &frmOptions::cmdOK_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmOptions::cmdCancel_Click);

    // Runs last because it sets boxes that must exist by then.
    Form_Load();
}

void frmOptions::Form_Load()
{
    HoldOwner();
    const Options& o = state_.options;
    // Only the value 1 ticks this box, while the other switches take any nonzero value: a stored 2
    // would show as off here but as on below.
    chkLockLoad->setChecked(o.LockOnLoad == 1);
    chkLoadOnLoad->setChecked(o.LoadLastMap != 0);
    chkGraphs->setChecked(o.ExtraGraphics != 0);
    chkImportMap->setChecked(o.ImportMap != 0);
    chkImportShop->setChecked(o.ImportShops != 0);
    chkImportHide->setChecked(o.ImportHides != 0);
    chkImportDungeon->setChecked(o.ImportDungeons != 0);
    // setChecked does not emit clicked, so the handler is called directly to bring the Hide Prices
    // box in line with the value just loaded.
    chkImportShop_Click();
    SSTab1->setCurrentIndex(0);
}

// Disabling leaves the check mark as it is, so it is back in use when settlement import is ticked
// again.
void frmOptions::chkImportShop_Click() { chkImportHide->setEnabled(chkImportShop->isChecked()); }

void frmOptions::cmdOK_Click()
{
    // A reference, so each assignment below changes the running program's options at once.
    Options& o = state_.options;
    o.LockOnLoad = Flag(chkLockLoad);
    o.ImportShops = Flag(chkImportShop);
    o.ImportMap = Flag(chkImportMap);
    o.ImportHides = Flag(chkImportHide);  // counts with its check mark also while greyed out
    o.ImportDungeons = Flag(chkImportDungeon);
    o.ExtraGraphics = Flag(chkGraphs);
    o.LoadLastMap = Flag(chkLoadOnLoad);
    // WriteOptions is given the state, so the fields must be set before this call.
    TellIfOptionsNotSaved(prompts_, state_, WriteOptions(state_));
    close();
}

// The boxes hold the only copy of the edits, so closing is enough to drop them.
void frmOptions::cmdCancel_Click() { close(); }

// Every way of closing: the view shows a changed icon setting at once.
void frmOptions::Form_Unload() { services_.view.RedrawView(); }

} // namespace orrelwick
