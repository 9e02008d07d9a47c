/*
 * Holds the settings and state of a biped that balances by stepping. OnPhysicsStep refreshes the
 * centre of mass and its velocity, then, while grounded and not limp, runs either TickStep for a
 * step under way or EvaluateBalance, which may start one through BeginStep. Leg targets are built
 * as offsets from _rest, and the swinging leg has _stepDrive for the length of the step and
 * _limbDrive after it. _grounded and _ragdoll gate all of this, so whatever changes them decides
 * whether the balance code runs.
 */
#pragma once

#include <array>
#include <memory>
#include <set>
#include <string>

#include "foundation/composition/UDictionary.h"
#include "gameplay/characters/PhysicalSegment.h"
#include "platform/physics/Contact.h"
#include "platform/scene/Layers.h"

namespace rf {

class LimbHealth;
class NpcVitals;
class RagdollSelfCollisionToggler;

/// Keeps an NPC of eleven driven parts on its feet: stiff drives hold the rest pose, a capture-point test decides
/// when to step, and a step swings one leg. It goes limp without ground, after a hard contact or at death, and gets
/// up again once grounded and slow, unless it is dead.
class NpcRagdollController : public Component, public ContactListener {
public:
    static constexpr const char* ROOT = "Root";
    static constexpr const char* BODY = "Body";
    static constexpr const char* HEAD = "Head";
    static constexpr const char* URA = "UpperRightArm";
    static constexpr const char* LRA = "LowerRightArm";
    static constexpr const char* ULA = "UpperLeftArm";
    static constexpr const char* LLA = "LowerLeftArm";
    static constexpr const char* URL = "UpperRightLeg";
    static constexpr const char* LRL = "LowerRightLeg";
    static constexpr const char* ULL = "UpperLeftLeg";
    static constexpr const char* LLL = "LowerLeftLeg";

    // TickStep casts these values to int as axis indices, so the numbers must stay 0, 1 and 2.
    enum class Axis { X = 0, Y = 1, Z = 2 };

    UDictionary<std::string, Ref<PhysicalSegment>> ragdollDict;
    Ref<SceneObject> comMarker;
    float legFriction = 0.4f;
    float bodyFriction = 0.1f;
    bool dynamicSelfCollision = true;
    std::string selfCollisionOffLayer = "RagdollSelfOff";
    float selfCollisionOffSpeed = 10.0f;
    float selfCollisionOnSpeed = 6.0f;
    bool debugSelfCollision = false;
    float rootSpring = 5000.0f, rootDamper = 200.0f;
    float coreSpring = 2000.0f, coreDamper = 80.0f;
    float limbSpring = 1500.0f, limbDamper = 60.0f;
    float steppingSpringMul = 2.5f, steppingDamperMul = 2.0f;
    float balanceRayHeight = 2.5f;
    float getUpThreshold = 1.0f;
    bool autoGetUp = true;
    LayerMask groundMask = LayerMask::All();
    // Largest horizontal distance between the capture point and the midpoint of the lower legs
    // that needs no step. Inside it the legs ease back to rest.
    float stepTriggerRadius = 0.08f;
    // Counted from the start of the previous step, not its end, so it delays the next step only
    // when longer than stepDuration.
    float stepCooldown = 0.1f;
    // TickStep divides by this, so keep it above zero.
    float stepDuration = 0.3f;
    Axis hipStepAxis = Axis::X, kneeStepAxis = Axis::X;
    // The hip, knee and support angles are reached at the end of a forward step. A backward step
    // scales them by -0.5, so 35, -40 and -8 become -17.5, 20 and 4.
    float hipStepAngle = 35.0f;
    float kneeStepAngle = -40.0f;
    float supportHipAngle = -8.0f;
    // Multiplied by the step time and clamped to 1 to give the easing factor: 4 at a step of 0.02
    // s gives 0.08 per physics step. The recover speeds below work the same way.
    float neutralReturnSpeed = 4.0f;
    float legDownForce = 30.0f;
    float bodyRecoverSpeed = 8.0f, armRecoverSpeed = 8.0f, headRecoverSpeed = 8.0f;
    float knockoutForce = 20.0f;
    bool showDebug = false;
    // Skips both the capture-point test and the cooldown, so forward steps follow one another on
    // alternating legs.
    bool forceStepForward = false;

    NpcRagdollController();
    // Defined out of line because _selfCollision points to a type that is only declared here, and
    // unique_ptr needs the full type to delete it.
    ~NpcRagdollController() override;

    void ActivateRagdoll();
    void ForceKnockout() { ActivateRagdoll(); }
    void TryKnockoutFromImpact(float force);
    bool IsBalanced() const { return _balanced; }
    bool IsRagdoll() const { return _ragdoll; }

    /// For the harness and tests: whether a step is under way, and which leg it swings.
    bool IsStepping() const { return _stepping; }
    bool IsSteppingRight() const { return _steppingRight; }
    const RagdollSelfCollisionToggler* SelfCollision() const { return _selfCollision.get(); }

    void OnCreated() override;
    void OnUpdate() override;
    void OnPhysicsStep() override;
    void OnDestroy() override;
    void OnContactBegin(const Contact& contact) override;

private:
    /// The parts, in the order of the names above.
    enum Part { Root, Body, Head, Ura, Lra, Ula, Lla, Url, Lrl, Ull, Lll, PartCount };
    static const std::array<const char*, PartCount> partNames;

    PhysicalSegment& Segment(Part part) const;
    // Dereferences the joint without a test, so a part passed here must have one. BodyOf asks the
    // same of the rigid body.
    ConfigurableJoint& JointOf(Part part) const { return *Segment(part).Joint(); }
    Rigidbody& BodyOf(Part part) const { return *Segment(part).Body(); }

    void SetDrive(Part part, const JointDrive& drive);
    void ApplyBalanceDrives();
    void DeactivateRagdoll();
    Vec3 GetCOM() const;
    void ApplyFriction();
    void Subscribe(bool subscribe);
    void HandleLimbDied(LimbHealth& limb);
    bool VitalsDead() const;

    void CheckGround();
    void EvaluateBalance();
    void BeginStep(bool forward, bool right);
    void TickStep(float dt);
    void ReturnLegsToNeutral(float dt);
    void RestoreUpperBody(float dt);

    JointDrive _rootDrive, _coreDrive, _limbDrive, _stepDrive, _offDrive, _deadDrive;
    std::set<std::string> _deadJoints;
    std::array<Ref<PhysicalSegment>, PartCount> _parts;
    std::array<Quat, PartCount> _rest;  ///< Of all but the root.
    std::unique_ptr<RagdollSelfCollisionToggler> _selfCollision;
    Ref<NpcVitals> _vitals;
    Vec3 _com{}, _comPrev{}, _comVel{};
    float _totalMass = 0.0f;
    bool _stepping = false;
    bool _steppingRight = false;
    float _stepTimer = 0.0f;
    // Starts far enough in the past that the cooldown can't hold back the first step.
    float _lastStepTime = -10.0f;
    bool _stepIsForward = false;
    // Set when a step ends, and the next step takes the other leg. Starting as false makes the
    // first step a right one.
    bool _lastWasRight = false;
    bool _balanced = true;
    bool _ragdoll = false;
    bool _grounded = true;
};

}  // namespace rf
