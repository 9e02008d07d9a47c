#pragma once

#include <chrono>
#include <optional>

namespace rf {

/// The slice of processor time that the threads a shot waits for, the main thread and the pool's workers, ask the
/// system for. A thread of normal priority runs on until its slice is spent: beside another program's busy thread,
/// which keeps the system's own slice of a few milliseconds, a thread that asks for a short one is picked sooner when
/// it wakes or its turn comes, and is held out for less time at once. Its share of the core stays the same.
namespace ThreadSlice {

constexpr std::chrono::microseconds wanted{100};

/// Asks for `wanted` for the calling thread; the threads that it starts later get the system's own. Where the system
/// has no such request, or refuses it, nothing changes.
void Request();

/// The slice that the system gives the calling thread, if it tells.
std::optional<std::chrono::microseconds> Current();

}  // namespace ThreadSlice
}  // namespace rf
