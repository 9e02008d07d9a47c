/*
 * Draws small scenes of cubes through the whole engine and checks the outcome in two ways: by the
 * colours in the captured picture, and by how far the counters in Graphics::Stats move over a
 * frame. The counters run on from frame to frame, so the tests compare readings taken before and
 * after. Pure colours, black ambient light and blue backgrounds let a pixel count tell object,
 * shadow and sky apart. The tests near the end share one staircase mesh, simple enough that its
 * parts and facing runs can be counted by hand.
 */
#include <gtest/gtest.h>

#include <ranges>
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
    // A colour that is missing would give a centroid of (-1, -1), and its y would pass the check
    // for being near the top, so the pixels are counted first.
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
    // Centroid averages whole pixel indices, whereas a pixel's centre lies half a pixel further
    // on, hence the 0.5. Screen y grows upwards and picture rows grow downwards, so y is
    // subtracted from the height below.
    EXPECT_NEAR(screen.x, centroid.x + 0.5f, 1.5f);
    EXPECT_NEAR(float(image.size.y) - screen.y, centroid.y + 0.5f, 1.5f);
    EXPECT_FLOAT_EQ(screen.z, 5.0f);
    const Ray ray = fixture.camera->ScreenPointToRay(Vec2(screen));
    // The ray is followed for the distance between its origin and the cube's centre. It ends at
    // the centre only if its direction is right as well as its origin.
    EXPECT_NEAR(Distance(ray.At(Distance(ray.origin, {1.5f, 0.0f, 5.0f})), Vec3(1.5f, 0.0f, 5.0f)), 0.0f, 1e-3f);
}

TEST(Renderer, ValuesComeFromTheBlockThenTheMaterialThenTheGlobals) {
    RenderFixture fixture;
    const MaterialPtr material = Material::Create("Rubblefield/Unlit");
    SceneObject& cube = fixture.AddCube({0.0f, 0.0f, 3.0f}, material);
    // The material has no colour of its own yet, so the global one shows through. Each later step
    // sets the next stronger source and leaves the weaker ones in place, which proves that it
    // overrides them rather than replacing them.
    Shader::SetGlobalColor("_Color", colors::red);
    EXPECT_GT(CountPixels(fixture.Frame(), red), 100);
    material->SetColor("_Color", colors::green);
    EXPECT_GT(CountPixels(fixture.Frame(), green), 100);
    PropertyBlock block;
    block.SetColor("_Color", colors::blue);
    cube.Get<MeshRenderer>()->SetPropertyBlock(block);
    EXPECT_GT(CountPixels(fixture.Frame(), blue), 100);
}

/// Draws of one program pass it only what changed: two materials of one shader still show their own colours, and each
/// further cube costs its own matrices alone.
TEST(Renderer, AProgramIsSentOnlyTheValuesItDoesNotHold) {
    RenderFixture fixture;
    const MaterialPtr redMaterial = RenderFixture::Unlit(colors::red),
                      greenMaterial = RenderFixture::Unlit(colors::green);
    // The materials alternate red, green, red in the order of creation. If a value were wrongly
    // taken as already sent, a cube would show its neighbour's colour.
    fixture.AddCube({-1.2f, 0.0f, 5.0f}, redMaterial, 0.8f);
    fixture.AddCube({1.2f, 0.0f, 5.0f}, greenMaterial, 0.8f);
    fixture.AddCube({0.0f, 0.0f, 5.0f}, redMaterial, 0.8f);
    const Picture image = fixture.Frame();
    EXPECT_GT(CountPixels(image, red), 100);
    EXPECT_GT(CountPixels(image, green), 50);
    EXPECT_GT(Centroid(image, green).x, image.size.x * 0.6f) << "the green cube keeps its colour between red ones";

    const auto sentPerFrame = [&] {
        // The first frame takes in whatever newly added cubes cause to be sent once; only the
        // second is measured, so the result is the cost of a settled frame.
        fixture.Frame();
        const uint64_t before = Graphics::Stats().uniformsSent;
        fixture.Frame();
        return Graphics::Stats().uniformsSent - before;
    };
    const uint64_t three = sentPerFrame();
    for (int i = 0; i < 3; ++i) fixture.AddCube({float(i) - 1.0f, 1.0f, 6.0f}, redMaterial, 0.5f);
    // The three new cubes share a material that is already in use, so they may add at most 3 × 2 =
    // 6 values to the earlier figure. Sending the colour again for each of them would exceed that.
    EXPECT_LE(sentPerFrame(), three + 3 * 2) << "a cube of a material already drawn sends its two matrices";
}

