/*
 * Packs the remaining voxels into axis-aligned boxes. Greedy merges each object in a job of its
 * own and then joins the results in object order: boxes with flag 0 go into one flat list with a
 * start and a count per object, the others into the caller's lists, if it gave any. MergeGrid
 * empties the cells it uses, so the grid holds no voxels afterwards. SubMerge is a separate step
 * that works on finished boxes and joins those that span the same z range.
 */
#include "Kerf/pipelines/DestructionPipeline.h"
#include "Kerf/pipelines/Limits.h"
#include "platform/core/Log.h"

namespace rf::DestructionPipeline {
namespace {

/// Runs OnesGreedy over one object's slice of the grid.
void OnesGreedy(Fragmented& f, const Int3& hitMin, bool ignoreColor, int b, std::vector<GreedyOut>& out) {
    const Int3 size = f.grid.globalSizePerBox[b];
    const auto volume = static_cast<size_t>(int64_t{size.x} * size.y * size.z);
    const int32_t offset = f.grid.gridOffsetPerBox[b];
    // Each object has its own stretch of the grid, so the jobs can empty cells without touching
    // one another's.
    out = MergeGrid(std::span(f.grid.valid).subspan(offset, volume), size, hitMin,
                    std::span<const uint8_t>(f.oobFlags).subspan(offset, volume), ignoreColor, b);
}

Merged EmptyResult(size_t boxes, std::optional<std::vector<SubList>> oobAppendTo) {
    Merged merged;
    // Starts and counts cover every object even when nothing was merged, so they can be indexed by
    // object in all cases. The caller's lists are handed back on the failure paths too.
    merged.fragments.starts.assign(boxes, 0);
    merged.fragments.counts.assign(boxes, 0);
    merged.oobAppendTo = std::move(oobAppendTo);
    return merged;
}

}  // namespace

// Takes the first filled cell in scan order and grows a box from it along z, then y, then x. A
// step in y needs the full z run to match and a step in x the full y-z face, so the box stays
// solid. The result depends on this order and need not be the smallest set of boxes.
std::vector<GreedyOut> MergeGrid(std::span<uint8_t> cells, const Int3& size, const Int3& hitMin,
                                 std::span<const uint8_t> oobFlags, bool ignoreColor, int b) {
    std::vector<GreedyOut> out;
    if (size.x < 1 || size.y < 1 || size.z < 1) return out;
    uint8_t* const grid = cells.data();
    const int yz = size.y * size.z;
    const auto at = [&](int x, int y, int z) { return x * yz + y * size.z + z; };
    for (int x = 0; x < size.x; ++x) {
        for (int y = 0; y < size.y; ++y) {
            for (int z = 0; z < size.z; ++z) {
                const uint8_t v = grid[at(x, y, z)];
                if (v == emptyVoxel) continue;
                const auto matches = [&](int cx, int cy, int cz) {
                    const uint8_t w = grid[at(cx, cy, cz)];
                    // With ignoreColor any filled cell matches, and the box takes the value of its
                    // first cell.
                    return w != emptyVoxel && (ignoreColor || w == v);
                };
                int zEnd = z, yEnd = y, xEnd = x;
                while (zEnd + 1 < size.z && matches(x, y, zEnd + 1)) ++zEnd;
                const auto rowMatches = [&](int cx, int cy) {
                    for (int cz = z; cz <= zEnd; ++cz)
                        if (!matches(cx, cy, cz)) return false;
                    return true;
                };
                while (yEnd + 1 < size.y && rowMatches(x, yEnd + 1)) ++yEnd;
                const auto planeMatches = [&](int cx) {
                    for (int cy = y; cy <= yEnd; ++cy)
                        if (!rowMatches(cx, cy)) return false;
                    return true;
                };
                while (xEnd + 1 < size.x && planeMatches(xEnd + 1)) ++xEnd;
                uint8_t flag = 0;
                for (int cx = x; cx <= xEnd; ++cx)
                    for (int cy = y; cy <= yEnd; ++cy)
                        for (int cz = z; cz <= zEnd; ++cz) {
                            // Emptying the cell marks it as used, so no later box can contain it.
                            grid[at(cx, cy, cz)] = emptyVoxel;
                            // Growth does not look at the flags, so a box may mix them; a single
                            // flagged cell flags the whole box.
                            if (!oobFlags.empty()) flag |= oobFlags[at(cx, cy, cz)];
                        }
                // The upper corner is exclusive: with hitMin.x = 10, cells 0 to 2 give min 10 and
                // max 13.
                const Int3 min = hitMin + Int3(x, y, z), max = hitMin + Int3(xEnd, yEnd, zEnd) + 1;
                out.push_back(
                    {b, flag != 0 ? uint8_t{1} : uint8_t{0}, {min.x, min.y, min.z, max.x, max.y, max.z, v, 0, 0}});
                // Skips the run just used; the loop's ++z then moves to the cell behind it.
                z = zEnd;
            }
        }
    }
    return out;
}

Task<Merged> Greedy(Fragmented fragmented, std::vector<Int3> hitMinInterval, bool ignoreColor,
                    std::optional<std::vector<SubList>> oobAppendTo, StageContext context) {
    const size_t boxes = fragmented.grid.globalSizePerBox.size();
    if (fragmented.grid.voxelCount > maxVoxelCount) {
        Log::Error(
            "[Kerf] Operation is too big! Voxel count ({}) exceeds maximum capacity ({}). Please reduce the amount of "
            "voxels in the model.",
            fragmented.grid.voxelCount, maxVoxelCount);
        co_return EmptyResult(boxes, std::move(oobAppendTo));
    }
    // One list per object lets the jobs append without a lock and keeps the joined order
    // independent of their timing.
    std::vector<std::vector<GreedyOut>> perBox(boxes);
    JobHandle job = Jobs::ParallelFor(static_cast<int>(boxes), 1, [&](int b) {
        OnesGreedy(fragmented, hitMinInterval[b], ignoreColor, b, perBox[b]);
    });
    co_await KerfManager::WaitJobComplete(job, context.sync, context.maxFrames);
    if (context.Exiting()) co_return EmptyResult(boxes, std::move(oobAppendTo));

    Merged merged = EmptyResult(boxes, std::move(oobAppendTo));
    for (size_t b = 0; b < boxes; ++b) {
        // Set for objects without boxes as well: with 3, 0 and 2 kept boxes, the starts are 0, 3,
        // 3 and the counts 3, 0, 2.
        merged.fragments.starts[b] = static_cast<int32_t>(merged.fragments.subs.size());
        for (const GreedyOut& box : perBox[b]) {
            // A flagged box goes to the object's list in oobAppendTo and is dropped if there is no
            // such list.
            if (box.OobFlag == 0) {
                merged.fragments.subs.push_back(box.Sub);
            } else if (merged.oobAppendTo && b < merged.oobAppendTo->size()) {
                (*merged.oobAppendTo)[b].push_back(box.Sub);
            }
        }
        merged.fragments.counts[b] = static_cast<int32_t>(merged.fragments.subs.size()) - merged.fragments.starts[b];
    }
    co_return merged;
}

namespace {

/// The widest run of set, unprocessed cells from the start cell in its row, grown down while the full width fits.
glm::ivec4 FindMaximalRectangle(const std::vector<uint8_t>& grid, const std::vector<uint8_t>& processed, int startX,
                                int startY, int gridWidth, int gridHeight) {
    const auto free = [&](int x, int y) {
        const size_t i = x + size_t(gridWidth) * y;
        return grid[i] && !processed[i];
    };
    // An all-zero rectangle tells the caller that nothing starts here.
    if (startX >= gridWidth || !free(startX, startY)) return glm::ivec4(0);
    int width = 1, height = 1;
    while (startX + width < gridWidth && free(startX + width, startY)) ++width;
    const auto rowFree = [&](int row) {
        for (int x = startX; x < startX + width; ++x)
            if (!free(x, row)) return false;
        return true;
    };
    while (startY + height < gridHeight && rowFree(startY + height)) ++height;
    return {startX, startY, width, height};
}

/// Merges the sub-boxes of one z-slab into maximal rectangles, row by row.
void ProcessZPlane(const std::vector<SubBox>& planeBoxes, int32_t minZ, int32_t maxZ, SubList& mergedOutput) {
    // The extreme start values give way to the first box. SubMerge passes at least one, since a
    // slab exists only once a box has been put in it.
    int x0 = INT32_MAX, y0 = INT32_MAX, x1 = INT32_MIN, y1 = INT32_MIN;
    for (const SubBox& s : planeBoxes) {
        x0 = std::min(x0, s.minX), y0 = std::min(y0, s.minY), x1 = std::max(x1, s.maxX), y1 = std::max(y1, s.maxY);
    }
    const int width = x1 - x0, height = y1 - y0;
    // The mask covers just the bounds of these boxes, so positions are shifted by x0 and y0 on the
    // way in and back again on the way out.
    std::vector<uint8_t> grid(size_t(width) * height), processed(grid.size());
    for (const SubBox& s : planeBoxes)
        for (int y = s.minY; y < s.maxY; ++y)
            for (int x = s.minX; x < s.maxX; ++x) grid[(x - x0) + size_t(width) * (y - y0)] = 1;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            if (!grid[x + size_t(width) * y] || processed[x + size_t(width) * y]) continue;
            const glm::ivec4 r = FindMaximalRectangle(grid, processed, x, y, width, height);
            if (r.z < 1 || r.w < 1) continue;
            for (int cy = r.y; cy < r.y + r.w; ++cy)
                for (int cx = r.x; cx < r.x + r.z; ++cx) processed[cx + size_t(width) * cy] = 1;
            // r.z is the width and r.w the height. The field that MergeGrid fills with the voxel
            // value is 0 here, so boxes of different values merge and lose them.
            mergedOutput.push_back({x0 + r.x, y0 + r.y, minZ, x0 + r.x + r.z, y0 + r.y + r.w, maxZ, 0, 0, 0});
        }
    }
}

}  // namespace

SubList SubMerge(std::span<const SubBox> allSubBoxes) {
    // Boxes share a slab only if both z bounds are equal: (0, 2) and (0, 3) stay apart even where
    // they touch. The ordered map makes the output run by minZ, then maxZ.
    std::map<std::pair<int32_t, int32_t>, std::vector<SubBox>> slabs;
    for (const SubBox& s : allSubBoxes) slabs[{s.minZ, s.maxZ}].push_back(s);
    SubList mergedOutput;
    for (const auto& [key, plane] : slabs) ProcessZPlane(plane, key.first, key.second, mergedOutput);
    return mergedOutput;
}

}  // namespace rf::DestructionPipeline
