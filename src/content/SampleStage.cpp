/*
 * Lays out the common ground of the sample scenes and hands out the pieces that stand on it. The
 * sample builders call Build first, for the light, the ground and the engine, and then add walls,
 * callers, signs and cubes one call at a time. Walls and footings draw on the same palette: a
 * colour function turns a cell's coordinates into a palette index, and the material is made from
 * that palette. Each of the two voxel materials is built on first use and shared from then on.
 */
#include "content/SampleStage.h"

#include <array>

#include "Kerf/runtime/BoxObj.h"
#include "Kerf/runtime/KerfCaller.h"
#include "content/KerfPool.h"
#include "platform/physics/Collider.h"
#include "platform/render/Camera.h"
#include "platform/render/Lighting.h"
#include "platform/render/Renderer.h"
#include "platform/render/TextMesh.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Template.h"

namespace rf::SampleStage {
namespace {

// Edge of one voxel in metres. The 0.1 by which AddWall lowers its footing is half of two voxels
// written out, so both must change together.
constexpr float voxel = 0.1f;

/// Three reds of brick and a pale mortar, then two greys of concrete.
std::array<Color32, 256> Palette() {
    std::array<Color32, 256> palette{};
    // The order matters: BrickColour returns positions 0 to 3 and ConcreteColour 4 or 5. The other
    // 250 entries stay zero.
    const std::array<uint32_t, 6> colours{0xb0482f, 0x9a3d29, 0xc25a3a, 0xd6cdbb, 0xa3a29d, 0x92918b};
    for (size_t i = 0; i < colours.size(); ++i) palette[i] = Color32::From(Color::Hex(colours[i]));
    return palette;
}

// Courses are three cells high with mortar in the top one. Upright joints come every six cells and
// shift by three in odd courses: x = 0 and 6 in course 0, x = 3 and 9 in course 1. Cell (7, 4, 0)
// is in course 1, where (7 + 3) % 6 = 4 is no joint, so it gets (1 + 1) % 3 = 2.
int BrickColour(const Int3& c) {
    const bool mortar = c.y % 3 == 2 || (c.x + (c.y / 3) % 2 * 3) % 6 == 0;
    return mortar ? 3 : (c.x / 6 + c.y / 3) % 3;
}

int ConcreteColour(const Int3& c) {
    return (c.x / 5 + c.z / 4) % 2 == 0 ? 4 : 5;
}

const MaterialPtr& Concrete() {
    static const MaterialPtr material = VoxelPaletteMaterial(Palette(), 0);
    return material;
}

void AddGround() {
    SceneObject& ground = SceneObject::Create("Ground");
    // Half the slab's height of 1, so that its top lies at y = 0, where the walls have their foot.
    ground.SetPosition({0.0f, -0.5f, 0.0f});
    ground.SetLocalScale({60.0f, 1.0f, 60.0f});
    ground.Add<BoxCollider>();
    ground.Add<MeshFilter>().mesh = CubeMesh();
    MaterialPtr grass = Material::Create("Rubblefield/Lit");
    grass->SetColor("_Color", Color::Hex(0x86a862));
    ground.Add<MeshRenderer>().SetMaterial(grass);
}

}  // namespace

const MaterialPtr& Brick() {
    static const MaterialPtr material = VoxelPaletteMaterial(Palette(), 6);
    return material;
}

void Build() {
    SceneObject& sun = SceneObject::Create("Sun");
    sun.SetRotation(Euler(50.0f, -30.0f, 0.0f));
    Light& light = sun.Add<Light>();
    light.intensity = 2.0f;
    Lighting::Scene().sun = light;
    AddGround();
    AddKerfEngine({Vec3(0.0f, 8.0f, 0.0f), Vec3(60.0f, 20.0f, 60.0f), 17});
}

BoxObj& AddWall(const std::string& name, const Vec3& foot, Int3 voxels) {
    VoxelObjectDef footing;
    footing.name = name + " footing";
    footing.size = {voxels.x + 4, 2, 8};
    footing.colour = ConcreteColour;
    // The position is the middle of the block. The extra 2 mm keeps the footing's top from lying
    // in the same plane as the ground.
    footing.position = foot + Vec3(0.0f, -0.1f - 0.002f, 0.0f);
    footing.material = Concrete();
    footing.state = KerfManager::ConnectionStateEnum::Anchored;
    footing.massFac = 2400;
    BoxObj& base = AddVoxelObject(footing);

    VoxelObjectDef wall;
    wall.name = name;
    // The thickness is fixed at 4, so `voxels.z` has no effect.
    wall.size = {voxels.x, voxels.y, 4};
    wall.colour = BrickColour;
    // Raised by half its height: 24 voxels put the middle 1.2 m above the foot.
    wall.position = foot + Vec3(0.0f, voxels.y * voxel * 0.5f, 0.0f);
    wall.material = Brick();
    wall.massFac = 1800;
    BoxObj& box = AddVoxelObject(wall);
    // Connected, and held while it touches itself or its footing.
    box.canWlAttach = true;
    box.wlAttachedBox = {Ref<BoxObj>(&box), Ref<BoxObj>(&base)};
    return box;
}

KerfCaller& AddCaller(const std::string& name, const Vec3& position, float radius) {
    SceneObject& object = SceneObject::Create(name);
    object.SetPosition(position);
    return object.AddWith<KerfCaller>([radius](KerfCaller& caller) {
        caller.radius = radius;
        caller.strength = 0.8f;
        caller.spawnForce = 3.0f;
    });
}

SceneObject& AddSign(const std::string& name, const Vec3& position, const std::string& text) {
    SceneObject& sign = SceneObject::Create(name);
    sign.SetPosition(position);
    sign.Add<BoxCollider>().SetSize({1.6f, 0.4f, 0.06f});
    TextMesh& label = sign.Add<TextMesh>();
    label.SetText(text);
    label.SetCharacterSize(0.2f);
    // The plate is a child so that its scale does not stretch the letters. Its front face lies at
    // z = 0.02, just behind them for a viewer on the -z side.
    SceneObject& plate = sign.AddChild("Plate", {0.0f, 0.0f, 0.04f});
    plate.SetLocalScale({1.7f, 0.42f, 0.04f});
    plate.Add<MeshFilter>().mesh = CubeMesh();
    MaterialPtr dark = Material::Create("Rubblefield/Lit");
    dark->SetColor("_Color", Color::Hex(0x2a2d3a));
    plate.Add<MeshRenderer>().SetMaterial(dark);
    return sign;
}

// Has no collider. The size is the object's scale, so children inherit it unless they divide it
// out. Each cube gets its own material.
SceneObject& AddCube(const std::string& name, const Vec3& position, const Vec3& size, const Color& color) {
    SceneObject& cube = SceneObject::Create(name);
    cube.SetPosition(position);
    cube.SetLocalScale(size);
    cube.Add<MeshFilter>().mesh = CubeMesh();
    MaterialPtr paint = Material::Create("Rubblefield/Lit");
    paint->SetColor("_Color", color);
    cube.Add<MeshRenderer>().SetMaterial(paint);
    return cube;
}

void RegisterBrickTemplate() {
    Template::Register("SampleBrick", [](SceneObject& root) {
        VoxelObjectDef def;
        def.size = {6, 3, 4};
        def.colour = BrickColour;
        def.material = Brick();
        def.massFac = 1800;
        MakeVoxelObject(root, def);
    });
}

}  // namespace rf::SampleStage
