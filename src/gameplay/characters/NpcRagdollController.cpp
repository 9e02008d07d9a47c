/*
 * Runs an NPC's active ragdoll, which is either held in pose by strong joint drives or left to
 * fall on weak ones. Creation builds the drives, finds the parts by name, sets friction and
 * self-collision and subscribes to deaths. Each update then casts a ray from the root and moves
 * between the two states through ActivateRagdoll and DeactivateRagdoll; hard impacts and the death
 * of the vitals also activate the ragdoll. A dead limb's joint is recorded in _deadJoints, which
 * SetDrive respects from then on.
 */
#include "gameplay/characters/NpcRagdollController.h"

#include "gameplay/characters/LimbHealth.h"
#include "gameplay/characters/NpcVitals.h"
#include "gameplay/characters/RagdollDrives.h"
#include "gameplay/characters/RagdollSelfCollisionToggler.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"

namespace rf {

// The order must match Part: its values index this array, and ActivateRagdoll turns a position
// found here back into a Part.
const std::array<const char*, NpcRagdollController::PartCount> NpcRagdollController::partNames = {
    ROOT, BODY, HEAD, URA, LRA, ULA, LLA, URL, LRL, ULL, LLL};

NpcRagdollController::NpcRagdollController() = default;
NpcRagdollController::~NpcRagdollController() = default;

PhysicalSegment& NpcRagdollController::Segment(Part part) const {
    // Not checked for null, so it is valid only once OnCreated has filled the parts, and only for
    // a part that ragdollDict holds.
    return *_parts[part];
}

void NpcRagdollController::OnCreated() {
    _rootDrive = ragdoll::MakeDrive(rootSpring, rootDamper);
    _coreDrive = ragdoll::MakeDrive(coreSpring, coreDamper);
    _limbDrive = ragdoll::MakeDrive(limbSpring, limbDamper);
    _stepDrive = ragdoll::MakeDrive(limbSpring * steppingSpringMul, limbDamper * steppingDamperMul);
    // Still resists a little, so a knocked-out body is loose but not limp; the dead drive below
    // gives no force at all.
    _offDrive = ragdoll::MakeDrive(25.0f, 5.0f);
    _deadDrive = ragdoll::MakeDrive(0.0f, 0.0f);

    // Must come before the drives and the self-collision setup, which reach the segments through
    // this table.
    for (int part = 0; part < PartCount; ++part) _parts[part] = ragdollDict[partNames[part]];
    for (int part = Body; part < PartCount; ++part) _rest[part] = JointOf(Part(part)).targetRotation;
    ApplyBalanceDrives();
    ApplyFriction();

    std::vector<PhysicalSegment*> segments;
    for (const Ref<PhysicalSegment>& segment : ragdollDict.Values()) segments.push_back(segment);
    _selfCollision = ragdoll::MakeSelfCollision(
        "[NpcRagdollController] Слой '",
        {dynamicSelfCollision, selfCollisionOffLayer, selfCollisionOffSpeed, selfCollisionOnSpeed, debugSelfCollision},
        segments, Segment(Root).Body());

    // The masses must be summed before the first GetCOM, which divides by the total. The sum is
    // taken once, so a later change of mass does not reach it.
    for (PhysicalSegment* const segment : segments) _totalMass += segment->Body()->Mass();
    _comPrev = GetCOM();
    Subscribe(true);
}

void NpcRagdollController::OnDestroy() {
    Subscribe(false);
}

void NpcRagdollController::Subscribe(bool subscribe) {
    // Looked up only when subscribing, so that unsubscribing reaches the same vitals. The limbs
    // below are searched for again each time.
    if (subscribe) _vitals = Owner().GetInChildren<NpcVitals>();
    if (NpcVitals* const vitals = _vitals) {
        if (subscribe) {
            vitals->OnDeath.Subscribe(this, &NpcRagdollController::ActivateRagdoll);
        } else {
            vitals->OnDeath.Unsubscribe(this, &NpcRagdollController::ActivateRagdoll);
        }
    }
    for (LimbHealth* const limb : Owner().GetAllInChildren<LimbHealth>()) {
        if (subscribe) {
            limb->OnLimbDied.Subscribe(this, &NpcRagdollController::HandleLimbDied);
        } else {
            limb->OnLimbDied.Unsubscribe(this, &NpcRagdollController::HandleLimbDied);
        }
    }
}

void NpcRagdollController::ApplyFriction() {
    const PhysicMaterialPtr leg = PhysicMaterial::Make("Leg", legFriction, legFriction, Combine::Average);
    // Combining by minimum lets the lower of the two frictions win, so a slippery body slides even
    // on rough ground, while the legs average theirs with the ground's.
    const PhysicMaterialPtr body = PhysicMaterial::Make("Body", bodyFriction, bodyFriction, Combine::Minimum);
    const auto& keys = ragdollDict.Keys();
    const auto& values = ragdollDict.Values();
    for (size_t i = 0; i < keys.size(); ++i) {
        const PhysicalSegment* const segment = values[i];
        if (!segment) continue;
        const bool isLeg = keys[i] == URL || keys[i] == LRL || keys[i] == ULL || keys[i] == LLL;
        for (Collider* const collider : segment->Owner().GetAllInChildren<Collider>(Inactive::Include)) {
            collider->SetMaterial(isLeg ? leg : body);
        }
    }
}

void NpcRagdollController::SetDrive(Part part, const JointDrive& drive) {
    // Without this check, getting up would give a dead limb its spring back through
    // ApplyBalanceDrives.
    if (_deadJoints.contains(partNames[part])) return;
    ragdoll::SetDrive(JointOf(part), drive);
}

void NpcRagdollController::ApplyBalanceDrives() {
    SetDrive(Root, _rootDrive);
    SetDrive(Body, _coreDrive);
    for (const Part part : {Head, Ura, Lra, Ula, Lla, Url, Lrl, Ull, Lll}) SetDrive(part, _limbDrive);
}

void NpcRagdollController::ActivateRagdoll() {
    _balanced = false;
    _ragdoll = true;
    _stepping = false;
    const auto& keys = ragdollDict.Keys();
    for (const std::string& key : keys) {
        // Keys that name no known part are skipped. The position found is the Part itself: HEAD
        // stands at 2, so it becomes Part 2.
        const auto at = std::ranges::find(partNames, key);
        if (at != partNames.end()) SetDrive(Part(at - partNames.begin()), _offDrive);
    }
}

void NpcRagdollController::DeactivateRagdoll() {
    _balanced = true;
    _ragdoll = false;
    ApplyBalanceDrives();
}

void NpcRagdollController::TryKnockoutFromImpact(float force) {
    if (force >= knockoutForce) ActivateRagdoll();
}

void NpcRagdollController::OnContactBegin(const Contact& contact) {
    // The threshold is held against the contact's relative speed, so the mass of what was hit
    // plays no role here.
    if (Length(contact.relativeVelocity) >= knockoutForce) ActivateRagdoll();
}

// The mean of the segments' centres weighted by mass: masses 3 and 1 at heights 0 and 2 give (0 +
// 2) / 4 = 0.5.
Vec3 NpcRagdollController::GetCOM() const {
    Vec3 sum{};
    for (const Ref<PhysicalSegment>& ref : ragdollDict.Values()) {
        const Rigidbody& body = *ref->Body();
        sum += body.WorldCenterOfMass() * body.Mass();
    }
    return sum / _totalMass;
}

bool NpcRagdollController::VitalsDead() const {
    const NpcVitals* const vitals = _vitals;
    return vitals && vitals->IsDead();
}

void NpcRagdollController::HandleLimbDied(LimbHealth& limb) {
    const auto& keys = ragdollDict.Keys();
    const auto& values = ragdollDict.Values();
    for (size_t i = 0; i < keys.size(); ++i) {
        PhysicalSegment* const segment = values[i];
        if (!segment || !segment->Joint()) continue;
        // The limb is matched to its segment by sharing the same object. A segment without a joint
        // was skipped above, as it has no drive to release.
        if (&segment->Owner() != &limb.Owner()) continue;
        _deadJoints.insert(keys[i]);
        // Set directly, because the class's own SetDrive refuses a joint once it is in
        // _deadJoints.
        ragdoll::SetDrive(*segment->Joint(), _deadDrive);
        return;
    }
}

void NpcRagdollController::OnUpdate() {
    _com = GetCOM();
    if (SceneObject* const marker = comMarker) marker->SetPosition(_com);
    CheckGround();
}

void NpcRagdollController::CheckGround() {
    const SceneObject& root = Segment(Root).Owner();
    // The ray follows the root's own down, not the world's, so a root lying on its side casts
    // sideways and can miss the ground beneath it.
    const bool hit = Physics::Raycast({root.Position(), -root.Up()}, balanceRayHeight, groundMask).has_value();
    if (!hit) {
        // Losing the ground drops the body at once, but ActivateRagdoll runs only on the change
        // and not in every frame of a fall.
        _balanced = false;
        if (!_ragdoll) ActivateRagdoll();
    } else {
        bool getUp = true;
        // An unbalanced body on the ground gets up only if autoGetUp is on, the vitals live and
        // the root is slower than getUpThreshold. Otherwise it stays a ragdoll and is asked again
        // next frame.
        if (!_balanced) {
            // The dead stay down: a corpse that got up by the ordinary rule would bleed out standing.
            if (autoGetUp && !VitalsDead() && Length(BodyOf(Root).Velocity()) < getUpThreshold) {
                _balanced = true;
            } else {
                if (!_ragdoll) ActivateRagdoll();
                getUp = false;
            }
        }
        // Reached with _balanced just set above, this restores the strong drives in the same
        // frame. For a body already standing _ragdoll is false, and nothing happens.
        if (getUp && _balanced && _ragdoll) DeactivateRagdoll();
    }
    _grounded = hit;
}

}  // namespace rf
