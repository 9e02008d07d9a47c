#include "content/CutTest.h"

#include <array>

#include "Kerf/pipelines/FragSettings.h"
#include "Kerf/runtime/BoxObj.h"
#include "Kerf/runtime/KerfCaller.h"
#include "content/KerfPool.h"
#include "content/PlainShapes.h"
#include "platform/audio/AudioListener.h"
#include "platform/canvas/Canvas.h"
#include "platform/console/CommandConsole.h"
#include "platform/console/CommandRegistry.h"
#include "platform/math/Rotation.h"
#include "platform/physics/Collider.h"
#include "platform/render/Camera.h"
#include "platform/render/Lighting.h"
#include "platform/render/Renderer.h"
#include "platform/render/Shader.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Scenes.h"
#include "services/console/ConsoleWindow.h"

namespace rf {
namespace {

/// Brick red with mortar, sandstone, concrete and planks: a few shades each, by palette index.
std::array<Color32, 256> RangePalette() {
    std::array<Color32, 256> palette{};
    const std::array<uint32_t, 8> colours{0xa9452e, 0x983c28, 0xcfc6b4, 0xb65235,
                                          0x9c9b96, 0x8f8e89, 0xa8733d, 0x6e4522};
    for (size_t i = 0; i < colours.size(); ++i) palette[48 + i] = Color32::From(Color::Hex(colours[i]));
    return palette;
}

int Brick(const Int3& c) {
    const bool mortar = c.y % 3 == 2 || (c.x + (c.y / 3) % 2 * 3) % 6 == 0;
    return mortar ? 50 : (c.x / 6 + c.y / 3) % 3 == 0 ? 49 : 48;
}

int Concrete(const Int3& c) {
    return (c.x / 5 + c.y / 4) % 2 == 0 ? 52 : 53;
}

/// The range's walls, left to right: one for each pattern.
constexpr std::array<FragmentType, 4> patterns{FragmentType::Standard, FragmentType::Slab, FragmentType::Splinter,
                                               FragmentType::Radial};
constexpr float wallSpacing = 5.0f;

Vec3 WallCentre(int index) {
    return {(static_cast<float>(index) - 1.5f) * wallSpacing, 1.6f, 0.0f};
}

BoxObj& AddOnFooting(VoxelObjectDef def, BoxObj& footing) {
    BoxObj& box = AddVoxelObject(def);
    box.canWlAttach = true;
    box.wlAttachedBox = {Ref<BoxObj>(&box), Ref<BoxObj>(&footing)};
    footing.wlAttachedBox.emplace_back(&box);
    return box;
}

BoxObj& AddFooting(const Vec3& top, Int3 size, const MaterialPtr& material) {
    VoxelObjectDef def;
    def.name = "Footing";
    def.size = size;
    def.colour = Concrete;
    def.position = top - Vec3(0.0f, size.y * 0.05f, 0.0f);
    def.material = material;
    def.state = KerfManager::ConnectionStateEnum::Anchored;
    def.massFac = 2400;
    // A footing that a cut reaches must still hold what stands on it: it attaches too, to itself and to them.
    BoxObj& footing = AddVoxelObject(def);
    footing.canWlAttach = true;
    footing.wlAttachedBox = {Ref<BoxObj>(&footing)};
    return footing;
}

void AddWalls(const MaterialPtr& brick, const MaterialPtr& concrete) {
    for (int i = 0; i < 4; ++i) {
        // A footing a little wider than the wall, and the wall 0.002 m above it: they touch within the leniency.
        BoxObj& footing = AddFooting(WallCentre(i) - Vec3(0.0f, 1.5f + 0.002f, 0.0f), {44, 2, 8}, concrete);
        VoxelObjectDef def;
        def.name = "Wall " + std::to_string(i);
        def.size = {40, 30, 4};
        def.colour = Brick;
        def.position = WallCentre(i);
        def.material = brick;
        def.massFac = 1800;
        BoxObj& wall = AddOnFooting(def, footing);
        auto settings = std::make_shared<FragSettings>();
        settings->fragmentType = patterns[static_cast<size_t>(i)];
        // Splinters through the wall's thickness: lengthwise they would reach out of the hit and stay put.
        settings->splinterAxisMode = SplinterAxisMode::Z;
        settings->fixedSplinterPrimaryAxis = 4;
        wall.fragSettings = settings;
        wall.canAdvancedFrag = true;
    }
}

void AddTower(const MaterialPtr& brick, const MaterialPtr& concrete) {
    const Vec3 foot(0.0f, 0.0f, 6.0f);
    BoxObj& footing = AddFooting(foot - Vec3(0.0f, 0.002f, 0.0f), {16, 2, 16}, concrete);
    VoxelObjectDef def;
    def.name = "Tower";
    def.size = {8, 60, 8};
    def.colour = Brick;
    def.position = foot + Vec3(0.0f, 3.0f, 0.0f);
    def.material = brick;
    def.massFac = 1800;
    AddOnFooting(def, footing);
}

void AddLightAndCamera() {
    SceneObject& sun = SceneObject::Create("Sun");
    sun.SetRotation(Euler(50.0f, -35.0f, 0.0f));
    Light& light = sun.Add<Light>();
    light.intensity = 2.0f;
    Lighting::Scene().sun = light;
    SceneObject& eye = SceneObject::Create("Main Camera");
    eye.tag = "MainCamera";
    eye.SetPose({0.0f, 3.5f, -13.0f}, Euler(10.0f, 0.0f, 0.0f));
    eye.Add<Camera>().farClip = 300.0f;
    eye.Add<AudioListener>();
}

void AddGround() {
    MaterialPtr grass = Material::Create("Rubblefield/Lit");
    grass->SetColor("_Color", Color::Hex(0x7da35a));
    AddFlatGround(40.0f, grass);
}

/// Cuts a sphere where it is told, from the range's one caller.
void Cut(float x, float y, float z, float radius) {
    KerfCaller* const caller = SceneObject::FindAny<KerfCaller>();
    if (!caller) return;
    caller->Owner().SetPosition({x, y, z});
    caller->radius = radius;
    caller->Explode();
}

void CutWall(int index, float radius) {
    const Vec3 centre = WallCentre(index) + Vec3(0.0f, 0.0f, -0.2f);
    Cut(centre.x, centre.y, centre.z, radius);
}

/// How strongly the range's caller cuts: the higher, the more of the struck region stays as loose pieces.
void SetStrength(float strength) {
    if (KerfCaller* const caller = SceneObject::FindAny<KerfCaller>()) caller->strength = strength;
}

/// Puts the camera in front of a wall of the range, or back where it overlooks them all for -1.
void ViewWall(int index) {
    SceneObject* const eye = SceneObject::Find("Main Camera");
    if (!eye) return;
    if (index < 0) {
        eye->SetPose({0.0f, 3.5f, -13.0f}, Euler(10.0f, 0.0f, 0.0f));
        return;
    }
    eye->SetPose(WallCentre(index) + Vec3(1.2f, 0.6f, -3.2f), Euler(10.0f, -20.0f, 0.0f));
}

}  // namespace

void BuildCutTest() {
    AddLightAndCamera();
    AddKerfEngine({Vec3(0.0f, 10.0f, 0.0f), Vec3(60.0f, 30.0f, 60.0f), 23});
    AddGround();
    const std::array<Color32, 256> palette = RangePalette();
    const MaterialPtr brick = VoxelPaletteMaterial(palette, 6);
    const MaterialPtr concrete = VoxelPaletteMaterial(palette, 0);
    AddWalls(brick, concrete);
    AddTower(brick, concrete);
    // The developer console, opened by the backquote key, runs the range's commands.
    SceneObject::Create("Console").Add<CommandConsole>();
    SceneObject& canvas = SceneObject::Create("Canvas");
    canvas.Add<Canvas>();
    ConsoleWindow::Create(canvas);
    SceneObject& shooter = SceneObject::Create("Shooter");
    shooter.AddWith<KerfCaller>([](KerfCaller& caller) {
        caller.strength = 3.0f;
        caller.spawnForce = 25.0f;
    });
}

void RegisterCutTest() {
    Scenes::Register("CutTest", BuildCutTest);
    CommandRegistry::Register("cut", &Cut, {"Cuts a sphere of the radius at x y z."});
    CommandRegistry::Register("cut_wall", &CutWall, {"Shoots the middle of a wall of the range."});
    CommandRegistry::Register("cut_strength", &SetStrength, {"Sets the strength of the range's cuts."});
    CommandRegistry::Register("cut_view", &ViewWall, {"Looks at a wall of the range, or at all of them for -1."});
}

}  // namespace rf
