/*
 * Cooks collider meshes on worker threads: each Schedule copies its job into the lambda it hands
 * to the scheduler, and each Execute call cooks at most one mesh.
 */
#include "Kerf/pipelines/ColliderBakeJobs.h"

#include "platform/physics/Physics.h"

namespace rf::MeshBuildPipeline {
namespace {

// Returns a pointer to the slot, so no MeshPtr is copied; an index outside the list gives null,
// which the callers skip.
const MeshPtr* At(const std::vector<MeshPtr>& meshes, int index) {
    return index >= 0 && index < std::ssize(meshes) ? &meshes[index] : nullptr;
}

}  // namespace

void BakeSingleMeshJob::Execute() const {
    if (meshId) Physics::BakeMesh(*meshId, convex);
}

JobHandle BakeSingleMeshJob::Schedule() const {
    return Jobs::Schedule([job = *this] { job.Execute(); });
}

void BakeMultiMeshJob::Execute(int index) const {
    const MeshPtr* const mesh = At(MeshId, index);
    if (mesh && *mesh) Physics::BakeMesh(**mesh, Convex);
}

JobHandle BakeMultiMeshJob::Schedule(int count, int batchSize) const {
    return Jobs::ParallelFor(count, batchSize, [job = *this](int index) { job.Execute(index); });
}

void BakeMultiMeshJobBatch::Execute(int index) const {
    const MeshPtr* const mesh = At(MeshId, index);
    // Where Convex is shorter than MeshId, the extra meshes are cooked as non-convex.
    const bool convex = index >= 0 && index < std::ssize(Convex) && Convex[index];
    if (mesh && *mesh) Physics::BakeMesh(**mesh, convex);
}

JobHandle BakeMultiMeshJobBatch::Schedule(int count, int batchSize) const {
    return Jobs::ParallelFor(count, batchSize, [job = *this](int index) { job.Execute(index); });
}

}  // namespace rf::MeshBuildPipeline
