#pragma once
// Fixed-size tables indexed directly by the game's numbers.
//
// Every table is allocated once at its full size and never resized. The storage is a
// std::vector so that a state object can live on the stack in a test without blowing it.
// Indices are checked by assert: callers validate outside input before they index, and the
// sanitizer build of the tests catches a slip.

#include <cassert>
#include <cstddef>
#include <vector>

// A fuzzing build counts the comparisons of every function to steer its inputs. The index
// checks of the tables would outnumber all others while telling it nothing about the input,
// so they are left out of its count.
#if defined(__clang__)
#define ORRELWICK_UNCOUNTED __attribute__((no_sanitize("coverage")))
#else
#define ORRELWICK_UNCOUNTED
#endif

namespace orrelwick {

// A per-sector table, (x, y) with x and y 0..200, stored row by row so that X varies fastest.
template <typename T>
class SectorTable {
public:
    static constexpr int Side = 201;

    SectorTable() : cells_(static_cast<std::size_t>(Side) * Side) {}

    ORRELWICK_UNCOUNTED T& operator()(int x, int y) { return cells_.data()[Index(x, y)]; }
    ORRELWICK_UNCOUNTED const T& operator()(int x, int y) const { return cells_.data()[Index(x, y)]; }

    static bool InRange(int x, int y) { return x >= 0 && x < Side && y >= 0 && y < Side; }

    // Runs `visit` on the cells of column x from row firstY to lastY, in that order. The cells
    // lie a row apart in memory and are walked so, with one index check for all of them rather
    // than one each, which in a fuzzing build is a call of its own.
    template <typename Visit>
    void ForEachInColumn(int x, int firstY, int lastY, Visit visit)
    {
        if (firstY > lastY)
            return;
        assert(InRange(x, lastY));
        T* cell = &(*this)(x, firstY);
        for (int y = firstY; y <= lastY; ++y, cell += Side)
            visit(*cell);
    }

private:
    ORRELWICK_UNCOUNTED static std::size_t Index(int x, int y)
    {
        assert(InRange(x, y));
        return static_cast<std::size_t>(y) * Side + static_cast<std::size_t>(x);
    }
    std::vector<T> cells_;
};

// A table indexed by one number 0..Size-1.
template <typename T, int Size>
class Table1 {
public:
    static constexpr int Count = Size;

    Table1() : cells_(Size) {}

    ORRELWICK_UNCOUNTED T& operator()(int i) { return cells_.data()[Index(i)]; }
    ORRELWICK_UNCOUNTED const T& operator()(int i) const { return cells_.data()[Index(i)]; }

private:
    ORRELWICK_UNCOUNTED static std::size_t Index(int i)
    {
        assert(i >= 0 && i < Size);
        return static_cast<std::size_t>(i);
    }
    std::vector<T> cells_;
};

// A table indexed by two numbers, the last varying fastest.
template <typename T, int Size1, int Size2>
class Table2 {
public:
    Table2() : cells_(static_cast<std::size_t>(Size1) * Size2) {}

    ORRELWICK_UNCOUNTED T& operator()(int i, int j) { return cells_.data()[Index(i, j)]; }
    ORRELWICK_UNCOUNTED const T& operator()(int i, int j) const { return cells_.data()[Index(i, j)]; }

private:
    ORRELWICK_UNCOUNTED static std::size_t Index(int i, int j)
    {
        assert(i >= 0 && i < Size1 && j >= 0 && j < Size2);
        return static_cast<std::size_t>(i) * Size2 + static_cast<std::size_t>(j);
    }
    std::vector<T> cells_;
};

// A table indexed by three numbers, the last varying fastest.
template <typename T, int Size1, int Size2, int Size3>
class Table3 {
public:
    Table3() : cells_(static_cast<std::size_t>(Size1) * Size2 * Size3) {}

    ORRELWICK_UNCOUNTED T& operator()(int i, int j, int k) { return cells_.data()[Index(i, j, k)]; }
    ORRELWICK_UNCOUNTED const T& operator()(int i, int j, int k) const { return cells_.data()[Index(i, j, k)]; }

private:
    ORRELWICK_UNCOUNTED static std::size_t Index(int i, int j, int k)
    {
        assert(i >= 0 && i < Size1 && j >= 0 && j < Size2 && k >= 0 && k < Size3);
        return (static_cast<std::size_t>(i) * Size2 + static_cast<std::size_t>(j)) * Size3
            + static_cast<std::size_t>(k);
    }
    std::vector<T> cells_;
};

} // namespace orrelwick
