/*
 * Answers hit and contact queries by filling a job with views of object data, running it and
 * reading back its flags. FindCallerHitCell asks the world grid which objects lie near a request,
 * the two CallerIntersect functions test the request against given objects, and the two
 * BoxIntersect functions test objects against each other through their grid indexes. Queries over
 * many objects first join their data into flat local arrays. Those arrays must be fully built
 * before the job takes spans of them, since a later push could move their storage.
 */
#include "Kerf/runtime/KerfCollisionUtil.h"

#include <algorithm>
#include <cmath>
#include <unordered_set>

#include "Kerf/pipelines/BoxCollisionUtil.h"
#include "Kerf/runtime/BoxObj.h"
#include "Kerf/runtime/KerfCollisionJobs.h"
#include "Kerf/runtime/KerfSpatialGrid.h"
#include "platform/tasks/Jobs.h"

namespace rf {

namespace {

RequestShape ShapeOf(const CallerData& c) {
    return {c.pos,
            c.radius,
            c.boxMode,
            {c.boxBoundsX, c.boxBoundsY, c.boxBoundsZ},
            {c.boxRotX, c.boxRotY, c.boxRotZ, c.boxRotW}};
}

// The object's grid index, limited to the cells and entries that its counts cover.
IndexView GridIndexOf(const BoxObj& box) {
    // The stored length may be negative or larger than the array: -1 gives no cells, and 12 with 8
    // stored cells gives 8. The spans look into the object's own vectors, so these must not be
    // resized while the view is in use.
    const auto cells = std::min(static_cast<size_t>(std::max(box.gridCellLength, 0)), box.gridCellDataArr.size());
    return {box.allSubList, std::span(box.gridCellDataArr).first(cells), box.gridOriginalIndicesArr};
}

// The value is added to full sizes about a fixed centre, so 0.01 moves each face out by 0.005.
float ConnectionLeniency() {
    const KerfManager* const manager = KerfManager::KerfManagerInstance();
    return manager ? manager->connectionLeniencyDist : 0.01f;
}

/// The world bounds of the request's shape, grown a little: cells outside them cannot meet it.
std::pair<Vec3, Vec3> ShapeBounds(const CallerData& c) {
    Vec3 half(c.radius);
    if (c.boxMode) {
        // The quaternion constructor takes w first, unlike the x, y, z, w order of RequestShape.
        const Mat3 axes = glm::mat3_cast(Quat(c.boxRotW, c.boxRotX, c.boxRotY, c.boxRotZ));
        const Vec3 e = 0.5f * Vec3(c.boxBoundsX, c.boxBoundsY, c.boxBoundsZ);
        // Half the axis-aligned bounds of a turned box is the sum of its absolute axes, each
        // scaled by its half size. A 4 by 2 by 2 box turned 90 degrees about z has half sizes 2,
        // 1, 1 and gives 1, 2, 1.
        half = glm::abs(axes[0]) * e.x + glm::abs(axes[1]) * e.y + glm::abs(axes[2]) * e.z;
    }
    // The absolute value keeps the low bound below the high one even for a negative radius or
    // size.
    half = glm::abs(half) + Vec3(0.001f);
    return {c.pos - half, c.pos + half};
}

/// The range of cell indexes on one axis that the bounds reach, one cell wider on each side, within the grid.
std::pair<int32_t, int32_t> CellRange(float low, float high, float gridMin, float cellSize, int32_t count) {
    // Written as a negation so that a NaN cell size is caught too. In these cases the whole axis
    // is searched, so no cell is left out.
    if (!(cellSize > 0) || !std::isfinite(low) || !std::isfinite(high)) return {0, count - 1};
    const auto cell = [&](float v) {
        // Clamped while still a double, because casting an out-of-range value to an integer is
        // undefined. The results -1 and `count` stand for below and beyond the grid.
        const double c = std::floor(static_cast<double>((v - gridMin) / cellSize));
        return static_cast<int32_t>(std::clamp(c, -1.0, static_cast<double>(count)));
    };
    // With a grid minimum of 0, cells of size 2 and 10 cells, bounds of 5 to 7 fall in cells 2 and
    // 3 and give the range 1 to 4. Bounds wholly beyond the grid still give the edge cell, which
    // the job then tests exactly.
    return {std::max(cell(low) - 1, 0), std::min(cell(high) + 1, count - 1)};
}

template <class Job>
void RunNow(int count, int batchSize, const Job& job) {
    Jobs::Run(count, batchSize, [&job](int index) { job.Execute(index); });
}

std::vector<uint8_t> Bytes(const HitFlags& flags) {
    std::vector<uint8_t> bytes(flags.size());
    for (size_t i = 0; i < flags.size(); ++i) bytes[i] = flags[i].load(std::memory_order_relaxed);
    return bytes;
}

}  // namespace

std::vector<BoxObj*> KerfCollisionUtil::FindCallerHitCell(const CallerData& callerData) {
    const KerfSpatialGrid* const grid = KerfSpatialGrid::KerfSpatialGridInstance();
    if (!grid || grid->totalCells <= 0) return {};
    // Starts zeroed, so cells that are never tested read as misses.
    std::vector<uint8_t> touched(static_cast<size_t>(grid->totalCells));
    const CellIntersectionJob job{grid->gridMin,        grid->cellSizeX,      grid->cellSizeY,
                                  grid->cellSizeZ,      grid->cellAmountPerX, grid->cellAmountPerY,
                                  grid->cellAmountPerZ, ShapeOf(callerData),  touched};
    // Only the cells about the shape are tested: the others cannot meet it, and a shot should not wake every worker
    // to look at the whole world.
    const auto [low, high] = ShapeBounds(callerData);
    const auto [x0, x1] = CellRange(low.x, high.x, grid->gridMin.x, grid->cellSizeX, grid->cellAmountPerX);
    const auto [y0, y1] = CellRange(low.y, high.y, grid->gridMin.y, grid->cellSizeY, grid->cellAmountPerY);
    const auto [z0, z1] = CellRange(low.z, high.z, grid->gridMin.z, grid->cellSizeZ, grid->cellAmountPerZ);
    std::vector<int32_t> near;
    for (int32_t x = x0; x <= x1; ++x)
        for (int32_t y = y0; y <= y1; ++y)
            for (int32_t z = z0; z <= z1; ++z) {
                // CellIndex has to number cells as CellIntersectionJob::Execute takes them apart,
                // or the job would test a different cell from the one meant.
                const int32_t index = grid->CellIndex(x, y, z);
                if (index >= 0 && index < grid->totalCells) near.push_back(index);
            }
    Jobs::Run(static_cast<int>(near.size()), 32, [&](int i) { job.Execute(near[static_cast<size_t>(i)]); });
    std::vector<BoxObj*> found;
    std::unordered_set<int32_t> ids;
    // Walking all cells by index, not `near`, gives the result its cell order whatever order the
    // ranges produced.
    for (size_t i = 0; i < touched.size(); ++i) {
        if (!touched[i] || !grid->gridData[i]) continue;
        for (const Ref<BoxObj>& entry : grid->gridData[i]->boxObjList) {
            BoxObj* const box = entry.Get();
            // An object may be registered in several touched cells; the id set keeps only its
            // first appearance.
            if (box && ids.insert(box->uniqueId).second) found.push_back(box);
        }
    }
    return found;
}

std::vector<uint8_t> KerfCollisionUtil::CallerIntersectWithBoxBatch(std::span<BoxObj* const> boxArr,
                                                                    const CallerData& callerData) {
    std::vector<SubBox> subs;
    std::vector<int32_t> owners;
    std::vector<DestructionPipeline::BoxTrans> poses;
    poses.reserve(boxArr.size());
    for (size_t i = 0; i < boxArr.size(); ++i) {
        // A missing object keeps its place in the answer, as a miss.
        poses.emplace_back();
        if (!boxArr[i]) continue;
        BoxObj& box = *boxArr[i];
        // The refresh comes before CreateBoxData so that the job gets the current pose.
        box.UpdateLiveVars(true, false);
        poses.back() = box.CreateBoxData();
        subs.insert(subs.end(), box.allSubList.begin(), box.allSubList.end());
        // One owner entry per sub-box: objects with 3 and 2 sub-boxes give 0, 0, 0, 1, 1.
        owners.insert(owners.end(), box.allSubList.size(), static_cast<int32_t>(i));
    }
    HitFlags hits(boxArr.size());
    const PreciseHitCheck job{subs, owners, poses, &hits, ShapeOf(callerData)};
    RunNow(static_cast<int>(subs.size()), 32, job);
    return Bytes(hits);
}

bool KerfCollisionUtil::CallerIntersectWithBox(const CallerData& callerData, const BoxObj& box, bool precise) {
    // Built from cached values without a refresh, so the caller must update the object first if it
    // may have moved.
    const WorldCuboid whole{{box.centerPosX, box.centerPosY, box.centerPosZ},
                            {box.qx, box.qy, box.qz, box.qw},
                            {box.sizeX, box.sizeY, box.sizeZ}};
    if (!ShapeOf(callerData).Meets(whole) || !precise) return ShapeOf(callerData).Meets(whole);
    std::atomic<bool> hit{false};
    const PreciseSingleHitCheck job{box.allSubList, box.CreateBoxData(), &hit, ShapeOf(callerData)};
    RunNow(static_cast<int>(box.allSubList.size()), 32, job);
    return hit.load();
}

std::vector<uint8_t> KerfCollisionUtil::BoxIntersectWithManyBoxes(const BoxObj& aBox, std::span<BoxObj* const> bBoxes) {
    std::vector<SubBox> subs;
    std::vector<CellData> cells;
    std::vector<int32_t> indices, cellOwners;
    std::vector<DestructionPipeline::BoxTrans> poses;
    // Sized once: a wall's neighbours bring thousands of sub-boxes and cells.
    size_t subCount = 0, entryCount = 0, cellCount = 0;
    for (const BoxObj* b : bBoxes) {
        if (!b) continue;
        const IndexView index = GridIndexOf(*b);
        subCount += b->allSubList.size(), entryCount += index.originalIndices.size(), cellCount += index.cells.size();
    }
    subs.reserve(subCount), indices.reserve(entryCount), cells.reserve(cellCount), cellOwners.reserve(cellCount);
    poses.reserve(bBoxes.size());
    // A null object keeps its place with a default pose but adds no cells, so its flag stays 0.
    for (size_t m = 0; m < bBoxes.size(); ++m) {
        poses.emplace_back();
        if (!bBoxes[m]) continue;
        const BoxObj& b = *bBoxes[m];
        const IndexView index = GridIndexOf(b);
        // Both shifts are read before this object's data is appended. After 10 sub-boxes and 14
        // entries, its entry 3 becomes 13 and its cell range 0 to 4 becomes 14 to 18.
        const auto subShift = static_cast<int32_t>(subs.size()), entryShift = static_cast<int32_t>(indices.size());
        subs.insert(subs.end(), b.allSubList.begin(), b.allSubList.end());
        for (const int32_t entry : index.originalIndices) indices.push_back(entry + subShift);
        // The cell is copied by value, so shifting its range leaves the object's own index alone.
        for (CellData cell : index.cells) {
            cell.rangeStart += entryShift, cell.rangeEnd += entryShift;
            cells.push_back(cell);
            cellOwners.push_back(static_cast<int32_t>(m));
        }
        poses.back() = b.CreateBoxData();
    }
    HitFlags hits(bBoxes.size());
    const BoxIntersectWithManyBoxesJob job{GridIndexOf(aBox),    {subs, cells, indices}, cellOwners, poses,
                                           aBox.CreateBoxData(), ConnectionLeniency(),   &hits};
    RunNow(static_cast<int>(cells.size()), 32, job);
    return Bytes(hits);
}

bool KerfCollisionUtil::BoxIntersectWithBox(BoxObj& aBox, BoxObj& bBox, std::span<const SubBox> aAllSubs) {
    aBox.UpdateLiveVars(false, false);
    bBox.UpdateLiveVars(false, false);
    const float e = ConnectionLeniency();
    const bool near = BoxCollisionUtil::CheckSATOverlap(
        Vec3(aBox.centerPosX, aBox.centerPosY, aBox.centerPosZ), Vec4(aBox.qx, aBox.qy, aBox.qz, aBox.qw),
        Vec3(aBox.sizeX, aBox.sizeY, aBox.sizeZ), Vec3(bBox.centerPosX, bBox.centerPosY, bBox.centerPosZ),
        Vec4(bBox.qx, bBox.qy, bBox.qz, bBox.qw), bBox.sizeX + e, bBox.sizeY + e, bBox.sizeZ + e);
    if (!near) return false;
    IndexView a = GridIndexOf(aBox);
    // Only the sub-boxes are replaced; the cells and entries still come from `aBox`, so the given
    // span must be in the order that its index refers to.
    a.subs = aAllSubs;
    std::atomic<bool> touch{false};
    const BoxIntersectWithBoxJob job{a, GridIndexOf(bBox), aBox.CreateBoxData(), bBox.CreateBoxData(), e, &touch};
    RunNow(static_cast<int>(a.cells.size()), 64, job);
    return touch.load();
}

}  // namespace rf
