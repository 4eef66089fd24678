/*
 * Replaces the program's global operator new and delete so that one counted allocation can fail on
 * demand. A FailingAllocation fills the shared atomics and arms the count; each operator new then
 * goes through Allocate, which asks FailsNow before it takes memory. The settings are global and
 * not kept in the object, so a second object alive at the same time would overwrite those of the
 * first.
 */
#include "support/failing_allocations.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace orrelwick::testing {

namespace {

// Initialised at compile time, so allocations made before main already find the count disarmed.
std::atomic<bool> armed{false};
std::atomic<long> counter{0};
std::atomic<long> chosen{0};
std::atomic<std::size_t> smallest{0};
std::atomic<bool> failed{false};

// True when this allocation is the one to fail.
bool FailsNow(std::size_t size)
{
    if (!armed.load(std::memory_order_relaxed) || size < smallest.load(std::memory_order_relaxed))
        return false;
    // fetch_add gives the old value, so adding 1 yields this allocation's number: with `nth` 3,
    // the one that finds 2 fails. Later ones no longer match and succeed. An `nth` of 0 matches
    // nothing and merely counts.
    if (counter.fetch_add(1) + 1 != chosen.load())
        return false;
    failed = true;
    return true;
}

void* Allocate(std::size_t size, std::size_t alignment, bool nothrow)
{
    void* block = nullptr;
    if (!FailsNow(size)) {
        // malloc(0) may return null, which would be taken for a failure below.
        if (size == 0)
            size = 1;
        // The plain forms pass 0 and so use malloc. posix_memalign is left for alignments beyond
        // what malloc guarantees.
        if (alignment <= alignof(std::max_align_t))
            block = std::malloc(size);
        else if (::posix_memalign(&block, alignment, size) != 0)
            block = nullptr;
    }
    // A chosen failure and a real lack of memory both end here.
    if (block == nullptr && !nothrow)
        throw std::bad_alloc();
    return block;
}

} // namespace

FailingAllocation::FailingAllocation(long nth, std::size_t minimumSize)
{
    counter = 0;
    chosen = nth;
    smallest = minimumSize;
    failed = false;
    // Armed last, so that no allocation is counted against the previous settings.
    armed = true;
}

FailingAllocation::~FailingAllocation() { armed = false; }

bool FailingAllocation::Happened() const { return failed; }

long FailingAllocation::Counted() const { return counter; }

} // namespace orrelwick::testing

using orrelwick::testing::Allocate;

void* operator new(std::size_t size) { return Allocate(size, 0, false); }
void* operator new[](std::size_t size) { return Allocate(size, 0, false); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return Allocate(size, 0, true); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return Allocate(size, 0, true); }
void* operator new(std::size_t size, std::align_val_t alignment)
{
    return Allocate(size, static_cast<std::size_t>(alignment), false);
}
void* operator new[](std::size_t size, std::align_val_t alignment)
{
    return Allocate(size, static_cast<std::size_t>(alignment), false);
}
void* operator new(std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept
{
    return Allocate(size, static_cast<std::size_t>(alignment), true);
}
void* operator new[](std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept
{
    return Allocate(size, static_cast<std::size_t>(alignment), true);
}

// free releases blocks from both malloc and posix_memalign, so all forms of delete can ignore size
// and alignment.
void operator delete(void* block) noexcept { std::free(block); }
void operator delete[](void* block) noexcept { std::free(block); }
void operator delete(void* block, std::size_t) noexcept { std::free(block); }
void operator delete[](void* block, std::size_t) noexcept { std::free(block); }
void operator delete(void* block, const std::nothrow_t&) noexcept { std::free(block); }
void operator delete[](void* block, const std::nothrow_t&) noexcept { std::free(block); }
void operator delete(void* block, std::align_val_t) noexcept { std::free(block); }
void operator delete[](void* block, std::align_val_t) noexcept { std::free(block); }
void operator delete(void* block, std::size_t, std::align_val_t) noexcept { std::free(block); }
void operator delete[](void* block, std::size_t, std::align_val_t) noexcept { std::free(block); }
void operator delete(void* block, std::align_val_t, const std::nothrow_t&) noexcept { std::free(block); }
void operator delete[](void* block, std::align_val_t, const std::nothrow_t&) noexcept { std::free(block); }
