#include "model/parallel_work.h"

#include <algorithm>
#include <exception>
#include <thread>
#include <vector>

namespace orrelwick {

namespace {

// A fuzzing build counts coverage in tables that all threads share; there threads only slow
// each other down, so the parts take their turns on the calling thread.
#if defined(__has_feature)
#define ORRELWICK_HAS_FEATURE(name) __has_feature(name)
#else
#define ORRELWICK_HAS_FEATURE(name) 0
#endif
constexpr bool PartsInTurn = ORRELWICK_HAS_FEATURE(coverage_sanitizer);

} // namespace

// Parts beyond eight gain little: the work is bound by memory.
int WorkerCount() { return static_cast<int>(std::clamp(std::thread::hardware_concurrency(), 1u, 8u)); }

void InParallel(std::size_t count, const std::function<void(std::size_t)>& work)
{
    std::vector<std::exception_ptr> errors(count);
    auto run = [&](std::size_t i) {
        try {
            work(i);
        } catch (...) {
            errors[i] = std::current_exception();
        }
    };
    std::vector<std::thread> workers;
    workers.reserve(count);
    for (std::size_t i = 1; i < count; ++i) {
        if (PartsInTurn) {
            run(i);
            continue;
        }
        try {
            workers.emplace_back(run, i);
        } catch (...) {
            run(i);  // no thread to be had: do the work here
        }
    }
    run(0);
    for (std::thread& worker : workers)
        worker.join();
    for (const std::exception_ptr& error : errors)
        if (error)
            std::rethrow_exception(error);
}

} // namespace orrelwick
