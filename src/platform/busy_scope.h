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

// A status text painted at once, so that it is seen while the work after it runs; and the
// status line emptied again, also painted at once.
void ShowStatusText(QLabel& statusLine, const std::string& text);
void ClearStatusText(QLabel& statusLine);

// A status text for as long as the scope runs.
class StatusScope {
public:
    StatusScope(QLabel& statusLine, const std::string& text);
    ~StatusScope();
    StatusScope(const StatusScope&) = delete;
    StatusScope& operator=(const StatusScope&) = delete;

private:
    QLabel& statusLine_;
};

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
    // Declared before the hourglass: on the way out the hourglass goes first, then the text.
    std::optional<StatusScope> status_;
    std::optional<Hourglass> hourglass_;
};

} // namespace orrelwick
