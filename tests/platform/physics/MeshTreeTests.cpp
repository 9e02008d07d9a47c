#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <map>
#include <numeric>
#include <ranges>
#include <string>

#include "platform/math/Random.h"
#include "platform/physics/internal/MedianSelect.h"
#include "platform/physics/internal/MeshTree.h"
#include "platform/tasks/Jobs.h"
#include "support/TestWorld.h"

namespace rf::physics {
namespace {

/// The faces of a voxel slab `width` × `height`, front and back, two triangles each, with some voxels missing: many
/// triangles share a centre coordinate, which is where median searches differ most easily. `boxes` takes the weld's
/// triangle boxes.
WeldedMesh Slab(int width, int height, std::vector<Bounds>& boxes) {
    std::vector<Vec3> positions;
    std::vector<uint32_t> indices;
    Random random(7);
    for (int x = 0; x < width; ++x) {
        for (int y = 0; y < height; ++y) {
            if (random.Range(0, 10) == 0) continue;
            for (const float z : {0.0f, 0.4f}) {
                const auto base = static_cast<uint32_t>(positions.size());
                for (const auto& [dx, dy] : {std::pair{0, 0}, {1, 0}, {0, 1}, {1, 1}}) {
                    positions.emplace_back(0.1f * float(x + dx), 0.1f * float(y + dy), z);
                }
                indices.insert(indices.end(), {base, base + 1, base + 2, base + 2, base + 1, base + 3});
            }
        }
    }
    return Weld(positions, indices, &boxes);
}

/// The tree's triangle order as a single thread finds it: median splits along the widest spread of centres.
std::vector<int> SingleThreadedOrder(const WeldedMesh& mesh) {
    std::vector<Vec3> centres;
    for (const MeshTree::Triangle& triangle : mesh.triangles) {
        Bounds bounds = Bounds::Empty();
        for (const uint32_t corner : triangle.corners) bounds.Encapsulate(Vec3(mesh.points[corner]));
        centres.push_back(bounds.Center());
    }
    std::vector<uint32_t> order(mesh.triangles.size());
    std::iota(order.begin(), order.end(), 0u);
    const auto split = [&](const auto& self, uint32_t begin, uint32_t end) -> void {
        if (end - begin <= 4) return;
        Bounds spread = Bounds::Empty();
        for (uint32_t i = begin; i < end; ++i) spread.Encapsulate(centres[order[i]]);
        const Vec3 size = spread.Size();
        const int axis = size.x >= size.y && size.x >= size.z ? 0 : (size.y >= size.z ? 1 : 2);
        const uint32_t middle = begin + (end - begin) / 2;
        std::nth_element(order.begin() + begin, order.begin() + middle, order.begin() + end,
                         [&](uint32_t a, uint32_t b) { return centres[a][axis] < centres[b][axis]; });
        self(self, begin, middle);
        self(self, middle, end);
    };
    split(split, 0, static_cast<uint32_t>(order.size()));
    std::vector<int> originals;
    for (const uint32_t i : order) originals.push_back(mesh.triangles[i].original);
    return originals;
}

TEST(MeshTree, IsTheSameTreeAtAnyWorkerCount) {
    TestWorld world;
    for (const auto& [width, height] : {std::pair{3, 1}, {12, 10}, {40, 30}, {70, 40}}) {
        std::vector<Bounds> boxes;
        const WeldedMesh mesh = Slab(width, height, boxes);
        const std::vector<int> expected = SingleThreadedOrder(mesh);
        ASSERT_EQ(boxes.size(), mesh.triangles.size());
        for (const auto& [workers, welderBoxes] :
             {std::pair{0, false}, {1, false}, {3, false}, {7, false}, {0, true}, {3, true}}) {
            SCOPED_TRACE(testing::Message() << width << " x " << height << " with " << workers << " workers"
                                            << (welderBoxes ? ", the weld's boxes" : ""));
            Jobs::SetWorkerCount(workers);
            const MeshTree tree =
                welderBoxes ? MeshTree(mesh.points, mesh.triangles, boxes) : MeshTree(mesh.points, mesh.triangles);
            ASSERT_EQ(tree.TriangleCount(), expected.size());
            std::vector<int> originals;
            for (int i = 0; i < static_cast<int>(tree.TriangleCount()); ++i) originals.push_back(tree.Original(i));
            EXPECT_EQ(originals, expected);
            // Every triangle is still found by a box query about its own corners.
            int found = 0;
            for (int i = 0; i < static_cast<int>(tree.TriangleCount()); i += 97) {
                const auto corners = tree.Corners(i);
                Bounds box = Bounds::Empty();
                for (const DVec3& corner : corners) box.Encapsulate(Vec3(corner));
                tree.ForEachTriangle(box, [&](int visited) { found += visited == i; });
            }
            EXPECT_EQ(found, (static_cast<int>(tree.TriangleCount()) + 96) / 97);
        }
    }
}

/// Keys that drive a median search into its worst case: each key is settled only when a comparison needs it, and
/// then always the one that the search is likely to take for its pivot, so that every split cuts off next to nothing.
std::vector<float> KeysAgainstTheLibrary(int count) {
    constexpr int unsettled = 1 << 20;
    std::vector<int> value(static_cast<size_t>(count), unsettled);
    int settled = 0, candidate = 0;
    std::vector<int> order(static_cast<size_t>(count));
    std::iota(order.begin(), order.end(), 0);
    std::nth_element(order.begin(), order.begin() + count / 2, order.end(), [&](int a, int b) {
        if (value[a] == unsettled && value[b] == unsettled) value[a == candidate ? a : b] = settled++;
        if (value[a] == unsettled) {
            candidate = a;
        } else if (value[b] == unsettled) {
            candidate = b;
        }
        return value[a] < value[b];
    });
    return {value.begin(), value.end()};
}

TEST(MeshTree, ItsMedianSearchLeavesEveryElementWhereTheLibrarysDoes) {
#if !defined(__GLIBCXX__)
    GTEST_SKIP() << "the trees are built to match GCC's library";
#endif
    struct Element {
        float key;
        int id;
    };
    Random random(17);
    const std::pair<const char*, std::function<float(int, int)>> kinds[] = {
        {"random", [&](int, int) { return random.Range(-1.0f, 1.0f); }},
        {"few values", [&](int, int) { return float(random.Range(0, 4)) * 0.5f; }},
        {"all equal", [](int, int) { return 2.0f; }},
        {"rising", [](int i, int) { return float(i); }},
        {"falling", [](int i, int) { return float(-i); }},
        {"organ pipe", [](int i, int n) { return float(std::min(i, n - i)); }},
    };
    for (const int count : {1, 2, 3, 4, 5, 17, 64, 65, 66, 130, 300, 1001, 4096}) {
        std::vector<std::pair<std::string, std::vector<float>>> inputs;
        for (const auto& [name, key] : kinds) {
            std::vector<float> keys;
            for (int i = 0; i < count; ++i) keys.push_back(key(i, count));
            inputs.emplace_back(name, std::move(keys));
        }
        inputs.emplace_back("worst case", KeysAgainstTheLibrary(count));
        for (const auto& [name, keys] : inputs) {
            for (const int nth : {0, count / 2, count - 1}) {
                SCOPED_TRACE(testing::Message() << name << ", " << count << " elements, at " << nth);
                std::vector<Element> ours, theirs;
                for (int i = 0; i < count; ++i) ours.push_back({keys[size_t(i)], i});
                theirs = ours;
                SelectNth(ours.data(), ours.data() + nth, ours.data() + count, [](const Element& e) { return e.key; });
                std::nth_element(theirs.begin(), theirs.begin() + nth, theirs.end(),
                                 [](const Element& a, const Element& b) { return a.key < b.key; });
                std::vector<int> ourIds, theirIds;
                for (size_t i = 0; i < ours.size(); ++i) ourIds.push_back(ours[i].id), theirIds.push_back(theirs[i].id);
                ASSERT_EQ(ourIds, theirIds);
            }
        }
    }
}

TEST(MeshTree, WeldJoinsPointsOnTheSameHundredthOfAMillimetre) {
    TestWorld world;
    // One weld after another, as the cuts run them on the same working table: few places met again and again, then
    // 2,200 places of their own, met again backwards, then the same few places as first, met in another order. The
    // cells are worked out in parts, by as many threads as there are. Seed 9 lays the places along 50 m, where some
    // lie a whole range of the cells' keys apart and must stay apart.
    for (const auto& [workers, seed] :
         {std::pair{0, 3}, {0, 0}, {0, 5}, {1, 3}, {3, 0}, {7, 5}, {7, 3}, {0, 9}, {3, 9}}) {
        SCOPED_TRACE(testing::Message() << "seed " << seed << " with " << workers << " workers");
        Jobs::SetWorkerCount(workers);
        Random random(seed);
        std::vector<Vec3> positions;
        for (int i = 0; i < 3000; ++i) {
            const int own = i < 2200 ? i : 4399 - i;
            const float along = seed == 9 ? 20.97152f * float(own % 3) : 0.0f;
            const Vec3 place = seed == 0 ? Vec3(float(own % 19), float(own / 19 % 19) * 0.1f, float(own / 361))
                                         : Vec3(float(random.Range(-6, 6)) + along, float(random.Range(0, 12)) * 0.1f,
                                                float(random.Range(-6, 6)));
            // Each place met again up to a hair away.
            positions.push_back(place + Vec3(random.Range(-2e-6f, 2e-6f)));
        }
        std::vector<uint32_t> indices(positions.size());
        std::iota(indices.begin(), indices.end(), 0u);
        std::vector<Bounds> boxes;
        const WeldedMesh welded = Weld(positions, indices, &boxes);

        std::map<std::array<long, 3>, size_t> firstOf;
        std::vector<size_t> expectedPoint;
        for (const Vec3& p : positions) {
            const std::array<long, 3> key{std::lround(p.x / 1e-5), std::lround(p.y / 1e-5), std::lround(p.z / 1e-5)};
            expectedPoint.push_back(firstOf.try_emplace(key, firstOf.size()).first->second);
        }
        ASSERT_EQ(welded.points.size(), firstOf.size());
        for (size_t i = 0; i < positions.size(); ++i) {
            EXPECT_LE(glm::distance(welded.points[expectedPoint[i]], DVec3(positions[i])), 2e-5);
        }
        // A triangle whose corners weld together has no area and is left out.
        std::vector<int> kept;
        for (size_t t = 0; t < positions.size() / 3; ++t) {
            const size_t a = expectedPoint[t * 3], b = expectedPoint[t * 3 + 1], c = expectedPoint[t * 3 + 2];
            if (a != b && b != c && a != c) kept.push_back(static_cast<int>(t));
        }
        if (seed != 0 && seed != 9) {
            EXPECT_LT(kept.size(), positions.size() / 3);
        }
        ASSERT_LE(welded.triangles.size(), kept.size());
        ASSERT_EQ(boxes.size(), welded.triangles.size());
        for (size_t t = 0; t < welded.triangles.size(); ++t) {
            const MeshTree::Triangle& triangle = welded.triangles[t];
            for (int k = 0; k < 3; ++k) {
                EXPECT_EQ(triangle.corners[k], expectedPoint[size_t(triangle.original) * 3 + k]);
            }
            EXPECT_EQ(boxes[t], MeshTree::BoundsOf(welded.points, triangle.corners));
        }
    }
}

/// Each vertex's point by the weld's rule, the first vertex in the same hundredth of a millimetre, and each point's
/// first vertex.
struct Points {
    std::vector<uint32_t> pointOf, firstOf;
};
Points PointsByTheWeldsRule(std::span<const Vec3> positions) {
    std::map<std::array<long, 3>, uint32_t> numbers;
    Points points;
    for (size_t i = 0; i < positions.size(); ++i) {
        const Vec3& p = positions[i];
        const std::array<long, 3> key{std::lround(p.x / 1e-5), std::lround(p.y / 1e-5), std::lround(p.z / 1e-5)};
        const auto [at, isNew] = numbers.try_emplace(key, static_cast<uint32_t>(numbers.size()));
        points.pointOf.push_back(at->second);
        if (isNew) points.firstOf.push_back(static_cast<uint32_t>(i));
    }
    return points;
}

/// The faces of voxels on a grid of `spacing` from `corner`, two triangles each, each face with its own four
/// vertices, as a greedy mesher writes them; some faces are wider than one voxel.
struct GridFaces {
    std::vector<Vec3> positions;
    std::vector<uint32_t> indices;

