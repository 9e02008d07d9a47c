/*
 * Turns a wanted rotation into a joint's targetRotation: it builds the joint's frame from its
 * axes, then expresses the turn between target and start in that frame. Each entry point logs an
 * error for a joint configured in the other space and leaves its target unchanged.
 */
#include "gameplay/characters/ConfigurableJointExtensions.h"

#include <optional>

#include "platform/core/Log.h"
#include "platform/scene/SceneObject.h"

namespace rf::ConfigurableJointExtensions {
namespace {

constexpr float degenerate = 0.000001f;

/// The joint's own frame, from its axes, with stand-ins for axes that are too short; none if they stay degenerate.
std::optional<Quat> JointFrame(const ConfigurableJoint& joint) {
    Vec3 a = joint.axis, b = joint.secondaryAxis;
    if (!(Dot(a, a) > degenerate)) a = axis::right;
    if (!(Dot(b, b) > degenerate)) b = axis::up;
    Vec3 w = Cross(a, b);
    if (!(Dot(w, w) >= degenerate)) w = Cross(a, axis::forward);
    if (!(Dot(w, w) >= degenerate)) return std::nullopt;
    w = w / Length(w);
    const Vec3 u = Cross(w, a);
    const float length = Length(u);
    if (!(length > 0.00001f)) return std::nullopt;
    return LookRotation(w, u / length);
}

enum class Form { Local, World };

void SetTarget(ConfigurableJoint& joint, const Quat& target, const Quat& start, Form form) {
    const std::optional<Quat> frame = JointFrame(joint);
    if (!frame) return;
    // The two spaces differ in the order of the product. In both, a target equal to start gives no
    // turn, and so an identity targetRotation.
    const Quat turn = form == Form::Local ? Inverse(target) * start : start * Inverse(target);
    joint.targetRotation = Inverse(*frame) * turn * *frame;
}

}  // namespace

void SetTargetRotationLocal(ConfigurableJoint& joint, const Quat& target, const Quat& start) {
    if (joint.configuredInWorldSpace) {
        Log::Error("SetTargetRotationLocal не работает с joints в world space. Используйте SetTargetRotation. ({})",
                   joint.Owner().name);
        return;
    }
    SetTarget(joint, target, start, Form::Local);
}

void SetTargetRotation(ConfigurableJoint& joint, const Quat& target, const Quat& start) {
    if (!joint.configuredInWorldSpace) {
        Log::Error("SetTargetRotation работает только с joints в world space. Используйте SetTargetRotationLocal. ({})",
                   joint.Owner().name);
        return;
    }
    SetTarget(joint, target, start, Form::World);
}

}  // namespace rf::ConfigurableJointExtensions
