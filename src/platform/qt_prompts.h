#pragma once
// The real dialogs behind the Prompts interface.

#include "platform/prompts.h"

class QWidget;
class QString;

namespace orrelwick {

class QtPrompts : public Prompts {
public:
    explicit QtPrompts(QWidget* parent = nullptr) : parent_(parent) {}
    void setParent(QWidget* parent) { parent_ = parent; }

    Answer message(const std::string& text, Buttons buttons, Icon icon, const std::string& title) override;
    std::string inputBox(const std::string& prompt, const std::string& title, const std::string& defaultText) override;
    std::string openFile(const FileDialogRequest& request) override;
    std::string saveFile(const FileDialogRequest& request) override;

private:
    // The window a dialog opens over: the active window, else the parent given.
    QWidget* dialogParent() const;
    QWidget* parent_;
};

class QtEventPump : public EventPump {
public:
    void processPendingEvents() override;
};

class QtClipboard : public Clipboard {
public:
    void setText(const std::string& text) override;
    std::string text() const override;
};

// "Orrelwick Map Files (*.tbm)|*.tbm" -> "Orrelwick Map Files (*.tbm)" with the patterns the
// Qt dialog matches; several description|pattern pairs become ";;"-separated entries.
QString ToQtFilter(const std::string& filter);

} // namespace orrelwick
