/*
 * Runs the balance loop of the physics step. The centre of mass and its velocity give a capture
 * point, the spot on the ground where the body would come to rest, and its distance from the feet
 * decides between easing the legs to rest and starting a step. Once begun, a step owns the leg
 * targets until its timer runs out, and no balance test is made meanwhile. Leg offsets are
 * computed from the stored rest pose, so they don't build up from one physics step to the next.
 */
#include <cmath>

#include "gameplay/characters/NpcRagdollController.h"
#include "gameplay/characters/RagdollDrives.h"
#include "gameplay/characters/RagdollSelfCollisionToggler.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"

// The physics step: the legs pushed down, then a step or the capture-point test, then the upper body eased to rest.
namespace rf {

void NpcRagdollController::OnPhysicsStep() {
    const float dt = Time::Delta();
    _com = GetCOM();
    // A zero time step keeps the last velocity instead of dividing by zero.
    if (dt > 0.0f) _comVel = (_com - _comPrev) / dt;
    _comPrev = _com;
    if (_selfCollision) _selfCollision->Tick();
    // The centre of mass is tracked even while limp or airborne, so the velocity is current when
    // balancing resumes and doesn't jump.
    if (!_grounded || _ragdoll) return;

    const Vec3 down{0.0f, -legDownForce, 0.0f};
    BodyOf(Lrl).AddForce(down);
    BodyOf(Lll).AddForce(down);
    if (_stepping) {
        TickStep(dt);
    } else {
        EvaluateBalance();
    }
    RestoreUpperBody(dt);
}

void NpcRagdollController::EvaluateBalance() {
    if (forceStepForward) return BeginStep(true, !_lastWasRight);

    const Vec3 right = Segment(Lrl).Owner().Position(), left = Segment(Lll).Owner().Position();
    const float footY = std::min(right.y, left.y);
    const float height = _com.y - footY;
    // Time constant of an inverted pendulum, sqrt(height / g). At a height of 0.981 it is about
    // 0.316 s, so a drift of 0.5 per second puts the capture point 0.158 ahead, past the default
    // radius of 0.08. The floor of 0.1 keeps the root valid when the body is down at foot level.
    const float t = std::sqrt(std::max(height, 0.1f) / 9.81f);
    const float cx = _com.x + _comVel.x * t, cz = _com.z + _comVel.z * t;
    const float sx = (right.x + left.x) * 0.5f, sz = (right.z + left.z) * 0.5f;
    const float dist = std::hypot(cx - sx, cz - sz);
    if (showDebug) {
        Log::Info("[BAL] dist:{:.3f} thr:{} cap:({:.2f},{:.2f}) sup:({:.2f},{:.2f})", dist, stepTriggerRadius, cx, cz,
                  sx, sz);
    }
    if (dist < stepTriggerRadius) return ReturnLegsToNeutral(Time::Delta());
    // Off balance but still cooling down: the legs keep their present targets.
    if (Time::Now() - _lastStepTime < stepCooldown) return;

    // Both points go into the root's frame, so forward and back are judged by where the root faces
    // and not by world axes.
    const SceneObject& root = Segment(Root).Owner();
    const Vec3 capture = root.InverseTransformPoint({cx, footY, cz});
    const Vec3 support = root.InverseTransformPoint({sx, (right.y + left.y) * 0.5f, sz});
    BeginStep(capture.z > support.z, !_lastWasRight);
}

void NpcRagdollController::BeginStep(bool forward, bool right) {
    _steppingRight = right;
    _stepping = true;
    _stepTimer = 0.0f;
    _stepIsForward = forward;
    _lastStepTime = Time::Now();
    // Only the swinging leg gets the step drive. TickStep must hand back _limbDrive when it
    // finishes.
    SetDrive(right ? Url : Ull, _stepDrive);
    SetDrive(right ? Lrl : Lll, _stepDrive);
    if (showDebug) Log::Info("[STEP] Begin {} {}", right ? "RIGHT" : "LEFT", forward ? "FWD" : "BACK");
}

void NpcRagdollController::TickStep(float dt) {
    _stepTimer += dt;
    const float u = std::clamp(_stepTimer / stepDuration, 0.0f, 1.0f);
    // Smoothstep, so the swing starts and ends without a jerk. Halfway, at 0.15 s of 0.3 s, s is
    // 0.5 and a forward hip offset is 17.5.
    const float s = u * u * (3.0f - 2.0f * u);
    const float scale = _stepIsForward ? 1.0f : -0.5f;
    const float hip = hipStepAngle * scale, knee = kneeStepAngle * scale, support = supportHipAngle * scale;

    const Part swingUpper = _steppingRight ? Url : Ull, swingLower = _steppingRight ? Lrl : Lll;
    // The supporting leg only moves at the hip; its knee target is left alone.
    const Part supportUpper = _steppingRight ? Ull : Url;
    const int hipAxis = static_cast<int>(hipStepAxis), kneeAxis = static_cast<int>(kneeStepAxis);
    JointOf(swingUpper).targetRotation = ragdoll::OffsetQuat(_rest[swingUpper], hipAxis, s * hip);
    JointOf(swingLower).targetRotation = ragdoll::OffsetQuat(_rest[swingLower], kneeAxis, s * knee);
    JointOf(supportUpper).targetRotation = ragdoll::OffsetQuat(_rest[supportUpper], hipAxis, s * support);

    if (u < 1.0f) return;
    // Only the drives are restored here. The targets stay at the full step angles until
    // ReturnLegsToNeutral eases them back or another step replaces them.
    _stepping = false;
    _lastWasRight = _steppingRight;
    SetDrive(swingUpper, _limbDrive);
    SetDrive(swingLower, _limbDrive);
    if (showDebug) Log::Info("[STEP] End {}", _steppingRight ? "RIGHT" : "LEFT");
}

void NpcRagdollController::ReturnLegsToNeutral(float dt) {
    const float factor = std::clamp(neutralReturnSpeed * dt, 0.0f, 1.0f);
    for (const Part part : {Url, Lrl, Ull, Lll}) ragdoll::EaseTarget(JointOf(part), _rest[part], factor);
}

void NpcRagdollController::RestoreUpperBody(float dt) {
    const auto ease = [&](Part part, float speed) {
        ragdoll::EaseTarget(JointOf(part), _rest[part], std::clamp(speed * dt, 0.0f, 1.0f));
    };
    ease(Body, bodyRecoverSpeed);
    ease(Head, headRecoverSpeed);
    for (const Part part : {Ura, Lra, Ula, Lla}) ease(part, armRecoverSpeed);
}

}  // namespace rf
