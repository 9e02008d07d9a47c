/*
 * Takes a request from detection to destruction: DetectHit gathers the hit boxes, narrows them to
 * targets and passes those to CutOrStore, which either runs them in one batch or leaves the
 * request with each target. Events are raised between the steps, so handlers see the stages in
 * order. The warm-up coroutine skips detection and sends its own object's box straight to
 * RunDestruction.
 */
#include "Kerf/runtime/BoxObj.h"
#include "Kerf/runtime/DestructionTrigger.h"
#include "Kerf/runtime/KerfCaller.h"
#include "platform/core/Log.h"
#include "platform/scene/SceneObject.h"

namespace rf {

void KerfCaller::DetectHit(const CallerDataPtr& request) {
    if (!KerfGlobalVars::IsPlaying()) {
        Log::Warning("[Kerf] Kerf is disabled in Edit mode. Please enter Play mode to run it.");
        return;
    }
    if (!IsAlive() || Owner().IsDying() || !request) {
        Log::Warning("[Kerf] KerfCaller has been destroyed, cancelling destruction");
        return;
    }
    OnShootStart.Raise(request);
    const BoxList hits = DestructionTrigger::GetHitBoxes(*request, false);
    OnCollisionDetected.Raise(hits);
    const BoxList targets = DestructionTrigger::GetTrueBoxArr(*request, hits);
    OnTargetsFiltered.Raise(targets);
    DestructionTrigger::CleanNullFromBox(targets);
    OnFindHitBoxes.Raise(hits, request);
    CutOrStore(targets, request);
}

void KerfCaller::CutOrStore(const BoxList& targets, const CallerDataPtr& request) {
    // Decided once for all targets: a handler below may start or end another destruction.
    const KerfManager* const manager = KerfManager::KerfManagerInstance();
    // Storing needs a manager, `asyncDestruction` and a destruction under way, all at once;
    // without a manager the targets run immediately.
    const bool runNow = !manager || !manager->asyncDestruction || !manager->destroying;
    std::vector<Ref<BoxObj>> runList;
    for (BoxObj* const target : targets) {
        if (!target || !target->IsAlive()) continue;
        if (!runNow) {
            target->AddCaller(request);
            continue;
        }
        runList.emplace_back(*target);
        target->FireOnHit(request);
        OnObjectDestroyed.Raise(target, request);
    }
    // Started only after the loop, so the hit and destroyed events of the whole batch are raised
    // before its destruction begins.
    if (!runList.empty()) DestructionTrigger::RunDestruction(std::move(runList), request);
}

void KerfWarmUp::OnStart() {
    StartCoroutine(WarmUp());
}

Task<> KerfWarmUp::WarmUp() {
    co_await Wait::EndOfFrame();
    KerfCaller* const caller = Owner().Get<KerfCaller>();
    BoxObj* const box = Owner().Get<BoxObj>();
    if (!caller || !box) co_return;
    std::vector<Ref<BoxObj>> boxes{Ref<BoxObj>(box)};
    DestructionTrigger::RunDestruction(std::move(boxes), caller->BuildCallerData());
}

}  // namespace rf
