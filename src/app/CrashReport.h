#pragma once

#include <cstdint>

namespace rf {

/// Names the seed and the frame on standard error when the program crashes, so that the run can be repeated: on a
/// fatal signal, and on a sanitizer's report where the build has one. The crash then goes on as it would have.
namespace CrashReport {

void Watch(uint64_t seed);
void SetFrame(int64_t frame);
void Stop();

}  // namespace CrashReport

}  // namespace rf
