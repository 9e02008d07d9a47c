#pragma once

#include "platform/physics/Joint.h"

namespace rf {

/// Sets a joint's target rotation from a wanted rotation of its object, measured from where the joint began.
namespace ConfigurableJointExtensions {

/// For a joint in its object's space: `target` and `start` are local rotations.
void SetTargetRotationLocal(ConfigurableJoint& joint, const Quat& target, const Quat& start);

/// For a joint configured in world space: `target` and `start` are world rotations.
void SetTargetRotation(ConfigurableJoint& joint, const Quat& target, const Quat& start);

}  // namespace ConfigurableJointExtensions
}  // namespace rf
