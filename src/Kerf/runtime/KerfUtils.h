#pragma once

#include "platform/core/Ref.h"

namespace rf {

class KerfManager;

/// The game's bridge from the user's settings to the destruction engine's manager. One per scene.
class KerfUtils {
public:
    explicit KerfUtils(KerfManager* manager);

    /// Asynchronous cuts run with the Core mode; switching off leaves the mode as it is.
    void SetAsyncDestruction(bool enabled);

    /// Sets the flag for debris built from now on and for the debris already registered.
    void SetDebrisShadows(bool enabled);

private:
    bool HasManager() const;

    Ref<KerfManager> _manager;
};

}  // namespace rf
