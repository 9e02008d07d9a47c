/*
 * Holds the drive calculations for ragdoll joints and builds the optional self-collision switch. A
 * drive is made or scaled as a plain value and takes effect only when it is written to a joint,
 * while a target rotation is eased in place from whatever the joint currently holds.
 */
#include "gameplay/characters/RagdollDrives.h"

#include <limits>

#include "gameplay/characters/RagdollSelfCollisionToggler.h"
#include "platform/core/Log.h"
#include "platform/scene/Layers.h"

namespace rf::ragdoll {

JointDrive MakeDrive(float spring, float damper) {
    return {spring, damper, infinity};
}

JointDrive ScaleDrive(const JointDrive& drive, float factor) {
    return {drive.spring * factor, drive.damper * factor, drive.maxForce};
}

void SetDrive(ConfigurableJoint& joint, const JointDrive& drive) {
    joint.angularXDrive = drive;
    joint.angularYZDrive = drive;
}

void EaseTarget(ConfigurableJoint& joint, const Quat& rest, float factor) {
    joint.targetRotation = Lerp(joint.targetRotation, rest, factor);
}

// Multiplying on the right applies the turn in the base's own axes. With axis 1 and 90 degrees,
// the angles are (0, 90, 0).
Quat OffsetQuat(const Quat& base, int axis, float degrees) {
    Vec3 angles{};
    angles[axis] = degrees;
    const Quat product = base * Euler(angles);
    const float norm = std::sqrt(Dot(product, product));
    // Written as a negated comparison so that a NaN length is rejected along with zero and
    // denormal ones, before the division.
    if (!(norm >= std::numeric_limits<float>::min())) return {};
    return product / norm;
}

std::unique_ptr<RagdollSelfCollisionToggler> MakeSelfCollision(std::string_view warning,
                                                               const SelfCollisionSettings& settings,
                                                               std::span<PhysicalSegment* const> segments,
                                                               Rigidbody* root) {
    if (!settings.enabled) return nullptr;
    const int layer = Layers::Find(settings.layerName);
    // The lookup reports an unknown layer as a negative index.
    if (layer < 0) {
        Log::Warning(
            "{}{}' не найден — динамическое самостолкновение отключено. Создайте этот слой в настройках "
            "слоёв (Layers::Define).",
            warning, settings.layerName);
        return nullptr;
    }
    return std::make_unique<RagdollSelfCollisionToggler>(segments, root, layer, settings.offSpeed, settings.onSpeed,
                                                         settings.debug);
}

}  // namespace rf::ragdoll
