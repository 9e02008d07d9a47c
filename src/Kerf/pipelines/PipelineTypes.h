#pragma once

#include <vector>

#include "Kerf/runtime/BoxTrans.h"
#include "Kerf/runtime/CallerData.h"
#include "Kerf/runtime/KerfManager.h"
#include "Kerf/runtime/SubBox.h"

namespace rf::DestructionPipeline {

using SubList = std::vector<SubBox>;
using Island = std::vector<SubBox>;

/// How a stage waits for its jobs, and whom it asks whether to stop. Read from the manager once per stage.
struct StageContext {
    Ref<KerfManager> manager;
    bool sync = true;
    int maxFrames = -1;

    static StageContext Of(KerfManager* manager, bool sync);

    /// A missing manager counts as exiting.
    bool Exiting() const {
        const KerfManager* const m = manager.Get();
        return !m || m->CheckExit();
    }
};

/// A slicing cell tagged with its object's index.
struct SubObjOutputPair {
    rf::SubBox SubBox;
    int32_t Index = 0;
};

/// One box of kept voxels; OobFlag is 1 when it holds a voxel outside the hit volume.
struct GreedyOut {
    int32_t BoxIdx = 0;
    uint8_t OobFlag = 0;
    SubBox Sub;
};

/// The hit sub-boxes of every object back to back, and what was not hit.
struct HitSubs {
    SubList hitSubs;
    std::vector<int32_t> hitSubStarts;
    std::vector<int32_t> hitSubCounts;
    std::vector<SubList> survivorsPerBox;
    std::vector<bool> missedBoxes;
};

/// The centre cells of the sliced hit sub-boxes and each object's integer hit interval.
struct SliceResult {
    std::vector<SubObjOutputPair> hitCentralSubs;
    std::vector<Int3> hitMinInterval;
    std::vector<Int3> hitMaxInterval;
};

/// One dense byte grid of palette indexes per object, back to back, over its hit interval (x slowest, z fastest).
struct HitGrid {
    std::vector<uint8_t> valid;
    std::vector<int32_t> gridOffsetPerBox;
    std::vector<Int3> globalSizePerBox;
    int64_t voxelCount = 0;  ///< The grids' total volume, also when it was too large to allocate.
};

/// Sub-boxes of several objects back to back.
struct FlatSubs {
    SubList subs;
    std::vector<int32_t> starts;
    std::vector<int32_t> counts;
};

/// The leaf entries, cells, cell owners and per-object (entries, cells) of a kd-tree or uniform grid index.
struct SpatialIndex {
    std::vector<int32_t> originalIndices;
    std::vector<CellData> cells;
    std::vector<int32_t> cellOwner;
    std::vector<Int2> leafCellCountPerBox;
};

/// Per object, its islands: those that hold a survivor, and those made only of fragments.
struct Islands {
    std::vector<std::vector<Island>> mainIslands;
    std::vector<std::vector<Island>> debrisIslands;
};

/// What a cut leaves of each object, in the caller's order.
struct DestroyResult {
    std::vector<std::vector<Island>> mainIslandSubs;
    std::vector<std::vector<Island>> debrisIslandSubs;
    std::vector<Vec3> hitBoxPosArr;
    std::vector<Quat> hitBoxRotArr;
    std::vector<Vec3> hitBoxSizeArr;
    std::vector<bool> missedBoxes;
};

}  // namespace rf::DestructionPipeline
