/*
 * Turns a caller's settings into a request record and hands it to DetectHit. StartInit must come
 * before the record is built, since it creates the cancellation flag and turns the object lists
 * into the ids that the record copies; both forms of Explode see to that. OnDestroy sets the flag,
 * which running debris builds share. The Raise methods do nothing while an event has no
 * subscribers.
 */
#include "Kerf/runtime/KerfCaller.h"

#include <cmath>

#include "Kerf/runtime/BoxObj.h"
#include "Kerf/runtime/DestructionTrigger.h"
#include "platform/scene/SceneObject.h"

namespace rf {

namespace {

// Each list of objects becomes ids, last entry first; entries that are gone leave their list.
void ResolveIds(std::vector<Ref<BoxObj>>& objects, std::vector<int32_t>& ids) {
    // Runs backwards, so erasing an entry does not shift those still to be visited. The list A,
    // gone, C becomes A, C and adds the ids of C and then A behind those already present.
    for (size_t i = objects.size(); i-- > 0;) {
        if (BoxObj* const box = objects[i].Get()) {
            ids.push_back(box->inheritableId);
        } else {
            objects.erase(objects.begin() + static_cast<std::ptrdiff_t>(i));
        }
    }
}

}  // namespace

float KerfCaller::SnapAngleToInt(float angle) {
    // Rounding down also wraps negative angles: -30 gives 330, and 750 gives 30.
    float wrapped = angle - std::floor(angle / 360.0f) * 360.0f;
    wrapped = std::clamp(wrapped, 0.0f, 360.0f);
    const float rounded = std::nearbyint(wrapped);
    const float snapped = std::abs(rounded - wrapped) <= AngleSnapEpsilon ? rounded : wrapped;
    // 89.9995 snaps to 90 while 89.99 stays. 359.9995 first becomes 360 and then 0, so a full turn
    // and no turn give the same box.
    return snapped >= 359.999f ? 0.0f : snapped;
}

CallerDataPtr KerfCaller::BuildCallerData() {
    const SceneObject& self = Owner();
    callerPos = self.Position() + posOffset;
    // Starts from the object and not from callerPos, so posOffset moves the shape without moving
    // the force point.
    forceOffsetPos = self.Position();
    if (canForceOffset) {
        forceOffsetPos += worldForceOffset ? forceOffset
                                           : forceOffset.x * self.Right() + forceOffset.y * self.Up() +
                                                 forceOffset.z * self.Forward();
    }
    const Vec3 snapped(SnapAngleToInt(boxRot.x), SnapAngleToInt(boxRot.y), SnapAngleToInt(boxRot.z));
    // A new record each time, so changing the caller later does not alter a request already under
    // way.
    auto record = std::make_shared<CallerData>();
    record->ogCaller = Ref<KerfCaller>(this);
    record->pos = callerPos;
    record->canSpawnDebris = canSpawnDebris;
    record->forcePos = forceOffsetPos;
    record->radius = radius;
    record->force = spawnForce;
    record->forceRange = forceRange;
    record->boxMode = boxMode;
    record->SetBox(boxBounds, Euler(snapped));
    record->noFallFacNormalizing = turnOffStrengthNormalizer;
    record->strength = strength;
    record->canRandomSeed = canRandomSeed;
    record->seed = seed;
    record->canPrintMs = canPrintMs;
    record->dynamicTargetLimitOverride = dynamicTargetLimitOverride;
    record->useWhiteList = useWhiteList;
    record->whiteListedIds = whiteListedIds;
    record->blackListedIds = blackListedIds;
    callerData = record;
    return record;
}

void KerfCaller::StartInit() {
    // Outside play _init stays false, so a later call can still do the work.
    if (!KerfGlobalVars::IsPlaying() || _init) return;
    destroyCancellation = std::make_shared<bool>(false);
    Init();
    _init = true;
}

void KerfCaller::Init() {
    // The ids are appended, so a second run would list them twice; StartInit's guard prevents
    // that.
    ResolveIds(blackListedObjs, blackListedIds);
    ResolveIds(whiteListedObjs, whiteListedIds);
}

void KerfCaller::Explode() {
    // Covers a cut that is asked for before OnStart has run.
    if (!_init) StartInit();
    DetectHit(BuildCallerData());
}

void KerfCaller::Explode(const CallerDataPtr& cusCallerData) {
    if (!_init) StartInit();
    // The given record is passed on unchanged, with its own id lists rather than the caller's.
    DetectHit(cusCallerData);
}

void KerfCaller::OnStart() {
    StartInit();
}

void KerfCaller::OnUpdate() {
    if (!boxMode) return;
    // The size and rotation are copied once per update, so a cut uses the values of the latest
    // update.
    if (boxBoundsFromTrans) boxBounds = Owner().LocalScale();
    if (rotFromTrans) boxRot = EulerAngles(Owner().Rotation());
}

void KerfCaller::OnDestroy() {
    // The flag is still null if StartInit never ran in play. SpawnDebris holds the same pointer
    // and hands it to the debris build.
    if (destroyCancellation) *destroyCancellation = true;
}

void KerfCaller::RaiseHitResults(const Islands& islands) {
    if (HitResults.HasSubscribers()) HitResults.Raise(islands);
}
void KerfCaller::RaiseOnFragmentBatchCreated(const FragmentBatch& batch) {
    if (OnFragmentBatchCreated.HasSubscribers()) OnFragmentBatchCreated.Raise(batch);
}
void KerfCaller::RaiseOnIslandsCreated(const Islands& islands, const CallerDataPtr& request) {
    if (OnIslandsCreated.HasSubscribers()) OnIslandsCreated.Raise(islands, request);
}
void KerfCaller::RaiseOnAllFragmentsComplete(const FragmentBatch& batch) {
    if (OnAllFragmentsComplete.HasSubscribers()) OnAllFragmentsComplete.Raise(batch);
}
void KerfCaller::RaiseOnDestructionComplete(const CallerDataPtr& request) {
    if (OnDestructionComplete.HasSubscribers()) OnDestructionComplete.Raise(request);
}

}  // namespace rf