TEST(Renderer, ASteadyFrameMakesNothingAndOffscreenObjectsCostNoDraw) {
    RenderFixture fixture;
    Lighting::Scene().sun = nullptr;
    SceneObject::Create("Sun").Add<Light>();
    for (int i = 0; i < 4; ++i) fixture.AddCube({float(i) - 1.5f, 0.0f, 6.0f}, RenderFixture::Unlit(colors::red), 0.5f);
    // Shaders, textures and buffers are made in the first frames. These steps get that over with,
    // so that anything made in the next one is made needlessly.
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
        // The camera looks along +z, so cubes at z = -500 are far behind it. Each has a material
        // of its own, so no sharing can hide a draw that should not happen.
        behind.push_back(
            fixture.AddCube({float(i), 0.0f, -500.0f}, RenderFixture::Unlit(colors::red)).Get<MeshRenderer>());
    }
    // The new cubes get two frames to settle before the measured one, as the first four got three.
    fixture.world.Step(2);
    const uint64_t drawsBefore = Graphics::Stats().drawCalls;
    fixture.world.Step();
    EXPECT_EQ(Graphics::Stats().drawCalls - drawsBefore, drawsPerFrame);
    EXPECT_FALSE(behind.front()->IsVisible());
    // The name Cube belongs to all 54 cubes, so this relies on Find returning one of the first
    // four, which are in view.
    EXPECT_TRUE(SceneObject::Find("Cube")->Get<MeshRenderer>()->IsVisible());
}

TEST(Renderer, AMeshDrawnOnceMayDieOnAWorker) {
    RenderFixture fixture;
    // A copy, because the test has to give up its own reference to the mesh, which it could not do
    // for the cube that other objects use.
    auto mesh = std::make_shared<Mesh>(*UnitCube());
    SceneObject& cube = fixture.AddCube({0.0f, 0.0f, 3.0f}, RenderFixture::Unlit(colors::red));
    cube.Get<MeshFilter>()->mesh = mesh;
    EXPECT_GT(CountPixels(fixture.Frame(), red), 100);
    // The renderer's side lets go first, so that the reset on the worker can be the one that
    // destroys the mesh. It has been drawn by then, so whatever was made for drawing it has to be
    // released from a thread that does not render.
    cube.Get<MeshFilter>()->mesh = nullptr;
    // Joining ends the mesh's life before the next frame starts, so that frame has to cope with a
    // mesh that is already gone. The lambda is mutable because it resets the pointer it captured.
    std::thread([dying = std::move(mesh)]() mutable { dying.reset(); }).join();
    const Picture after = fixture.Frame();
    EXPECT_EQ(CountPixels(after, red), 0);
}

