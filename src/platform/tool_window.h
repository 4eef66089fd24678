#pragma once
// The shape every tool window shares: a top-level window over the window it was opened from
// (its owner), which it disables while it is open; it is deleted once it has closed. However it
// closes (a button, Esc, the close box, a hand-over), its Form_Unload runs exactly once and then
// its hold on the owner goes.

#include "platform/disabled_while_open.h"
#include "platform/window_services.h"

#include <QWidget>

#include <optional>

namespace orrelwick {

class ToolWindow : public QWidget {
    Q_OBJECT
public:
    ToolWindow(WindowServices& services, QWidget& owner, const char* caption);
    ~ToolWindow() override;

    QWidget& Owner() const { return owner_; }
    // True once the window has begun to close.
    bool Closing() const { return closing_; }

protected:
    // Disables the owner and places this window over it; called from Form_Load, once the
    // controls are laid out.
    void HoldOwner();
    // The window's own closing work; runs once, before the hold on the owner goes.
    virtual void Form_Unload() {}

    void closeEvent(QCloseEvent* event) override;

    WindowServices& services_;
    AppState& state_;
    Prompts& prompts_;

private:
    QWidget& owner_;
    std::optional<DisabledWhileOpen> hold_;
    bool closing_ = false;
};

} // namespace orrelwick
