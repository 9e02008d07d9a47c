#pragma once

#include <functional>
#include <set>

#include "Kerf/pipelines/DestructionPipeline.h"
#include "Kerf/runtime/BoxObj.h"
#include "destruction/VoxelMesher.h"
#include "support/TestWorld.h"

namespace rf {

/// A dense copy of a voxel object's voxels: palette index per lattice cell, 255 empty. The oracle of the cut tests.
struct DenseVoxels {
    Int3 size{0};
    std::vector<uint8_t> cells;

    static DenseVoxels Of(const std::vector<SubBox>& subs, Int3 size);
    static DenseVoxels Of(const std::vector<DestructionPipeline::Island>& islands, Int3 size);
    bool Inside(const Int3& p) const {
        return glm::all(glm::greaterThanEqual(p, Int3(0))) && glm::all(glm::lessThan(p, size));
    }
    uint8_t At(const Int3& p) const { return Inside(p) ? cells[(size_t(p.x) * size.y + p.y) * size.z + p.z] : 255; }
    uint8_t& At(const Int3& p) { return cells[(size_t(p.x) * size.y + p.y) * size.z + p.z]; }
    int Count() const;
    bool operator==(const DenseVoxels&) const = default;

    /// The connected pieces, as sets of cell indexes; faces only, or faces, edges and corners.
    std::vector<std::set<size_t>> Components(bool faceOnly) const;
};

/// A scene with a destruction manager, for cutting voxel objects.
class CutWorld {
public:
    explicit CutWorld(bool async = false, int workers = -1);

    /// A voxel object of the grid's voxels, merged, at the given pose; its lattice starts at its minimum corner.
    BoxObj& Add(const VoxelMesher::VoxelInput& grid, float voxelSize, const Vec3& position = {},
                const Quat& rotation = {});

    /// A sphere request, or a box one when `boxSize` is given.
    static CallerDataPtr Sphere(const Vec3& centre, float radius, uint32_t seed = 42, float strength = 0);
    static CallerDataPtr Box(const Vec3& centre, const Vec3& size, const Quat& rotation, uint32_t seed = 42);

    /// Runs a cut to its end, stepping frames while it waits.
    DestructionPipeline::DestroyResult Cut(const std::vector<BoxObj*>& boxes, const CallerDataPtr& request);

    /// Steps frames until the cut has ended.
    void StepUntilDone(const Task<DestructionPipeline::DestroyResult>& task);

    /// The world position of a lattice point of an object.
    static Vec3 World(const BoxObj& box, const Vec3& lattice);

    TestWorld world;
    KerfManager* manager = nullptr;
};

/// A random model: a block of `size` with random palette indexes in runs, and a few holes.
VoxelMesher::VoxelInput RandomModel(Int3 size, uint32_t seed, int colours = 3);

}  // namespace rf
