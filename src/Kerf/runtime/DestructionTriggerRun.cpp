/*
 * Carries one destruction from its targets to the new objects. RunDestruction limits the targets,
 * marks the manager as destroying and awaits the cut; KeepHit drops the targets that were missed,
 * and BuildAndRelease builds the replacements, returns the old boxes and raises the caller's
 * events. Targets and the result's sub-box lists are matched by index, so they must be filtered
 * together. The steps can suspend, so objects are held as Refs and the exit state is checked again
 * on the way. SpawnDebris is started without being awaited and may outlast the run.
 */
#include <exception>

#include "Kerf/pipelines/BuildPipeline.h"
#include "Kerf/pipelines/DestructionPipeline.h"
#include "Kerf/runtime/BoxObj.h"
#include "Kerf/runtime/DestructionTrigger.h"
#include "Kerf/runtime/KerfCaller.h"
#include "Kerf/runtime/KerfOneDebris.h"
#include "Kerf/runtime/KerfWorldPhysics.h"
#include "platform/core/Log.h"
#include "platform/scene/SceneObject.h"
#include "platform/tasks/Jobs.h"

namespace rf {
namespace {

using Records = std::vector<KerfWorldPhysics::CreatedBoxDataPtr>;

/// A missing manager counts as exiting.
bool Exiting() {
    const KerfManager* const manager = KerfManager::KerfManagerInstance();
    return !manager || manager->CheckExit();
}

/// The debris of a cut, built over frames after the run itself may have finished.
Task<> SpawnDebris(std::shared_ptr<std::vector<Ref<KerfOneDebris>>> oneDebrisList, CallerDataPtr request,
                   Records mainCreatedBoxData, std::vector<BuildPipeline::CreateBoxObjDataPtr> createBoxData,
                   BuildPipeline::IslandSubs debrisIslandSubs) {
    // The caller may be destroyed while debris is still being built, so the pointer is fetched
    // again at the moment of use.
    const Ref<KerfCaller> caller = request->ogCaller;
    Records debris;
    const BuildPipeline::BatchCallback batch = [caller](const Records& fragments,
                                                        const std::vector<Ref<KerfOneDebris>>& cubes, float p) {
        // The main objects were already reported as 0.5, so debris fills the second half: p = 0.5
        // is reported as 0.75.
        if (KerfCaller* const live = caller.Get())
            live->RaiseOnFragmentBatchCreated({fragments, cubes, false, 0.5f + p * 0.5f});
    };
    const BuildPipeline::OneDebrisCallback cube = [oneDebrisList](KerfOneDebris& d) {
        oneDebrisList->emplace_back(&d);
    };
    // The flag is shared, so it can still be read after the caller is gone; KerfCaller::OnDestroy
    // sets it. Without a caller there is no flag.
    const std::shared_ptr<bool> cancelled = caller ? caller->destroyCancellation : nullptr;
    // Neither a cancel nor a failure skips the steps below. The debris list is then empty, and a
    // caller that still lives gets its completion events with the main fragments alone.
    try {
        const Task<Records> build = BuildPipeline::CreateDebris(std::move(createBoxData), std::move(debrisIslandSubs),
                                                                request, batch, cube, cancelled);
        debris = co_await build;
    } catch (const TaskCancelled&) {
        debris.clear();
    } catch (const std::exception& failure) {
        Log::Error("[Kerf] Debris spawning failed: {}", failure.what());
    }
    DestructionTrigger::FirePerBoxObjFragmentCallbacks(debris);
    if (KerfCaller* const live = caller.Get()) {
        live->RaiseOnAllFragmentsComplete(
            {DestructionTrigger::CombineFragmentArrays(mainCreatedBoxData, debris), *oneDebrisList, true, 1.0f});
        live->RaiseOnDestructionComplete(request);
    }
}

/// Keeps the targets that the cut reached, with their entries of the result.
void KeepHit(std::vector<Ref<BoxObj>>& boxes, DestructionPipeline::DestroyResult& result) {
    std::vector<Ref<BoxObj>> kept;
    BuildPipeline::IslandSubs main, debris;
    for (size_t i = 0; i < boxes.size(); ++i) {
        // A target without an entry in missedBoxes counts as hit. With targets A, B, C and B
        // missed, A and C remain, with entries 0 and 2 of both sub-box lists. missedBoxes itself
        // keeps the old numbering, so it no longer matches the targets afterwards.
        if (i < result.missedBoxes.size() && result.missedBoxes[i]) continue;
        kept.push_back(boxes[i]);
        // A target beyond the end of the result gets an empty entry, which keeps the lists as long
        // as the targets.
        main.push_back(i < result.mainIslandSubs.size() ? std::move(result.mainIslandSubs[i])
                                                        : BuildPipeline::IslandSubs::value_type{});
        debris.push_back(i < result.debrisIslandSubs.size() ? std::move(result.debrisIslandSubs[i])
                                                            : BuildPipeline::IslandSubs::value_type{});
    }
    boxes = std::move(kept);
    result.mainIslandSubs = std::move(main);
    result.debrisIslandSubs = std::move(debris);
}

/// Everything after the pipeline; false when the manager began exiting on the way, so the run must not finish.
Task<bool> BuildAndRelease(std::vector<Ref<BoxObj>> targets, DestructionPipeline::DestroyResult result,
                           CallerDataPtr request) {
    // Built at once, the new objects' greedy meshes start for a worker in a moment: call one now, so that it is awake
    // by then.
    if (const KerfManager* const manager = KerfManager::KerfManagerInstance(); manager && !manager->asyncDestruction) {
        Jobs::CallAhead();
    }
    Stopwatch stopwatch;
    std::vector<BoxObj*> sources;
    sources.reserve(targets.size());
    // A box that vanished during the cut stays in the list as null, so that entry i still belongs
    // to target i.
    for (const Ref<BoxObj>& box : targets) sources.push_back(box.Get());
    const std::vector<BuildPipeline::CreateBoxObjDataPtr> createData = BuildPipeline::BuildCreateBoxData(sources);
    const BuildPipeline::MainBuild main =
        BuildPipeline::CreateAllNewMainBoxObjs(createData, result.mainIslandSubs, request);
    stopwatch.Restart();
    DestructionTrigger::SetUpAttachment(main.created, targets);
    if (request->canPrintMs) KerfManager::PrintPassMs(stopwatch, "Attached");
    const std::vector<KerfWorldPhysics::IslandDataPtr> islands = KerfWorldPhysics::AttachedDetection(main.records);
    const Task<> convex = DestructionTrigger::SetConvexForIsland(islands);
    co_await convex;
    if (Exiting()) co_return false;
    // Exiting has just returned false and nothing suspends in between, so the manager exists here.
    const bool sync = !KerfManager::KerfManagerInstance()->asyncDestruction;
    // Built at once, the new objects stay as they are until their meshes: a worker begins the greedy meshes now.
    MeshBuildPipeline::VoxelLitMeshesPtr litMeshes =
        sync ? MeshBuildPipeline::StartVoxelLitMeshes(main.created) : nullptr;
    // Another worker builds their kd trees, which nothing reads before their colliders, while this thread finds
    // their faces.
    BuildPipeline::NewKdTreePtr kdTree;
    // When building at once, the tree is only begun here and BuildPost receives it as a handle.
    // Otherwise it is awaited to the end, and BuildPost receives null for both the meshes and the
    // tree.
    if (sync) {
        kdTree = BuildPipeline::BeginNewKdTree(main.created);
    } else {
        const Task<> kd = BuildPipeline::BuildNewKdTree(main.created, sync);
        co_await kd;
    }
    const Task<> post = BuildPipeline::BuildPost(main.created, false, request, std::move(litMeshes), std::move(kdTree));
    co_await post;
    BuildPipeline::ReParentChildTrans(main.records);
    if (Exiting()) co_return false;
    // The old boxes go back only after their replacements are built; an exit before this point
    // leaves them where they are.
    BuildPipeline::ReturnBoxes(targets);
    const Ref<KerfCaller> caller = request->ogCaller;
    if (caller) caller->RaiseOnIslandsCreated(islands, request), caller->RaiseHitResults(islands);
    DestructionTrigger::FirePerBoxObjFragmentCallbacks(main.records);
    // Tested again, because a subscriber to the events above may have destroyed the caller.
    if (caller) caller->RaiseOnFragmentBatchCreated({main.records, {}, false, 0.5f});
    DestructionTrigger::UpdateKerfGroup(islands);
    // Started after the 0.5 batch was raised, so the debris events follow it. The arguments are
    // passed by value and live in the coroutine, since this function may end first.
    SpawnDebris(std::make_shared<std::vector<Ref<KerfOneDebris>>>(), request, main.records, createData,
                std::move(result.debrisIslandSubs));
    // Awaited, unlike the debris: Finish, and with it the next stored hit, has to wait for this
    // step.
    const Task<> fall = DestructionTrigger::ReParentBox(islands, request);
    co_await fall;
    co_return true;
}

}  // namespace

// The parameters are taken by value because the coroutine uses them after suspending. The request
// must not be null, as it is dereferenced before anything else is checked.
Task<> DestructionTrigger::RunDestruction(std::vector<Ref<BoxObj>> boxes, CallerDataPtr callerData) {
    std::vector<BoxObj*> live;
    for (const Ref<BoxObj>& box : boxes) {
        if (box) live.push_back(box.Get());
    }
    LimitDynamicTargets(*callerData, live);
    KerfManager* const manager = KerfManager::KerfManagerInstance();
    // Ends before the destroying flag is set, so there is nothing to undo and no finish event.
    if (live.empty() || !manager) co_return;
    std::vector<Ref<BoxObj>> targets;
    for (BoxObj* const box : live) {
        // Done before the cut is awaited, as a pending return to the pool could otherwise take a
        // target away in the middle of the run.
        box->StopReturnToPool();
        targets.emplace_back(box);
    }
    manager->destroying = true;
    bool finish = true;
    try {
        const Task<DestructionPipeline::DestroyResult> cut = DestructionPipeline::Destroy(targets, callerData);
        DestructionPipeline::DestroyResult result = co_await cut;
        // Leaving play or exiting ends the run without Finish: no event is raised and no stored
        // hit is replayed.
        if (!KerfGlobalVars::IsPlaying() || Exiting()) co_return;
        KeepHit(targets, result);
        // When the cut missed all targets nothing is built, but the run still finishes, so stored
        // hits get their turn.
        if (!targets.empty()) {
            const Task<bool> rest = BuildAndRelease(std::move(targets), std::move(result), callerData);
            finish = co_await rest;
        }
    } catch (const TaskCancelled&) {
        // A cancel may come from something other than an exit; in that case the run must still
        // finish.
        finish = !Exiting();
    } catch (const std::exception& failure) {
        // The finish flag is still true here, so a failed cut releases the destroying flag and
        // lets the queue go on.
        Log::Error("[Kerf] A destruction failed: {}", failure.what());
    }
    if (finish) Finish();
}

}  // namespace rf
