/*
 * Turns two primary presses into a fixed joint between two props. A press casts along the view and
 * resolves the hit to the PhysicalBehaviour on the root object; the first result is kept in
 * _firstTarget and the next press consumes it. Weld then checks both bodies, and TryFixedWeld
 * builds the joint on the child.
 */
#include "gameplay/tools/WeldTool.h"

#include "destruction/PhysicalProps.h"
#include "foundation/input/InputService.h"
#include "foundation/interaction/RaycastManager.h"
#include "gameplay/tools/JointWatch.h"
#include "platform/core/Log.h"
#include "platform/injection/Container.h"
#include "platform/physics/Joint.h"
#include "platform/scene/SceneObject.h"

namespace rf {
namespace {

/// The components that may sit on a prop's root; the declarations are compile-time, so they are asked by type.
template <class... Types>
bool AnyRequiresBody(const SceneObject& object) {
    // A type counts only when it both declares the Rigidbody companion and is present on the
    // object; the fold stops at the first such type.
    return ((DeclaresCompanion<Types, Rigidbody>() && object.Get<Types>() != nullptr) || ...);
}

}  // namespace

void WeldTool::Inject(Container& container) {
    _raycastManager = container.TryResolve<RaycastManager>();
    _inputService = container.TryResolve<InputService>();
}

InputPlayer* WeldTool::PlayerInput() const {
    InputService* const input = _inputService;
    return input ? &input->Player() : nullptr;
}

void WeldTool::HandleInput() {
    PhysicalBehaviour* found = nullptr;
    const bool hit = TryGetPhysicalFromForward(found);
    PhysicalBehaviour* const first = _firstTarget;
    if (!first) {
        if (hit) _firstTarget = found;
        if (hit) Play(selectClip);
        return;
    }
    // Cleared before the second press is judged, so that a weld and a cancel alike leave the tool
    // ready for a new first pick.
    _firstTarget = nullptr;
    if (!hit || found == first) return;
    Weld(first, found);
    Play(weldClip);
}

void WeldTool::Play(const AudioClipPtr& clip) const {
    if (AudioSource* const source = audioSource; source && clip) source->PlayOneShot(clip);
}

bool WeldTool::TryGetPhysicalFromForward(PhysicalBehaviour*& found) const {
    found = nullptr;
    SceneObject* hitTransform = nullptr;
    RaycastHit hit;
    Vec3 point;
    if (!_raycastManager || !_raycastManager->GetForwardHit(hitTransform, hit, point) || !hitTransform) return false;
    found = hitTransform->Root().Get<PhysicalBehaviour>();
    // When the behaviour has no body, found is set although the result is false, so callers must
    // go by the return value.
    return found && found->rigidbody;
}

void WeldTool::Weld(PhysicalBehaviour* child, PhysicalBehaviour* host) {
    if (!child || !host || !child->rigidbody || !host->rigidbody) return;
    // A merge would need a child without a body requirement; PhysicalBehaviour is one, so the weld is a joint.
    if (TryFixedWeld(*child, *host)) {
        Log::Info("{} welded (joint) to {}", child->Owner().name, host->Owner().name);
    }
}

bool WeldTool::HasRigidbodyRequiredComponents(const SceneObject& object) {
    return AnyRequiresBody<PhysicalBehaviour, AngularDamper, Joint>(object);
}

bool WeldTool::TryFixedWeld(PhysicalBehaviour& child, PhysicalBehaviour& host) {
    Rigidbody* const childBody = child.rigidbody;
    Rigidbody* const hostBody = host.rigidbody;
    // A child holds one weld, but a host may take several: once A is welded to B, welding A to C
    // is refused, while C to A still passes.
    if (!childBody || !hostBody || child.Owner().Get<FixedJoint>()) return false;
    FixedJoint& joint = child.Owner().AddWith<FixedJoint>([&](FixedJoint& weld) {
        weld.connectedBody = hostBody;
        weld.enableCollision = false;
        weld.breakForce = weld.breakTorque = infinity;
    });
    JointWatch::Watch(joint);
    return true;
}

}  // namespace rf
