#include "content/Playground.h"

#include <array>

#include "content/GameScene.h"
#include "content/ShowcaseModels.h"
#include "content/VoxelModels.h"
#include "content/WorldSky.h"
#include "gameplay/scene/DeadZoneTrigger.h"
#include "gameplay/scene/KinematicRotator.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Renderer.h"
#include "platform/scene/SceneObject.h"

namespace rf {
namespace {

/// Two greens of lawn, two greys of paving, warm planks and the platform's painted steel, all of the default type.
constexpr std::array<Color32, 6> palette{Color32{112, 150, 82, 255},  Color32{101, 139, 74, 255},
                                         Color32{168, 170, 164, 255}, Color32{150, 152, 147, 255},
                                         Color32{176, 124, 74, 255},  Color32{72, 110, 160, 255}};
constexpr std::array<uint8_t, 6> types{};

/// A drawn box of whole voxels about its object's origin, with a collider of its size.
SceneObject& AddBlock(const std::string& name, const Vec3& centre, const Int3& cells, float voxel,
                      const VoxelFill& fill, const Quat& rotation = {}) {
    SceneObject& object = SceneObject::Create(name);
    object.SetPose(centre, rotation);
    const Vec3 size = Vec3(cells) * voxel;
    // The voxel model stands on its origin.
    SceneObject& model = object.AddChild("Model", {0.0f, -size.y * 0.5f, 0.0f});
    model.Add<MeshFilter>().mesh = BuildVoxelModel(cells, voxel, fill, palette, types);
    model.Add<MeshRenderer>().SetMaterial(VoxelLitMaterial());
    object.Add<BoxCollider>().SetSize(size);
    return object;
}

void BuildGround() {
    // Lawn in two-metre squares, with a paved walk down the middle.
    AddBlock("Floor", {0.0f, -1.0f, 10.0f}, {20, 1, 30}, 2.0f, [](const Int3& c) {
        const bool walk = c.x == 9 || c.x == 10;
        return (walk ? 2 : 0) + (c.x + c.z) % 2;
    });
    const float length = playground::rampLength;
    const float angle = playground::rampDegrees;
    const Vec3 along = Euler(-angle, 0.0f, 0.0f) * axis::forward;
    // Sunk into the floor at its low end, so that one walks onto it without a step.
    const Vec3 middle = playground::rampLowEnd + along * (length * 0.5f) - Euler(-angle, 0.0f, 0.0f) * axis::up * 0.1f;
    AddBlock(
        "Ramp", middle, {15, 1, 40}, 0.2f, [](const Int3& c) { return 4 - (c.z % 4 == 0 ? 1 : 0); },
        Euler(-angle, 0.0f, 0.0f));
}

void BuildProps() {
    SceneObject& crate = AddBlock("Crate", {0.0f, 0.3f, 2.5f}, Int3(6), 0.1f, [](const Int3& c) {
        const int edges = (c.x == 0 || c.x == 5) + (c.y == 0 || c.y == 5) + (c.z == 0 || c.z == 5);
        return edges >= 2 ? 3 : 4;
    });
    crate.Add<Rigidbody>().SetMass(6.0f);

    SceneObject& platform = AddBlock("TurningPlatform", {-5.0f, 0.05f, 8.0f}, {30, 1, 30}, 0.1f,
                                     [](const Int3& c) { return (c.x / 5 + c.z / 5) % 2 ? 5 : 3; });
    platform.Add<KinematicRotator>().rb = &platform.Add<Rigidbody>();

    SceneObject& deadZone = SceneObject::Create("DeadZone");
    deadZone.SetPosition({0.0f, -25.0f, 10.0f});
    BoxCollider& zone = deadZone.Add<BoxCollider>();
    zone.SetSize({120.0f, 10.0f, 120.0f});
    zone.SetTrigger(true);
    deadZone.Add<DeadZoneTrigger>();
}

}  // namespace

void BuildPlayground() {
    BuildSky();
    BuildGround();
    BuildProps();
    BuildGameScene({0.0f, 0.0f, 0.0f}, 0.0f);
}

}  // namespace rf
