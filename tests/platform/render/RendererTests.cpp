#include <gtest/gtest.h>

#include <thread>

#include "RenderFixture.h"
#include "platform/render/Graphics.h"
#include "platform/render/Lighting.h"
#include "platform/render/Video.h"
#include "platform/scene/SceneObject.h"

namespace rf {
namespace {

constexpr Color32 red{255, 0, 0, 255};
constexpr Color32 green{0, 255, 0, 255};
constexpr Color32 blue{0, 0, 255, 255};

TEST(Renderer, NothingIsMirrored) {
    RenderFixture fixture;
    fixture.AddCube({1.5f, 0.0f, 5.0f}, RenderFixture::Unlit(colors::red));
    fixture.AddCube({0.0f, 1.2f, 5.0f}, RenderFixture::Unlit(colors::green));
    const Picture image = fixture.Frame();
    const Vec2 right = Centroid(image, red), up = Centroid(image, green);
    ASSERT_GT(CountPixels(image, red), 20);
    ASSERT_GT(CountPixels(image, green), 20);
    EXPECT_GT(right.x, image.size.x * 0.6f) << "+x is on the right";
    EXPECT_NEAR(right.y, image.size.y * 0.5f, 3.0f);
    EXPECT_LT(up.y, image.size.y * 0.4f) << "+y is at the top";
    EXPECT_NEAR(up.x, image.size.x * 0.5f, 3.0f);
}

TEST(Renderer, CameraProjectionsAgreeWithThePicture) {
    RenderFixture fixture;
    fixture.AddCube({1.5f, 0.0f, 5.0f}, RenderFixture::Unlit(colors::red), 0.3f);
    const Picture image = fixture.Frame();
    const Vec3 screen = fixture.camera->WorldToScreenPoint({1.5f, 0.0f, 5.0f});
    const Vec2 centroid = Centroid(image, red);
    EXPECT_NEAR(screen.x, centroid.x + 0.5f, 1.5f);
    EXPECT_NEAR(float(image.size.y) - screen.y, centroid.y + 0.5f, 1.5f);
    EXPECT_FLOAT_EQ(screen.z, 5.0f);
    const Ray ray = fixture.camera->ScreenPointToRay(Vec2(screen));
    EXPECT_NEAR(Distance(ray.At(Distance(ray.origin, {1.5f, 0.0f, 5.0f})), Vec3(1.5f, 0.0f, 5.0f)), 0.0f, 1e-3f);
}

TEST(Renderer, ValuesComeFromTheBlockThenTheMaterialThenTheGlobals) {
    RenderFixture fixture;
    const MaterialPtr material = Material::Create("Rubblefield/Unlit");
    SceneObject& cube = fixture.AddCube({0.0f, 0.0f, 3.0f}, material);
    Shader::SetGlobalColor("_Color", colors::red);
    EXPECT_GT(CountPixels(fixture.Frame(), red), 100);
    material->SetColor("_Color", colors::green);
    EXPECT_GT(CountPixels(fixture.Frame(), green), 100);
    PropertyBlock block;
    block.SetColor("_Color", colors::blue);
    cube.Get<MeshRenderer>()->SetPropertyBlock(block);
    EXPECT_GT(CountPixels(fixture.Frame(), blue), 100);
}

TEST(Renderer, ASteadyFrameMakesNothingAndOffscreenObjectsCostNoDraw) {
    RenderFixture fixture;
    Lighting::Scene().sun = nullptr;
    SceneObject::Create("Sun").Add<Light>();
    for (int i = 0; i < 4; ++i) fixture.AddCube({float(i) - 1.5f, 0.0f, 6.0f}, RenderFixture::Unlit(colors::red), 0.5f);
    fixture.world.Step(3);
    const Graphics::Statistics before = Graphics::Stats();
    fixture.world.Step();
    const Graphics::Statistics after = Graphics::Stats();
    EXPECT_EQ(after.shaderCompiles, before.shaderCompiles);
    EXPECT_EQ(after.texturesCreated, before.texturesCreated);
    EXPECT_EQ(after.buffersCreated, before.buffersCreated);
    const uint64_t drawsPerFrame = after.drawCalls - before.drawCalls;

    std::vector<Renderer*> behind;
    for (int i = 0; i < 50; ++i) {
        behind.push_back(
            fixture.AddCube({float(i), 0.0f, -500.0f}, RenderFixture::Unlit(colors::red)).Get<MeshRenderer>());
    }
    fixture.world.Step(2);
    const uint64_t drawsBefore = Graphics::Stats().drawCalls;
    fixture.world.Step();
    EXPECT_EQ(Graphics::Stats().drawCalls - drawsBefore, drawsPerFrame);
    EXPECT_FALSE(behind.front()->IsVisible());
    EXPECT_TRUE(SceneObject::Find("Cube")->Get<MeshRenderer>()->IsVisible());
}

TEST(Renderer, AMeshDrawnOnceMayDieOnAWorker) {
    RenderFixture fixture;
    auto mesh = std::make_shared<Mesh>(*UnitCube());
    SceneObject& cube = fixture.AddCube({0.0f, 0.0f, 3.0f}, RenderFixture::Unlit(colors::red));
    cube.Get<MeshFilter>()->mesh = mesh;
    EXPECT_GT(CountPixels(fixture.Frame(), red), 100);
    cube.Get<MeshFilter>()->mesh = nullptr;
    std::thread([dying = std::move(mesh)]() mutable { dying.reset(); }).join();
    const Picture after = fixture.Frame();
    EXPECT_EQ(CountPixels(after, red), 0);
}

TEST(Renderer, OffscreenFramesAreCulledButNotDrawnUnlessAskedFor) {
    RenderFixture fixture;
    Renderer& cube = *fixture.AddCube({0.0f, 0.0f, 4.0f}, RenderFixture::Unlit(colors::red)).Get<MeshRenderer>();
    Video::SetRasteriseAlways(false);
    const uint64_t draws = Graphics::Stats().drawCalls;
    fixture.world.Step(3);
    EXPECT_EQ(Graphics::Stats().drawCalls, draws);
    EXPECT_TRUE(cube.IsVisible());
    Video::RasteriseNextFrames(1);
    fixture.world.Step();
    EXPECT_GT(Graphics::Stats().drawCalls, draws);
}

TEST(Renderer, TheLiveVirtualCameraPosesTheMainCamera) {
    RenderFixture fixture;
    SceneObject& low = SceneObject::Create("Low");
    low.SetPosition({1, 2, 3});
    low.Add<VirtualCamera>().priority = 5;
    SceneObject& high = SceneObject::Create("High");
    high.SetPosition({-4, 5, 6});
    VirtualCamera& chosen = high.Add<VirtualCamera>();
    chosen.priority = 20;
    chosen.lens.fieldOfView = 40.0f;
    fixture.world.Step();
    EXPECT_EQ(fixture.camera->Owner().Position(), Vec3(-4, 5, 6));
    EXPECT_FLOAT_EQ(fixture.camera->fieldOfView, 40.0f);
    high.SetActive(false);
    fixture.world.Step();
    EXPECT_EQ(fixture.camera->Owner().Position(), Vec3(1, 2, 3));
}

TEST(Renderer, TheSunCastsAShadowOnTheGround) {
    RenderFixture fixture;
    fixture.camera->Owner().SetPose({0.0f, 4.0f, -2.0f}, Euler(60.0f, 0.0f, 0.0f));
    fixture.camera->background = colors::blue;
    SceneObject& sun = SceneObject::Create("Sun");
    sun.SetRotation(Euler(90.0f, 0.0f, 0.0f));  // Straight down.
    Light& light = sun.Add<Light>();
    light.intensity = 1.0f;
    Lighting::Scene().ambientSky = Lighting::Scene().ambientEquator = Lighting::Scene().ambientGround = colors::black;
    MaterialPtr lit = Material::Create("Rubblefield/Lit");
    lit->SetColor("_Color", colors::white);
    SceneObject& ground = fixture.AddCube({0.0f, -0.5f, 1.0f}, lit);
    ground.SetLocalScale({10.0f, 1.0f, 10.0f});
    const Picture withoutBlocker = fixture.Frame();
    fixture.AddCube({0.0f, 1.0f, 1.0f}, RenderFixture::Unlit(colors::red), 0.8f);
    const Picture withBlocker = fixture.Frame();
    const Color32 shadowed{0, 0, 0, 255};
    EXPECT_LT(CountPixels(withoutBlocker, shadowed, 10), 5);
    EXPECT_GT(CountPixels(withBlocker, shadowed, 10), 15);
}

/// A caster behind the camera is drawn into the shadow map when its shadow falls into view, and left out when the
/// sun throws its shadow away from the view.
TEST(Renderer, OnlyCastersWhoseShadowCanBeSeenAreDrawnIntoTheShadowMap) {
    RenderFixture fixture;
    fixture.camera->Owner().SetPose({0.0f, 4.0f, -2.0f}, Euler(60.0f, 0.0f, 0.0f));
    fixture.camera->background = colors::blue;
    SceneObject& sun = SceneObject::Create("Sun");
    Light& light = sun.Add<Light>();
    light.intensity = 1.0f;
    Lighting::Scene().ambientSky = Lighting::Scene().ambientEquator = Lighting::Scene().ambientGround = colors::black;
    MaterialPtr lit = Material::Create("Rubblefield/Lit");
    lit->SetColor("_Color", colors::white);
    fixture.AddCube({0.0f, -0.5f, 1.0f}, lit).SetLocalScale({10.0f, 1.0f, 10.0f});
    const Color32 shadowed{0, 0, 0, 255}, red{255, 0, 0, 255};
    const auto shadowTriangles = [&] {
        const uint64_t before = Graphics::Stats().shadowTriangles;
        fixture.Frame();
        return Graphics::Stats().shadowTriangles - before;
    };

    // Down and forward: the shadow of a cube above and behind the camera lands ahead of it, in view.
    sun.SetRotation(Euler(45.0f, 0.0f, 0.0f));
    SceneObject& above = fixture.AddCube({0.0f, 6.0f, -5.0f}, RenderFixture::Unlit(colors::red), 0.8f);
    const Picture shadow = fixture.Frame();
    EXPECT_EQ(CountPixels(shadow, red, 10), 0) << "the caster itself is out of view";
    EXPECT_GT(CountPixels(shadow, shadowed, 10), 15);
    above.SetActive(false);

    // Down and backward: the shadow of a cube behind the camera falls further behind, where nothing sees it.
    sun.SetRotation(Euler(45.0f, 180.0f, 0.0f));
    const uint64_t ground = shadowTriangles();
    fixture.AddCube({0.0f, 1.0f, -4.0f}, RenderFixture::Unlit(colors::red), 0.8f);
    EXPECT_EQ(shadowTriangles(), ground);
    fixture.AddCube({0.0f, 1.0f, 3.0f}, RenderFixture::Unlit(colors::red), 0.8f);
    EXPECT_GT(shadowTriangles(), ground) << "a cube in view casts";
}

}  // namespace
}  // namespace rf
