#pragma once
// What the windows ask the user, behind an interface so that every handler can run in a test:
// message boxes, the text input box and the file dialogs. QtPrompts shows real dialogs;
// ScriptedPrompts (tests/support) records every question and answers from a queue.
//
// This header is plain C++ so that the Qt-free readers can reach the user through it too.
//
// Every text crossing this interface is UTF-8, the form of everything a message may name
// besides the map: the program's own texts (plain ASCII), paths as the file system names them
// and the system's reasons. The map's texts are single bytes: a settlement, shop, dungeon name
// or any other text of the map or of a file read into it goes into a message through
// Latin1ToUtf8 (model/text_rules.h). A path is placed into a message as it is.

#include <chrono>
#include <string>

namespace orrelwick {

enum class Buttons { Ok, YesNo, YesNoCancel };
enum class Icon { None, Information, Question, Exclamation, Stop };
enum class Answer { Ok, Yes, No, Cancel };

// The default title of a message box.
inline constexpr const char* ProgramTitle = "Orrelwick";

struct FileDialogRequest {
    std::string title;
    std::string filter;          // "Orrelwick Map Files (*.tbm)|*.tbm": description|patterns pairs
    std::string initialFolder;   // empty: the dialog's own choice
    std::string fileName;        // preset file name, usually empty
    bool mustExist = false;      // open dialogs: only an existing file can be chosen
};

class Prompts {
public:
    virtual ~Prompts() = default;

    virtual Answer Message(const std::string& text, Buttons buttons = Buttons::Ok, Icon icon = Icon::None,
                           const std::string& title = ProgramTitle) = 0;

    // The text input box; an empty text when the user cancels.
    virtual std::string InputBox(const std::string& prompt, const std::string& title,
                                 const std::string& defaultText = std::string()) = 0;

    // The chosen path, or an empty text when the user cancels.
    virtual std::string OpenFile(const FileDialogRequest& request) = 0;
    virtual std::string SaveFile(const FileDialogRequest& request) = 0;
};

// A Yes/No question titled "Sure?" before a command that changes or drops what the user has;
// true only when the answer is Yes.
inline bool AskSure(Prompts& prompts, const std::string& question, Icon icon = Icon::Question)
{
    return prompts.Message(question, Buttons::YesNo, icon, "Sure?") == Answer::Yes;
}

// Lets the window system run its pending events (repaints, clicks) inside a long operation.
class EventPump {
public:
    virtual ~EventPump() = default;
    virtual void ProcessPendingEvents() = 0;
};

// Runs the window system's pending events at most once every `interval`. The readers ask after
// every item they read; polling the window system that often costs more than the reading itself,
// while nobody can tell a window that answers every few milliseconds from one that answers at once.
class ThrottledEventPump : public EventPump {
public:
    explicit ThrottledEventPump(EventPump& inner, std::chrono::milliseconds interval = std::chrono::milliseconds(10))
        : inner_(inner), interval_(interval)
    {
    }

    void ProcessPendingEvents() override
    {
        const auto now = std::chrono::steady_clock::now();
        if (ranOnce_ && now - lastRun_ < interval_)
            return;
        inner_.ProcessPendingEvents();
        ranOnce_ = true;
        lastRun_ = std::chrono::steady_clock::now();
    }

private:
    EventPump& inner_;
    std::chrono::milliseconds interval_;
    bool ranOnce_ = false;
    std::chrono::steady_clock::time_point lastRun_;
};

// The system clipboard, text only.
class Clipboard {
public:
    virtual ~Clipboard() = default;
    virtual void SetText(const std::string& text) = 0;
    virtual std::string Text() const = 0;
};

} // namespace orrelwick
