/*
 * Sorts list rows by one column by giving each cell a text key whose plain character order is the
 * wanted order. SortRows builds all keys first through SortKey, which picks the number, date or
 * plain text form, and then compares nothing but keys. Number keys have a fixed width so that
 * digits of equal weight line up, and date keys run from year down to second. A cell that is no
 * number gets an empty key and comes first when ascending; a cell that is no date is sorted by its
 * own text.
 */
#include "gazetteer/list_sorting.h"

#include "model/text_rules.h"

#include <algorithm>
#include <numeric>

namespace orrelwick {

namespace {

constexpr std::size_t KeyDigits = 20;    // digits before the point
constexpr std::size_t KeyDecimals = 10;  // digits after it

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// The magnitude of a number text as fixed-width digits, rounded to the decimals of the key
// (a half rounds away from zero). Nothing when the text is no number.
struct ParsedNumber {
    bool negative = false;
    // Kept apart from the digits because a tiny negative number may round to all zeros and must
    // still sort below 0, whereas "-0" must sort as 0.
    bool zero = true;     // the value itself, before rounding
    std::string fixed;    // KeyDigits digits, ".", KeyDecimals digits
};

bool ParseNumber(std::string_view text, ParsedNumber& out)
{
    std::size_t i = 0, end = text.size();
    while (i < end && IsBlank(text[i]))
        ++i;
    while (end > i && IsBlank(text[end - 1]))
        --end;
    if (i < end && (text[i] == '-' || text[i] == '+')) {
        out.negative = text[i] == '-';
        ++i;
    }
    std::string whole, fraction;
    while (i < end && IsDigit(text[i]))
        whole += text[i++];
    if (i < end && text[i] == '.') {
        ++i;
        while (i < end && IsDigit(text[i]))
            fraction += text[i++];
    }
    // The whole text must be used up and hold at least one digit: "5." and ".5" are numbers, while
    // ".", "1e3" and "1,000" are not.
    if (i != end || (whole.empty() && fraction.empty()))
        return false;

    out.zero = whole.find_first_not_of('0') == std::string::npos && fraction.find_first_not_of('0') == std::string::npos;
    // The first dropped digit has to be read before the resize cuts it off.
    const bool roundUp = fraction.size() > KeyDecimals && fraction[KeyDecimals] >= '5';
    fraction.resize(KeyDecimals, '0');
    // For a whole part of zeros only, the search gives npos and the minimum erases everything.
    whole.erase(0, std::min(whole.find_first_not_of('0'), whole.size()));

    // Joined without the point so that a carry can run from the decimals into the whole part.
    std::string digits = whole + fraction;
    if (roundUp) {
        // Trailing nines turn to 0 and the digit before them goes up. 0.99999999995 leaves ten
        // nines, which all become 0, and a 1 is put in front: the key reads 1.
        std::size_t k = digits.size();
        while (k > 0 && digits[k - 1] == '9')
            digits[--k] = '0';
        if (k == 0)
            digits.insert(digits.begin(), '1');
        else
            ++digits[k - 1];
    }
    const std::size_t wholeDigits = digits.size() - KeyDecimals;
    // Numbers too long for the key all take the highest one, so they tie with each other and keep
    // their given order.
    if (wholeDigits > KeyDigits) {
        out.fixed = std::string(KeyDigits, '9') + "." + std::string(KeyDecimals, '9');
        return true;
    }
    // "12.5" becomes eighteen zeros, then "12.5000000000".
    out.fixed = std::string(KeyDigits - wholeDigits, '0') + digits.substr(0, wholeDigits) + "." + digits.substr(wholeDigits);
    return true;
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

// The month indexes the table, so callers must have checked that it is 1 to 12.
int DaysInMonth(int year, int month)
{
    static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && IsLeapYear(year) ? 29 : days[month - 1];
}

std::string TwoDigits(int value) { return {static_cast<char>('0' + value / 10), static_cast<char>('0' + value % 10)}; }

} // namespace

std::string InvertDigits(std::string_view text)
{
    std::string inverted(text);
    for (char& c : inverted) {
        if (IsDigit(c))
            c = static_cast<char>('9' - (c - '0'));
        else if (c == '-')
            c = ' ';
    }
    return inverted;
}

std::string NumberSortKey(std::string_view cell)
{
    ParsedNumber number;
    if (!ParseNumber(cell, number))
        return std::string();
    // Among negative numbers the larger magnitude must come first, hence the inverted digits: -10
    // ends in 89 before the point and -2 in 97. The "&" sorts below every digit, which puts all
    // negatives before zero.
    if (number.negative && !number.zero)
        return "&" + InvertDigits(number.fixed);
    return number.fixed;
}

std::string DateSortKey(std::string_view cell)
{
    const std::string_view text = TrimView(cell);
    int year = 0, month = 0, day = 0;
    std::size_t pos = 0;
    // The length test comes first because the separators are read by index. Both separators must
    // be alike, so "2024-03/05" is refused.
    if (text.size() >= 10 && (text[4] == '-' || text[4] == '/') && text[7] == text[4]
        && Digits(text, 0, 4, year) && Digits(text, 5, 2, month) && Digits(text, 8, 2, day)) {
        pos = 10;
    } else if (text.size() >= 10 && text[2] == '.' && text[5] == '.' && Digits(text, 0, 2, day)
               && Digits(text, 3, 2, month) && Digits(text, 6, 4, year)) {
        pos = 10;
    } else {
        return std::string(cell);
    }
    // The month is tested before DaysInMonth uses it.
    if (month < 1 || month > 12 || day < 1 || day > DaysInMonth(year, month))
        return std::string(cell);

    int hour = 0, minute = 0, second = 0;
    // A date without a time counts as midnight, and a time without seconds as second 0. Any other
    // rest makes the whole cell plain text.
    if (pos < text.size()) {
        const std::string_view time = TrimView(text.substr(pos));
        const bool withSeconds = time.size() == 8 && time[5] == ':';
        if (!((time.size() == 5 || withSeconds) && time[2] == ':' && Digits(time, 0, 2, hour)
              && Digits(time, 3, 2, minute) && (!withSeconds || Digits(time, 6, 2, second)))
            || hour > 23 || minute > 59 || second > 59)
            return std::string(cell);
    }
    // Adding 10000 and dropping the first digit pads the year to four places: 987 gives "0987".
    // "05.03.2024 14:30" becomes "20240305143000".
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
    // Columns count from 1; one out of range leaves the rows as they are.
    if (column < 1 || column > MaxListColumns || rows.size() < 2)
        return;
    const std::size_t cell = static_cast<std::size_t>(column - 1);

    std::vector<std::string> keys;
    keys.reserve(rows.size());
    // Lower case makes the order ignore letter case.
    for (const ListRow& row : rows)
        keys.push_back(ToLower(SortKey(row[cell], kind)));

    std::vector<std::size_t> order(rows.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    // Descending swaps the operands instead of reversing the result, so rows with equal keys keep
    // their given order both ways.
    if (ascending)
        std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return keys[a] < keys[b]; });
    else
        std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return keys[b] < keys[a]; });

    std::vector<ListRow> sorted;
    sorted.reserve(rows.size());
    // Each index occurs once in the order, so no row is moved from twice.
    for (std::size_t index : order)
        sorted.push_back(std::move(rows[index]));
    rows = std::move(sorted);
}

} // namespace orrelwick
