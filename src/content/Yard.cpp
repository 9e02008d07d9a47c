#include "content/Yard.h"

#include <array>

#include "Graphics/GraphicsManager.h"
#include "Kerf/runtime/BoxObj.h"
#include "Kerf/runtime/KerfGroup.h"
#include "content/DaySky.h"
#include "content/EffectPools.h"
#include "content/FragmentPresets.h"
#include "content/GameScene.h"
#include "content/KerfPool.h"
#include "content/PlainShapes.h"
#include "content/PlayerTemplate.h"
#include "content/SceneGraphics.h"
#include "content/SceneServices.h"
#include "content/StartingTool.h"
#include "content/VoxelModels.h"
#include "content/VoxelObjectModels.h"
#include "destruction/DestructibleObject.h"
#include "destruction/PhysicalProps.h"
#include "destruction/VoxelMaterialDebugger.h"
#include "destruction/VoxelPhysicsLookup.h"
#include "foundation/composition/SceneReferences.h"
#include "gameplay/scene/DeadZoneTrigger.h"
#include "gameplay/scene/HitEffect.h"
#include "gameplay/scene/KinematicRotator.h"
#include "platform/audio/AudioListener.h"
#include "platform/core/Assets.h"
#include "platform/math/Rotation.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "platform/render/Renderer.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Template.h"
#include "world/BulletDecalManager.h"
#include "world/VFXManager.h"
#include "world/grass/GrassManager.h"
#include "world/grass/GrassZone.h"
#include "world/sound/SFXManager.h"

