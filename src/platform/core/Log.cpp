#include "platform/core/Log.h"

#include <algorithm>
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

bool IsControl(char c) {
    return (static_cast<unsigned char>(c) < 0x20 && c != '\n') || c == 0x7f;
}

/// `message` with each control character but the line break written as \xNN.
std::string Escaped(std::string_view message) {
    std::string escaped;
    escaped.reserve(message.size());
    for (const char c : message) {
        if (IsControl(c)) {
            escaped += fmt::format("\\x{:02x}", static_cast<unsigned char>(c));
        } else {
            escaped += c;
        }
    }
    return escaped;
}

/// Where this thread's lines are held back, if anywhere.
thread_local Log::Held* held = nullptr;

}  // namespace

Log::Held::Held() : _outer(std::exchange(held, this)) {}

Log::Held::~Held() {
    held = _outer;
}

void Log::Held::Write() {
    Held* const self = std::exchange(held, _outer);
    for (const auto& [level, message] : _lines) Log::Write(level, message);
    _lines.clear();
    held = self;
}

void Log::Write(LogLevel level, std::string_view message) {
    if (held) {
        held->_lines.emplace_back(level, message);
        return;
    }
    // Text from outside (a console line, a file name) may hold a NUL, which would end the line on standard error,
    // or a terminal's escape: every control character but the line break is shown, not obeyed.
    std::string escaped;
    if (std::ranges::any_of(message, IsControl)) message = escaped = Escaped(message);
    LogState& state = State();
    const std::scoped_lock lock(state.mutex);
    if (level == LogLevel::Error) ++state.errorCount;
    if (state.echo) {
        const std::string line = fmt::format("{}{}\n", Prefix(level), message);
        std::fwrite(line.data(), 1, line.size(), stderr);
    }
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
