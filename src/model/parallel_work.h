#pragma once
// Work shared among a few threads for the map file's load and save, which are bound by memory
// and run while the window waits for them.

#include <cstddef>
#include <functional>

namespace orrelwick {

// How many parts to cut a large piece of work into: one for each processor, up to eight.
int WorkerCount();

// Runs work(0) to work(count - 1) side by side, work(0) on the calling thread, and returns once
// all are done; an exception of any of them is thrown again here. When no thread can be had,
// the work is done on the calling thread.
void InParallel(std::size_t count, const std::function<void(std::size_t)>& work);

} // namespace orrelwick
