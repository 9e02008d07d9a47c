#pragma once

#include <functional>
#include <type_traits>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/tasks/Wait.h"

namespace rf {

class Container;
class SceneObject;

/// Which of the physics world's own writes of poses a transform watcher hears.
enum class SimulatedPoses : uint8_t {
    None,
    OfAncestors,  ///< Those to objects above its own, which carry its object along.
    All,
};

/// Why an object's world pose may have changed.
struct TransformChange {
    const SceneObject& source;  ///< The object that was written to: the receiver's own, or an ancestor.
    bool scaled = false;
    bool reparented = false;
    bool simulated = false;  ///< Written by the physics world as it steps; told only to watchers that hear those.
};

/// Declares companions that are added first when the object lacks them:
/// `using Requires = RequiredComponents<Rigidbody>;`. An abstract one is only declared, for readers of the
/// declaration: which kind to make is its object's author's choice.
template <class... Types>
struct RequiredComponents {};

/// Whether T's declaration of companions names C.
template <class T, class C>
constexpr bool DeclaresCompanion() {
    if constexpr (requires { typename T::Requires; }) {
        return []<class... Types>(RequiredComponents<Types...>) {
            return (std::is_same_v<C, Types> || ...);
        }(typename T::Requires());
    } else {
        return false;
    }
}

/// A piece of behaviour on a scene object. Each callback reaches only the components that override it, in order of
/// creation. What a callback throws is logged, and the frame goes on.
class Component : public Object {
public:
    /// Not available in the constructor.
    SceneObject& Owner() const { return *_owner; }

    bool IsEnabled() const { return _enabled; }
    void SetEnabled(bool enabled);

    /// Enabled, on an active object: between OnEnable and OnDisable.
    bool IsActiveAndEnabled() const { return _running; }

    /// Removes this component at the end of the frame.
    void Destroy();

    /// Ties a task to this component's object being active: deactivation stops it.
    Task<> StartCoroutine(Task<> task);
    void StopAllCoroutines();

    /// Calls `action` after some scaled time (in the next frame at the earliest), unless this is destroyed first.
    /// Stop the task to cancel the call.
    Task<> CallAfter(float seconds, std::function<void()> action);

    /// Takes the component's dependencies. Once, before OnCreated, on inactive objects too.
    virtual void Inject(Container&) {}

    /// Once, when the object is first active, on disabled components too.
    /// Of things activated together, all are created before any is enabled.
    virtual void OnCreated() {}
    virtual void OnEnable() {}

    /// Once, at the beginning of the first frame in which the component is enabled. No update comes before it.
    virtual void OnStart() {}
    virtual void OnPhysicsStep() {}
    virtual void OnUpdate() {}
    virtual void OnAfterUpdate() {}

    /// Before drawing: the place for debug lines and labels.
    virtual void OnDebugDraw() {}
    virtual void OnDisable() {}

    /// Only after OnCreated. Handles to everything that dies along with it still read.
    virtual void OnDestroy() {}

    /// These three arrive at once, in any state, and are for marking things stale: they must not edit the hierarchy.
    virtual void OnTransformChanged(const TransformChange&) {}
    virtual void OnLayerChanged() {}

    /// A direct child was added, removed, reordered, activated or deactivated.
    virtual void OnChildrenChanged() {}

private:
    friend class SceneObject;
    friend class Lifecycle;

    SceneObject* _owner = nullptr;
    std::vector<std::weak_ptr<TaskState>> _coroutines;
    uint8_t _callbacks = 0;  ///< The Callback bits that the class overrides.
    uint8_t _listed = 0;     ///< The Callback bits whose lists hold this component.
    SimulatedPoses _hears = SimulatedPoses::All;
    bool _enabled = true;
    bool _injected = false;
    bool _created = false;
    bool _started = false;
    bool _running = false;
    bool _dying = false;
};

/// The callbacks that are worth skipping where they are not overridden.
enum class Callback : uint8_t { Start, PhysicsStep, Update, AfterUpdate, DebugDraw, TransformChanged };

constexpr uint8_t Bit(Callback callback) {
    return static_cast<uint8_t>(1u << static_cast<unsigned>(callback));
}

/// A method that T merely inherits has Component's member type; an override has another, or is not accessible.
template <class T>
constexpr uint8_t OverriddenCallbacks() {
    using Plain = void (Component::*)();
    using Watcher = void (Component::*)(const TransformChange&);
    // clang-format off
    return (requires { { &T::OnStart } -> std::same_as<Plain>; } ? 0 : Bit(Callback::Start)) |
           (requires { { &T::OnPhysicsStep } -> std::same_as<Plain>; } ? 0 : Bit(Callback::PhysicsStep)) |
           (requires { { &T::OnUpdate } -> std::same_as<Plain>; } ? 0 : Bit(Callback::Update)) |
           (requires { { &T::OnAfterUpdate } -> std::same_as<Plain>; } ? 0 : Bit(Callback::AfterUpdate)) |
           (requires { { &T::OnDebugDraw } -> std::same_as<Plain>; } ? 0 : Bit(Callback::DebugDraw)) |
           (requires { { &T::OnTransformChanged } -> std::same_as<Watcher>; } ? 0 : Bit(Callback::TransformChanged));
    // clang-format on
}

/// Which of the poses that the physics world writes as it steps T's transform watcher hears. A watcher that ignores
/// some declares `static constexpr SimulatedPoses hearsSimulatedPoses = ...;`, and objects with no other watcher are
/// then passed by for those writes.
template <class T>
constexpr SimulatedPoses HearsSimulatedPoses() {
    if constexpr (requires { T::hearsSimulatedPoses; }) {
        return T::hearsSimulatedPoses;
    } else {
        return SimulatedPoses::All;
    }
}

}  // namespace rf
