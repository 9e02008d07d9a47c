#pragma once

#include "platform/physics/TerrainCollider.h"
#include "platform/physics/internal/BakedMesh.h"

namespace rf::physics {

/// The hull's planes and corners are scaled once, so that rays need no transform.
std::shared_ptr<const Geometry> MakeHull(std::shared_ptr<const BakedHull> hull, const DVec3& scale);

/// Rays go into the tree's own space, where the distance along them is unchanged.
std::shared_ptr<const Geometry> MakeTriangleMesh(std::shared_ptr<const BakedTree> tree, const DVec3& scale);

std::shared_ptr<const Geometry> MakeTerrain(std::shared_ptr<const TerrainData> data, const DVec3& scale);

}  // namespace rf::physics
