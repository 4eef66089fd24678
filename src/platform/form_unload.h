#pragma once
// A window's close event answered by its Form_Unload handler, which may cancel the close by
// setting Cancel to a value other than 0.

#include <QCloseEvent>

namespace orrelwick {

template <typename Unload>
void CloseUnlessCancelled(QCloseEvent* event, Unload&& unload)
{
    int cancel = 0;
    unload(cancel);
    if (cancel)
        event->ignore();
    else
        event->accept();
}

} // namespace orrelwick