    GridFaces(Int3 size, float spacing, Vec3 corner, uint32_t seed) {
        Random random(seed);
        for (int d = 0; d < 3; ++d) {
            const int u = (d + 1) % 3, v = (d + 2) % 3;
            for (int plane = 0; plane <= size[d]; ++plane) {
                for (int i = 0; i < size[u]; ++i) {
                    for (int j = 0; j < size[v]; ++j) {
                        if (random.Range(0, 3) != 0) continue;
                        const int w = std::min(random.Range(1, 4), size[u] - i);
                        const auto base = static_cast<uint32_t>(positions.size());
                        for (const auto& [du, dv] : {std::pair{0, 0}, {w, 0}, {0, 1}, {w, 1}}) {
                            Int3 at{0, 0, 0};
                            at[d] = plane, at[u] = i + du, at[v] = j + dv;
                            positions.push_back(corner + spacing * Vec3(at));
                        }
                        indices.insert(indices.end(), {base, base + 1, base + 2, base + 2, base + 1, base + 3});
                    }
                }
            }
        }
    }
};

/// Byte for byte, as the tree reads them; two empty lists are the same, and no null pointer reaches memcmp.
template <class T>
bool SameBytes(const std::vector<T>& a, const std::vector<T>& b) {
    return a.size() == b.size() && (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof(T)) == 0);
}

void ExpectTheSameWeld(const WeldedMesh& given, const std::vector<Bounds>& givenBoxes, const WeldedMesh& welded,
                       const std::vector<Bounds>& weldedBoxes) {
    ASSERT_EQ(given.points.size(), welded.points.size());
    EXPECT_TRUE(SameBytes(given.points, welded.points));
    ASSERT_EQ(given.triangles.size(), welded.triangles.size());
    for (size_t t = 0; t < welded.triangles.size(); ++t) {
        EXPECT_EQ(given.triangles[t].corners, welded.triangles[t].corners);
        EXPECT_EQ(given.triangles[t].original, welded.triangles[t].original);
    }
    ASSERT_EQ(givenBoxes.size(), weldedBoxes.size());
    EXPECT_TRUE(SameBytes(givenBoxes, weldedBoxes));
    for (size_t t = 0; t < weldedBoxes.size(); ++t) {
        EXPECT_EQ(weldedBoxes[t], MeshTree::BoundsOf(welded.points, welded.triangles[t].corners));
    }
    EXPECT_EQ(given.finite, welded.finite);
}

TEST(MeshTree, AWeldOfGivenPointsIsTheWeldsOwn) {
    TestWorld world;
    // Grids of voxels from 2.5 cm to 1 m, about the origin and far off it, small and as long as the weld's keys
    // allow, and a mesh with a face of no area and an index past its vertices, both of which the weld leaves out.
    const struct {
        Int3 size;
        float spacing;
        Vec3 corner;
    } grids[] = {{{1, 1, 1}, 1.0f, Vec3(-0.5f, 0, -0.5f)},
                 {{40, 30, 4}, 0.1f, Vec3(-2, -1.5f, -0.2f)},
                 {{13, 7, 29}, 0.025f, Vec3(0.3f, -7.1f, 12.25f)},
                 {{19, 3, 5}, 1.0f, Vec3(-9.5f, 0, 400)},
                 {{200, 2, 3}, 0.1f, Vec3(-10, 0, 0)}};
    uint32_t seed = 1;
    for (const auto& grid : grids) {
        SCOPED_TRACE(testing::Message() << grid.size.x << "x" << grid.size.y << "x" << grid.size.z);
        GridFaces faces(grid.size, grid.spacing, grid.corner, seed++);
        if (seed == 3) {
            faces.indices.insert(faces.indices.end(), {0, 0, 1, 2, 1, uint32_t(faces.positions.size())});
        }
        const Points points = PointsByTheWeldsRule(faces.positions);
        std::vector<Bounds> givenBoxes, weldedBoxes;
        const std::optional<WeldedMesh> given = WeldAsGiven(
            StridedPoints{std::as_bytes(std::span(faces.positions)).data(), sizeof(Vec3), faces.positions.size()},
            faces.indices, points.pointOf, points.firstOf, grid.spacing, &givenBoxes);
        ASSERT_TRUE(given);
        ExpectTheSameWeld(*given, givenBoxes, Weld(faces.positions, faces.indices, &weldedBoxes), weldedBoxes);
    }
}

TEST(MeshTree, AWeldOfGivenPointsThatDoNotFitTheMeshIsRefused) {
    TestWorld world;
    const GridFaces faces({6, 5, 4}, 0.1f, Vec3(-0.3f, 0, -0.2f), 9);
    const Points points = PointsByTheWeldsRule(faces.positions);
    const auto weld = [&](std::span<const Vec3> positions, const Points& given, float spacing) {
        return WeldAsGiven(StridedPoints{std::as_bytes(positions).data(), sizeof(Vec3), positions.size()},
                           faces.indices, given.pointOf, given.firstOf, spacing);
    };
    ASSERT_TRUE(weld(faces.positions, points, 0.1f));
    // A vertex that meets its point again, given the first point, which lies elsewhere.
    Points wrong = points;
    size_t again = 1;
    while (again < wrong.pointOf.size() &&
           (wrong.pointOf[again] == 0 || wrong.firstOf[wrong.pointOf[again]] == again)) {
        ++again;
    }
    ASSERT_LT(again, wrong.pointOf.size());
    wrong.pointOf[again] = 0;
    EXPECT_FALSE(weld(faces.positions, wrong, 0.1f));
    // Points not numbered as they first appear; a point's first vertex that is not its first; too few numbers.
    wrong = points;
    std::swap(wrong.pointOf[wrong.firstOf[0]], wrong.pointOf[wrong.firstOf[1]]);
    std::swap(wrong.firstOf[0], wrong.firstOf[1]);
    EXPECT_FALSE(weld(faces.positions, wrong, 0.1f));
    wrong = points;
    for (size_t i = wrong.firstOf[3] + 1; i < wrong.pointOf.size(); ++i) {
        if (wrong.pointOf[i] == 3) {
            wrong.firstOf[3] = static_cast<uint32_t>(i);
            break;
        }
    }
    ASSERT_NE(wrong.firstOf[3], points.firstOf[3]);
    EXPECT_FALSE(weld(faces.positions, wrong, 0.1f));
    // Two points numbered the other way round, each with a first vertex that keeps the list in order: a point that
    // is met again after the next one first appears, and that next one.
    uint32_t swapped = 0, later = 0;
    for (uint32_t i = 0; i < points.pointOf.size() && later == 0; ++i) {
        const uint32_t point = points.pointOf[i];
        if (point + 1 < points.firstOf.size() && i > points.firstOf[point + 1]) swapped = point, later = i;
    }
    ASSERT_NE(later, 0u);
    wrong = points;
    for (uint32_t& point : wrong.pointOf) {
        if (point == swapped || point == swapped + 1) point = 2 * swapped + 1 - point;
    }
    wrong.firstOf[swapped] = points.firstOf[swapped + 1];
    wrong.firstOf[swapped + 1] = later;
    ASSERT_TRUE(swapped + 2 == points.firstOf.size() || later < points.firstOf[swapped + 2]);
    EXPECT_FALSE(weld(faces.positions, wrong, 0.1f));
    for (const bool fewerPoints : {false, true}) {
        wrong = points;
        (fewerPoints ? wrong.firstOf : wrong.pointOf).pop_back();
        EXPECT_FALSE(weld(faces.positions, wrong, 0.1f));
    }
    // Points so close that the weld may join them, or not a number.
    EXPECT_FALSE(weld(faces.positions, points, 1e-4f));
    EXPECT_FALSE(weld(faces.positions, points, std::numeric_limits<float>::quiet_NaN()));
    // A point that is not finite.
    std::vector<Vec3> positions = faces.positions;
    for (size_t i = 0; i < positions.size(); ++i) {
        if (points.pointOf[i] == 5) positions[i].x = std::numeric_limits<float>::infinity();
    }
    EXPECT_FALSE(weld(positions, points, 0.1f));
    // Points 21 m apart along an axis fall on the same keys of the weld's table: a mesh as long is left to the weld.
    positions = faces.positions;
    for (size_t i = 0; i < positions.size(); ++i) {
        if (points.pointOf[i] == 5) positions[i].z += 25.0f;
    }
    EXPECT_FALSE(weld(positions, points, 0.1f));
}

TEST(MeshTree, AWeldWithAPointThatIsNotFiniteGivesNothing) {
    TestWorld world;
    for (const int workers : {0, 3}) {
        Jobs::SetWorkerCount(workers);
        // The point far into the mesh, in a part of its own.
        std::vector<Vec3> positions(3000);
        for (size_t i = 0; i < positions.size(); ++i) positions[i] = Vec3(float(i % 10), float(i / 10) * 0.01f, 0.0f);
        positions[2500].y = std::numeric_limits<float>::infinity();
        std::vector<uint32_t> indices(positions.size());
        std::iota(indices.begin(), indices.end(), 0u);
        const WeldedMesh welded = Weld(positions, indices);
        EXPECT_FALSE(welded.finite);
        EXPECT_TRUE(welded.points.empty());
        EXPECT_TRUE(welded.triangles.empty());
    }
}

}  // namespace
}  // namespace rf::physics
