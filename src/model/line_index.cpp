#include "model/line_index.h"

#include "model/parallel_work.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

namespace orrelwick {

namespace {

constexpr std::size_t BlockSize = 64;

// One bit for each line end in the 64 bytes at `bytes` (fewer at the end of the text): every
// CR, and every LF that does not complete a CR LF pair. `crBefore` carries whether the byte
// before the block is a CR, so that a pair split between two blocks counts once.
std::uint64_t LineEndsOfBlock(const char* bytes, std::size_t available, std::uint64_t& crBefore)
{
    char padded[BlockSize];
    if (available < BlockSize) {  // the last block, padded with bytes that end no line
        std::memset(padded, 0, BlockSize);
        std::memcpy(padded, bytes, available);
        bytes = padded;
    }
    std::uint64_t crs = 0;
    std::uint64_t lfs = 0;
#if defined(__SSE2__)
    const __m128i cr = _mm_set1_epi8('\r');
    const __m128i lf = _mm_set1_epi8('\n');
    for (int part = 0; part < 4; ++part) {
        const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes + 16 * part));
        crs |= static_cast<std::uint64_t>(static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(chunk, cr))))
            << (16 * part);
        lfs |= static_cast<std::uint64_t>(static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(chunk, lf))))
            << (16 * part);
    }
#else
    for (std::size_t i = 0; i < BlockSize; ++i) {
        crs |= static_cast<std::uint64_t>(bytes[i] == '\r') << i;
        lfs |= static_cast<std::uint64_t>(bytes[i] == '\n') << i;
    }
#endif
    const std::uint64_t pairedLfs = lfs & ((crs << 1) | crBefore);
    crBefore = crs >> 63;
    return crs | (lfs & ~pairedLfs);
}

// Without a popcount instruction in the target, the builtin becomes a library call.
inline std::size_t BitCount(std::uint64_t bits)
{
#if defined(__POPCNT__)
    return static_cast<std::size_t>(__builtin_popcountll(bits));
#else
    bits = bits - ((bits >> 1) & 0x5555555555555555ULL);
    bits = (bits & 0x3333333333333333ULL) + ((bits >> 2) & 0x3333333333333333ULL);
    bits = (bits + (bits >> 4)) & 0x0F0F0F0F0F0F0F0FULL;
    return static_cast<std::size_t>((bits * 0x0101010101010101ULL) >> 56);
#endif
}

} // namespace

// Each piece is made of whole blocks: each counts the line ends in its piece, then writes their
// positions from where the pieces before it leave off.
LineIndex::LineIndex(std::string_view text, long wanted, int pieces) : text_(text)
{
    // A text has at most one line more than it has bytes: a short text needs a short index.
    const std::size_t limit = std::min(static_cast<std::size_t>(std::max(wanted, 0L)), text.size() + 1);
    ends_.reset(new std::size_t[limit + 1]);  // uninitialised: only positions found are read
    const std::size_t pieceCount = static_cast<std::size_t>(pieces);
    const std::size_t pieceSize = (text.size() / pieceCount / BlockSize + 1) * BlockSize;
    auto eachBlock = [&](std::size_t piece, auto take) {
        const std::size_t end = std::min(text.size(), (piece + 1) * pieceSize);
        std::size_t block = piece * pieceSize;
        std::uint64_t crBefore = block > 0 && block <= text.size() && text[block - 1] == '\r' ? 1 : 0;
        for (; block < end; block += BlockSize)
            if (!take(block, LineEndsOfBlock(text.data() + block, text.size() - block, crBefore)))
                break;
    };
    std::vector<std::size_t> firstEnd(pieceCount + 1, 0);  // the index of each piece's first line end
    InParallel(pieceCount, [&](std::size_t piece) {
        std::size_t count = 0;
        eachBlock(piece, [&](std::size_t, std::uint64_t ends) {
            count += BitCount(ends);
            return true;
        });
        firstEnd[piece + 1] = count;
    });
    for (std::size_t piece = 0; piece < pieceCount; ++piece)
        firstEnd[piece + 1] += firstEnd[piece];
    InParallel(pieceCount, [&](std::size_t piece) {
        std::size_t index = firstEnd[piece];
        eachBlock(piece, [&](std::size_t block, std::uint64_t ends) {
            for (; ends != 0 && index < limit; ends &= ends - 1)
                ends_[index++] = block + static_cast<std::size_t>(__builtin_ctzll(ends));
            return index < limit;
        });
    });
    std::size_t found = std::min(firstEnd[pieceCount], limit);
    if (found < limit && (found == 0 ? !text.empty() : StartAfter(ends_[found - 1]) < text.size()))
        ends_[found++] = text.size();
    count_ = static_cast<long>(found);
}

} // namespace orrelwick
