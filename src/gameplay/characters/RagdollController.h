/*
 * Holds the settings, flags and rest targets of a walking ragdoll. OnUpdate turns the movement
 * axis and the balance prediction into WalkForward and WalkBackward, and OnPhysicsStep turns those
 * into leg motion, after a ground check that may make the body limp or stand it up. The public
 * walk calls write the same flags as the axis does, so the two share one latch. OnCreated must run
 * first, since it fills the cached parts, the total mass and the rest targets that the other
 * methods use.
 */
#pragma once

#include <array>
#include <memory>
#include <string>

#include "foundation/composition/UDictionary.h"
#include "gameplay/characters/PhysicalSegment.h"
#include "platform/tasks/Task.h"

namespace rf {

class GroundSensor;
class RagdollSelfCollisionToggler;

/// An active ragdoll: a stiff root drive keeps it up and faces it, an alternating step cycle walks it on request or
/// when its centre of mass runs past its feet, it goes limp when its feet leave the ground and ramps its drives back
/// in to get up. It can punch with either arm.
class RagdollController : public Component {
public:
    static constexpr const char* ROOT = "Root";
    static constexpr const char* BODY = "Body";
    static constexpr const char* HEAD = "Head";
    static constexpr const char* UPPER_RIGHT_ARM = "UpperRightArm";
    static constexpr const char* UPPER_LEFT_ARM = "UpperLeftArm";
    static constexpr const char* UPPER_RIGHT_LEG = "UpperRightLeg";
    static constexpr const char* LOWER_RIGHT_LEG = "LowerRightLeg";
    static constexpr const char* UPPER_LEFT_LEG = "UpperLeftLeg";
    static constexpr const char* LOWER_LEFT_LEG = "LowerLeftLeg";
    static constexpr const char* RIGHT_FOOT = "RightFoot";
    static constexpr const char* LEFT_FOOT = "LeftFoot";

    UDictionary<std::string, Ref<PhysicalSegment>> RagdollDict;
    Ref<Rigidbody> rightHand, leftHand;
    Ref<SceneObject> centerOfMass;
    bool dynamicSelfCollision = true;
    std::string selfCollisionOffLayer = "RagdollSelfOff";
    float selfCollisionOffSpeed = 10.0f, selfCollisionOnSpeed = 6.0f;
    bool debugSelfCollision = false;
    float moveSpeed = 10.0f;
    // The sign of y picks walking forward or back, and its size scales moveSpeed.
    Vec2 MovementAxis{0.0f, 0.0f};
    // Both input and output. A caller may write a new direction, and Face overwrites it in the
    // physics step with the one it applied, flattened and normalised.
    Vec3 FacingDirection{0.0f, 0.0f, 1.0f};
    bool autoGetUpWhenPossible = true;
    bool useStepPrediction = true;
    // How far the centre of mass must pass the foremost or rearmost foot, along the root's
    // forward, to start a step. The speed in that direction must also exceed
    // stepPredictionVelDeadzone.
    float stepPredictionThreshold = 0.05f;
    float stepPredictionVelDeadzone = 0.15f;
    // In degrees. When the root is turned further than this from its target, the target moves to
    // the root's heading.
    float facingYawDeadzone = 12.0f;
    float balanceStrength = 5000.0f, balanceDamper = 200.0f;
    float limbStrength = 500.0f, limbDamper = 45.0f;
    // Either foot on the ground counts as grounded, and an unset sensor counts as not touching.
    Ref<GroundSensor> leftFootSensor, rightFootSensor;
    // Unbroken time without ground before going limp; a touch by either foot starts it again.
    float airborneTimeToRagdoll = 0.1f;
    float groundedTimeToStandUp = 0.4f;
    float getUpDuration = 0.6f;
    // No ground time is counted until this has passed, so the body can settle without going limp.
    float groundCheckStartupDelay = 0.5f;
    float StepDuration = 0.2f;
    // Scales the amount added to the leg targets in each physics step. The 0.09 for the thigh
    // gives 0.153 at 1.7, so the reach of a step also depends on the physics rate.
    float StepHeight = 1.7f;
    // A downward force on the feet, multiplied by the step time and applied as an impulse.
    float FeetMountForce = 25.0f;
    bool canBeKnockoutByImpact = true;
    float requiredForceToBeKO = 20.0f;
    bool canPunch = true;
    float punchForce = 15.0f;

