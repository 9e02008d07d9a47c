/*
 * Builds quad faces for voxel sub-boxes and checks them against a brute-force voxel count, then
 * checks the vertices and indices written from them. The faces helper writes each sub-box's quad
 * range back into the list it is given, and the two checkers read those ranges or the mesh filled
 * from them. The cut test feeds each round's sub-boxes and faces into the next, so reuse is tried
 * on real leftovers. The remaining tests pin small cases to exact numbers.
 */
#include <gmock/gmock.h>

#include "CutFixture.h"
#include "Kerf/pipelines/MeshVertex.h"
#include "platform/math/Random.h"

namespace rf {
namespace {

using namespace MeshBuildPipeline;

/// The faces of one object's sub-boxes through its grid index, reusing `existing` where the sub-boxes allow.
std::vector<QuadRect> Faces(std::vector<SubBox>& subs, std::span<const QuadRect> existing, bool reuse) {
    const auto flat = DestructionPipeline::BuildFlatSubArrays({subs});
    const auto index = DestructionPipeline::BuildGrid(flat, 35);
    // There is one object, so all its sub-boxes belong to box 0, and the single meta entry spans
    // the whole sub-box range and the whole cell range.
    const std::vector<int32_t> subToBox(subs.size(), 0);
    std::vector<BoxMeta> meta{
        {0, static_cast<int32_t>(subs.size()), 0, static_cast<int32_t>(index.cells.size()), 0, 0, 0}};
    const FaceInputs inputs{subs, index.originalIndices, index.cells, subToBox, meta, existing, reuse};
    // The sub-boxes go in twice: as input and as the list whose quadStart and quadEnd are
    // rewritten. That is why the parameter is a mutable reference and callers read the ranges from
    // their own list afterwards.
    return BuildFaces(inputs, subs, meta);
}

/// Every face between a voxel and empty space is covered by exactly one quad, and no other face by any.
void ExpectCoverage(const std::vector<SubBox>& subs, const std::vector<QuadRect>& faces, Int3 size) {
    const DenseVoxels voxels = DenseVoxels::Of(subs, size);
    std::map<std::pair<size_t, int>, int> covered;
    for (const SubBox& s : subs) {
        for (int q = s.quadStart; q < s.quadEnd; ++q) {
            const QuadRect& r = faces[q];
            // A direction packs the axis in dir / 2 and the side in dir % 2, with odd meaning the
            // positive side. Direction 5 is therefore +z, with u along x and v along y; on the x
            // axis u runs along z instead.
            const int axis = r.dir / 2, u = axis == 0 ? 2 : 0, v = axis == 1 ? 2 : 1;
            const Int3 lo(s.minX, s.minY, s.minZ), hi(s.maxX, s.maxY, s.maxZ);
            for (int a = r.minU; a < r.maxU; ++a) {
                for (int b = r.minV; b < r.maxV; ++b) {
                    Int3 p;
                    // The face is booked on the voxel behind it, inside the sub-box. On the
                    // positive side that is hi - 1, because the maximum is exclusive: a box from 2
                    // to 5 ends in voxel 4.
                    p[axis] = r.dir % 2 ? hi[axis] - 1 : lo[axis];
                    p[u] = a, p[v] = b;
                    ++covered[{(size_t(p.x) * size.y + p.y) * size.z + p.z, r.dir}];
                }
            }
        }
    }
    for (int x = 0; x < size.x; ++x)
        for (int y = 0; y < size.y; ++y)
            for (int z = 0; z < size.z; ++z) {
                if (voxels.At({x, y, z}) == 255) continue;
                for (int dir = 0; dir < 6; ++dir) {
                    Int3 n(x, y, z);
                    n[dir / 2] += dir % 2 ? 1 : -1;
                    // Neighbours may lie outside the grid, such as x = -1 for voxel 0. The check
                    // relies on those reading as 255, the empty value, so that faces on the border
                    // are expected too.
                    const int expected = voxels.At(n) == 255 ? 1 : 0;
                    const auto found = covered.find({(size_t(x) * size.y + y) * size.z + z, dir});
                    ASSERT_EQ(found == covered.end() ? 0 : found->second, expected)
                        << "voxel " << x << " " << y << " " << z << " face " << dir;
                }
            }
}

/// Every triangle of the object's mesh turns its front, clockwise, towards its face's outside.
void ExpectOutward(const BoxObj& box, const std::vector<QuadRect>& faces) {
    Mesh mesh;
    FillMesh(mesh, box.allSubList, faces, box.CreateBoxData(), false, {}, 0);
    const auto vertices = mesh.Vertices<BoxVert>();
    const auto indices = mesh.Indices();
    // Each quad gives two triangles, hence six indices. A missing or extra quad fails here, before
    // the winding is looked at.
    ASSERT_EQ(indices.size(), faces.size() * 6);
    for (size_t t = 0; t < indices.size(); t += 3) {
        const BoxVert &a = vertices[indices[t]], &b = vertices[indices[t + 1]], &c = vertices[indices[t + 2]];
        ASSERT_GT(Dot(Cross(b.pos - a.pos, c.pos - a.pos), a.nrm), 0.0f);
    }
}

TEST(MeshFaces, RepeatedCutsLeaveEveryExposedFaceCoveredOnceFacingOut) {
    // One generator runs through all types and modes, so each combination is cut at different
    // points. Adding or removing a draw shifts every later cut.
    Random random(3);
    const Int3 size(16, 12, 10);
    for (const FragmentType type : {FragmentType::Standard, FragmentType::Slab, FragmentType::Radial}) {
        for (const bool boxMode : {false, true}) {
            SCOPED_TRACE(testing::Message() << int(type) << (boxMode ? " box" : " sphere"));
            CutWorld cut;
            BoxObj& box = cut.Add(RandomModel(size, 11), 0.5f, Vec3(1, 2, 3), Euler(0, 30, 0));
            auto settings = std::make_shared<FragSettings>();
            settings->fragmentType = type;
            settings->crackLengthMultiplier = 2.0f;
            box.canAdvancedFrag = type != FragmentType::Standard;
            box.fragSettings = settings;
            // The first build has nothing recorded to reuse. It also sets the quad ranges that the
            // sub-boxes carry through the first cut.
            box.quadRects = Faces(box.allSubList, {}, false);
            for (int round = 0; round < 4; ++round) {
                const Vec3 at =
                    CutWorld::World(box, Vec3(random.Range(2, 14), random.Range(2, 10), random.Range(2, 8)));
                const CallerDataPtr request = boxMode ? CutWorld::Box(at, Vec3(1.5f, 1, 2), random.Rotation(), round)
                                                      : CutWorld::Sphere(at, 1.2f, round, 1.0f);
                const auto result = cut.Cut({&box}, request);
                // No main island is left once the cuts have used up the object, so there is
                // nothing further to mesh in this combination.
                if (result.mainIslandSubs[0].empty()) break;
                box.allSubList = result.mainIslandSubs[0][0];
                // The old faces are read through a span while the new vector is built, and are
                // replaced only by the assignment after the call returns. The surviving sub-boxes
                // still hold ranges into the old list, so both must come from the same round.
                box.quadRects = Faces(box.allSubList, box.quadRects, true);
                ExpectCoverage(box.allSubList, box.quadRects, size);
                ExpectOutward(box, box.quadRects);
            }
        }
    }
}

TEST(MeshFaces, NeighboursClipFacesIntoStrips) {
    struct Case {
        const char* name;
        std::vector<SubBox> subs;
        std::vector<int> counts;  ///< Faces per sub-box.
    };
    // In the last case the 5 x 5 plate has a unit cube on its top. The top face is cut into four
    // strips around the cube, giving 5 + 4 = 9, while the cube loses its covered bottom and keeps
    // 5. Touching along an edge hides nothing, so both boxes there keep 6.
    const Case cases[] = {
        {"lone", {{0, 0, 0, 2, 3, 4}}, {6}},
        {"sharing a face", {{0, 0, 0, 1, 1, 1}, {1, 0, 0, 2, 1, 1}}, {5, 5}},
        {"along an edge", {{0, 0, 0, 1, 1, 1}, {1, 1, 0, 2, 2, 1}}, {6, 6}},
        {"small in the middle", {{0, 0, 0, 5, 5, 1}, {2, 2, 1, 3, 3, 2}}, {9, 5}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<SubBox> subs = c.subs;
        const auto faces = Faces(subs, {}, false);
        for (size_t i = 0; i < subs.size(); ++i) EXPECT_EQ(subs[i].quadEnd - subs[i].quadStart, c.counts[i]);
        ExpectCoverage(subs, faces, {6, 6, 4});
    }
    // A rectangle lists its direction, then minU, maxU, minV and maxV. Cutting the unit hole at
    // (2, 2) out of a 5 x 5 face leaves two full-height strips of 10 and two short ones of 2,
    // which is 24 of the 25 cells.
    std::vector<QuadRect> strips{{5, 0, 5, 0, 5}};
    int32_t len = 1;
    ClipFace(strips, 5, len, 2, 3, 2, 3);
    EXPECT_EQ(strips, (std::vector<QuadRect>{{5, 0, 2, 0, 5}, {5, 3, 5, 0, 5}, {5, 2, 3, 0, 2}, {5, 2, 3, 3, 5}}));
    EXPECT_EQ(len, 4);
}

TEST(MeshFaces, ReuseKeepsRecordedFacesAndClipsOnlyNewSubBoxes) {
    // The last two numbers are the quad range. The first box has the range 0 to 2 recorded; the
    // second has 7 to 0, which ends before it starts and so holds no faces to reuse.
    std::vector<SubBox> subs{{0, 0, 0, 1, 1, 1, 0, 0, 2}, {1, 0, 0, 2, 1, 1, 0, 7, 0}};
    // These coordinates fit neither box, so they can appear in the result only by being copied,
    // not by being built again.
    const std::vector<QuadRect> recorded{{0, 9, 9, 9, 9}, {1, 8, 8, 8, 8}};
    const auto faces = Faces(subs, recorded, true);
    EXPECT_EQ(std::vector(faces.begin(), faces.begin() + 2), recorded);
    EXPECT_EQ(subs[1].quadEnd - subs[1].quadStart, 5);
}

TEST(MeshVertex, WritesTheVoxelVertexFormat) {
    DestructionPipeline::BoxTrans t;
    t.voxelSize = 1;
    t.startPosX = t.startPosY = t.startPosZ = -0.5f;
    t.vRightX = t.vUpY = t.vFwdZ = 1;
    const SubBox s{0, 0, 0, 1, 1, 1, 254, 0, 1};
    std::vector<BoxVert> v(4);
    std::vector<uint32_t> i(6);
    EmitGeometryPerSub(s, std::vector<QuadRect>{{5, 0, 1, 0, 1}}, t, false, {1, 2, 3, 4}, 0, v, i);
    // Corners are pushed out by 0.0001 within the plane of the face, while the depth along its
    // normal stays at exactly 0.5.
    const float e = 0.5001f;
    EXPECT_EQ(v[0].pos, Vec3(e, -e, 0.5f));
    EXPECT_EQ(v[2].pos, Vec3(-e, e, 0.5f));
    EXPECT_EQ(i, (std::vector<uint32_t>{0, 2, 1, 0, 3, 2}));
    // Colour 254 maps to the middle of its texel in a row of 256: 254.5 / 256 = 0.994140625.
    EXPECT_FLOAT_EQ(v[0].uv.x, 0.994140625f);
    EXPECT_EQ(BoxVert::Layout().stride, 44u);

    const std::vector<Color32> palette(256, Color32{9, 8, 7, 1});
    const std::vector<uint8_t> lut(200, 5);
    // Alpha comes from the lookup table and replaces the palette's own 1. Index 220 lies past the
    // table's 200 entries and gets 0, and an empty palette gives white.
    EXPECT_EQ((BuildPalette{palette, lut}.ColorOf(0, 100)), (Color32{9, 8, 7, 5}));
    EXPECT_EQ((BuildPalette{palette, lut}.ColorOf(0, 220)), (Color32{9, 8, 7, 0}));
    EXPECT_EQ((BuildPalette{{}, {}}.ColorOf(0, 3)), (Color32{255, 255, 255, 0}));
}

TEST(MeshVertex, AMirroredCellKeepsItsTrianglesOutward) {
    std::vector<BoxVert> v(8);
    std::vector<uint32_t> i(12);
    // Both cursors are advanced by the call, so the second quad lands in vertices 4 to 7 and
    // indices 6 to 11.
    int32_t vPtr = 0, tPtr = 0;
    AddQuad(5, 0, 1, 0, 1, vPtr, tPtr, 0, 0, 0, Vec3(1), Vec3(0), 1, 0, v, i, true, Vec3(1), {});
    // A negative scale on one axis reverses the winding. Without a swap the indices would be 4, 6,
    // 5, 4, 7, 6 and the quad would face inwards; the expected list has each triangle's last two
    // exchanged.
    AddQuad(5, 0, 1, 0, 1, vPtr, tPtr, 0, 0, 0, Vec3(-1, 1, 1), Vec3(0), 1, 0, v, i, true, Vec3(-1, 1, 1), {});
    EXPECT_EQ(i, (std::vector<uint32_t>{0, 2, 1, 0, 3, 2, 4, 5, 6, 4, 6, 7}));
}

}  // namespace
}  // namespace rf
