#pragma once
// The main window: menus, toolbar, brush strip, sector view, minimap and read-out panel.
//
// Its handlers are spread over several files, one per group of commands (main_window_*.cpp);
// this file and main_window.cpp hold the window itself, its start-up, layout, scrolling and
// drawing. Handlers keep the names of the controls and events they answer, so that
// "mnuFileOpen_Click" is what runs when File > Open is chosen.
//
// Event semantics the handlers can rely on:
// - A check box's _Click runs whenever its checked state changes, also when code sets it
//   (as the toolbar check boxes chkLocked, chkMovement and chkHorses do for their menus).
// - A menu item's _Click runs with the item's check mark as it was before the click: the
//   handler decides whether to check or uncheck it. Check marks change only by setChecked.
// - Picture1_MouseMove runs with the crosshair pointer already set over the view.
// - Mouse positions are pixels from the top-left corner of the picture box; Button is
//   1 left, 2 right, 4 middle; Shift is 1 Shift, 2 Ctrl, 4 Alt.

#include "model/app_state.h"
#include "model/prompts.h"
#include "platform/window_services.h"

#include <QImage>
#include <QMainWindow>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

class QAction;
class QCloseEvent;
class QFrame;
class QLabel;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QResizeEvent;
class QScrollBar;
class QTimer;
class QToolButton;

namespace orrelwick {

namespace raster {
struct Canvas;
struct Source;
} // namespace raster

class PictureBox;
class frmAbout;
class frmGraphics;

class frmMain : public QMainWindow, public MapView {
    Q_OBJECT

public:
    frmMain(AppState& state, Prompts& prompts, EventPump& pump, Clipboard& clipboard, QWidget* parent = nullptr);
    ~frmMain() override;

    AppState& State() { return state_; }
    const AppState& State() const { return state_; }
    // What the tool windows opened from here are given.
    WindowServices& Services() { return services_; }

    // --- start-up, graphics sets, about window ---
    // The start-up sequence; main() calls it before showing the window. Returns false when the
    // program must end at once (a picture it cannot do without is missing).
    bool Form_Load();
    void Intro_Sound();
    void ShowAboutWindow();   // modeless, as Help > About does
    void CloseAboutWindow();  // the exit closes it with the main window
    frmAbout* AboutWindow() const { return about_.get(); }
    frmGraphics& Atlas() { return *atlas_; }

    // --- drawing ---
    void Refresh_Map();      // the whole view, then the minimap; only while RedrawAllowed = 1
    void Refresh_MiniMap();
    void TerrainColour();    // ColR/ColG/ColB for the sector (LoopJ, LoopI)
    void Draw_Roads();       // road joins of the painted cell (HitCol, HitRow), sector (LoopJ, LoopI)

    // --- layout, scrolling, centring ---
    void Form_Resize();
    void CentreViewOnSector(int x, int y) override;

    // --- small helpers every command uses ---
    void ShowStatus(const std::string& text);  // sets txtStatus and repaints it at once
    void ClearStatus();
    void RedrawView() override;                // RedrawAllowed = 1, Refresh_Map, RedrawAllowed = 0
    void SetScrollBars();                      // hscroll/vscroll = ViewLeft/ViewTop, events suppressed
    void NewMap();                             // empties the map and redraws

    // --- file commands (main_window_file_commands.cpp) ---
    // True when the map was read. A failure, and options that could not be saved, are reported
    // in a message unless `quiet` (the start-up load of the last map fails silently).
    bool Load_Map(const std::string& fileName = "", bool quiet = false);
    // True when the map was written; false when the dialog was cancelled, the overwrite was
    // declined or the write failed (reported in a message).
    bool Save_Map();
    std::string AskYesNoCancel(const std::string& Title, const std::string& Prompt);  // "Y", "N" or "C"
    void Form_Unload(int& Cancel);

    // --- turn import (main_window_turn_import.cpp) ---
    void Import_HTML();

