#pragma once
// Stand-ins for the platform in the benchmarks: no dialog ever waits for a click (a message is
// counted and answered OK, or No to a question), no events, no clipboard, no view, and no
// screen unless one is asked for.

#include "model/prompts.h"
#include "platform/window_services.h"

#include <QByteArray>
#include <QtGlobal>

#include <string>

namespace orrelwick::bench {

// Before the QApplication is made: the windows are drawn offscreen unless QT_QPA_PLATFORM names
// another platform, so that a benchmark runs without a display.
inline void OffscreenUnlessChosen()
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
}

class SilentPrompts : public Prompts {
public:
    int messages = 0;
    std::string lastMessage;
    Answer Message(const std::string& text, Buttons buttons, Icon, const std::string&) override
    {
        ++messages;
        lastMessage = text;
        return buttons == Buttons::Ok ? Answer::Ok : Answer::No;
    }
    std::string InputBox(const std::string&, const std::string&, const std::string&) override { return {}; }
    std::string OpenFile(const FileDialogRequest&) override { return {}; }
    std::string SaveFile(const FileDialogRequest&) override { return {}; }
};

class NoPump : public EventPump {
public:
    void ProcessPendingEvents() override {}
};

class NoClipboard : public Clipboard {
public:
    void SetText(const std::string&) override {}
    std::string Text() const override { return {}; }
};

class NoView : public MapView {
public:
    void CentreViewOnSector(int, int) override {}
    void RedrawView() override {}
};

} // namespace orrelwick::bench
