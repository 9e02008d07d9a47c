#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "platform/core/Event.h"
#include "platform/core/Static.h"

namespace rf {

/// What the game knows of the machine. The renderer fills in the graphics fields; tests may overwrite any.
struct DeviceInfo {
    std::string graphicsDeviceName;
    std::string graphicsApi;  ///< "OpenGLES3", or empty without a renderer.
    int systemMemoryMb = 0;
    int graphicsMemoryMb = 0;  ///< 0 where the driver does not tell.
    int processorCount = 1;
    bool supportsComputeShaders = false;
    bool isTouchDevice = false;  ///< Also set by --touch.
    bool hasNetwork = false;     ///< Only set by --adverts: nothing leaves the machine.
};

/// The running program.
class Application {
public:
    /// True while an Engine exists. Edit-time steps run when it is false.
    static bool IsPlaying();
    static void SetPlaying(bool playing);

    /// Ends the run after this frame.
    static void Quit();
    static bool QuitRequested();

    static DeviceInfo& Device();

    /// The game's version, "major.minor", as the build sets it.
    static std::string_view Version();

    /// Where settings, scripts and analytics are kept. Created when first asked for.
    static std::filesystem::path DataFolder();
    static void SetDataFolder(const std::filesystem::path& folder);

    /// Raised once, before the scene is torn down.
    static inline Static<Event<>> OnQuitting;
    static inline Static<Event<>> OnLowMemory;
    static inline Static<Event<bool>> OnFocusChanged;

    /// Raised with true when the program goes to the background, and with false when it is back.
    static inline Static<Event<bool>> OnSuspended;
};

}  // namespace rf
