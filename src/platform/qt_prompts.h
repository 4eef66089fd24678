#pragma once
// The real dialogs behind the Prompts interface.

#include "model/prompts.h"

#include <memory>

class QMessageBox;
class QWidget;
class QString;

namespace orrelwick {

class QtPrompts : public Prompts {
public:
    explicit QtPrompts(QWidget* parent = nullptr) : parent_(parent) {}
    void SetParent(QWidget* parent) { parent_ = parent; }

    Answer Message(const std::string& text, Buttons buttons, Icon icon, const std::string& title) override;
    std::string InputBox(const std::string& prompt, const std::string& title, const std::string& defaultText) override;
    std::string OpenFile(const FileDialogRequest& request) override;
    std::string SaveFile(const FileDialogRequest& request) override;

private:
    QWidget* parent_;
};

class QtEventPump : public EventPump {
public:
    void ProcessPendingEvents() override;
};

class QtClipboard : public Clipboard {
public:
    void SetText(const std::string& text) override;
    std::string Text() const override;
};

// The box QtPrompts::Message shows, built but not shown. Its text (UTF-8, as every text of
// Prompts) is plain text whatever it holds; a line break in it, CR LF as the program writes them (or a lone LF or CR), starts a new
// line; a box without an icon has no room for one either.
std::unique_ptr<QMessageBox> MakeMessageBox(const std::string& text, Buttons buttons, Icon icon,
                                            const std::string& title, QWidget* parent = nullptr);

// "Orrelwick Map Files (*.tbm)|*.tbm" -> "Orrelwick Map Files (*.tbm)" with the patterns the
// Qt dialog matches; several description|pattern pairs become ";;"-separated entries.
QString ToQtFilter(const std::string& filter);

} // namespace orrelwick
