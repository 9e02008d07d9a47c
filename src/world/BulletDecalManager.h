#pragma once

#include <span>
#include <vector>

#include "platform/math/Vector.h"
#include "platform/scene/Template.h"
#include "platform/tasks/Task.h"

namespace rf {

class BoxObj;
class Collider;
class Rigidbody;
struct RaycastHit;

/// Bullet holes in a fixed ring of slots, reused oldest first. A hole on a voxel object registers with it as a child
/// that the cut hands over to the fragment holding its spot; on another body it becomes the body's child; on static
/// scenery it stays in the manager's container. A check every second clears holes that outlived their time, were
/// hidden, or whose voxel object went back to the engine's pool.
class BulletDecalManager : public Component {
public:
    /// One place in the ring.
    struct Slot {
        Ref<SceneObject> go;      ///< The decal, made on first use; also its transform.
        bool registered = false;  ///< Listed on a voxel object as one of its inherited children.
        float spawnTime = 0.0f;   ///< Game time of placement.
    };

    // Setup
    TemplatePtr _decalPrefab;  ///< An empty root with the projecting decal inside; its forward leaves the surface.
    int _maxDecals = 64;  ///< "Максимум живых декалей (ring buffer, старые переиспользуются)"; at least 8.

    // Placement
    float _inheritBoundSize = 0.2f;  ///< "Размер OBB для регистрации в inherit-системе Kerf (мин. с voxelSize)"
    float _lifetime = 30.0f;  ///< "Время жизни декали в секундах (0 = до переиспользования слота)"

    /// The manager created last, or null.
    static BulletDecalManager* Instance();

    /// A hole where the hit struck, on its collider and that collider's body.
    static void Spawn(const RaycastHit& hit);
    /// The same, the body being the one that `surface` belongs to (none without a surface).
    static void Spawn(const Vec3& point, const Vec3& normal, Collider* surface);

    std::span<const Slot> Slots() const { return _slots; }
    SceneObject* Container() const { return _container.Get(); }

    void OnCreated() override;

private:
    void SpawnInternal(const Vec3& point, const Vec3& normal, Collider* surface, Rigidbody* surfaceRb);
    void Attach(Slot& slot, Collider* surface, Rigidbody* surfaceRb);
    void Release(Slot& slot);
    bool IsStale(const Slot& slot, float now) const;
    Task<> Validate();

    std::vector<Slot> _slots;
    int _next = 0;
    Ref<SceneObject> _container;
};

}  // namespace rf