    // --- VorneOR import (main_window_vorneor.cpp) ---
    // False when the dialog was cancelled: the map in memory is still the old one.
    bool import_vorneor();

public slots:
    // start-up, graphics sets
    void Timer1_Timer();
    void mnuGraphicsVorneor_Click();
    void mnuGraphicsPelko_Click();
    void mnuGraphicsVRX1_Click();
    void mnuGraphicsVRX2_Click();

    // layout, scrolling, pointer
    void hscroll_Change();
    void vscroll_Change();
    void hscroll_GotFocus();
    void vscroll_GotFocus();
    void hscroll_LostFocus();
    void vscroll_LostFocus();
    void MiniMap_MouseDown(int Button, int Shift, double X, double Y);
    void MiniMap_MouseMove(int Button, int Shift, double X, double Y);
    void Form_MouseMove();
    void Frame1_MouseMove();
    void Frame2_MouseMove();
    void Frame3_MouseMove();
    void Frame4_MouseMove();
    void txtStatus_MouseMove();

    // file commands, options, navigation (main_window_file_commands.cpp)
    void mnuFileMerge_Click();
    void cmdNew_Click();
    void cmdLoad_Click();
    void cmdSave_Click();
    void mnuFileNew_Click();
    void mnuFileOpen_Click();
    void mnuFileSave_Click();
    void mnuFileSaveAs_Click();
    void mnuFileExit_Click();
    void cmdGotoxy_Click();
    void mnuViewGoto_Click();
    void mnuInformationPercent_Click();
    void mnuFileOptions_Click();
    void mnuEditGame_Click();
    void mnuHelpAbout_Click();

    // movement planner (main_window_movement.cpp)
    void chkMovement_Click();
    void mnuEditMovement_Click();
    void chkHorses_Click();
    void mnuArabians_Click();
    void mnuMules_Click();
    void mnuDrafts_Click();
    void mnuFlying_Click();
    void cmdMPCommandClipboard_Click();

    // view clicks, painting, status read-out (main_window_view_clicks.cpp)
    void Picture1_MouseDown(int Button, int Shift, double X, double Y);
    void Picture1_Click();
    void Picture1_MouseMove(int Button, int Shift, double X, double Y);
    void iconselect_Click(int Index);
    void chkLocked_Click();
    void mnuEditLock_Click();
    void mnuEditWater_Click();

    // turn import (main_window_turn_import.cpp)
    void mnuFileImport_Click();
    void mnuFileBatch_Click();

    // VorneOR import (main_window_vorneor.cpp)
    void mnuFileVorneor_Click();

    // gazetteer launchers (main_window_gazetteer.cpp)
    void cmdGotoNote_Click();
    void cmdGotoSettle_Click();
    void mnuViewNote_Click();
    void mnuGotoCity_Click();
    void mnuInformationNotes_Click();
    void mnuInformationObjects_Click();
    void mnuInfoSett_Click();
    void mnuInfoDungeon_Click();
    void mnuInformationTravel_Click();

public:
    // --- controls ---
    QFrame* Line1 = nullptr;

    // toolbar
    QFrame* Frame5 = nullptr;
    QToolButton* cmdNew = nullptr;
    QToolButton* cmdLoad = nullptr;
    QToolButton* cmdSave = nullptr;
    QToolButton* chkLocked = nullptr;    // checkable
    QToolButton* chkMovement = nullptr;  // checkable
    QToolButton* chkHorses = nullptr;    // checkable
    QToolButton* cmdMPCommandClipboard = nullptr;
    QToolButton* cmdGotoxy = nullptr;
    QToolButton* cmdGotoNote = nullptr;
    QToolButton* cmdGotoSettle = nullptr;

    // brush strip: iconselect[k] paints terrain code k + 1; exactly one is checked
    QFrame* Frame3 = nullptr;
    std::array<QToolButton*, MaxTerrain> iconselect{};

    QLabel* txtStatus = nullptr;

    // sector view
    PictureBox* Picture1 = nullptr;
    QScrollBar* vscroll = nullptr;
    QScrollBar* hscroll = nullptr;

