#pragma once

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/math/Rotation.h"
#include "platform/scene/SceneObject.h"
#include "platform/tasks/Task.h"
#include "world/VFXLibrary.h"

namespace rf {

class ParticleSystem;

/// Keyed pools of particle effects, spawned by key through class-wide calls. Each key keeps at most `_poolCap`
/// instances; past that, slots are taken over oldest first. An instance goes back to its pool once its particles
/// have died, as a poll every 0.2 s finds.
class VFXManager : public Component {
public:
    std::shared_ptr<VFXLibrary> _library;
    int _poolCap = 8;

    /// The manager created last, or null.
    static VFXManager* Instance();

    static void Spawn(std::string_view key, const Vec3& position, const Quat& rotation);
    /// Also sets the instance's local scale to `scale` on all three axes.
    static void Spawn(std::string_view key, const Vec3& position, const Quat& rotation, float scale);
    static void Spawn(std::string_view key, const Vec3& position, float scale);
    static void Spawn(std::string_view key, const Vec3& position);
    /// Placed at the world pose, then made a child of `parent` keeping it, so that it moves with the parent.
    static void SpawnAttached(std::string_view key, SceneObject* parent, const Vec3& worldPosition,
                              const Quat& rotation);
    static void Register(std::string key, TemplatePtr prefab);

    /// The instances that the key's pool holds, in order of creation; for tests and tools.
    std::vector<SceneObject*> PoolOf(std::string_view key) const;

    void OnCreated() override;

private:
    /// One key's pool: parallel lists, one entry per instance, in creation order.
    struct PoolEntry {
        Ref<SceneObject> container;
        std::vector<Ref<SceneObject>> instances;
        std::vector<Task<>> coroutines;  ///< The return poll of each instance, or none.
        std::vector<Vec3> scales;        ///< Each instance's own scale, which a scaled parent must not leave behind.
        int nextIndex = 0;
    };

    void SpawnInternal(std::string_view key, const Vec3& position, const Quat& rotation, const float* scale,
                       bool attached, SceneObject* parent);
    size_t Acquire(const std::string& key, const TemplatePtr& prefab, PoolEntry& pool);
    static void Park(PoolEntry& pool, size_t index);
    void ActivateAndTrack(PoolEntry& pool, size_t index, const std::string& key);
    Task<> ReturnWhenDone(Ref<ParticleSystem> system, std::string key, size_t index);

    std::unordered_map<std::string, PoolEntry> _pools;
    Ref<SceneObject> _poolRoot;
};

}  // namespace rf