namespace rf {
namespace {

constexpr float yardHalf = 24.0f;

SceneObject& Place(std::string_view templateName, const Vec3& position, float yaw = 0.0f) {
    return Template::Find(templateName)->Instantiate({nullptr, position, Euler(0.0f, yaw, 0.0f)});
}

/// A model that is only looked at and walked on: drawn, with a box collider around it.
SceneObject& AddScenery(std::string name, std::string_view model, const Vec3& centre, float yaw = 0.0f) {
    SceneObject& object = SceneObject::Create(std::move(name));
    object.SetPose(centre, Euler(0.0f, yaw, 0.0f));
    const VoxelModel& look = LoadVoxelModel(model);
    AddVoxelRenderer(object, look);
    object.Add<BoxCollider>().SetSize(look.size);
    return object;
}

void AddGround() {
    MaterialPtr gravel = Material::Create("Rubblefield/Lit");
    gravel->SetColor("_Color", Color::Hex(0xb8ad94));
    gravel->SetFloat("_Smoothness", 0.05f);
    AddFlatGround(yardHalf + 10.0f, gravel);
}

/// Tufts of grass along the foot of the fence, where nobody walks.
void AddGrassStrips() {
    constexpr float along = 2.0f * yardHalf - 4.0f, across = 1.6f, from = yardHalf - 0.4f - across * 0.5f;
    const struct {
        Vec3 centre, size;
    } strips[] = {{{0.0f, 0.5f, from}, {along, 2.0f, across}},
                  {{0.0f, 0.5f, -from}, {along, 2.0f, across}},
                  {{from, 0.5f, 0.0f}, {across, 2.0f, along}},
                  {{-from, 0.5f, 0.0f}, {across, 2.0f, along}}};
    for (const auto& area : strips) {
        SceneObject& strip = SceneObject::Create("Grass strip");
        strip.SetPosition(area.centre);
        strip.AddWith<GrassZone>([&](GrassZone& zone) {
            zone.size = area.size;
            zone.densityMultiplier = 3.0f;
        });
    }
}

/// The fence panels around the range, 10 m each.
void AddPerimeter() {
    for (int i = 0; i < 5; ++i) {
        const float along = (float(i) - 2.0f) * 10.0f;
        AddScenery("Fence north", "yard/fence", {along, 1.5f, yardHalf});
        AddScenery("Fence south", "yard/fence", {along, 1.5f, -yardHalf});
        AddScenery("Fence west", "yard/fence", {-yardHalf, 1.5f, along}, 90.0f);
        AddScenery("Fence east", "yard/fence", {yardHalf, 1.5f, along}, 90.0f);
    }
}

/// The brick wall that the player faces; behind it, the four patterns on either side, a row of a wall of each
/// material further back, and the tower on the right.
void AddTargets() {
    Place("wall", {0.0f, 0.0f, 0.0f});
    for (size_t i = 0; i < yard::patterns.size(); ++i)
        Place("yard_wall_" + std::string(yard::patterns[i]), yard::PatternWall(i));
    constexpr std::array<std::string_view, 8> materials{"default", "wood",   "metal",  "glass",
                                                        "stone",   "rubber", "bricks", "plastic"};
    for (size_t i = 0; i < materials.size(); ++i)
        Place("yard_wall_" + std::string(materials[i]), {(float(i) - 3.5f) * 3.0f, 0.0f, 16.0f});
    Place("tower", yard::tower);
}

/// Loose props near the player, and heavier ones to throw.
void AddProps() {
    const struct {
        std::string_view name;
        Vec3 position;
    } props[] = {{"crate", {-2.5f, 0.35f, -3.0f}},      {"barrel", {-1.5f, 0.5f, -3.5f}},
                 {"stone_block", {2.0f, 0.25f, -3.0f}}, {"tyres", {3.2f, 0.35f, -3.6f}},
                 {"barrier", {5.5f, 0.45f, -2.0f}},     {"pillar", {-5.0f, 0.85f, -1.0f}},
                 {"target", {-3.5f, 0.55f, 2.5f}},      {"crate", {-2.5f, 1.0f, -3.0f}}};
    for (const auto& [name, position] : props) Place(name, position);
}

/// A cairn of a pillar with a stone block on its top and a crate at its foot, bound into one group. Its block
/// starts loose, so the whole group is one falling body: it drops in from above, lands whole, and cuts split it.
void AddCairn() {
    SceneObject& root = SceneObject::Create("Cairn");
    root.SetPosition(yard::cairn);
    const auto piece = [&](const char* name, std::string_view model, KerfManager::ConnectionStateEnum state) {
        SceneObject& object = root.AddChild(name);
        BoxObj& box = AddBakedVoxelObject(object, model);
        box.connectionState = state;
        box.massFac = VoxelPhysicsLookup::GetDensity(MainMaterialOf(model));
        box.canAdvancedFrag = true;
        box.fragSettings = FragmentPreset(FragmentType::Slab);
        return &box;
    };
    using State = KerfManager::ConnectionStateEnum;
    BoxObj* const pillar = piece("Pillar", "props/pillar", State::Connected);
    BoxObj* const block = piece("Block", "props/stone_block", State::Disconnected);
    BoxObj* const crate = piece("Crate", "props/crate", State::Connected);
    // Each rests on the ground plane of the cairn or on the pillar, a few millimetres apart.
    constexpr float gap = 0.004f;
    pillar->Owner().SetLocalPosition({0.0f, pillar->sizeY * 0.5f, 0.0f});
    block->Owner().SetLocalPosition({0.15f, pillar->sizeY + gap + block->sizeY * 0.5f, 0.0f});
    crate->Owner().SetLocalPosition({(pillar->sizeX + crate->sizeX) * 0.5f + gap, crate->sizeY * 0.5f, 0.0f});
    root.Add<DestructibleObject>();
    root.AddWith<KerfGroup>([&](KerfGroup& group) { group.boxList = {pillar, block, crate}; });
}

void AddRampsAndRotator() {
    AddScenery("Small ramp", "yard/ramp_small", {6.0f, 0.5f, -10.0f});
    AddScenery("Large ramp", "yard/ramp_large", {12.0f, 1.0f, -12.0f});
    SceneObject& rotator = AddScenery("Rotator", "yard/rotator", {-8.0f, 0.1f, -10.0f});
    rotator.Add<KinematicRotator>().rb = &rotator.Add<Rigidbody>();
    // The beam is steel: a shot at it sparks and rings, where scenery without a material would throw up dust.
    rotator.AddWith<HitEffect>([](HitEffect& effect) {
        effect._vfxKey = "metal_impact";
        effect._sfxKey = "impact_metal";
    });
    SceneObject& deadZone = SceneObject::Create("Dead zone");
    deadZone.SetPosition({0.0f, -25.0f, 0.0f});
    BoxCollider& trigger = deadZone.Add<BoxCollider>();
    trigger.SetSize({200.0f, 10.0f, 200.0f});
    trigger.SetTrigger(true);
    deadZone.Add<DeadZoneTrigger>();
}

/// Two boards to aim at, out on the left, that take any number of shots.
void AddRangeTargets() {
    for (const float x : {-12.0f, -14.0f}) Place("range_target", {x, 0.5f, 2.0f}, -60.0f);
}

/// A board that never breaks: its damage handler answers each hit with a knock and a puff of chips, and leaves a
/// hole where the shot struck, so that the board shows where it was hit.
void BuildRangeTarget(SceneObject& root) {
    root.name = "Range target";
    const VoxelModel& look = LoadVoxelModel("props/target");
    AddVoxelRenderer(root, look);
    // The plate alone: its face lies a tenth behind the front of its feet, and a hole must land on the face.
    BoxCollider& board = root.Add<BoxCollider>();
    board.SetCenter({0.0f, look.size.y * 0.1f, 0.0f});
    board.SetSize({look.size.x, look.size.y * 0.8f, look.size.z * 0.5f});
    DamageReactor& reactor = root.Add<DamageReactor>();
    reactor.onDamaged.Subscribe(&reactor, [surface = Ref<Collider>(&board)](const DamageInfo& hit) {
        VFXManager::Spawn("wood_impact", hit.hitPoint, LookRotation(hit.hitNormal, axis::up));
        if (SFXManager* const sounds = SFXManager::World()) sounds->Play("hit_target", hit.hitPoint, 1.0f, 1.0f);
        if (surface) BulletDecalManager::Spawn(hit.hitPoint, hit.hitNormal, surface.Get());
    });
}

/// The player stands 6 m in front of the brick wall, looking at it. Returns the main camera.
Camera& AddPlayer(SceneReferences& references) {
    SceneObject& eye = SceneObject::Create("Main Camera");
    eye.tag = "MainCamera";
    Camera& camera = eye.Add<Camera>();
    eye.Add<AudioListener>();
    camera.farClip = 400.0f;
    // A range for trying materials out: M tells what the middle of the view is made of.
    eye.Add<VoxelMaterialDebugger>();
    references.MainCamera = &camera;
    SceneObject& player = SceneObject::Create("Player");
    BuildPlayer(player);
    player.SetPosition(yard::playerStart);
    references.MainCameraView = &PlayerViewOf(player);
    return camera;
}

/// What the player holds when the yard opens.
void AddStartingTool(SceneObject& services) {
    // The physics tools wait in slots 1 and 2; the last equipped, the rifle, comes to hand.
    EquipWhenReady(services, "physgun");
    EquipWhenReady(services, "toolgun");
    EquipWhenReady(services, "rifle");
}

}  // namespace

void RegisterYardTemplates() {
    Template::Register("range_target", BuildRangeTarget);
}

void BuildYard() {
    SceneReferences& references = BuildSceneServices();
    AddDaySky();
    // Off the round numbers, so that no plane where two pieces meet is a cell boundary.
    references.KerfManager =
        &AddKerfEngine({Vec3(0.137f, 8.071f, 0.173f), Vec3(2 * yardHalf + 4.0f, 24.0f, 2 * yardHalf + 4.0f), 8});
    AddEffectPools();
    GrassManager& grass = AddGrass();
    AddGround();
    AddGrassStrips();
    AddPerimeter();
    AddTargets();
    AddProps();
    AddCairn();
    AddRampsAndRotator();
    AddRangeTargets();
    // The graphics settings and presets reach the range as they reach every map.
    grass._graphicsManager = AddSceneGraphics(AddPlayer(references), &grass);
    AddStartingTool(references.Owner());
    BuildGameInterface(references);
}

}  // namespace rf