TEST(Renderer, OffscreenFramesAreCulledButNotDrawnUnlessAskedFor) {
    RenderFixture fixture;
    Renderer& cube = *fixture.AddCube({0.0f, 0.0f, 4.0f}, RenderFixture::Unlit(colors::red)).Get<MeshRenderer>();
    // Undoes what the fixture's constructor switched on. Culling must still run in the steps that
    // follow, as game code can ask whether a renderer is visible, while the draw count stands
    // still.
    Video::SetRasteriseAlways(false);
    const uint64_t draws = Graphics::Stats().drawCalls;
    fixture.world.Step(3);
    EXPECT_EQ(Graphics::Stats().drawCalls, draws);
    EXPECT_TRUE(cube.IsVisible());
    // The request covers a single frame, and the step right after it uses it up.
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
    // The higher number wins: 20 beats 5, so the main camera takes over this object's position and
    // field of view. Once the object is inactive, the camera with priority 5 is the best that is
    // left.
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
    // The camera looks down at 60 degrees from a height of 4, so the middle of its view meets the
    // ground at about z = -2 + 4 / tan 60° = 0.3, close to where the shadow will fall.
    fixture.camera->Owner().SetPose({0.0f, 4.0f, -2.0f}, Euler(60.0f, 0.0f, 0.0f));
    fixture.camera->background = colors::blue;
    SceneObject& sun = SceneObject::Create("Sun");
    sun.SetRotation(Euler(90.0f, 0.0f, 0.0f));  // Straight down.
    Light& light = sun.Add<Light>();
    light.intensity = 1.0f;
    // With no ambient light, ground that the sun does not reach comes out fully black. The
    // background is blue, so black pixels can only be shadow.
    Lighting::Scene().ambientSky = Lighting::Scene().ambientEquator = Lighting::Scene().ambientGround = colors::black;
    MaterialPtr lit = Material::Create("Rubblefield/Lit");
    lit->SetColor("_Color", colors::white);
    // The cube is centred at y = -0.5 and stays 1 high when stretched, so its top is the plane y =
    // 0.
    SceneObject& ground = fixture.AddCube({0.0f, -0.5f, 1.0f}, lit);
    ground.SetLocalScale({10.0f, 1.0f, 10.0f});
    // This is the control picture: it shows that the ground does not darken itself, so the black
    // pixels counted later come from the blocker.
    const Picture withoutBlocker = fixture.Frame();
    fixture.AddCube({0.0f, 1.0f, 1.0f}, RenderFixture::Unlit(colors::red), 0.8f);
    const Picture withBlocker = fixture.Frame();
    const Color32 shadowed{0, 0, 0, 255};
    EXPECT_LT(CountPixels(withoutBlocker, shadowed, 10), 5);
    EXPECT_GT(CountPixels(withBlocker, shadowed, 10), 15);
}

