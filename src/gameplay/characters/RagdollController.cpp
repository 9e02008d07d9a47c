/*
 * Sets up the ragdoll and switches its joints between stiff, limp and ramping drives. OnCreated
 * caches the parts and records their starting joint targets, which later serve as the rest pose.
 * Going limp cuts the drives at once, while getting up runs a coroutine that scales them back in
 * over several physics steps. The walk calls only set flags that the frame and physics steps act
 * on, and a punch is a coroutine that moves joint targets and adds impulses on its own timing.
 */
#include "gameplay/characters/RagdollController.h"

#include "gameplay/characters/ConfigurableJointExtensions.h"
#include "gameplay/characters/GroundSensor.h"
#include "gameplay/characters/RagdollDrives.h"
#include "gameplay/characters/RagdollSelfCollisionToggler.h"
#include "platform/core/Time.h"

// Creation, the drive states and the routines; the walking and facing steps are in RagdollControllerWalking.cpp.
namespace rf {

// Also the keys by which OnCreated looks the parts up in RagdollDict.
const std::array<const char*, RagdollController::PartCount> RagdollController::partNames = {
    ROOT,           BODY,           HEAD,       UPPER_RIGHT_ARM, UPPER_LEFT_ARM, UPPER_RIGHT_LEG, LOWER_RIGHT_LEG,
    UPPER_LEFT_LEG, LOWER_LEFT_LEG, RIGHT_FOOT, LEFT_FOOT};

RagdollController::RagdollController() = default;
// Defaulted here, where the header of RagdollSelfCollisionToggler is included and unique_ptr can
// delete it.
RagdollController::~RagdollController() = default;

void RagdollController::OnCreated() {
    for (int part = 0; part < PartCount; ++part) {
        _parts[part] = RagdollDict[partNames[part]];
        _totalMass += BodyOf(Part(part)).Mass();
    }
    BalanceOn = ragdoll::MakeDrive(balanceStrength, balanceDamper);
    PoseOn = ragdoll::MakeDrive(limbStrength, limbDamper);
    DriveOff = ragdoll::MakeDrive(0.0f, 0.0f);

    // SetTargetRotationLocal needs the root's starting local rotation as its reference, so it is
    // taken before any facing is applied.
    rootStartLocalRotation = facingTargetLocalRot = JointOf(Root).Owner().LocalRotation();
    // These targets are what the walk, the punch and the pose reset return to, so they must be
    // read before any of those has changed a joint.
    BodyTarget = JointOf(Root).targetRotation;
    UpperRightArmTarget = JointOf(Ura).targetRotation;
    UpperLeftArmTarget = JointOf(Ula).targetRotation;
    UpperRightLegTarget = JointOf(Url).targetRotation;
    LowerRightLegTarget = JointOf(Lrl).targetRotation;
    UpperLeftLegTarget = JointOf(Ull).targetRotation;
    LowerLeftLegTarget = JointOf(Lll).targetRotation;

    std::vector<PhysicalSegment*> segments;
    for (const Ref<PhysicalSegment>& segment : RagdollDict.Values()) segments.push_back(segment);
    _selfCollision = ragdoll::MakeSelfCollision(
        "[RagdollController] Слой '",
        {dynamicSelfCollision, selfCollisionOffLayer, selfCollisionOffSpeed, selfCollisionOnSpeed, debugSelfCollision},
        segments, Segment(Root).Body());
}

void RagdollController::ApplyDrivesToAllJoints(const JointDrive& rootDrive, const JointDrive& limbDrive) {
    // The body keeps its authored drive throughout.
    for (int part = 0; part < PartCount; ++part) {
        // Dead parts are skipped so that getting up doesn't give back the drive that Kill took
        // away.
        if (part == Body || Segment(Part(part)).IsDead()) continue;
        ragdoll::SetDrive(JointOf(Part(part)), part == Root ? rootDrive : limbDrive);
    }
}

void RagdollController::KillRagdoll() {
    // Stops GroundCheck from standing the body up again. A direct call to DeactivateRagdoll would
    // still do so.
    autoGetUpWhenPossible = false;
    ActivateRagdoll();
}

void RagdollController::ActivateRagdoll() {
    isRagdoll = true;
    // The routine must stop before the drives are cut, or its next pass would switch them on
    // again.
    _getUpRoutine.Stop();
    _getUpRoutine = {};
    _isStandingUp = false;
    ApplyDrivesToAllJoints(DriveOff, DriveOff);
}

void RagdollController::DeactivateRagdoll() {
    // Asks the physics step to put the body and upper arm targets back to rest once.
    ResetPose = true;
    // Cleared before the ramp ends, so walking and step prediction already run while the drives
    // are still weak.
    isRagdoll = false;
    _getUpRoutine.Stop();
    _getUpRoutine = StartCoroutine(GetUpRoutine());
}

Task<> RagdollController::GetUpRoutine() {
    _isStandingUp = true;
    // The floor keeps the division below valid when getUpDuration is zero.
    const float duration = std::max(getUpDuration, 0.001f);
    for (float t = 0.0f; t < duration;) {
        t += Time::Delta();
        const float u = std::clamp(t / duration, 0.0f, 1.0f);
        // Smoothstep from 0 to 1. At 0.15 s of 0.6 s u is 0.25 and g about 0.156; at 0.3 s both
        // are 0.5.
        const float g = 3.0f * u * u - 2.0f * u * u * u;
        ApplyDrivesToAllJoints(ragdoll::ScaleDrive(BalanceOn, g), ragdoll::ScaleDrive(PoseOn, g));
        co_await Wait::PhysicsStep();
    }
    ApplyDrivesToAllJoints(BalanceOn, PoseOn);
    _isStandingUp = false;
}

void RagdollController::StartWalkingForward() {
    // moveAxisUsed is a latch shared with the movement axis. While it is set a new start is
    // ignored, so reversing takes a StopWalking first.
    if (WalkForward || moveAxisUsed) return;
    WalkForward = true;
    WalkBackward = false;
    // isKeyDown marks the walk as requested, which keeps StepPrediction from ending it when the
    // body is in balance.
    isKeyDown = moveAxisUsed = true;
}

void RagdollController::StartWalkingBackward() {
    if (WalkBackward || moveAxisUsed) return;
    WalkBackward = true;
    WalkForward = false;
    isKeyDown = moveAxisUsed = true;
}

void RagdollController::StopWalking() {
    // A walk begun by step prediction alone doesn't set the latch, so this leaves it running.
    if (!moveAxisUsed || !Walking()) return;
    WalkForward = WalkBackward = isKeyDown = moveAxisUsed = false;
}

void RagdollController::PunchRight() {
    // Each arm blocks only itself, so both can punch at once. Limpness is tested only here, not
    // during the punch.
    if (canPunch && !isRagdoll && !punchingRight) StartCoroutine(PunchRoutine(true));
}

void RagdollController::PunchLeft() {
    if (canPunch && !isRagdoll && !punchingLeft) StartCoroutine(PunchRoutine(false));
}

Task<> RagdollController::PunchRoutine(bool right) {
    // Raw components, x, y, z, w, as the pose was tuned; the joint normalises them when it uses them.
    const auto raw = [](float x, float y, float z, float w) { return Quat(w, x, y, z); };
    ConfigurableJoint& body = JointOf(Body);
    ConfigurableJoint& arm = JointOf(right ? Ura : Ula);
    const float side = right ? 1.0f : -1.0f;
    (right ? punchingRight : punchingLeft) = true;
    // Wind-up: the body twists one way and the arm draws back, mirrored by side for the left.
    body.targetRotation = raw(-0.15f, -0.15f * side, 0.0f, 1.0f);
    arm.targetRotation = raw(0.62f * (right ? -1.0f : 1.0f), -0.51f, 0.02f, 1.0f);
    co_await Wait::Seconds(0.1f);

    (right ? punchingRight : punchingLeft) = false;
    body.targetRotation = raw(-0.15f, 0.15f * side, 0.0f, 1.0f);
    arm.targetRotation = raw(0.74f * (right ? 1.0f : -1.0f), 0.04f, 0.0f, 1.0f);
    // Read after the wind-up, so the blow goes where the root faces at the strike.
    const Vec3 rootForward = Segment(Root).Owner().Forward() * punchForce;
    // Without a hand body only this impulse is dropped; the push on the body still follows.
    if (Rigidbody* const hand = right ? rightHand : leftHand) hand->AddForce(rootForward, ForceMode::Impulse);
    const Vec3 bodyPush = right ? rootForward : Segment(Body).Owner().Forward() * punchForce;
    BodyOf(Body).AddForce(bodyPush, ForceMode::Impulse);
    co_await Wait::Seconds(0.3f);

    arm.targetRotation = right ? UpperRightArmTarget : UpperLeftArmTarget;
}

}  // namespace rf
