#pragma once
// Times one step of a benchmark against a reference that does the floor's work for the same
// size: the reference runs right after each timed step (outside the timing), so both see the
// same load on a shared machine, and the benchmark reports baseline_ms and ratio = step time /
// reference time. Run at three sizes, the ratios show whether a path grows faster than its
// work.

#include <benchmark/benchmark.h>

#include <chrono>

template <typename Prepare, typename Step, typename Baseline>
void MeasureAgainstBaseline(benchmark::State& state, int size, const Prepare& prepare, const Step& step,
                            const Baseline& baseline)
{
    using Clock = std::chrono::steady_clock;
    const auto seconds = [](Clock::duration d) { return std::chrono::duration<double>(d).count(); };
    double stepSeconds = 0;
    double baselineSeconds = 0;
    for (auto _ : state) {
        state.PauseTiming();
        prepare();
        state.ResumeTiming();
        const Clock::time_point start = Clock::now();
        step();
        const Clock::time_point stepEnd = Clock::now();
        state.PauseTiming();
        const Clock::time_point baselineStart = Clock::now();
        baseline();
        baselineSeconds += seconds(Clock::now() - baselineStart);
        stepSeconds += seconds(stepEnd - start);
        state.ResumeTiming();
    }
    const double iterations = static_cast<double>(state.iterations());
    state.counters["baseline_ms"] = 1000 * baselineSeconds / iterations;
    state.counters["ratio"] = baselineSeconds > 0 ? stepSeconds / baselineSeconds : 0;
    state.SetComplexityN(size);
    state.SetItemsProcessed(state.iterations() * size);
}

// A prepare step for benchmarks whose every iteration starts from the same state.
inline void NoPreparation() {}