/// Every way of reading the map darkens the same ground: several cascades or one, filtered or not. An unfiltered
/// map with one cascade reads its four taps in one, and only then.
TEST(Renderer, EachKindOfShadowMapShadowsTheGroundAlike) {
    struct Case {
        int cascades;
        bool soft;
        bool gathered;
    };
    // Each case has a fixture of its own, built and destroyed within the loop. Only the first
    // combines one cascade with unfiltered shadows, and so only it expects the gathered read.
    for (const Case& each : {Case{1, false, true}, Case{1, true, false}, Case{2, false, false}, Case{2, true, false}}) {
        SCOPED_TRACE(testing::Message() << each.cascades << " cascades, soft " << each.soft);
        RenderFixture fixture;
        Lighting::Pipeline().shadowCascades = each.cascades;
        Lighting::Pipeline().softShadows = each.soft;
        fixture.camera->Owner().SetPose({0.0f, 4.0f, -2.0f}, Euler(60.0f, 0.0f, 0.0f));
        fixture.camera->background = colors::blue;
        SceneObject& sun = SceneObject::Create("Sun");
        sun.SetRotation(Euler(90.0f, 0.0f, 0.0f));
        sun.Add<Light>().intensity = 1.0f;
        Lighting::Scene().ambientSky = Lighting::Scene().ambientEquator = Lighting::Scene().ambientGround =
            colors::black;
        MaterialPtr lit = Material::Create("Rubblefield/Lit");
        lit->SetColor("_Color", colors::white);
        fixture.AddCube({0.0f, -0.5f, 1.0f}, lit).SetLocalScale({10.0f, 1.0f, 10.0f});
        fixture.AddCube({0.0f, 1.0f, 1.0f}, RenderFixture::Unlit(colors::red), 0.8f);
        const Picture picture = fixture.Frame();
        EXPECT_EQ(Shader::IsKeywordEnabled("_HARD_SUN_SHADOWS"), !each.soft);
        // The keyword for one cascade may also be on with soft shadows, as in the second case. It
        // stands for the gathered read only together with hard ones, so both are tested.
        EXPECT_EQ(Shader::IsKeywordEnabled("_ONE_SUN_CASCADE") && !each.soft, each.gathered);
        const Color32 shadowed{0, 0, 0, 255}, white{255, 255, 255, 255};
        EXPECT_GT(CountPixels(picture, shadowed, 10), 15);
        EXPECT_GT(CountPixels(picture, white, 40), 200) << "the ground about the shadow is lit";
    }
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
    // Returns the triangles drawn into the shadow map in one new frame. The scene and the sun must
    // be as wanted before the call, since the frame is drawn inside it.
    const auto shadowTriangles = [&] {
        const uint64_t before = Graphics::Stats().shadowTriangles;
        fixture.Frame();
        return Graphics::Stats().shadowTriangles - before;
    };

    // Down and forward: the shadow of a cube above and behind the camera lands ahead of it, in view.
    sun.SetRotation(Euler(45.0f, 0.0f, 0.0f));
    // At 45 degrees a shadow moves as far forward as it falls, so from y = 6 and z = -5 it reaches
    // the ground at z = 1, in front of the camera.
    SceneObject& above = fixture.AddCube({0.0f, 6.0f, -5.0f}, RenderFixture::Unlit(colors::red), 0.8f);
    const Picture shadow = fixture.Frame();
    EXPECT_EQ(CountPixels(shadow, red, 10), 0) << "the caster itself is out of view";
    EXPECT_GT(CountPixels(shadow, shadowed, 10), 15);
    // The caster is switched off so that the count that follows holds the ground alone.
    above.SetActive(false);

    // Down and backward: the shadow of a cube behind the camera falls further behind, where nothing sees it.
    sun.SetRotation(Euler(45.0f, 180.0f, 0.0f));
    const uint64_t ground = shadowTriangles();
    // The light now runs towards -z, so from a height of 1 the shadow lands at z = -5, behind the
    // camera and beyond the ground's edge at z = -4.
    fixture.AddCube({0.0f, 1.0f, -4.0f}, RenderFixture::Unlit(colors::red), 0.8f);
    EXPECT_EQ(shadowTriangles(), ground);
    fixture.AddCube({0.0f, 1.0f, 3.0f}, RenderFixture::Unlit(colors::red), 0.8f);
    EXPECT_GT(shadowTriangles(), ground) << "a cube in view casts";

    // A low sun from behind: the shadow of a cube far behind the camera sinks below the ground, the lowest thing
    // in view, before it comes into view.
    sun.SetRotation(Euler(10.0f, 0.0f, 0.0f));
    // Turning the sun can change what the earlier cubes cast, so a new baseline is needed before
    // the far cube is added.
    const uint64_t withoutFar = shadowTriangles();
    SceneObject& far = fixture.AddCube({0.0f, 1.0f, -30.0f}, RenderFixture::Unlit(colors::red), 0.8f);
    EXPECT_EQ(shadowTriangles(), withoutFar);
    // At 10 degrees a shadow travels about 5.7 for each unit it falls. From z = -30 it passes the
    // ground's underside, y = -1, near z = -19, well short of the edge at z = -4. From z = -12 it
    // would get there near z = -0.7, so it meets the slab on the way.
    far.SetPosition({0.0f, 1.0f, -12.0f});
    EXPECT_GT(shadowTriangles(), withoutFar) << "nearer, its shadow reaches the ground in view";
}

