#include "platform/busy_scope.h"
#include "platform/qt_text.h"

#include <QLabel>
#include <QWidget>

namespace orrelwick {

BusyScope::BusyScope(AppState& state, QWidget& window)
    : state_(state), window_(window), hadCursor_(window.testAttribute(Qt::WA_SetCursor)), formerCursor_(window.cursor())
{
    window_.setCursor(Qt::WaitCursor);
    state_.Busy = 1;
}

BusyScope::BusyScope(AppState& state, QWidget& window, QLabel& statusLine, const std::string& text)
    : state_(state), window_(window), statusLine_(&statusLine), hadCursor_(window.testAttribute(Qt::WA_SetCursor)),
      formerCursor_(window.cursor())
{
    // The text first, as the commands have always shown it, then the hourglass and the flag.
    statusLine.setText(latin1(text));
    statusLine.repaint();
    window_.setCursor(Qt::WaitCursor);
    state_.Busy = 1;
}

BusyScope::~BusyScope()
{
    state_.Busy = 0;
    if (hadCursor_)
        window_.setCursor(formerCursor_);
    else
        window_.unsetCursor();
    if (statusLine_) {
        statusLine_->clear();
        statusLine_->repaint();
    }
}

} // namespace orrelwick
