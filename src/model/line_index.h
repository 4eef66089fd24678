#pragma once
// Finding the lines of a large text: a map file has over a million short lines, found once so
// that its parts can be read side by side, each from its own first line.

#include <cstddef>
#include <memory>
#include <string_view>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace orrelwick {

// The first CR or LF in [p, end), or end. Sixteen bytes at a time where the processor offers
// it: the map writer checks every text it writes.
inline __attribute__((always_inline)) const char* FindLineEnd(const char* p, const char* end)
{
#if defined(__SSE2__)
    // Loaded from memory rather than built per call: that keeps a debug build quick too.
    alignas(16) static constexpr char crs[16] = {'\r', '\r', '\r', '\r', '\r', '\r', '\r', '\r',
                                                 '\r', '\r', '\r', '\r', '\r', '\r', '\r', '\r'};
    alignas(16) static constexpr char lfs[16] = {'\n', '\n', '\n', '\n', '\n', '\n', '\n', '\n',
                                                 '\n', '\n', '\n', '\n', '\n', '\n', '\n', '\n'};
    const __m128i cr = _mm_load_si128(reinterpret_cast<const __m128i*>(crs));
    const __m128i lf = _mm_load_si128(reinterpret_cast<const __m128i*>(lfs));
    while (end - p >= 16) {
        const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
        const int hits = _mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi8(block, cr), _mm_cmpeq_epi8(block, lf)));
        if (hits != 0)
            return p + __builtin_ctz(static_cast<unsigned>(hits));
        p += 16;
    }
#endif
    while (p < end && *p != '\r' && *p != '\n')
        ++p;
    return p;
}

// The lines of a text. A line ends at CR LF; a lone CR or LF also ends one, as a file converted
// or edited by hand may have them. A last line without a line end still counts. The index
// refers to the text, which must outlive it.
class LineIndex {
public:
    // Finds the first `wanted` lines (fewer when the text has fewer); the rest is never read.
    // The text is cut into `pieces` pieces, each searched on a thread of its own.
    LineIndex(std::string_view text, long wanted, int pieces);

    long Count() const { return count_; }

    // Line `number`, 1 to Count(), without its line end.
    std::string_view Line(long number) const
    {
        const std::size_t index = static_cast<std::size_t>(number - 1);
        const std::size_t start = index == 0 ? 0 : StartAfter(ends_[index - 1]);
        return text_.substr(start, ends_[index] - start);
    }

private:
    // Where the line after the line end at `end` starts.
    std::size_t StartAfter(std::size_t end) const
    {
        const bool pair = text_[end] == '\r' && end + 1 < text_.size() && text_[end + 1] == '\n';
        return end + (pair ? 2 : 1);
    }

    std::string_view text_;
    std::unique_ptr<std::size_t[]> ends_;  // where each line ends: its CR or LF, or the end of the text
    long count_ = 0;
};

} // namespace orrelwick
