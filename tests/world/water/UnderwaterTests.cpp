/*
 * Checks the underwater look from its settings to the pixels: when a volume counts as active, when
 * the render feature enqueues its pass, and what the pass does to a white picture. UnderwaterView
 * builds the scene, a test then overrides settings on the volume, and Middle draws one frame and
 * reads the centre pixel. The last test needs no picture; it counts how often the volume stack is
 * evaluated as the camera leaves the water.
 */
#include <gtest/gtest.h>

#include "platform/physics/Collider.h"
#include "platform/render/Lighting.h"
#include "platform/render/Renderer.h"
#include "platform/render/Video.h"
#include "platform/scene/SceneObject.h"
#include "support/TestWorld.h"
#include "world/water/LocalVolumeUpdater.h"
#include "world/water/UnderwaterRenderFeature.h"

namespace rf {
namespace {

/// A drawing world looking along +z at a white quad, with the underwater feature installed.
struct UnderwaterView {
    UnderwaterView() {
        // The switch is static and outlives this view, so the destructor turns it off again for
        // the tests that follow.
        Video::SetRasteriseAlways(true);
        // Fog would mix its own colour into the wall, and the tests compare with pure white.
        Lighting::Scene().fog = false;
        SceneObject& eye = SceneObject::Create("Camera");
        eye.tag = "MainCamera";
        camera = &eye.Add<Camera>();
        camera->clearFlags = ClearFlags::SolidColor;
        camera->background = colors::white;
        feature = &UnderwaterRenderFeature::Install();
        // A white wall close ahead, so that the murk of distance takes little of it.
        SceneObject& wall = SceneObject::Create("Wall");
        wall.SetPosition({0.0f, 0.0f, 1.5f});
        auto quad = std::make_shared<Mesh>();
        // The quad reaches 4 to each side at a distance of 1.5, about 69 degrees off the axis, so
        // it covers the centre pixel with plenty to spare.
        quad->Set(std::vector<StandardVertex>{{{-4, -4, 0}}, {{-4, 4, 0}}, {{4, -4, 0}}, {{4, 4, 0}}},
                  {0, 1, 2, 2, 1, 3});
        wall.Add<MeshFilter>().mesh = quad;
        MaterialPtr white = Material::Create("Rubblefield/Unlit");
        white->SetColor("_Color", colors::white);
        wall.Add<MeshRenderer>().SetMaterial(white);
    }
    ~UnderwaterView() { Video::SetRasteriseAlways(false); }

    /// A volume over the whole scene with one underwater component.
    UnderwaterVolume& AddGlobalVolume() {
        Volume& volume = SceneObject::Create("Volume").Add<Volume>();
        // The profile has to exist before a component can be added to it. It owns the component
        // returned here, which therefore lives as long as the profile does.
        volume.sharedProfile = std::make_shared<VolumeProfile>();
        return volume.sharedProfile->Add<UnderwaterVolume>();
    }

    Color32 Middle() {
        // A frame must run after the test has changed its settings, otherwise the capture would
        // not show them.
        world.Step();
        const Picture image = Screenshot::Capture();
        return image.At(image.size.x / 2, image.size.y / 2);
    }

