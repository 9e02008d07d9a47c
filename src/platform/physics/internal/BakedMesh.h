#pragma once

#include <memory>

#include "platform/physics/Physics.h"
#include "platform/physics/internal/MeshTree.h"
#include "platform/render/Mesh.h"

namespace rf::physics {

/// A mesh cooked into a convex hull: its corners and its outward face planes (normal, offset), in mesh space.
struct BakedHull {
    uint32_t version = 0;
    std::vector<DVec3> points;
    std::vector<glm::dvec4> planes;

    bool IsUsable() const { return !planes.empty(); }
};

/// A mesh cooked into a triangle tree.
struct BakedTree {
    uint32_t version = 0;
    MeshTree tree;
};

/// The cooked forms kept on the mesh, cooked now when missing or stale. Never null; they may be empty.
/// `given`, where not null, names the vertices' points, as Physics::BakeMesh takes them.
std::shared_ptr<const BakedHull> HullOf(const Mesh& mesh, const Physics::MeshPoints* given = nullptr);
std::shared_ptr<const BakedTree> TreeOf(const Mesh& mesh, const Physics::MeshPoints* given = nullptr);

}  // namespace rf::physics
