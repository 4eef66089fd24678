/*
 * Answers the program's dialogs from queues filled by the test and records what was asked. Each
 * call takes the front entry of its queue, or a fallback when the queue is empty, so no call waits
 * for a user.
 */
#include "support/scripted_prompts.h"

namespace orrelwick::testing {

namespace {

template <typename T>
T TakeOr(std::deque<T>& queue, T fallback)
{
    if (queue.empty())
        return fallback;
    T value = queue.front();
    queue.pop_front();
    return value;
}

} // namespace

Answer ScriptedPrompts::Message(const std::string& text, Buttons buttons, Icon icon, const std::string& title)
{
    messages.push_back({text, buttons, icon, title});
    // Runs after the message is recorded and before the answer is taken, so the callback can still
    // queue the answer to this very message.
    if (onMessage)
        onMessage(messages.back());
    // With nothing queued, YesNo gets No, and button sets other than Ok and YesNo get Cancel.
    const Answer fallback = buttons == Buttons::Ok ? Answer::Ok
        : buttons == Buttons::YesNo                ? Answer::No
                                                   : Answer::Cancel;
    return TakeOr(answers, fallback);
}

std::string ScriptedPrompts::InputBox(const std::string& prompt, const std::string&, const std::string&)
{
    inputPrompts.push_back(prompt);
    return TakeOr(inputs, std::string());
}

std::string ScriptedPrompts::OpenFile(const FileDialogRequest& request)
{
    fileRequests.push_back(request);
    return TakeOr(files, std::string());
}

std::string ScriptedPrompts::SaveFile(const FileDialogRequest& request)
{
    // Shares both queue and record with OpenFile, so `files` must follow the order of all file
    // dialogs.
    fileRequests.push_back(request);
    return TakeOr(files, std::string());
}

std::vector<std::string> ScriptedPrompts::MessageTexts() const
{
    std::vector<std::string> texts;
    for (const AskedMessage& m : messages)
        texts.push_back(m.text);
    return texts;
}

} // namespace orrelwick::testing