/// Three unit cubes climbing along +y and +z, wound as the unit cube, so that each way of facing has several planes.
MeshPtr Stairs() {
    std::vector<StandardVertex> vertices;
    std::vector<uint32_t> indices;
    const Mesh& cube = *UnitCube();
    for (int step = 0; step < 3; ++step) {
        // A cube's indices count from its own first vertex, so they are shifted by the number of
        // vertices that are already there.
        const auto first = uint32_t(vertices.size());
        for (StandardVertex vertex : cube.Vertices<StandardVertex>()) {
            vertex.position += Vec3(0.0f, float(step), float(step));
            vertices.push_back(vertex);
        }
        for (const uint32_t index : cube.Indices()) indices.push_back(first + index);
    }
    // A sloping triangle, which faces no axis.
    const auto first = uint32_t(vertices.size());
    vertices.push_back({{-0.5f, 0.0f, -1.0f}});
    vertices.push_back({{0.0f, 1.0f, -1.5f}});
    vertices.push_back({{0.5f, 0.0f, -1.0f}});
    // The corners are ordered so that the normal points along (0, -0.5, -1), down and towards -z.
    // The triangle's indices follow the cubes' 3 × 36 = 108, which the tests below rely on.
    indices.insert(indices.end(), {first, first + 1, first + 2});
    auto mesh = std::make_shared<Mesh>();
    mesh->Set(std::move(vertices), std::move(indices));
    return mesh;
}

/// A mesh renderer draws the parts of its mesh that are in view, as the whole mesh draws them, and no other.
TEST(Renderer, AMeshDrawsOnlyItsPartsInView) {
    RenderFixture fixture;
    fixture.camera->Owner().SetPose({0.0f, 1.0f, -6.0f}, Quat());
    SceneObject& stairs = fixture.AddCube({0.0f, 0.0f, 0.0f}, RenderFixture::Unlit(colors::red));
    const auto whole = std::make_shared<Mesh>(*Stairs());
    stairs.Get<MeshFilter>()->mesh = whole;
    // Draws a frame and also reports how many triangles it took, so that picture and cost come
    // from the same frame.
    const auto frame = [&](uint64_t& triangles) {
        const uint64_t before = Graphics::Stats().triangles;
        Picture picture = fixture.Frame();
        triangles = Graphics::Stats().triangles - before;
        return picture;
    };
    uint64_t all = 0, parted = 0;
    const Picture expected = frame(all);
    // Each step a part, and the sloping triangle one of its own, placed where the bounds say.
    const auto parts = [&](const Vec3& slopeAt) {
        // The parts cover the index list without a gap or an overlap: they start at 0, 36 and 72
        // with 36 indices each, then at 108 with the last 3.
        std::vector<MeshPart> list;
        for (uint32_t step = 0; step < 3; ++step)
            list.push_back({Bounds::FromCenter(Vec3(0.0f, float(step), float(step)), Vec3(1.0f)), step * 36, 36});
        list.push_back({Bounds::FromCenter(slopeAt, Vec3(1.0f)), 108, 3});
        auto mesh = std::make_shared<Mesh>(*whole);
        mesh->SetParts(std::move(list));
        return mesh;
    };
    stairs.Get<MeshFilter>()->mesh = parts({0.0f, 0.5f, -1.25f});
    EXPECT_EQ(frame(parted).pixels, expected.pixels);
    EXPECT_EQ(parted, all);
    // Only the bounds move, to y = 40; the vertices stay in view. The triangle therefore
    // disappears because of what its part claims, which shows that culling goes by the bounds
    // given to SetParts. Three indices are one triangle, hence the count of one less.
    stairs.Get<MeshFilter>()->mesh = parts({0.0f, 40.0f, -1.25f});
    frame(parted);
    EXPECT_EQ(parted, all - 1) << "a part out of view is not drawn";
}

