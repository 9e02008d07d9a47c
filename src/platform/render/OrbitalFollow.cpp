/*
 * Turns input into three axis values, and those values into a pose on a sphere round the target.
 * InputAxisController adds scaled input to the axes during the update, through RigAxis::Set, which
 * holds them in range. Place reads them after the updates and poses the object.
 */
#include "platform/render/OrbitalFollow.h"

#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/math/Rotation.h"
#include "platform/scene/SceneObject.h"

namespace rf {

void RigAxis::Set(float newValue) {
    if (!std::isfinite(newValue)) return;
    const float span = max - min;
    if (wrap && span > 0.0f) {
        // Takes off whole spans, so max itself becomes min: from -180 to 180, 190 gives 190 - 360
        // * floor(370 / 360) = -170.
        value = newValue - span * std::floor((newValue - min) / span);
    } else {
        value = Clamp(newValue, min, max);
    }
}

void OrbitalFollow::Place() {
    const SceneObject* const followed = target;
    if (!followed) return;
    const Vec3 focus = followed->TransformPoint(targetOffset);
    float heading = horizontalAxis.value;
    if (followTargetHeading) {
        const Vec3 forward = ProjectOnPlane(followed->Forward(), axis::up);
        // A target that faces straight up or down has no heading on the ground, so the axis value
        // stands alone.
        if (Length(forward) > 1e-4f) heading += std::atan2(forward.x, forward.z) * radToDeg;
    }
    const Quat turn = Euler(verticalAxis.value, heading, 0.0f);
    const Vec3 position = focus - turn * axis::forward * (radius * radialAxis.value);
    Owner().SetPose(position, LookRotation(focus - position, axis::up));
}

void InputAxisController::OnUpdate() {
    OrbitalFollow* const orbit = Owner().Get<OrbitalFollow>();
    if (!orbit) return;
    for (const Controller& controller : controllers) {
        if (!controller.input) continue;
        RigAxis& axis = controller.axis == OrbitAxis::Horizontal ? orbit->horizontalAxis
                        : controller.axis == OrbitAxis::Vertical ? orbit->verticalAxis
                                                                 : orbit->radialAxis;
        axis.Set(axis.value + Input::Axis(controller.input->axisName) * controller.input->gain * Time::Delta());
    }
}

}  // namespace rf
