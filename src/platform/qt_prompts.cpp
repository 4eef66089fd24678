#include "platform/qt_prompts.h"
#include "platform/qt_text.h"
#include "platform/tool_window.h"

#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QFileDialog>
#include <QGridLayout>
#include <QInputDialog>
#include <QMessageBox>
#include <QStringList>

namespace orrelwick {

namespace {


QMessageBox::Icon QtIcon(Icon icon)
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

// The texts of Prompts are UTF-8 (see prompts.h).
QString Utf8(const std::string& text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

// File names are passed to the file system as they are, so they go through its own encoding
// rather than Latin-1 (a name with a character Latin-1 lacks would otherwise not open).
std::string LocalPath(const QString& path) { return path.isEmpty() ? std::string() : QFile::encodeName(path).toStdString(); }
QString DialogPath(const std::string& path) { return QFile::decodeName(QByteArray::fromStdString(path)); }

QString StartPath(const FileDialogRequest& request)
{
    QString start = DialogPath(request.initialFolder);
    if (!request.fileName.empty())
        start = start.isEmpty() ? DialogPath(request.fileName) : start + "/" + DialogPath(request.fileName);
    return start;
}

// A dialog asked for by a tool window stands over that window: owned by the main window instead,
// it would raise the main window over the tool window, which then stays hidden behind the
// disabled main window once the dialog has closed.
QWidget* DialogOwner(QWidget* fallback)
{
    if (auto* tool = qobject_cast<ToolWindow*>(QApplication::activeWindow()))
        return tool;
    return fallback;
}

// Qt keeps the first column of a message box for its icon and indents the text of a box without
// one, as if the icon were missing: the indent goes and the text takes the icon's column too.
void DropIconColumn(QGridLayout& grid)
{
    for (int i = grid.count() - 1; i >= 0; --i) {
        int row = 0, column = 0, rows = 0, columns = 0;
        grid.getItemPosition(i, &row, &column, &rows, &columns);
        QLayoutItem* item = grid.itemAt(i);
        if (column == 0 && item->spacerItem()) {
            delete grid.takeAt(i);
        } else if (column == 1 && item->widget()) {
            QWidget* widget = item->widget();
            delete grid.takeAt(i);
            grid.addWidget(widget, row, 0, rows, columns + 1);
        }
    }
}

} // namespace

QString ToQtFilter(const std::string& filter)
{
    // Pairs of "description|patterns"; the Qt dialog takes "description (patterns)" and reads
    // the patterns from the parentheses, so the patterns are put there explicitly.
    const QStringList parts = Utf8(filter).split('|');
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

std::unique_ptr<QMessageBox> MakeMessageBox(const std::string& text, Buttons buttons, Icon icon,
                                            const std::string& title, QWidget* parent)
{
    QString lines = Utf8(text);
    lines.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    lines.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    auto box = std::make_unique<QMessageBox>(QtIcon(icon), Utf8(title), QString(), QMessageBox::NoButton, parent);
    box->setTextFormat(Qt::PlainText);  // a name in the text is shown as it is, never as markup
    box->setText(lines);
    switch (buttons) {
    case Buttons::Ok: box->setStandardButtons(QMessageBox::Ok); break;
    case Buttons::YesNo: box->setStandardButtons(QMessageBox::Yes | QMessageBox::No); break;
    case Buttons::YesNoCancel:
        box->setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
        break;
    }
    if (icon == Icon::None)
        if (auto* grid = qobject_cast<QGridLayout*>(box->layout()))
            DropIconColumn(*grid);
    return box;
}

Answer QtPrompts::Message(const std::string& text, Buttons buttons, Icon icon, const std::string& title)
{
    const std::unique_ptr<QMessageBox> box = MakeMessageBox(text, buttons, icon, title, DialogOwner(parent_));
    switch (box->exec()) {
    case QMessageBox::Yes: return Answer::Yes;
    case QMessageBox::No: return Answer::No;
    case QMessageBox::Cancel: return Answer::Cancel;
    default: break;
    }
    // Closing a Yes/No box by its close button counts as No, a Yes/No/Cancel box as Cancel.
    return buttons == Buttons::Ok ? Answer::Ok : buttons == Buttons::YesNo ? Answer::No : Answer::Cancel;
}

std::string QtPrompts::InputBox(const std::string& prompt, const std::string& title, const std::string& defaultText)
{
    bool ok = false;
    const QString text =
        QInputDialog::getText(DialogOwner(parent_), Utf8(title), Utf8(prompt), QLineEdit::Normal, Utf8(defaultText), &ok);
    return ok ? text.toUtf8().toStdString() : std::string();
}

std::string QtPrompts::OpenFile(const FileDialogRequest& request)
{
    // The Qt open dialog only ever returns an existing file; mustExist needs nothing more.
    return LocalPath(QFileDialog::getOpenFileName(DialogOwner(parent_), Utf8(request.title), StartPath(request),
                                                  ToQtFilter(request.filter)));
}

std::string QtPrompts::SaveFile(const FileDialogRequest& request)
{
    // The program asks about overwriting itself.
    return LocalPath(QFileDialog::getSaveFileName(DialogOwner(parent_), Utf8(request.title), StartPath(request),
                                                  ToQtFilter(request.filter), nullptr,
                                                  QFileDialog::DontConfirmOverwrite));
}

void QtEventPump::ProcessPendingEvents() { QApplication::processEvents(); }

void QtClipboard::SetText(const std::string& text) { QApplication::clipboard()->setText(Latin1(text)); }

std::string QtClipboard::Text() const { return Bytes(QApplication::clipboard()->text()); }

} // namespace orrelwick
