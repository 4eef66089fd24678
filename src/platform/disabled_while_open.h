#pragma once
// Tool windows behave as modal windows without a modal loop: while one is open, the window it was
// opened from is disabled. Windows open over windows (a dialog over the settlement editor over the
// main window), and a window may hand over to another one and close (the dungeon list to the
// dungeon window), so the holds on one owner are counted: the owner is enabled again only when
// the last hold on it goes.

#include <QPointer>
#include <QWidget>

namespace orrelwick {

// Disables `owner` while any hold on it lives; the last hold to go enables it again. It also
// keeps `window` itself enabled (a child window would otherwise be disabled with its owner),
// makes it wide enough for its caption and centres it over `owner`.
//
// A window that hands over and closes opens the next window over its own owner before it
// closes, so that the owner's count never drops to 0 in between.
class DisabledWhileOpen {
public:
    DisabledWhileOpen(QWidget& owner, QWidget& window);
    ~DisabledWhileOpen();
    DisabledWhileOpen(const DisabledWhileOpen&) = delete;
    DisabledWhileOpen& operator=(const DisabledWhileOpen&) = delete;

    QWidget* Owner() const { return owner_; }
    // Lets go of the owner without enabling it: for a window torn down together with its owner.
    void Forget() { owner_ = nullptr; }

    // The holds on `owner` now.
    static int HoldsOn(const QWidget& owner);

private:
    QPointer<QWidget> owner_;
};

// Gives `window` at least the width its caption needs, centres it over `owner`, kept on the
// owner's screen, and keeps it above `owner` while both are shown (it becomes a dialog of the
// owner's window, without becoming its child). The windows that disable their owner call it
// through DisabledWhileOpen; a window that disables nothing can call it on its own.
void PlaceOverOwner(QWidget& window, QWidget& owner);

} // namespace orrelwick
