#pragma once
// What several benchmarks share: the median time of repeated work, a long paragraph of words as
// players paste it into a note, and the main window started as the program starts it, over the
// graphics/ folder beside the benchmark.

#include "quiet_platform.h"
#include "model/app_state.h"
#include "workspace_windows/main_window.h"

#include <QCoreApplication>

#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace orrelwick::bench {

inline double MedianMilliseconds(int runs, const std::function<void()>& work)
{
    std::vector<double> times;
    for (int i = 0; i < runs; ++i) {
        const auto start = std::chrono::steady_clock::now();
        work();
        times.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

inline std::string ParagraphOfWords(std::size_t length)
{
    std::string text;
    while (text.size() < length)
        text += "the caravan to Kel left at dawn with salt and iron, 40 gold for the guide; ";
    text.resize(length);
    return text;
}

// Needs the QApplication made first.
struct StartedMainWindow {
    AppState state;
    SilentPrompts prompts;
    NoPump pump;
    NoClipboard clipboard;
    std::unique_ptr<frmMain> window;
    bool started = false;

    StartedMainWindow()
    {
        state.AppPath = QCoreApplication::applicationDirPath().toLocal8Bit().toStdString();
        window = std::make_unique<frmMain>(state, prompts, pump, clipboard);
        started = window->Form_Load();
    }
};

} // namespace orrelwick::bench
