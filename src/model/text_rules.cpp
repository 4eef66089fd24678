/*
 * Reads numbers from loosely written text and cuts, searches, recases and converts strings whose
 * characters are single bytes. A number is read in two steps: LeadingNumber turns the start of a
 * text into a double, and ToByte or ToInt16 then rounds it half to even and gives nothing when it
 * does not fit. Positions count from 1, so 0 is free to mean "not found"; a start below 1 or a
 * negative length throws, while a cut reaching past the end is clipped. Nothing here keeps state
 * between calls.
 */
#include "model/text_rules.h"

#include <cfenv>
#include <cmath>
#include <cstdlib>

namespace orrelwick {

namespace {

// The general case of LeadingNumber: gather the number's characters without the blanks, then
// let strtod do the exact decimal conversion. Very long digit runs are kept whole so that a
// huge number stays huge.
double LeadingNumberByStrtod(std::string_view text)
{
    std::string number;
    std::size_t i = 0;
    auto skipBlanks = [&] {
        while (i < text.size() && text[i] == ' ')
            ++i;
    };
    skipBlanks();
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) {
        number += text[i];
        ++i;
    }
    bool anyDigit = false;
    // Blanks are skipped before every digit, so "1 2 .5" is gathered as "12.5".
    for (;; ++i) {
        skipBlanks();
        if (i >= text.size() || text[i] < '0' || text[i] > '9')
            break;
        number += text[i];
        anyDigit = true;
    }
    if (i < text.size() && text[i] == '.') {
        number += '.';
        // A second point ends the number: "1.2.3" gives 1.2.
        for (++i;; ++i) {
            skipBlanks();
            if (i >= text.size() || text[i] < '0' || text[i] > '9')
                break;
            number += text[i];
            anyDigit = true;
        }
    }
    if (!anyDigit)
        return 0.0;
    // The gathered text holds only a sign, digits and one point, so strtod never meets an exponent
    // or a hex prefix: "1e5" gives 1 here as on the short path.
    return std::strtod(number.c_str(), nullptr);
}

} // namespace

double LeadingNumber(std::string_view text)
{
    // A whole number of up to 15 digits is exact in a double and needs no strtod (prices and
    // counts in reports are read by the thousand); everything else takes the general way.
    std::size_t i = 0;
    auto skipBlanks = [&] {
        while (i < text.size() && text[i] == ' ')
            ++i;
    };
    skipBlanks();
    bool negative = false;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) {
        negative = text[i] == '-';
        ++i;
    }
    long long whole = 0;
    int digits = 0;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        if (c == ' ')
            continue;
        if (c < '0' || c > '9')
            break;
        // Fifteen digits also keep `whole` far from overflow. The sixteenth, leading zeros
        // included, hands over the whole text from its start, because the general way gathers sign
        // and digits anew.
        if (++digits > 15)
            return LeadingNumberByStrtod(text);
        whole = whole * 10 + (c - '0');
    }
    // Tested before the digit count, since ".5" has no digit ahead of its point and is still a
    // number.
    if (i < text.size() && text[i] == '.')
        return LeadingNumberByStrtod(text);
    if (digits == 0)
        return 0.0;
    // Negated after the conversion, so "-0" gives minus zero, as strtod does.
    return negative ? -static_cast<double>(whole) : static_cast<double>(whole);
}

// Halves go to the even neighbour: 2.5 gives 2 and 3.5 gives 4. The caller's rounding mode is put
// back before returning.
double RoundHalfEven(double value)
{
    // nearbyint rounds in the current rounding mode, which is to-nearest-even unless someone
    // changed it; say so explicitly rather than rely on it.
    const int saved = std::fegetround();
    std::fesetround(FE_TONEAREST);
    const double rounded = std::nearbyint(value);
    std::fesetround(saved);
    return rounded;
}

namespace {

template <typename Int>
std::optional<Int> FitInto(double value, double lowest, double highest)
{
    // NaN would pass both range comparisons below, as each is false for it, and casting it to an
    // integer is undefined.
    if (std::isnan(value))
        return std::nullopt;
    const double rounded = RoundHalfEven(value);
    // The range is checked after rounding: for a byte 255.4 fits as 255, 255.5 becomes 256 and is
    // refused, and -0.5 becomes zero and fits. An infinity is refused here too.
    if (rounded < lowest || rounded > highest)
        return std::nullopt;
    return static_cast<Int>(rounded);
}

// Turns a position counted from 1 into an index from 0; a start of 0 must throw before the
// subtraction, which would wrap to a huge index.
std::size_t StartIndex(long start)
{
    if (start < 1)
        ThrowCutStartError();
    return static_cast<std::size_t>(start - 1);
}

void CheckLength(long length)
{
    if (length < 0)
        ThrowCutLengthError();
}

} // namespace

void ThrowCutStartError() { throw TextRuleError("a cut or search starts before the first character"); }

void ThrowCutLengthError() { throw TextRuleError("a cut has a negative length"); }

std::optional<std::uint8_t> ToByte(double value) { return FitInto<std::uint8_t>(value, 0, 255); }
std::optional<std::int16_t> ToInt16(double value) { return FitInto<std::int16_t>(value, -32768, 32767); }
// Only the blank character is trimmed, here and in RTrim and Trim; tabs and line ends stay.
std::string LTrim(std::string_view text)
{
    const std::size_t first = text.find_first_not_of(' ');
    return first == std::string_view::npos ? std::string() : std::string(text.substr(first));
}

