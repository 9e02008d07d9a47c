/*
 * Turns the flags on objects and components into callbacks. A change of activity walks down the
 * hierarchy, gathers the components it touches, and gives OnCreated to the active ones that lack
 * it before enabling or disabling any. Components that begin to run are entered in shared call
 * lists: first the one for OnStart, and once started, those for the repeating callbacks they have.
 */
#include "platform/scene/Lifecycle.h"

#include <algorithm>
#include <array>
#include <utility>

#include "platform/core/Log.h"
#include "platform/core/Static.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Scenes.h"

namespace rf {
namespace {

/// The components that get one callback, in order of creation. Those that stopped running drop out on the next pass.
struct CallList {
    std::vector<Ref<Component>> members;
    std::vector<Ref<Component>> joining;

    // Newcomers wait in `joining`, so a callback can enlist components without moving the vector
    // that a pass is walking. Only they are sorted; the merge relies on `members` being in order
    // already.
    void AdmitJoining() {
        if (joining.empty()) return;
        std::sort(joining.begin(), joining.end());
        const auto joined = members.insert(members.end(), joining.begin(), joining.end());
        std::inplace_merge(members.begin(), joined, members.end());
        joining.clear();
    }
};

constexpr std::array listedCallbacks{Callback::PhysicsStep, Callback::Update, Callback::AfterUpdate,
                                     Callback::DebugDraw};
// Indexed by the numeric value of Callback, as the lists are, so the order here must follow that
// enum.
constexpr std::array listedMethods{&Component::OnStart, &Component::OnPhysicsStep, &Component::OnUpdate,
                                   &Component::OnAfterUpdate, &Component::OnDebugDraw};

Static<std::array<CallList, listedMethods.size()>> lists;

CallList& ListOf(Callback callback) {
    return (*lists)[static_cast<size_t>(callback)];
}

}  // namespace

void Lifecycle::Call(Component& component, void (Component::*callback)()) {
    try {
        (component.*callback)();
    } catch (const std::exception& failure) {
        Log::Error("[{}] On '{}': {}", TypeName(typeid(component)), component.Owner().name, failure.what());
    }
}

void Lifecycle::Inject(Component& component) {
    if (std::exchange(component._injected, true)) return;
    try {
        component.Inject(Scenes::CurrentContainer());
    } catch (const std::exception& failure) {
        Log::Error("[{}] Injection failed on '{}': {}", TypeName(typeid(component)), component.Owner().name,
                   failure.what());
    }
}

void Lifecycle::Introduce(Component& component) {
    Inject(component);
    std::vector<Component*> components{&component};
    Deliver(components);
}

void Lifecycle::UpdateActive(SceneObject& object, std::vector<Component*>& changed) {
    const bool allowed = !object._underConstruction && !object._dying && (!object._parent || object._parent->_active);
    const bool active = allowed && object._activeSelf;
    // Children are visited only when this object's own state flips, because theirs depends on it;
    // without a flip the subtree stays as it was.
    if (std::exchange(object._active, active) == active) return;
    for (const auto& component : object._components) changed.push_back(component.get());
    for (SceneObject* child : object._children) UpdateActive(*child, changed);
}

void Lifecycle::SyncActive(SceneObject& object) {
    std::vector<Component*> changed;
    UpdateActive(object, changed);
    Deliver(changed);
}

// A callback may flip or destroy anything, so each step reads the flags anew. No memory is freed meanwhile.
void Lifecycle::Deliver(std::vector<Component*>& components) {
    std::ranges::sort(components, {}, &Component::Id);
    for (Component* component : components) {
        if (!component->Owner()._active) {
            component->StopAllCoroutines();
        } else if (!component->_dying && !std::exchange(component->_created, true)) {
            Call(*component, &Component::OnCreated);
        }
    }
    // A second loop, so that OnCreated has gone round the whole batch before the first OnEnable.
    for (Component* component : components) SyncRunning(*component);
}

void Lifecycle::SyncRunning(Component& component) {
    const bool running = component._created && component._enabled && !component._dying && component.Owner()._active;
    if (std::exchange(component._running, running) == running) return;
    if (running) Enlist(component);
    Call(component, running ? &Component::OnEnable : &Component::OnDisable);
}

void Lifecycle::Enlist(Component& component) {
    const auto join = [&](Callback callback) {
        // A component switched off and on again between two passes still has its old entry; the
        // bit keeps it from being entered twice and called twice in a pass.
        if (component._listed & Bit(callback)) return;
        component._listed |= Bit(callback);
        ListOf(callback).joining.emplace_back(component);
    };
    // Until its start has come, a component joins only the start list, so no update can precede
    // OnStart. One with no callback beyond TransformChanged passes by and joins no list.
    if (!component._started && component._callbacks & ~Bit(Callback::TransformChanged)) return join(Callback::Start);
    for (const Callback callback : listedCallbacks) {
        if (component._callbacks & Bit(callback)) join(callback);
    }
}

void Lifecycle::RunStarts() {
    CallList& list = ListOf(Callback::Start);
    // OnStart may bring new components to life; repeating until nobody joins gives them their
    // start in the same call.
    while (!list.joining.empty()) {
        list.AdmitJoining();
        for (Component* component : std::exchange(list.members, {})) {
            if (!component) continue;
            component->_listed &= ~Bit(Callback::Start);
            if (!component->_running) continue;
            component->_started = true;
            Enlist(*component);
            Call(*component, &Component::OnStart);
        }
    }
}

void Lifecycle::Run(Callback callback) {
    CallList& list = ListOf(callback);
    list.AdmitJoining();
    size_t kept = 0;
    for (size_t i = 0; i < list.members.size(); ++i) {
        // Components lie all over the heap, and most of them are cold when their turn comes: each one's memory is
        // asked for a few calls before it.
        if (i + 4 < list.members.size()) __builtin_prefetch(list.members[i + 4].Get());
        const Ref<Component>& member = list.members[i];
        Component* const component = member;
        if (component && component->_running) {
            // Survivors are packed towards the front: with A, B, C and B stopped, C moves from
            // slot 2 to slot 1 and the list shrinks to 2. `kept` never exceeds `i`, so no unread
            // entry is overwritten.
            list.members[kept++] = member;
            Call(*component, listedMethods[static_cast<size_t>(callback)]);
        } else if (component) {
            component->_listed &= ~Bit(callback);
        }
    }
    list.members.resize(kept);
}

}  // namespace rf