    RagdollController();
    ~RagdollController() override;

    bool IsRagdoll() const { return isRagdoll; }
    bool IsStandingUp() const { return _isStandingUp; }
    bool IsWalkingForward() const { return WalkForward; }
    const RagdollSelfCollisionToggler* SelfCollision() const { return _selfCollision.get(); }

    /// On death: limp for good.
    void KillRagdoll();
    void ActivateRagdoll();
    // Ends the limp state at once, while the drives return gradually over getUpDuration.
    void DeactivateRagdoll();
    void StartWalkingForward();
    void StartWalkingBackward();
    void StopWalking();
    void PunchRight();
    void PunchLeft();

    void OnCreated() override;
    void OnUpdate() override;
    void OnPhysicsStep() override;

private:
    /// The parts, in the order of the names above.
    enum Part { Root, Body, Head, Ura, Ula, Url, Lrl, Ull, Lll, RightFoot, LeftFoot, PartCount };
    static const std::array<const char*, PartCount> partNames;

    PhysicalSegment& Segment(Part part) const { return *_parts[part]; }
    // Dereferenced unchecked: each part needs a joint and, for BodyOf, a rigid body.
    ConfigurableJoint& JointOf(Part part) const { return *Segment(part).Joint(); }
    Rigidbody& BodyOf(Part part) const { return *Segment(part).Body(); }

    void ApplyDrivesToAllJoints(const JointDrive& rootDrive, const JointDrive& limbDrive);
    void AdjustQuatX(Part part, float deltaX);
    Vec3 WeightedComVelocity() const;
    void ResetWalkCycle();
    bool Walking() const { return WalkForward || WalkBackward; }

    void MovementStep();
    void StepPrediction();
    void GroundCheck(float dt);
    void Walk(float dt);
    void StepSide(bool right, float dt);
    void Face();
    Task<> GetUpRoutine();
    Task<> PunchRoutine(bool right);

    std::array<Ref<PhysicalSegment>, PartCount> _parts;
    std::unique_ptr<RagdollSelfCollisionToggler> _selfCollision;
    // Summed once in OnCreated and used as the divisor for the centre of mass and its velocity, so
    // later mass changes don't reach it.
    float _totalMass = 0.0f;
    float Step_R_timer = 0.0f, Step_L_timer = 0.0f, _airborneTime = 0.0f, _groundedTime = 0.0f, _startupTimer = 0.0f;
    Task<> _getUpRoutine;
    // StepRight and StepLeft hand over to each other while walking. The alert flags are set
    // together when the first foot is chosen and block a second choice until ResetWalkCycle.
    bool _isStandingUp = false, WalkForward = false, WalkBackward = false, StepRight = false, StepLeft = false,
         Alert_Leg_Right = false, Alert_Leg_Left = false, ResetPose = false, isRagdoll = false, isKeyDown = false,
         moveAxisUsed = false, punchingRight = false, punchingLeft = false;
    JointDrive BalanceOn, PoseOn, DriveOff;
    Quat rootStartLocalRotation, facingTargetLocalRot;
    // The last applied facing lets Face tell a direction written by a caller from its own output.
    Vec3 _facingTargetDir{}, _lastAppliedFacing{};
    Quat BodyTarget, UpperRightArmTarget, UpperLeftArmTarget, UpperRightLegTarget, LowerRightLegTarget,
        UpperLeftLegTarget, LowerLeftLegTarget;
};

}  // namespace rf
