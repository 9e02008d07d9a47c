#pragma once

#include "platform/core/Log.h"
#include "platform/core/Static.h"
#include "platform/scene/SceneObject.h"

namespace rf {

/// A component base whose Instance is the one active T in the scene, found on first use and kept while it lives.
template <class T>
class SingletonObject : public Component {
public:
    /// Null, with an error logged each time, while the scene holds no active T.
    static T* Instance() {
        if (T* const cached = *instance) return cached;
        instance = SceneObject::FindAny<T>();
        if (!*instance) {
            Log::Error("An instance of {} is needed in the scene, but there is none.", TypeName(typeid(T)));
        }
        return *instance;
    }

private:
    static inline Static<Ref<T>> instance;
};

}  // namespace rf
