#pragma once

#include <fmt/core.h>

#include <string>

#include "gameplay/tools/ClaimedBody.h"
#include "gameplay/tools/IPlayerTool.h"
#include "platform/audio/AudioSource.h"
#include "platform/math/Color.h"
#include "platform/physics/Joint.h"
#include "platform/render/Material.h"

namespace rf {

class InputPlayer;
class InputService;
class LineRenderer;
class RaycastManager;
class SceneReferences;

/// Carries the body under the view in front of it, through physics: a hidden kinematic anchor follows the aim point
/// and a joint from it pulls the grabbed point along, with drives that scale with the body's mass, so that a held
/// body still collides and is pushed. A curved beam runs from the tool to the anchor.
class PhysTool : public Component, public IPlayerTool {
public:
    float maxGrabDistance = 10.0f;  ///< From the ray origin to the hit point.
    float minHoldDistance = 1.25f;
    float maxHoldDistance = 8.0f;
    float holdDistanceStep = 0.6f;  ///< Per scroll notch.
    float followPositionLerp = 22.0f;
    float followRotationLerp = 18.0f;
    float maxFollowSpeed = 35.0f;  ///< Of the anchor, in m/s.
    float breakDistance = 14.0f;   ///< From the ray origin to the body's centre of mass.
    // The drives, per kilogram of the held body.
    float spring = 2000.0f;
    float damper = 40.0f;
    float maxForce = 1200.0f;
    float rotSpring = 3000.0f;
    float rotDamper = 60.0f;
    float rotMaxTorque = 1500.0f;    ///< Kept for the authored data; rotation drives have no limit.
    float rotateSensitivity = 3.2f;  ///< Degrees per unit of look input in rotate mode.
    float carryRotSpring = 25000.0f;
    float carryRotDamper = 500.0f;
    bool ignoreCameraRoll = true;
    Ref<SceneObject> _beamOrigin;  ///< Where the beam starts; the ray origin without one.
    int _beamPoints = 14;
    float _beamWidth = 0.04f;
    float _beamEndLerp = 24.0f;
    float _beamMidSpring = 400.0f;
    float _beamMidDamp = 30.0f;
    float _beamExtendSpeed = 10.0f;
    Color _beamColor{0.4f, 0.8f, 1.0f, 1.0f};
    MaterialPtr _beamMaterial;
    float maxLinearSpeed = 25.0f;
    bool debugInput = false;
    /// Played from the tool as a body is taken and let go; silent without them.
    Ref<AudioSource> audioSource;
    AudioClipPtr grabClip, releaseClip;

    // IPlayerTool, forwarded by the tool gun.
    void PrimaryDown() override;
    void PrimaryHeld() override {}
    void PrimaryUp() override;
    void SecondaryDown() override;
    void SecondaryHeld() override {}
    void SecondaryUp() override;
    void Tick() override;

    /// Holding, also after the body was cut away: the next PrimaryUp then releases.
    bool IsGrabbing() const { return _isGrabbing; }
    bool IsRotating() const { return _rotationMode; }
    /// The held body; null when none is, or once it has been cut to pieces.
    Rigidbody* Held() const { return _rb.Get(); }
    float HoldDistance() const { return _holdDistance; }
    /// The hidden kinematic body that the joint hangs on.
    SceneObject* Anchor() const;
    /// Null when no beam shader was found.
    LineRenderer* Beam() const { return _beam; }
    /// The held body's turn from the reference rotation: the player's heading, or the view in rotate mode.
    const Quat& CameraToObjectOffset() const { return _camToObjOffset; }

    /// The input service's player facade; null without the service.
    InputPlayer* PlayerInput() const;

    void Inject(Container& container) override;
    void OnCreated() override;
    void OnPhysicsStep() override;
    void OnAfterUpdate() override;
    void OnDestroy() override;

    /// A drive with no force limit.
    static JointDrive MakeRotDrive(float spring, float damper);

private:
    void TryGrab();
    void Release();
    /// The joint from the anchor to the grabbed point of the held body.
    void CreateJoint(const Vec3& hitPoint);
    void EnsureAnchor();
    void EnsureBeam();
    void TickBeam();
    /// The bending control point's spring, sub-stepped so that long frames stay stable.
    void StepBeamMid(const Vec3& goal, float seconds);
    /// One physics step of holding: the break distance, the anchor's move, the drives and the speed cap.
    void HoldStep();
    void MoveAnchor(Rigidbody& anchor);
    /// Scales every drive to the held body's mass.
    void SetDrives(float mass);
    void ChangeHoldDistance();
    void RotateInput();
    /// The view's position, or the tool's own without a view.
    Vec3 GetRayOrigin() const;
    Vec3 ViewForward() const;
    Vec3 GetTargetPointOnRay(float distance) const;
    /// The view's heading, level.
    Quat GetYawRotation() const;
    /// The view's turn, without its roll unless ignoreCameraRoll is off.
    Quat GetCameraReferenceRotation() const;
    Vec3 BeamStart() const;
    void PlaySound(const AudioClipPtr& clip) const;
    /// "[PhysTool] " and the message, only with debugInput.
    template <class... Args>
    void Log(fmt::format_string<Args...> format, Args&&... args) const {
        if (debugInput) WriteLog(fmt::format(format, std::forward<Args>(args)...));
    }
    void WriteLog(const std::string& message) const;

    Ref<RaycastManager> _raycastManager;
    Ref<SceneReferences> _sceneReferences;
    Ref<InputService> _inputService;
    Ref<SceneObject> _cam;
    ClaimedBody _rb;
    Ref<Rigidbody> _anchorRb;
    Ref<ConfigurableJoint> _joint;
    float _holdDistance = 0.0f;
    bool _isGrabbing = false;
    bool _rotationMode = false;
    bool _grabbedHasJoint = false;
    bool _jointFresh = false;  ///< The joint has not had its first step.
    Quat _camToObjOffset;
    Ref<LineRenderer> _beam;
    Vec3 _beamEndSmoothed;
    Vec3 _beamMid;
    Vec3 _beamMidVel;
    float _beamT = 0.0f;
};

}  // namespace rf
