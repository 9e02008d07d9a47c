#include "content/WeaponTemplates.h"

#include "content/ExplosiveTemplates.h"
#include "content/VoxelModels.h"
#include "gameplay/tools/BaseTool.h"
#include "gameplay/tools/ToolRecoilHandler.h"
#include "gameplay/weapons/FirearmBehaviour.h"
#include "gameplay/weapons/MeleeWeaponBehaviour.h"
#include "gameplay/weapons/ThrowableTool.h"
#include "platform/core/Assets.h"
#include "platform/scene/Animator.h"

namespace rf {
namespace {

/// How a model sits in the hand, relative to the tool holder: the pivot it turns about, and the model's centre
/// from there.
struct Grip {
    Vec3 position{0.0f};
    Vec3 degrees{0.0f};
    Vec3 centre{0.0f};
};

/// The recoil holders, the pivot, the model and the tool's shared data; returns the model's object.
SceneObject& BuildHeldModel(SceneObject& root, const std::string& key, const std::string& model, const Grip& grip) {
    SceneObject& recoil = root.AddChild("Recoil");
    SceneObject& kickback = recoil.AddChild("Kickback");
    ToolRecoilHandler& handler = kickback.AddWith<ToolRecoilHandler>([&](ToolRecoilHandler& h) {
        h.recoilHolder = &recoil;
        h.kickbackHolder = &kickback;
    });
    SceneObject& pivot = kickback.AddChild("Pivot", grip.position, Euler(grip.degrees));
    SceneObject& mesh = pivot.AddChild("Model", grip.centre);
    AddVoxelRenderer(mesh, LoadVoxelModel(model));
    root.AddWith<BaseTool>([&](BaseTool& tool) {
        tool.baseToolData = Assets::Load<BaseToolDataSO>("tools/" + key);
        tool.recoilHandler = &handler;
    });
    return mesh;
}

/// A gun: its muzzle at the front of the model, its tuning in "weapons/<key>".
void RegisterFirearm(const std::string& key, const Grip& grip) {
    Template::Register(key, [key, grip](SceneObject& root) {
        SceneObject& mesh = BuildHeldModel(root, key, "tools/" + key, grip);
        const Vec3 size = LoadVoxelModel("tools/" + key).size;
        SceneObject& muzzle = mesh.AddChild("FirePoint", {0.0f, size.y * 0.2f, size.z * 0.5f + 0.02f});
        root.AddWith<FirearmBehaviour>([&](FirearmBehaviour& firearm) {
            firearm.weaponData = Assets::Load<FireWeaponToolDataSO>("weapons/" + key);
            firearm.firePoint = &muzzle;
            firearm._muzzleVfxKeys = {"muzzle_flash"};
        });
    });
}

/// The swing of a melee weapon, as offsets of its model from rest: drawn back, brought through, returned.
Animator::Clip SwingClip(const Vec3& back, const Vec3& through) {
    return {{0.0f, Vec3(0.0f), Quat()},
            {0.14f, {0.0f, 0.04f, -0.06f}, Euler(back)},
            {0.26f, {0.0f, -0.06f, 0.18f}, Euler(through)},
            {0.6f, Vec3(0.0f), Quat()}};
}

/// A hammer or a blade, held at the bottom of its handle: its strike sphere at the far end, its swing about the grip.
void RegisterMelee(const std::string& key, Grip grip, const Vec3& back, const Vec3& through) {
    Template::Register(key, [=](SceneObject& root) {
        const Vec3 size = LoadVoxelModel("tools/" + key).size;
        Grip held = grip;
        held.centre = {0.0f, size.y * 0.4f, 0.0f};
        SceneObject& mesh = BuildHeldModel(root, key, "tools/" + key, held);
        SceneObject& tip = mesh.AddChild("HitPoint", {0.0f, size.y * 0.4f, 0.0f});
        Animator& animator = mesh.Parent()->Add<Animator>();
        animator.AddClip("Attack", SwingClip(back, through));
        root.AddWith<MeleeWeaponBehaviour>([&](MeleeWeaponBehaviour& melee) {
            melee.weaponData = Assets::Load<MeleeWeaponDataSO>("weapons/" + key);
            melee.hitPoint = &tip;
            melee.animator = &animator;
        });
    });
}

void RegisterGrenadeTool() {
    Template::Register("grenade", [](SceneObject& root) {
        BuildHeldModel(root, "grenade", "tools/grenade", {{0.0f, 0.0f, 0.1f}, {0.0f, 20.0f, 0.0f}});
        root.AddWith<ThrowableTool>([](ThrowableTool& thrower) {
            thrower.prefab = Template::Find(ThrownGrenadeTemplate);
            thrower.throwForce = 9.0f;
        });
    });
}

}  // namespace

void RegisterWeaponTemplates() {
    // The explosives first: the launcher's data and the grenade name their templates.
    RegisterExplosiveTemplates();
    RegisterFirearm("pistol", {{0.02f, -0.02f, 0.2f}});
    RegisterFirearm("rifle", {{0.04f, -0.06f, 0.32f}});
    RegisterFirearm("carbine", {{0.04f, -0.05f, 0.3f}});
    RegisterFirearm("shotgun", {{0.04f, -0.06f, 0.32f}});
    RegisterFirearm("launcher", {{0.1f, -0.07f, 0.42f}});
    RegisterMelee("hammer", {{0.04f, -0.3f, 0.2f}, {25.0f, 0.0f, -12.0f}}, {-45.0f, 0.0f, 0.0f}, {80.0f, 0.0f, 0.0f});
    RegisterMelee("blade", {{0.04f, -0.3f, 0.2f}, {35.0f, 0.0f, -25.0f}}, {0.0f, 30.0f, 45.0f},
                  {20.0f, -60.0f, -70.0f});
    RegisterGrenadeTool();
}

}  // namespace rf
