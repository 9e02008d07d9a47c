#pragma once

#include <chrono>
#include <functional>
#include <optional>

#include "platform/Engine.h"
#include "platform/core/Log.h"
#include "platform/scene/SceneObject.h"

namespace rf {

using namespace std::chrono_literals;

/// Collects the log while it lives. An error that the test has not taken fails the test.
class LogCapture {
public:
    struct Line {
        LogLevel level;
        std::string text;
    };

    LogCapture();
    ~LogCapture();

    /// Removes the lines that contain `text`, and returns how many there were.
    int Take(std::string_view text);
    const std::vector<Line>& Lines() const { return _lines; }

    /// The tests' main function makes this a test failure. The benchmarks leave it printing.
    static std::function<void(const std::string&)> reportError;

private:
    std::vector<Line> _lines;
    LogSink _sink;
};

/// A fresh folder, removed with all that is in it.
class TemporaryFolder {
public:
    TemporaryFolder();
    TemporaryFolder(const TemporaryFolder&) = delete;
    ~TemporaryFolder();

    const std::filesystem::path& Path() const { return _path; }

private:
    std::filesystem::path _path;
};

/// A running engine that is stepped by hand, with its own data folder. Objects may be created in it at once.
class TestWorld {
public:
    using Seconds = std::chrono::duration<double>;

    explicit TestWorld(EngineOptions options = {});

    /// Registers a scene under a fresh name and switches to it.
    void LoadScene(std::function<void()> build);

    void Step(int frames = 1);
    void Run(Seconds duration);

    /// Steps until the condition holds; false if it still does not after `limit`.
    bool RunUntil(const std::function<bool()>& condition, Seconds limit = 10s);

    /// A new top-level object with one component.
    template <class T, class... Args>
    T& Spawn(Args&&... args) {
        return SceneObject::Create(TypeName(typeid(T))).Add<T>(std::forward<Args>(args)...);
    }

    LogCapture log;
    Seconds frameTime{1.0 / 60.0};

private:
    TemporaryFolder _dataFolder;
    std::optional<Engine> _engine;
};

}  // namespace rf
