#pragma once
// The program's texts break their lines with CR LF; a Qt text box breaks them with LF alone.
// These convert a multi-line text at the boundary, every other byte kept as it is.

#include "platform/qt_text.h"

#include <QPlainTextEdit>
#include <QTextDocument>

#include <string>

namespace orrelwick {

inline void SetBoxText(QPlainTextEdit& box, const std::string& text)
{
    QString shown = latin1(text);
    shown.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    box.setPlainText(shown);
}

inline std::string BoxText(const QPlainTextEdit& box)
{
    // The raw text keeps characters that toPlainText() would change (a no-break space).
    QString text = box.document()->toRawText();
    text.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    text.replace(QChar::LineSeparator, QLatin1Char('\n'));
    text.replace(QLatin1String("\n"), QLatin1String("\r\n"));
    return bytes(text);
}

} // namespace orrelwick
