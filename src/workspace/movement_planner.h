#pragma once
// The movement planner's path: the slots PathX/PathY 0..100 (slot 0 the start), the footprint
// counts, the two totals, and the movement orders text. Plain functions over AppState so the
// main window's handlers stay thin and everything here can be tested without a window.

#include "model/app_state.h"

#include <string>

namespace orrelwick {

enum class PathEdit { None, StartSet, StepAdded, StepRemoved, StartRemoved };

// Left click in movement mode: puts (x, y) into the first empty slot. An empty path takes it as
// the start (clearing slots 1..100 and both totals); a full path takes nothing.
PathEdit AddPathSector(AppState& state, int x, int y);

// Right click in movement mode: empties the last used slot, wherever the pointer is.
PathEdit RemoveLastPathSector(AppState& state);

// Switching the movement counter off: every footprint of the path goes, all slots are emptied
// and both totals are 0.
void ClearPath(AppState& state);

// Recounts PathMP and PathSteps over slots 1..100 with the current mount and terrain.
void RecountPath(AppState& state);

// The text of a total box: the number with one leading blank for zero and positive values.
std::string MovementTotalText(int value);

// The mount of the horse counter from the Edit menu's check marks (Flying when none of the
// first three is checked).
MountType CheckedMount(bool arabians, bool mules, bool drafts);

// Direction digit ('1' north .. '8' north-west) of a step; 0 for a step onto the same sector.
char DirectionDigit(int fromX, int fromY, int toX, int toY);

struct MovementOrders {
    std::string text;  // "M " lines of up to 8 digits joined by CR LF
    int digits = 0;    // sectors moved
    int lines = 0;     // orders
};

MovementOrders BuildMovementOrders(const AppState& state);

// The message shown after the orders went to the clipboard.
std::string MovementOrdersMessage(const MovementOrders& orders);

} // namespace orrelwick
