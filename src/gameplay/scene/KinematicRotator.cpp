/*
 * Makes the body kinematic on creation and turns it a little in each physics step; without a body,
 * both do nothing.
 */
#include "gameplay/scene/KinematicRotator.h"

#include "platform/core/Time.h"

namespace rf {

void KinematicRotator::OnCreated() {
    Rigidbody* const body = rb;
    if (!body) return;
    body->SetKinematic(true);
    body->interpolation = Interpolation::Interpolate;
    body->SetDetection(CollisionDetection::ContinuousSpeculative);
}

void KinematicRotator::OnPhysicsStep() {
    Rigidbody* const body = rb;
    if (!body) return;
    const Vec3 turn = Normalized(axis) * degreesPerSecond * Time::Delta();
    if (NearlyZero(turn)) return;
    // Multiplied on the right, the turn is about the body's local axes.
    body->MoveRotation(body->Rotation() * Euler(turn));
}

}  // namespace rf
