#pragma once

#include <memory>
#include <vector>

#include "platform/physics/Collider.h"

namespace rf {

/// A height field over the object's xz plane, from the object's origin to `size`.
struct TerrainData {
    int resolution = 2;          ///< Samples along each side, at least 2.
    Vec3 size{1.0f};             ///< Width, greatest height and length.
    std::vector<float> heights;  ///< resolution × resolution samples in [0, 1], row by row along z, x within a row.

    /// The height in metres at the sample (x, z), clamped to the grid.
    float Sample(int x, int z) const;

    /// The height in metres at a point of the object's xz plane, between the samples as the triangles lie.
    float HeightAt(float x, float z) const;
};

class TerrainCollider final : public Collider {
public:
    const std::shared_ptr<const TerrainData>& Data() const { return _data; }
    void SetData(std::shared_ptr<const TerrainData> data);

private:
    std::shared_ptr<const physics::Geometry> MakeGeometry(const Vec3& scale) const override;

    std::shared_ptr<const TerrainData> _data;
};

}  // namespace rf
