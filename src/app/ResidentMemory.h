#pragma once

#include <cstdint>
#include <optional>
#include <vector>

namespace rf {

/// The program's resident memory, in bytes, as the kernel counts it; empty where it cannot be read.
std::optional<uint64_t> ResidentBytes();

/// Resident memory sampled at each restart of a long run, to show whether the restarts leak.
class ResidentMemoryLog {
public:
    /// The sample of the first restart counted in the growth: the ones before it still fill caches and pools.
    static constexpr int firstCounted = 5;

    /// Logs the sample of this restart, counted from 1.
    void Sample(int restart);

    /// Logs the growth from the fifth sample to the last, once there are enough.
    void LogGrowth() const;

    /// From the fifth sample to the last, in percent; empty before there are two to compare.
    std::optional<double> GrowthPercent() const;

private:
    std::vector<uint64_t> _samples;
};

}  // namespace rf
