#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "platform/scene/Component.h"

namespace rf {

/// Owns the scene objects, and takes them and their components from construction to destruction.
/// For the platform's own use.
class Lifecycle {
public:
    static SceneObject& Adopt(std::unique_ptr<SceneObject> object);

    /// Objects made inside `build` stay inactive until it returns. Then all are injected, then created, then enabled.
    /// Inside another construction they simply join it. If `build` throws, they are destroyed.
    static void Construct(const std::function<void()>& build);

    /// Builds a hierarchy that never comes to life and that no search finds. It lasts as long as the engine.
    static SceneObject& ConstructDormant(const std::function<SceneObject&()>& build);

    /// Gives a component that joins a finished object its first callbacks.
    static void Introduce(Component& component);

    /// Bring the callbacks in line with the flags.
    static void SyncActive(SceneObject& object);
    static void SyncRunning(Component& component);

    static void RunStarts();

    /// For the four callbacks that come every step or frame.
    static void Run(Callback callback);

    static void DestroyLater(SceneObject& object);
    static void DestroyLater(Component& component);
    static void DestroyNow(std::vector<SceneObject*> objects);

    /// Destroys every top-level object, except those kept across scenes.
    static void DestroyScene();
    static void DestroyEverything();

    /// Carries out the deferred destructions and frees the memory of everything destroyed.
    static void FlushDestroyed();

private:
    static void Release(const std::vector<SceneObject*>& objects);
    static void Inject(Component& component);
    static void UpdateActive(SceneObject& object, std::vector<Component*>& changed);
    static void Deliver(std::vector<Component*>& components);
    static void Enlist(Component& component);
    static void Doom(SceneObject& object, std::vector<SceneObject*>& doomed, std::vector<Component*>& components);
    static void Dismiss(std::vector<Component*>& components);
    static void DestroyNow(Component& component);
    static void Call(Component& component, void (Component::*callback)());
};

}  // namespace rf
