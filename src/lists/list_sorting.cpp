#include "lists/list_sorting.h"

#include "model/text_rules.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>

namespace orrelwick {

namespace {

constexpr std::size_t KeyDigits = 20;    // digits before the point
constexpr std::size_t KeyDecimals = 10;  // digits after it

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// The longest key: "&", 20 digits, the point and 10 decimals.
constexpr std::size_t MaxNumberKey = 1 + KeyDigits + 1 + KeyDecimals;

void InvertInPlace(char* text, std::size_t length)
{
    for (std::size_t k = 0; k < length; ++k) {
        if (IsDigit(text[k]))
            text[k] = static_cast<char>('9' - (text[k] - '0'));
        else if (text[k] == '-')
            text[k] = ' ';
    }
}

// Writes the key of a number cell into `key` (room for MaxNumberKey characters) and returns
// its length; 0 for a cell that is no number. The magnitude is rounded to the decimals of the
// key, a half away from zero. Nothing is allocated: a sort builds one key per row.
std::size_t NumberKeyInto(std::string_view text, char* key)
{
    std::size_t i = 0, end = text.size();
    while (i < end && IsBlank(text[i]))
        ++i;
    while (end > i && IsBlank(text[end - 1]))
        --end;
    bool negative = false;
    if (i < end && (text[i] == '-' || text[i] == '+')) {
        negative = text[i] == '-';
        ++i;
    }
    const std::size_t wholeStart = i;
    while (i < end && IsDigit(text[i]))
        ++i;
    const std::size_t wholeEnd = i;
    std::size_t fractionStart = i, fractionEnd = i;
    if (i < end && text[i] == '.') {
        fractionStart = ++i;
        while (i < end && IsDigit(text[i]))
            ++i;
        fractionEnd = i;
    }
    if (i != end || (wholeStart == wholeEnd && fractionStart == fractionEnd))
        return 0;

    std::size_t firstDigit = wholeStart;
    while (firstDigit < wholeEnd && text[firstDigit] == '0')
        ++firstDigit;
    const std::string_view fraction = text.substr(fractionStart, fractionEnd - fractionStart);
    const bool zero = firstDigit == wholeEnd && fraction.find_first_not_of('0') == std::string_view::npos;
    const std::size_t wholeDigits = wholeEnd - firstDigit;

    // The integer part padded to 20 digits, then exactly 10 decimals.
    char digits[KeyDigits + KeyDecimals];
    bool largest = wholeDigits > KeyDigits;
    if (!largest) {
        std::fill(digits, digits + (KeyDigits - wholeDigits), '0');
        std::copy(text.data() + firstDigit, text.data() + wholeEnd, digits + (KeyDigits - wholeDigits));
        const std::size_t decimals = std::min(fraction.size(), KeyDecimals);
        std::copy(fraction.data(), fraction.data() + decimals, digits + KeyDigits);
        std::fill(digits + KeyDigits + decimals, digits + KeyDigits + KeyDecimals, '0');
        if (fraction.size() > KeyDecimals && fraction[KeyDecimals] >= '5') {
            std::size_t k = KeyDigits + KeyDecimals;
            while (k > 0 && digits[k - 1] == '9')
                digits[--k] = '0';
            if (k == 0)
                largest = true;  // carried beyond 20 digits
            else
                ++digits[k - 1];
        }
    }
    if (largest)
        std::fill(digits, digits + KeyDigits + KeyDecimals, '9');

    std::size_t length = 0;
    const bool inverted = negative && !zero;
    if (inverted)
        key[length++] = '&';
    char* const number = key + length;
    std::copy(digits, digits + KeyDigits, key + length);
    length += KeyDigits;
    key[length++] = '.';
    std::copy(digits + KeyDigits, digits + KeyDigits + KeyDecimals, key + length);
    length += KeyDecimals;
    if (inverted)
        InvertInPlace(number, KeyDigits + 1 + KeyDecimals);
    return length;
}

// Reads `count` digits at `pos` of `text` into `value`.
bool Digits(std::string_view text, std::size_t pos, std::size_t count, int& value)
{
    if (pos + count > text.size())
        return false;
    value = 0;
    for (std::size_t k = pos; k < pos + count; ++k) {
        if (!IsDigit(text[k]))
            return false;
        value = value * 10 + (text[k] - '0');
    }
    return true;
}

bool IsLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int DaysInMonth(int year, int month)
{
    static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && IsLeapYear(year) ? 29 : days[month - 1];
}

std::string TwoDigits(int value) { return {static_cast<char>('0' + value / 10), static_cast<char>('0' + value % 10)}; }

// A text or date key as the sort compares it: its first 32 bytes as four big-endian words
// (padded with zeros, so that words compare as the bytes do), its length, and its row.
constexpr std::size_t HeadBytes = 32;

struct TextEntry {
    std::array<std::uint64_t, HeadBytes / 8> head{};
    std::uint32_t length = 0;
    std::uint32_t row = 0;
};

TextEntry MakeTextEntry(std::string_view key, std::size_t row)
{
    TextEntry entry;
    unsigned char bytes[HeadBytes] = {};
    std::memcpy(bytes, key.data(), std::min(key.size(), HeadBytes));
    for (std::size_t w = 0; w < entry.head.size(); ++w) {
        std::uint64_t word = 0;
        for (std::size_t b = 0; b < 8; ++b)
            word = word << 8 | bytes[w * 8 + b];
        entry.head[w] = word;
    }
    entry.length = static_cast<std::uint32_t>(key.size());
    entry.row = static_cast<std::uint32_t>(row);
    return entry;
}

// A number key as the sort compares it: its kind (none, negative, zero or positive) and its 30
// digits in two words, which order as the key's text does.
struct NumberEntry {
    std::uint64_t high = 0;
    std::uint64_t low = 0;
    std::uint32_t row = 0;
};

std::uint64_t DigitsValue(const char* digits, std::size_t count)
{
    std::uint64_t value = 0;
    for (std::size_t k = 0; k < count; ++k)
        value = value * 10 + static_cast<std::uint64_t>(digits[k] - '0');
    return value;
}

NumberEntry MakeNumberEntry(const char* key, std::size_t length, std::size_t row)
{
    NumberEntry entry;
    entry.row = static_cast<std::uint32_t>(row);
    if (length == 0)
        return entry;
    const bool negative = key[0] == '&';
    const char* digits = negative ? key + 1 : key;  // 20 digits, the point, 10 decimals
    constexpr std::size_t Half = (KeyDigits + KeyDecimals) / 2;
    char lowDigits[Half];
    std::copy(digits + Half, digits + KeyDigits, lowDigits);
    std::copy(digits + KeyDigits + 1, digits + KeyDigits + 1 + KeyDecimals, lowDigits + (KeyDigits - Half));
    entry.high = (negative ? std::uint64_t{1} : std::uint64_t{2}) << 52 | DigitsValue(digits, Half);
    entry.low = DigitsValue(lowDigits, Half);
    return entry;
}

// Sorts the entries, ties in their present order either way.
template <typename Entry, typename Before>
void SortEntries(std::vector<Entry>& entries, bool ascending, Before before)
{
    if (ascending)
        std::stable_sort(entries.begin(), entries.end(), before);
    else
        std::stable_sort(entries.begin(), entries.end(), [&](const Entry& a, const Entry& b) { return before(b, a); });
}

// Moves the rows into the order of the entries. The rows are read out of order: each is asked
// for a little ahead of its turn, so that the reads overlap.
template <typename Entry>
void PlaceRows(std::vector<ListRow>& rows, const std::vector<Entry>& entries)
{
    constexpr std::size_t Ahead = 12;
    std::vector<ListRow> placed;
    placed.reserve(rows.size());
    for (std::size_t k = 0; k < entries.size(); ++k) {
        if (k + Ahead < entries.size()) {
            const char* next = reinterpret_cast<const char*>(&rows[entries[k + Ahead].row]);
            for (std::size_t line = 0; line < sizeof(ListRow); line += 64)
                __builtin_prefetch(next + line);
        }
        placed.push_back(std::move(rows[entries[k].row]));
    }
    rows.swap(placed);
}

} // namespace

std::string InvertDigits(std::string_view text)
{
    std::string inverted(text);
    InvertInPlace(inverted.data(), inverted.size());
    return inverted;
}

std::string NumberSortKey(std::string_view cell)
{
    char key[MaxNumberKey];
    return std::string(key, NumberKeyInto(cell, key));
}

std::string DateSortKey(std::string_view cell)
{
    const std::string_view text = TrimView(cell);
    int year = 0, month = 0, day = 0;
    std::size_t pos = 0;
    if (text.size() >= 10 && (text[4] == '-' || text[4] == '/') && text[7] == text[4]
        && Digits(text, 0, 4, year) && Digits(text, 5, 2, month) && Digits(text, 8, 2, day)) {
        pos = 10;
    } else if (text.size() >= 10 && text[2] == '.' && text[5] == '.' && Digits(text, 0, 2, day)
               && Digits(text, 3, 2, month) && Digits(text, 6, 4, year)) {
        pos = 10;
    } else {
        return std::string(cell);
    }
    if (month < 1 || month > 12 || day < 1 || day > DaysInMonth(year, month))
        return std::string(cell);

    int hour = 0, minute = 0, second = 0;
    if (pos < text.size()) {
        const std::string_view time = TrimView(text.substr(pos));
        const bool withSeconds = time.size() == 8 && time[5] == ':';
        if (!((time.size() == 5 || withSeconds) && time[2] == ':' && Digits(time, 0, 2, hour)
              && Digits(time, 3, 2, minute) && (!withSeconds || Digits(time, 6, 2, second)))
            || hour > 23 || minute > 59 || second > 59)
            return std::string(cell);
    }
    return std::to_string(year + 10000).substr(1) + TwoDigits(month) + TwoDigits(day) + TwoDigits(hour)
        + TwoDigits(minute) + TwoDigits(second);
}

std::string SortKey(std::string_view cell, ListSortType kind)
{
    switch (kind) {
    case SortNumber: return NumberSortKey(cell);
    case SortDate: return DateSortKey(cell);
    case SortText: break;
    }
    return std::string(cell);
}

void SortRows(std::vector<ListRow>& rows, int column, ListSortType kind, bool ascending)
{
    if (column < 1 || column > MaxListColumns || rows.size() < 2)
        return;
    const std::size_t cell = static_cast<std::size_t>(column - 1);

    // Every key is built once, before the sort compares any.
    if (kind == SortNumber) {
        std::vector<NumberEntry> entries;
        entries.reserve(rows.size());
        for (std::size_t r = 0; r < rows.size(); ++r) {
            char key[MaxNumberKey];
            entries.push_back(MakeNumberEntry(key, NumberKeyInto(rows[r][cell], key), r));
        }
        SortEntries(entries, ascending, [](const NumberEntry& a, const NumberEntry& b) {
            return a.high != b.high ? a.high < b.high : a.low < b.low;
        });
        PlaceRows(rows, entries);
        return;
    }

    // Text and date keys, in lower case, in one block.
    std::string block;
    std::vector<std::size_t> offsets;
    offsets.reserve(rows.size() + 1);
    for (const ListRow& row : rows) {
        offsets.push_back(block.size());
        if (kind == SortDate)
            block += DateSortKey(row[cell]);
        else
            block += row[cell];
    }
    offsets.push_back(block.size());
    block = ToLower(block);
    auto key = [&](std::size_t row) { return std::string_view(block).substr(offsets[row], offsets[row + 1] - offsets[row]); };

    std::vector<TextEntry> entries;
    entries.reserve(rows.size());
    for (std::size_t r = 0; r < rows.size(); ++r)
        entries.push_back(MakeTextEntry(key(r), r));
    // Keys longer than the head are compared whole when their heads tie.
    SortEntries(entries, ascending, [&](const TextEntry& a, const TextEntry& b) {
        if (a.head != b.head)
            return a.head < b.head;
        if (a.length <= HeadBytes && b.length <= HeadBytes)
            return a.length < b.length;
        return key(a.row) < key(b.row);
    });
    PlaceRows(rows, entries);
}

} // namespace orrelwick
