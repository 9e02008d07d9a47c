/*
 * Joins the body hit by a ray from the view to a kinematic hand object with a spring joint, and
 * moves that hand each frame for as long as the hold lasts. Hold saves the body's state before
 * changing it, and Release removes the joint and puts the state back. A list shared by all
 * instances lets ReleaseIfHolding find whoever holds a given body.
 */
#include "gameplay/player/PlayerGrab.h"

#include <limits>

#include "foundation/composition/SceneReferences.h"
#include "foundation/input/InputService.h"
#include "gameplay/player/PlayerSettings.h"
#include "gameplay/player/SpawnHold.h"
#include "platform/injection/Container.h"
#include "platform/input/Input.h"
#include "platform/physics/Physics.h"

namespace rf {
namespace {

/// Every grab of the scene, for the parking hook.
Static<std::vector<Ref<PlayerGrab>>> grabs;

}  // namespace

void PlayerGrab::Inject(Container& container) {
    _inputService = container.TryResolve<InputService>();
    _sceneReferences = container.TryResolve<SceneReferences>();
    const SceneReferences* const references = _sceneReferences;
    const PlayerSettings* const settings = references ? references->PlayerSettings.Get() : nullptr;
    holdDistance = settings ? settings->GrabMaxDistance : 5.0f;
}

void PlayerGrab::OnCreated() {
    // One hand serves every grab of this component; Hold only places it and attaches a joint.
    // Being kinematic, it is not dragged along by the weight of what it carries.
    SceneObject& hand = SceneObject::Create("GrabHandAnchor");
    Rigidbody& body = hand.Add<Rigidbody>();
    body.SetKinematic(true);
    body.SetUseGravity(false);
    handAnchor = &hand;
    handRb = &body;
    // OnDestroy leaves the list alone, so entries of destroyed instances stay until the next
    // creation clears them here. Code that walks the list must skip them.
    std::erase_if(*grabs, [](const Ref<PlayerGrab>& grab) { return !grab; });
    grabs->push_back(this);
}

void PlayerGrab::OnDestroy() {
    // The joint is a component of the held body's object, not of the hand, so destroying the hand
    // would not remove it.
    if (ConfigurableJoint* const joint = grabJoint) joint->Destroy();
    if (SceneObject* const hand = handAnchor) hand->Destroy();
}

void PlayerGrab::OnUpdate() {
    const SceneReferences* const references = _sceneReferences;
    InputService* const input = _inputService;
    if (!references || !references->PlayerSettings || !input) return;
    // A body destroyed in the hand ends the hold; there is nothing left to restore.
    if (grabbedRb.Expired()) grabbedRb = nullptr;

    InputPlayer& player = input->Player();
    // Press is handled before release, so when both are reported in one frame the body is grabbed
    // and let go, not left in the hand.
    if (player.IsGrabPressed() && !grabbedRb) TryGrab();
    if (player.IsGrabReleased() && grabbedRb) Release();
    if (grabbedRb) {
        UpdateHoldDistance();
        UpdateHand();
    }
}

void PlayerGrab::TryGrab() {
    const SceneObject* const view = _sceneReferences->ViewTransform();
    if (!view) return;
    const PlayerSettings& settings = *_sceneReferences->PlayerSettings;
    const std::optional<RaycastHit> hit =
        Physics::Raycast({view->Position(), Normalized(view->Forward())}, settings.GrabMaxDistance, grabbableLayers);
    Rigidbody* const body = hit ? hit->body.Get() : nullptr;
    if (!body) return;
    // The hit distance becomes the hold distance within the limits: with a minimum of 1, a body
    // hit at 0.4 is pushed out to 1.
    Hold(*body, hit->point, Clamp(hit->distance, settings.GrabMinDistance, settings.GrabMaxDistance));
}

void PlayerGrab::Hold(Rigidbody& body, const Vec3& point, float distance) {
    const PlayerSettings& settings = *_sceneReferences->PlayerSettings;
    grabbedRb = &body;
    // Spawning holds a body kinematic only for a while; once let go it must be free, not frozen by our restore.
    wasKinematic = body.IsKinematic() && !SpawnHold::IsHeld(body);
    // Must be read before the setters below overwrite them, as Release restores from these fields.
    wasDrag = body.LinearDamping();
    wasAngularDrag = body.AngularDamping();
    body.SetKinematic(false);
    body.SetLinearDamping(settings.GrabDragValue);
    body.SetAngularDamping(settings.GrabAngularDragValue);
    holdDistance = distance;
    // The hand starts at the hit point, where the joint's anchor on the body also lies, so the
    // spring is created without stretch.
    handAnchor->SetPose(point, Quat());

    // Only the position is driven, so the body turns freely about the grab point.
    const JointDrive drive{settings.GrabSpringForce, settings.GrabDamping, std::numeric_limits<float>::max()};
    grabJoint = &body.Owner().AddWith<ConfigurableJoint>([&](ConfigurableJoint& joint) {
        // Otherwise the joint could compute its own connected anchor in place of the hand's origin
        // set below.
        joint.autoConfigureConnectedAnchor = false;
        joint.anchor = body.Owner().InverseTransformPoint(point);
        joint.connectedBody = handRb;
        joint.connectedAnchor = Vec3();
        joint.xDrive = joint.yDrive = joint.zDrive = drive;
        joint.targetPosition = Vec3();
    });
}

void PlayerGrab::Release() {
    if (ConfigurableJoint* const joint = grabJoint) joint->Destroy();
    grabJoint = nullptr;
    // With nothing held this block is skipped, so Release may be called at any time. The reference
    // is cleared last because the restore still needs it.
    if (Rigidbody* const body = grabbedRb) {
        body->SetKinematic(wasKinematic);
        body->SetLinearDamping(wasDrag);
        body->SetAngularDamping(wasAngularDrag);
    }
    grabbedRb = nullptr;
}

void PlayerGrab::ReleaseIfHolding(const Rigidbody& body) {
    for (PlayerGrab* const grab : *grabs) {
        if (grab && grab->grabbedRb.Get() == &body) grab->Release();
    }
}

void PlayerGrab::UpdateHoldDistance() {
    const PlayerSettings& settings = *_sceneReferences->PlayerSettings;
    const float scroll = Input::Wheel();
    if (std::abs(scroll) < 1e-4f) return;
    // One unit of wheel moves the hold by 1: from 4.5 with a maximum of 5, a step forward stops at
    // 5.
    holdDistance = Clamp(holdDistance + scroll, settings.GrabMinDistance, settings.GrabMaxDistance);
}

void PlayerGrab::UpdateHand() {
    const SceneObject* const view = _sceneReferences->ViewTransform();
    if (!view) return;
    const PlayerSettings& settings = *_sceneReferences->PlayerSettings;
    // The hand is kinematic and moved, not placed, so the spring's damper sees how fast it goes.
    handRb->MovePosition(view->Position() + view->Forward() * holdDistance);
    Rigidbody& body = *grabbedRb;
    // Excess speed is scaled down once per frame, not cut to the limit: with a limit of 15 and a
    // factor of 0.8, 20 becomes 16, then 12.8 if nothing else acts on the body.
    if (Length(body.Velocity()) > settings.MaxGrabSpeed) body.SetVelocity(body.Velocity() * settings.SpeedLimitDamping);
}

}  // namespace rf