    // read-out panel
    QFrame* Frame2 = nullptr;
    QFrame* Frame4 = nullptr;
    PictureBox* MiniMap = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* Label3 = nullptr;
    QLabel* Label4 = nullptr;
    QLabel* Label5 = nullptr;
    QLabel* Label6 = nullptr;
    QLabel* Label7 = nullptr;
    QLabel* Label8 = nullptr;
    QLineEdit* Xbox = nullptr;
    QLineEdit* Ybox = nullptr;
    QLineEdit* terbox = nullptr;
    QLineEdit* mpbox = nullptr;
    QLineEdit* mpcbox = nullptr;
    QLineEdit* txtTotalMPs = nullptr;
    QPlainTextEdit* txtNoteBox = nullptr;
    QLineEdit* citybox = nullptr;
    QLineEdit* txtCityState = nullptr;
    QLineEdit* citynumbox = nullptr;

    // hidden
    QPlainTextEdit* txtClipboard = nullptr;
    QFrame* Frame1 = nullptr;  // never visible; holds nothing on screen
    QImage pctNote1, pctFoot1, pctFoot2, pctFoot3, pctFoot4, pctDung, pctSpesh;
    QTimer* Timer1 = nullptr;

    // The three file dialogs keep their settings from one use to the next.
    FileDialogRequest cmdLoadMap;
    FileDialogRequest cmdSaveMap;
    FileDialogRequest cmdImportTurn;

    // --- menus ---
    QMenu* mnuFile = nullptr;
    QAction* mnuFileNew = nullptr;
    QAction* mnuFileImport = nullptr;
    QAction* mnuFileBatch = nullptr;
    QAction* mnuFileVorneor = nullptr;
    QAction* mnuFileSep1 = nullptr;
    QAction* mnuFileOpen = nullptr;
    QAction* mnuFileSave = nullptr;
    QAction* mnuFileSaveAs = nullptr;
    QAction* mnuFileMerge = nullptr;
    QAction* mnuFileSep2 = nullptr;
    QAction* mnuFileOptions = nullptr;
    QAction* mnuFileExit = nullptr;

    QMenu* mnuEdit = nullptr;
    QAction* mnuEditGame = nullptr;
    QAction* mnuEditLock = nullptr;  // checkable
    QAction* mnuEditWater = nullptr;
    QAction* mnuEditSep1 = nullptr;
    QAction* mnuArabians = nullptr;  // checkable, checked at start
    QAction* mnuMules = nullptr;     // checkable
    QAction* mnuDrafts = nullptr;    // checkable
    QAction* mnuFlying = nullptr;    // checkable
    QAction* mnuEditSep2 = nullptr;
    QAction* mnuEditMovement = nullptr;  // checkable

    QMenu* mnuView = nullptr;
    QAction* mnuGotoCity = nullptr;
    QAction* mnuViewNote = nullptr;
    QAction* mnuViewGoto = nullptr;

    QMenu* mnuInformation = nullptr;
    QAction* mnuInformationPercent = nullptr;
    QAction* mnuInformationObjects = nullptr;
    QAction* mnuInformationNotes = nullptr;
    QAction* mnuInfoSett = nullptr;
    QAction* mnuInfoDungeon = nullptr;
    QAction* mnuInformationLine = nullptr;
    QAction* mnuInformationTravel = nullptr;

    QMenu* mnuGraphics = nullptr;
    QAction* mnuGraphicsVorneor = nullptr;
    QAction* mnuGraphicsPelko = nullptr;
    QAction* mnuGraphicsVRX1 = nullptr;
    QAction* mnuGraphicsVRX2 = nullptr;
    QAction* mnuGraphicsLine = nullptr;
    QAction* mnuGraphicsCustom = nullptr;

    QMenu* mnuHelp = nullptr;
    QAction* mnuHelpAbout = nullptr;

