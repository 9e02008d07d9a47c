#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <set>

namespace rf {

/// Input and commands, each due at a frame. Input enters where the window's would.
class Script {
public:
    /// Throws UsageError for a file or a line that cannot be read.
    static Script Load(const std::filesystem::path& file);

    /// Carries out what is due before this frame runs.
    void Play(int frame) const;

    /// True when a screenshot is due in this frame or one of the next `frames`.
    bool ScreenshotWithin(int frame, int frames) const;

    bool IsOver(int frame) const { return _actions.empty() || frame > _actions.rbegin()->first; }

private:
    void ReadLine(std::string_view line);

    std::multimap<int, std::function<void()>> _actions;
    std::set<int> _screenshots;
};

}  // namespace rf
