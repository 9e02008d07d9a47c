#pragma once

#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

#include "destruction/BombDataSO.h"
#include "foundation/interaction/IDamageable.h"
#include "platform/math/Geometry.h"
#include "platform/scene/Component.h"

namespace rf {

class BoxObj;
class Collider;
class EventBus;
class Rigidbody;

/// A placed or thrown charge that goes off once, after its fuse or when told. It queues a crater, throws the bodies
/// in its blast that no impenetrable voxel wall shields, fires one penetrating shrapnel ray at each object near it
/// (each leaving small merged holes, cut at once on moving bodies and queued on anchored ones, and damaging what it
/// passes), plays its effect and sound, and removes itself.
class BombBehaviour : public Component {
public:
    static constexpr int MaxHits = 128;
    static constexpr int MaxCarvesPerObject = 3;
    static constexpr float SkinOffset = 0.02f;

    /// Damage that a ray found on a voxel surface, applied once the holes are cut.
    struct PendingDamage {
        Ref<Component> Target;  ///< The IDamageable.
        DamageInfo Info;
    };

    std::shared_ptr<BombDataSO> _data;  ///< Without it the bomb never goes off.
    std::string _explosionVfxKey = "explosion13";

    /// Only the first call acts.
    void Explode();
    bool Exploded() const { return _exploded; }

    void Inject(Container& container) override;
    void OnCreated() override;
    void OnStart() override;

private:
    /// A hole to cut, on the voxel object that it was found on.
    struct Hole {
        Vec3 centre;
        float radius = 0.0f;
        Ref<BoxObj> anchor;
    };

    /// One shrapnel target: the colliders of one voxel object, body or lone collider.
    struct Target {
        const Object* key = nullptr;
        Bounds bounds;
    };

    /// What one explosion gathers. Each has its own, since damage it deals may set off another bomb mid-way.
    struct Explosion {
        Vec3 origin;
        std::vector<Hole> holes;
        std::vector<PendingDamage> damages;
        std::vector<Ref<Rigidbody>> blastBodies;
        std::vector<const Rigidbody*> shrapnelPushed;  ///< Only compared: objects die at the frame's end.
        int collidersFound = 0;
        int targets = 0;
        int cutAtOnce = 0;
        int queued = 0;
    };

    bool IsOwn(const Collider& collider) const;
    void CollectBlastTargets(Explosion& explosion) const;
    bool IsBlockedByImpenetrable(const Vec3& from, const Vec3& dir, float dist) const;
    void FireShrapnel(Explosion& explosion);
    std::vector<Target> GatherTargets(Explosion& explosion) const;
    void FireShrapnelRay(Explosion& explosion, const Vec3& origin, const Vec3& dir);
    /// The push of a ray that struck a body without voxel material: one for the body's jointed group.
    static void PushOnce(Explosion& explosion, Rigidbody& body, const Vec3& impulse);
    void QueueCarve(Explosion& explosion, const Vec3& centre, float radius, BoxObj& anchor) const;
    static void DispatchHoles(Explosion& explosion);
    static void ApplyPendingDamage(const Explosion& explosion);
    void ApplyBlast(const Explosion& explosion) const;
    void WriteReport(const Explosion& explosion) const;

    bool _exploded = false;
    std::unordered_set<uint64_t> _selfColliderIds;
    Ref<EventBus> _eventBus;
};

}  // namespace rf
