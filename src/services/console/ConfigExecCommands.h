#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <stop_token>
#include <string>
#include <vector>

#include "platform/core/Static.h"
#include "platform/tasks/Task.h"

namespace rf {

/// Script files: ".cfg" files in the folder "configs" of the data folder, run line by line with comments, delays and
/// nestable loops. One script is the current one; starting another stops it.
class ConfigExecCommands {
public:
    /// The data folder's "configs".
    static std::filesystem::path ConfigsDir();

    /// Ends when the script ends, with the failure of a line that could not run.
    static Task<> Exec(std::string filename);
    static void LoopStop();
    static void CfgList();
    static void CfgPath();

    /// The path of a script, or nothing when the name leads outside the folder, to a link, or to no file.
    static std::optional<std::filesystem::path> FindScript(const std::string& filename);

    /// The index of the "end" that closes the loop whose body begins at `start`, or `max` + 1.
    static int FindMatchingEnd(const std::vector<std::string>& lines, int start, int max);

    static void Register();

private:
    using Lines = std::shared_ptr<const std::vector<std::string>>;

    static Task<> ExecuteBlock(Lines lines, int start, int end, std::stop_token ct);
    static Task<> RunLoop(Lines lines, int start, int end, std::string argument, std::stop_token ct);
    static Task<> RunLine(std::string line, std::stop_token ct);
    static Task<> Delay(std::string argument, std::stop_token ct);

    /// The source of the script started last; replaced, never cleared.
    static inline Static<std::optional<std::stop_source>> _loopCts;

    /// Set while a script's line is being run, so that an exec inside a script waits a frame before it begins.
    static inline Static<bool> _runningLine{false};
};

}  // namespace rf
