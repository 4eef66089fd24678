#include "platform/multiline_text.h"
#include "platform/qt_text.h"

#include <QTextDocument>

namespace orrelwick {

namespace {

constexpr QChar PieceEnd(0x200B);  // zero-width space

// Appends one paragraph (no line break in it), cut into pieces of at most ShownParagraphLength.
void AppendParagraph(QString& shown, std::string_view paragraph)
{
    while (paragraph.size() > ShownParagraphLength) {
        const std::size_t blank = paragraph.substr(0, ShownParagraphLength).find_last_of(" \t");
        const std::size_t cut =
            blank != std::string_view::npos && blank >= ShownParagraphLength / 2 ? blank + 1 : ShownParagraphLength;
        shown += QLatin1String(paragraph.data(), static_cast<qsizetype>(cut));
        shown += PieceEnd;
        shown += QLatin1Char('\n');
        paragraph.remove_prefix(cut);
    }
    shown += QLatin1String(paragraph.data(), static_cast<qsizetype>(paragraph.size()));
}

} // namespace

void SetUpTextBox(QPlainTextEdit& box, BoxWrap wrap)
{
    if (wrap == BoxWrap::Words) {
        box.setLineWrapMode(QPlainTextEdit::WidgetWidth);
        box.setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    } else {
        box.setLineWrapMode(QPlainTextEdit::NoWrap);
        box.setWordWrapMode(QTextOption::NoWrap);
    }
}

void SetBoxText(QPlainTextEdit& box, std::string_view text)
{
    QString shown;
    shown.reserve(static_cast<qsizetype>(text.size() + 2 * (text.size() / ShownParagraphLength) + 1));
    for (;;) {
        const std::size_t end = text.find_first_of("\r\n");
        AppendParagraph(shown, text.substr(0, end));
        if (end == std::string_view::npos)
            break;
        // CR LF becomes LF; a lone CR or LF is a line break of its own in the box as well.
        const bool crLf = text.compare(end, 2, "\r\n") == 0;
        shown += crLf ? QLatin1Char('\n') : QLatin1Char(text[end]);
        text.remove_prefix(end + (crLf ? 2 : 1));
    }
    box.setPlainText(shown);
}

std::string BoxText(const QPlainTextEdit& box)
{
    // The raw text keeps characters that toPlainText() would change (a no-break space).
    const QString raw = box.document()->toRawText();
    QString text;
    text.reserve(raw.size() + raw.size() / 8);
    const auto isLineBreak = [](QChar c) {
        return c == QChar::ParagraphSeparator || c == QChar::LineSeparator || c == QLatin1Char('\n');
    };
    for (qsizetype k = 0; k < raw.size(); ++k) {
        const QChar c = raw[k];
        if (c == PieceEnd) {
            if (k + 1 < raw.size() && isLineBreak(raw[k + 1]))
                ++k;  // the break that only the box made
        } else if (isLineBreak(c)) {
            text += QLatin1String("\r\n");
        } else {
            text += c;
        }
    }
    return Bytes(text);
}

} // namespace orrelwick
