/*
 * Shows and clears status text with an immediate repaint, which needs no return to the event loop,
 * and ties text, hourglass and busy flag to object lifetimes.
 */
#include "platform/busy_scope.h"
#include "platform/qt_text.h"

#include <QLabel>

namespace orrelwick {

void ShowStatusText(QLabel& statusLine, const std::string& text)
{
    statusLine.setText(Latin1(text));
    statusLine.repaint();
}

void ClearStatusText(QLabel& statusLine)
{
    statusLine.clear();
    statusLine.repaint();
}

StatusScope::StatusScope(QLabel& statusLine, const std::string& text) : statusLine_(statusLine)
{
    ShowStatusText(statusLine_, text);
}

StatusScope::~StatusScope() { ClearStatusText(statusLine_); }

BusyScope::BusyScope(AppState& state, QWidget& window) : state_(state)
{
    hourglass_.emplace(window);
    // Set last: if creating the hourglass throws, this destructor never runs and could not reset
    // the flag.
    state_.Busy = 1;
}

BusyScope::BusyScope(AppState& state, QWidget& window, QLabel& statusLine, const std::string& text)
    : state_(state)
{
    // The text first, as the commands have always shown it, then the hourglass and the flag.
    status_.emplace(statusLine, text);
    hourglass_.emplace(window);
    state_.Busy = 1;
}

// The body runs before the members are destroyed, so the flag is 0 before the hourglass and text
// go.
BusyScope::~BusyScope() { state_.Busy = 0; }

} // namespace orrelwick
