#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Event.h"
#include "platform/core/Static.h"

namespace rf {

class Container;
class SceneObject;

/// A scene change that has been asked for.
struct SceneLoad {
    std::string name;
    bool allowActivation = true;  ///< While false, the load holds at a progress of 0.9.
    float progress = 0.0f;
    bool isDone = false;  ///< Also set when a later request replaced this one.
};

/// The scenes, by name and by index (their order of registration), and the switch from one to the next.
class Scenes {
public:
    /// Makes the scene's objects. Its Installer components then fill the scene's container, and every component is
    /// injected before the first is created.
    using Builder = std::function<void()>;

    static void Register(std::string name, Builder build);
    static std::vector<std::string> Names();
    static bool Exists(std::string_view name);

    /// Builds the object that lives for the whole run; its installers fill the project container.
    /// Done once, just before the first scene.
    static void SetProject(std::function<void(SceneObject& root)> build);
    static void BeforeFirstScene(std::function<void()> hook);
    static void AfterFirstScene(std::function<void()> hook);

    /// Switches at the end of the frame. An unknown scene logs an error and gives null.
    static std::shared_ptr<SceneLoad> Load(std::string_view name);
    static std::shared_ptr<SceneLoad> Load(int index);
    static bool IsLoading();

    /// Switches at once: only from outside the frame. Throws what the scene's builder throws.
    static void LoadNow(std::string_view name);

    /// Empty and -1 while no scene is loaded.
    static const std::string& ActiveName();
    static int ActiveIndex();

    static Container& ProjectContainer();

    /// The scene's container, which also resolves what the project's holds.
    static Container& CurrentContainer();

    /// After the new scene's created and enabled callbacks, before its starts.
    static inline Static<Event<const std::string&>> OnLoaded;

    /// After the old scene is gone, before the new one is built.
    static inline Static<Event<const std::string&>> OnUnloaded;

    /// For the frame loop.
    static void SwitchIfDue();
    static void ShutDown();
};

}  // namespace rf