TEST(Mesh, GroupingByFacingKeepsTheBuiltOrderAndRunsEachWayOnItsOwn) {
    const MeshPtr built = Stairs();
    Mesh grouped = *built;
    grouped.GroupByFacing();
    EXPECT_TRUE(std::ranges::equal(grouped.Indices(), built->Indices())) << "colliders and ray hits number by these";
    // Six runs face along the axes, and the seventh holds whatever faces none of them.
    ASSERT_EQ(grouped.FacingRuns().size(), 7u);
    const std::span<const uint32_t> drawn = grouped.DrawnIndices();
    ASSERT_EQ(drawn.size(), built->Indices().size());
    // Each axis run holds the three cubes' faces of its side, and begins where the one before it ends.
    const struct {
        Vec3 normal;
        // The least distance of the run's planes along its normal. The faces pointing down lie at
        // y = -0.5, 0.5 and 1.5, which is 0.5, -0.5 and -1.5 along -y, so the least is -1.5. An
        // eye no further along the normal than this is behind every plane of the run.
        float leastOffset;
    } runs[] = {{axis::right, 0.5f}, {axis::up, 0.5f},    {axis::forward, 0.5f},
                {axis::left, 0.5f},  {axis::down, -1.5f}, {axis::back, -1.5f}};
    uint32_t next = 0;
    for (size_t i = 0; i < std::size(runs); ++i) {
        const FacingRun& run = grouped.FacingRuns()[i];
        SCOPED_TRACE(i);
        EXPECT_EQ(run.normal, runs[i].normal);
        EXPECT_FLOAT_EQ(run.leastOffset, runs[i].leastOffset);
        EXPECT_EQ(run.firstIndex, next);
        // Three cubes give two triangles each to a side: 3 × 2 × 3 = 18 indices.
        EXPECT_EQ(run.indexCount, 18u);
        for (uint32_t at = run.firstIndex; at < run.firstIndex + run.indexCount; at += 3) {
            const Vec3 a = grouped.Position(drawn[at]), b = grouped.Position(drawn[at + 1]),
                       c = grouped.Position(drawn[at + 2]);
            // The cross product of two edges points out of the triangle's front, so a positive
            // product shows that the triangle belongs in this run and kept its winding.
            EXPECT_GT(Dot(Cross(b - a, c - a), run.normal), 0.0f);
        }
        next = run.firstIndex + run.indexCount;
    }
    EXPECT_EQ(grouped.FacingRuns()[6].indexCount, 3u) << "the sloping triangle is drawn from every side";
    std::vector<std::array<uint32_t, 3>> builtTriangles, drawnTriangles;
    for (size_t at = 0; at < drawn.size(); at += 3) {
        builtTriangles.push_back({built->Indices()[at], built->Indices()[at + 1], built->Indices()[at + 2]});
        drawnTriangles.push_back({drawn[at], drawn[at + 1], drawn[at + 2]});
    }
    // Sorting changes the order of the triangles but not of the corners within one, so a triangle
    // that is lost, doubled or wound the other way makes the lists differ.
    std::ranges::sort(builtTriangles);
    std::ranges::sort(drawnTriangles);
    EXPECT_EQ(drawnTriangles, builtTriangles) << "every triangle is drawn once, wound as built";

    grouped.Set(
        std::vector<StandardVertex>(built->Vertices<StandardVertex>().begin(), built->Vertices<StandardVertex>().end()),
        std::vector<uint32_t>(built->Indices().begin(), built->Indices().end()));
    EXPECT_TRUE(grouped.FacingRuns().empty()) << "new content is drawn as built until grouped again";
}

