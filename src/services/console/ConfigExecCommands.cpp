/*
 * Finds script files and runs them as nested coroutines. Exec checks the name, stops the previous
 * script, reads the lines and hands them to ExecuteBlock, which sends each line to Delay, RunLoop
 * or RunLine; RunLoop calls ExecuteBlock again for its body, which is how loops nest. The stop
 * token made in Exec travels through all of them, and a stop takes effect between lines, between
 * passes and during a delay. The coroutines share one list of lines, so a change to the file does
 * not affect a script already running.
 */
#include "services/console/ConfigExecCommands.h"

#include "platform/console/CommandConsole.h"
#include "platform/core/Application.h"
#include "platform/core/Files.h"
#include "platform/core/Log.h"
#include "platform/core/Text.h"
#include "platform/core/Time.h"
#include "platform/scene/Scenes.h"
#include "platform/tasks/Wait.h"

namespace rf {
namespace {

namespace fs = std::filesystem;

// The word must be followed by a space, so "Delay 500" matches "delay" but "delayed 5" and a bare
// "delay" do not. Callers rely on this when they cut the argument off at a fixed position.
bool StartsWithWord(std::string_view line, std::string_view word) {
    return line.size() > word.size() && EqualsIgnoreCase(line.substr(0, word.size()), word) && line[word.size()] == ' ';
}

std::vector<std::string> ReadLines(const fs::path& path) {
    const std::string text = Files::ReadText(path);
    std::vector<std::string> lines;
    // Each piece is copied into a string of its own, because the views end with the local text.
    for (const std::string_view line : Split(text, '\n')) lines.emplace_back(line);
    return lines;
}

/// True when `path` lies inside `folder`; both are canonical.
bool IsInside(const fs::path& path, const fs::path& folder) {
    // Whole path components are compared, not characters, so "configs2/a.cfg" is not inside
    // "configs". The folder itself does not count as inside either, as nothing of the path is left
    // over.
    const auto [end, rest] = std::mismatch(folder.begin(), folder.end(), path.begin(), path.end());
    return end == folder.end() && rest != path.end();
}

}  // namespace

fs::path ConfigExecCommands::ConfigsDir() {
    return Application::DataFolder() / "configs";
}

std::optional<fs::path> ConfigExecCommands::FindScript(const std::string& filename) {
    const fs::path name(filename);
    // Appending a rooted name with / would replace the configs folder instead of extending it.
    if (name.empty() || name.has_root_path()) return std::nullopt;
    const fs::path path = ConfigsDir() / name;
    std::error_code error;
    // A link is refused even when it points inside: it could be changed to point anywhere.
    if (fs::is_symlink(path, error) || !fs::is_regular_file(path, error)) return std::nullopt;
    const fs::path folder = fs::canonical(ConfigsDir(), error);
    // Resolving both paths removes ".." and follows links in the folders between, so the
    // comparison sees where the file really lies.
    const fs::path resolved = fs::canonical(path, error);
    if (error || !IsInside(resolved, folder)) return std::nullopt;
    return resolved;
}

Task<> ConfigExecCommands::Exec(std::string filename) {
    // Only a name without an extension gets one: "intro" becomes "intro.cfg", while "intro.txt"
    // stays as it is.
    if (fs::path(filename).extension().empty()) filename += ".cfg";
    const std::optional<fs::path> path = FindScript(filename);
    if (!path) {
        Log::Info("exec: '{}' not found in {}", filename, ConfigsDir().string());
        co_return;
    }
    // The old script is stopped only after the new one has been found, so a mistyped name leaves
    // it running. The token is taken into a local variable because a later exec replaces the
    // shared source, and this script must keep watching its own.
    if (*_loopCts) (*_loopCts)->request_stop();
    _loopCts = std::stop_source();
    const std::stop_token ct = (*_loopCts)->get_token();
    const Lines lines = std::make_shared<const std::vector<std::string>>(ReadLines(*path));
    // Inside a script this unwinds the stack first, so that a script that runs itself never runs deeper.
    if (*_runningLine) co_await Wait::NextFrame();
    // The bounds are inclusive; with no lines at all the end is -1 and the block does nothing.
    Task<> block = ExecuteBlock(lines, 0, static_cast<int>(lines->size()) - 1, ct);
    co_await block;
}

Task<> ConfigExecCommands::ExecuteBlock(Lines lines, int start, int end, std::stop_token ct) {
    for (int i = start; i <= end && !ct.stop_requested();) {
        // The index moves on before the line is run, so in the loop branch it already points to
        // the first line of the body.
        const std::string line(Trim((*lines)[i++]));
        // An "end" met here closes no loop of this block and is passed over. Comment marks count
        // only at the start of a line; text after a command is passed on with it.
        if (line.empty() || line.starts_with("//") || line.starts_with("#") || EqualsIgnoreCase(line, "end")) continue;
        if (StartsWithWord(line, "delay")) {
            Task<> delay = Delay(std::string(Trim(line.substr(6))), ct);
            co_await delay;
        } else if (StartsWithWord(line, "loop")) {
            const int bodyEnd = FindMatchingEnd(*lines, i, end);
            Task<> loop = RunLoop(lines, i, bodyEnd - 1, std::string(Trim(line.substr(5))), ct);
            i = bodyEnd + 1;
            co_await loop;
        } else {
            Task<> run = RunLine(line, ct);
            co_await run;
        }
    }
}

Task<> ConfigExecCommands::RunLoop(Lines lines, int start, int end, std::string argument, std::stop_token ct) {
    const bool forever = EqualsIgnoreCase(argument, "inf");
    // For "inf" the count may be empty; it is not read then, because each test looks at forever
    // first.
    const std::optional<int> count = ParseNumber<int>(argument);
    if (!forever && (!count || *count < 1)) {
        Log::Info("exec: invalid loop argument '{}' — expected a number or 'inf'", argument);
        co_return;
    }
    for (int pass = 0; (forever || pass < *count) && !ct.stop_requested(); ++pass) {
        const int64_t frame = Time::FrameCount();
        Task<> body = ExecuteBlock(lines, start, end, ct);
        co_await body;
        // A pass that never waited would keep the frame, and "loop_stop" with it, from ever coming.
        if (Time::FrameCount() == frame) co_await Wait::NextFrame();
    }
}

Task<> ConfigExecCommands::RunLine(std::string line, std::stop_token ct) {
    CommandResult result;
    {
        // The flag covers just the call to Invoke. The inner scope clears it before any wait, even
        // when the command throws, so a command entered while this script is waiting is not taken
        // for one of its lines.
        _runningLine = true;
        struct Reset {
            ~Reset() { ConfigExecCommands::_runningLine = false; }
        } reset;
        result = CommandRegistry::Invoke(line);
    }
    Task<>* const task = std::get_if<Task<>>(&result);
    // The line started another script, which has stopped this one; that one now reports for itself.
    if (ct.stop_requested()) {
        if (task) CommandConsole::ReportWhenDone(std::move(*task), line);
        co_return;
    }
    // A command that takes time holds the script here, and its failure ends the script through the
    // same await.
    if (task) co_await *task;
    // The next line belongs to the new scene.
    if (Scenes::IsLoading()) {
        const auto loaded = [] { return !Scenes::IsLoading(); };
        co_await Wait::Until(loaded);
    }
}

Task<> ConfigExecCommands::Delay(std::string argument, std::stop_token ct) {
    const std::optional<int> milliseconds = ParseNumber<int>(argument);
    if (!milliseconds || *milliseconds <= 0) co_return;
    // Unscaled time keeps the delay the same under any timescale: "delay 1500" waits 1.5 seconds
    // even when the game is frozen.
    const double until = Time::UnscaledNow() + *milliseconds / 1000.0;
    // Testing the token here lets a stop end a long delay early instead of after its full time.
    const auto due = [ct, until] { return ct.stop_requested() || Time::UnscaledNow() >= until; };
    co_await Wait::Until(due);
}

int ConfigExecCommands::FindMatchingEnd(const std::vector<std::string>& lines, int start, int max) {
    int depth = 1;
    for (int i = start; i <= max; ++i) {
        const std::string_view line = Trim(lines[i]);
        if (StartsWithWord(line, "loop")) {
            ++depth;
        } else if (EqualsIgnoreCase(line, "end") && --depth == 0) {
            return i;
        }
    }
    return max + 1;
}

// The token belongs to the whole script, so this ends the lines after the loop too. A command
// already being awaited is not interrupted; the script stops once it has finished.
void ConfigExecCommands::LoopStop() {
    if (*_loopCts && !(*_loopCts)->stop_requested()) {
        (*_loopCts)->request_stop();
        Log::Info("exec: loop stopped");
    } else {
        Log::Info("exec: no infinite loop is running");
    }
}

void ConfigExecCommands::CfgList() {
    const fs::path folder = ConfigsDir();
    // Iterating over a folder that does not exist would throw.
    fs::create_directories(folder);
    std::vector<std::string> names;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
        // Only what exec would run: no link, no folder or pipe named like a script.
        const std::string name = entry.path().filename();
        if (entry.path().extension() == ".cfg" && FindScript(name)) names.push_back(name);
    }
    // A directory iterator gives its entries in no particular order.
    std::ranges::sort(names);
    if (names.empty()) Log::Info("No .cfg files found in:\n{}", folder.string());
    for (const std::string& name : names) Log::Info("{}", name);
}

void ConfigExecCommands::CfgPath() {
    fs::create_directories(ConfigsDir());
    Log::Info("{}", ConfigsDir().string());
}

void ConfigExecCommands::Register() {
    using CommandRegistry::Register;
    Register("exec", &Exec,
             {.help = "Execute a .cfg script from the configs directory", .parameterNames = {"filename"}});
    Register("loop_stop", &LoopStop, {.help = "Stop any running infinite loop (loop inf)"});
    Register("cfg_list", &CfgList, {.help = "List available .cfg files in the configs directory"});
    Register("cfg_path", &CfgPath, {.help = "Print the configs directory path"});
}

}  // namespace rf
