#pragma once

#include <atomic>
#include <span>
#include <vector>

#include "Kerf/runtime/BoxTrans.h"
#include "Kerf/runtime/SubBox.h"
#include "platform/math/Rotation.h"

namespace rf {

/// A cuboid of the world: centre, rotation as x, y, z, w, and full size.
struct WorldCuboid {
    Vec3 center{0.0f};
    Vec4 rotation{0, 0, 0, 1};
    Vec3 size{0.0f};
};

/// The world cuboid of a lattice box (a sub-box or an index cell) of an object, each size grown by `offset`.
template <class LatticeBox>
WorldCuboid LatticeCuboid(const DestructionPipeline::BoxTrans& t, const LatticeBox& b, float offset = 0.0f) {
    const Vec3 extent(static_cast<float>(int64_t{b.maxX} - b.minX), static_cast<float>(int64_t{b.maxY} - b.minY),
                      static_cast<float>(int64_t{b.maxZ} - b.minZ));
    return {t.BoxCenter(b.minX, b.minY, b.minZ, b.maxX, b.maxY, b.maxZ), t.Rotation(),
            t.voxelSize * extent + Vec3(offset)};
}

/// The shape of a request, as the jobs test it.
struct RequestShape {
    Vec3 pos{0.0f};
    float radius = 0;
    bool boxMode = false;
    Vec3 boxSize{0.0f};  ///< The bounds with their small growth.
    Vec4 boxRot{0, 0, 0, 1};

    /// Whether the shape meets a cuboid.
    bool Meets(const WorldCuboid& cuboid) const;
};

/// Flags that many invocations may set; they all store 1, so relaxed order serves.
using HitFlags = std::vector<std::atomic<uint8_t>>;

/// One world-grid cell against the request shape.
struct CellIntersectionJob {
    Vec3 GridMin{0.0f};
    float CellSizeX = 0, CellSizeY = 0, CellSizeZ = 0;
    int32_t CellAmountPerX = 0, CellAmountPerY = 0, CellAmountPerZ = 0;
    RequestShape Shape;
    std::span<uint8_t> IntersectionResults;

    void Execute(int index) const;
};

/// One sub-box of many objects against the request shape; marks its object.
struct PreciseHitCheck {
    std::span<const SubBox> AllSubs;
    std::span<const int32_t> SubBoxPointerToBox;
    std::span<const DestructionPipeline::BoxTrans> BoxData;
    HitFlags* BoxHit = nullptr;
    RequestShape Shape;

    void Execute(int index) const;
};

/// One sub-box of one object against the request shape.
struct PreciseSingleHitCheck {
    std::span<const SubBox> AllSubs;
    DestructionPipeline::BoxTrans BoxTrans;
    std::atomic<bool>* BoxHit = nullptr;
    RequestShape Shape;

    void Execute(int index) const;
};

/// An object's grid index: its sub-boxes, cells and the cells' entries into the sub-boxes.
struct IndexView {
    std::span<const SubBox> subs;
    std::span<const CellData> cells;
    std::span<const int32_t> originalIndices;
};

/// One cell of the B objects against all of A; sub-boxes are tested only inside overlapping cells.
struct BoxIntersectWithManyBoxesJob {
    IndexView A;
    IndexView B;  ///< All B objects back to back, their entries and ranges shifted accordingly.
    std::span<const int32_t> BCellToBoxPointer;
    std::span<const DestructionPipeline::BoxTrans> BBoxTrans;
    DestructionPipeline::BoxTrans ATrans;
    float Offset = 0;
    HitFlags* Result = nullptr;

    void Execute(int index) const;
};

/// One cell of A against all cells of B.
struct BoxIntersectWithBoxJob {
    IndexView A;
    IndexView B;
    DestructionPipeline::BoxTrans ATrans;
    DestructionPipeline::BoxTrans BTrans;
    float Offset = 0;
    std::atomic<bool>* Result = nullptr;

    void Execute(int index) const;
};

/// One child transform's box against an object's grid index and sub-boxes.
struct ChildTransConnection {
    IndexView Index;
    DestructionPipeline::BoxTrans Trans;
    float Offset = 0;
    std::span<const Vec3> ChildPos;
    std::span<const Quat> ChildRots;
    std::span<const Vec3> ChildSizes;
    std::span<uint8_t> Results;  ///< One per child, 1 for a touch.

    void Execute(int index) const;
};

}  // namespace rf
