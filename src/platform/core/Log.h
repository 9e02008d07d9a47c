#pragma once

#include <fmt/core.h>

#include <exception>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace rf {

enum class LogLevel { Info, Warning, Error };

/// Lines go to standard error and to every LogSink, with each control character but the line break shown as \xNN.
/// Any thread may log.
namespace Log {

void Write(LogLevel level, std::string_view message);

template <class... Args>
void Info(fmt::format_string<Args...> format, Args&&... args) {
    Write(LogLevel::Info, fmt::format(format, std::forward<Args>(args)...));
}
template <class... Args>
void Warning(fmt::format_string<Args...> format, Args&&... args) {
    Write(LogLevel::Warning, fmt::format(format, std::forward<Args>(args)...));
}
template <class... Args>
void Error(fmt::format_string<Args...> format, Args&&... args) {
    Write(LogLevel::Error, fmt::format(format, std::forward<Args>(args)...));
}

/// Errors logged since the program started.
int ErrorCount();

/// Switches the copy on standard error.
void SetEcho(bool echo);

/// Calls `action`, and logs what it throws as "[where] what".
template <class Action>
void Guarded(std::string_view where, Action&& action) {
    try {
        action();
    } catch (const std::exception& failure) {
        Error("[{}] {}", where, failure.what());
    }
}

/// While it lives, what this thread logs is held back. `Write` then logs the held lines; they are dropped if it is
/// never called: for work that may be done twice, whose second result, and lines, are thrown away.
class Held {
public:
    Held();
    Held(const Held&) = delete;
    Held& operator=(const Held&) = delete;
    ~Held();

    void Write();

private:
    std::vector<std::pair<LogLevel, std::string>> _lines;
    Held* _outer;
    friend void Write(LogLevel level, std::string_view message);
};

}  // namespace Log

/// Receives every line while it lives: one at a time, on the thread that logged it.
class LogSink {
public:
    using Receiver = std::function<void(LogLevel, std::string_view)>;

    explicit LogSink(Receiver receiver);
    LogSink(const LogSink&) = delete;
    ~LogSink();

private:
    Receiver _receiver;
};

}  // namespace rf
