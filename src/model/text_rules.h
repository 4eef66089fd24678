#pragma once
// The text rules every reader and window of the program shares: the leading number of a text,
// rounding halves to the even neighbour, fitting a number into a field, blank-only trimming,
// 1-based cuts and searches, and the number-with-a-leading-blank form.

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace orrelwick {

// Thrown by a cut or search whose start is below 1 or whose length is negative: the caller
// (a reader of outside input) ends its operation and reports it.
class TextRuleError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The leading number of a text: blanks are skipped (also between digits), then an optional
// sign, digits and an optional decimal part are read; reading stops at the first other
// character. A text without such a start gives 0.
double LeadingNumber(std::string_view text);

// Rounds to the nearest whole number, a half to the even neighbour (2.5 -> 2, 3.5 -> 4).
double RoundHalfEven(double value);

// Rounds (halves to even) and fits the value into the field; nothing when it does not fit.
std::optional<std::uint8_t> ToByte(double value);
std::optional<std::int16_t> ToInt16(double value);

// Blank-only trimming: the space character, not tabs or line breaks.
std::string Trim(std::string_view text);
std::string LTrim(std::string_view text);
std::string RTrim(std::string_view text);
// Trim without a copy: the part of `text` between its leading and trailing blanks.
inline std::string_view TrimView(std::string_view text)
{
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string_view::npos)
        return std::string_view();
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// The errors of a cut or search, thrown out of line so that the views below stay small.
[[noreturn]] void ThrowCutStartError();
[[noreturn]] void ThrowCutLengthError();

// Cut from 1-based position `start`, at most `length` characters (without a length, the rest).
// A start below 1 or a negative length throws TextRuleError; a start beyond the end gives "".
std::string Cut(std::string_view text, long start);
std::string Cut(std::string_view text, long start, long length);
// Cut without a copy: a view into `text`, by the same rules. (Inline: the readers cut every
// field they read.)
inline std::string_view CutView(std::string_view text, long start)
{
    if (start < 1)
        ThrowCutStartError();
    const auto from = static_cast<std::size_t>(start - 1);
    return from >= text.size() ? std::string_view() : text.substr(from);
}
inline std::string_view CutView(std::string_view text, long start, long length)
{
    if (start < 1)
        ThrowCutStartError();
    if (length < 0)
        ThrowCutLengthError();
    const auto from = static_cast<std::size_t>(start - 1);
    return from >= text.size() ? std::string_view() : text.substr(from, static_cast<std::size_t>(length));
}
// The first n characters; n below 0 throws.
std::string First(std::string_view text, long n);
inline std::string_view FirstView(std::string_view text, long n)
{
    if (n < 0)
        ThrowCutLengthError();
    return text.substr(0, static_cast<std::size_t>(n));
}
// The last n characters; n below 0 throws.
std::string Last(std::string_view text, long n);
// The text without its last n characters; throws when that leaves a negative length.
std::string WithoutLast(std::string_view text, long n);
std::string_view WithoutLastView(std::string_view text, long n);

// 1-based position of `marker` in `text` from position `start` on; 0 when it is not there.
// A start below 1 throws; a start beyond the end of the text gives 0.
long Position(std::string_view text, std::string_view marker, long start = 1);
// The same for a one-character marker from the first position on, as a plain character search.
inline long Position(std::string_view text, char marker)
{
    const std::size_t found = text.find(marker);
    return found == std::string_view::npos ? 0 : static_cast<long>(found) + 1;
}

inline bool BeginsWith(std::string_view text, std::string_view marker)
{
    // The first character tells most texts apart before the whole comparison.
    return text.size() >= marker.size() && (marker.empty() || text[0] == marker[0])
        && text.substr(0, marker.size()) == marker;
}
inline bool EndsWith(std::string_view text, std::string_view marker)
{
    return text.size() >= marker.size() && text.substr(text.size() - marker.size()) == marker;
}
inline bool Contains(std::string_view text, std::string_view marker)
{
    return text.find(marker) != std::string_view::npos;
}

// Lower case of a single-byte (Windows-1252 / Latin-1) text.
std::string ToLower(std::string_view text);

// With properCase, every word (a run of characters between blanks) begins with an upper-case
// letter and goes on in lower case; otherwise the whole text is lower case.
std::string ChangeCase(std::string_view text, bool properCase);

// A whole number with one leading blank when it is zero or positive: " 5", " 0", "-3".
std::string WithLeadingBlank(long long value);

// Replaces every occurrence of `from` by `to`, scanning from the left.
std::string ReplaceAll(std::string_view text, std::string_view from, std::string_view to);

// A single-byte text of the map (Latin-1, as the windows show it) in UTF-8, the form of the
// messages (see Prompts), so that a name placed into a message reads as it does in the windows.
std::string Latin1ToUtf8(std::string_view text);

} // namespace orrelwick
