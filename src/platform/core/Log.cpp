#include "platform/core/Log.h"

#include <cstdio>
#include <mutex>
#include <vector>

namespace rf {
namespace {

struct LogState {
    std::recursive_mutex mutex;
    std::vector<const LogSink::Receiver*> receivers;
    int errorCount = 0;
    bool echo = true;
};

/// Never destroyed: other statics may log while the process ends.
LogState& State() {
    static auto* const state = new LogState;
    return *state;
}

const char* Prefix(LogLevel level) {
    return level == LogLevel::Error ? "error: " : (level == LogLevel::Warning ? "warning: " : "");
}

}  // namespace

void Log::Write(LogLevel level, std::string_view message) {
    LogState& state = State();
    const std::scoped_lock lock(state.mutex);
    if (level == LogLevel::Error) ++state.errorCount;
    if (state.echo) std::fputs(fmt::format("{}{}\n", Prefix(level), message).c_str(), stderr);
    for (size_t i = 0; i < state.receivers.size(); ++i) (*state.receivers[i])(level, message);
}

int Log::ErrorCount() {
    const std::scoped_lock lock(State().mutex);
    return State().errorCount;
}

void Log::SetEcho(bool echo) {
    const std::scoped_lock lock(State().mutex);
    State().echo = echo;
}

LogSink::LogSink(Receiver receiver) : _receiver(std::move(receiver)) {
    const std::scoped_lock lock(State().mutex);
    State().receivers.push_back(&_receiver);
}

LogSink::~LogSink() {
    const std::scoped_lock lock(State().mutex);
    std::erase(State().receivers, &_receiver);
}

}  // namespace rf
