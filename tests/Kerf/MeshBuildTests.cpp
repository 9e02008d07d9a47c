/*
 * Tests the building of meshes from voxel objects: one mesh per object, one per kd cell, the
 * voxel-lit variant, and the baking of collider shapes. An object is added to a CutWorld, indexed,
 * and then built either at once or over stepped frames while jobs are held back. Results are
 * judged against independent measures, such as exposed faces counted on the dense grid, or byte
 * for byte against another build. Several tests change the manager or an object during the wait to
 * see that results are not written where they no longer belong.
 */
#include <gmock/gmock.h>

#include "CutFixture.h"
#include "Kerf/pipelines/ColliderBakeJobs.h"
#include "Kerf/pipelines/MeshBuildPipeline.h"
#include "Kerf/pipelines/MeshVertex.h"
#include "platform/scene/SceneObject.h"

namespace rf {
namespace {

using namespace MeshBuildPipeline;

/// Gives an object the uniform grid and the kd tree that a start-up would.
void Index(BoxObj& box, int maxPerCell = 35) {
    // Both indexes are built from the same flattened list, so their indices refer to the same
    // sub-boxes.
    const auto flat = DestructionPipeline::BuildFlatSubArrays({box.allSubList});
    const auto grid = DestructionPipeline::BuildGrid(flat, maxPerCell);
    box.gridCellDataArr = grid.cells, box.gridOriginalIndicesArr = grid.originalIndices;
    box.gridCellLength = static_cast<int32_t>(grid.cells.size());
    // Its result is read without stepping a frame, so the tree has to be complete by then.
    const Task<DestructionPipeline::SpatialIndex> kd = DestructionPipeline::BuildKdTree(flat, {0.5f}, 6, true);
    const auto tree = kd.Result();
    box.kdCellDataArr = tree.cells, box.kdOriginalIndicesArr = tree.originalIndices;
    box.kdCellLength = static_cast<int32_t>(tree.cells.size());
}

/// The summed area, in voxel faces, of a mesh's triangles: an oracle that needs no knowledge of the quads.
double AreaInVoxelFaces(const Mesh& mesh, float voxelFace) {
    const auto vertices = mesh.Vertices<BoxVert>();
    const auto indices = mesh.Indices();
    double area = 0;
    for (size_t t = 0; t + 2 < indices.size(); t += 3) {
        const Vec3 a = vertices[indices[t]].pos, b = vertices[indices[t + 1]].pos, c = vertices[indices[t + 2]].pos;
        // Half the length of the cross product is the triangle's area, so a collapsed triangle
        // adds nothing.
        area += Length(Cross(b - a, c - a)) / 2;
    }
    // `voxelFace` is the area of one face and not its edge: voxels of 0.1 m take 0.01.
    return area / voxelFace;
}

/// The faces between a voxel and empty space, counted on the dense copy.
int ExposedFaces(const VoxelMesher::VoxelInput& grid) {
    int faces = 0;
    const auto empty = [&](int x, int y, int z) {
        // Outside the lattice counts as empty, so the model's outer skin is included; inside it,
        // 255 marks a cell without a voxel.
        const bool out = x < 0 || y < 0 || z < 0 || x >= grid.SizeX || y >= grid.SizeY || z >= grid.SizeZ;
        return out || grid.At(x, y, z) == 255;
    };
    for (int x = 0; x < grid.SizeX; ++x)
        for (int y = 0; y < grid.SizeY; ++y)
            for (int z = 0; z < grid.SizeZ; ++z) {
                // Counting from the filled side only keeps a face from being counted twice.
                if (empty(x, y, z)) continue;
                faces += empty(x - 1, y, z) + empty(x + 1, y, z) + empty(x, y - 1, z) + empty(x, y + 1, z) +
                         empty(x, y, z - 1) + empty(x, y, z + 1);
            }
    return faces;
}

void Build(std::vector<BoxObj*> boxes, bool sync = true, int maxFrames = -1, bool nonDestruction = false,
           CutWorld* world = nullptr) {
    // Frames are stepped only if a world is given. Without one the build must finish within this
    // call, as the synchronous ones do.
    const Task<> build =
        BuildAccurate(std::vector<Ref<BoxObj>>(boxes.begin(), boxes.end()), sync, maxFrames, nonDestruction, false);
    while (world && !build.IsDone()) world->world.Step();
    build.Result();
}

std::vector<std::byte> Bytes(const Mesh& mesh) {
    // A copy, so that it outlives the mesh when the object is built again.
    return {mesh.VertexBytes().begin(), mesh.VertexBytes().end()};
}

TEST(MeshBuild, AMeshCoversExactlyTheExposedFaces) {
    CutWorld world;
    for (const uint32_t seed : {1u, 2u, 3u}) {
        SCOPED_TRACE(seed);
        const auto grid = RandomModel({9, 6, 7}, seed);
        // Moved and rotated, because the pose must not change the area of the mesh. The cap of 4
        // sub-boxes per cell below divides the index more finely than the default 35.
        BoxObj& box = world.Add(grid, 0.1f, {1, 2, 3}, Quat(Vec3(0.3f, 0.5f, 0.1f)));
        Index(box, 4);
        Build({&box});
        ASSERT_TRUE(box.sharedMesh);
        EXPECT_TRUE(box.ownsRuntimeMesh);
        EXPECT_EQ(box.sharedMesh->name, "Kerf Mesh");
        // Quads do not share vertices, even at common corners.
        EXPECT_EQ(box.sharedMesh->VertexCount(), 4 * box.quadRects.size());
        // The tolerance is half a face: rounding passes, a single lost or doubled face does not.
        EXPECT_NEAR(AreaInVoxelFaces(*box.sharedMesh, 0.01f), ExposedFaces(grid), 0.5);
        ASSERT_FALSE(box.allSubList.empty());
        // The face ranges of the sub-boxes run through the object's list, so the last one ends at
        // its size.
        EXPECT_EQ(box.allSubList.back().quadEnd, std::ssize(box.quadRects));
    }
}

TEST(MeshBuild, OneLoneBoxIsTwelveTriangles) {
    CutWorld world;
    auto grid = VoxelMesher::VoxelInput::Empty(2, 3, 4);
    // One value throughout lets the lattice become a single box: six faces of 4 vertices make 24,
    // and twelve triangles make 36 indices.
    std::ranges::fill(grid.Colors, 7);
    BoxObj& box = world.Add(grid, 0.5f);
    Index(box);
    Build({&box});
    EXPECT_EQ(box.sharedMesh->VertexCount(), 24u);
    EXPECT_EQ(box.sharedMesh->Indices().size(), 36u);
}

TEST(MeshBuild, ManyObjectsAtOnceMeshAsEachAlone) {
    CutWorld world;
    std::vector<BoxObj*> boxes;
    for (uint32_t seed = 0; seed < 4; ++seed) {
        // The x sizes run from 5 to 8, so the objects take up different amounts of the shared
        // arrays and a wrong offset would show.
        boxes.push_back(&world.Add(RandomModel({5 + int(seed), 4, 6}, seed), 0.1f, Vec3(float(seed), 0, 0)));
        Index(*boxes.back(), 5);
    }
    Build(boxes);
    std::vector<std::vector<std::byte>> together;
    std::vector<std::vector<QuadRect>> faces;
    // Meshes and faces are copied first, because building each object alone replaces them.
    for (BoxObj* box : boxes) together.push_back(Bytes(*box->sharedMesh)), faces.push_back(box->quadRects);
    for (size_t i = 0; i < boxes.size(); ++i) {
        Build({boxes[i]});
        EXPECT_EQ(Bytes(*boxes[i]->sharedMesh), together[i]) << i;
        EXPECT_EQ(boxes[i]->quadRects, faces[i]) << i;
    }
}

TEST(MeshBuild, EachObjectReusesItsOwnRecordedFacesAndFindsTheOthersAnew) {
    CutWorld world;
    BuildInputs in;
    std::vector<std::vector<QuadRect>> expectedFaces;
    std::vector<std::vector<SubBox>> expectedSubs;
    for (uint32_t seed = 0; seed < 3; ++seed) {
        BoxObj& box = world.Add(RandomModel({6, 5, 4 + int(seed)}, 7 + seed), 0.1f, Vec3(float(seed), 0, 0));
        Index(box, 5);
        // Every other sub-box keeps faces recorded for it, marked with its object and place; the rest find theirs.
        std::vector<SubBox> subs = box.allSubList;
        std::vector<QuadRect> recorded;
        for (size_t k = 0; k < subs.size(); ++k) {
            SubBox& s = subs[k];
            // An empty range means that no faces are recorded, which sends the sub-box to the face
            // search.
            s.quadStart = s.quadEnd = 0;
            if (k % 2 == 1) continue;
            s.quadStart = static_cast<int32_t>(recorded.size());
            // Records k % 3 + 1 faces, so sub-boxes 0, 2 and 4 get 1, 3 and 2 and the ranges
            // differ in length.
            for (size_t f = 0; f <= k % 3; ++f) {
                // Seed and sub-box index are stored as coordinates, so a face copied from the
                // wrong object or place would not compare equal.
                recorded.push_back({uint8_t(f), int32_t(seed), int32_t(k), int32_t(f), 99});
            }
            s.quadEnd = static_cast<int32_t>(recorded.size());
        }
        // The object alone, through the face search that copies each sub-box's faces into a list of its own.
        std::vector<SubBox> alone = subs;
        // With a single object, each sub-box maps to entry 0 of the metadata.
        const std::vector<int32_t> subToBox(subs.size(), 0);
        std::vector<BoxMeta> meta{
            {0, static_cast<int32_t>(subs.size()), 0, static_cast<int32_t>(box.gridCellDataArr.size()), 0, 0, 0}};
        const FaceInputs inputs{subs, box.gridOriginalIndicesArr, box.gridCellDataArr, subToBox, meta, recorded, true};
        // `alone` receives the new ranges and is a separate copy, since `subs` must keep the
        // recorded ranges for the combined build below.
        expectedFaces.push_back(BuildFaces(inputs, alone, meta));
        expectedSubs.push_back(alone);

        in.allSubArrays.push_back(subs);
        // The uniform grid goes into the fields named for the kd tree, so that both builds search
        // the same cells.
        in.kdCellDataArrays.push_back(box.gridCellDataArr);
        in.kdOriginalIndicesArrays.push_back(box.gridOriginalIndicesArr);
        in.boxTransforms.push_back(box.CreateBoxData());
        in.existingQuads.push_back(recorded);
        // Only the faces and their ranges are compared, so no mesh is asked for.
        in.meshWanted.push_back(false);
    }
    const Task<BuildResult> build = BuildAccurate(std::move(in), true, -1, false, true);
    const BuildResult result = build.Result();
    ASSERT_EQ(result.faces.size(), expectedFaces.size());
    for (size_t i = 0; i < expectedFaces.size(); ++i) {
        EXPECT_EQ(result.faces[i], expectedFaces[i]) << i;
        ASSERT_EQ(result.subs[i].size(), expectedSubs[i].size());
        for (size_t k = 0; k < expectedSubs[i].size(); ++k) {
            // Ranges count from the start of the object's own face list, not from that of the
            // whole batch, so they match those of the lone build.
            EXPECT_EQ(result.subs[i][k].quadStart, expectedSubs[i][k].quadStart) << i << " " << k;
            EXPECT_EQ(result.subs[i][k].quadEnd, expectedSubs[i][k].quadEnd) << i << " " << k;
        }
    }
}

TEST(MeshBuild, WaitingOverFramesGivesTheSameMeshes) {
    CutWorld world(false, 2);
    BoxObj& box = world.Add(RandomModel({8, 8, 8}, 5), 0.1f);
    Index(box, 6);
    Build({&box});
    const auto expected = Bytes(*box.sharedMesh);
    // With -1 the build has no frame limit and can wait out the hold of three frames; with 1 the
    // limit is reached before the hold ends.
    for (const int maxFrames : {-1, 1}) {
        SCOPED_TRACE(maxFrames);
        // Drops the earlier mesh, which would otherwise pass for the new result.
        box.sharedMesh.reset();
        Jobs::HoldForFrames(3);
        Build({&box}, false, maxFrames, false, &world);
        ASSERT_TRUE(box.sharedMesh);
        EXPECT_EQ(Bytes(*box.sharedMesh), expected);
    }
}

TEST(MeshBuild, AnExitingManagerLeavesTheObjectsAlone) {
    for (const bool duringTheWait : {false, true}) {
        SCOPED_TRACE(duringTheWait);
        CutWorld world(false, 2);
        BoxObj& box = world.Add(RandomModel({6, 6, 6}, 9), 0.1f);
        Index(box);
        // Kept to show that the face ranges inside the sub-boxes stay as they were too.
        const auto subs = box.allSubList;
        if (!duringTheWait) world.manager->SetEnabled(false);
        // Keeps the jobs from finishing at once, so that in the second case the manager is
        // disabled while the build is still waiting.
        Jobs::HoldForFrames(2);
        const Task<> build = BuildAccurate({Ref<BoxObj>(&box)}, false, -1, false, true);
        if (duringTheWait) world.manager->SetEnabled(false);
        while (!build.IsDone()) world.world.Step();
        EXPECT_FALSE(box.sharedMesh);
        EXPECT_EQ(box.allSubList, subs);
        EXPECT_TRUE(box.quadRects.empty());
    }
}

TEST(MeshBuild, AnObjectGoneDuringTheWaitIsSkipped) {
    CutWorld world(false, 2);
    BoxObj& kept = world.Add(RandomModel({4, 4, 4}, 1), 0.1f);
    BoxObj& reused = world.Add(RandomModel({4, 4, 4}, 2), 0.1f);
    Index(kept), Index(reused);
    Jobs::HoldForFrames(2);
    const Task<> build = BuildAccurate({Ref<BoxObj>(&kept), Ref<BoxObj>(&reused)}, false, -1, false, false);
    // The object itself still exists, so a check for a destroyed object would not notice the
    // change. The id tells that it is no longer the one the build began with.
    reused.uniqueId = 999;  // pooled and taken again meanwhile
    while (!build.IsDone()) world.world.Step();
    EXPECT_TRUE(kept.sharedMesh);
    EXPECT_FALSE(reused.sharedMesh);
    EXPECT_TRUE(reused.quadRects.empty());
}

TEST(MeshBuild, PlainObjectsTakeZeroColoursBesideVoxelLitOnes) {
    CutWorld world;
    auto grid = VoxelMesher::VoxelInput::Empty(1, 1, 1);
    grid.At(0, 0, 0) = 3;
    BoxObj& plain = world.Add(grid, 1);
    BoxObj& lit = world.Add(grid, 1);
    Index(plain), Index(lit);
    Build({&plain});
    // Built without voxel-lit company, a plain object gets white with alpha 0; in the mixed build
    // further down the same object gets zeros in all four channels.
    EXPECT_EQ(plain.sharedMesh->Vertices<BoxVert>()[0].color, (Color32{255, 255, 255, 0}));

    lit.useVoxelLitFormat = true;
    // Palette and material table are filled throughout, so the result does not depend on the
    // voxel's value.
    lit.voxelLitPalette.assign(256, Color32{10, 20, 30, 255});
    lit.voxelLitMaterialTypeLut.assign(256, 4);
    Build({&plain, &lit});
    EXPECT_EQ(plain.sharedMesh->Vertices<BoxVert>()[0].color, (Color32{0, 0, 0, 0}));
    // The greedy mesher draws the voxel-lit object, with its own vertex.
    ASSERT_TRUE(lit.sharedMesh);
    EXPECT_TRUE(lit.ownsRuntimeMesh);
    const auto litVertices = lit.sharedMesh->Vertices<VoxelMesher::Vertex>();
    ASSERT_FALSE(litVertices.empty());
    // The colour comes from the palette, but alpha holds the material type 4 in place of the
    // palette's 255.
    EXPECT_EQ(litVertices[0].color, (Color32{10, 20, 30, 4}));

    // Outside a cut a voxel-lit object keeps the mesh that it shows.
    const MeshPtr shown = lit.sharedMesh;
    Build({&lit}, true, -1, true);
    // Compares the pointers: the same mesh object stays in place, not merely an equal one.
    EXPECT_EQ(lit.sharedMesh, shown);
}

TEST(MeshBuild, AnObjectWithoutScaleOutsideACutGetsAnEmptyMesh) {
    CutWorld world;
    BoxObj& box = world.Add(RandomModel({3, 3, 3}, 4), 0.1f);
    Index(box);
    // A zero on one axis is enough to leave the object without volume. Its faces are still found
    // and recorded; only the mesh stays empty.
    box.Owner().SetLocalScale(Vec3(1, 0, 1));
    Build({&box}, true, -1, true);
    ASSERT_TRUE(box.sharedMesh);
    EXPECT_EQ(box.sharedMesh->VertexCount(), 0u);
    EXPECT_FALSE(box.quadRects.empty());
}

TEST(VoxelLitMesh, IsCentredOnTheLatticeFromItsOrigin) {
    CutWorld world;
    BoxObj& box = world.Add(VoxelMesher::VoxelInput::Empty(1, 1, 1), 1);
    box.allSubList = {{0, 0, 0, 1, 1, 1, 5}};
    box.voxelSize = 1;
    // One voxel of 1 m covers 0 to 1 on the lattice and moves by half its size to -0.5 to 0.5.
    Bounds bounds = BuildVoxelLitFragmentMesh(box)->LocalBounds();
    EXPECT_EQ(bounds.min, Vec3(-0.5f));
    EXPECT_EQ(bounds.max, Vec3(0.5f));

    // A box that starts above the origin leaves empty cells below it: the grid [0, 4) is centred, not the box.
    box.allSubList = {{2, 2, 2, 4, 4, 4, 5}};
    box.voxelSize = 0.5f;
    // Four cells of 0.5 m are 2 m, centred as -1 to 1, so the box from cell 2 to 4 lies at 0 to 1.
    bounds = BuildVoxelLitFragmentMesh(box)->LocalBounds();
    EXPECT_EQ(bounds.min, Vec3(0));
    EXPECT_EQ(bounds.max, Vec3(1));

    // Two kinds of nothing: a sub-box with the empty value 255 still yields a mesh, though without
    // vertices, while no sub-boxes at all yield a null mesh.
    box.allSubList = {{0, 0, 0, 1, 1, 1, 255}};
    EXPECT_EQ(BuildVoxelLitFragmentMesh(box)->VertexCount(), 0u);
    box.allSubList.clear();
    EXPECT_FALSE(BuildVoxelLitFragmentMesh(box));
}

TEST(VoxelLitMesh, AnObjectWithoutVoxelsShowsNothing) {
    CutWorld world;
    BoxObj& box = world.Add(VoxelMesher::VoxelInput::Empty(1, 1, 1), 1);
    box.useVoxelLitFormat = true;
    // Gives the object an earlier mesh that it owns, so the build has something to clear. Pointer
    // and ownership flag have to go together.
    box.sharedMesh = std::make_shared<Mesh>();
    box.ownsRuntimeMesh = true;
    Build({&box});
    EXPECT_FALSE(box.sharedMesh);
    EXPECT_FALSE(box.ownsRuntimeMesh);
}

std::vector<MeshPtr> CellMeshesOf(BoxObj& box) {
    const Task<std::vector<MeshPtr>> build = BuildAccuratePerKdCell(Ref<BoxObj>(&box), true, -1);
    return build.Result();
}

TEST(CellMeshes, CoverTheObjectInItsTransformSpace) {
    CutWorld world;
    const auto grid = RandomModel({10, 5, 8}, 7);
    const Vec3 at(4, 1, -2);
    BoxObj& box = world.Add(grid, 0.1f, at);
    Index(box);
    // With a single cell the test could not show that borders between cells are handled.
    ASSERT_GT(box.kdCellLength, 1);
    const std::vector<MeshPtr> meshes = CellMeshesOf(box);
    ASSERT_EQ(std::ssize(meshes), box.kdCellLength);
    double area = 0;
    for (const MeshPtr& mesh : meshes) {
        EXPECT_EQ(mesh->name, "Kerf Cell Mesh");
        area += AreaInVoxelFaces(*mesh, 0.01f);
        // Unrotated, unscaled: a vertex is its world position less the pivot, which lies inside the model's box.
        for (const BoxVert& v : mesh->Vertices<BoxVert>()) {
            // Turns a vertex back into lattice units: add the object's position, subtract the
            // lattice's start and divide by the voxel size. The model is 10 by 5 by 8 voxels, so x
            // must lie in 0..10 and z in 0..8.
            const Vec3 lattice = (v.pos + at - box.CreateBoxData().StartPos()) / 0.1f;
            EXPECT_THAT(lattice.x, testing::AllOf(testing::Ge(-0.01f), testing::Le(10.01f)));
            EXPECT_THAT(lattice.z, testing::AllOf(testing::Ge(-0.01f), testing::Le(8.01f)));
        }
    }
    // Summed over the cells, the area equals that of the whole object: cutting it at cell borders
    // neither adds inner faces nor loses outer ones.
    EXPECT_NEAR(area, ExposedFaces(grid), 0.5);
}

TEST(CellMeshes, OnlyTheCountedCellsAreMeshed) {
    CutWorld world;
    BoxObj& box = world.Add(RandomModel({10, 4, 10}, 3), 0.1f);
    Index(box);
    ASSERT_GT(box.kdCellLength, 2);
    // The arrays keep their full length; the stored count alone decides how many cells are meshed.
    box.kdCellLength = 2;
    EXPECT_EQ(CellMeshesOf(box).size(), 2u);
    box.kdCellLength = 0;
    EXPECT_TRUE(CellMeshesOf(box).empty());
    const Task<CellMeshes> none = BuildAccuratePerKdCell(std::vector<Ref<BoxObj>>{Ref<BoxObj>(&box)}, true, -1);
    EXPECT_TRUE(none.Result().Empty());
}

TEST(CellMeshes, ManyObjectsListTheirOwners) {
    CutWorld world;
    BoxObj& a = world.Add(RandomModel({8, 4, 8}, 1), 0.1f);
    BoxObj& b = world.Add(RandomModel({3, 3, 3}, 2), 0.1f, {5, 0, 0});
    Index(a), Index(b);
    // An object without cells in the middle of the list must still keep its place in the result.
    b.kdCellLength = 0;
    const Task<CellMeshes> build =
        BuildAccuratePerKdCell(std::vector<Ref<BoxObj>>{Ref<BoxObj>(&a), Ref<BoxObj>(&b), Ref<BoxObj>(&a)}, true, -1);
    const CellMeshes cells = build.Result();
    const auto n = a.kdCellLength;
    // The entries are start positions: the first object has cells 0 to n, the second starts and
    // ends at n, and the third begins there as well.
    EXPECT_THAT(cells.cellStartPerBox, testing::ElementsAre(0, n, n));
    ASSERT_EQ(std::ssize(cells.meshes), 2 * n);
    // Owners are positions in the given list and not objects, so the second mention of the same
    // object counts as 2.
    EXPECT_EQ(std::count(cells.cellOwners.begin(), cells.cellOwners.end(), 2), n);
    EXPECT_EQ(Bytes(*cells.meshes[0]), Bytes(*cells.meshes[n]));
}

TEST(CellMeshes, AFlatScaleAxisCollapsesAndAnExitingManagerGivesNothing) {
    CutWorld world;
    BoxObj& box = world.Add(RandomModel({6, 6, 6}, 2), 0.1f);
    Index(box);
    box.Owner().SetLocalScale(Vec3(1, 0, 1));
    for (const MeshPtr& mesh : CellMeshesOf(box)) {
        // Scaling by 0 gives exactly 0, so no tolerance is needed.
        for (const BoxVert& v : mesh->Vertices<BoxVert>()) EXPECT_EQ(v.pos.y, 0.0f);
    }
    world.manager->SetEnabled(false);
    // A disabled manager stops a synchronous build as well, with an empty list instead of null
    // meshes.
    EXPECT_TRUE(CellMeshesOf(box).empty());
}

TEST(ColliderBake, SkipsNullMeshesAndBakesTheRest) {
    CutWorld world(false, 2);
    BoxObj& box = world.Add(RandomModel({4, 4, 4}, 1), 0.1f);
    Index(box);
    Build({&box});
    // `tree` is a copy because baked shapes are stored in the mesh, and the two must receive
    // different ones.
    const MeshPtr hull = box.sharedMesh, tree = std::make_shared<Mesh>(*box.sharedMesh);
    // The flags belong to the meshes by position: true asks for a convex shape, false for a
    // concave one. The null in the middle keeps its flag so that the third pair still matches.
    BakeMultiMeshJobBatch batch{{hull, nullptr, tree}, {true, true, false}, 30};
    batch.Schedule(3, 64).Complete();
    EXPECT_TRUE(hull->derived.convexShape);
    EXPECT_FALSE(hull->derived.concaveShape);
    EXPECT_TRUE(tree->derived.concaveShape);

    // Its source has been baked only as convex, so a concave shape here must come from this job.
    const MeshPtr single = std::make_shared<Mesh>(*box.sharedMesh);
    BakeSingleMeshJob{single, false, 30}.Schedule().Complete();
    EXPECT_TRUE(single->derived.concaveShape);
    // An empty list and a null mesh leave nothing to inspect; the test passes if both jobs
    // complete.
    BakeMultiMeshJob{{}, true, 30}.Schedule(0, 32).Complete();
    BakeSingleMeshJob{nullptr, true, 30}.Schedule().Complete();
}

}  // namespace
}  // namespace rf
