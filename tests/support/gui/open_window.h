#pragma once
// Finding the windows a handler opened.

#include <QApplication>
#include <QWidget>

namespace orrelwick::testing {

// The visible window of type `Window`, or null when none is open.
template <typename Window>
Window* OpenWindow()
{
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* window = qobject_cast<Window*>(widget); window && window->isVisible())
            return window;
    return nullptr;
}

// Closes every visible window of type `Window`, as the close box does.
template <typename Window>
void CloseWindows()
{
    while (Window* window = OpenWindow<Window>())
        window->close();
}

} // namespace orrelwick::testing
