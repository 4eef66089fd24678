// View clicks: painting, opening the editors, walk editing, brushes, map lock, unknowns to water, status read-out.
#include "workspace_windows/main_window.h"
#include "platform/busy_scope.h"
#include "platform/multiline_text.h"
#include "platform/qt_text.h"

#include "model/text_rules.h"
#include "workspace/movement_planner.h"
#include "workspace_windows/picture_box.h"
#include "workspace_windows/raster.h"
#include "workspace/terrain_painting.h"
#include "workspace_windows/tile_atlas.h"

#include <QAction>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QToolButton>

#include <cmath>

namespace orrelwick {

namespace {

constexpr int Cell = frmGraphics::CellSize;
constexpr QRgb BorderPen = 0xff000000u;  // the view's pen, as the full redraw uses it


constexpr int LeftButton = 1;
constexpr int RightButton = 2;


// A pointer position in whole pixels, rounded as the press is stored.
std::int16_t PixelOf(double value)
{
    return ToInt16(value).value_or(value < 0 ? INT16_MIN : INT16_MAX);
}

} // namespace

void frmMain::Picture1_MouseDown(int Button, [[maybe_unused]] int Shift, double X, double Y)
{
    DownButton = static_cast<std::int16_t>(Button);
    DownX = PixelOf(X);
    DownY = PixelOf(Y);
}

void frmMain::Picture1_Click()
{
    if (state_.Busy == 1)
        return;
    const std::optional<ViewCell> cell = HitTest(state_, DownX, DownY);
    if (cell) {
        state_.HitCol = static_cast<std::int16_t>(cell->col);
        state_.HitRow = static_cast<std::int16_t>(cell->row);
        state_.LoopJ = static_cast<std::int16_t>(cell->x);
        state_.LoopI = static_cast<std::int16_t>(cell->y);
    }
    if (state_.MovementMode == 1) {
        EditPath(DownButton, cell.has_value(), cell ? cell->x : 0, cell ? cell->y : 0);
    } else if (cell) {
        if (DownButton == RightButton && state_.MapLocked == 0)
            PaintCell(cell->x, cell->y);
        else if (DownButton == LeftButton)
            OpenEditor(cell->x, cell->y);
    }

    DrawBorderLines();
    Picture1->update();
    Refresh_MiniMap();
    MiniMap->update();
    ShowReadout();  // a paint may have changed the sector under the pointer
}

void frmMain::EditPath(int button, bool onCell, int x, int y)
{
    if (button == LeftButton && onCell) {
        switch (AddPathSector(state_, x, y)) {
        case PathEdit::StartSet: ClearMovementTotals(); break;
        case PathEdit::StepAdded: ShowMovementTotals(); break;
        default: return;  // a full path takes nothing
        }
        RedrawView();
    } else if (button == RightButton) {
        // The right button removes the last slot wherever the pointer is.
        switch (RemoveLastPathSector(state_)) {
        case PathEdit::StepRemoved: ShowMovementTotals(); break;
        case PathEdit::StartRemoved: break;
        default: return;
        }
        RedrawView();
    }
}

void frmMain::PaintCell(int x, int y)
{
    QImage& view = Picture1->Image();
    const QImage& atlas = atlas_->Image();
    const int x0 = Cell * (state_.HitCol - 1);
    const int y0 = Cell * (state_.HitRow - 1);
    auto drawTile = [&](int tile) {
        raster::Blit(view, x0, y0, atlas, state_.TileX(tile), state_.TileY(tile), Cell, Cell, raster::RasterOp::Copy);
        Picture1->repaint();
    };

    const PaintResult result = PaintSector(state_, prompts_, x, y, SelectedTerrain, drawTile);
    if (result.redrawSector) {
        DrawSectorCell(view, atlas, state_.HitCol, state_.HitRow, x, y);
        return;
    }
    if (result.tile == 0)
        return;

    drawTile(result.tile);
    if (result.drawRoads)
        Draw_Roads();
    DrawSectorMarker(view, x0, y0, atlas, state_, result.marker);
    // The new settlement is named in its editor; PaintSector has set the hand-over values.
    if (result.openSettlementEditor)
        OpenSettlementEditor();
}

void frmMain::OpenEditor(int x, int y)
{
    switch (HandOverToEditor(state_, x, y)) {
    case EditorWindow::Note: OpenNoteEditor(); break;
    case EditorWindow::Settlement: OpenSettlementEditor(); break;
    }
}

void frmMain::DrawBorderLines()
{
    QImage& view = Picture1->Image();
    raster::Line(view, 0, 0, Cell * state_.ViewCols - 1, 0, BorderPen);
    raster::Line(view, 0, 0, 0, Cell * state_.ViewRows - 1, BorderPen);
}

void frmMain::Picture1_MouseMove(int Button, [[maybe_unused]] int Shift, double X, double Y)
{
    if (Button != 0)
        return;
    if (StatusReady == 0) {
        StatusReady = 1;
        readoutX_ = 1;
        readoutY_ = 1;
    }
    if (const auto cell = HitTest(state_, static_cast<int>(std::floor(X)), static_cast<int>(std::floor(Y)))) {
        readoutX_ = cell->x;
        readoutY_ = cell->y;
    }
    ShowReadout();
}

void frmMain::ShowReadout()
{
    // A box is set only when its text changes: the pointer moves many times over one sector,
    // and laying out a long note again each time would stall every move.
    const SectorReadout readout = ReadoutFor(state_, readoutX_, readoutY_);
    const auto show = [](QLineEdit& box, const std::string& text) {
        const QString shown = Latin1(text);
        if (box.text() != shown)
            box.setText(shown);
    };
    show(*Xbox, readout.x);
    show(*Ybox, readout.y);
    if (readout.note != readoutNote_) {
        SetBoxText(*txtNoteBox, readout.note);
        readoutNote_ = readout.note;
    }
    show(*terbox, readout.terrain);
    show(*mpbox, readout.moveCost);
    show(*citybox, readout.settlement);
    show(*citynumbox, readout.settlementNumber);
    show(*txtCityState, readout.cityState);
}

void frmMain::iconselect_Click(int Index) { SelectedTerrain = static_cast<std::int16_t>(Index + 1); }

void frmMain::SetMapLock(bool locked)
{
    state_.MapLocked = locked ? 1 : 0;
    mnuEditLock->setChecked(locked);
    chkLocked->setChecked(locked);  // runs chkLocked_Click, which sets the same state again
}

void frmMain::chkLocked_Click() { SetMapLock(chkLocked->isChecked()); }

void frmMain::mnuEditLock_Click() { SetMapLock(!mnuEditLock->isChecked()); }

void frmMain::mnuEditWater_Click()
{
    if (!AskSure(prompts_, "Really convert all Unknowns to Water? Irreversible!"))
        return;
    const StatusScope status(*txtStatus, "Please wait, Converting Unknowns to Water...");
    if (ConvertUnknownsToWater(*state_.map) > 0)
        MarkMapModified(state_);
    RedrawView();
}

} // namespace orrelwick
