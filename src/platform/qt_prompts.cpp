#include "platform/qt_prompts.h"
#include "platform/qt_text.h"

#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>
#include <QStringList>

namespace orrelwick {

namespace {


QMessageBox::Icon qtIcon(Icon icon)
{
    switch (icon) {
    case Icon::Information: return QMessageBox::Information;
    case Icon::Question: return QMessageBox::Question;
    case Icon::Exclamation: return QMessageBox::Warning;
    case Icon::Stop: return QMessageBox::Critical;
    case Icon::None: break;
    }
    return QMessageBox::NoIcon;
}

// File names are passed to the file system as they are, so they go through its own encoding
// rather than Latin-1 (a name with a character Latin-1 lacks would otherwise not open).
std::string localPath(const QString& path) { return path.isEmpty() ? std::string() : QFile::encodeName(path).toStdString(); }
QString dialogPath(const std::string& path) { return QFile::decodeName(QByteArray::fromStdString(path)); }

QString startPath(const FileDialogRequest& request)
{
    QString start = dialogPath(request.initialFolder);
    if (!request.fileName.empty())
        start = start.isEmpty() ? dialogPath(request.fileName) : start + "/" + dialogPath(request.fileName);
    return start;
}

} // namespace

QString ToQtFilter(const std::string& filter)
{
    // Pairs of "description|patterns"; the Qt dialog takes "description (patterns)" and reads
    // the patterns from the parentheses, so the patterns are put there explicitly.
    const QStringList parts = latin1(filter).split('|');
    QStringList entries;
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        QString description = parts[i];
        const QString patterns = QString(parts[i + 1]).replace(';', ' ');
        const int paren = description.indexOf('(');
        if (paren >= 0)
            description = description.left(paren).trimmed();
        entries << description + " (" + patterns + ")";
    }
    return entries.join(";;");
}

QWidget* QtPrompts::dialogParent() const
{
    // A dialog belongs to the window that asks (a tool window over the main window); over the
    // main window instead, the window manager would lower the asking window beneath it.
    QWidget* active = QApplication::activeWindow();
    return active ? active : parent_;
}

Answer QtPrompts::message(const std::string& text, Buttons buttons, Icon icon, const std::string& title)
{
    QMessageBox box(qtIcon(icon), latin1(title), latin1(text), QMessageBox::NoButton, dialogParent());
    switch (buttons) {
    case Buttons::Ok: box.setStandardButtons(QMessageBox::Ok); break;
    case Buttons::YesNo: box.setStandardButtons(QMessageBox::Yes | QMessageBox::No); break;
    case Buttons::YesNoCancel:
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
        break;
    }
    switch (box.exec()) {
    case QMessageBox::Yes: return Answer::Yes;
    case QMessageBox::No: return Answer::No;
    case QMessageBox::Cancel: return Answer::Cancel;
    default: break;
    }
    // Closing a Yes/No box by its close button counts as No, a Yes/No/Cancel box as Cancel.
    return buttons == Buttons::Ok ? Answer::Ok : buttons == Buttons::YesNo ? Answer::No : Answer::Cancel;
}

std::string QtPrompts::inputBox(const std::string& prompt, const std::string& title, const std::string& defaultText)
{
    bool ok = false;
    const QString text =
        QInputDialog::getText(dialogParent(), latin1(title), latin1(prompt), QLineEdit::Normal, latin1(defaultText), &ok);
    return ok ? bytes(text) : std::string();
}

std::string QtPrompts::openFile(const FileDialogRequest& request)
{
    // The Qt open dialog only ever returns an existing file; mustExist needs nothing more.
    return localPath(QFileDialog::getOpenFileName(dialogParent(), latin1(request.title), startPath(request),
                                                  ToQtFilter(request.filter)));
}

std::string QtPrompts::saveFile(const FileDialogRequest& request)
{
    // The program asks about overwriting itself.
    return localPath(QFileDialog::getSaveFileName(dialogParent(), latin1(request.title), startPath(request),
                                                  ToQtFilter(request.filter), nullptr,
                                                  QFileDialog::DontConfirmOverwrite));
}

void QtEventPump::processPendingEvents() { QApplication::processEvents(); }

void QtClipboard::setText(const std::string& text) { QApplication::clipboard()->setText(latin1(text)); }

std::string QtClipboard::text() const { return bytes(QApplication::clipboard()->text()); }

} // namespace orrelwick
