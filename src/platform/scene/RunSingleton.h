#pragma once

#include <string>

#include "platform/core/Static.h"
#include "platform/scene/SceneObject.h"

namespace rf {

/// A component of which the run keeps one: made on a new object named `T::ObjectName` when first asked for, kept
/// across scene loads, and a later copy removes its own object. T calls ClaimInstance first in OnCreated and
/// ReleaseInstance in OnDestroy:
///
///     class Budget : public RunSingleton<Budget> {
///     public:
///         static constexpr std::string_view ObjectName = "[Budget]";
///         void OnCreated() override { if (!ClaimInstance()) return; ... }
///         void OnDestroy() override { ReleaseInstance(); }
///     };
template <class T>
class RunSingleton : public Component {
public:
    /// The instance, or null; never makes one.
    static T* Current() { return instance->Get(); }
    static bool HasInstance() { return Current() != nullptr; }

    /// The instance, made when there is none.
    static T& Instance() {
        if (T* const existing = Current()) return *existing;
        SceneObject& holder = SceneObject::Create(std::string(T::ObjectName));
        holder.KeepAcrossScenes();
        return holder.Add<T>();
    }

protected:
    /// Records this as the instance and keeps its object across scene loads. A later copy destroys its object and
    /// gets false: it must then do nothing more.
    bool ClaimInstance() {
        T* const self = static_cast<T*>(this);
        if (T* const other = Current(); other && other != self) {
            Owner().Destroy();
            return false;
        }
        *instance = Ref<T>(self);
        Owner().KeepAcrossScenes();
        return true;
    }

    /// True when this was the instance, which is then forgotten.
    bool ReleaseInstance() {
        if (Current() != static_cast<T*>(this)) return false;
        *instance = Ref<T>();
        return true;
    }

private:
    static inline Static<Ref<T>> instance;
};

}  // namespace rf
