// The main window itself: its controls and menus, the start-up, the graphics sets and the
// small helpers every command uses. Layout and scrolling are in main_window_layout.cpp, the
// drawing in main_window_drawing.cpp.
#include "workspace_windows/main_window.h"

#include "model/options_file.h"
#include "model/text_rules.h"
#include "platform/any_length.h"
#include "platform/busy_scope.h"
#include "platform/disabled_while_open.h"
#include "platform/form_unload.h"
#include "platform/multiline_text.h"
#include "platform/shown_at_once.h"
#include "workspace/failure_reason.h"
#include "workspace_windows/about_window.h"
#include "workspace_windows/options_window.h"
#include "workspace_windows/picture_box.h"
#include "workspace_windows/tile_atlas.h"
#include "workspace_windows/view_geometry.h"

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

#include <vector>

namespace orrelwick {

namespace {


QToolButton* PictureButton(QWidget* parent, const char* toolTip, bool checkable)
{
    auto* button = new QToolButton(parent);
    button->setToolTip(QString::fromLatin1(toolTip));
    button->setCheckable(checkable);
    button->setAutoRaise(false);
    button->setIconSize(QSize(16, 16));
    button->setFixedSize(28, 28);
    return button;
}

QLineEdit* ReadOutBox(QWidget* parent)
{
    auto* box = new QLineEdit(parent);
    box->setReadOnly(true);
    HoldAnyLength(*box);
    return box;
}

// A picture that could not be read leaves the button as it is, still usable and named by its tool
// tip.
void SetPicture(QToolButton* button, const QImage& picture)
{
    if (!picture.isNull())
        button->setIcon(QIcon(QPixmap::fromImage(picture)));
}

// The folders of the graphics sets, in the order the start-up looks for them.
struct GraphicsSetFolder {
    const char* folder;
    // A member pointer, so the table can exist before any window does; the action behind it is
    // there once BuildMenus has run.
    QAction* frmMain::*item;
};
// The names have to match those the mnuGraphics click handlers pass to SwitchGraphicsSet: this
// table decides whether an item is enabled, the handler which folder is loaded.
const GraphicsSetFolder graphicsSets[] = {
    {"vrx_set1", &frmMain::mnuGraphicsVRX1},
    {"vrx_set2", &frmMain::mnuGraphicsVRX2},
    {"vorneor_set", &frmMain::mnuGraphicsVorneor},
    {"pelko_set", &frmMain::mnuGraphicsPelko},
};

} // namespace

// Makes the controls but loads no pictures or map; Form_Load does that and tells whether it
// succeeded. ConnectHandlers comes after BuildControls because it needs the controls, and so the
// values set while building start none of the handlers it connects.
frmMain::frmMain(AppState& state, Prompts& prompts, EventPump& pump, Clipboard& clipboard, QWidget* parent)
    : QMainWindow(parent), state_(state), prompts_(prompts), pump_(pump), clipboard_(clipboard),
      services_{state, prompts, clipboard, pump, *this, *this}, atlas_(std::make_unique<frmGraphics>())
{
    setWindowTitle(QStringLiteral("Orrelwick"));
    BuildMenus();
    BuildControls();
    ConnectHandlers();

    // The start-up timer ticks once, shortly after the window is made.
    Timer1 = new QTimer(this);
    Timer1->setInterval(200);
    connect(Timer1, &QTimer::timeout, this, &frmMain::Timer1_Timer);
    Timer1->start();
}

// Defined here, where frmAbout and frmGraphics are complete types: the unique_ptr members need
// that to delete them.
frmMain::~frmMain() = default;

namespace {

// The menu tree: each item with its caption and handler; a null caption is a separator.
struct MenuEntry {
    QAction* frmMain::*item;
    const char* caption;
    // Null for separators and for an item without a command; BuildMenus then connects nothing.
    void (frmMain::*handler)();
};
struct MenuDefinition {
    QMenu* frmMain::*menu;
    const char* title;
    std::vector<MenuEntry> entries;
};

// The tree is built at the first call and kept. It holds member pointers rather than widgets, so
// it belongs to no single window. The entries stand in the order in which they appear in the menu.
const std::vector<MenuDefinition>& MenuTree()
{
    using W = frmMain;
    static const std::vector<MenuDefinition> tree = {
        {&W::mnuFile, "File",
         {{&W::mnuFileNew, "&New", &W::mnuFileNew_Click},
          {&W::mnuFileImport, "&Import HTML", &W::mnuFileImport_Click},
          {&W::mnuFileBatch, "&Batch Import HTML", &W::mnuFileBatch_Click},
          {&W::mnuFileVorneor, "Import &VorneOR", &W::mnuFileVorneor_Click},
          {&W::mnuFileSep1, nullptr, nullptr},
          {&W::mnuFileOpen, "&Open", &W::mnuFileOpen_Click},
          {&W::mnuFileSave, "&Save", &W::mnuFileSave_Click},
          {&W::mnuFileSaveAs, "Save &As", &W::mnuFileSaveAs_Click},
          {&W::mnuFileMerge, "&Merge Map", &W::mnuFileMerge_Click},
          {&W::mnuFileSep2, nullptr, nullptr},
          {&W::mnuFileOptions, "O&ptions", &W::mnuFileOptions_Click},
          {&W::mnuFileExit, "E&xit", &W::mnuFileExit_Click}}},
        {&W::mnuEdit, "Edit",
         {{&W::mnuEditGame, "&Game Number", &W::mnuEditGame_Click},
          {&W::mnuEditLock, "&Lock Map", &W::mnuEditLock_Click},
          {&W::mnuEditWater, "&Unknowns to Water", &W::mnuEditWater_Click},
          {&W::mnuEditSep1, nullptr, nullptr},
          {&W::mnuArabians, "Use &Arabians", &W::mnuArabians_Click},
          {&W::mnuMules, "Use &Mules", &W::mnuMules_Click},
          {&W::mnuDrafts, "Use &Drafts", &W::mnuDrafts_Click},
          {&W::mnuFlying, "Use &Flying", &W::mnuFlying_Click},
          {&W::mnuEditSep2, nullptr, nullptr},
          {&W::mnuEditMovement, "Movement &Counter", &W::mnuEditMovement_Click}}},
        {&W::mnuView, "View",
         {{&W::mnuGotoCity, "Goto &City", &W::mnuGotoCity_Click},
          {&W::mnuViewNote, "Goto &Note", &W::mnuViewNote_Click},
          {&W::mnuViewGoto, "&Goto X Y", &W::mnuViewGoto_Click}}},
        {&W::mnuInformation, "Information",
         {{&W::mnuInformationPercent, "&Map Statistics", &W::mnuInformationPercent_Click},
          {&W::mnuInformationObjects, "&Objects Database", &W::mnuInformationObjects_Click},
          {&W::mnuInformationNotes, "&Notes Database", &W::mnuInformationNotes_Click},
          {&W::mnuInfoSett, "&Settlement Database", &W::mnuInfoSett_Click},
          {&W::mnuInfoDungeon, "&Dungeon Database", &W::mnuInfoDungeon_Click},
          {&W::mnuInformationLine, nullptr, nullptr},
          {&W::mnuInformationTravel, "&Travel Agency", &W::mnuInformationTravel_Click}}},
        {&W::mnuGraphics, "Graphics",
         {{&W::mnuGraphicsVorneor, "VorneOR set", &W::mnuGraphicsVorneor_Click},
          {&W::mnuGraphicsPelko, "Pelkoworld set", &W::mnuGraphicsPelko_Click},
          {&W::mnuGraphicsVRX1, "VRX set 1", &W::mnuGraphicsVRX1_Click},
          {&W::mnuGraphicsVRX2, "VRX set 2", &W::mnuGraphicsVRX2_Click},
          {&W::mnuGraphicsLine, nullptr, nullptr},
          {&W::mnuGraphicsCustom, "Custom Set", nullptr}}},
        {&W::mnuHelp, "Help", {{&W::mnuHelpAbout, "&About Orrelwick", &W::mnuHelpAbout_Click}}},
    };
    return tree;
}

} // namespace

// Walks the tree and stores each menu and item, separators included, in the member its entry
// names. An item left out of the tree would get no action here, and the check marks set below need
// theirs.
void frmMain::BuildMenus()
{
    for (const MenuDefinition& definition : MenuTree()) {
        QMenu* menu = menuBar()->addMenu(QString::fromLatin1(definition.title));
        this->*definition.menu = menu;
        for (const MenuEntry& entry : definition.entries) {
            QAction* item = entry.caption ? menu->addAction(QString::fromLatin1(entry.caption)) : menu->addSeparator();
            this->*entry.item = item;
            if (!entry.handler)
                continue;
            // Qt toggles a checkable item before its handler runs; the toggle is undone first,
            // so that the handler sees the check mark as it was and sets it itself.
            const auto handler = entry.handler;
            // For an unchecked Lock Map, a click has Qt check the item, the first step unchecks it
            // again, and the handler finds it unchecked. Undoing causes no second call, since
            // setChecked sends toggled but not triggered. Whether the item is checkable is asked
            // at the click, because the items become checkable after this loop.
            connect(item, &QAction::triggered, this, [this, item, handler] {
                if (item->isCheckable())
                    item->setChecked(!item->isChecked());
                (this->*handler)();
            });
        }
    }
    for (QAction* checked : {mnuEditLock, mnuArabians, mnuMules, mnuDrafts, mnuFlying, mnuEditMovement})
        checked->setCheckable(true);
    // The starting mount. With none of the first three checked, CheckedMount would answer Flying.
    mnuArabians->setChecked(true);
    mnuGraphicsCustom->setEnabled(false);  // no command behind it
}

void frmMain::BuildControls()
{
    auto* central = new QWidget(this);
    // Tracking is set on each widget by itself and is not inherited. Without it Qt sends moves
    // only while a button is held, and the event filter would not see the pointer pass.
    central->setMouseTracking(true);
    central->installEventFilter(this);
    setCentralWidget(central);
    setMouseTracking(true);

    Line1 = new QFrame(central);
    Line1->setFrameShape(QFrame::HLine);
    Line1->setFrameShadow(QFrame::Sunken);

    // Toolbar.
    Frame5 = new QFrame(central);
    cmdNew = PictureButton(Frame5, "New Map", false);
    cmdLoad = PictureButton(Frame5, "Load Map", false);
    cmdSave = PictureButton(Frame5, "Save Map", false);
    chkLocked = PictureButton(Frame5, "Map Lock", true);
    chkMovement = PictureButton(Frame5, "Movement point counter", true);
    chkHorses = PictureButton(Frame5, "Enable Horse Counter", true);
    cmdMPCommandClipboard = PictureButton(Frame5, "Copy MP \"M\" command(s) to clipboard for pasting", false);
    cmdGotoxy = PictureButton(Frame5, "Go to co-ords", false);
    cmdGotoNote = PictureButton(Frame5, "Go to note", false);
    cmdGotoSettle = PictureButton(Frame5, "Go to settlement", false);
    // Buttons 28 wide stand 30 apart, at 2, 32 and so on to 272. After the tenth x is 302, which
    // makes the frame 304 wide.
    int x = 2;
    for (QToolButton* button : {cmdNew, cmdLoad, cmdSave, chkLocked, chkMovement, chkHorses, cmdMPCommandClipboard,
                                cmdGotoxy, cmdGotoNote, cmdGotoSettle}) {
        button->move(x, 4);
        x += 30;
    }
    Frame5->setGeometry(2, 4, x + 2, 36);

    // Brush strip.
    Frame3 = new QFrame(central);
    auto* brushes = new QButtonGroup(this);
    brushes->setExclusive(true);
    // Button index 0 stands for terrain code 1, hence the + 1 for the name here and the - 1 in
    // LoadGraphicsSet.
    for (int index = 0; index < MaxTerrain; ++index) {
        auto* button = new QToolButton(Frame3);
        button->setCheckable(true);
        button->setToolTip(QString::fromLatin1(TerrainName[index + 1]));
        button->setIconSize(QSize(32, 32));
        button->setFixedSize(38, 38);
        button->move(2 + index * 38, 2);
        brushes->addButton(button, index);
        iconselect[index] = button;
    }
    iconselect[0]->setChecked(true);
    Frame3->setGeometry(2, 40, 4 + MaxTerrain * 38, 42);

    txtStatus = new QLabel(central);
    txtStatus->setMouseTracking(true);
    txtStatus->installEventFilter(this);

    // Sector view, 480 by 336 pixels inside its border until the first layout sizes it.
    Picture1 = new PictureBox(central);
    Picture1->SetBackColor(Qt::black);
    Picture1->SetBorder(2);
    Picture1->Place(QRect(7, 90, 484, 340));
    vscroll = new QScrollBar(Qt::Vertical, central);
    hscroll = new QScrollBar(Qt::Horizontal, central);
    for (QScrollBar* bar : {vscroll, hscroll}) {
        bar->setMinimum(0);
        bar->setSingleStep(2);
        bar->setTracking(false);  // the view moves when the thumb is released
        bar->setFocusPolicy(Qt::StrongFocus);
        bar->installEventFilter(this);
    }

    // Read-out panel.
    Frame2 = new QFrame(central);
    Frame2->setFrameShape(QFrame::StyledPanel);
    Frame4 = new QFrame(Frame2);
    MiniMap = new PictureBox(Frame4);
    MiniMap->SetBackColor(Qt::black);
    MiniMap->SetBorder(2);
    MiniMap->Place(QRect(8, 0, 104, 104));  // 1565 twips: 100 pixels inside the border
    auto label = [this](const char* text) {
        auto* caption = new QLabel(QString::fromLatin1(text), Frame4);
        return caption;
    };
    Label1 = label("Co-odinates:");
    Xbox = ReadOutBox(Frame4);
    Ybox = ReadOutBox(Frame4);
    Label2 = label("Terrain:");
    terbox = ReadOutBox(Frame4);
    Label3 = label("M.P:");
    mpbox = ReadOutBox(Frame4);
    Label4 = label("M.P Counter:");
    mpcbox = ReadOutBox(Frame4);
    txtTotalMPs = ReadOutBox(Frame4);
    Label5 = label("Notes:");
    txtNoteBox = new QPlainTextEdit(Frame4);
    SetUpTextBox(*txtNoteBox, BoxWrap::Words);
    txtNoteBox->setReadOnly(true);
    Label6 = label("Settlement:");
    citybox = ReadOutBox(Frame4);
    Label8 = label("City State:");
    txtCityState = ReadOutBox(Frame4);
    Label7 = label("Number:");
    citynumbox = ReadOutBox(Frame4);

    // The read-out boxes under the minimap, each under its label.
    int y = 110;
    // y is captured by reference and moves down with each call. The first caption stands at 110,
    // its boxes at 126, and the next caption at 126 + 22 + 4 = 152. Two boxes of 54 at 4 and 62
    // end at 116, the same right edge as one box of 112.
    auto place = [&y](QWidget* caption, QWidget* first, QWidget* second = nullptr, int height = 22) {
        caption->setGeometry(4, y, 112, 16);
        y += 16;
        if (second) {
            first->setGeometry(4, y, 54, height);
            second->setGeometry(62, y, 54, height);
        } else {
            first->setGeometry(4, y, 112, height);
        }
        y += height + 4;
    };
    place(Label1, Xbox, Ybox);
    place(Label2, terbox);
    place(Label3, mpbox);
    place(Label4, mpcbox, txtTotalMPs);
    place(Label5, txtNoteBox, nullptr, 96);
    place(Label6, citybox);
    place(Label8, txtCityState);
    place(Label7, citynumbox);

    // These frames lie over the central widget and take the pointer moves there, so they need
    // tracking and the filter as well.
    for (QFrame* frame : {Frame2, Frame3, Frame4, Frame5}) {
        frame->setMouseTracking(true);
        frame->installEventFilter(this);
    }

    // Hidden controls.
    txtClipboard = new QPlainTextEdit(central);
    txtClipboard->setVisible(false);
    Frame1 = new QFrame(central);
    Frame1->setVisible(false);

    setMinimumSize(900, 640);
    resize(1024, 720);
    CentreOnScreen(*this);
}

// Joins the toolbar, brushes, pictures and scroll bars to their handlers. It runs once, from the
// constructor: a second run would connect everything twice and one click would act twice.
void frmMain::ConnectHandlers()
{
    connect(cmdNew, &QToolButton::clicked, this, &frmMain::cmdNew_Click);
    connect(cmdLoad, &QToolButton::clicked, this, &frmMain::cmdLoad_Click);
    connect(cmdSave, &QToolButton::clicked, this, &frmMain::cmdSave_Click);
    // Check boxes answer every change of their state, also one made by code.
    connect(chkLocked, &QToolButton::toggled, this, &frmMain::chkLocked_Click);
    connect(chkMovement, &QToolButton::toggled, this, &frmMain::chkMovement_Click);
    connect(chkHorses, &QToolButton::toggled, this, &frmMain::chkHorses_Click);
    connect(cmdMPCommandClipboard, &QToolButton::clicked, this, &frmMain::cmdMPCommandClipboard_Click);
    connect(cmdGotoxy, &QToolButton::clicked, this, &frmMain::cmdGotoxy_Click);
    connect(cmdGotoNote, &QToolButton::clicked, this, &frmMain::cmdGotoNote_Click);
    connect(cmdGotoSettle, &QToolButton::clicked, this, &frmMain::cmdGotoSettle_Click);
    for (int index = 0; index < MaxTerrain; ++index)
        connect(iconselect[index], &QToolButton::clicked, this, [this, index] { iconselect_Click(index); });

    connect(Picture1, &PictureBox::MouseDown, this, &frmMain::Picture1_MouseDown);
    connect(Picture1, &PictureBox::Clicked, this, &frmMain::Picture1_Click);
    connect(Picture1, &PictureBox::MouseMove, this, [this](int button, int shift, double x, double y) {
        setCursor(Qt::CrossCursor);
        Picture1_MouseMove(button, shift, x, y);
    });
    connect(MiniMap, &PictureBox::MouseDown, this, &frmMain::MiniMap_MouseDown);
    connect(MiniMap, &PictureBox::MouseMove, this, &frmMain::MiniMap_MouseMove);
    // Qt sends valueChanged for changes made by code too. SuppressScrollEvents is raised around
    // such a change in Form_Load so that the handlers can tell it from the user's.
    connect(hscroll, &QScrollBar::valueChanged, this, &frmMain::hscroll_Change);
    connect(vscroll, &QScrollBar::valueChanged, this, &frmMain::vscroll_Change);

}

// ----- start-up -----------------------------------------------------------------------------

std::string frmMain::GraphicsPath(const std::string& name) const
{
    return state_.AppPath + PathSeparator + "graphics" + PathSeparator + name;
}

// Brings the window to its working state: defaults, options, pictures, empty map, then the last
// map if asked for. It returns false when note_m.gif is missing; the empty map, the selected brush
// and the scroll bars have not been set up at that point, so the caller must not go on with the
// window.
bool frmMain::Form_Load()
{
    AppState& st = state_;

    ShowAboutWindow();  // the splash

    st.SuppressScrollEvents = 0;
    st.TravelFlag = 0;
    // The two options are emptied before ReadOptions runs, so no last map is loaded unless it sets
    // them.
    st.options.LoadLastMap = 0;
    st.options.LastMapFile.clear();
    st.CurrentDungeon = 0;
    StatusReady = 0;
    SaveAsMode = 1;
    st.map->GameNumber = 0;
    st.MapLocked = 0;
    DownX = 0;
    DownY = 0;
    st.MapModified = 0;

    // A graphics set is offered when its large Barren tile is there.
    for (QAction* item : {mnuGraphicsVorneor, mnuGraphicsPelko, mnuGraphicsVRX1, mnuGraphicsVRX2, mnuGraphicsCustom})
        item->setEnabled(false);
    // The custom set is not in the table, so it stays disabled. A folder is tested for one file;
    // its other tiles are not looked at until LoadGraphicsSet, which can cope with a gap.
    for (const GraphicsSetFolder& set : graphicsSets)
        (this->*set.item)->setEnabled(FileExists(GraphicsPath(std::string(set.folder) + PathSeparator + "l_barren.bmp")));

    st.ViewLeft = 0;
    st.ViewTop = 0;
    // Has to come before LoadGraphicsSet, which takes its folder from the options.
    ReadOptions(st);

    // The view size of the window as it opens; the first layout replaces it.
    st.ViewPixelWidth = static_cast<std::int16_t>(Picture1->InnerSize().width());
    st.ViewPixelHeight = static_cast<std::int16_t>(Picture1->InnerSize().height());
    st.ViewCols = static_cast<std::int16_t>(st.ViewPixelWidth / 16);
    st.ViewRows = static_cast<std::int16_t>(st.ViewPixelHeight / 16);

    SetPicture(cmdNew, LoadPictureFile(GraphicsPath("new.gif")));
    SetPicture(cmdLoad, LoadPictureFile(GraphicsPath("load.gif")));
    SetPicture(cmdSave, LoadPictureFile(GraphicsPath("save.gif")));
    SetPicture(chkLocked, LoadPictureFile(GraphicsPath("lock.gif")));
    SetPicture(chkMovement, LoadPictureFile(GraphicsPath("movement.gif")));
    SetPicture(cmdGotoxy, LoadPictureFile(GraphicsPath("gotoxy.gif")));
    SetPicture(cmdGotoNote, LoadPictureFile(GraphicsPath("gotonote.gif")));
    SetPicture(cmdGotoSettle, LoadPictureFile(GraphicsPath("gotosettlement.gif")));
    // The two pictures the window is designed with.
    SetPicture(chkHorses, LoadPictureFile(GraphicsPath("horses.gif")));
    SetPicture(cmdMPCommandClipboard, LoadPictureFile(GraphicsPath("mpclipboard.gif")));

    LoadGraphicsSet();

    pctNote1 = LoadPictureFile(GraphicsPath("note.gif"));
    pctFoot1 = LoadPictureFile(GraphicsPath("foot.gif"));
    pctFoot2 = LoadPictureFile(GraphicsPath("foot2.gif"));
    pctFoot3 = LoadPictureFile(GraphicsPath("foot3.gif"));
    pctFoot4 = LoadPictureFile(GraphicsPath("foot4.gif"));
    pctDung = LoadPictureFile(GraphicsPath("dungeon.gif"));
    pctSpesh = LoadPictureFile(GraphicsPath("special.gif"));

    // Slots 20 to 23 lie beyond the terrain codes and hold the marker sprites. Their row starts at
    // 17, below the terrain row at 0, and the coordinates in TileX and TileY have to equal those
    // given to the paint call, or drawing would copy the wrong part of the atlas.
    st.TileX(20) = 16;
    st.TileY(20) = 17;
    atlas_->Paint(pctNote1, 16, 17);
    st.TileX(21) = 32;
    st.TileY(21) = 17;
    if (!FileExists(GraphicsPath("note_m.gif"))) {
        prompts_.Message("Warning! The new 'note_m.gif' image was not found! Please place this new graphic into "
                         "the 'graphics\\' folder and re-run Orrelwick!");
        return false;
    }
    atlas_->LoadPicture(GraphicsPath("note_m.gif"));
    atlas_->PaintLoaded(32, 17);
    st.TileX(22) = 48;
    st.TileY(22) = 17;
    atlas_->Paint(pctDung, 48, 17);
    st.TileX(23) = 64;
    st.TileY(23) = 17;
    atlas_->Paint(pctSpesh, 64, 17);

    SelectedTerrain = 1;
    CellCol = 1;
    CellRow = 1;

    Xbox->setText(QStringLiteral("1"));
    Ybox->setText(QStringLiteral("1"));
    terbox->setText(QStringLiteral("Unknown"));
    mpcbox->setText(QStringLiteral("0"));
    txtTotalMPs->setText(QStringLiteral("0"));
    mpbox->setText(QStringLiteral("0"));
    txtNoteBox->clear();
    citybox->clear();
    txtCityState->clear();
    citynumbox->clear();

    MakeStartupEmptyMap(st);

    // Setting a maximum can lower the value and so send valueChanged; the flag is up meanwhile.
    // 170 and 179 are the 200 sectors of a side less 30 columns and 21 rows, and serve until
    // SetScrollBars runs below.
    st.SuppressScrollEvents = 1;
    hscroll->setMaximum(170);
    vscroll->setMaximum(179);
    st.SuppressScrollEvents = 0;

    st.LoopJ = 1;
    st.LoopI = 1;
    st.Busy = 0;

    PlaceControls();
    Picture1->Cls();

    pump_.ProcessPendingEvents();

    if (st.options.LoadLastMap == 1 && FileExists(st.options.LastMapFile)) {
        if (!about_)
            about_ = std::make_unique<frmAbout>(st.AppPath);
        // While the line shows, the about window refuses to close, so a click during the load
        // cannot take it away. It must be hidden again afterwards, whether or not the map was
        // read.
        about_->SetPleaseWaitVisible(true);
        pump_.ProcessPendingEvents();
        // The saved origin belongs to the last map: a map that could not be read starts at (0, 0).
        if (Load_Map(st.options.LastMapFile, true)) {
            st.ViewLeft = st.options.SavedViewLeft;
            st.ViewTop = st.options.SavedViewTop;
        }
        about_->SetPleaseWaitVisible(false);
        pump_.ProcessPendingEvents();
    }

    // The saved origin may come from a larger or smaller window, so it is fitted to the present
    // view first; the scroll bars are set after that.
    ClampViewOrigin(st);
    SetScrollBars();
    return true;
}

// Reads two pictures per terrain: the small s_ tile for the atlas and the large l_ tile for the
// brush button. TileX and TileY are set even if the tile is missing, so drawing finds a cell,
// though an empty one.
void frmMain::LoadGraphicsSet()
{
    const std::string folder = GraphicsPath(state_.options.GraphicsSet) + PathSeparator;
    for (int code = 1; code <= MaxTerrain; ++code) {
        // The file name is the terrain name in small letters, as in l_barren.bmp; heavy forest
        // alone has a name of its own, hforest.
        const std::string name = code == TerrainHeavyForest ? std::string("hforest") : ToLower(TerrainName[code]);
        const int x = frmGraphics::CellSize * code;
        state_.TileX(code) = static_cast<std::int16_t>(x);
        state_.TileY(code) = 0;
        // A tile that cannot be read leaves its cell empty rather than showing the old set.
        if (atlas_->LoadPicture(folder + "s_" + name + ".bmp"))
            atlas_->PaintLoaded(x, 0);
        else
            atlas_->Clear(x, 0);
        const QImage brush = LoadPictureFile(folder + "l_" + name + ".bmp");
        iconselect[code - 1]->setIcon(brush.isNull() ? QIcon() : QIcon(QPixmap::fromImage(brush)));
    }
}

// The folder is the identity of a set, and choosing the one in use does nothing. Otherwise the
// choice is stored and written to the options first; a failed write does not stop the switch. The
// tiles have to be loaded before RedrawView, or the view would be drawn from the old ones.
void frmMain::SwitchGraphicsSet(const std::string& folder)
{
    if (folder == state_.options.GraphicsSet)
        return;
    state_.options.GraphicsSet = folder;
    TellIfOptionsNotSaved(prompts_, state_, WriteOptions(state_));
    LoadGraphicsSet();
    RedrawView();
}

void frmMain::mnuGraphicsVorneor_Click() { SwitchGraphicsSet("vorneor_set"); }
void frmMain::mnuGraphicsPelko_Click() { SwitchGraphicsSet("pelko_set"); }
void frmMain::mnuGraphicsVRX1_Click() { SwitchGraphicsSet("vrx_set1"); }
void frmMain::mnuGraphicsVRX2_Click() { SwitchGraphicsSet("vrx_set2"); }

void frmMain::Timer1_Timer()
{
    Intro_Sound();
    Timer1->stop();
}

// Plays no sound: it sets the status text and clears it straight away.
void frmMain::Intro_Sound()
{
    ShowStatus("Please wait, initializing Orrelwick...");
    ClearStatus();
}

// The window is made once and kept, also after the user has closed it, until CloseAboutWindow
// drops it; the name picture is loaded just when it is made.
void frmMain::ShowAboutWindow()
{
    if (!about_) {
        about_ = std::make_unique<frmAbout>(state_.AppPath);
        about_->Form_Load();
    }
    // A window that is already open is not placed again, so it stays where the user put it.
    if (!about_->isVisible())
        PlaceOverOwner(*about_, *this);
    ShowAtOnce(*about_);
}

void frmMain::CloseAboutWindow()
{
    if (!about_)
        return;
    // The line is hidden first, because frmAbout refuses to close while it shows. Dropping the
    // window afterwards makes the next ShowAboutWindow build a new one.
    about_->SetPleaseWaitVisible(false);
    about_->close();
    about_.reset();
}

// ----- helpers ------------------------------------------------------------------------------

void frmMain::ShowStatus(const std::string& text) { ShowStatusText(*txtStatus, text); }

void frmMain::ClearStatus() { ClearStatusText(*txtStatus); }

// Runs a command under the busy state and turns an exception into its reason as text; nothing back
// means success. What the command changed before it failed is not undone here.
std::optional<std::string> frmMain::RunLongCommand(const std::string& status, const std::function<void()>& command)
{
    // Stands outside the try, so it is still in force while the reason is worked out and ends on
    // both ways out.
    BusyScope busy(state_, *this, *txtStatus, status);
    try {
        command();
    } catch (...) {
        return CaughtFailureReason();
    }
    return std::nullopt;
}

void frmMain::RedrawView()
{
    // The flag is up for just this one call of Refresh_Map and is down again before the read-out.
    state_.RedrawAllowed = 1;
    Refresh_Map();
    state_.RedrawAllowed = 0;
    // Every command that replaces or changes the map redraws it: the read-out follows at once
    // rather than at the next move of the pointer.
    ShowReadout();
}

// Empties the map data but keeps the path of the movement counter. The inner block ends before
// RedrawView, so the status and hourglass scopes are over by the time the view is drawn.
void frmMain::NewMap()
{
    {
        const StatusScope status(*txtStatus, "Please wait, clearing map...");
        const Hourglass hourglass(*this);
        ClearMapData(state_);
        // The walk stays; its footprints are counted again so that they match it.
        if (state_.PathX(0) != 0) {
            // The first empty slot ends the path. A sector walked over twice is counted twice: the
            // path (5,5), (5,6), (5,5) adds 2 to the count of (5,5).
            for (int slot = 0; slot <= MaxPathSlot && state_.PathX(slot) != 0; ++slot)
                ++state_.FootCount(state_.PathX(slot), state_.PathY(slot));
        }
    }
    RedrawView();
}

void frmMain::closeEvent(QCloseEvent* event)
{
    CloseUnlessCancelled(event, [this](int& cancel) { Form_Unload(cancel); });
}

} // namespace orrelwick
