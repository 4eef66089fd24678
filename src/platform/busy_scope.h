#pragma once
// The bracket of a long operation: the busy flag set (so that the commands that test it stay
// idle), the hourglass over a window and, for the main window's commands, a status text that is
// painted at once. Everything is cleared on every way out of the scope, exceptions included.

#include "model/app_state.h"

#include "platform/hourglass.h"

#include <optional>
#include <string>

class QLabel;
class QWidget;

namespace orrelwick {

class BusyScope {
public:
    // Busy and the hourglass over `window`.
    BusyScope(AppState& state, QWidget& window);
    // The same with `text` on `statusLine`, painted before the work starts.
    BusyScope(AppState& state, QWidget& window, QLabel& statusLine, const std::string& text);
    ~BusyScope();
    BusyScope(const BusyScope&) = delete;
    BusyScope& operator=(const BusyScope&) = delete;

private:
    AppState& state_;
    QLabel* statusLine_ = nullptr;
    std::optional<Hourglass> hourglass_;
};

} // namespace orrelwick
