#pragma once
// Running out of memory on purpose: the test programs replace the global operator new, so
// that a test can make one chosen allocation fail and see what the code under test does then.

#include <cstddef>

namespace orrelwick::testing {

// While it lives, the `nth` allocation through operator new (counted from its creation, on
// every thread) of at least `minimumSize` bytes throws std::bad_alloc, or gives nullptr where
// the nothrow form is asked for. Every other allocation succeeds. One at a time.
class FailingAllocation {
public:
    explicit FailingAllocation(long nth, std::size_t minimumSize = 0);
    ~FailingAllocation();
    FailingAllocation(const FailingAllocation&) = delete;
    FailingAllocation& operator=(const FailingAllocation&) = delete;

    // Whether the chosen allocation was reached and failed.
    bool Happened() const;
    // How many allocations of at least `minimumSize` bytes were counted so far.
    long Counted() const;
};

} // namespace orrelwick::testing
