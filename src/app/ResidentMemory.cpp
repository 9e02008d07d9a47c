/*
 * Reads the process's resident set from procfs on Linux, stores each successful reading in order,
 * and compares the fifth reading with the latest one.
 */
#include "app/ResidentMemory.h"

#include <unistd.h>

#include <fstream>

#include "platform/core/Log.h"

namespace rf {
namespace {

double Megabytes(uint64_t bytes) {
    return static_cast<double>(bytes) / (1024.0 * 1024.0);
}

}  // namespace

std::optional<uint64_t> ResidentBytes() {
    // The second field is the resident set, in pages.
    std::ifstream statm("/proc/self/statm");
    uint64_t size = 0, resident = 0;
    // One test covers both a file that did not open and fields that did not parse, since either
    // leaves the stream failed.
    if (!(statm >> size >> resident)) return std::nullopt;
    return resident * static_cast<uint64_t>(sysconf(_SC_PAGESIZE));
}

void ResidentMemoryLog::Sample(int restart) {
    const std::optional<uint64_t> bytes = ResidentBytes();
    if (!bytes) return Log::Warning("[RandomPlayer] Restart {}: the resident memory cannot be read", restart);
    _samples.push_back(*bytes);
    Log::Info("[RandomPlayer] Restart {}: resident memory {:.1f} MB", restart, Megabytes(*bytes));
}

std::optional<double> ResidentMemoryLog::GrowthPercent() const {
    // With exactly five samples the fifth is also the last, so there is nothing to compare until a
    // sixth arrives.
    if (std::ssize(_samples) <= firstCounted) return std::nullopt;
    const double first = static_cast<double>(_samples[firstCounted - 1]);
    // 200 MB at the fifth sample and 230 MB at the last give 15.0; memory that shrank gives a
    // negative figure.
    return (static_cast<double>(_samples.back()) - first) / first * 100.0;
}

void ResidentMemoryLog::LogGrowth() const {
    const std::optional<double> growth = GrowthPercent();
    if (!growth) {
        return Log::Info("[RandomPlayer] Too few restarts ({}) for the growth after the {}th", _samples.size(),
                         firstCounted);
    }
    Log::Info("[RandomPlayer] Resident memory from restart {} to {}: {:.1f} MB to {:.1f} MB ({:+.1f}%)", firstCounted,
              _samples.size(), Megabytes(_samples[firstCounted - 1]), Megabytes(_samples.back()), *growth);
}

}  // namespace rf