std::string RTrim(std::string_view text)
{
    const std::size_t last = text.find_last_not_of(' ');
    return last == std::string_view::npos ? std::string() : std::string(text.substr(0, last + 1));
}

std::string Trim(std::string_view text)
{
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string_view::npos)
        return std::string();
    const std::size_t last = text.find_last_not_of(' ');
    return std::string(text.substr(first, last - first + 1));
}

std::string Cut(std::string_view text, long start)
{
    const std::size_t from = StartIndex(start);
    // substr throws when its start lies beyond the end, so that case is answered with an empty
    // text first.
    return from >= text.size() ? std::string() : std::string(text.substr(from));
}

std::string Cut(std::string_view text, long start, long length)
{
    const std::size_t from = StartIndex(start);
    CheckLength(length);
    // substr clips the length: cutting "abcd" from 3 for 10 characters gives "cd".
    return from >= text.size() ? std::string()
                               : std::string(text.substr(from, static_cast<std::size_t>(length)));
}

std::string First(std::string_view text, long n)
{
    CheckLength(n);
    return std::string(text.substr(0, static_cast<std::size_t>(n)));
}

std::string Last(std::string_view text, long n)
{
    CheckLength(n);
    // Without the clipping, the subtraction below would wrap when n exceeds the text's size.
    const std::size_t count = std::min(text.size(), static_cast<std::size_t>(n));
    return std::string(text.substr(text.size() - count));
}

// Taking off more characters than there are makes the length negative, so First throws: "abc"
// without 3 is empty, without 4 is an error.
std::string WithoutLast(std::string_view text, long n)
{
    return First(text, static_cast<long>(text.size()) - n);
}

std::string_view WithoutLastView(std::string_view text, long n)
{
    return FirstView(text, static_cast<long>(text.size()) - n);
}

// The result counts from the beginning of the text, not from `start`: "(" in "a(b(" searched from
// 3 is found at 4. A start beyond the text finds nothing.
long Position(std::string_view text, std::string_view marker, long start)
{
    const std::size_t from = StartIndex(start);
    if (from > text.size())
        return 0;
    // A one-character marker is a plain character search, which is much cheaper than the
    // general substring search (the readers look for "(", ")", ":" and the like all the time).
    const std::size_t found = marker.size() == 1 ? text.find(marker[0], from) : text.find(marker, from);
    return found == std::string_view::npos ? 0 : static_cast<long>(found) + 1;
}

namespace {

// Single-byte (Windows-1252 / Latin-1) case of one character.
char LowerChar(char c)
{
    // Where char is signed, bytes from 0x80 up are negative and would fail the range tests.
    const auto u = static_cast<unsigned char>(c);
    // Upper and lower case lie 32 apart in both ranges; 0xD7, the multiplication sign, sits among
    // the letters and must stay.
    return (u >= 'A' && u <= 'Z') || (u >= 0xC0 && u <= 0xDE && u != 0xD7) ? static_cast<char>(u + 32) : c;
}

char UpperChar(char c)
{
    const auto u = static_cast<unsigned char>(c);
    // 0xF7 is the division sign. 0xDF and 0xFF are left out because no capital lies 32 below them.
    return (u >= 'a' && u <= 'z') || (u >= 0xE0 && u <= 0xFE && u != 0xF7) ? static_cast<char>(u - 32) : c;
}

} // namespace

std::string ToLower(std::string_view text)
{
    std::string out(text);
    for (char& c : out)
        c = LowerChar(c);
    return out;
}

std::string ChangeCase(std::string_view text, bool properCase)
{
    std::string out = ToLower(text);
    if (!properCase)
        return out;
    for (std::size_t i = 0; i < out.size(); ++i) {
        // Only a blank starts a new word: "NEW-YORK CITY" becomes "New-york City".
        if (i == 0 || out[i - 1] == ' ')
            out[i] = UpperChar(out[i]);
    }
    return out;
}

// The blank stands where a minus sign would: 5 gives " 5" and -5 gives "-5".
std::string WithLeadingBlank(long long value)
{
    return value >= 0 ? " " + std::to_string(value) : std::to_string(value);
}

std::string ReplaceAll(std::string_view text, std::string_view from, std::string_view to)
{
    std::string out;
    out.reserve(text.size());
    std::size_t pos = 0;
    while (true) {
        // An empty `from` would match at the same place forever, so it counts as not found and the
        // text comes back unchanged.
        const std::size_t found = from.empty() ? std::string_view::npos : text.find(from, pos);
        if (found == std::string_view::npos) {
            out.append(text.substr(pos));
            return out;
        }
        out.append(text.substr(pos, found - pos));
        out.append(to);
        // The search goes on behind the match, so inserted text is never searched again and
        // matches do not overlap: "aa" to "b" turns "aaa" into "ba".
        pos = found + from.size();
    }
}

std::string Latin1ToUtf8(std::string_view text)
{
    std::string utf8;
    utf8.reserve(text.size());
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x80) {
            utf8 += c;
        } else {
            // The top two bits go into the first byte and the low six into the second: 0xE9
            // becomes 0xC3 0xA9.
            utf8 += static_cast<char>(0xC0 | (byte >> 6));
            utf8 += static_cast<char>(0x80 | (byte & 0x3F));
        }
    }
    return utf8;
}

} // namespace orrelwick
