#include "platform/tasks/ThreadSlice.h"

#include <sched.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cstdint>

namespace rf::ThreadSlice {
namespace {

#if defined(__linux__) && defined(SYS_sched_setattr) && defined(SYS_sched_getattr)

/// The system's scheduling attributes of a thread, in their first form. For a thread of normal priority, `runtime`
/// is the slice it asks for, in nanoseconds.
struct Attributes {
    uint32_t size = sizeof(Attributes);
    uint32_t policy = SCHED_OTHER;
    uint64_t flags = 0;
    int32_t nice = 0;
    uint32_t priority = 0;
    uint64_t runtime = 0;
    uint64_t deadline = 0;
    uint64_t period = 0;
};

/// The threads that this one starts, such as another library's, take the system's defaults.
constexpr uint64_t resetOnFork = 0x01;

std::optional<Attributes> Read() {
    Attributes attributes;
    if (syscall(SYS_sched_getattr, 0, &attributes, sizeof attributes, 0) != 0) return std::nullopt;
    return attributes;
}

#endif

}  // namespace

void Request() {
#if defined(__linux__) && defined(SYS_sched_setattr) && defined(SYS_sched_getattr)
    const std::optional<Attributes> current = Read();
    // Only a thread of normal priority, whose niceness is kept.
    if (!current || current->policy != SCHED_OTHER) return;
    Attributes wantedAttributes;
    wantedAttributes.flags = resetOnFork;
    wantedAttributes.nice = current->nice;
    wantedAttributes.runtime = static_cast<uint64_t>(std::chrono::nanoseconds(wanted).count());
    syscall(SYS_sched_setattr, 0, &wantedAttributes, 0);
#endif
}

std::optional<std::chrono::microseconds> Current() {
#if defined(__linux__) && defined(SYS_sched_setattr) && defined(SYS_sched_getattr)
    const std::optional<Attributes> current = Read();
    if (!current || current->runtime == 0) return std::nullopt;
    return std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::nanoseconds(current->runtime));
#else
    return std::nullopt;
#endif
}

}  // namespace rf::ThreadSlice
