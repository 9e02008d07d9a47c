#pragma once

#include <cstdint>
#include <optional>

#include "destruction/VoxelMaterialType.h"
#include "platform/core/Static.h"
#include "platform/math/Vector.h"

namespace rf {

class BoxObj;
class Component;
struct RaycastHit;

/// The voxel material under a ray hit: on a voxel object, from the sub-box under the surface; on a voxel mesh, from
/// the material id that its vertices carry. Main thread only.
class VoxelMaterialRaycast {
public:
    /// Logs how each hit was resolved.
    static inline Static<bool> DebugMode{false};

    /// False for a surface without voxel material. `owner` is the provider that mapped the type, else the voxel
    /// object, else none.
    static bool TryGetVoxelMaterialType(const RaycastHit& hit, uint8_t& materialTypeId, VoxelMaterialType& materialType,
                                        Component*& owner);

    /// The material id of the sub-box that holds a world point, else of the one whose centre is nearest.
    static std::optional<uint8_t> TryGetMaterialFromBoxObj(const BoxObj& box, const Vec3& worldPoint);

    /// The id that most of a triangle's three vertices carry; the first vertex's when all differ.
    static uint8_t VoteMaterialId(uint8_t a0, uint8_t a1, uint8_t a2);

    /// The id stored in a texture coordinate as (id + 0.5) / 256.
    static uint8_t DecodeUvMaterialId(float x);
};

}  // namespace rf