    // --- form-level fields ---
    std::int16_t SaveAsMode = 1;       // 1: Save_Map asks for the file first
    std::int16_t SelectedTerrain = 1;  // the paint brush
    std::int16_t StatusReady = 0;      // 1 once the pointer has moved over the view
    std::int16_t DownButton = 0;       // last press on the view
    std::int16_t DownX = 0;
    std::int16_t DownY = 0;
    std::int16_t FreeSlotFound = 0;
    std::int16_t SecX = 0;  // sector of the cell being drawn
    std::int16_t SecY = 0;
    std::int16_t CellCol = 1;  // view column and row of the cell being drawn
    std::int16_t CellRow = 1;
    std::int16_t ColR = 0;  // current minimap colour, kept between TerrainColour calls
    std::int16_t ColG = 0;
    std::int16_t ColB = 0;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;  // restoring from minimised lays out again
    void closeEvent(QCloseEvent* event) override;  // runs Form_Unload
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildControls();
    void BuildMenus();
    void PlaceControls();  // the resize arithmetic, without drawing
    void ScrollTo(std::int16_t& origin, int value, int viewCells);
    void ConnectHandlers();
    void LoadGraphicsSet();  // atlas terrain row and brush pictures of GraphicsSet
    void SwitchGraphicsSet(const std::string& folder);
    std::string GraphicsPath(const std::string& name) const;

    // Runs a long command in the busy state with `status` shown, all of it cleared on every way
    // out. Whatever escapes `command` is caught: its reason is the result, nothing when the
    // command ended normally.
    std::optional<std::string> RunLongCommand(const std::string& status, const std::function<void()>& command);

    AppState& state_;
    Prompts& prompts_;
    EventPump& pump_;
    Clipboard& clipboard_;
    WindowServices services_;
    std::unique_ptr<frmAbout> about_;
    std::unique_ptr<frmGraphics> atlas_;

    // --- file commands, options, navigation (workspace commands) ---
    // New, Load, Open and the VorneOR import: ask first while the map has unsaved changes, then run the action,
    // which answers whether it replaced the map (false: a cancelled dialog or a failed read,
    // which leave the changed map as it was).
    void RunUnlessChangesKept(const char* confirmation, Icon icon, const std::function<bool()>& action);
    void SaveWithCurrentFile();  // SaveAsMode from CurrentFile, then Save_Map
    void GotoCoordinates();

    // --- movement planner ---
    void ShowMovementTotals();   // PathMP and PathSteps with their leading blanks
    void ClearMovementTotals();  // both boxes "0"
    void ChooseMount(QAction* item, MountType mount);

    // --- view clicks and painting ---
    void EditPath(int button, bool onCell, int x, int y);
    void PaintCell(int x, int y);
    void OpenEditor(int x, int y);
    void DrawBorderLines();
    // The cell of view column `col` and row `row`, showing sector (x, y), as Refresh_Map draws it.
    void DrawSectorCell(const raster::Canvas& view, const raster::Source& atlas, int col, int row, int x, int y);
    void SetMapLock(bool locked);
    // The read-out boxes for the sector they show, each set only when its text changed.
    void ShowReadout();
    int readoutX_ = 1;  // the sector the read-out boxes show while the pointer is off the cells
    int readoutY_ = 1;
    std::string readoutNote_;  // the note txtNoteBox shows

    // --- turn import ---
    // The report both turn imports start from (the batch uses its folder); empty when the
    // dialog was cancelled or an import already runs.
    std::string PickTurnReport(const char* title);
    // What both turn imports do around their reading: the map counts as changed, the busy
    // state shows `status`, the folder is stored as the last import path; then `read` runs.
    // Whatever escapes it is caught, and its reason is the result; empty when nothing did.
    template <typename Read>
    std::string RunTurnImport(const char* status, const std::string& folder, Read read);
    // Set while a turn import reads: the events it lets run may not start a second one.
    bool turnImportRunning_ = false;

    // --- VorneOR import ---

    // --- gazetteer launchers ---
    void OpenNoteEditor();        // frmNote for (CurX, CurY)
    void OpenSettlementEditor();  // frmSettlement for (CurX, CurY)
};

} // namespace orrelwick
