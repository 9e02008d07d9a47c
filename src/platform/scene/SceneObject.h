#pragma once

#include <memory>
#include <span>
#include <string>
#include <vector>

#include "platform/math/Rotation.h"
#include "platform/scene/Component.h"
#include "platform/scene/Layers.h"

namespace rf {

/// Whether a search looks at inactive objects too.
enum class Inactive : bool { Skip, Include };

/// What re-parenting leaves unchanged.
enum class Keep : bool { WorldPose, LocalPose };

/// A node of the scene: a name, a transform, children and components. The scene owns it; hold it by Ref.
/// The physics world writes every moving body's object in every step, and marks all below it stale: what that reads
/// and writes shares the object's first two cache lines.
class alignas(64) SceneObject final : public Object {
public:
    /// Makes an active object at its parent's origin, or at the top level.
    static SceneObject& Create(std::string name, SceneObject* parent = nullptr);
    SceneObject& AddChild(std::string name, const Vec3& localPosition = {}, const Quat& localRotation = {});

    /// Destroys the object and all below it at the end of the frame.
    void Destroy();
    void DestroyAfter(float seconds);

    /// Runs the callbacks and nulls the handles at once. The memory still lasts until the end of the frame.
    void DestroyNow();

    /// True while its destruction is under way. Such an object can neither get nor become a parent.
    bool IsDying() const { return _dying; }

    /// Moves the object to the top level and lets it survive scene loads.
    void KeepAcrossScenes();

    // `name` and `tag` are declared last, after the fields that a step touches.

    int Layer() const { return _layer; }
    void SetLayer(int layer);
    void SetLayerRecursively(int layer);

    /// Active itself, and so is every ancestor.
    bool IsActive() const { return _active; }
    bool IsActiveSelf() const { return _activeSelf; }
    void SetActive(bool active);

    // Hierarchy

    SceneObject* Parent() const { return _parent; }
    SceneObject& Root();
    void SetParent(SceneObject* parent, Keep keep = Keep::WorldPose);

    /// A live view: copy it before re-parenting or adding children in a loop.
    const std::vector<SceneObject*>& Children() const { return _children; }
    static const std::vector<SceneObject*>& TopLevel();

    /// True for the object itself too.
    bool IsChildOf(const SceneObject& ancestor) const;

    /// By a path of names such as "Body/Head", active or not.
    SceneObject* FindChild(std::string_view path) const;

    /// Clamped, so a large index moves the object last.
    void SetSiblingIndex(int index);

    // Pose. Values that are not finite are refused with a logged error.

    Vec3 LocalPosition() const { return _localPosition; }
    Quat LocalRotation() const { return Quat(_localRotation); }
    Vec3 LocalScale() const { return _localScale; }
    void SetLocalPosition(const Vec3& position);
    void SetLocalRotation(const Quat& rotation);
    void SetLocalScale(const Vec3& scale);
    void SetLocalPose(const Vec3& position, const Quat& rotation);

    Vec3 Position() const { return World().position; }
    Quat Rotation() const { return Quat(World().rotation); }
    void SetPosition(const Vec3& position);
    void SetRotation(const Quat& rotation);
    void SetPose(const Vec3& position, const Quat& rotation);
    /// As SetPose, for the physics world's own writes as it steps: told as `simulated`, and only where a watcher
    /// hears those.
    void SetSimulatedPose(const Vec3& position, const Quat& rotation);

    /// The world scale along the object's own axes; exact unless a scaled ancestor shears it.
    Vec3 LossyScale() const;

    Vec3 Right() const { return TransformDirection(axis::right); }
    Vec3 Up() const { return TransformDirection(axis::up); }
    Vec3 Forward() const { return TransformDirection(axis::forward); }
    void LookAt(const Vec3& point, const Vec3& up = axis::up) { SetRotation(LookRotation(point - Position(), up)); }

    /// Points take position, rotation and scale; directions only the rotation.
    Vec3 TransformPoint(const Vec3& local) const;
    Vec3 TransformDirection(const Vec3& local) const;
    Vec3 InverseTransformPoint(const Vec3& world) const;
    Vec3 InverseTransformDirection(const Vec3& world) const;
    Mat4 LocalToWorld() const;
    Mat4 WorldToLocal() const;

    /// Changes whenever the world pose may have, for those who cache something derived from it.
    uint32_t PoseVersion() const { return _poseVersion; }

    /// Asks for the memory that a write of this pose is about to touch below the object: its children's first lines.
    void PrefetchChildren() const {
        for (const SceneObject* child : _children) __builtin_prefetch(child);
    }

    // Components. T may be a base class or an interface.

    /// On an active object the component is injected, created and enabled before this returns.
    template <class T, class... Args>
    T& Add(Args&&... args) {
        return AddWith<T>([](T&) {}, std::forward<Args>(args)...);
    }

    /// As Add, with `configure(component)` called before any callback.
    template <class T, class Configure, class... Args>
    T& AddWith(const Configure& configure, Args&&... args) {
        if constexpr (requires { typename T::Requires; }) AddRequired(typename T::Requires());
        auto& component = static_cast<T&>(Attach(std::make_unique<T>(std::forward<Args>(args)...),
                                                 OverriddenCallbacks<T>(), HearsSimulatedPoses<T>()));
        configure(component);
        Introduce(component);
        return component;
    }

