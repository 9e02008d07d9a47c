/*
 * Builds and edits the tree of scene objects: parenting, sibling order, layers, activity, searches
 * by name or tag, and attaching components. The tree consists of child lists of plain pointers,
 * with one shared list for objects that have no parent, while ownership and the callbacks of a
 * component's life lie with Lifecycle. Edits change links or flags here first, then tell the
 * components concerned or let Lifecycle bring the callbacks in line.
 */
#include "platform/scene/SceneObject.h"

#include <algorithm>
#include <utility>

#include "platform/core/Log.h"
#include "platform/core/Text.h"
#include "platform/scene/Lifecycle.h"

namespace rf {
namespace {

std::vector<SceneObject*> topLevel;

template <class Predicate>
SceneObject* FindWhere(const std::vector<SceneObject*>& objects, Inactive inactive, const Predicate& matches) {
    for (SceneObject* object : objects) {
        // An inactive object has no active children, so its whole subtree is skipped with it.
        if (inactive == Inactive::Skip && !object->IsActive()) continue;
        if (matches(*object)) return object;
        if (SceneObject* below = FindWhere(object->Children(), inactive, matches)) return below;
    }
    return nullptr;
}

Task<> DestroyWhenDue(SceneObject& object, float seconds) {
    co_await Wait::Seconds(seconds);
    object.Destroy();
}

}  // namespace

SceneObject& SceneObject::Create(std::string name, SceneObject* parent) {
    SceneObject& object = Lifecycle::Adopt(std::unique_ptr<SceneObject>(new SceneObject));
    object.name = std::move(name);
    object.Link(parent && parent->IsAlive() ? parent : nullptr);
    Lifecycle::SyncActive(object);
    return object;
}

SceneObject& SceneObject::AddChild(std::string name, const Vec3& localPosition, const Quat& localRotation) {
    SceneObject& child = Create(std::move(name), this);
    child.SetLocalPose(localPosition, localRotation);
    return child;
}

void SceneObject::Destroy() {
    Lifecycle::DestroyLater(*this);
}
void SceneObject::DestroyAfter(float seconds) {
    DestroyWhenDue(*this, seconds);
}
void SceneObject::DestroyNow() {
    Lifecycle::DestroyNow({this});
}

void SceneObject::KeepAcrossScenes() {
    // DestroyScene looks at `_persistent` on top-level objects only; below a parent the object
    // would go down with it.
    SetParent(nullptr);
    _persistent = true;
}

void SceneObject::SetLayer(int layer) {
    if (layer < 0 || layer >= layerCount) return Log::Error("[SceneObject] '{}' cannot be on layer {}.", name, layer);
    if (std::exchange(_layer, layer) == layer) return;
    for (const auto& component : _components) component->OnLayerChanged();
}

void SceneObject::SetLayerRecursively(int layer) {
    SetLayer(layer);
    for (SceneObject* child : _children) child->SetLayerRecursively(layer);
}

void SceneObject::SetActive(bool active) {
    if (std::exchange(_activeSelf, active) == active) return;
    NotifyParent();
    Lifecycle::SyncActive(*this);
}

const std::vector<SceneObject*>& SceneObject::TopLevel() {
    return topLevel;
}
std::vector<SceneObject*>& SceneObject::Siblings() const {
    return _parent ? _parent->_children : topLevel;
}
SceneObject& SceneObject::Root() {
    return _parent ? _parent->Root() : *this;
}

bool SceneObject::IsChildOf(const SceneObject& ancestor) const {
    return this == &ancestor || (_parent && _parent->IsChildOf(ancestor));
}

void SceneObject::Link(SceneObject* parent) {
    // Siblings and NotifyParent both read `_parent`, so it is set before them here and cleared
    // after them in Unlink.
    _parent = parent;
    Siblings().push_back(this);
    NotifyParent();
}

void SceneObject::Unlink() {
    std::vector<SceneObject*>& siblings = Siblings();
    if (const auto self = std::ranges::find(siblings, this); self != siblings.end()) siblings.erase(self);
    NotifyParent();
    _parent = nullptr;
}

void SceneObject::NotifyParent() const {
    if (!_parent) return;
    for (const auto& component : _parent->_components) component->OnChildrenChanged();
}

SceneObject* SceneObject::FindChild(std::string_view path) const {
    // For "Body/Head" the slash is at 4: "Body" is sought here, and "Head", from index 5, below
    // it. Only the first child with a matching name is followed, even if a later namesake has the
    // rest of the path.
    const size_t slash = path.find('/');
    const auto child = std::ranges::find(_children, path.substr(0, slash), &SceneObject::name);
    if (child == _children.end()) return nullptr;
    return slash == std::string_view::npos ? *child : (*child)->FindChild(path.substr(slash + 1));
}

void SceneObject::SetSiblingIndex(int index) {
    std::vector<SceneObject*>& siblings = Siblings();
    // Removed first, so the index counts the others: in A, B, C, moving A to 1 gives B, A, C, and
    // index 9 is clamped to 2. An object in no list, such as a dormant root, is left alone.
    if (std::erase(siblings, this) == 0) return;
    siblings.insert(siblings.begin() + Clamp(index, 0, static_cast<int>(siblings.size())), this);
    NotifyParent();
}

SceneObject* SceneObject::Find(std::string_view name, Inactive inactive) {
    return FindWhere(topLevel, inactive, [name](const SceneObject& object) { return object.name == name; });
}

SceneObject* SceneObject::FindWithTag(std::string_view tag) {
    return FindWhere(topLevel, Inactive::Skip, [tag](const SceneObject& object) { return object.tag == tag; });
}

Component& SceneObject::Attach(std::unique_ptr<Component> component, uint8_t callbacks, SimulatedPoses hears) {
    component->_owner = this;
    component->_callbacks = callbacks;
    component->_hears = hears;
    const bool watches = (callbacks & Bit(Callback::TransformChanged)) != 0;
    // The object keeps the union over its components. A watcher with All sets both simulated
    // flags, any other than None just the first.
    _hasWatchers |= watches;
    _hearsSimulated |= watches && hears != SimulatedPoses::None;
    _hearsOwnSimulated |= watches && hears == SimulatedPoses::All;
    return *_components.emplace_back(std::move(component));
}

void SceneObject::Introduce(Component& component) {
    // Under construction the component waits: Construct injects it, and Release delivers its first
    // callbacks.
    if (!_underConstruction) Lifecycle::Introduce(component);
}

}  // namespace rf
