#include "content/ExplosiveTemplates.h"

#include "content/GameLayers.h"
#include "content/VoxelModels.h"
#include "gameplay/weapons/BombBehaviour.h"
#include "gameplay/weapons/QProjectileEntity.h"
#include "platform/core/Assets.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/Template.h"

namespace rf {
namespace {

/// A body of `mass` with the model drawn and a box around it, going off by the tuning in "weapons/<data>".
BombBehaviour& BuildCharge(SceneObject& root, const std::string& model, float mass, const std::string& data) {
    const VoxelModel& voxels = LoadVoxelModel(model);
    AddVoxelRenderer(root, voxels);
    root.Add<BoxCollider>().SetSize(voxels.size);
    Rigidbody& body = root.Add<Rigidbody>();
    body.SetMass(mass);
    body.SetDetection(CollisionDetection::ContinuousDynamic);
    return root.AddWith<BombBehaviour>(
        [&](BombBehaviour& bomb) { bomb._data = Assets::Load<BombDataSO>("weapons/" + data); });
}

}  // namespace

void RegisterExplosiveTemplates() {
    Template::Register("bomb", [](SceneObject& root) { BuildCharge(root, "tools/bomb", 3.0f, "bomb"); });
    Template::Register(std::string(ThrownGrenadeTemplate),
                       [](SceneObject& root) { BuildCharge(root, "tools/grenade", 0.6f, "grenade"); });
    Template::Register(std::string(LauncherRoundTemplate), [](SceneObject& root) {
        root.SetLayer(layer::projectile);
        BombBehaviour& charge = BuildCharge(root, "tools/rocket", 1.5f, "launcher_round");
        QProjectileEntity& round = root.Add<QProjectileEntity>();
        // The round flies straight for its short life; the charge goes off where it first touches.
        root.Get<Rigidbody>()->SetUseGravity(false);
        round.onHitPoint.Subscribe(&charge, [&charge](const Vec3&) { charge.Explode(); });
    });
}

}  // namespace rf
