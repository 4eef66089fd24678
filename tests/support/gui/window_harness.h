#pragma once
// One gazetteer window on its own: a fresh state, scripted prompts, a memory clipboard, a
// recording map view and a plain widget standing in for the main window.

#include "model/app_state.h"
#include "platform/window_services.h"
#include "support/gui/open_window.h"
#include "support/scripted_prompts.h"

#include <QWidget>

#include <utility>
#include <vector>

namespace orrelwick::testing {

class RecordingMapView : public MapView {
public:
    std::vector<std::pair<int, int>> centred;  // every CentreViewOnSector, in order
    int redraws = 0;
    void CentreViewOnSector(int x, int y) override { centred.emplace_back(x, y); }
    void RedrawView() override { ++redraws; }
};

struct WindowHarness {
    AppState state;
    ScriptedPrompts prompts;
    MemoryClipboard clipboard;
    CountingEventPump pump;
    RecordingMapView view;
    QWidget mainWindow;
    WindowServices services{state, prompts, clipboard, pump, view, mainWindow};

    WindowHarness() { mainWindow.resize(800, 600); }
    MapData& Map() { return *state.map; }
};

} // namespace orrelwick::testing
