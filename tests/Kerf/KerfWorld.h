#pragma once

#include <vector>

#include "Kerf/runtime/BoxObj.h"
#include "Kerf/runtime/KerfCaller.h"
#include "Kerf/runtime/KerfObjectPool.h"
#include "Kerf/runtime/KerfSpatialGrid.h"
#include "support/TestWorld.h"

namespace rf {

/// A running scene with the destruction engine's pool, world grid and manager, and voxel objects placed in it as a
/// scene's start-up would leave them: posed, indexed and registered in the grid.
class KerfWorld {
public:
    /// The grid spans `gridBounds` about the origin with `resolution` cells along its shortest side.
    explicit KerfWorld(Vec3 gridBounds = Vec3(40.0f), int resolution = 10);

    /// A solid block of `voxels`, lattice from its minimum corner, centred at `position`.
    BoxObj& AddBlock(Int3 voxels, float voxelSize, const Vec3& position, const Quat& rotation = {});

    /// An object made of the given sub-boxes inside a lattice of `voxels`.
    BoxObj& AddBoxes(std::vector<SubBox> subs, Int3 voxels, float voxelSize, const Vec3& position,
                     const Quat& rotation = {});

    /// Builds the object's grid index and registers its world bounds in the grid, as its pose refresh does.
    void Register(BoxObj& box);

    /// A caller at `position` with a sphere of `radius`, ready to explode.
    KerfCaller& AddCaller(const Vec3& position, float radius);

    static CallerDataPtr Sphere(const Vec3& centre, float radius);
    static CallerDataPtr Box(const Vec3& centre, const Vec3& size, const Quat& rotation = {});

    TestWorld world;
    KerfObjectPool* pool = nullptr;
    KerfSpatialGrid* grid = nullptr;
    KerfManager* manager = nullptr;
};

}  // namespace rf
