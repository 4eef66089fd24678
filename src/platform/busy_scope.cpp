#include "platform/busy_scope.h"
#include "platform/qt_text.h"

#include <QLabel>

namespace orrelwick {

BusyScope::BusyScope(AppState& state, QWidget& window) : state_(state)
{
    hourglass_.emplace(window);
    state_.Busy = 1;
}

BusyScope::BusyScope(AppState& state, QWidget& window, QLabel& statusLine, const std::string& text)
    : state_(state), statusLine_(&statusLine)
{
    // The text first, as the commands have always shown it, then the hourglass and the flag.
    statusLine.setText(latin1(text));
    statusLine.repaint();
    hourglass_.emplace(window);
    state_.Busy = 1;
}

BusyScope::~BusyScope()
{
    state_.Busy = 0;
    hourglass_.reset();
    if (statusLine_) {
        statusLine_->clear();
        statusLine_->repaint();
    }
}

} // namespace orrelwick
