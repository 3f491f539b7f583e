// Beside each kernel case, the same work done by Clipper in the same run: its time per
// run and the kernel's ratio to it appear as the counters "clipper_us" and "ratio", so
// that a busy machine slows both sides alike. Both sides are timed on the thread's own
// processor clock: on a shared machine, time spent waiting for a core counts for neither.
#pragma once

#include <benchmark/benchmark.h>

#include <time.h>

#include <algorithm>
#include <chrono>
#include <functional>

namespace VynSystem::BenchSupport {

// The processor time of the calling thread, as a chrono clock.
struct BenchClock {
    using duration = std::chrono::nanoseconds;
    using rep = duration::rep;
    using period = duration::period;
    using time_point = std::chrono::time_point<BenchClock>;
    static constexpr bool is_steady = true;

    static time_point now()
    {
        timespec ts{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
        return time_point(std::chrono::seconds(ts.tv_sec) + std::chrono::nanoseconds(ts.tv_nsec));
    }
};

// Each batch repeats the reference for at least this long; the fastest batch counts.
constexpr double kReferenceBatchSeconds = 0.02;
constexpr int kReferenceBatches = 5;

inline double secondsSince(BenchClock::time_point begin)
{
    return std::chrono::duration<double>(BenchClock::now() - begin).count();
}

inline double referenceSecondsPerRun(const std::function<void()>& run)
{
    double best = 0.0;
    for (int batch = 0; batch < kReferenceBatches; ++batch) {
        const BenchClock::time_point begin = BenchClock::now();
        long runs = 0;
        double elapsed = 0.0;
        do {
            run();
            ++runs;
            elapsed = secondsSince(begin);
        } while (elapsed < kReferenceBatchSeconds);
        const double perRun = elapsed / runs;
        best = batch == 0 ? perRun : std::min(best, perRun);
    }
    return best;
}

// Call after the timed loop, with the time the loop took from its start.
inline void reportAgainstClipper(benchmark::State& state, double loopSeconds, double clipperSecondsPerRun)
{
    if (state.iterations() == 0 || !(clipperSecondsPerRun > 0.0))
        return;
    const double kernelPerRun = loopSeconds / static_cast<double>(state.iterations());
    state.counters["clipper_us"] = clipperSecondsPerRun * 1e6;
    state.counters["ratio"] = kernelPerRun / clipperSecondsPerRun;
}

} // namespace VynSystem::BenchSupport
