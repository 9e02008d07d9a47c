/*
 * Takes a grab from input to release. PrimaryDown looks for a body under the view and, if one is
 * within reach, records its claim, hold distance and rotation offset, then joins it to the anchor
 * at the hit point. While it holds, Tick changes the distance from the wheel and the offset from
 * the mouse; PrimaryUp or the tool's destruction ends the joint and the claim. The held body can
 * turn null while _isGrabbing stays true, so the two must be tested separately.
 */
#include "gameplay/tools/PhysTool.h"

#include "foundation/composition/SceneReferences.h"
#include "foundation/input/InputService.h"
#include "foundation/interaction/RaycastManager.h"
#include "platform/core/Log.h"
#include "platform/injection/Container.h"
#include "platform/input/Input.h"
#include "platform/render/LineRenderer.h"
#include "platform/scene/SceneObject.h"
#include "world/CollisionVFXEmitter.h"

namespace rf {

void PhysTool::WriteLog(const std::string& message) const {
    Log::Info("[PhysTool] {}", message);
}

void PhysTool::Inject(Container& container) {
    _raycastManager = container.TryResolve<RaycastManager>();
    _sceneReferences = container.TryResolve<SceneReferences>();
    _inputService = container.TryResolve<InputService>();
}

void PhysTool::OnCreated() {
    if (const SceneReferences* const references = _sceneReferences) _cam = references->ViewTransform();
    EnsureAnchor();
    EnsureBeam();
}

void PhysTool::OnDestroy() {
    if (_isGrabbing) Release();
    // The anchor is a top-level object and would outlive the tool if it were not destroyed here.
    if (SceneObject* const anchor = Anchor()) anchor->Destroy();
    if (LineRenderer* const beam = _beam) beam->Owner().Destroy();
}

InputPlayer* PhysTool::PlayerInput() const {
    InputService* const input = _inputService;
    return input ? &input->Player() : nullptr;
}

SceneObject* PhysTool::Anchor() const {
    const Rigidbody* const anchor = _anchorRb;
    return anchor ? &anchor->Owner() : nullptr;
}

void PhysTool::PrimaryDown() {
    Log("PrimaryDown");
    // A press while holding is ignored, so a new grab starts only after a release.
    if (!_isGrabbing) TryGrab();
}

void PhysTool::PrimaryUp() {
    Log("PrimaryUp");
    if (_isGrabbing) Release();
}

void PhysTool::SecondaryDown() {
    Log("SecondaryDown");
}
void PhysTool::SecondaryUp() {
    Log("SecondaryUp");
}

void PhysTool::EnsureAnchor() {
    if (_anchorRb) return;
    // A top-level object of its own: the tool's object goes inactive with its slot, and the hold must stay.
    SceneObject& anchor = SceneObject::Create("PhysTool_Anchor");
    anchor.SetPosition(Owner().Position());
    Rigidbody& body = anchor.Add<Rigidbody>();
    // Kinematic, so that the joint's pull moves the held body and not the anchor.
    body.SetKinematic(true);
    body.SetUseGravity(false);
    body.interpolation = Interpolation::Interpolate;
    _anchorRb = &body;
}

void PhysTool::TryGrab() {
    SceneObject* hitTransform = nullptr;
    RaycastHit hit;
    Vec3 hitPoint;
    if (!_raycastManager || !_raycastManager->GetForwardHit(hitTransform, hit, hitPoint)) {
        Log("TryGrab failed: no raycast hit");
        return;
    }
    if (!hitTransform) {
        Log("TryGrab failed: hitTransform is null");
        return;
    }
    // The hit object may be a child of the one that carries the body, so the search goes up from
    // it.
    Rigidbody* const body = hitTransform->GetInParent<Rigidbody>();
    if (!body) {
        Log("TryGrab failed: '{}' has no Rigidbody", hitTransform->name);
        return;
    }
    const float distance = Distance(GetRayOrigin(), hitPoint);
    const std::string& name = body->Owner().name;
    if (distance > maxGrabDistance) {
        Log("TryGrab failed: '{}' too far ({:.2f} > {:.2f})", name, distance, maxGrabDistance);
        return;
    }
    Log("Grabbed '{}' at distance {:.2f}", name, distance);
    // Set before CreateJoint, which reads the body back from the claim.
    _rb = ClaimedBody(body);
    // Reach and hold distance have separate limits. With the defaults, a body hit at 9.5 passes
    // the reach of 10 but gets a hold distance of 8, and one hit at 0.5 gets 1.25.
    _holdDistance = Clamp(distance, minHoldDistance, maxHoldDistance);
    EnsureAnchor();
    // The anchor is placed on the grabbed point before the joint is made, so that the joint starts
    // with its two ends together and gives no jerk.
    _anchorRb->Owner().SetPose(hitPoint, body->Rotation());
    // The beam's end and bend restart at the hit point, with no speed left from an earlier grab.
    _beamEndSmoothed = _beamMid = hitPoint;
    _beamMidVel = Vec3();
    // The body's turn as seen from the player's level heading: with a heading of 90 degrees and a
    // body turned to 120 about the same axis, the offset is 30. Heading times offset gives the
    // body's rotation back.
    _camToObjOffset = Inverse(GetYawRotation()) * body->Rotation();
    CreateJoint(hitPoint);
    _grabbedHasJoint = body->Owner().Get<Joint>() != nullptr;
    // Release leaves the emitter on the body, so a later grab finds it and adds no second one.
    if (!body->Owner().Get<CollisionVFXEmitter>()) body->Owner().Add<CollisionVFXEmitter>();
    _isGrabbing = true;
    body->interpolation = Interpolation::Interpolate;
    body->SetDetection(CollisionDetection::ContinuousDynamic);
    body->WakeUp();
    PlaySound(grabClip);
}

void PhysTool::CreateJoint(const Vec3& hitPoint) {
    if (ConfigurableJoint* const previous = _joint) previous->Destroy();
    Rigidbody& body = *_rb.Get();
    const JointDrive linear{spring, damper, maxForce};
    _joint = &_anchorRb->Owner().AddWith<ConfigurableJoint>([&](ConfigurableJoint& joint) {
        joint.connectedBody = &body;
        joint.autoConfigureConnectedAnchor = false;
        joint.configuredInWorldSpace = true;
        joint.anchor = Vec3();
        // The drives pull the grabbed point, not the centre of mass, to the anchor.
        joint.connectedAnchor = body.Owner().InverseTransformPoint(hitPoint);
        joint.xDrive = joint.yDrive = joint.zDrive = linear;
        joint.rotationDriveMode = RotationDriveMode::Slerp;
        // The joint starts with no rotational spring and half of rotDamper, 30 by default: it
        // slows turning but pulls towards no rotation.
        joint.slerpDrive = MakeRotDrive(0.0f, rotDamper * 0.5f);
        joint.enableCollision = false;
    });
    _jointFresh = true;
}

void PhysTool::Release() {
    // Null when the body was cut away while held. The flags, the joint and the claim are still
    // cleared below, or the tool could not grab again.
    Rigidbody* const body = _rb.Get();
    if (body) {
        Log("Released '{}'", body->Owner().name);
        PlaySound(releaseClip);
    } else {
        Log("Released (no rb)");
    }
    _isGrabbing = false;
    _rotationMode = false;
    if (ConfigurableJoint* const joint = _joint) joint->Destroy();
    _joint = nullptr;
    _rb = ClaimedBody();
}

JointDrive PhysTool::MakeRotDrive(float spring, float damper) {
    return {spring, damper, std::numeric_limits<float>::max()};
}

void PhysTool::Tick() {
    if (!_isGrabbing) return;
    ChangeHoldDistance();
    InputPlayer* const input = PlayerInput();
    // Without the input service this reads false, which also ends a rotate mode that was on.
    const bool rotate = input && input->IsPhysToolRotateHeld();
    if (rotate != _rotationMode) Log("RotationMode -> {}", rotate);
    _rotationMode = rotate;
    if (_rotationMode) RotateInput();
}

void PhysTool::ChangeHoldDistance() {
    const float scroll = Input::Wheel();
    if (scroll == 0.0f) return;
    const float old = _holdDistance;
    // A scroll of 1 at 7.8 asks for 8.4 and gets 8. At a limit the value no longer changes, so
    // nothing is logged.
    _holdDistance = Clamp(_holdDistance + scroll * holdDistanceStep, minHoldDistance, maxHoldDistance);
    if (_holdDistance != old) Log("HoldDistance {:.2f} -> {:.2f} (scroll {:.2f})", old, _holdDistance, scroll);
}

void PhysTool::RotateInput() {
    const float mx = Input::Axis("Mouse X");
    const float my = Input::Axis("Mouse Y");
    if (mx == 0.0f && my == 0.0f) return;
    const SceneObject* const cam = _cam;
    const Vec3 up = cam ? cam->Up() : axis::up;
    const Vec3 right = cam ? cam->Right() : axis::right;
    // The offset lives in the reference's frame, so the camera's axes are turned into it first: applied as world
    // axes they would turn the body about the wrong axes as soon as the player faced anywhere but world forward.
    const Quat toReference = Inverse(GetCameraReferenceRotation());
    // The new turns go on the left, in the reference's frame, on top of what the offset already
    // holds. By default a mouse x of 2 adds 6.4 degrees of yaw.
    _camToObjOffset = AngleAxis(mx * rotateSensitivity, toReference * up) *
                      AngleAxis(-my * rotateSensitivity, toReference * right) * _camToObjOffset;
    Log("Rotate input mx={:.2f} my={:.2f}", mx, my);
}

Vec3 PhysTool::GetRayOrigin() const {
    const SceneObject* const cam = _cam;
    return cam ? cam->Position() : Owner().Position();
}

Vec3 PhysTool::ViewForward() const {
    const SceneObject* const cam = _cam;
    return cam ? cam->Forward() : Owner().Forward();
}

Vec3 PhysTool::GetTargetPointOnRay(float distance) const {
    return GetRayOrigin() + ViewForward() * distance;
}

Quat PhysTool::GetYawRotation() const {
    if (!_cam) return Quat();
    Vec3 flat = ViewForward();
    flat.y = 0.0f;
    // Looking straight up or down leaves almost no level part, which cannot be normalised into a
    // usable heading, so world forward takes its place.
    if (LengthSquared(flat) < 1e-6f) flat = axis::forward;
    return LookRotation(Normalized(flat), axis::up);
}

Quat PhysTool::GetCameraReferenceRotation() const {
    const SceneObject* const cam = _cam;
    if (!cam || LengthSquared(cam->Forward()) < 1e-6f) return Quat();
    // Building the rotation from the forward direction and world up drops the roll; the camera's
    // own rotation keeps it.
    return ignoreCameraRoll ? LookRotation(cam->Forward(), axis::up) : cam->Rotation();
}

void PhysTool::PlaySound(const AudioClipPtr& clip) const {
    AudioSource* const source = audioSource;
    if (source && clip) source->PlayOneShot(clip);
}

}  // namespace rf
