/*
 * Supplies the cut tests with worlds, voxel objects, hit requests and a plain grid to check
 * results against. A test makes a grid, adds it as a merged object, cuts it, and expands the
 * resulting boxes into one byte per cell, where 255 is empty. Counts, comparisons and connected
 * pieces are then worked out on that grid, independently of how the voxels were merged into boxes.
 */
#include "CutFixture.h"

#include <queue>

#include "platform/math/Random.h"
#include "platform/scene/SceneObject.h"

namespace rf {

// Box ranges are half open, so minX 0 and maxX 2 fill cells 0 and 1. A box that leaves the model
// or covers a filled cell fails the test but does not stop the expansion; on overlap the later
// box's index stays.
DenseVoxels DenseVoxels::Of(const std::vector<SubBox>& subs, Int3 size) {
    DenseVoxels d{size, std::vector<uint8_t>(size_t(size.x) * size.y * size.z, 255)};
    for (const SubBox& s : subs)
        for (int x = s.minX; x < s.maxX; ++x)
            for (int y = s.minY; y < s.maxY; ++y)
                for (int z = s.minZ; z < s.maxZ; ++z) {
                    EXPECT_TRUE(d.Inside({x, y, z})) << "a box leaves the model";
                    // The writable At does no bounds check, so a cell outside has to be skipped
                    // here.
                    if (!d.Inside({x, y, z})) continue;
                    EXPECT_EQ(d.At({x, y, z}), 255) << "two boxes overlap at " << x << " " << y << " " << z;
                    d.At({x, y, z}) = s.magicaIndex;
                }
    return d;
}

DenseVoxels DenseVoxels::Of(const std::vector<DestructionPipeline::Island>& islands, Int3 size) {
    std::vector<SubBox> all;
    // Putting the islands into one list lets the overlap check also catch a voxel that ended up in
    // two islands.
    for (const auto& island : islands) all.insert(all.end(), island.begin(), island.end());
    return Of(all, size);
}

int DenseVoxels::Count() const {
    return static_cast<int>(std::ranges::count_if(cells, [](uint8_t c) { return c != 255; }));
}

// Flood fills from each filled cell that has no label yet. Pieces come out in the order of their
// lowest cell index, because the scan runs in index order.
std::vector<std::set<size_t>> DenseVoxels::Components(bool faceOnly) const {
    std::vector<int> label(cells.size(), -1);
    std::vector<std::set<size_t>> pieces;
    const auto index = [&](const Int3& p) { return (size_t(p.x) * size.y + p.y) * size.z + p.z; };
    for (int x = 0; x < size.x; ++x)
        for (int y = 0; y < size.y; ++y)
            for (int z = 0; z < size.z; ++z) {
                if (At({x, y, z}) == 255 || label[index({x, y, z})] >= 0) continue;
                pieces.emplace_back();
                std::queue<Int3> open;
                open.push({x, y, z});
                // Cells are labelled when queued, not when taken out, so that no cell enters the
                // queue twice.
                label[index({x, y, z})] = static_cast<int>(pieces.size()) - 1;
                while (!open.empty()) {
                    const Int3 p = open.front();
                    open.pop();
                    pieces.back().insert(index(p));
                    for (int dx = -1; dx <= 1; ++dx)
                        for (int dy = -1; dy <= 1; ++dy)
                            for (int dz = -1; dz <= 1; ++dz) {
                                // The sum is 1 for a face neighbour, 2 across an edge and 3 across
                                // a corner.
                                const int steps = std::abs(dx) + std::abs(dy) + std::abs(dz);
                                if (steps == 0 || (faceOnly && steps > 1)) continue;
                                const Int3 n = p + Int3(dx, dy, dz);
                                // This method is const, so At is the checked overload and gives
                                // 255 outside the grid. It has to be tested first, since label
                                // would be read out of range for such a neighbour.
                                if (At(n) == 255 || label[index(n)] >= 0) continue;
                                label[index(n)] = label[index(p)];
                                open.push(n);
                            }
                }
            }
    return pieces;
}

CutWorld::CutWorld(bool async, int workers) {
    // A negative count, the default, leaves the worker count as it is.
    if (workers >= 0) Jobs::SetWorkerCount(workers);
    world.Spawn<KerfObjectPool>();
    manager = &world.Spawn<KerfManager>();
    manager->asyncDestruction = async;
}

BoxObj& CutWorld::Add(const VoxelMesher::VoxelInput& grid, float voxelSize, const Vec3& position,
                      const Quat& rotation) {
    BoxObj& box = world.Spawn<BoxObj>();
    box.cusInitAlready = true;  // set up here, as the build pipeline sets up its objects
    // Merging takes a copy, so the caller's grid stays usable for comparison afterwards.
    std::vector<uint8_t> cells = grid.Colors;
    for (const auto& merged :
         DestructionPipeline::MergeGrid(cells, Int3(grid.SizeX, grid.SizeY, grid.SizeZ), Int3(0), {}, false, 0)) {
        box.allSubList.push_back(merged.Sub);
    }
    box.voxelSize = voxelSize;
    box.sizeX = voxelSize * grid.SizeX, box.sizeY = voxelSize * grid.SizeY, box.sizeZ = voxelSize * grid.SizeZ;
    box.uniqueId = box.inheritableId = manager->boxAllUniqueID++;
    box.Owner().SetPose(position, rotation);
    // Comes last, once the voxels, size, ids and pose are all in place.
    box.UpdateLiveVars(false, true);
    return box;
}

CallerDataPtr CutWorld::Sphere(const Vec3& centre, float radius, uint32_t seed, float strength) {
    auto request = std::make_shared<CallerData>();
    request->pos = request->forcePos = centre;
    request->radius = radius;
    request->seed = seed;
    request->strength = strength;
    request->canSpawnDebris = true;
    request->SetBox(Vec3(0), Quat());
    return request;
}

CallerDataPtr CutWorld::Box(const Vec3& centre, const Vec3& size, const Quat& rotation, uint32_t seed) {
    // The radius of 1 is only a filler for the shared set-up; boxMode and the real size then
    // replace the sphere's empty box.
    CallerDataPtr request = Sphere(centre, 1, seed);
    request->boxMode = true;
    request->SetBox(size, rotation);
    return request;
}

DestructionPipeline::DestroyResult CutWorld::Cut(const std::vector<BoxObj*>& boxes, const CallerDataPtr& request) {
    std::vector<Ref<BoxObj>> refs(boxes.begin(), boxes.end());
    const Task<DestructionPipeline::DestroyResult> cut = DestructionPipeline::Destroy(refs, request);
    StepUntilDone(cut);
    return cut.Result();
}

// Gives up after 60 seconds of real time, so a stuck task cannot hang the test run. A task that is
// already done steps no frame.
void CutWorld::StepUntilDone(const Task<DestructionPipeline::DestroyResult>& task) {
    // Frames pass in microseconds here, so a wait for the workers can take many of them. The engine's clocks are
    // manual in a test, hence the system's.
    const auto start = std::chrono::steady_clock::now();
    while (!task.IsDone() && std::chrono::steady_clock::now() - start < 60s) world.Step();
}

Vec3 CutWorld::World(const BoxObj& box, const Vec3& lattice) {
    return box.CreateBoxData().LatticeToWorld(lattice);
}

VoxelMesher::VoxelInput RandomModel(Int3 size, uint32_t seed, int colours) {
    Random random(seed);
    auto grid = VoxelMesher::VoxelInput::Empty(size.x, size.y, size.z);
    for (int x = 0; x < size.x; ++x)
        for (int y = 0; y < size.y; ++y)
            for (int z = 0; z < size.z; ++z) {
                // Colours in bands, so that merging has runs to find, and one cell in twenty left empty.
                const int band = (x / 3 + y / 2 + z / 4 + static_cast<int>(seed)) % colours;
                // One draw is made per cell in a fixed loop order, so the same size and seed give
                // the same holes.
                if (random.Range(0, 20) != 0) grid.At(x, y, z) = static_cast<uint8_t>(band == 0 ? 254 : band);
            }
    return grid;
}

}  // namespace rf
