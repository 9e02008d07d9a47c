#pragma once

#include <mutex>
#include <optional>
#include <string>

#include "platform/core/Log.h"

namespace rf {

/// The first object or body whose pose or motion is not finite, by its path in the scene; empty when all are.
std::optional<std::string> FindNonFinitePose();

/// The kinds of the game state's locks that are held, such as "UI, movement"; empty when none is.
std::string HeldLocks();

/// True while something that the player sees holds the game state's locks by right: the console, the pause menu, a
/// window of the interface, or a scene change under way.
bool IsAWindowOpen();

/// What a long run watches for after each frame: an error line in the log, a pose that is not finite (checked each
/// second), and a lock held for long while nothing is open that could hold it.
class SoakChecks {
public:
    /// How long a lock may outlive every window: a window that closes with an animation holds it until the end.
    static constexpr float lockGraceSeconds = 5.0f;

    SoakChecks();

    /// What failed; empty while all is well. Call once a frame.
    std::optional<std::string> AfterFrame();

private:
    std::optional<std::string> CheckLocks(float now);

    std::mutex _errorMutex;  ///< Any thread may log.
    std::optional<std::string> _error;
    LogSink _sink;
    float _nextScan = 0.0f;
    std::optional<float> _lockedSince;
};

}  // namespace rf
