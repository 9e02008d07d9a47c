/*
 * Tests sub-boxes, index cells and world-grid cells for overlap, one index per Execute call. The
 * pair and child jobs test a cell first and go down to its sub-boxes only when the cell overlaps.
 * An invocation writes either its own slot or a shared flag that it can only raise, so the order
 * in which the workers run does not change the answer.
 */
#include "Kerf/runtime/KerfCollisionJobs.h"

#include "Kerf/pipelines/BoxCollisionUtil.h"

namespace rf {

namespace {

bool Overlap(const WorldCuboid& a, const WorldCuboid& b) {
    return BoxCollisionUtil::CheckSATOverlapRaw(a.center.x, a.center.y, a.center.z, a.rotation.x, a.rotation.y,
                                                a.rotation.z, a.rotation.w, a.size.x, a.size.y, a.size.z, b.center.x,
                                                b.center.y, b.center.z, b.rotation.x, b.rotation.y, b.rotation.z,
                                                b.rotation.w, b.size.x, b.size.y, b.size.z);
}

// Whether any sub-box pair of two cells' ranges touches, both grown by `offset`.
bool CellsTouch(const IndexView& a, const CellData& aCell, const DestructionPipeline::BoxTrans& aTrans,
                const IndexView& b, const CellData& bCell, const DestructionPipeline::BoxTrans& bTrans, float offset) {
    // The range is half open and counts positions in `originalIndices`, not sub-boxes: a range of
    // 4 to 6 reads entries 4 and 5, and each entry gives the number of a sub-box.
    for (int32_t j = aCell.rangeStart; j < aCell.rangeEnd; ++j) {
        const WorldCuboid aSub = LatticeCuboid(aTrans, a.subs[static_cast<size_t>(a.originalIndices[j])], offset);
        for (int32_t l = bCell.rangeStart; l < bCell.rangeEnd; ++l) {
            if (Overlap(aSub, LatticeCuboid(bTrans, b.subs[static_cast<size_t>(b.originalIndices[l])], offset))) {
                return true;
            }
        }
    }
    return false;
}

}  // namespace

bool RequestShape::Meets(const WorldCuboid& c) const {
    // A sphere request uses only `pos` and `radius`, a box request only `pos`, `boxRot` and
    // `boxSize`.
    if (!boxMode) {
        return BoxCollisionUtil::IsSphereIntersectingCuboidRaw(pos.x, pos.y, pos.z, radius, c.center.x, c.center.y,
                                                               c.center.z, c.rotation.x, c.rotation.y, c.rotation.z,
                                                               c.rotation.w, c.size.x, c.size.y, c.size.z);
    }
    return Overlap({pos, boxRot, boxSize}, c);
}

void CellIntersectionJob::Execute(int index) const {
    // The index runs fastest along z and slowest along x. With 4 cells on y and 5 on z, an x slice
    // holds 20, so index 47 gives ix 2, rest 7, iy 1 and iz 2.
    const int32_t perX = CellAmountPerY * CellAmountPerZ;
    const int32_t ix = index / perX, r = index % perX, iy = r / CellAmountPerZ, iz = r % CellAmountPerZ;
    const Vec3 size(CellSizeX, CellSizeY, CellSizeZ);
    // Half a cell is added to reach the middle: from a grid minimum of 0 with cells of size 2, ix
    // 2 is centred at 5.
    const Vec3 centre = GridMin + (Vec3(ix, iy, iz) + 0.5f) * size;
    bool hit = false;
    if (Shape.boxMode) {
        const Vec4& q = Shape.boxRot;
        hit = BoxCollisionUtil::CheckSATOverlapRawBIdentity(Shape.pos.x, Shape.pos.y, Shape.pos.z, q.x, q.y, q.z, q.w,
                                                            Shape.boxSize.x, Shape.boxSize.y, Shape.boxSize.z, centre.x,
                                                            centre.y, centre.z, size.x, size.y, size.z);
    } else {
        hit = BoxCollisionUtil::IsSphereIntersectingCuboidRawIdentity(
            Shape.pos.x, Shape.pos.y, Shape.pos.z, Shape.radius, centre.x, centre.y, centre.z, size.x, size.y, size.z);
    }
    // Each index has its own byte, so no atomic is needed here.
    IntersectionResults[static_cast<size_t>(index)] = hit ? 1 : 0;
}

void PreciseHitCheck::Execute(int index) const {
    const auto box = static_cast<size_t>(SubBoxPointerToBox[static_cast<size_t>(index)]);
    std::atomic<uint8_t>& flag = (*BoxHit)[box];
    // A stale 0 costs only a repeated test, because every writer stores the same 1.
    if (flag.load(std::memory_order_relaxed) == 1) return;
    if (Shape.Meets(LatticeCuboid(BoxData[box], AllSubs[static_cast<size_t>(index)]))) {
        flag.store(1, std::memory_order_relaxed);
    }
}

void PreciseSingleHitCheck::Execute(int index) const {
    if (BoxHit->load(std::memory_order_relaxed)) return;
    if (Shape.Meets(LatticeCuboid(BoxTrans, AllSubs[static_cast<size_t>(index)]))) {
        BoxHit->store(true, std::memory_order_relaxed);
    }
}

void BoxIntersectWithManyBoxesJob::Execute(int index) const {
    // The index counts cells over all B objects together; this lookup finds the object whose pose
    // and flag belong to the cell.
    const auto m = static_cast<size_t>(BCellToBoxPointer[static_cast<size_t>(index)]);
    std::atomic<uint8_t>& flag = (*Result)[m];
    if (flag.load(std::memory_order_relaxed) == 1 || A.cells.empty()) return;
    const CellData& bCell = B.cells[static_cast<size_t>(index)];
    const WorldCuboid bCuboid = LatticeCuboid(BBoxTrans[m], bCell, Offset);
    for (const CellData& aCell : A.cells) {
        // The cell test spares the nested sub-box loops of CellsTouch for cells that lie apart.
        if (!Overlap(LatticeCuboid(ATrans, aCell, Offset), bCuboid)) continue;
        if (CellsTouch(A, aCell, ATrans, B, bCell, BBoxTrans[m], Offset)) {
            flag.store(1, std::memory_order_relaxed);
            return;
        }
    }
}

// Here the invocations are spread over A's cells and the loop runs over B's, the reverse of the
// job above.
void BoxIntersectWithBoxJob::Execute(int index) const {
    if (Result->load(std::memory_order_relaxed) || B.cells.empty()) return;
    const CellData& aCell = A.cells[static_cast<size_t>(index)];
    const WorldCuboid aCuboid = LatticeCuboid(ATrans, aCell, Offset);
    for (const CellData& bCell : B.cells) {
        if (!Overlap(aCuboid, LatticeCuboid(BTrans, bCell, Offset))) continue;
        if (CellsTouch(A, aCell, ATrans, B, bCell, BTrans, Offset)) {
            Result->store(true, std::memory_order_relaxed);
            return;
        }
    }
}

void ChildTransConnection::Execute(int index) const {
    if (Index.cells.empty()) return;
    const auto i = static_cast<size_t>(index);
    const Quat& q = ChildRots[i];
    // WorldCuboid keeps its rotation as x, y, z, w, hence the reordering; the child's size grows
    // by the same offset as the lattice boxes.
    const WorldCuboid child{ChildPos[i], Vec4(q.x, q.y, q.z, q.w), ChildSizes[i] + Vec3(Offset)};
    for (const CellData& cell : Index.cells) {
        if (!Overlap(LatticeCuboid(Trans, cell, Offset), child)) continue;
        for (int32_t j = cell.rangeStart; j < cell.rangeEnd; ++j) {
            const SubBox& sub = Index.subs[static_cast<size_t>(Index.originalIndices[static_cast<size_t>(j)])];
            if (Overlap(LatticeCuboid(Trans, sub, Offset), child)) {
                // A miss writes nothing, so `Results` has to be zeroed before the job runs.
                Results[i] = 1;
                return;
            }
        }
    }
}

}  // namespace rf
