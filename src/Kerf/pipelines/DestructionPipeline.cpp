/*
 * Carries one destruction request from the given objects to the islands left of them. Destroy
 * copies what it needs into a Snapshot, then runs hit test, slicing, rasterising, fragmentation,
 * voxel merging, indexing and island splitting, each stage feeding later ones. All of this uses an
 * order sorted by fragment type, and MapBack restores the caller's order at the end. If nothing
 * was hit, or the context is exiting after a stage, the result marks every object as missed.
 */
#include "Kerf/pipelines/DestructionPipeline.h"

#include <cmath>

#include "Kerf/runtime/BoxObj.h"

namespace rf::DestructionPipeline {
namespace {

/// What the run takes of each object when it starts, so that objects destroyed during a wait cannot hurt it.
struct Snapshot {
    // The vectors are parallel and in sorted order; ranges holds each fragment type's start and
    // count within them.
    std::vector<BoxTrans> boxData;
    std::vector<SubList> subs;
    std::vector<FragTarget> fragTargets;
    std::vector<IslandTarget> islandTargets;
    std::vector<Quat> rotations;
    std::map<FragmentType, Int2> ranges;
    std::vector<int32_t> sortToOrig;
};

Snapshot Take(const std::vector<BoxObj*>& input) {
    Snapshot s;
    std::vector<BoxObj*> sorted;
    std::vector<std::shared_ptr<const FragSettings>> settings;
    SortBoxViaFragType(input, sorted, settings, s.ranges, s.sortToOrig);
    // Has to come before BuildBoxData, which would otherwise copy the stale pose of a moving
    // object.
    ResetBoxCalcVars(sorted);
    s.boxData = BuildBoxData(sorted);
    std::vector<bool> diagTo;
    std::vector<float> ratioTo;
    GetOverrides(sorted, diagTo, ratioTo);
    for (size_t i = 0; i < sorted.size(); ++i) {
        BoxObj* const box = sorted[i];
        // A null object still gets an entry with defaults and no sub-boxes, since later stages
        // find objects by index alone.
        s.subs.push_back(box ? box->allSubList : SubList{});
        s.fragTargets.push_back({settings[i], box && box->planeBasedOnCaller});
        s.islandTargets.push_back(
            {box ? box->connectionState : KerfManager::ConnectionStateEnum::Connected, diagTo[i]});
        s.rotations.push_back(box ? Quat(box->qw, box->qx, box->qy, box->qz) : Quat());
    }
    return s;
}

// Only missedBoxes is sized here, so a caller has to look at it before indexing the island or
// hit-box lists.
DestroyResult ReturnEmpty(size_t boxLength) {
    DestroyResult empty;
    empty.missedBoxes.assign(boxLength, true);
    return empty;
}

/// Radial cracks can reach past the request's own shape and empty cells beside sub-boxes that it did not touch,
/// whose recorded faces would then leave holes: such sub-boxes get their faces made anew.
void ForgetFacesBesideTheGrid(std::vector<SubList>& survivors, const SliceResult& slice, Int2 radialRange) {
    for (int b = radialRange.x; b < radialRange.x + radialRange.y; ++b) {
        const Int3 lo = slice.hitMinInterval[b], hi = slice.hitMaxInterval[b];
        if (glm::any(glm::greaterThanEqual(lo, hi))) continue;
        for (SubBox& s : survivors[b]) {
            // Touching counts as beside: for an interval that starts at x 4, a sub-box with maxX 4
            // passes this test and one with maxX 3 does not. The quad range is then emptied, which
            // drops the recorded faces.
            if (s.maxX >= lo.x && s.minX <= hi.x && s.maxY >= lo.y && s.minY <= hi.y && s.maxZ >= lo.z &&
                s.minZ <= hi.z) {
                s.quadStart = s.quadEnd = 0;
            }
        }
    }
}

/// The world centre and size of each object's hit interval; an empty one (a grazed object) has size 0.
void HitBoxes(const Snapshot& s, const SliceResult& slice, const Vec3& requestPos, DestroyResult& out) {
    for (size_t i = 0; i < s.boxData.size(); ++i) {
        const Int3 lo = slice.hitMinInterval[i], hi = slice.hitMaxInterval[i];
        const BoxTrans& t = s.boxData[i];
        Vec3 size(0.0f), centre = requestPos;
        // The interval's extent is in voxels: from (2, 0, 0) to (6, 4, 4) with a voxel size of
        // 0.5, the size is (2, 2, 2). An empty interval keeps the defaults, the request's position
        // and size 0.
        if (!glm::any(glm::greaterThan(lo, hi))) {
            centre = t.BoxCenter(lo.x, lo.y, lo.z, hi.x, hi.y, hi.z);
            size = glm::abs(t.voxelSize * Vec3(hi - lo));
        }
        out.hitBoxPosArr.push_back(centre);
        out.hitBoxSizeArr.push_back(size);
        out.hitBoxRotArr.push_back(s.rotations[i]);
    }
}

DestroyResult MapBack(const Snapshot& s, Islands islands, const DestroyResult& sorted, const HitSubs& hits) {
    const size_t n = s.sortToOrig.size();
    DestroyResult out;
    out.mainIslandSubs.resize(n);
    out.debrisIslandSubs.resize(n);
    out.hitBoxPosArr.resize(n);
    out.hitBoxRotArr.resize(n);
    out.hitBoxSizeArr.resize(n);
    out.missedBoxes.resize(n);
    for (size_t j = 0; j < n; ++j) {
        // Here j is the sorted place and o the input place: with sortToOrig {1, 3, 0, 2}, the
        // result at j 0 goes to slot 1. Island lists shorter than n leave empty entries, but the
        // hit lists must hold n.
        const int32_t o = s.sortToOrig[j];
        if (j < islands.mainIslands.size()) out.mainIslandSubs[o] = std::move(islands.mainIslands[j]);
        if (j < islands.debrisIslands.size()) out.debrisIslandSubs[o] = std::move(islands.debrisIslands[j]);
        out.hitBoxPosArr[o] = sorted.hitBoxPosArr[j];
        out.hitBoxRotArr[o] = sorted.hitBoxRotArr[j];
        out.hitBoxSizeArr[o] = sorted.hitBoxSizeArr[j];
        out.missedBoxes[o] = hits.missedBoxes[j];
    }
    return out;
}

}  // namespace

void ResetBoxCalcVars(const std::vector<BoxObj*>& boxArr) {
    for (BoxObj* const box : boxArr) {
        if (box && (box->connectionState == KerfManager::ConnectionStateEnum::Disconnected || box->isDynamic)) {
            box->UpdateLiveVars(false, false);
        }
    }
    for (BoxObj* const box : boxArr) {
        if (box) box->RefreshTrueStartPos();
    }
}

std::vector<BoxTrans> BuildBoxData(const std::vector<BoxObj*>& boxArr) {
    std::vector<BoxTrans> data;
    data.reserve(boxArr.size());
    for (const BoxObj* box : boxArr) data.push_back(box ? box->CreateBoxData() : BoxTrans{});
    return data;
}

void GetOverrides(const std::vector<BoxObj*>& boxArr, std::vector<bool>& diagTo, std::vector<float>& ratioTo) {
    const KerfManager* const manager = KerfManager::KerfManagerInstance();
    diagTo.clear();
    ratioTo.clear();
    for (const BoxObj* box : boxArr) {
        const bool ownDiag = box && box->canOverrideDiagInIsland, ownRatio = box && box->canOverrideKdCellTightness;
        // An object's own value counts only while its override flag is set. With no manager to
        // ask, the fallbacks are false and 0.5.
        diagTo.push_back(ownDiag ? box->diagInIslandTo : manager && manager->ignoreDiagonalsInIsland);
        ratioTo.push_back(ownRatio ? box->kdCellTightnessTo : (manager ? manager->validCellFillRatio : 0.5f));
    }
}

StageContext StageContext::Of(KerfManager* manager, bool sync) {
    return {Ref<KerfManager>(manager), sync, manager ? manager->asyncDestructionMaxFrames : -1};
}

void SortBoxViaFragType(const std::vector<BoxObj*>& boxArr, std::vector<BoxObj*>& sortedBoxes,
                        std::vector<std::shared_ptr<const FragSettings>>& fragSettings,
                        std::map<FragmentType, Int2>& fragBoxRangesDict, std::vector<int32_t>& sortedToOrigIdx) {
    const auto typeOf = [](const BoxObj* box) {
        // Null objects, objects without settings and those with canAdvancedFrag off all sort as
        // type 0. The clamp keeps any other enum value inside the four-entry arrays.
        const bool advanced = box && box->canAdvancedFrag && box->fragSettings;
        return advanced ? Clamp(static_cast<int>(box->fragSettings->fragmentType), 0, 3) : 0;
    };
    int counts[4] = {}, starts[4] = {};
    for (const BoxObj* box : boxArr) ++counts[typeOf(box)];
    // Prefix sums give each type its first slot. Input types {2, 0, 2, 1} give counts {1, 1, 2, 0}
    // and starts {0, 1, 2, 4}, so the sorted order takes inputs 1, 3, 0, 2.
    for (int t = 1; t < 4; ++t) starts[t] = starts[t - 1] + counts[t - 1];
    sortedBoxes.assign(boxArr.size(), nullptr);
    fragSettings.assign(boxArr.size(), nullptr);
    sortedToOrigIdx.assign(boxArr.size(), 0);
    fragBoxRangesDict.clear();
    // Must come before the placing loop, which advances starts as it fills the slots. A type
    // without objects gets no entry, so readers have to test for the key first.
    for (int t = 0; t < 4; ++t) {
        if (counts[t] > 0) fragBoxRangesDict[static_cast<FragmentType>(t)] = {starts[t], counts[t]};
    }
    for (size_t i = 0; i < boxArr.size(); ++i) {
        const int at = starts[typeOf(boxArr[i])]++;
        sortedBoxes[at] = boxArr[i];
        fragSettings[at] = boxArr[i] ? boxArr[i]->fragSettings : nullptr;
        sortedToOrigIdx[at] = static_cast<int32_t>(i);
    }
}

Task<DestroyResult> Destroy(std::vector<Ref<BoxObj>> boxArr, CallerDataPtr callerData,
                            std::optional<bool> overrideSync) {
    const size_t boxLength = boxArr.size();
    Stopwatch stopwatch;
    KerfManager* const manager = KerfManager::KerfManagerInstance();
    const bool sync = overrideSync.value_or(!manager || !manager->asyncDestruction);
    // Hit test, slicing and rasterising may run asynchronously only in Full mode; fragmentation,
    // merging and island splitting follow sync alone.
    const bool ignoreNonCoreSync =
        sync || !manager || manager->asyncDestructionMode < KerfManager::AsyncDestructionMode::Full;
    const StageContext core = StageContext::Of(manager, sync), nonCore = StageContext::Of(manager, ignoreNonCoreSync);
    // Called after a stage: prints its time if the request wants that, and returns false when the
    // run should stop. It reads callerData unchecked, so the request must not be null.
    const auto passed = [&](std::string_view label) {
        if (callerData->canPrintMs) KerfManager::PrintPassMs(stopwatch, label);
        return !core.Exiting();
    };

    std::vector<BoxObj*> input;
    input.reserve(boxArr.size());
    for (const Ref<BoxObj>& box : boxArr) input.push_back(box.Get());
    // The raw pointers in input are used only here, before the first co_await; the stages after it
    // read the snapshot instead of the objects.
    Snapshot snap = Take(input);
    if (!passed("Sort")) co_return ReturnEmpty(boxLength);

    // Each stage's task is named first: g++ 12 mishandles temporaries inside a co_await expression.
    const Task<HitSubs> hitTest = FindAllHitSubs(snap.boxData, callerData, snap.subs, nonCore);
    const HitSubs hits = co_await hitTest;
    if (std::ranges::all_of(hits.missedBoxes, [](bool missed) { return missed; })) co_return ReturnEmpty(boxLength);
    if (!passed("Find All Hit")) co_return ReturnEmpty(boxLength);

    // hits is copied and not moved, because MapBack still needs its missedBoxes at the end.
    const Task<Sliced> slicing = Slice27(snap.boxData, callerData, hits, hits.survivorsPerBox, nonCore);
    Sliced sliced = co_await slicing;
    DestroyResult sorted;
    HitBoxes(snap, sliced.slice, callerData->pos, sorted);
    if (!passed("Slice")) co_return ReturnEmpty(boxLength);

    // Only the centre cells are moved out. The intervals are copied, as fragmentation,
    // ForgetFacesBesideTheGrid and Greedy read them afterwards.
    const Task<HitGrid> rasterising =
        BuildGridIndexes(static_cast<int>(boxLength), std::move(sliced.slice.hitCentralSubs),
                         sliced.slice.hitMinInterval, sliced.slice.hitMaxInterval, nonCore);
    HitGrid grid = co_await rasterising;
    if (!passed("Build Grid")) co_return ReturnEmpty(boxLength);

    const Task<Fragmented> fragmenting =
        Frag(snap.fragTargets, snap.boxData, std::move(grid), sliced.slice.hitMinInterval, sliced.slice.hitMaxInterval,
             snap.ranges, callerData, core);
    Fragmented fragmented = co_await fragmenting;
    if (!passed("Frag")) co_return ReturnEmpty(boxLength);
    // Must come before Greedy, which takes the survivors over and hands them back in oobAppendTo.
    if (snap.ranges.contains(FragmentType::Radial)) {
        ForgetFacesBesideTheGrid(sliced.survivors, sliced.slice, snap.ranges.at(FragmentType::Radial));
    }

    const Task<Merged> merging =
        Greedy(std::move(fragmented), sliced.slice.hitMinInterval, false, std::move(sliced.survivors), core);
    Merged merged = co_await merging;
    if (!passed("Greedy")) co_return ReturnEmpty(boxLength);

    std::vector<SubList> combined = std::move(*merged.oobAppendTo);
    std::vector<int32_t> survivorCounts;
    // Survivors come first and fragments follow, with the count taken before the insert: 5
    // survivors and 3 fragments give a list of 8 and a count of 5, so index 5 is the first
    // fragment. ProcessIslands receives these counts with the flat list.
    for (size_t i = 0; i < combined.size(); ++i) {
        survivorCounts.push_back(static_cast<int32_t>(combined[i].size()));
        const auto fragments =
            std::span(merged.fragments.subs).subspan(merged.fragments.starts[i], merged.fragments.counts[i]);
        combined[i].insert(combined[i].end(), fragments.begin(), fragments.end());
    }
    FlatSubs flat = BuildFlatSubArrays(combined);
    if (!passed("Build Combined")) co_return ReturnEmpty(boxLength);

    // Built while flat is still whole, since the island stage then takes both by move.
    SpatialIndex index = BuildGrid(flat, manager ? manager->kdMaxSubInCell : 35);
    if (!passed("Grid")) co_return ReturnEmpty(boxLength);

    const Task<Islands> splitting = ProcessIslands(snap.islandTargets, std::move(flat), std::move(survivorCounts),
                                                   std::move(index), callerData->canSpawnDebris, core);
    Islands islands = co_await splitting;
    if (!passed("Island")) co_return ReturnEmpty(boxLength);
    co_return MapBack(snap, std::move(islands), sorted, hits);
}

}  // namespace rf::DestructionPipeline
