#pragma once

#include <cstdint>
#include <filesystem>

#include "platform/math/Vector.h"

namespace rf {

enum class Display {
    None,       ///< Nothing is drawn. Most tests and benchmarks.
    Offscreen,  ///< Culls every frame, and rasterises only ahead of a screenshot. Needs no display or sound device.
    Window,
};

struct EngineOptions {
    Display display = Display::None;
    Int2 size{1280, 720};
    bool touch = false;
    bool adverts = false;
    uint64_t seed = 0;
    std::filesystem::path dataFolder;  ///< Empty for the user's own.
};

/// One run of the platform: starts its services, steps the frame, and leaves nothing behind. One at a time.
/// Without a window the clocks are manual: advance them with Time::AdvanceManualClock before each frame.
class Engine {
public:
    explicit Engine(const EngineOptions& options);
    Engine(const Engine&) = delete;
    ~Engine();

    void RunFrame();
};

}  // namespace rf
