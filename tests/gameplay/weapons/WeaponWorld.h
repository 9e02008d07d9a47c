#pragma once

#include <string>
#include <vector>

#include "Kerf/runtime/BoxObj.h"
#include "destruction/CutRequests.h"
#include "destruction/VoxelMaterialType.h"
#include "foundation/composition/SceneReferences.h"
#include "foundation/events/GameEvents.h"
#include "foundation/interaction/IDamageable.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "support/TestWorld.h"

namespace rf {

/// A cut that a weapon asked for.
struct CutCall {
    std::string kind;  ///< "hit", "at once", "queued" or "anchored".
    Ref<SceneObject> target;
    Vec3 point;
    float radius = 0.0f;
    Vec3 direction;
    bool critical = false;
    int limit = 0;
};

/// Writes down the damage that it takes.
class DamageRecorder : public Component, public IDamageable {
public:
    void OnDamaged(const DamageInfo& info) override { hits.push_back(info); }
    std::vector<DamageInfo> hits;
};

/// A scene with the event bus, the scene's services, a view at the origin looking along +z, and the voxel materials'
/// strengths (Wood 6, Metal 16, Glass 2, Stone 12, Bricks 10, Plastic 4). Every cut that is asked for is recorded
/// instead of run; every voxel object counts as registered for destruction.
class WeaponWorld {
public:
    static constexpr float voxel = 0.1f;

    WeaponWorld();
    ~WeaponWorld();

    /// An axis-aligned voxel object of one material, `voxels` in size, centred on `centre`, with a box collider.
    BoxObj& AddVoxelWall(const Vec3& centre, const Int3& voxels, VoxelMaterialType material,
                         const std::string& name = "Wall");
    /// A plain box; with a mass above 0, on a body of its own.
    Collider& AddBox(const Vec3& centre, const Vec3& size, float mass = 0.0f, const std::string& name = "Box");

    /// Instantiates a template into the scene, so that its components are injected.
    SceneObject& Instantiate(const std::function<void(SceneObject&)>& build, SceneObject* parent = nullptr);

    /// The events of these names, as "OnRaycastHit <target>" lines.
    std::vector<std::string> TakeEvents() { return std::exchange(events, {}); }
    std::vector<CutCall> TakeCuts() { return std::exchange(cuts, {}); }

    TestWorld world;
    Ref<SceneObject> player;  ///< The root of the view, with a capsule around it.
    Ref<SceneObject> view;    ///< At (0, 1.6, 0), looking along +z.
    std::vector<CutCall> cuts;
    std::vector<std::string> events;
    std::vector<RaycastHitData> raycastHits;
};

}  // namespace rf
