/*
 * Steps an engine by hand for tests. Step moves the manual clock and runs a frame, and Run and
 * RunUntil turn durations into frame counts. LogCapture buffers log lines and passes errors still
 * held at its end to reportError, while TemporaryFolder provides the data folder when the options
 * name none.
 */
#include "support/TestWorld.h"

#include <cstdlib>

#include "platform/core/Time.h"
#include "platform/scene/Scenes.h"

namespace rf {

std::function<void(const std::string&)> LogCapture::reportError = [](const std::string& text) {
    fmt::print(stderr, "error: {}\n", text);
};

LogCapture::LogCapture()
    : _sink([this](LogLevel level, std::string_view text) {
          _lines.push_back({level, std::string(text)});
      }) {
    Log::SetEcho(std::getenv("RUBBLEFIELD_TEST_LOG") != nullptr);
}

LogCapture::~LogCapture() {
    Log::SetEcho(true);
    for (const Line& line : _lines) {
        if (line.level == LogLevel::Error) reportError(line.text);
    }
}

int LogCapture::Take(std::string_view text) {
    return static_cast<int>(
        std::erase_if(_lines, [text](const Line& line) { return line.text.find(text) != std::string::npos; }));
}

TemporaryFolder::TemporaryFolder() {
    std::string pattern = std::filesystem::temp_directory_path() / "rubblefield-XXXXXX";
    // mkdtemp writes the real name over the X's, so the path is taken from the pattern afterwards.
    if (!mkdtemp(pattern.data())) throw std::system_error(errno, std::generic_category(), pattern);
    _path = pattern;
}

TemporaryFolder::~TemporaryFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(_path, ignored);
}

TestWorld::TestWorld(EngineOptions options) {
    if (options.dataFolder.empty()) options.dataFolder = _dataFolder.Path();
    // As the last member the engine is destroyed first, while its folder and the log capture still
    // exist.
    _engine.emplace(options);
}

void TestWorld::LoadScene(std::function<void()> build) {
    const std::string name = fmt::format("Test{}", Scenes::Names().size());
    Scenes::Register(name, std::move(build));
    Scenes::LoadNow(name);
}

void TestWorld::Step(int frames) {
    for (int i = 0; i < frames; ++i) {
        Time::AdvanceManualClock(frameTime.count());
        _engine->RunFrame();
    }
}

void TestWorld::Run(Seconds duration) {
    Step(RoundToInt(duration / frameTime));
}

bool TestWorld::RunUntil(const std::function<bool()>& condition, Seconds limit) {
    // The condition is tested before each frame, so one that already holds costs none.
    for (int frames = RoundToInt(limit / frameTime); frames > 0 && !condition(); --frames) Step();
    return condition();
}

}  // namespace rf
