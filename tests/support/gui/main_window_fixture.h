#pragma once
// A program folder of its own for window tests: graphics sets and marker pictures of plain,
// known colours, so that a test can tell every tile and marker by its pixels, and a main
// window on a fresh state with scripted prompts.

#include "model/app_state.h"
#include "support/scripted_prompts.h"
#include "workspace_windows/main_window.h"

#include <QColor>
#include <QImage>
#include <QTemporaryDir>

#include <initializer_list>
#include <memory>
#include <string>

namespace orrelwick::testing {

// The colour of the small tile of terrain `code` in graphics set number `set` (0..3).
QRgb TileColour(int code, int set = 0);

// Marker pictures: the note sprite is black with a red 4 by 4 block at (2, 2); its mask is
// white with a black block there. The icons and footprints are single colours.
constexpr QRgb NoteSpriteColour = 0xffff0000u;
constexpr QRgb DungeonColour = 0xff102030u;
constexpr QRgb SpecialColour = 0xff203040u;
QRgb FootColour(int which);  // 1..4, for foot.gif .. foot4.gif (8 by 10 pixels)

// The folder names of the four graphics sets, in the order of TileColour's `set`.
extern const char* const GraphicsSetFolders[4];

class ProgramFolder {
public:
    ProgramFolder();
    std::string Path() const;
    std::string File(const std::string& name) const;

    // Writes the tiles of the named sets and every picture the start-up reads.
    void WriteGraphics(std::initializer_list<const char*> sets = {"vrx_set1", "vrx_set2", "vorneor_set", "pelko_set"},
                       bool withNoteMask = true);
    void WriteOptions(const std::string& text);  // orrelwick.ini, lines joined by CR LF
    std::string ReadOptions() const;

private:
    QTemporaryDir dir_;
};

// A main window over a program folder; Form_Load is left to the test.
struct MainWindowHarness {
    ProgramFolder folder;
    AppState state;
    ScriptedPrompts prompts;
    CountingEventPump pump;
    MemoryClipboard clipboard;
    std::unique_ptr<frmMain> window;

    MainWindowHarness();
    ~MainWindowHarness();
    void MakeWindow();
    // Form_Load with the whole graphics folder present.
    bool Start();
    QImage View() const;
    QImage MiniMap() const;
};

} // namespace orrelwick::testing