    // Created before the constructor's body runs, which already needs a world for its scene
    // objects. The small picture is enough, as only the pixel at (16, 12) is read.
    TestWorld world{EngineOptions{.display = Display::Offscreen, .size = {32, 24}}};
    Camera* camera = nullptr;
    UnderwaterRenderFeature* feature = nullptr;
};

TEST(UnderwaterVolume, OnlyOverriddenStrengthsSwitchItOn) {
    UnderwaterVolume plain;
    EXPECT_FALSE(plain.IsActive());
    UnderwaterVolume notOverridden;
    // Setting the value directly leaves the override off, so the strength does not count; Override
    // sets both.
    notOverridden.tintStrength.value = 0.4f;
    EXPECT_FALSE(notOverridden.IsActive());
    UnderwaterVolume zero;
    zero.tintStrength.Override(0.0f);
    EXPECT_FALSE(zero.IsActive());
    UnderwaterVolume distorted;
    distorted.distortionAmount.Override(0.01f);
    EXPECT_TRUE(distorted.IsActive());
}

TEST(UnderwaterFeature, ADistortionAloneKeepsTheDefaultTint) {
    UnderwaterView view;
    view.AddGlobalVolume().distortionAmount.Override(0.01f);
    const Color32 middle = view.Middle();
    EXPECT_EQ(view.feature->EnqueuedPasses(), 1);
    const auto* pass = view.feature->Pass();
    ASSERT_TRUE(pass);
    EXPECT_EQ(pass->m_TintStrength, 0.0f);
    EXPECT_EQ(pass->m_DistortionAmount, 0.01f);
    EXPECT_EQ(pass->m_TintColor, Color(0.25f, 0.65f, 0.8f, 1.0f));
    // Distortion only moves the place a pixel is read from, and on an all-white picture every
    // place looks the same.
    EXPECT_EQ(middle, (Color32{255, 255, 255, 255})) << "a plain picture stays as it was";
}

TEST(UnderwaterFeature, TheTintColoursThePictureButNotForReflections) {
    for (const CameraKind kind : {CameraKind::Game, CameraKind::Reflection, CameraKind::Preview}) {
        SCOPED_TRACE(int(kind));
        // A fresh view for each kind, so that the pass count and the volume start anew.
        UnderwaterView view;
        view.camera->kind = kind;
        UnderwaterVolume& look = view.AddGlobalVolume();
        look.tintColor.Override(Color(0.2f, 0.6f, 0.8f));
        look.tintStrength.Override(1.0f);
        const Color32 middle = view.Middle();
        const bool drawn = kind == CameraKind::Game;
        EXPECT_EQ(view.feature->EnqueuedPasses(), drawn ? 1 : 0);
        if (drawn) {
            EXPECT_LT(middle.r + 40, middle.b) << "tinted towards the water";
            EXPECT_GT(middle.b, 200) << "without losing brightness";
        } else {
            EXPECT_EQ(middle, (Color32{255, 255, 255, 255}));
        }
    }
}

TEST(LocalVolumeUpdater, LeavingTheBlendDistanceUpdatesTheStackOnceMore) {
    // The volume's extent may come from a collider or from its own box. Both are given the same
    // size, so the same numbers must hold for either.
    for (const bool withCollider : {true, false}) {
        SCOPED_TRACE(withCollider ? "by its collider" : "by its box");
        TestWorld world;
        SceneObject& eye = SceneObject::Create("Camera");
        eye.tag = "MainCamera";
        const Camera& camera = eye.Add<Camera>();
        SceneObject& water = SceneObject::Create("Water");
        // With a height of 10 about y = -5 the box spans y from -10 to 0, so its top lies at 0 and
        // the blend distance ends at 1.
        water.SetPosition({0.0f, -5.0f, 0.0f});
        Volume& volume = water.Add<Volume>();
        volume.isGlobal = false;
        volume.size = Vec3(10.0f);
        volume.blendDistance = 1.0f;
        volume.sharedProfile = std::make_shared<VolumeProfile>();
        volume.sharedProfile->Add<UnderwaterVolume>().tintStrength.Override(0.5f);
        if (withCollider) water.Add<BoxCollider>().SetSize(Vec3(10.0f));
        water.Add<LocalVolumeUpdater>();

        const auto evaluationsOver = [&](int frames) {
            // Evaluations is a running total, so only the difference over the frames says
            // anything.
            const int before = VolumeStacks::Evaluations();
            world.Step(frames);
            return VolumeStacks::Evaluations() - before;
        };
        eye.SetPosition({0.0f, -1.0f, 0.0f});
        EXPECT_EQ(evaluationsOver(3), 3) << "inside: every frame";
        ASSERT_TRUE(VolumeStacks::Find(camera));
        EXPECT_TRUE(VolumeStacks::Find(camera)->IsActive());
        eye.SetPosition({0.0f, 0.5f, 0.0f});
        EXPECT_EQ(evaluationsOver(3), 3) << "within the blend distance above the box";
        // At 0.5 above the top the camera is half way through a blend distance of 1, so half of
        // the strength 0.5 remains.
        EXPECT_NEAR(VolumeStacks::Find(camera)->tintStrength.value, 0.25f, 1e-4f) << "half way through the blend";
        eye.SetPosition({0.0f, 3.0f, 0.0f});
        // This last evaluation clears the stack. Without it the camera would keep the blended tint
        // from its previous place.
        EXPECT_EQ(evaluationsOver(3), 1) << "out: once more, then no longer";
        EXPECT_FALSE(VolumeStacks::Find(camera)->IsActive());
    }
}

}  // namespace
}  // namespace rf
