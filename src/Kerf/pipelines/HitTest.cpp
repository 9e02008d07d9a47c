/*
 * Sorts the sub-boxes of all objects into those the request's shape touches and those that
 * survive. FindAllHitSubs flattens the lists, lets parallel jobs flag each sub-box through IsHit,
 * and then splits every list by its flags on one thread. The flags follow the flat order, so the
 * splitting loop must walk the lists just as the flattening loop did.
 */
#include <cmath>

#include "Kerf/pipelines/BoxCollisionUtil.h"
#include "Kerf/pipelines/DestructionPipeline.h"

namespace rf::DestructionPipeline {
namespace {

bool PositiveFinite(float value) {
    return std::isfinite(value) && value > 0;
}

/// Whether the request's shape touches one sub-box of an object.
bool IsHit(const SubBox& s, const BoxTrans& t, const CallerData& c) {
    const float v = t.voxelSize;
    if (!PositiveFinite(v) || (!c.boxMode && !PositiveFinite(c.radius))) return false;
    const Vec3 size(v * static_cast<float>(s.maxX - s.minX), v * static_cast<float>(s.maxY - s.minY),
                    v * static_cast<float>(s.maxZ - s.minZ));
    // A sub-box without extent on some axis counts as missed, so it stays among the survivors.
    if (size.x <= 0 || size.y <= 0 || size.z <= 0) return false;
    const Vec3 center = t.BoxCenter(s.minX, s.minY, s.minZ, s.maxX, s.maxY, s.maxZ);
    if (c.boxMode) {
        // Both boxes are passed with full edge lengths, not halves, and with their forward
        // rotations.
        return BoxCollisionUtil::CheckSATOverlapRaw(
            c.pos.x, c.pos.y, c.pos.z, c.boxRotX, c.boxRotY, c.boxRotZ, c.boxRotW, c.boxBoundsX, c.boxBoundsY,
            c.boxBoundsZ, center.x, center.y, center.z, t.rotX, t.rotY, t.rotZ, t.rotW, size.x, size.y, size.z);
    }
    return BoxCollisionUtil::IsSphereIntersectingCuboidRaw(c.pos.x, c.pos.y, c.pos.z, c.radius, center.x, center.y,
                                                           center.z, t.rotX, t.rotY, t.rotZ, t.rotW, size.x, size.y,
                                                           size.z);
}

HitSubs ReturnEmpty(size_t boxLength, std::vector<SubList> inputSubLists) {
    HitSubs empty;
    empty.hitSubStarts.assign(boxLength, 0);
    empty.hitSubCounts.assign(boxLength, 0);
    empty.missedBoxes.assign(boxLength, true);
    empty.survivorsPerBox = std::move(inputSubLists);
    return empty;
}

}  // namespace

// Object i owns hitSubCounts[i] entries of hitSubs from hitSubStarts[i] on. Lists of 3, 0 and 2
// sub-boxes give subStarts 0, 3, 3 and boxPointer 0, 0, 0, 2, 2; with flags 1, 0, 1, 0, 1 the hit
// starts become 0, 2, 2 and the counts 2, 0, 1, and only the middle object is missed.
Task<HitSubs> FindAllHitSubs(std::vector<BoxTrans> boxData, CallerDataPtr callerData,
                             std::vector<SubList> inputSubLists, StageContext context) {
    const size_t boxLength = inputSubLists.size();
    std::vector<int32_t> subStarts(boxLength);
    std::vector<SubBox> allSubs;
    std::vector<int32_t> boxPointer;
    for (size_t i = 0; i < boxLength; ++i) {
        subStarts[i] = static_cast<int32_t>(allSubs.size());
        allSubs.insert(allSubs.end(), inputSubLists[i].begin(), inputSubLists[i].end());
        boxPointer.insert(boxPointer.end(), inputSubLists[i].size(), static_cast<int32_t>(i));
    }
    if (allSubs.empty()) co_return ReturnEmpty(boxLength, std::move(inputSubLists));

    // One flag per sub-box rather than an appended list: the hits then come in ascending order at any worker count.
    std::vector<uint8_t> hit(allSubs.size());
    const CallerData& request = *callerData;
    JobHandle job = Jobs::ParallelFor(static_cast<int>(allSubs.size()), 64, [&](int index) {
        const int b = boxPointer[index];
        // Each index writes its own byte, which needs no lock; the packed bits of a
        // std::vector<bool> would make neighbours race. A sub-box whose object has no entry in
        // boxData keeps flag 0 and survives.
        if (b < std::ssize(boxData)) hit[index] = IsHit(allSubs[index], boxData[b], request);
    });
    co_await KerfManager::WaitJobComplete(job, context.sync, context.maxFrames);
    // The input lists are still whole here, as the split below copies from them, so on exit they
    // can be handed back as untouched survivors.
    if (context.Exiting()) co_return ReturnEmpty(boxLength, std::move(inputSubLists));

    HitSubs result;
    result.hitSubStarts.resize(boxLength);
    result.hitSubCounts.resize(boxLength);
    result.missedBoxes.resize(boxLength);
    result.survivorsPerBox.resize(boxLength);
    for (size_t i = 0; i < boxLength; ++i) {
        result.hitSubStarts[i] = static_cast<int32_t>(result.hitSubs.size());
        for (size_t e = 0; e < inputSubLists[i].size(); ++e) {
            const SubBox& sub = inputSubLists[i][e];
            (hit[subStarts[i] + e] ? result.hitSubs : result.survivorsPerBox[i]).push_back(sub);
        }
        result.hitSubCounts[i] = static_cast<int32_t>(result.hitSubs.size()) - result.hitSubStarts[i];
        result.missedBoxes[i] = result.hitSubCounts[i] == 0;
    }
    co_return result;
}

}  // namespace rf::DestructionPipeline
