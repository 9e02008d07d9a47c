/*
 * Builds the scene that tests cut into: a pool, a world grid and a manager, then voxel objects
 * whose fields are filled by hand. A block or a list of sub-boxes becomes an object with size, id
 * and pose, and is then indexed and registered in the grid. Sphere and Box make bare cut requests
 * without a caller object.
 */
#include "KerfWorld.h"

#include "Kerf/pipelines/DestructionPipeline.h"
#include "platform/scene/SceneObject.h"

namespace rf {

KerfWorld::KerfWorld(Vec3 gridBounds, int resolution) {
    // The manager is spawned last, when the pool and the grid already exist.
    pool = &world.Spawn<KerfObjectPool>();
    grid = &SceneObject::Create("Grid").AddWith<KerfSpatialGrid>([&](KerfSpatialGrid& g) {
        g.gridBounds = gridBounds;
        g.resolution = resolution;
    });
    manager = &world.Spawn<KerfManager>();
    // A pool without collider holders is warned about; these tests need none.
    world.log.Take("[Kerf]");
}

BoxObj& KerfWorld::AddBlock(Int3 voxels, float voxelSize, const Vec3& position, const Quat& rotation) {
    // One sub-box fills the whole lattice, so the block has no inner divisions.
    return AddBoxes({{0, 0, 0, voxels.x, voxels.y, voxels.z, 0, 0, 6}}, voxels, voxelSize, position, rotation);
}

BoxObj& KerfWorld::AddBoxes(std::vector<SubBox> subs, Int3 voxels, float voxelSize, const Vec3& position,
                            const Quat& rotation) {
    BoxObj& box = world.Spawn<BoxObj>();
    box.cusInitAlready = true;  // set up here, as the build pipeline sets up its objects
    box.allSubList = std::move(subs);
    box.voxelSize = voxelSize;
    box.voxelSize3D = Vec3(voxelSize);
    box.sizeX = voxelSize * voxels.x, box.sizeY = voxelSize * voxels.y, box.sizeZ = voxelSize * voxels.z;
    // Both ids start equal, and advancing the manager's counter keeps the next object's id
    // different.
    box.uniqueId = box.inheritableId = manager->boxAllUniqueID++;
    box.ready = true;
    // The pose has to be set before Register, which derives the object's world bounds from it.
    box.Owner().SetPose(position, rotation);
    Register(box);
    return box;
}

void KerfWorld::Register(BoxObj& box) {
    const DestructionPipeline::SpatialIndex index =
        DestructionPipeline::BuildGrid(DestructionPipeline::BuildFlatSubArrays({box.allSubList}), 35);
    // The lengths are stored beside the arrays and must be updated with them.
    box.gridOriginalIndicesArr = index.originalIndices;
    box.gridCellDataArr = index.cells;
    box.gridCellLength = static_cast<int32_t>(index.cells.size());
    box.gridLeafLength = static_cast<int32_t>(index.originalIndices.size());
    box.UpdateLiveVars(false, true);
    box.CalcPartitionLocation(true);
}

KerfCaller& KerfWorld::AddCaller(const Vec3& position, float radius) {
    KerfCaller& caller = world.Spawn<KerfCaller>();
    caller.Owner().SetPosition(position);
    caller.radius = radius;
    return caller;
}

CallerDataPtr KerfWorld::Sphere(const Vec3& centre, float radius) {
    auto request = std::make_shared<CallerData>();
    request->pos = request->forcePos = centre;
    request->radius = radius;
    request->SetBox(Vec3(0.0f), Quat());
    return request;
}

CallerDataPtr KerfWorld::Box(const Vec3& centre, const Vec3& size, const Quat& rotation) {
    // Starts from a sphere of radius 0 for the position fields; the zero box set there is then
    // replaced.
    CallerDataPtr request = Sphere(centre, 0);
    request->boxMode = true;
    request->SetBox(size, rotation);
    return request;
}

}  // namespace rf
