#pragma once

#include <memory>
#include <span>
#include <string_view>

#include "platform/physics/Joint.h"

namespace rf {

class PhysicalSegment;
class RagdollSelfCollisionToggler;

/// The joint-drive arithmetic that both ragdoll rigs share.
namespace ragdoll {

/// Every drive the rigs make has no force cap.
JointDrive MakeDrive(float spring, float damper);

/// Spring and damper times `factor`, the cap unchanged.
JointDrive ScaleDrive(const JointDrive& drive, float factor);

/// Writes the same drive to the joint's twist and swing.
void SetDrive(ConfigurableJoint& joint, const JointDrive& drive);

/// Normalised interpolation of a joint's target towards `rest`, by a factor clamped to [0, 1].
void EaseTarget(ConfigurableJoint& joint, const Quat& rest, float factor);

/// `base` turned by `degrees` about its own x, y or z axis (0, 1, 2), normalised; identity where that cannot be.
Quat OffsetQuat(const Quat& base, int axis, float degrees);

/// What both rigs pass to their self-collision switch.
struct SelfCollisionSettings {
    bool enabled = true;
    std::string_view layerName;
    float offSpeed = 10.0f;
    float onSpeed = 6.0f;
    bool debug = false;
};

/// The switch over `segments`, or none when it is turned off or its layer does not exist; the warning for a missing
/// layer begins with `warning`, the controller's own "[Class] Слой '".
std::unique_ptr<RagdollSelfCollisionToggler> MakeSelfCollision(std::string_view warning,
                                                               const SelfCollisionSettings& settings,
                                                               std::span<PhysicalSegment* const> segments,
                                                               Rigidbody* root);

}  // namespace ragdoll
}  // namespace rf
