#pragma once
// The hourglass over a window while it works; the window's former pointer comes back on every
// way out of the scope.

#include <QCursor>
#include <QWidget>

namespace orrelwick {

class Hourglass {
public:
    explicit Hourglass(QWidget& window)
        : window_(window), hadCursor_(window.testAttribute(Qt::WA_SetCursor)), former_(window.cursor())
    {
        window_.setCursor(Qt::WaitCursor);
    }
    ~Hourglass()
    {
        if (hadCursor_)
            window_.setCursor(former_);
        else
            window_.unsetCursor();
    }
    Hourglass(const Hourglass&) = delete;
    Hourglass& operator=(const Hourglass&) = delete;

private:
    QWidget& window_;
    bool hadCursor_;
    QCursor former_;
};

} // namespace orrelwick
