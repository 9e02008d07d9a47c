/*
 * Checks the grid mesh of the water: its corners and winding, its size at each quality preset, its
 * split into tiles and the limits on its inputs. BuildMesh is called directly where the numbers of
 * one mesh matter, and the presets go through a spawned plane whose MeshFilter receives the
 * result. A grid of n by n cells has (n + 1)² vertices and 2n² triangles, which most of the
 * expected counts follow from.
 */
#include <gtest/gtest.h>

#include "platform/scene/SceneObject.h"
#include "support/TestWorld.h"
#include "world/water/WaterPlane.h"

namespace rf {
namespace {

TEST(WaterPlane, OneCellIsTwoClockwiseTrianglesAboutTheOrigin) {
    const MeshPtr mesh = WaterPlane::BuildMesh(4.0f, 2.0f, 1, 1);
    ASSERT_EQ(mesh->VertexCount(), 4u);
    // Vertices run along x first, then z: 0 and 1 form the near edge, 2 and 3 the far one. Both
    // triangles share the diagonal from 0 to 3.
    EXPECT_EQ(std::vector(mesh->Indices().begin(), mesh->Indices().end()), (std::vector<uint32_t>{0, 2, 3, 0, 3, 1}));
    EXPECT_EQ(mesh->Position(0), Vec3(-2.0f, 0.0f, -1.0f));
    EXPECT_EQ(mesh->Position(3), Vec3(2.0f, 0.0f, 1.0f));
    const auto vertices = mesh->Vertices<StandardVertex>();
    EXPECT_EQ(vertices[1].uv, Vec2(1.0f, 0.0f));
    EXPECT_EQ(vertices[2].normal, axis::up);
    EXPECT_EQ(mesh->LocalBounds().Size(), Vec3(4.0f, 0.0f, 2.0f));
}

TEST(WaterPlane, QualityLevelsSetTheGrid) {
    struct Case {
        void (WaterPlane::*preset)();
        int segments;
        size_t vertices;
        bool wide;
    };
    const Case cases[] = {{&WaterPlane::PresetPotato, 10, 121, false},
                          {&WaterPlane::PresetMedium, 30, 961, false},
                          {&WaterPlane::PresetHigh, 80, 6561, false},
                          {&WaterPlane::PresetUltra, 200, 40401, false}};
    TestWorld world;
    WaterPlane& plane = world.Spawn<WaterPlane>();
    for (const Case& each : cases) {
        SCOPED_TRACE(each.segments);
        (plane.*each.preset)();
        // Read without a step in between: a preset rebuilds the mesh before it returns.
        const MeshPtr& mesh = plane.Owner().Get<MeshFilter>()->mesh;
        ASSERT_TRUE(mesh);
        EXPECT_EQ(mesh->name, fmt::format("WaterPlaneMesh_{0}x{0}", each.segments));
        EXPECT_EQ(mesh->VertexCount(), each.vertices);
        EXPECT_EQ(size_t(plane.VertexCount()), each.vertices);
        EXPECT_EQ(mesh->TriangleCount(), size_t(plane.TriangleCount()));
        EXPECT_EQ(WaterPlane::NeedsWideIndices(plane.VertexCount()), each.wide);
    }
    // 501 * 501 is 251001 vertices, more than 16-bit indices can address; the largest preset, with
    // 40401, still fits.
    EXPECT_TRUE(WaterPlane::NeedsWideIndices((500 + 1) * (500 + 1)));
}

/// The tiles that are culled alone draw every cell once, in two triangles, each tile within bounds that reach past
/// the swells; a grid that is not a whole number of tiles ends in narrower ones.
TEST(WaterPlane, ItsTilesDrawEveryCellOnceWithinTheirBounds) {
    // Two whole tiles and a strip of 3 cells along each side, which gives 3 * 3 = 9 parts.
    const int segments = WaterPlane::tileCells * 2 + 3;
    const MeshPtr mesh = WaterPlane::BuildMesh(46.0f, 23.0f, segments, segments);
    ASSERT_EQ(mesh->Parts().size(), 9u);
    std::vector<int> drawn(mesh->TriangleCount(), 0);
    std::vector<std::array<uint32_t, 3>> triangles;
    uint32_t next = 0;
    for (const MeshPart& part : mesh->Parts()) {
        // Each part must begin where the one before ended. Together with the check of the total
        // below, this leaves no index out and puts none in two parts.
        EXPECT_EQ(part.firstIndex, next);
        next = part.firstIndex + part.indexCount;
        EXPECT_LE(part.bounds.min.y, -WaterPlane::swellReach);
        EXPECT_GE(part.bounds.max.y, WaterPlane::swellReach);
        for (uint32_t at = part.firstIndex; at < next; ++at) {
            const Vec3 corner = mesh->Position(mesh->Indices()[at]);
            EXPECT_TRUE(part.bounds.Contains(corner)) << at;
        }
    }
    EXPECT_EQ(next, mesh->Indices().size());
    for (size_t at = 0; at < mesh->Indices().size(); at += 3)
        triangles.push_back({mesh->Indices()[at], mesh->Indices()[at + 1], mesh->Indices()[at + 2]});
    // Sorting brings equal triples next to each other, so that looking at neighbours finds a
    // repeat.
    std::ranges::sort(triangles);
    EXPECT_EQ(std::ranges::adjacent_find(triangles), triangles.end()) << "no triangle twice";
    EXPECT_EQ(triangles.size(), size_t(2 * segments * segments));
}

TEST(WaterPlane, OutOfRangeFieldsAreHeldToTheirLimits) {
    const MeshPtr mesh = WaterPlane::BuildMesh(0.0f, -3.0f, 0, 9000);
    // 0 segments are raised to 1 and 9000 are cut to 500, hence 2 * 501 vertices; the width of 0
    // becomes 0.1.
    EXPECT_EQ(mesh->VertexCount(), size_t(2 * 501));
    EXPECT_NEAR(mesh->LocalBounds().Size().x, 0.1f, 1e-6f);
}

}  // namespace
}  // namespace rf
