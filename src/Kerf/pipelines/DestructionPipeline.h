#pragma once

#include <map>
#include <memory>
#include <optional>

#include "Kerf/pipelines/FragSettings.h"
#include "Kerf/pipelines/PipelineTypes.h"
#include "platform/tasks/Jobs.h"
#include "platform/tasks/Task.h"

namespace rf {
class BoxObj;
}

/// The staged cut. Every stage runs on the main thread around its jobs and takes its inputs by value, so that an
/// asynchronous stage owns what its jobs read until they have ended.
namespace rf::DestructionPipeline {

/// Cuts the objects that one request hit, and returns per object the islands that are left, in the input's order.
Task<DestroyResult> Destroy(std::vector<Ref<BoxObj>> boxArr, CallerDataPtr callerData,
                            std::optional<bool> overrideSync = std::nullopt);

/// A stable counting sort of the objects by pattern; `sortedToOrigIdx` gives each sorted object's input index.
void SortBoxViaFragType(const std::vector<BoxObj*>& boxArr, std::vector<BoxObj*>& sortedBoxes,
                        std::vector<std::shared_ptr<const FragSettings>>& fragSettings,
                        std::map<FragmentType, Int2>& fragBoxRangesDict, std::vector<int32_t>& sortedToOrigIdx);

/// Refreshes the cached pose of moving objects, then every object's minimum corner.
void ResetBoxCalcVars(const std::vector<BoxObj*>& boxArr);

/// One pose snapshot per object, in order.
std::vector<BoxTrans> BuildBoxData(const std::vector<BoxObj*>& boxArr);

/// Per object: whether diagonal contacts are ignored in islands, and the fill ratio of index cells; each the
/// object's own when it overrides the manager's.
void GetOverrides(const std::vector<BoxObj*>& boxArr, std::vector<bool>& diagTo, std::vector<float>& ratioTo);

/// The sub-boxes that the request's shape touches, split from those it leaves alone.
Task<HitSubs> FindAllHitSubs(std::vector<BoxTrans> boxData, CallerDataPtr callerData,
                             std::vector<SubList> inputSubLists, StageContext context);

/// Cuts every hit sub-box at the planes of the hit region into at most 27 cells: the centre cells go on to the
/// voxel stages, the others are appended to `workingSubsPerBox`, which comes back in `survivors`.
struct Sliced {
    SliceResult slice;
    std::vector<SubList> survivors;
};
Task<Sliced> Slice27(std::vector<BoxTrans> boxData, CallerDataPtr callerData, HitSubs hits,
                     std::vector<SubList> workingSubsPerBox, StageContext context);

/// Rasterises the centre cells into one byte grid per object over its hit interval.
Task<HitGrid> BuildGridIndexes(int boxCount, std::vector<SubObjOutputPair> hitCentralSubs,
                               std::vector<Int3> hitMinInterval, std::vector<Int3> hitMaxInterval,
                               StageContext context);

/// What fragmentation needs of each object besides its pose.
struct FragTarget {
    std::shared_ptr<const FragSettings> settings;
    bool planeBasedOnCaller = false;
};

/// The grid after fragmentation: 255 for removed cells, flags of 1 for kept voxels outside the hit volume.
struct Fragmented {
    HitGrid grid;
    std::vector<uint8_t> oobFlags;
    std::vector<uint8_t> hitBoxes;
};
Task<Fragmented> Frag(std::vector<FragTarget> targets, std::vector<BoxTrans> boxData, HitGrid grid,
                      std::vector<Int3> hitMinInterval, std::vector<Int3> hitMaxInterval,
                      std::map<FragmentType, Int2> fragBoxRanges, CallerDataPtr callerData, StageContext context);

/// Merges the kept voxels of each grid into boxes. Boxes holding an out-of-bounds voxel are appended to
/// `oobAppendTo` when it is given, and dropped otherwise; the others are the fragments.
struct Merged {
    FlatSubs fragments;
    std::optional<std::vector<SubList>> oobAppendTo;
};
Task<Merged> Greedy(Fragmented fragmented, std::vector<Int3> hitMinInterval, bool ignoreColor,
                    std::optional<std::vector<SubList>> oobAppendTo, StageContext context);

/// Merges a dense grid of palette indexes (x slowest, z fastest; 255 empty) into maximal boxes, z first, then y,
/// then x, consuming it. Boxes start at `origin`; flags, when given, mark boxes that hold a flagged voxel.
std::vector<GreedyOut> MergeGrid(std::span<uint8_t> cells, const Int3& size, const Int3& origin,
                                 std::span<const uint8_t> oobFlags, bool ignoreColor, int boxIdx);

/// Merges one object's sub-boxes by z-slabs and maximal rectangles, ignoring colour.
SubList SubMerge(std::span<const SubBox> allSubBoxes);

/// All objects' sub-boxes back to back.
FlatSubs BuildFlatSubArrays(const std::vector<SubList>& arrays);

/// The uniform grid index over each object's sub-boxes. Completes before it returns.
SpatialIndex BuildGrid(const FlatSubs& subs, int kdMaxSubInCell);

/// The kd-tree index over each object's sub-boxes, with one fill threshold per object.
Task<SpatialIndex> BuildKdTree(FlatSubs subs, std::vector<float> fillRatio, int maxPerLeaf, bool sync);

/// The kd-tree build of BuildKdTree as a job, for a caller that lets a worker make it while it does other work.
class KdTreeJob {
public:
    KdTreeJob(FlatSubs subs, std::vector<float> fillRatio, int maxPerLeaf);
    KdTreeJob(const KdTreeJob&) = delete;
    KdTreeJob& operator=(const KdTreeJob&) = delete;

    JobHandle& Job() { return _job; }
    /// The index, once the job is completed.
    SpatialIndex Join() const;

private:
    FlatSubs _flat;
    std::vector<float> _fillRatio;
    std::vector<std::vector<int32_t>> _leaves;
    std::vector<std::vector<CellData>> _cells;
    JobHandle _job;  ///< Last, so that it is completed before what it fills goes.
};

/// Appends one object's index, its leaves local to it, to a whole one: leaves become flat indices.
void AppendObject(SpatialIndex& index, int object, int32_t subStart, std::span<const int32_t> leaves,
                  std::span<const CellData> cells);

/// For each of `count` elements, the index of the object whose range holds element + baseOffset.
std::vector<int32_t> BuildOwnerArray(std::span<const int32_t> offsetPerBox, int32_t baseOffset, int32_t boxIndexOffset,
                                     int count);

/// What the island stage reads of each object.
struct IslandTarget {
    KerfManager::ConnectionStateEnum connectionState = KerfManager::ConnectionStateEnum::Connected;
    bool ignoreDiagonals = false;
};

/// Splits each object's sub-boxes into islands by contact.
Task<Islands> ProcessIslands(std::vector<IslandTarget> targets, FlatSubs subs, std::vector<int32_t> survivorCounts,
                             SpatialIndex index, bool canSpawnDebris, StageContext context);

}  // namespace rf::DestructionPipeline
