/*
 * Checks the text that describes a ray hit and how long it stays on screen. A hit on a voxel
 * object is resolved to a material id, and the id to a row of the applied physics settings; other
 * hits yield a short message. The component does the same from its camera on a key press and drops
 * the text after a while.
 */
#include <gtest/gtest.h>

#include "Kerf/runtime/BoxObj.h"
#include "destruction/VoxelMaterialDebugger.h"
#include "destruction/VoxelPhysicsLookup.h"
#include "destruction/VoxelPhysicsSettingsSO.h"
#include "platform/input/Input.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/render/Camera.h"
#include "platform/scene/SceneObject.h"
#include "support/TestWorld.h"

namespace rf {
namespace {

TEST(VoxelMaterialDebugger, ReportsTheMaterialAndItsRowOfThePhysicalTable) {
    TestWorld world;
    // The rows reach the lookup through Apply, so they are filled in before it.
    VoxelPhysicsSettingsSO settings;
    settings.entries[2].strength = 16;
    settings.entries[2].density = 7800;
    settings.entries[2].impactVfxId = "metal_impact";
    settings.entries[2].impactSoundIds = {"impact_metal", "impact_metal_2"};
    settings.Apply();

    SceneObject& root = SceneObject::Create("Barrel");
    BoxObj& box = root.Add<BoxObj>();
    box.voxelSize = 0.1f;
    // Ten voxels of 0.1 from -0.5 fill the unit cube around the origin, in the path of the ray.
    box.allSubList = {{0, 0, 0, 10, 10, 10, 70}};
    // Every palette index maps to material 2, so the box's colour 70 does too.
    box.voxelLitMaterialTypeLut.assign(256, 2);
    const Vec3 start(-0.5f);
    std::tie(box.startPosX, box.startPosY, box.startPosZ) = std::tuple(start.x, start.y, start.z);
    root.Add<BoxCollider>();
    const Ray ray{{0.0f, 0.0f, -3.0f}, axis::forward};
    const std::optional<RaycastHit> hit = Physics::Raycast(ray, 10.0f);
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(VoxelMaterialDebugger::Describe(&*hit),
              "[Barrel] Material: Metal (id=2)\n"
              "  Strength:   16.0\n"
              "  Density:    7800.00\n"
              "  Bounciness: 0.00\n"
              "  Friction:   0.50\n"
              "  Flammable:  False\n"
              "  ImpactVFX:  metal_impact"
              "  ImpactSFX: impact_metal, impact_metal_2");
    // That asked for the sounds, so a second look within the cooldown shows none.
    EXPECT_TRUE(VoxelMaterialDebugger::Describe(&*hit).ends_with("  ImpactSFX: "));

    root.Destroy();
    SceneObject& crate = SceneObject::Create("Crate");
    crate.Add<BoxCollider>();
    // The same ray is cast again only after a step, as it must now meet the crate where the barrel
    // stood.
    world.Step();
    const std::optional<RaycastHit> plain = Physics::Raycast(ray, 10.0f);
    ASSERT_TRUE(plain.has_value());
    EXPECT_EQ(VoxelMaterialDebugger::Describe(&*plain), "Hit Crate — not a voxel object");
    EXPECT_EQ(VoxelMaterialDebugger::Describe(nullptr), "No hit");
}

TEST(VoxelMaterialDebugger, ProbesTheCentreOfItsCameraWhenMIsPressed) {
    TestWorld world;
    SceneObject& eye = SceneObject::Create("Eye");
    eye.SetPosition({0.0f, 0.0f, -3.0f});
    eye.Add<Camera>();
    VoxelMaterialDebugger& probe = eye.Add<VoxelMaterialDebugger>();
    // The camera is already on the object when the probe is added, and the probe has picked it up
    // without being told.
    EXPECT_EQ(probe.camera.Get(), eye.Get<Camera>());
    SceneObject::Create("Crate").Add<BoxCollider>();
    world.Step();
    // A frame without the key shows nothing, so the text below comes from the key press.
    EXPECT_EQ(probe.ShownText(), "");
    Input::Post(KeyEvent{Key::M, true});
    world.Step();
    EXPECT_EQ(probe.ShownText(), "Hit Crate — not a voxel object");
}

TEST(VoxelMaterialDebugger, ShowsATextForItsDuration) {
    TestWorld world;
    VoxelMaterialDebugger& probe = world.Spawn<VoxelMaterialDebugger>();
    probe.ShowResult("No hit");
    // The two runs bracket the display time: the text is there after 2.9 s and gone after 3.1 s.
    world.Run(2.9s);
    EXPECT_EQ(probe.ShownText(), "No hit");
    world.Run(0.2s);
    EXPECT_EQ(probe.ShownText(), "");
}

}  // namespace
}  // namespace rf
