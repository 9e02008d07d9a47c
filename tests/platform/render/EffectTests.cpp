/*
 * Exercises visual effects both by counting pixels of rendered frames and by reading state back
 * from the objects: fades, particles, trails, ribbons, decals, compute culling with an indirect
 * draw, and screenshots. The picture tests compare counts across frames or hold them against loose
 * bounds, which keeps them from depending on exact rasterisation. Where time matters, the test
 * world is stepped by hand, and the chosen durations decide what must still be alive.
 */
#include <gtest/gtest.h>

#include "RenderFixture.h"
#include "platform/core/Time.h"
#include "platform/render/Decal.h"
#include "platform/render/Graphics.h"
#include "platform/render/Lighting.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/Video.h"
#include "platform/scene/SceneObject.h"

namespace rf {
namespace {

constexpr Color32 red{255, 0, 0, 255};

MaterialPtr Voxels() {
    return Material::Create("Rubblefield/VoxelLit");
}

/// A cube of the voxel vertex layout in pure red, of material type 0.
MeshPtr RedVoxelCube() {
    // A vertex of 44 bytes without padding: two vectors of 12, a colour of 4, two uvs of 8. The
    // offsets in the layout follow that order, so a field moved or added here needs its offset and
    // the stride changed too.
    struct Vertex {
        Vec3 pos, nrm;
        Color32 color;
        Vec2 uv, uv1;
        static const VertexLayout& Layout() {
            static const VertexLayout layout{{{VertexAttribute::Position, VertexFormat::Float32, 3, 0},
                                              {VertexAttribute::Normal, VertexFormat::Float32, 3, 12},
                                              {VertexAttribute::Color, VertexFormat::UNorm8, 4, 24},
                                              {VertexAttribute::Uv0, VertexFormat::Float32, 2, 28},
                                              {VertexAttribute::Uv1, VertexFormat::Float32, 2, 36}},
                                             44};
            return layout;
        }
    };
    static_assert(sizeof(Vertex) == 44);
    std::vector<Vertex> vertices;
    for (const StandardVertex& v : UnitCube()->Vertices<StandardVertex>()) {
        // The first uv component, 0.5 / 256, is the middle of the first of 256 equal steps, so
        // rounding cannot slip into a neighbouring one.
        vertices.push_back({v.position, v.normal, {255, 0, 0, 0}, {0.5f / 256.0f, 0.5f}, {}});
    }
    auto mesh = std::make_shared<Mesh>();
    mesh->Set(std::move(vertices), std::vector<uint32_t>(UnitCube()->Indices().begin(), UnitCube()->Indices().end()));
    return mesh;
}

TEST(Effects, APieceInMidFadeIsPartlyDissolvedWhileOthersStayWhole) {
    RenderFixture fixture;
    Lighting::Scene().ambientSky = Lighting::Scene().ambientEquator = Lighting::Scene().ambientGround = colors::white;
    SceneObject& piece = fixture.AddCube({0.0f, 0.0f, 3.0f}, Voxels());
    piece.Get<MeshFilter>()->mesh = RedVoxelCube();
    // Enabled before the first count, so that the whole, fading and cleared pictures are all drawn
    // with the keyword on and differ only in the property block.
    Shader::EnableKeyword("_POOL_FADE_ON");
    const int whole = CountPixels(fixture.Frame(), red, 60);
    ASSERT_GT(whole, 200);

    PropertyBlock fade;
    // Begun 0.08 s ago out of 0.16 s, the fade is about half done. The bounds of a fifth and four
    // fifths leave room for the dissolve pattern and for any time the frame adds.
    fade.SetFloat("_PoolFadeStartTime", Time::Now() - 0.08f);
    fade.SetFloat("_PoolFadeDuration", 0.16f);
    fade.SetFloat("_PoolFadeSeed", 0.2734375f);
    piece.Get<MeshRenderer>()->SetPropertyBlock(fade);
    const int halfway = CountPixels(fixture.Frame(), red, 60);
    EXPECT_GT(halfway, whole / 5);
    EXPECT_LT(halfway, whole * 4 / 5);

    fade.SetFloat("_PoolFadeDuration", 0.0f);  // Cleared, as a piece is on its way into the pool.
    piece.Get<MeshRenderer>()->SetPropertyBlock(fade);
    EXPECT_EQ(CountPixels(fixture.Frame(), red, 60), whole);
}

TEST(Effects, ABurstLivesItsLifetimeAndThenTheSystemIsDead) {
    TestWorld world;
    SceneObject& object = SceneObject::Create("Burst");
    ParticleSystem& system = object.AddWith<ParticleSystem>([](ParticleSystem& s) {
        s.main.duration = 0.1f;
        s.main.startLifetime = 0.5f;
        // No steady rate, so the 25 particles of the burst at time zero are all there will be.
        s.emission = {.rateOverTime = 0.0f, .bursts = {{0.0f, 25}}};
    });
    ParticleSystem& child = object.AddChild("Child").AddWith<ParticleSystem>([](ParticleSystem& s) {
        s.main.playOnAwake = false;
        s.main.startLifetime = 1.0f;
    });
    world.Step();
    EXPECT_EQ(system.ParticleCount(), 25);
    child.Emit(3);
    // 0.7 s is past the burst's 0.1 s duration plus 0.5 s lifetime but short of the child's 1 s
    // lifetime, which separates the answers with and without children.
    world.Run(0.7s);
    EXPECT_EQ(system.ParticleCount(), 0);
    EXPECT_FALSE(system.IsAlive(false));
    EXPECT_TRUE(system.IsAlive(true)) << "the child's particles still live";
    system.Clear(true);
    EXPECT_FALSE(system.IsAlive(true));
    system.Play(true);
    EXPECT_TRUE(child.IsPlaying());
}

TEST(Effects, ATrailFollowsItsObjectAndForgetsOldPoints) {
    TestWorld world;
    SceneObject& mover = SceneObject::Create("Mover");
    TrailRenderer& trail = mover.Add<TrailRenderer>();
    trail.time = 0.25f;
    // At 60 steps a second, 0.25 s keeps about 15 points. Spaced 0.2 apart they span about 2.8,
    // which is why the bounds are held against 2.5 although the object travelled 5.8.
    for (int i = 0; i < 30; ++i) {
        mover.SetPosition({float(i) * 0.2f, 0.0f, 0.0f});
        world.Step();
    }
    EXPECT_NEAR(trail.PositionCount(), 15, 2) << "a quarter of a second at 60 frames";
    EXPECT_GT(trail.WorldBounds().Size().x, 2.5f);
    trail.Clear();
    EXPECT_EQ(trail.PositionCount(), 0);
}

TEST(Effects, RibbonsFaceTheCamera) {
    Mesh mesh;
    const std::vector<Vec3> points{{0, 0, 5}, {1, 0, 5}, {2, 0, 5}};
    // Two vertices per point make 6, and two triangles per segment make 4. The ribbon runs along x
    // before a viewer at the origin, so its width opens along y: the vertices stay at z = 5, and
    // the first pair is 0.5 apart.
    BuildRibbon(
        mesh, points, Vec3(0.0f), [](float) { return 0.5f; }, [](float) { return colors::white; });
    ASSERT_EQ(mesh.VertexCount(), 6u);
    ASSERT_EQ(mesh.TriangleCount(), 4u);
    for (size_t i = 0; i < mesh.VertexCount(); ++i) EXPECT_NEAR(mesh.Position(i).z, 5.0f, 0.05f);
    EXPECT_NEAR(Distance(mesh.Position(0), mesh.Position(1)), 0.5f, 1e-4f);
}

TEST(Effects, ADecalDarkensTheSurfaceInsideItsBoxOnly) {
    RenderFixture fixture;
    SceneObject& wall = fixture.AddCube({0.0f, 0.0f, 4.0f}, RenderFixture::Unlit(colors::white));
    wall.SetLocalScale({6.0f, 6.0f, 1.0f});
    const int before = CountPixels(fixture.Frame(), {255, 255, 255, 255}, 20);
    MaterialPtr black = Material::Create("Rubblefield/Decal");
    black->SetColor("_Color", colors::black);
    Lighting::Scene().ambientSky = Lighting::Scene().ambientEquator = colors::white;
    SceneObject& decal = SceneObject::Create("Decal");
    // The wall is one deep around z = 4, so its near face is at 3.5, the middle of the decal box.
    // With a depth of 0.4 the box reaches 0.2 to either side and takes in that face.
    decal.SetPose({0.0f, 0.0f, 3.5f}, LookRotation(axis::back));
    DecalProjector& projector = decal.Add<DecalProjector>();
    projector.size = {1.0f, 1.0f, 0.4f};
    projector.SetMaterial(black);
    const Picture image = fixture.Frame();
    const int dark = CountPixels(image, {0, 0, 0, 255}, 20);
    EXPECT_GT(dark, 50);
    EXPECT_LT(dark, before / 2);
    const Vec2 centre = Centroid(image, {0, 0, 0, 255}, 20);
    EXPECT_NEAR(centre.x, image.size.x / 2.0f, 3.0f);
}

TEST(Effects, ComputeCullsInstancesForOneIndirectDraw) {
    RenderFixture fixture;
    const auto cull = ComputeShader::Find("Hidden/Rubblefield/CullSpheres");
    ASSERT_TRUE(cull);
    const int kernel = cull->FindKernel("CullSpheres");
    ASSERT_EQ(kernel, 0);
    std::vector<Vec4> spheres;
    // A grid of ten by ten: the first 60 lie ahead at z = 6, the other 40 behind at z = -6, so
    // culling has to keep exactly 60.
    for (int i = 0; i < 100; ++i)
        spheres.emplace_back(float(i % 10) - 4.5f, float(i / 10) * 0.2f - 1.0f, i < 60 ? 6.0f : -6.0f, 0.3f);
    auto source = std::make_shared<GraphicsBuffer>(GraphicsBuffer::Kind::Structured, 100, 16);
    source->SetData(std::span<const Vec4>(spheres));
    auto visible = std::make_shared<GraphicsBuffer>(GraphicsBuffer::Kind::Append, 100, 16);
    visible->SetCounterValue(0);
    cull->SetBuffer(kernel, "_SourceInstances", source);
    cull->SetBuffer(kernel, "_VisibleInstances", visible);
    cull->SetInt("_InstanceCount", 100);
    const auto planes = fixture.camera->FrustumPlanes();
    for (int i = 0; i < 6; ++i) cull->SetVector("_Plane" + std::to_string(i), planes[size_t(i)]);
    cull->Dispatch(kernel, 2);
    EXPECT_EQ(visible->CounterValue(), 60u);

    auto arguments = std::make_shared<GraphicsBuffer>(GraphicsBuffer::Kind::IndirectArguments, 1, 20);
    // Index count, instance count, first index, base vertex and first instance: five words, 20
    // bytes. CopyCount writes the number of visible spheres at byte 4, over the zero instance
    // count.
    const std::array<uint32_t, 5> initial{uint32_t(UnitCube()->Indices().size()), 0, 0, 0, 0};
    arguments->SetData(std::span<const uint32_t>(initial));
    GraphicsBuffer::CopyCount(*visible, *arguments, 4);
    uint32_t instances = 0;
    std::memcpy(&instances, arguments->GetData().data() + 4, 4);
    EXPECT_EQ(instances, 60u);

    PropertyBlock block;
    block.SetBuffer("_Instances", visible);
    MaterialPtr material = Material::Create("Rubblefield/Instanced");
    material->SetColor("_Color", colors::white);
    const Graphics::Statistics before = Graphics::Stats();
    Graphics::DrawMeshInstancedIndirect(UnitCube(), material, {Vec3(-100.0f), Vec3(100.0f)}, arguments, 0, &block);
    const Picture image = fixture.Frame();
    EXPECT_EQ(Graphics::Stats().drawCalls - before.drawCalls, 2u) << "the cubes, and the picture onto the screen";
    // The dispatch and the copy made the arguments visible: a barrier at the draw would finish the pass so far.
    EXPECT_EQ(Graphics::Stats().barriers - before.barriers, 0u);
    EXPECT_GT(image.size.x * image.size.y - CountPixels(image, {0, 0, 0, 255}, 5), 200);
}

TEST(Effects, ScreenshotsArePngFilesOfThePicture) {
    RenderFixture fixture({64, 48});
    fixture.AddCube({0.0f, 0.0f, 3.0f}, RenderFixture::Unlit(colors::red));
    const std::filesystem::path file = "shot.png";
    TemporaryFolder folder;
    // After the request one step must be enough to write the file and log it once.
    Screenshot::Request(folder.Path() / file);
    fixture.world.Step();
    EXPECT_EQ(fixture.world.log.Take("[Screenshot]"), 1);
    const Picture image = Picture::LoadPng(folder.Path() / file);
    EXPECT_EQ(image.size, Int2(64, 48));
    EXPECT_GT(CountPixels(image, red), 100);
}

}  // namespace
}  // namespace rf
