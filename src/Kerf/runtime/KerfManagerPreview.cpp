/*
 * Shows the result of cuts while the game is not playing, and can take it back. RunEditorPreview
 * saves each object's voxels in _restoreMap, runs the cut synchronously, writes the resulting
 * islands into the objects and queues coloured debug boxes through ShowIslands.
 * RestorePreviewBoxes copies the saved voxels and sizes back, so the saving has to come before the
 * cut.
 */
#include <cmath>

#include "Kerf/pipelines/DestructionPipeline.h"
#include "Kerf/runtime/BoxObj.h"
#include "Kerf/runtime/KerfManager.h"
#include "platform/core/Log.h"

namespace rf {

namespace {

// Each island's boxes, in its own colour, for the debug drawing.
void ShowIslands(const BoxObj& box, const std::vector<DestructionPipeline::Island>& islands, int& colour) {
    for (const DestructionPipeline::Island& island : islands) {
        const Color c = KerfManager::GetColorForGroup(colour++);
        for (const SubBox& sub : island) {
            KerfDebugBox debug;
            box.GetSubObjPositionAndSize(sub.minX, sub.minY, sub.minZ, sub.maxX, sub.maxY, sub.maxZ, debug.pos,
                                         debug.size);
            // Quat takes its scalar part w first here.
            debug.rot = Quat(box.qw, box.qx, box.qy, box.qz);
            debug.color = c;
            KerfManager::kerfDebugObjs->push_back(debug);
        }
    }
}

}  // namespace

KerfManager::BoxStateSnap::BoxStateSnap(const BoxObj& box)
    : AllSubs(box.allSubList), SizeX(box.sizeX), SizeY(box.sizeY), SizeZ(box.sizeZ) {
    // Equal start and end make each range empty, so a restored voxel box refers to no faces from
    // before the cut.
    for (SubBox& sub : AllSubs) sub.quadStart = sub.quadEnd = 0;
}

Color KerfManager::GetColorForGroup(int index) {
    const auto& palette = KerfGlobalVars::fragDebugColors;
    if (index >= 0 && static_cast<size_t>(index) < palette.size()) return palette[static_cast<size_t>(index)];
    // Only the fraction of the product is kept as the hue: index 15, the first past the palette,
    // gives 9.27051 and so hue 0.27051. Subtracting the floor also keeps a negative index in
    // range: -1 gives 0.381966.
    const float hue = static_cast<float>(index) * 0.618034f;
    return Color::FromHsv(hue - std::floor(hue), 0.5f, 1.0f);
}

void KerfManager::RunEditorPreview() {
    if (KerfGlobalVars::IsPlaying()) return;
    kerfDebugObjs->clear();
    for (const CallerVisualizerData& preview : callerVisualizerDataList) {
        if (!preview.callerData) continue;
        for (const Ref<BoxObj>& box : preview.boxObjArr) {
            // Only the first snapshot of an object is kept. If it appears in two requests, or the
            // preview runs again, a later snapshot would hold voxels that are already cut, and
            // restoring would not bring back the original.
            const bool known = std::ranges::any_of(_restoreMap, [&](const auto& entry) { return entry.first == box; });
            if (box && !known) _restoreMap.emplace_back(box, BoxStateSnap(*box));
        }
        // Synchronous, so the cut has ended when Destroy returns.
        const Task<DestructionPipeline::DestroyResult> cut =
            DestructionPipeline::Destroy(preview.boxObjArr, preview.callerData, true);
        if (!cut.IsDone()) continue;
        DestructionPipeline::DestroyResult result;
        try {
            // Result may throw if the cut failed. The error is logged and the remaining requests
            // still run; the snapshots stay, so the objects can be restored.
            result = cut.Result();
        } catch (const std::exception& failure) {
            Log::Error("[Kerf] The preview cut failed: {}", failure.what());
            continue;
        }
        size_t mainCount = 0, debrisCount = 0;
        // The colour index runs on through all objects of one request: if the first object has two
        // main islands and one debris island, they take 0, 1 and 2, and the next object starts at
        // 3.
        int colour = 0;
        // Results are matched to objects by position in the request, so a destroyed object is
        // skipped without shifting the others.
        for (size_t i = 0; i < preview.boxObjArr.size() && i < result.mainIslandSubs.size(); ++i) {
            BoxObj* const box = preview.boxObjArr[i].Get();
            if (!box) continue;
            mainCount += result.mainIslandSubs[i].size();
            debrisCount += result.debrisIslandSubs[i].size();
            box->allSubList.clear();
            // Main islands come first, then debris islands, both in the voxel list and in the
            // order of colours.
            for (const auto* islands : {&result.mainIslandSubs[i], &result.debrisIslandSubs[i]}) {
                for (const auto& island : *islands)
                    box->allSubList.insert(box->allSubList.end(), island.begin(), island.end());
                ShowIslands(*box, *islands, colour);
            }
        }
        if (preview.callerData->canPrintMs) {
            Log::Info("[Kerf] Main Island Amount: {} | Debris Island Amount: {}", mainCount, debrisCount);
        }
    }
}

void KerfManager::RestorePreviewBoxes() {
    for (const auto& [ref, snap] : _restoreMap) {
        BoxObj* const box = ref.Get();
        if (!box) continue;
        box->allSubList = snap.AllSubs;
        box->sizeX = snap.SizeX, box->sizeY = snap.SizeY, box->sizeZ = snap.SizeZ;
    }
    // Emptying both lists makes a second call harmless, which matters because disabling and
    // destroying the manager both call this.
    _restoreMap.clear();
    callerVisualizerDataList.clear();
}

}  // namespace rf
