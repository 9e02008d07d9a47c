/*
 * Walks and turns the ragdoll by editing joint targets. Each frame sets the walk flags, from input
 * first and then from where the centre of mass lies relative to the feet. Each physics step checks
 * the ground, then advances a cycle in which one leg swings for StepDuration and passes the turn
 * to the other, while an idle leg eases to its rest target. Facing is worked out last and drives
 * the root joint.
 */
#include "gameplay/characters/ConfigurableJointExtensions.h"
#include "gameplay/characters/GroundSensor.h"
#include "gameplay/characters/RagdollController.h"
#include "gameplay/characters/RagdollDrives.h"
#include "gameplay/characters/RagdollSelfCollisionToggler.h"
#include "platform/core/Time.h"

// The frame's movement and step prediction, and the physics step's ground check, walk cycle, facing and pose reset.
namespace rf {

void RagdollController::OnUpdate() {
    if (!isRagdoll) {
        MovementStep();
        if (!isRagdoll && useStepPrediction) StepPrediction();
    }
    // StepPrediction does this reset itself, so it is needed here only when prediction is off.
    if (!useStepPrediction && !Walking()) ResetWalkCycle();
    // Moved after the prediction, which therefore reads the position set in the frame before.
    if (SceneObject* const marker = centerOfMass) {
        Vec3 sum{};
        for (const Ref<PhysicalSegment>& part : _parts) sum += part->Owner().Position() * part->Body()->Mass();
        marker->SetPosition(sum / _totalMass);
    }
}

void RagdollController::ResetWalkCycle() {
    Step_R_timer = Step_L_timer = 0.0f;
    // Clearing the alerts lets the next walk choose its first foot afresh.
    StepRight = StepLeft = Alert_Leg_Right = Alert_Leg_Left = false;
}

Vec3 RagdollController::WeightedComVelocity() const {
    Vec3 sum{};
    for (const Ref<PhysicalSegment>& part : _parts) sum += part->Body()->Velocity() * part->Body()->Mass();
    return sum / _totalMass;
}

void RagdollController::MovementStep() {
    const float a = MovementAxis.y;
    if (a != 0.0f) {
        Rigidbody& root = BodyOf(Root);
        const Vec3 forward = Segment(Root).Owner().Forward();
        // Horizontal velocity is replaced, not added to, while the vertical part is kept so that
        // falling goes on. An axis of 0.5 with a moveSpeed of 10 gives 5 along a level forward.
        root.SetVelocity({forward.x * a * moveSpeed, root.Velocity().y, forward.z * a * moveSpeed});
    }
    // The latch holds the walk direction until the axis returns to zero. Going straight from
    // forward to back reverses the velocity but not the step direction.
    if (a > 0.0f && !WalkForward && !moveAxisUsed) {
        WalkForward = true;
        WalkBackward = false;
        moveAxisUsed = isKeyDown = true;
    } else if (a < 0.0f && !WalkBackward && !moveAxisUsed) {
        WalkBackward = true;
        WalkForward = false;
        moveAxisUsed = isKeyDown = true;
    } else if (a == 0.0f && moveAxisUsed && Walking()) {
        moveAxisUsed = WalkForward = WalkBackward = isKeyDown = false;
    }
}

void RagdollController::StepPrediction() {
    if (!Walking()) ResetWalkCycle();
    const Vec3 forward = Segment(Root).Owner().Forward();
    const SceneObject* const marker = centerOfMass;
    const float c = marker ? Dot(forward, marker->Position()) : 0.0f;
    const float r = Dot(forward, Segment(RightFoot).Owner().Position());
    const float l = Dot(forward, Segment(LeftFoot).Owner().Position());
    const float v = Dot(forward, WeightedComVelocity());
    // With the feet at 2.0 and 2.3 along forward, the centre of mass must be past 2.35 and moving
    // faster than 0.15. A requested walk is kept by isKeyDown; a predicted one ends as soon as the
    // test fails.
    WalkForward =
        (c > std::max(r, l) + stepPredictionThreshold && v > stepPredictionVelDeadzone) || (WalkForward && isKeyDown);
    WalkBackward =
        (c < std::min(r, l) - stepPredictionThreshold && v < -stepPredictionVelDeadzone) || (WalkBackward && isKeyDown);
}

void RagdollController::OnPhysicsStep() {
    const float dt = Time::Delta();
    if (_selfCollision) _selfCollision->Tick();
    // Runs before Walk, so a body that goes limp here takes no further step in the same tick.
    GroundCheck(dt);
    if (!isRagdoll) Walk(dt);
    Face();
    // Runs after GroundCheck, so a stand-up begun there has its pose reset in the same tick. The
    // legs are not included, as StepSide eases them back.
    if (ResetPose) {
        JointOf(Body).targetRotation = BodyTarget;
        JointOf(Ura).targetRotation = UpperRightArmTarget;
        JointOf(Ula).targetRotation = UpperLeftArmTarget;
        ResetPose = false;
    }
}

void RagdollController::GroundCheck(float dt) {
    if (_startupTimer < groundCheckStartupDelay) {
        _airborneTime = 0.0f;
        _startupTimer += dt;
        return;
    }
    const GroundSensor* const left = leftFootSensor;
    const GroundSensor* const right = rightFootSensor;
    const bool grounded = (left && left->IsGrounded()) || (right && right->IsGrounded());
    if (grounded) {
        _airborneTime = 0.0f;
        _groundedTime += dt;
    } else if (!_isStandingUp) {
        _groundedTime = 0.0f;
        _airborneTime += dt;
    }
    if (isRagdoll) {
        if (autoGetUpWhenPossible && _groundedTime >= groundedTimeToStandUp) DeactivateRagdoll();
    } else if (_airborneTime >= airborneTimeToRagdoll) {
        ActivateRagdoll();
    }
}

void RagdollController::AdjustQuatX(Part part, float deltaX) {
    // Adds to the raw x component without normalising. The change accumulates over the physics
    // steps of a swing until the idle easing brings the target back.
    JointOf(part).targetRotation.x += deltaX;
}

void RagdollController::Walk(float dt) {
    const Vec3 forward = Segment(Root).Owner().Forward();
    const float r = Dot(forward, Segment(RightFoot).Owner().Position());
    const float l = Dot(forward, Segment(LeftFoot).Owner().Position());
    // The first foot of a walk is the one behind (or, walking back, in front); the alerts keep the choice.
    if (Walking()) {
        // Walking forward with the right foot at 1.0 and the left at 1.3, the right one starts;
        // walking back, the left one does. Level feet start neither.
        const bool rightFirst = WalkForward ? r < l : r > l;
        const bool leftFirst = WalkForward ? r > l : r < l;
        if (rightFirst && !StepLeft && !Alert_Leg_Right) StepRight = Alert_Leg_Right = Alert_Leg_Left = true;
        if (leftFirst && !StepRight && !Alert_Leg_Left) StepLeft = Alert_Leg_Right = Alert_Leg_Left = true;
    }
    // Right goes before left, so a right step that ends here starts the left one in the same tick,
    // while a left step that ends waits a tick to start the right.
    StepSide(true, dt);
    StepSide(false, dt);
}

void RagdollController::StepSide(bool right, float dt) {
    // Force times step time, so the push over a second doesn't depend on the physics rate: 25 at
    // 0.02 s is an impulse of 0.5.
    const Vec3 mount = Vec3(0.0f, -1.0f, 0.0f) * (FeetMountForce * dt);
    bool& stepping = right ? StepRight : StepLeft;
    float& timer = right ? Step_R_timer : Step_L_timer;
    const Part upper = right ? Url : Ull, lower = right ? Lrl : Lll, otherUpper = right ? Ull : Url;
    Rigidbody& foot = BodyOf(right ? RightFoot : LeftFoot);
    if (stepping) {
        timer += dt;
        foot.AddForce(mount, ForceMode::Impulse);
        // The swinging thigh lifts, its knee bends twice as much, and the other thigh pushes the
        // opposite way.
        if (WalkForward) {
            AdjustQuatX(upper, 0.09f * StepHeight);
            AdjustQuatX(lower, -0.09f * 2.0f * StepHeight);
            AdjustQuatX(otherUpper, -0.12f * 0.5f * StepHeight);
        }
        // Going back, the swinging thigh gets no change of its own; the knee and the other thigh
        // carry the step.
        if (WalkBackward) {
            AdjustQuatX(lower, -0.07f * 2.0f * StepHeight);
            AdjustQuatX(otherUpper, 0.02f * 0.5f * StepHeight);
        }
        if (timer > StepDuration) {
            timer = 0.0f;
            stepping = false;
            // The turn passes on only while walking, so once the walk flags are clear the cycle
            // ends with this step.
            if (Walking()) (right ? StepLeft : StepRight) = true;
        }
        return;
    }
    // The two sides ease back at slightly different rates, as the walk was tuned.
    const float upperRate = right ? 8.0f : 7.0f, lowerRate = right ? 17.0f : 18.0f;
    ragdoll::EaseTarget(JointOf(upper), right ? UpperRightLegTarget : UpperLeftLegTarget, upperRate * dt);
    ragdoll::EaseTarget(JointOf(lower), right ? LowerRightLegTarget : LowerLeftLegTarget, lowerRate * dt);
    // Both feet are pushed for each idle side, so with both legs idle each foot gets this twice a
    // tick.
    BodyOf(RightFoot).AddForce(mount, ForceMode::Impulse);
    BodyOf(LeftFoot).AddForce(mount, ForceMode::Impulse);
}

void RagdollController::Face() {
    const Vec3 forward = BodyOf(Root).Rotation() * axis::forward;
    Vec3 flat{forward.x, 0.0f, forward.z};
    // A root facing almost straight up or down has no usable heading, so the last target stays in
    // force.
    if (Dot(flat, flat) < 0.001f) return;
    flat = Normalized(flat);
    // On the first run the target is still zero and takes the current heading, so the body doesn't
    // turn at the start.
    if (Dot(_facingTargetDir, _facingTargetDir) < 0.001f) _facingTargetDir = flat;
    const Vec3 change = FacingDirection - _lastAppliedFacing;
    // A difference from the last applied value means a caller wrote FacingDirection. Its height is
    // dropped, and a direction that is nearly vertical is ignored.
    if (Dot(change, change) > 0.0001f) {
        const Vec3 wanted{FacingDirection.x, 0.0f, FacingDirection.z};
        if (Dot(wanted, wanted) > 0.001f) _facingTargetDir = Normalized(wanted);
    }
    // Turned past the dead zone, the body leads and the target follows it.
    if (std::abs(SignedAngle(_facingTargetDir, flat, axis::up)) > facingYawDeadzone) _facingTargetDir = flat;
    FacingDirection = _lastAppliedFacing = _facingTargetDir;
    const SceneObject* const parent = JointOf(Root).Owner().Parent();
    const Quat parentRotation = parent ? parent->Rotation() : Quat{};
    // The joint takes a rotation local to the parent, so the parent's world rotation is taken out
    // first.
    facingTargetLocalRot = Inverse(parentRotation) * LookRotation(_facingTargetDir, axis::up);
    ConfigurableJointExtensions::SetTargetRotationLocal(JointOf(Root), facingTargetLocalRot, rootStartLocalRotation);
}

}  // namespace rf
