/*
 * Owns the scene objects by id and carries them from adoption to freed memory. During a
 * construction new objects are recorded and held inactive, then injected and released as one
 * batch. Destruction first marks whole subtrees as dying, then runs the callbacks, and only then
 * unlinks the objects and expires them. Ownership passes to a shared waiting list that
 * FlushDestroyed empties, so that must run when no callback of a destroyed object is still on the
 * stack.
 */
#include <algorithm>
#include <optional>
#include <unordered_map>
#include <utility>

#include "platform/core/Static.h"
#include "platform/scene/Lifecycle.h"
#include "platform/scene/SceneObject.h"

namespace rf {
namespace {

struct Population {
    std::unordered_map<uint64_t, std::unique_ptr<SceneObject>> objects;
    std::optional<std::vector<Ref<SceneObject>>> construction;  ///< What the construction under way has made.
    std::vector<Ref<SceneObject>> dormant;
    std::vector<Ref<SceneObject>> objectsToDestroy;
    std::vector<Ref<Component>> componentsToDestroy;
    std::vector<std::unique_ptr<Object>> destroyed;  ///< Callers up the stack may still be inside these.
};
Static<Population> population;

std::vector<SceneObject*> Survivors(const std::vector<Ref<SceneObject>>& objects) {
    std::vector<SceneObject*> survivors;
    std::ranges::copy_if(objects, std::back_inserter(survivors), &Ref<SceneObject>::Get);
    return survivors;
}

}  // namespace

SceneObject& Lifecycle::Adopt(std::unique_ptr<SceneObject> object) {
    object->_underConstruction = population->construction.has_value();
    if (object->_underConstruction) population->construction->emplace_back(*object);
    const uint64_t id = object->Id();
    return *(population->objects[id] = std::move(object));
}

void Lifecycle::Construct(const std::function<void()>& build) {
    auto& construction = population->construction;
    if (construction) return build();

    construction.emplace();
    try {
        build();
    } catch (...) {
        DestroyNow(Survivors(*std::exchange(construction, std::nullopt)));
        throw;
    }
    // By index: an injection may add objects and components of its own.
    for (size_t i = 0; i < construction->size(); ++i) {
        // A copied handle, since an injection may grow the vector and move its entries. It reads
        // null once an injection has destroyed the object, which ends the inner loop.
        const Ref<SceneObject> object = (*construction)[i];
        for (size_t k = 0; object && k < object->_components.size(); ++k) Inject(*object->_components[k]);
    }
    // The construction is closed first, so objects made by OnCreated or OnEnable come to life on
    // their own.
    Release(Survivors(*std::exchange(construction, std::nullopt)));
}

void Lifecycle::Release(const std::vector<SceneObject*>& objects) {
    std::vector<Component*> activated;
    for (SceneObject* object : objects) object->_underConstruction = false;
    // An object already reached through its parent shows no change on its own turn, so its
    // components are gathered once.
    for (SceneObject* object : objects) UpdateActive(*object, activated);
    Deliver(activated);
}

SceneObject& Lifecycle::ConstructDormant(const std::function<SceneObject&()>& build) {
    // The outer construction is set aside, so these objects never enter its list. No Release
    // clears their flag, and they stay inactive for good.
    auto outer = std::exchange(population->construction, std::vector<Ref<SceneObject>>());
    try {
        SceneObject& root = build();
        root.Unlink();
        population->dormant.emplace_back(root);
        population->construction = std::move(outer);
        return root;
    } catch (...) {
        DestroyNow(Survivors(*std::exchange(population->construction, std::move(outer))));
        throw;
    }
}

void Lifecycle::DestroyLater(SceneObject& object) {
    population->objectsToDestroy.emplace_back(object);
}
void Lifecycle::DestroyLater(Component& component) {
    population->componentsToDestroy.emplace_back(component);
}

void Lifecycle::Doom(SceneObject& object, std::vector<SceneObject*>& doomed, std::vector<Component*>& components) {
    // Makes repeats harmless: an object queued twice, or destroyed again from its own callback, is
    // handled once.
    if (std::exchange(object._dying, true)) return;
    object._active = false;
    doomed.push_back(&object);
    for (const auto& component : object._components) {
        if (!std::exchange(component->_dying, true)) components.push_back(component.get());
    }
    for (SceneObject* child : object._children) Doom(*child, doomed, components);
}

void Lifecycle::Dismiss(std::vector<Component*>& components) {
    std::ranges::sort(components, {}, &Component::Id);
    // `_dying` is set by now, so this can only switch components off, and each OnDisable in the
    // batch comes before the first OnDestroy. Coroutines are stopped last, which also ends those
    // started by either callback.
    for (Component* component : components) SyncRunning(*component);
    for (Component* component : components) {
        if (component->_created) Call(*component, &Component::OnDestroy);
    }
    for (Component* component : components) component->StopAllCoroutines();
}

void Lifecycle::DestroyNow(std::vector<SceneObject*> objects) {
    std::vector<SceneObject*> doomed;
    while (!objects.empty()) {
        std::vector<Component*> components;
        for (SceneObject* object : std::exchange(objects, {})) Doom(*object, doomed, components);
        Dismiss(components);
        // The callbacks may have made new children under the doomed.
        for (const SceneObject* object : doomed) {
            std::ranges::copy_if(object->_children, std::back_inserter(objects), std::not_fn(&SceneObject::IsDying));
        }
    }
    for (SceneObject* object : doomed) {
        // Only the tops of the doomed subtrees leave their list of siblings; the links among the
        // doomed stay as they are.
        if (!object->_parent || !object->_parent->_dying) object->Unlink();
        for (const auto& component : object->_components) component->Expire();
        object->Expire();
        population->destroyed.push_back(std::move(population->objects.extract(object->Id()).mapped()));
    }
}

void Lifecycle::DestroyNow(Component& component) {
    if (std::exchange(component._dying, true)) return;
    std::vector<Component*> components{&component};
    Dismiss(components);
    component.Expire();

    auto& siblings = component.Owner()._components;
    // Looked up after the callbacks, which may have added or removed siblings and so shifted its
    // place.
    const auto self = std::ranges::find(siblings, &component, &std::unique_ptr<Component>::get);
    population->destroyed.push_back(std::move(*self));
    siblings.erase(self);
}

void Lifecycle::DestroyScene() {
    // Again and again, as destroy callbacks may leave new objects behind.
    for (;;) {
        std::vector<SceneObject*> objects = SceneObject::TopLevel();
        std::erase_if(objects, [](const SceneObject* object) { return object->_persistent; });
        if (objects.empty()) return;
        DestroyNow(std::move(objects));
    }
}

void Lifecycle::DestroyEverything() {
    while (!SceneObject::TopLevel().empty()) DestroyNow(SceneObject::TopLevel());
    // Dormant roots were unlinked from the top level, so the loop above cannot reach them.
    DestroyNow(Survivors(population->dormant));
}

void Lifecycle::FlushDestroyed() {
    // Destroy callbacks may queue more, so this goes on until both queues are empty.
    while (!population->objectsToDestroy.empty() || !population->componentsToDestroy.empty()) {
        for (Component* component : std::exchange(population->componentsToDestroy, {})) {
            if (component) DestroyNow(*component);
        }
        DestroyNow(Survivors(std::exchange(population->objectsToDestroy, {})));
    }
    if (population->destroyed.empty()) return;
    TaskState::EndOrphans();
    // The shared list is emptied before the memory goes, so anything a destructor adds lands in
    // the fresh list and waits for the next flush.
    const auto freed = std::exchange(population->destroyed, {});
}

}  // namespace rf
