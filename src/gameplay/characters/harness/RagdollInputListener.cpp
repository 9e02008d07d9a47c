/*
 * Forwards movement to the controller as soon as it arrives, and recomputes the facing request on
 * each physics step from the body's and camera's flattened headings.
 */
#include "gameplay/characters/harness/RagdollInputListener.h"

#include <algorithm>

#include "gameplay/characters/RagdollController.h"
#include "gameplay/characters/harness/InputManager.h"
#include "platform/math/Rotation.h"

namespace rf {
namespace {

/// The heading of `forward` on the ground, or none when it points straight up or down.
std::optional<Vec3> Flat(const Vec3& forward) {
    const Vec3 flat{forward.x, 0.0f, forward.z};
    // This is a squared length, so a unit vector within about 1.8 degrees of vertical has no
    // heading.
    if (Dot(flat, flat) < 0.001f) return std::nullopt;
    return Normalized(flat);
}

}  // namespace

void RagdollInputListener::OnStart() {
    if (InputManager* const manager = InputManager::Instance()) manager->RegisterListener(this);
}

void RagdollInputListener::SetMovementAxis(const Vec2& value) {
    _movementAxis = value;
    if (RagdollController* const controller = ragdoll) controller->MovementAxis = value;
}

void RagdollInputListener::OnPhysicsStep() {
    RagdollController* const controller = ragdoll;
    const SceneObject* const camera = view;
    if (!controller || !camera) return;
    const std::optional<Vec3> heading = Flat(controller->Owner().Forward());
    const std::optional<Vec3> wanted = Flat(camera->Forward());
    if (!heading || !wanted) return;
    // With a lead of 8, a camera 90 degrees away gives a turn of 8, and one at -3 gives -3.
    const float turn = std::clamp(SignedAngle(*heading, *wanted, axis::up), -leadDegrees, leadDegrees);
    // Turning the body's actual heading, not the previous request, keeps the lead from
    // accumulating.
    controller->FacingDirection = AngleAxis(turn, axis::up) * *heading;
}

}  // namespace rf
