#pragma once
// A main window on a fresh state with scripted prompts, for driving the command handlers.
// The program folder is a temporary folder, so the options file lands there.

#include "model/app_state.h"
#include "support/scripted_prompts.h"
#include "workspace_windows/main_window.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace orrelwick::testing {

class CommandsTest : public ::testing::Test {
protected:
    QTemporaryDir folder;
    AppState state;
    ScriptedPrompts prompts;
    CountingEventPump pump;
    MemoryClipboard clipboard;
    std::unique_ptr<frmMain> window;

    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        state.AppPath = folder.path().toStdString();
        window = std::make_unique<frmMain>(state, prompts, pump, clipboard);
        state.ViewCols = 20;
        state.ViewRows = 15;
    }

    std::string Path(const std::string& name) const { return state.AppPath + "/" + name; }
    std::string OptionsFile() const { return Path("orrelwick.ini"); }

    // A press and release on the view over sector (x, y) of the current view.
    void ClickSector(int button, int x, int y)
    {
        const double px = (x - state.ViewLeft - 1) * 16 + 3;
        const double py = (y - state.ViewTop - 1) * 16 + 3;
        window->Picture1_MouseDown(button, 0, px, py);
        window->Picture1_Click();
    }
};

} // namespace orrelwick::testing
