#pragma once

#include <cstdint>
#include <vector>

#include "platform/render/Mesh.h"
#include "platform/tasks/Jobs.h"

namespace rf::MeshBuildPipeline {

// Mesh colliders are cooked on the workers first, so that making them on the main thread finds the shape ready.
// A null mesh is skipped; the jobs hold their meshes until they have run.

/// One mesh.
struct BakeSingleMeshJob {
    MeshPtr meshId;
    bool convex = false;
    int32_t options = 0;  ///< Cooking options; the platform always welds and cleans.

    void Execute() const;
    JobHandle Schedule() const;
};

/// Many meshes with one convex flag.
struct BakeMultiMeshJob {
    std::vector<MeshPtr> MeshId;
    bool Convex = false;
    int32_t Options = 0;

    void Execute(int index) const;
    JobHandle Schedule(int count, int batchSize) const;
};

/// Many meshes, each with its own convex flag.
struct BakeMultiMeshJobBatch {
    std::vector<MeshPtr> MeshId;
    std::vector<bool> Convex;
    int32_t Options = 0;

    void Execute(int index) const;
    JobHandle Schedule(int count, int batchSize) const;
};

}  // namespace rf::MeshBuildPipeline
