#pragma once
// The multi-line text boxes: how they wrap, and the one way texts move into and out of them.
//
// The program's texts break their lines with CR LF; a Qt text box breaks them with LF alone.
// Qt lays out a paragraph as a whole, and where a paragraph has no blank its word wrapping takes
// time that grows with the square of its length: a long note pasted in one piece would freeze
// the window. So a box shows a paragraph longer than ShownParagraphLength as several, each but
// the last ending in a zero-width space, a mark no single-byte text can hold; reading the box
// drops every mark together with the line break after it. Every other byte is kept as it is.

#include <QPlainTextEdit>

#include <cstddef>
#include <string>
#include <string_view>

namespace orrelwick {

// The longest paragraph a box lays out in one piece. A longer one is cut after its last blank
// within that length (when the blank is in the second half of it), else at the length.
constexpr std::size_t ShownParagraphLength = 4096;

enum class BoxWrap {
    Words,  // lines wrap at word boundaries, and anywhere inside a word wider than the box
    None,   // lines never wrap; the box scrolls sideways
};

void SetUpTextBox(QPlainTextEdit& box, BoxWrap wrap);

void SetBoxText(QPlainTextEdit& box, std::string_view text);
std::string BoxText(const QPlainTextEdit& box);

} // namespace orrelwick
