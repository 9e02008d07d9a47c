#include <gtest/gtest.h>

#include <map>
#include <ranges>
#include <set>

#include "RenderFixture.h"
#include "platform/physics/Physics.h"
#include "platform/render/Graphics.h"
#include "platform/render/Lighting.h"
#include "platform/render/Terrain.h"
#include "platform/scene/SceneObject.h"

namespace rf {
namespace {

/// Heights of `resolution` samples a side over `size`, each given by `height(x, z)`.
template <class Height>
std::shared_ptr<TerrainData> HeightField(int resolution, Vec3 size, Height height) {
    auto data = std::make_shared<TerrainData>();
    data->resolution = resolution;
    data->size = size;
    for (int z = 0; z < resolution; ++z) {
        for (int x = 0; x < resolution; ++x) data->heights.push_back(height(x, z));
    }
    return data;
}

/// A terrain of 20 × 20 m at (-10, 1, 0) whose height rises 0.25 m a metre along x, with a bump in the middle.
Terrain& AddSlope() {
    constexpr int resolution = 21;
    const auto data = HeightField(resolution, Vec3{20.0f, 10.0f, 20.0f},
                                  [](int x, int z) { return x * 0.25f / 10.0f + (x == 10 && z == 10 ? 0.1f : 0.0f); });
    SceneObject& object = SceneObject::Create("Terrain");
    object.SetPosition({-10.0f, 1.0f, 0.0f});
    object.Add<TerrainCollider>();
    Terrain& terrain = object.Add<Terrain>();
    terrain.SetData(data);
    return terrain;
}

TEST(Terrain, WhatIsDrawnIsWhatOneStandsOn) {
    TestWorld world;
    Terrain& terrain = AddSlope();
    ASSERT_EQ(terrain.Owner().Get<TerrainCollider>()->Data(), terrain.Data()) << "the collider shares the heights";
    for (const Vec2& xz : {Vec2(-8.3f, 3.1f), Vec2(0.4f, 10.2f), Vec2(-0.6f, 9.7f), Vec2(9.9f, 19.9f)}) {
        SCOPED_TRACE(testing::Message() << xz.x << ", " << xz.y);
        const auto hit = Physics::Raycast({{xz.x, 50.0f, xz.y}, axis::down}, 100.0f);
        ASSERT_TRUE(hit);
        EXPECT_NEAR(hit->point.y, 1.0f + terrain.SampleHeight({xz.x, 0.0f, xz.y}), 1e-3f);
    }
    Mat4 localToWorld(1.0f);
    const Mesh& mesh = *terrain.PrepareMesh({}, localToWorld);
    EXPECT_EQ(Vec3(localToWorld[3]), Vec3(-10.0f, 1.0f, 0.0f));
    EXPECT_EQ(mesh.VertexCount(), 21u * 21u);
    uint32_t drawn = 0;
    for (const MeshPart& part : terrain.Parts()) drawn += part.indexCount;
    EXPECT_EQ(drawn, 6u * 20u * 20u) << "every cell, seen from close by";
    EXPECT_NEAR(terrain.WorldBounds().max.y, 1.0f + 5.0f, 1e-4f) << "the east edge is highest";
}

TEST(Terrain, ItsPartsDrawEveryTriangleOnceWithinTheirBounds) {
    TestWorld world;
    // 69 cells a side: two whole parts and a narrow one along each axis.
    constexpr int resolution = 70;
    const auto data = HeightField(resolution, Vec3{69.0f, 8.0f, 69.0f},
                                  [](int x, int z) { return float((x * 7 + z * 3) % 11) / 11.0f; });
    SceneObject& object = SceneObject::Create("Terrain");
    object.SetPosition({5.0f, -2.0f, 3.0f});
    Terrain& terrain = object.Add<Terrain>();
    terrain.SetData(data);
    Mat4 localToWorld(1.0f);
    // Seen from the middle, every part is near enough to be drawn whole, quarter by quarter: four quarters of 16
    // cells and one of 5 along each axis.
    const Mesh& mesh = *terrain.PrepareMesh({.position = {40.0f, 0.0f, 38.0f}}, localToWorld);
    const std::span<const MeshPart> parts = terrain.Parts();
    ASSERT_EQ(parts.size(), 25u);
    uint32_t next = 0;
    const std::span<const uint32_t> indices = mesh.Indices();
    const std::span<const StandardVertex> vertices = mesh.Vertices<StandardVertex>();
    for (const MeshPart& part : parts) {
        EXPECT_EQ(part.firstIndex, next) << "one run after another";
        next += part.indexCount;
        EXPECT_LE(part.bounds.Size().x, float(Terrain::quarterCells)) << "a quarter's bounds hold only the quarter";
        EXPECT_LE(part.bounds.Size().z, float(Terrain::quarterCells));
        for (uint32_t i = part.firstIndex; i < part.firstIndex + part.indexCount; ++i) {
            const Vec3 world = vertices[indices[i]].position + object.Position();
            EXPECT_TRUE(glm::all(glm::greaterThanEqual(world, part.bounds.min - 1e-4f)) &&
                        glm::all(glm::lessThanEqual(world, part.bounds.max + 1e-4f)))
                << "index " << i;
        }
    }
    EXPECT_EQ(next, 69u * 69u * 6u) << "every cell is in a quarter";
    EXPECT_EQ(parts[0].indexCount, uint32_t(Terrain::quarterCells * Terrain::quarterCells * 6));
    EXPECT_EQ(parts[24].indexCount, 5u * 5u * 6u) << "the corner quarter is what is left";

    // From far away the whole parts draw coarser cells, still quarter by quarter; the narrow ones, five cells wide,
    // cannot and stay whole.
    const uint32_t whole = parts[0].indexCount;
    terrain.PrepareMesh({.position = {5000.0f, 0.0f, 0.0f}}, localToWorld);
    ASSERT_EQ(terrain.Parts().size(), 25u);
    EXPECT_LT(terrain.Parts()[0].indexCount, whole / 4);
    EXPECT_EQ(terrain.Parts()[24].indexCount, 5u * 5u * 6u);
}

/// Every edge that the drawn triangles share is walked once each way, and every triangle faces up: the ground has no
/// crack, no T-junction and no flipped face where parts at different levels of detail meet. Parts keep their own
/// vertices, so edges are compared by the grid corner each vertex stands on, and a corner kept by several parts must
/// be the same vertex in each.
TEST(Terrain, PartsAtDifferentDetailMeetWithoutCracks) {
    TestWorld world;
    constexpr int resolution = 129;
    const auto data = HeightField(resolution, Vec3{128.0f, 8.0f, 128.0f},
                                  [](int x, int z) { return float((x * 5 + z * 3) % 7) / 7.0f; });
    Terrain& terrain = SceneObject::Create("Terrain").Add<Terrain>();
    terrain.SetData(data);
    Mat4 localToWorld(1.0f);
    // From one corner the parts span every level: whole beside the camera, coarsest in the far corner.
    const Mesh& mesh = *terrain.PrepareMesh({.position = {0.0f, 0.0f, 0.0f}}, localToWorld);
    const std::span<const uint32_t> indices = mesh.Indices();
    const std::span<const StandardVertex> vertices = mesh.Vertices<StandardVertex>();
    EXPECT_LT(mesh.VertexCount(), size_t(resolution) * resolution * 9 / 8) << "only the parts' edges are repeated";
    std::map<int, uint32_t> firstAtCorner;
    const auto corner = [&](uint32_t vertex) {
        const StandardVertex& v = vertices[vertex];
        const int x = int(std::lround(v.uv.x * float(resolution - 1)));
        const int z = int(std::lround(v.uv.y * float(resolution - 1)));
        const int at = z * resolution + x;
        const auto [first, added] = firstAtCorner.emplace(at, vertex);
        if (!added) {
            const StandardVertex& other = vertices[first->second];
            EXPECT_TRUE(other.position == v.position && other.normal == v.normal && other.uv == v.uv)
                << "the vertices at corner " << x << ", " << z << " differ";
        }
        return at;
    };
    std::set<uint32_t> counts;
    std::map<std::pair<int, int>, int> edges;
    for (const MeshPart& part : terrain.Parts()) {
        counts.insert(part.indexCount);
        for (uint32_t i = part.firstIndex; i < part.firstIndex + part.indexCount; i += 3) {
            const std::array<uint32_t, 3> vertex{indices[i], indices[i + 1], indices[i + 2]};
            const Vec3 a = vertices[vertex[0]].position, b = vertices[vertex[1]].position,
                       c = vertices[vertex[2]].position;
            EXPECT_GT(glm::cross(b - a, c - a).y, 0.0f) << "triangle at " << i;
            const std::array<int, 3> at{corner(vertex[0]), corner(vertex[1]), corner(vertex[2])};
            for (int k = 0; k < 3; ++k) ++edges[{at[size_t(k)], at[size_t((k + 1) % 3)]}];
        }
    }
    EXPECT_EQ(counts.size(), size_t(Terrain::detailLevels)) << "every level is drawn";
    const auto onRim = [&](int at) {
        const int x = at % resolution, z = at / resolution;
        return x == 0 || z == 0 || x == resolution - 1 || z == resolution - 1;
    };
    for (const auto& [edge, count] : edges) {
        EXPECT_EQ(count, 1) << edge.first << " to " << edge.second;
        const bool shared = edges.contains({edge.second, edge.first});
        EXPECT_TRUE(shared || (onRim(edge.first) && onRim(edge.second))) << edge.first << " to " << edge.second;
    }
}

/// A quarter out of view is left out though its part is in view, and the picture is what every run that the terrain
/// chose for that camera draws when nothing is culled. Seen from above the middle, where all four parts meet, the
/// quarters at the rim are left out.
TEST(Terrain, QuartersOutOfViewAreLeftOutWithoutChangingThePicture) {
    RenderFixture fixture({160, 120});
    fixture.camera->background = colors::blue;
    fixture.camera->fieldOfView = 30.0f;
    SceneObject& sun = SceneObject::Create("Sun");
    sun.SetRotation(Euler(50.0f, 30.0f, 0.0f));
    sun.Add<Light>().intensity = 1.0f;
    constexpr int resolution = 65;
    const auto data = HeightField(resolution, Vec3{128.0f, 8.0f, 128.0f},
                                  [](int x, int z) { return 0.5f + 0.5f * std::sin(float(x) * 0.7f + float(z)); });
    SceneObject& ground = SceneObject::Create("Terrain");
    ground.SetPosition({-64.0f, -8.0f, -64.0f});
    Terrain& terrain = ground.Add<Terrain>();
    terrain.SetData(data);
    SceneObject& uncut = SceneObject::Create("Uncut");
    uncut.SetPosition(ground.Position());
    MeshFilter& uncutMesh = uncut.Add<MeshFilter>();
    MeshRenderer& uncutRenderer = uncut.Add<MeshRenderer>();
    uncutRenderer.materials = terrain.materials;
    uncutRenderer.SetPropertyBlock(terrain.Block());

    const struct {
        const char* name;
        Vec3 eye;
        Vec3 target;
        float share;  ///< At most this share of the chosen runs' triangles is drawn.
    } cases[] = {{"above the middle", {0.0f, 36.0f, -4.0f}, {0.0f, -8.0f, 0.0f}, 0.6f},
                 {"over a corner, looking out", {-50.0f, 10.0f, -50.0f}, {-70.0f, -8.0f, -60.0f}, 0.7f},
                 {"low, across it all", {0.0f, 4.0f, -120.0f}, {0.0f, -8.0f, 0.0f}, 1.0f}};
    for (const auto& [name, eye, target, share] : cases) {
        SCOPED_TRACE(name);
        fixture.camera->Owner().SetPose(eye, LookRotation(target - eye));
        terrain.SetEnabled(true);
        uncutRenderer.SetEnabled(false);
        uint64_t before = Graphics::Stats().triangles;
        const Picture culled = fixture.Frame();
        const uint64_t drawn = Graphics::Stats().triangles - before;
        // The runs that this camera's frame chose, drawn whole.
        Mat4 localToWorld(1.0f);
        const Mesh& mesh = *terrain.PrepareMesh({.position = eye}, localToWorld);
        std::vector<uint32_t> indices;
        for (const MeshPart& part : terrain.Parts()) {
            const std::span<const uint32_t> run = mesh.Indices().subspan(part.firstIndex, part.indexCount);
            indices.insert(indices.end(), run.begin(), run.end());
        }
        const std::span<const StandardVertex> vertices = mesh.Vertices<StandardVertex>();
        auto whole = std::make_shared<Mesh>();
        whole->Set(std::vector<StandardVertex>(vertices.begin(), vertices.end()), std::move(indices));
        uncutMesh.mesh = whole;
        terrain.SetEnabled(false);
        uncutRenderer.SetEnabled(true);
        before = Graphics::Stats().triangles;
        const Picture expected = fixture.Frame();
        const uint64_t all = Graphics::Stats().triangles - before;
        uncutRenderer.SetEnabled(false);
        const Picture empty = fixture.Frame();
        const auto differing = [](const Picture& a, const Picture& b) {
            return std::ranges::count_if(std::views::iota(size_t(0), a.pixels.size()),
                                         [&](size_t i) { return a.pixels[i] != b.pixels[i]; });
        };
        EXPECT_GT(differing(empty, expected), std::ssize(expected.pixels) / 4) << "the ground fills much of the view";
        EXPECT_EQ(differing(culled, expected), 0);
        EXPECT_LE(float(drawn), float(all) * share);
    }
}

TEST(Terrain, NormalsFollowTheSlopeToTheEdges) {
    TestWorld world;
    Terrain& terrain = AddSlope();
    const Vec3 slope = Normalized(Vec3(-0.25f, 1.0f, 0.0f));
    for (const Vec2& uv : {Vec2(0.0f, 0.0f), Vec2(0.2f, 0.9f), Vec2(1.0f, 1.0f), Vec2(1.7f, -3.0f)}) {
        SCOPED_TRACE(testing::Message() << uv.x << ", " << uv.y);
        EXPECT_NEAR(Dot(terrain.GetInterpolatedNormal(uv.x, uv.y), slope), 1.0f, 1e-5f);
    }
    EXPECT_LT(terrain.GetInterpolatedNormal(0.475f, 0.5f).x, slope.x) << "the bump leans the normal away";
}

TEST(Terrain, ThePaintOutsideTheMapWeighsNothing) {
    const TerrainAlphamaps paint = TerrainAlphamaps::Filled(4, 3, 2);
    EXPECT_EQ(paint.At(2, 3, 0), 1.0f);
    EXPECT_EQ(paint.At(2, 3, 1), 0.0f);
    for (const auto& [row, column, layer] : {std::tuple{3, 0, 0}, {0, 4, 0}, {0, 0, 2}, {-1, 0, 0}})
        EXPECT_EQ(paint.At(row, column, layer), 0.0f);
}

TEST(Terrain, LayersArePaintedWhereTheirWeightLies) {
    RenderFixture fixture({64, 64});
    fixture.camera->Owner().SetPose({0.0f, 20.0f, 10.0f}, Euler(90.0f, 0.0f, 0.0f));
    Terrain& terrain = AddSlope();
    terrain.SetLayers({{colors::red}, {colors::blue}});
    TerrainAlphamaps paint = TerrainAlphamaps::Filled(8, 8, 2);
    for (int row = 0; row < 8; ++row) {
        for (int column = 4; column < 8; ++column) {
            paint.Set(row, column, 0, 0.0f);
            paint.Set(row, column, 1, 1.0f);
        }
    }
    terrain.SetAlphamaps(paint);
    const Picture image = fixture.Frame();
    const auto redness = [&](int x) { return int(image.At(x, 32).r) - int(image.At(x, 32).b); };
    EXPECT_GT(redness(12), 20) << "the west half is red";
    EXPECT_LT(redness(52), -20) << "the east half is blue";
}

}  // namespace
}  // namespace rf
