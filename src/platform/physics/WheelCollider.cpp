/*
 * Simulates a wheel as a ray cast down from its body. Each call of Simulate sets the wheel on the
 * simulated body, looks for ground, turns the suspension's compression into a load, pushes the
 * body up with it and passes it to Roll for the tyre forces. Extension, spin and angle carry over
 * between calls and feed Rpm and GetWorldPose.
 */
#include "platform/physics/WheelCollider.h"

#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/internal/World.h"
#include "platform/scene/SceneObject.h"

namespace rf {

using physics::Pose;
using physics::World;

namespace {

float Usable(float value) {
    return std::isfinite(value) ? value : 0.0f;
}

}  // namespace

float WheelFrictionCurve::Grip(float slip) const {
    slip = std::abs(slip);
    float grip = extremumValue;
    if (slip > extremumSlip) {
        // The floor avoids a division by zero when both slips coincide. With slips 0.4 and 0.8 and
        // values 1 and 0.5, a slip of 0.6 lies halfway and grips 0.75 before stiffness.
        const float span = std::max(asymptoteSlip - extremumSlip, 1e-4f);
        grip = LerpUnclamped(extremumValue, asymptoteValue, Clamp01((slip - extremumSlip) / span));
    }
    return std::max(0.0f, Usable(grip * stiffness));
}

float WheelCollider::Rpm() const {
    return _spin * 60.0f / (2.0f * pi);
}

Rigidbody* WheelCollider::AttachedBody() const {
    Rigidbody* body = Owner().GetInParent<Rigidbody>();
    // Only the nearest body counts: if it is inactive the wheel has none, rather than the next one
    // up.
    return body && body->IsActiveAndEnabled() ? body : nullptr;
}

void WheelCollider::ConfigureVehicleSubsteps(float speedThreshold, int stepsBelow, int stepsAbove) {
    _speedThreshold = Usable(speedThreshold);
    // Roll divides the step by this count, so it must be at least 1.
    _stepsBelow = Clamp(stepsBelow, 1, 100);
    _stepsAbove = Clamp(stepsAbove, 1, 100);
}

void WheelCollider::OnEnable() {
    World::Get().AddWheel(*this);
}

void WheelCollider::OnDisable() {
    if (World* world = World::IfAlive()) world->RemoveWheel(*this);
    _hit.reset();
}

void WheelCollider::GetWorldPose(Vec3& position, Quat& rotation) const {
    position = Owner().TransformPoint(center) - Owner().Up() * _extension;
    // Spin applies first, then steering, then the object's rotation, so the axle turns with the
    // steering.
    rotation = Owner().Rotation() * Euler(0.0f, steerAngle, 0.0f) * AngleAxis(_angle * radToDeg, axis::right);
}

void WheelCollider::Simulate(float seconds) {
    Rigidbody* body = AttachedBody();
    if (!body || !body->_state->inWorld || body->IsKinematic()) return _hit.reset();
    // The wheel rides on the simulated body, whatever an interpolated transform shows.
    const Pose bodyPose = body->_state->ObjectPose();
    // The wheel's pose relative to its body, both as shown, so that a shared lag cancels out.
    // Unrotated, with the body shown at x = 10, the wheel at 11 and the simulated body at 10.5,
    // the wheel lands at 11.5.
    const Pose relative = Pose{glm::dvec3(body->Owner().Position()), glm::dquat(body->Owner().Rotation())}.Inverse() *
                          Pose{glm::dvec3(Owner().Position()), glm::dquat(Owner().Rotation())};
    const Pose wheel = bodyPose * relative;
    const Vec3 up = Vec3(wheel.rotation * glm::dvec3(0, 1, 0));
    const Vec3 top = Vec3(wheel.Apply(glm::dvec3(center) * glm::dvec3(Owner().LossyScale())));
    const float travel = std::max(0.0f, Usable(suspensionDistance)), reach = travel + std::max(0.0f, Usable(radius));
    std::optional<RaycastHit> ground;
    // Takes the first hit that is not the wheel's own body, which relies on the hits coming
    // nearest first.
    for (const RaycastHit& hit : Physics::RaycastAll({top, -up}, reach, LayerMask::All(), QueryTriggers::Ignore)) {
        if (hit.body.Get() != body) {
            ground = hit;
            break;
        }
    }
    // A solid disc, ½mr²: 20 kg at 0.5 m gives 2.5. The floor keeps the divisions by it finite.
    const float inertia = std::max(0.5f * Usable(mass) * radius * radius, 1e-3f);
    if (!ground) {
        _hit.reset();
        _extension = travel;
        _spin += (Usable(motorTorque) - wheelDampingRate * _spin) * seconds / inertia;
        _angle += _spin * seconds;
        return;
    }
    // A hit at 0.7 with radius 0.5 leaves 0.2 of extension; ground nearer than the radius means
    // fully compressed.
    _extension = Clamp(ground->distance - radius, 0.0f, travel);
    const Vec3 velocity = body->PointVelocity(ground->point);
    Rigidbody* other = ground->body;
    const Vec3 relativeVelocity = velocity - (other ? other->PointVelocity(ground->point) : Vec3(0.0f));
    const float rest = travel * (1.0f - Clamp01(suspensionSpring.targetPosition));
    // With travel 0.3 and target 0.5 the rest is 0.15, so an extension of 0.1 pushes 35000 × 0.05
    // = 1750 N. The damper adds push while the body sinks and takes it away while it rises.
    const float push = Usable(suspensionSpring.spring) * (rest - _extension) -
                       Usable(suspensionSpring.damper) * Dot(relativeVelocity, up);
    // The ground cannot pull, so a stretched or fast rising suspension carries no load.
    const float load = std::max(0.0f, push);
    WheelHit hit{ground->point, ground->normal, {}, {}, load, 0.0f, 0.0f, ground->collider};
    const Vec3 point = top - up * (_extension + forceAppPointDistance);
    body->AddForceAtPosition(up * load, point);
    Roll(*body, hit, load, seconds);
    // Wrapped after Roll has updated the spin, so that the angle does not grow until a float loses
    // precision.
    _angle = std::fmod(_angle + _spin * seconds, 2.0f * pi);
}

}  // namespace rf
