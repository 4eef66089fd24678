#pragma once
// Test doubles of the platform layer: every question is recorded, answers come from a queue.
// A question asked with no answer queued gets the "safe" answer (Ok, No, Cancel, empty text)
// and is still recorded, so a test can see it.

#include "model/prompts.h"

#include <deque>
#include <functional>
#include <string>
#include <vector>

namespace orrelwick::testing {

struct AskedMessage {
    std::string text;
    Buttons buttons;
    Icon icon;
    std::string title;
};

class ScriptedPrompts : public Prompts {
public:
    // Answers for Message(), InputBox() and the file dialogs, used in order.
    std::deque<Answer> answers;
    std::deque<std::string> inputs;
    std::deque<std::string> files;

    std::vector<AskedMessage> messages;
    // Runs when a message is asked, so a test can look at the state at that moment.
    std::function<void(const AskedMessage&)> onMessage;
    std::vector<std::string> inputPrompts;
    std::vector<FileDialogRequest> fileRequests;

    Answer Message(const std::string& text, Buttons buttons, Icon icon, const std::string& title) override;
    std::string InputBox(const std::string& prompt, const std::string& title, const std::string& defaultText) override;
    std::string OpenFile(const FileDialogRequest& request) override;
    std::string SaveFile(const FileDialogRequest& request) override;

    // Texts of every message asked so far, in order.
    std::vector<std::string> MessageTexts() const;
};

class CountingEventPump : public EventPump {
public:
    int calls = 0;
    // Runs at every call, so a test can look at the windows at that moment.
    std::function<void()> onProcess;
    void ProcessPendingEvents() override
    {
        ++calls;
        if (onProcess)
            onProcess();
    }
};

class MemoryClipboard : public Clipboard {
public:
    std::string contents;
    void SetText(const std::string& text) override { contents = text; }
    std::string Text() const override { return contents; }
};

} // namespace orrelwick::testing
