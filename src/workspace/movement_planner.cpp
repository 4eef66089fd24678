/*
 * Keeps a walked path in the slots 0 to MaxPathSlot of the AppState and turns it into movement
 * orders. Slot 0 is the start sector and costs nothing; each later slot is a step that counts in
 * PathSteps and PathMP, while FootCount counts visits per sector. Adding and removing adjust these
 * totals one sector at a time, and RecountPath builds the step and cost totals anew from the
 * slots. BuildMovementOrders only reads the path, and its result goes to MovementOrdersMessage.
 */
#include "workspace/movement_planner.h"

#include "model/text_rules.h"

namespace orrelwick {

namespace {

bool SlotUsed(const AppState& state, int i) { return state.PathX(i) > 0 && state.PathY(i) > 0; }

void EmptySlot(AppState& state, int i)
{
    state.PathX(i) = 0;
    state.PathY(i) = 0;
}

// A map file may hold terrain codes above 18; they cost nothing rather than read outside the table.
int CostOf(const AppState& state, int x, int y)
{
    const int terrain = state.map->Terrain(x, y);
    return terrain > MaxTerrain ? 0 : MoveCost[state.CurrentMount][terrain];
}

} // namespace

PathEdit AddPathSector(AppState& state, int x, int y)
{
    int free = -1;
    for (int i = 0; i <= MaxPathSlot; ++i) {
        if (state.PathX(i) == 0 && state.PathY(i) == 0) {
            free = i;
            break;
        }
    }
    // With all slots taken nothing has been changed yet, so a full path stays as it was.
    if (free < 0)
        return PathEdit::None;

    // An empty start slot means a new path, so later slots and old totals are cleared before the
    // start is stored.
    if (free == 0) {
        for (int i = 1; i <= MaxPathSlot; ++i)
            EmptySlot(state, i);
        state.PathSteps = 0;
        state.PathMP = 0;
    }
    state.PathX(free) = static_cast<std::uint8_t>(x);
    state.PathY(free) = static_cast<std::uint8_t>(y);
    ++state.FootCount(x, y);
    if (free == 0)
        return PathEdit::StartSet;
    state.PathMP = static_cast<std::int16_t>(state.PathMP + CostOf(state, x, y));
    ++state.PathSteps;
    return PathEdit::StepAdded;
}

PathEdit RemoveLastPathSector(AppState& state)
{
    int last = -1;
    for (int i = 0; i <= MaxPathSlot; ++i)
        if (SlotUsed(state, i))
            last = i;
    if (last < 0)
        return PathEdit::None;

    // Copied first, because EmptySlot zeroes the slot while the cost and the foot count still need
    // the sector.
    const int x = state.PathX(last);
    const int y = state.PathY(last);
    if (last > 0) {
        // Takes off the cost under the present mount. If the mount or terrain has changed since
        // the step was added, RecountPath must run first or the total drifts.
        state.PathMP = static_cast<std::int16_t>(state.PathMP - CostOf(state, x, y));
        --state.PathSteps;
    }
    --state.FootCount(x, y);
    EmptySlot(state, last);
    return last > 0 ? PathEdit::StepRemoved : PathEdit::StartRemoved;
}

void ClearPath(AppState& state)
{
    for (int i = 0; i <= MaxPathSlot; ++i) {
        if (SlotUsed(state, i))
            --state.FootCount(state.PathX(i), state.PathY(i));
        EmptySlot(state, i);
    }
    state.PathMP = 0;
    state.PathSteps = 0;
}

void RecountPath(AppState& state)
{
    state.PathMP = 0;
    state.PathSteps = 0;
    for (int i = 1; i <= MaxPathSlot; ++i) {
        if (state.PathX(i) == 0)
            continue;
        state.PathMP = static_cast<std::int16_t>(state.PathMP + CostOf(state, state.PathX(i), state.PathY(i)));
        ++state.PathSteps;
    }
}

std::string MovementTotalText(int value) { return WithLeadingBlank(value); }

MountType CheckedMount(bool arabians, bool mules, bool drafts)
{
    if (arabians)
        return Arabians;
    if (mules)
        return Mules;
    if (drafts)
        return Drafts;
    return Flying;
}

char DirectionDigit(int fromX, int fromY, int toX, int toY)
{
    // Only the sign of each difference counts, not the distance: from (10, 10) to (12, 9) gives dx
    // 1 and dy -1, hence digit '2'.
    const int dx = (toX > fromX) - (toX < fromX);
    const int dy = (toY > fromY) - (toY < fromY);
    // Indexed by dy + 1 (north, same row, south), then dx + 1 (west, same column, east).
    static const char digits[3][3] = {
        {'8', '1', '2'},
        {'7', 0, '3'},
        {'6', '5', '4'},
    };
    return digits[dy + 1][dx + 1];
}

MovementOrders BuildMovementOrders(const AppState& state)
{
    MovementOrders orders;
    int px = state.PathX(0);
    int py = state.PathY(0);
    for (int i = 1; i <= MaxPathSlot; ++i) {
        if (state.PathX(i) == 0 && state.PathY(i) == 0)
            continue;
        const char digit = DirectionDigit(px, py, state.PathX(i), state.PathY(i));
        // The same sector twice in a row gives no digit and does not use up a place in the order.
        if (digit == 0)
            continue;
        // A line holds eight digits. Testing before the digit is added means no empty "M " is left
        // at the end: eight steps give one line, nine give two.
        if (orders.digits % 8 == 0) {
            ++orders.lines;
            orders.text += orders.digits == 0 ? "M " : "\r\nM ";
        }
        orders.text += digit;
        ++orders.digits;
        px = state.PathX(i);
        py = state.PathY(i);
    }
    return orders;
}

std::string MovementOrdersMessage(const MovementOrders& orders)
{
    if (orders.lines == 0)
        return "No orders were copied to your clipboard. \r\n"
               "Please select at least 1 movement square after the start square.";
    return "You moved " + std::to_string(orders.digits) + " sectors, using " + std::to_string(orders.lines)
        + " orders.\r\nThe necessary 'M' commands have been copied to the clipboard.\r\n"
          "You can now 'Paste' it to a turn or elsewhere.";
}

} // namespace orrelwick
