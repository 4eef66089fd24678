// The main window itself: its controls and menus, the start-up, the graphics sets and the
// small helpers every command uses. Layout and scrolling are in main_window_layout.cpp, the
// drawing in main_window_drawing.cpp.
#include "workspace/main_window.h"

#include "model/options_file.h"
#include "model/text_rules.h"
#include "workspace/about_window.h"
#include "workspace/picture_box.h"
#include "workspace/tile_atlas.h"

#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QCloseEvent>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTimer>
#include <QToolButton>

namespace orrelwick {

namespace {

// Each byte becomes the character with the same code, so no text can fail to convert, and the
// explicit length carries zero bytes inside the string along.
QString latin1(const std::string& text) { return QString::fromLatin1(text.data(), static_cast<int>(text.size())); }

// The parent frame owns the button. The fixed 32 pixel size matters to the toolbar loop in
// buildControls, which places the buttons 34 pixels apart and so leaves a gap of 2.
QToolButton* pictureButton(QWidget* parent, const char* toolTip, bool checkable)
{
    auto* button = new QToolButton(parent);
    button->setToolTip(QString::fromLatin1(toolTip));
    button->setCheckable(checkable);
    button->setAutoRaise(false);
    button->setIconSize(QSize(24, 24));
    button->setFixedSize(32, 32);
    return button;
}

// Read-only stops typing but not setText, so handlers can still fill the box, and its text can be
// selected and copied, which a plain label would not offer by default.
QLineEdit* readOutBox(QWidget* parent)
{
    auto* box = new QLineEdit(parent);
    box->setReadOnly(true);
    return box;
}

void setPicture(QToolButton* button, const QImage& picture)
{
    if (!picture.isNull())
        button->setIcon(QIcon(QPixmap::fromImage(picture)));
}

// A menu item whose handler decides its check mark: Qt toggles a checkable item before the
// handler runs, so the toggle is undone first and the handler sees the mark as it was.
template <typename Handler>
void connectMenuItem(QAction* item, frmMain* window, Handler handler)
{
    // The window is the context object, so the connection ends with it and the lambda cannot call
    // a handler on a deleted window. The lambda leaves out the checked argument of the signal; it
    // reads the mark from the item itself.
    QObject::connect(item, &QAction::triggered, window, [item, window, handler] {
        // An item that was checked arrives here unchecked and is set back to checked. setChecked
        // sends toggled but not triggered, so undoing the toggle does not start the handler a
        // second time.
        if (item->isCheckable())
            item->setChecked(!item->isChecked());
        (window->*handler)();
    });
}

// The folders of the graphics sets, in the order the start-up looks for them.
struct GraphicsSetFolder {
    const char* folder;
    QAction* frmMain::*item;
};
const GraphicsSetFolder graphicsSets[] = {
    {"vrx_set1", &frmMain::mnuGraphicsVRX1},
    {"vrx_set2", &frmMain::mnuGraphicsVRX2},
    {"vorneor_set", &frmMain::mnuGraphicsVorneor},
    {"pelko_set", &frmMain::mnuGraphicsPelko},
};

} // namespace

// The state, prompts, pump and clipboard are held by reference and must outlive the window.
// Form_Load is not called from here, so whoever makes the window has to account for it.
frmMain::frmMain(AppState& state, Prompts& prompts, EventPump& pump, Clipboard& clipboard, QWidget* parent)
    : QMainWindow(parent), state_(state), prompts_(prompts), pump_(pump), clipboard_(clipboard),
      atlas_(std::make_unique<frmGraphics>())
{
    setWindowTitle(QStringLiteral("Orrelwick"));
    // Menus and controls must both exist before connectHandlers, which uses their pointers as
    // signal senders.
    buildMenus();
    buildControls();
    connectHandlers();

    // The start-up timer ticks once, shortly after the window is made.
    Timer1 = new QTimer(this);
    // The interval is in milliseconds. A QTimer repeats unless told otherwise, so it is
    // Timer1_Timer that makes this a single tick; the tick needs a running event loop and so
    // cannot come while the constructor is at work.
    Timer1->setInterval(200);
    connect(Timer1, &QTimer::timeout, this, &frmMain::Timer1_Timer);
    Timer1->start();
}

// Defined here because deleting the atlas through its unique_ptr needs the complete type
// frmGraphics, which tile_atlas.h supplies to this file.
frmMain::~frmMain() = default;

// Only creates the items and their first state; what they do is attached in connectHandlers. An
// item added here without a line there shows up in the menu but does nothing when chosen. The
// menus own their actions, so the members are plain pointers that are never deleted by hand.
void frmMain::buildMenus()
{
    // An ampersand in a caption marks the next letter as the access key, so two items of one menu
    // should not mark the same letter.
    auto item = [](QMenu* menu, const char* caption) {
        QAction* action = menu->addAction(QString::fromLatin1(caption));
        return action;
    };
    auto separator = [](QMenu* menu) { return menu->addSeparator(); };

    mnuFile = menuBar()->addMenu(QStringLiteral("File"));
    mnuFileNew = item(mnuFile, "&New");
    mnuFileImport = item(mnuFile, "&Import HTML");
    mnuFileBatch = item(mnuFile, "&Batch Import HTML");
    mnuFileVorneor = item(mnuFile, "Import &VorneOR");
    mnuFileSep1 = separator(mnuFile);
    mnuFileOpen = item(mnuFile, "&Open");
    mnuFileSave = item(mnuFile, "&Save");
    mnuFileSaveAs = item(mnuFile, "Save &As");
    mnuFileMerge = item(mnuFile, "&Merge Map");
    mnuFileSep2 = separator(mnuFile);
    mnuFileOptions = item(mnuFile, "O&ptions");
    mnuFileExit = item(mnuFile, "E&xit");

    mnuEdit = menuBar()->addMenu(QStringLiteral("Edit"));
    mnuEditGame = item(mnuEdit, "&Game Number");
    mnuEditLock = item(mnuEdit, "&Lock Map");
    mnuEditWater = item(mnuEdit, "&Unknowns to Water");
    mnuEditSep1 = separator(mnuEdit);
    mnuArabians = item(mnuEdit, "Use &Arabians");
    mnuMules = item(mnuEdit, "Use &Mules");
    mnuDrafts = item(mnuEdit, "Use &Drafts");
    mnuFlying = item(mnuEdit, "Use &Flying");
    mnuEditSep2 = separator(mnuEdit);
    mnuEditMovement = item(mnuEdit, "Movement &Counter");
    // connectMenuItem looks at isCheckable on every click, so an item made checkable here gets its
    // toggle undone and its handler must set the mark itself. No QActionGroup ties the four mounts
    // together: Qt does not uncheck one when another is checked.
    for (QAction* checked : {mnuEditLock, mnuArabians, mnuMules, mnuDrafts, mnuFlying, mnuEditMovement})
        checked->setCheckable(true);
    // No handler is connected yet, and setChecked would not send triggered anyway, so this sets
    // the mark without running mnuArabians_Click.
    mnuArabians->setChecked(true);

    mnuView = menuBar()->addMenu(QStringLiteral("View"));
    mnuGotoCity = item(mnuView, "Goto &City");
    mnuViewNote = item(mnuView, "Goto &Note");
    mnuViewGoto = item(mnuView, "&Goto X Y");

    mnuInformation = menuBar()->addMenu(QStringLiteral("Information"));
    mnuInformationPercent = item(mnuInformation, "&Map Statistics");
    mnuInformationObjects = item(mnuInformation, "&Objects Database");
    mnuInformationNotes = item(mnuInformation, "&Notes Database");
    mnuInfoSett = item(mnuInformation, "&Settlement Database");
    mnuInfoDungeon = item(mnuInformation, "&Dungeon Database");
    mnuInformationLine = separator(mnuInformation);
    mnuInformationTravel = item(mnuInformation, "&Travel Agency");

    mnuGraphics = menuBar()->addMenu(QStringLiteral("Graphics"));
    mnuGraphicsVorneor = item(mnuGraphics, "VorneOR set");
    mnuGraphicsPelko = item(mnuGraphics, "Pelkoworld set");
    mnuGraphicsVRX1 = item(mnuGraphics, "VRX set 1");
    mnuGraphicsVRX2 = item(mnuGraphics, "VRX set 2");
    mnuGraphicsLine = separator(mnuGraphics);
    mnuGraphicsCustom = item(mnuGraphics, "Custom Set");
    mnuGraphicsCustom->setEnabled(false);

    mnuHelp = menuBar()->addMenu(QStringLiteral("Help"));
    mnuHelpAbout = item(mnuHelp, "&About Orrelwick");
}

// Every control has the central widget or one of its frames as parent and is deleted with it. Only
// the toolbar and the brush strip get their geometry here. A frame has to be created before the
// controls that are placed inside it.
void frmMain::buildControls()
{
    auto* central = new QWidget(this);
    // Without tracking, a widget gets move events only while a button is held. Children do not
    // inherit the setting, so it is repeated for the window, the frames and the status line. The
    // event filter shows this window the events of these widgets before they handle them.
    central->setMouseTracking(true);
    central->installEventFilter(this);
    setCentralWidget(central);
    setMouseTracking(true);

    Line1 = new QFrame(central);
    Line1->setFrameShape(QFrame::HLine);
    Line1->setFrameShadow(QFrame::Sunken);

    // Toolbar.
    Frame5 = new QFrame(central);
    cmdNew = pictureButton(Frame5, "New Map", false);
    cmdLoad = pictureButton(Frame5, "Load Map", false);
    cmdSave = pictureButton(Frame5, "Save Map", false);
    chkLocked = pictureButton(Frame5, "Map Lock", true);
    chkMovement = pictureButton(Frame5, "Movement point counter", true);
    chkHorses = pictureButton(Frame5, "Enable Horse Counter", true);
    cmdMPCommandClipboard = pictureButton(Frame5, "Copy MP \"M\" command(s) to clipboard for pasting", false);
    cmdGotoxy = pictureButton(Frame5, "Go to co-ords", false);
    cmdGotoNote = pictureButton(Frame5, "Go to note", false);
    cmdGotoSettle = pictureButton(Frame5, "Go to settlement", false);
    // The two buttons that keep the pictures they were designed with.
    chkHorses->setText(QStringLiteral("H"));
    cmdMPCommandClipboard->setText(QStringLiteral("M"));
    // The first button stands at 2 and each next one 34 further. Ten buttons leave x at 342, so
    // the frame becomes 344 wide and the last button, from 308 to 340, fits in it. Another button
    // in the list widens the frame by itself.
    int x = 2;
    for (QToolButton* button : {cmdNew, cmdLoad, cmdSave, chkLocked, chkMovement, chkHorses, cmdMPCommandClipboard,
                                cmdGotoxy, cmdGotoNote, cmdGotoSettle}) {
        button->move(x, 2);
        x += 34;
    }
    Frame5->setGeometry(2, 2, x + 2, 36);

    // Brush strip.
    Frame3 = new QFrame(central);
    auto* brushes = new QButtonGroup(this);
    // Checking one brush unchecks the one before, and a click on the checked brush cannot uncheck
    // it, so once one is checked there is always a brush selected.
    brushes->setExclusive(true);
    for (int index = 0; index < MaxTerrain; ++index) {
        auto* button = new QToolButton(Frame3);
        button->setCheckable(true);
        // Button indexes start at 0 but terrain codes at 1: button 0 carries the name of terrain
        // 1, and the last button that of terrain MaxTerrain. The group id and the index given to
        // iconselect_Click are the button index, not the terrain code.
        button->setToolTip(QString::fromLatin1(TerrainName[index + 1]));
        button->setIconSize(QSize(32, 32));
        button->setFixedSize(38, 38);
        button->move(2 + index * 38, 2);
        brushes->addButton(button, index);
        iconselect[index] = button;
    }
    // Selects the first brush without running iconselect_Click, which is connected to clicked;
    // setChecked sends only toggled.
    iconselect[0]->setChecked(true);
    Frame3->setGeometry(2, 40, 4 + MaxTerrain * 38, 42);

    txtStatus = new QLabel(central);
    txtStatus->setMouseTracking(true);
    txtStatus->installEventFilter(this);

    // Sector view.
    Picture1 = new PictureBox(central);
    Picture1->setBackColor(Qt::black);
    vscroll = new QScrollBar(Qt::Vertical, central);
    hscroll = new QScrollBar(Qt::Horizontal, central);
    for (QScrollBar* bar : {vscroll, hscroll}) {
        bar->setMinimum(0);
        // The bars count in sectors, as SetScrollBars gives them ViewLeft and ViewTop, so one
        // arrow click moves the view by two columns or rows.
        bar->setSingleStep(2);
        bar->setTracking(false);  // the view moves when the thumb is released
        // A QScrollBar takes no keyboard focus by default; with this policy both a click and the
        // Tab key give it focus.
        bar->setFocusPolicy(Qt::StrongFocus);
        bar->installEventFilter(this);
    }

    // Read-out panel.
    Frame2 = new QFrame(central);
    Frame2->setFrameShape(QFrame::StyledPanel);
    // The whole read-out sits in this inner frame, so the minimap, captions and boxes can be moved
    // together by moving Frame4 inside Frame2.
    Frame4 = new QFrame(Frame2);
    MiniMap = new PictureBox(Frame4);
    MiniMap->setBackColor(Qt::black);
    // Reads Frame4 through the window at each call, so it may be used only after Frame4 has been
    // made.
    auto label = [this](const char* text) {
        auto* caption = new QLabel(QString::fromLatin1(text), Frame4);
        return caption;
    };
    Label1 = label("Co-odinates:");
    Xbox = readOutBox(Frame4);
    Ybox = readOutBox(Frame4);
    Label2 = label("Terrain:");
    terbox = readOutBox(Frame4);
    Label3 = label("M.P:");
    mpbox = readOutBox(Frame4);
    Label4 = label("M.P Counter:");
    mpcbox = readOutBox(Frame4);
    txtTotalMPs = readOutBox(Frame4);
    Label5 = label("Notes:");
    txtNoteBox = new QPlainTextEdit(Frame4);
    txtNoteBox->setReadOnly(true);
    Label6 = label("Settlement:");
    citybox = readOutBox(Frame4);
    Label8 = label("City State:");
    txtCityState = readOutBox(Frame4);
    Label7 = label("Number:");
    citynumbox = readOutBox(Frame4);

    for (QFrame* frame : {Frame2, Frame3, Frame4, Frame5}) {
        frame->setMouseTracking(true);
        frame->installEventFilter(this);
    }

    // Hidden controls.
    txtClipboard = new QPlainTextEdit(central);
    // A child hidden explicitly stays hidden when its parent is shown; without this call it would
    // appear together with the window.
    txtClipboard->setVisible(false);
    Frame1 = new QFrame(central);
    Frame1->setVisible(false);

    // Wide enough for both strips at the top: with 18 terrains the brush strip is 4 + 18 * 38 =
    // 688 pixels wide and ends at 690.
    setMinimumSize(940, 660);
}

// Must run exactly once, since a second run would connect everything twice and each click would
// then call its handler two times. The choice of signal decides whether changes made by code
// count: clicked and triggered leave setChecked out, toggled and valueChanged do not.
void frmMain::connectHandlers()
{
    connect(cmdNew, &QToolButton::clicked, this, &frmMain::cmdNew_Click);
    connect(cmdLoad, &QToolButton::clicked, this, &frmMain::cmdLoad_Click);
    connect(cmdSave, &QToolButton::clicked, this, &frmMain::cmdSave_Click);
    // Check boxes answer every change of their state, also one made by code.
    connect(chkLocked, &QToolButton::toggled, this, &frmMain::chkLocked_Click);
    // toggled is sent only when the state really changes, so setting a box to the value it already
    // has starts nothing. That is what lets a handler set a matching box or menu item without an
    // endless exchange.
    connect(chkMovement, &QToolButton::toggled, this, &frmMain::chkMovement_Click);
    connect(chkHorses, &QToolButton::toggled, this, &frmMain::chkHorses_Click);
    connect(cmdMPCommandClipboard, &QToolButton::clicked, this, &frmMain::cmdMPCommandClipboard_Click);
    connect(cmdGotoxy, &QToolButton::clicked, this, &frmMain::cmdGotoxy_Click);
    connect(cmdGotoNote, &QToolButton::clicked, this, &frmMain::cmdGotoNote_Click);
    connect(cmdGotoSettle, &QToolButton::clicked, this, &frmMain::cmdGotoSettle_Click);
    for (int index = 0; index < MaxTerrain; ++index)
        connect(iconselect[index], &QToolButton::clicked, this, [this, index] { iconselect_Click(index); });

    connect(Picture1, &PictureBox::mouseDown, this, &frmMain::Picture1_MouseDown);
    connect(Picture1, &PictureBox::clicked, this, &frmMain::Picture1_Click);
    // The cross is set on the window, and children without a cursor of their own show it too, so
    // it remains until some other handler sets the pointer again.
    connect(Picture1, &PictureBox::mouseMove, this, [this](int button, int shift, double x, double y) {
        setCursor(Qt::CrossCursor);
        Picture1_MouseMove(button, shift, x, y);
    });
    connect(MiniMap, &PictureBox::mouseDown, this, &frmMain::MiniMap_MouseDown);
    connect(MiniMap, &PictureBox::mouseMove, this, &frmMain::MiniMap_MouseMove);
    // valueChanged is also sent when code moves a bar, which is why SetScrollBars raises
    // SuppressScrollEvents around its own calls.
    connect(hscroll, &QScrollBar::valueChanged, this, &frmMain::hscroll_Change);
    connect(vscroll, &QScrollBar::valueChanged, this, &frmMain::vscroll_Change);

    connectMenuItem(mnuFileNew, this, &frmMain::mnuFileNew_Click);
    connectMenuItem(mnuFileImport, this, &frmMain::mnuFileImport_Click);
    connectMenuItem(mnuFileBatch, this, &frmMain::mnuFileBatch_Click);
    connectMenuItem(mnuFileVorneor, this, &frmMain::mnuFileVorneor_Click);
    connectMenuItem(mnuFileOpen, this, &frmMain::mnuFileOpen_Click);
    connectMenuItem(mnuFileSave, this, &frmMain::mnuFileSave_Click);
    connectMenuItem(mnuFileSaveAs, this, &frmMain::mnuFileSaveAs_Click);
    connectMenuItem(mnuFileMerge, this, &frmMain::mnuFileMerge_Click);
    connectMenuItem(mnuFileOptions, this, &frmMain::mnuFileOptions_Click);
    connectMenuItem(mnuFileExit, this, &frmMain::mnuFileExit_Click);
    connectMenuItem(mnuEditGame, this, &frmMain::mnuEditGame_Click);
    connectMenuItem(mnuEditLock, this, &frmMain::mnuEditLock_Click);
    connectMenuItem(mnuEditWater, this, &frmMain::mnuEditWater_Click);
    connectMenuItem(mnuArabians, this, &frmMain::mnuArabians_Click);
    connectMenuItem(mnuMules, this, &frmMain::mnuMules_Click);
    connectMenuItem(mnuDrafts, this, &frmMain::mnuDrafts_Click);
    connectMenuItem(mnuFlying, this, &frmMain::mnuFlying_Click);
    connectMenuItem(mnuEditMovement, this, &frmMain::mnuEditMovement_Click);
    connectMenuItem(mnuGotoCity, this, &frmMain::mnuGotoCity_Click);
    connectMenuItem(mnuViewNote, this, &frmMain::mnuViewNote_Click);
    connectMenuItem(mnuViewGoto, this, &frmMain::mnuViewGoto_Click);
    connectMenuItem(mnuInformationPercent, this, &frmMain::mnuInformationPercent_Click);
    connectMenuItem(mnuInformationObjects, this, &frmMain::mnuInformationObjects_Click);
    connectMenuItem(mnuInformationNotes, this, &frmMain::mnuInformationNotes_Click);
    connectMenuItem(mnuInfoSett, this, &frmMain::mnuInfoSett_Click);
    connectMenuItem(mnuInfoDungeon, this, &frmMain::mnuInfoDungeon_Click);
    connectMenuItem(mnuInformationTravel, this, &frmMain::mnuInformationTravel_Click);
    connectMenuItem(mnuGraphicsVorneor, this, &frmMain::mnuGraphicsVorneor_Click);
    connectMenuItem(mnuGraphicsPelko, this, &frmMain::mnuGraphicsPelko_Click);
    connectMenuItem(mnuGraphicsVRX1, this, &frmMain::mnuGraphicsVRX1_Click);
    connectMenuItem(mnuGraphicsVRX2, this, &frmMain::mnuGraphicsVRX2_Click);
    connectMenuItem(mnuHelpAbout, this, &frmMain::mnuHelpAbout_Click);
}

// ----- start-up -----------------------------------------------------------------------------

std::string frmMain::graphicsPath(const std::string& name) const
{
    // AppPath is joined with a separator and so is expected without one at its end: "vrx_set1"
    // gives the folder vrx_set1 inside graphics under AppPath.
    return state_.AppPath + PathSeparator + "graphics" + PathSeparator + name;
}

bool frmMain::Form_Load()
{
    return true;
}

void frmMain::loadGraphicsSet() {}

void frmMain::switchGraphicsSet(const std::string& folder) {}

void frmMain::mnuGraphicsVorneor_Click() { switchGraphicsSet("vorneor_set"); }
void frmMain::mnuGraphicsPelko_Click() { switchGraphicsSet("pelko_set"); }
void frmMain::mnuGraphicsVRX1_Click() { switchGraphicsSet("vrx_set1"); }
void frmMain::mnuGraphicsVRX2_Click() { switchGraphicsSet("vrx_set2"); }

void frmMain::Timer1_Timer()
{
    Intro_Sound();
    // Ends the repeating timer after its first tick. Nothing in Intro_Sound runs the event loop,
    // so no second tick can get in before this line; start-up work that pumps events would need
    // the stop to come first.
    Timer1->stop();
}

void frmMain::Intro_Sound()
{
    ShowStatus("Please wait, initializing Orrelwick...");
    ClearStatus();
}

void frmMain::ShowAboutWindow() {}

void frmMain::CloseAboutWindow() {}

// ----- helpers ------------------------------------------------------------------------------

void frmMain::ShowStatus(const std::string& text)
{
    txtStatus->setText(latin1(text));
    // setText only schedules painting for the next turn of the event loop. Callers such as
    // BeginTurnImport go on with long work straight away, so the label is painted here and now.
    txtStatus->repaint();
}

void frmMain::ClearStatus()
{
    txtStatus->clear();
    txtStatus->repaint();
}

// Switching off sets the arrow, not the pointer that was there before, and calls are not counted:
// the first call with false ends the hourglass even if it was switched on twice.
void frmMain::SetHourglass(bool on) { setCursor(on ? Qt::WaitCursor : Qt::ArrowCursor); }

// Raises RedrawAllowed just for the call of Refresh_Map. The flag ends at 0 whatever it was
// before, so a caller that still needs it at 1 has to set it again.
void frmMain::RedrawView()
{
    state_.RedrawAllowed = 1;
    Refresh_Map();
    state_.RedrawAllowed = 0;
}

void frmMain::NewMap() {}

void frmMain::closeEvent(QCloseEvent* event)
{
    // Zero means the window may close, so a Form_Unload that leaves the value alone lets it go;
    // any other value keeps the window open. The Exit item calls close() and passes through here
    // as well, so both ways out ask the same question.
    int cancel = 0;
    Form_Unload(cancel);
    if (cancel)
        event->ignore();
    else
        event->accept();
}

} // namespace orrelwick
