/*
 * Builds the scene that the weapon tests run in and records what weapons do there. The constructor
 * registers the project's bindings, loads a scene with a player and a view, fills the material
 * strengths, and replaces the global cut routes with ones that append to cuts. EventTap listens on
 * the event bus and turns what it hears into lines in events. Both records grow until a test takes
 * them. The destructor puts the global routes and settings back, so one test's world doesn't reach
 * into the next.
 */
#include "gameplay/weapons/WeaponWorld.h"

#include "Kerf/runtime/BoxColliderHolder.h"
#include "Kerf/runtime/KerfCaller.h"
#include "destruction/VoxelPhysicsLookup.h"
#include "destruction/VoxelPhysicsSettingsSO.h"
#include "foundation/composition/SceneContextInstaller.h"
#include "foundation/events/EventBus.h"
#include "foundation/settings/GameplaySettingsApplier.h"
#include "platform/injection/Container.h"
#include "platform/scene/Scenes.h"
#include "platform/scene/Template.h"

namespace rf {
namespace {

// Gives the project container the EventBus that EventTap resolves in Inject.
class BusOnly final : public Installer {
public:
    void InstallBindings(Container& container) override { container.BindSingle<EventBus>(); }
};

/// Hears the game's hit events for the world.
class EventTap final : public Component {
public:
    WeaponWorld* world = nullptr;

