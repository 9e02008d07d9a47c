#pragma once

#include "platform/core/Ref.h"

namespace rf {

class KerfManager;
class SceneReferences;

/// The game's bridge from the user's settings to the destruction engine's manager. One per scene.
class KerfUtils : public Object {
public:
    explicit KerfUtils(KerfManager* manager);
    /// Reaches the manager that the scene's references hold at the time of each call.
    explicit KerfUtils(SceneReferences* references);
    explicit KerfUtils(std::nullptr_t) : KerfUtils(static_cast<KerfManager*>(nullptr)) {}

    /// Asynchronous cuts run with the Core mode; switching off leaves the mode as it is.
    void SetAsyncDestruction(bool enabled);

    /// Sets the flag for debris built from now on and for the debris already registered.
    void SetDebrisShadows(bool enabled);

private:
    KerfManager* Manager() const;

    Ref<KerfManager> _manager;
    Ref<SceneReferences> _references;
};

}  // namespace rf