/// The stairs grouped by facing draw what they draw in their built order, lit by a sun that casts their shadow,
/// seen from every side, from inside their slabs, turned and mirrored; and from outside they draw fewer triangles.
TEST(Renderer, RunsThatFaceAwayAreLeftOutWithoutChangingThePicture) {
    RenderFixture fixture({160, 120});
    fixture.camera->background = colors::blue;
    SceneObject& sun = SceneObject::Create("Sun");
    sun.SetRotation(Euler(50.0f, 30.0f, 0.0f));
    sun.Add<Light>().intensity = 1.0f;
    MaterialPtr lit = Material::Create("Rubblefield/Lit");
    lit->SetColor("_Color", colors::white);
    fixture.AddCube({0.0f, -1.0f, 0.0f}, lit).SetLocalScale({20.0f, 1.0f, 20.0f});
    SceneObject& stairs = fixture.AddCube({0.0f, 0.0f, 0.0f}, Material::Create("Rubblefield/VoxelPalette"));
    const MeshPtr built = Stairs();
    const auto grouped = std::make_shared<Mesh>(*built);
    grouped->GroupByFacing();

    const struct {
        const char* name;
        Vec3 eye;
        Vec3 scale;
        float yaw;
        // Whether leaving out runs must save triangles. In the case between the planes, the eye at
        // x = 0 is behind both the left and the right faces, which lie 0.5 out, so those two runs
        // can go although the eye is within the stairs' height.
        bool fewer;
    } cases[] = {{"in front", {0.3f, 1.5f, -7.0f}, Vec3(1.0f), 0.0f, true},
                 {"above, to the left", {-4.0f, 6.0f, -3.0f}, Vec3(1.0f), 0.0f, true},
                 {"behind, below a step", {0.8f, 0.2f, 8.0f}, Vec3(1.0f), 0.0f, true},
                 {"between the steps' planes", {0.0f, 2.0f, 0.0f}, Vec3(1.0f), 0.0f, true},
                 {"turned and stretched", {2.0f, 3.0f, -6.0f}, Vec3(1.0f, 1.5f, 0.5f), 35.0f, true},
                 {"mirrored", {2.0f, 3.0f, -6.0f}, Vec3(-1.0f, 1.0f, 1.0f), 0.0f, false}};
    for (const auto& [name, eye, scale, yaw, fewer] : cases) {
        SCOPED_TRACE(name);
        stairs.SetRotation(Euler(0.0f, yaw, 0.0f));
        stairs.SetLocalScale(scale);
        // Every eye looks at (0, 1, 1), the centre of the middle step before the stairs are turned
        // or scaled.
        fixture.camera->Owner().SetPose(eye, LookRotation(Vec3(0.0f, 1.0f, 1.0f) - eye));
        const auto draw = [&](const MeshPtr& mesh, uint64_t& triangles) {
            // Both meshes are drawn by the same object, so nothing but the order and choice of
            // triangles can make the pictures differ.
            stairs.Get<MeshFilter>()->mesh = mesh;
            const uint64_t before = Graphics::Stats().triangles;
            Picture picture = fixture.Frame();
            triangles = Graphics::Stats().triangles - before;
            return picture;
        };
        uint64_t asBuilt = 0, asGrouped = 0, none = 0;
        const Picture expected = draw(built, asBuilt);
        const Picture picture = draw(grouped, asGrouped);
        const auto differing = [](const Picture& a, const Picture& b) {
            return std::ranges::count_if(std::views::iota(size_t(0), a.pixels.size()),
                                         [&](size_t i) { return a.pixels[i] != b.pixels[i]; });
        };
        // Without a mesh the stairs vanish. If that changed little, the exact comparison below
        // would pass without proving anything.
        EXPECT_GT(differing(draw(nullptr, none), expected), 100) << "the stairs are in view";
        EXPECT_EQ(differing(picture, expected), 0);
        if (fewer) {
            EXPECT_LT(asGrouped, asBuilt);
        } else {
            // Mirroring turns the winding round, and here every run is expected to be drawn.
            EXPECT_EQ(asGrouped, asBuilt);
        }
    }
}

}  // namespace
}  // namespace rf
