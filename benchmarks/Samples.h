#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

namespace rf {

/// Wall-clock timings of repeated work, reported as counters.
class Samples {
public:
    template <class Work>
    void Measure(Work&& work) {
        const auto start = std::chrono::steady_clock::now();
        work();
        _milliseconds.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }

    /// In milliseconds; `fraction` is 0.5 for the median and 1 for the worst.
    double Percentile(double fraction) {
        std::ranges::sort(_milliseconds);
        return _milliseconds.at(static_cast<size_t>(fraction * static_cast<double>(_milliseconds.size() - 1) + 0.5));
    }

    void Report(benchmark::State& state) {
        state.counters["median_ms"] = Percentile(0.5);
        state.counters["p99_ms"] = Percentile(0.99);
    }

private:
    std::vector<double> _milliseconds;
};

/// Registers a case that sets its own length: `const auto* const idle = Case("Frame/Idle10000", Idle, 2000);`
template <class Function>
benchmark::internal::Benchmark* Case(const char* name, Function function, int iterations) {
    return benchmark::RegisterBenchmark(name, function)->Iterations(iterations)->Unit(benchmark::kMillisecond);
}

}  // namespace rf