    void Inject(Container& container) override {
        EventBus& bus = *container.Resolve<EventBus>();
        for (const std::string* name :
             {&GameEvents::OnShoot, &GameEvents::OnRaycastHit, &GameEvents::OnMeleeHit, &GameEvents::OnProjectileHit}) {
            bus.Subscribe(*name, this, [this, name](const EventPayload& payload) { Hear(*name, payload); });
        }
    }

private:
    // Picks the target by the payload's type. A melee hit on an object named Prop gives
    // "OnMeleeHit Prop"; a null target or another payload type leaves the bare event name. Raycast
    // hits are also kept whole in raycastHits, which TakeEvents doesn't empty.
    void Hear(const std::string& name, const EventPayload& payload) {
        std::string target;
        if (const auto* hit = PayloadAs<RaycastHitData>(payload)) {
            world->raycastHits.push_back(*hit);
            target = hit->Target ? hit->Target->name : "";
        }
        if (const auto* hit = PayloadAs<MeleeHitData>(payload)) target = hit->Target ? hit->Target->name : "";
        if (const auto* hit = PayloadAs<ProjectileHitData>(payload)) target = hit->Target ? hit->Target->name : "";
        world->events.push_back(target.empty() ? name : name + " " + target);
    }
};

void FillStrengths() {
    VoxelPhysicsSettingsSO settings;
    const std::pair<VoxelMaterialType, float> strengths[] = {
        {VoxelMaterialType::Wood, 6},   {VoxelMaterialType::Metal, 16},  {VoxelMaterialType::Glass, 2},
        {VoxelMaterialType::Stone, 12}, {VoxelMaterialType::Bricks, 10}, {VoxelMaterialType::Plastic, 4}};
    // Entries are indexed by the material's number, so one missing from the table keeps its
    // default entry.
    for (const auto& [type, strength] : strengths) {
        settings.entries[static_cast<size_t>(type)].strength = strength;
        settings.entries[static_cast<size_t>(type)].impactVfxId = "impact";
        settings.entries[static_cast<size_t>(type)].impactSoundIds = {"impact_sound"};
    }
    VoxelPhysicsLookup::Initialize(&settings);
}

}  // namespace

WeaponWorld::WeaponWorld() {
    // Set before the scene loads, so that the scene's components can resolve the bus.
    Scenes::SetProject([](SceneObject& root) { root.Add<BusOnly>(); });
    world.LoadScene([this] {
        SceneObject& root = SceneObject::Create("Scene");
        SceneContextInstaller& installer = root.Add<SceneContextInstaller>();
        installer.sceneReferences = &root.Add<SceneReferences>();
        root.Add<EventTap>().world = this;
        player = &SceneObject::Create("Player");
        // Spans y 0 to 1.8, so the eye at 1.6 is inside it, and whatever is fired from there
        // starts within the player's own collider.
        CapsuleCollider& body = player->Add<CapsuleCollider>();
        body.SetRadius(0.35f);
        body.SetHeight(1.8f);
        body.SetCenter({0.0f, 0.9f, 0.0f});
        view = &player->AddChild("View", {0.0f, 1.6f, 0.0f});
        installer.sceneReferences->MainCameraView = view;
    });
    world.Step();
    FillStrengths();
    CutRequests::Routes& routes = *CutRequests::routes;
    // The routes hold this world's address, so they may not outlive it. Answering true tells the
    // caller that the cut was taken, though nothing is removed.
    routes.tryDestruct = [this](SceneObject* target, const Vec3& point, float radius, const Vec3& direction) {
        cuts.push_back({"hit", target, point, radius, direction});
        return true;
    };
    routes.explodeSphere = [this](const Vec3& centre, float radius, const Vec3& direction, bool critical, int limit) {
        cuts.push_back({"at once", nullptr, centre, radius, direction, critical, limit});
    };
    routes.enqueueSphere = [this](const Vec3& centre, float radius, const Vec3& direction, bool critical, int limit) {
        cuts.push_back({"queued", nullptr, centre, radius, direction, critical, limit});
    };
    // The local point is turned into world space at once, so tests can compare it like the points
    // of the other kinds.
    routes.enqueueSphereAnchored = [this](BoxObj& anchor, const Vec3& local, float radius, const Vec3& direction,
                                          bool critical, int limit) {
        cuts.push_back(
            {"anchored", &anchor.Owner(), anchor.Owner().TransformPoint(local), radius, direction, critical, limit});
    };
    routes.destructibleVoxelObject = [](SceneObject* hitTransform) {
        BoxObj* box = nullptr;
        return KerfCaller::IsBoxObj(hitTransform, box) ? box : nullptr;
    };
    routes.queueLength = [this] { return static_cast<int>(cuts.size()); };
}

WeaponWorld::~WeaponWorld() {
    *CutRequests::routes = CutRequests::GameRoutes();
    *GameplaySettingsApplier::GoreEnabled = true;
    *GameplaySettingsApplier::VoxelDestructionEnabled = true;
}

BoxObj& WeaponWorld::AddVoxelWall(const Vec3& centre, const Int3& voxels, VoxelMaterialType material,
                                  const std::string& name) {
    SceneObject& root = SceneObject::Create(name);
    root.SetPosition(centre);
    BoxObj& box = root.Add<BoxObj>();
    box.voxelSize = voxel;
    // The palette index is 10 above the material's number, and the table below maps it back. The
    // table has 256 entries because the index is one byte.
    const auto palette = static_cast<uint8_t>(10 + static_cast<int>(material));
    box.allSubList = {{0, 0, 0, voxels.x, voxels.y, voxels.z, palette}};
    box.voxelLitMaterialTypeLut.assign(256, 0);
    box.voxelLitMaterialTypeLut[palette] = static_cast<uint8_t>(material);
    // The grid starts at its lowest corner: 20 x 20 x 1 voxels of 0.1 centred on (0, 1.6, 1) start
    // at (-1, 0.6, 0.95).
    const Vec3 start = centre - Vec3(voxels) * (voxel * 0.5f);
    std::tie(box.startPosX, box.startPosY, box.startPosZ) = std::tuple(start.x, start.y, start.z);
    std::tie(box.rightX, box.rightY, box.rightZ) = std::tuple(1.0f, 0.0f, 0.0f);
    std::tie(box.upX, box.upY, box.upZ) = std::tuple(0.0f, 1.0f, 0.0f);
    std::tie(box.fwdX, box.fwdY, box.fwdZ) = std::tuple(0.0f, 0.0f, 1.0f);
    SceneObject& holder = root.AddChild("Holder");
    holder.Add<BoxColliderHolder>().boxObj = &box;
    holder.AddChild("Slot").Add<BoxCollider>().SetSize(Vec3(voxels) * voxel);
    return box;
}

Collider& WeaponWorld::AddBox(const Vec3& centre, const Vec3& size, float mass, const std::string& name) {
    SceneObject& object = SceneObject::Create(name);
    object.SetPosition(centre);
    BoxCollider& box = object.Add<BoxCollider>();
    box.SetSize(size);
    if (mass > 0.0f) object.Add<Rigidbody>().SetMass(mass);
    return box;
}

// The build function has run by the time this returns, so callers may capture their locals by
// reference.
SceneObject& WeaponWorld::Instantiate(const std::function<void(SceneObject&)>& build, SceneObject* parent) {
    return Template::Make("Made", build)->Instantiate({.parent = parent});
}

}  // namespace rf
