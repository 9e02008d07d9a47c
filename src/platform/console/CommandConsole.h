#pragma once

#include <deque>
#include <mutex>
#include <string>

#include "platform/console/CommandRegistry.h"
#include "platform/core/Event.h"
#include "platform/core/Log.h"

namespace rf {

/// The scene's command console: opens and closes, runs submitted lines through the registry, prints what they give
/// back, and keeps the recent log for its window. Failures are printed as warnings, and the game goes on.
class CommandConsole : public Component {
public:
    CommandConsole();

    /// Closes the console after each submitted line. A handler of OnCommandInvoked may still change it for that line.
    bool closeOnSubmit = true;

    Event<> OnOpened;
    Event<> OnClosed;

    /// Raised with the submitted line, before it runs.
    Event<const std::string&> OnCommandInvoked;

    bool IsOpen() const { return _open; }
    void Open();
    void Close();
    void Toggle() { _open ? Close() : Open(); }

    /// Runs a typed line, remembers it, and closes the console when closeOnSubmit is set.
    void Submit(const std::string& line);

    /// Submitted lines, the oldest first.
    const std::deque<std::string>& History() const { return _history; }

    /// A copy of the recent log lines, the oldest first.
    std::vector<std::string> Output() const;

    /// Runs a line through the current scene's console, or straight through the registry when there is none.
    static void Execute(const std::string& line);

    /// Runs a line and reports the result or failure in the log; a task's end is reported when it comes.
    static void RunAndReport(const std::string& line);

    /// Reports the failure of a line's task, if it fails, once it has ended.
    static void ReportWhenDone(Task<> task, std::string line);

    void OnDisable() override;

private:
    static constexpr size_t historyLength = 50;
    static constexpr size_t outputLength = 200;

    bool _open = false;
    std::deque<std::string> _history;
    mutable std::mutex _outputMutex;  ///< Any thread may log.
    std::deque<std::string> _output;
    LogSink _sink;
};

}  // namespace rf
