#include "platform/tool_window.h"

#include <QCloseEvent>

namespace orrelwick {

// A dialog-type window is kept above its owner by the window manager (transient for it), so a
// message box shown over the main window cannot bury it behind the window it disables.
ToolWindow::ToolWindow(WindowServices& services, QWidget& owner, const char* caption)
    : QWidget(&owner, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      services_(services), state_(services.state), prompts_(services.prompts), owner_(owner)
{
    setWindowTitle(QString::fromLatin1(caption));
    setAttribute(Qt::WA_DeleteOnClose);
}

ToolWindow::~ToolWindow()
{
    // A window deleted without closing goes down with its owner, which must not be touched.
    if (hold_)
        hold_->Forget();
}

void ToolWindow::HoldOwner()
{
    if (!hold_)
        hold_.emplace(owner_, *this);
}

void ToolWindow::closeEvent(QCloseEvent* event)
{
    event->accept();
    if (closing_)
        return;
    closing_ = true;
    Form_Unload();
    hold_.reset();
}

} // namespace orrelwick
