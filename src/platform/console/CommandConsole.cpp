/*
 * Runs submitted lines through CommandRegistry and writes their results and failures to the log.
 * Submit records the line, raises the event and passes the line to RunAndReport, which also serves
 * Execute when the scene has no console. The console's window text comes from the log itself,
 * through a sink that keeps the latest lines under a mutex.
 */
#include "platform/console/CommandConsole.h"

#include <utility>

#include "platform/core/Text.h"

namespace rf {
namespace {

/// A free coroutine, not the console's: a script may outlive the scene that started it.
Task<> Report(Task<> task, std::string line) {
    // A cancelled task ends silently; other exceptions derived from std::exception become a
    // warning that quotes the line. `line` is a by-value parameter, so it lives in the coroutine
    // until then.
    try {
        co_await task;
    } catch (const TaskCancelled&) {
    } catch (const std::exception& failure) {
        Log::Warning("[Console] {}: {}", line, failure.what());
    }
}

}  // namespace

void CommandConsole::ReportWhenDone(Task<> task, std::string line) {
    Report(std::move(task), std::move(line));
}

CommandConsole::CommandConsole()
    : _sink([this](LogLevel, std::string_view text) {
          const std::scoped_lock lock(_outputMutex);
          _output.emplace_back(text);
          if (_output.size() > outputLength) _output.pop_front();
      }) {}

void CommandConsole::Open() {
    // The flag is set before the event is raised, so a handler that calls Open again does nothing.
    if (std::exchange(_open, true)) return;
    OnOpened.Raise();
}

void CommandConsole::Close() {
    if (!std::exchange(_open, false)) return;
    OnClosed.Raise();
}

void CommandConsole::OnDisable() {
    Close();
}

void CommandConsole::Submit(const std::string& line) {
    if (Trim(line).empty()) return;
    // Recorded before it runs, so a line that fails is in the history too.
    _history.push_back(line);
    if (_history.size() > historyLength) _history.pop_front();
    Log::Info("> {}", line);
    const Ref<CommandConsole> self = this;
    OnCommandInvoked.Raise(line);
    RunAndReport(line);
    // The line may have closed the console, or unloaded the scene with it.
    if (self && closeOnSubmit) Close();
}

std::vector<std::string> CommandConsole::Output() const {
    const std::scoped_lock lock(_outputMutex);
    return {_output.begin(), _output.end()};
}

void CommandConsole::Execute(const std::string& line) {
    // An inactive console is found too. Without any console the line still runs, but no history is
    // kept and no event raised.
    if (CommandConsole* const console = SceneObject::FindAny<CommandConsole>(Inactive::Include)) {
        console->Submit(line);
    } else {
        RunAndReport(line);
    }
}

void CommandConsole::RunAndReport(const std::string& line) {
    CommandResult result;
    try {
        result = CommandRegistry::Invoke(line);
    } catch (const std::exception& failure) {
        Log::Warning("[Console] {}", failure.what());
        return;
    }
    if (const std::string* const text = std::get_if<std::string>(&result)) Log::Info("{}", *text);
    // The task outlives this call, so its later failure cannot reach the catch above and is
    // reported separately.
    if (const Task<>* const task = std::get_if<Task<>>(&result)) ReportWhenDone(*task, line);
}

}  // namespace rf
