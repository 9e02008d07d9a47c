/*
 * Runs a melee swing as a timed state machine and finds what it strikes. Tick moves it from
 * wind-up through the active window to recovery and back to idle, at most one state per call.
 * Slice casts its rays once, on entering the active window, while Strike searches again on each
 * tick of it. Both pass new colliders to ApplyStrikeHit, with FirstTouch keeping a collider from
 * being hit twice in a swing. The set behind FirstTouch and the connected flag are reset at
 * wind-up, so they span exactly one swing.
 */
#include "gameplay/weapons/MeleeWeaponBehaviour.h"

#include "foundation/composition/SceneReferences.h"
#include "foundation/events/EventBus.h"
#include "gameplay/tools/BaseTool.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/injection/Container.h"
#include "platform/math/Random.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/scene/Animator.h"
#include "platform/scene/SceneObject.h"
#include "world/sound/SFXManager.h"

namespace rf {

int MeleeWeaponBehaviour::HashAttack() {
    // Hashed on the first call and kept, so later swings do no string work.
    static const int hash = Animator::StringToHash("Attack");
    return hash;
}

void MeleeWeaponBehaviour::Inject(Container& container) {
    _sceneReferences = container.TryResolve<SceneReferences>();
    _eventBus = container.TryResolve<EventBus>();
}

void MeleeWeaponBehaviour::OnCreated() {
    // The view that the player looks through: the main camera takes its pose only just before drawing.
    if (const SceneReferences* const references = _sceneReferences) _camera = references->ViewTransform();
    // A tool assigned beforehand is kept; otherwise the one on the same object is used.
    if (!baseTool) baseTool = Owner().Get<BaseTool>();
    if (!weaponData)
        Log::Error("[MeleeWeaponBehaviour] '{}' has no weapon data; its swings strike nothing", Owner().name);
}

SceneObject* MeleeWeaponBehaviour::CameraObject() const {
    return _camera;
}

void MeleeWeaponBehaviour::TryStartAttack() {
    // A press in the middle of a swing is dropped, not queued.
    if (_state == State::Idle) EnterWindup();
}

void MeleeWeaponBehaviour::UpdateStateMachine() {
    const float now = Time::Now();
    switch (_state) {
        case State::Idle: break;
        case State::Windup:
            if (now >= _stateEndTime) EnterActive();
            break;
        case State::Active:
            // Checked before the timer, so even when one long frame outlasts the window, a Strike
            // swing still searches once.
            CheckHits();
            if (now >= _stateEndTime) EnterRecovery();
            break;
        case State::Recovery:
            if (now >= _stateEndTime) _state = State::Idle;
            break;
    }
}

void MeleeWeaponBehaviour::EnterWindup() {
    _state = State::Windup;
    // Without data each phase lasts no time, but the states are still walked through, one per
    // tick.
    _stateEndTime = Time::Now() + (weaponData ? weaponData->WindupTime : 0.0f);
    _hitThisSwing.clear();
    _hitConnectedThisSwing = false;
    if (Animator* const swing = animator) swing->SetTrigger(HashAttack());
}

void MeleeWeaponBehaviour::EnterActive() {
    _state = State::Active;
    _stateEndTime = Time::Now() + (weaponData ? weaponData->ActiveTime : 0.0f);
    if (!weaponData) return;
    if (SFXManager* const sounds = SFXManager::World())
        sounds->PlayRandom(weaponData->SwingSfxKeys, Owner().Position(), 1.0f, 1.0f);
    // The rays go out at once, so for Slice the rest of the active window only delays recovery.
    if (weaponData->DamageMode == EMeleeDamageMode::Slice) PerformInstantSlice();
}

void MeleeWeaponBehaviour::EnterRecovery() {
    _state = State::Recovery;
    _stateEndTime = Time::Now() + (weaponData ? weaponData->RecoveryTime : 0.0f);
    // A swing that hit nothing kicks here instead.
    if (!_hitConnectedThisSwing && baseTool) baseTool->NotifyUsed();
}

bool MeleeWeaponBehaviour::FirstTouch(const Collider& collider) {
    // Insertion succeeds only for a collider not yet in the set, so the test and the remembering
    // are one step. Call it only when a hit will follow, since asking uses up the collider's turn.
    return _hitThisSwing.insert(&collider).second;
}

void MeleeWeaponBehaviour::CheckHits() {
    // Slice is left out because its rays were already cast when the window opened.
    if (hitPoint && weaponData && weaponData->DamageMode == EMeleeDamageMode::Strike) CheckHitsStrike();
}

void MeleeWeaponBehaviour::CheckHitsStrike() {
    // FirstTouch comes last so that only a real collider is recorded. If the ray meets one already
    // hit this swing, the search goes on to the sphere, which can still find others near the tip.
    if (const std::optional<RaycastHit> hit = TryRaycastHit(); hit && hit->collider && FirstTouch(*hit->collider)) {
        ApplyStrikeHit(*hit->collider, hit->point, hit->normal, &*hit);
        return;
    }
    const Vec3 tip = hitPoint->Position();
    // The sphere gives no surface normal, so the direction from the weapon to its tip stands in
    // for one.
    const Vec3 normal = Normalized(tip - Owner().Position());
    const std::vector<Collider*> found = Physics::OverlapSphere(tip, weaponData->AttackRange, weaponData->HitMask);
    // The references are taken before the first hit is applied, so that a collider removed by an
    // earlier hit shows up as empty in the loop.
    const std::vector<Ref<Collider>> overlaps(found.begin(), found.end());
    for (const Ref<Collider>& collider : overlaps) {
        // An earlier hit's cut may have taken what the sphere found.
        if (collider && FirstTouch(*collider)) ApplyStrikeHit(*collider, tip, normal);
    }
}

std::optional<RaycastHit> MeleeWeaponBehaviour::TryRaycastHit() const {
    const SceneObject* const camera = CameraObject();
    if (!camera) return std::nullopt;
    return Physics::Raycast({camera->Position(), Normalized(camera->Forward())}, weaponData->MaxReach,
                            weaponData->HitMask);
}

void MeleeWeaponBehaviour::PerformInstantSlice() {
    const SceneObject* const camera = CameraObject();
    if (!camera) return;
    const Vec3 origin = camera->Position();
    const Vec3 forward = camera->Forward();
    const MeleeWeaponDataSO& data = *weaponData;
    // An angle of 30 with a variance of 10 tilts this slice by 20 to 40 degrees, drawn once for
    // all three rays.
    const float angle = data.SliceAngle + Random::Shared().Range(-data.SliceAngleVariance, data.SliceAngleVariance);
    const Vec3 side = AngleAxis(angle, forward) * camera->Right();
    // The centre ray goes first, so a collider wide enough for all three takes its hit there. The
    // outer rays run parallel to it: an offset of 0.3 puts them 0.6 apart.
    TrySliceRay(origin, forward);
    TrySliceRay(origin - side * data.SliceOffset, forward);
    TrySliceRay(origin + side * data.SliceOffset, forward);
}

void MeleeWeaponBehaviour::TrySliceRay(const Vec3& origin, const Vec3& direction) {
    const std::optional<RaycastHit> hit =
        Physics::Raycast({origin, Normalized(direction)}, weaponData->MaxReach, weaponData->HitMask);
    if (hit && hit->collider && FirstTouch(*hit->collider))
        ApplyStrikeHit(*hit->collider, hit->point, hit->normal, &*hit);
}

Vec3 MeleeWeaponBehaviour::ShotDirection() const {
    const SceneObject* const camera = CameraObject();
    // Cuts still need a direction when there is no view, so the world's forward axis serves.
    return camera ? camera->Forward() : axis::forward;
}

}  // namespace rf
