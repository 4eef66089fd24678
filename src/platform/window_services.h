#pragma once
// What every tool window gets from the program: the state, the prompts, the clipboard, the event
// pump, the main window's view and the main window itself. No gazetteer window includes the main
// window's header; it reaches the view through MapView.

#include "model/app_state.h"
#include "model/prompts.h"

class QWidget;

namespace orrelwick {

// The main window, as the other windows need it.
class MapView {
public:
    virtual ~MapView() = default;
    // Puts the sector in the middle of the view (kept on the map), sets the scroll bars and redraws.
    virtual void CentreViewOnSector(int x, int y) = 0;
    // Redraws the sector view and the minimap under the redraw protocol.
    virtual void RedrawView() = 0;
};

struct WindowServices {
    AppState& state;
    Prompts& prompts;
    Clipboard& clipboard;
    EventPump& pump;
    MapView& view;
    QWidget& mainWindow;
};

} // namespace orrelwick