    template <class T>
    T& GetOrAdd() {
        T* const existing = Get<T>();
        return existing ? *existing : Add<T>();
    }

    template <class T>
    T* Get() const {
        for (const auto& component : _components) {
            if (T* const match = As<T>(*component)) return match;
        }
        return nullptr;
    }

    template <class T>
    std::vector<T*> GetAll() const {
        std::vector<T*> found;
        for (const auto& component : _components) {
            if (T* const match = As<T>(*component)) found.push_back(match);
        }
        return found;
    }

    /// The nearest on this object or above it. The object itself is always searched, as in the two below.
    template <class T>
    T* GetInParent(Inactive inactive = Inactive::Skip) const {
        for (const SceneObject* object = this; object; object = object->_parent) {
            if (object != this && !object->IsSearched(inactive)) continue;
            if (T* const match = object->Get<T>()) return match;
        }
        return nullptr;
    }

    /// The first on this object or below it, depth first.
    template <class T>
    T* GetInChildren(Inactive inactive = Inactive::Skip) const {
        T* const own = Get<T>();
        return own ? own : FindAmong<T>(_children, inactive);
    }

    template <class T>
    std::vector<T*> GetAllInChildren(Inactive inactive = Inactive::Skip) const {
        std::vector<T*> found = GetAll<T>();
        CollectAmong(_children, inactive, found);
        return found;
    }

    // Searches of the whole scene, depth first. They visit every object, so keep the result.

    template <class T>
    static T* FindAny(Inactive inactive = Inactive::Skip) {
        return FindAmong<T>(TopLevel(), inactive);
    }

    template <class T>
    static std::vector<T*> FindAll(Inactive inactive = Inactive::Skip) {
        std::vector<T*> found;
        CollectAmong(TopLevel(), inactive, found);
        return found;
    }

    static SceneObject* Find(std::string_view name, Inactive inactive = Inactive::Skip);
    static SceneObject* FindWithTag(std::string_view tag);

private:
    friend class Lifecycle;

    /// In double precision: floats would lose a millimetre on every trip through a pool parked 10 km away.
    struct WorldPose {
        glm::dvec3 position;
        glm::dquat rotation;
        glm::dmat3 basis;
    };

    SceneObject() = default;

    const WorldPose& World() const {
        if (_worldStale) RefreshWorld();
        return _world;
    }
    void RefreshWorld() const;
    const WorldPose& ParentWorld() const;
    void PlaceInWorld(const glm::dvec3& position, const glm::dquat& rotation);
    bool Accepts(bool finite) const;
    /// Returns whether anything at or below this object watches such a change, made to `source` at or above it.
    bool MarkStale(bool simulated = false, bool source = true);
    void Announce(const TransformChange& change);

    std::vector<SceneObject*>& Siblings() const;
    void Link(SceneObject* parent);
    void Unlink();
    void NotifyParent() const;
    bool IsSearched(Inactive inactive) const { return _active || inactive == Inactive::Include; }

    Component& Attach(std::unique_ptr<Component> component, uint8_t callbacks, SimulatedPoses hears);
    void Introduce(Component& component);

    template <class... Types>
    void AddRequired(RequiredComponents<Types...>) {
        (AddIfConcrete<Types>(), ...);
    }
    /// An abstract companion, such as a collider whose shape is the author's, is declared and not made.
    template <class T>
    void AddIfConcrete() {
        if constexpr (!std::is_abstract_v<T>) GetOrAdd<T>();
    }

    template <class T>
    static T* As(Component& component) {
        return dynamic_cast<T*>(&component);
    }

    template <class T>
    static T* FindAmong(const std::vector<SceneObject*>& objects, Inactive inactive) {
        for (const SceneObject* object : objects) {
            if (!object->IsSearched(inactive)) continue;
            if (T* const match = object->GetInChildren<T>(inactive)) return match;
        }
        return nullptr;
    }

    template <class T>
    static void CollectAmong(const std::vector<SceneObject*>& objects, Inactive inactive, std::vector<T*>& found) {
        for (const SceneObject* object : objects) {
            if (!object->IsSearched(inactive)) continue;
            for (T* const match : object->GetAll<T>()) found.push_back(match);
            CollectAmong(object->_children, inactive, found);
        }
    }

    // Marking an object stale reads and writes only this first line, after the base's.
    SceneObject* _parent = nullptr;
    std::vector<SceneObject*> _children;
    uint32_t _poseVersion = 1;
    mutable bool _worldStale = true;
    bool _hasWatchers = false;
    bool _hearsSimulated = false;     ///< A watcher here hears the physics world's writes to an object above it.
    bool _hearsOwnSimulated = false;  ///< A watcher here hears the physics world's writes to this object itself.

    // A write of the pose, on the next line.
    glm::dvec3 _localPosition;
    glm::dquat _localRotation;

    std::vector<std::unique_ptr<Component>> _components;
    glm::dvec3 _localScale{1.0};
    mutable WorldPose _world;

    int _layer = 0;
    bool _activeSelf = true;
    bool _active = false;
    bool _underConstruction = false;
    bool _persistent = false;
    bool _dying = false;

public:
    std::string name;
    std::string tag;
};

}  // namespace rf
