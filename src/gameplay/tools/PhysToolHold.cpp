#include <algorithm>
#include <cmath>
#include <utility>

#include "gameplay/tools/PhysTool.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/Shader.h"
#include "platform/scene/SceneObject.h"

namespace rf {
namespace {

/// The beam's control point is a stiff spring: stepped at more than this, explicit steps gain energy and diverge.
constexpr float beamSubStep = 1.0f / 120.0f;
/// A longer frame is a hitch, not motion to catch up with.
constexpr float beamLongestFrame = 0.5f;

float Approach(float rate, float seconds) {
    return Clamp01(1.0f - std::exp(-rate * seconds));
}

/// The first unlit colour shader there is. The ribbon turns its face to the camera only roughly, so the particles'
/// shader, which draws both faces, comes first.
ShaderPtr FindBeamShader() {
    for (const char* name : {"Rubblefield/Particles", "Rubblefield/Unlit"}) {
        if (ShaderPtr shader = Shader::Find(name)) return shader;
    }
    return nullptr;
}

}  // namespace

void PhysTool::OnPhysicsStep() {
    if (!_isGrabbing) return;
    // A body cut to pieces is gone: its container may be parked or holding someone else's pieces by now.
    if (_rb.Gone() || !_joint) {
        if (ConfigurableJoint* const joint = _joint) joint->Destroy();
        _joint = nullptr;
        return;
    }
    HoldStep();
}

void PhysTool::HoldStep() {
    Rigidbody& body = *_rb.Get();
    const float distanceSquared = LengthSquared(body.WorldCenterOfMass() - GetRayOrigin());
    if (distanceSquared > breakDistance * breakDistance) {
        Log("Break distance exceeded ({:.2f}) — releasing '{}'", breakDistance, body.Owner().name);
        Release();
        return;
    }
    // The joint takes its frames in its first step, from where the anchor has got to by then: moved already, it
    // would keep that first turn as an offset for good.
    if (std::exchange(_jointFresh, false)) {
        _anchorRb->MovePosition(_anchorRb->Owner().Position());
    } else {
        MoveAnchor(*_anchorRb);
    }
    SetDrives(std::max(body.Mass(), 0.01f));
    if (const Vec3 velocity = body.Velocity(); Length(velocity) > maxLinearSpeed) {
        body.SetVelocity(Normalized(velocity) * maxLinearSpeed);
    }
}

void PhysTool::MoveAnchor(Rigidbody& anchor) {
    const float step = Time::physicsStep;
    const Vec3 target = GetTargetPointOnRay(_holdDistance);
    const Vec3 from = anchor.Position();
    Vec3 next = from + (target - from) * Approach(followPositionLerp, step);
    const float limit = maxFollowSpeed * step * (_grabbedHasJoint ? 0.5f : 1.0f);
    if (Length(next - from) > limit) next = from + Normalized(next - from) * limit;
    anchor.MovePosition(next);

    const Quat reference = _rotationMode ? GetCameraReferenceRotation() : GetYawRotation();
    anchor.MoveRotation(Slerp(anchor.Rotation(), reference * _camToObjOffset, Approach(followRotationLerp, step)));
}

void PhysTool::SetDrives(float mass) {
    ConfigurableJoint& joint = *_joint;
    const float share = _grabbedHasJoint ? 0.4f : 1.0f;
    joint.xDrive = joint.yDrive = joint.zDrive = {share * spring * mass, mass * damper, share * mass * maxForce};
    float turnSpring = carryRotSpring, turnDamper = carryRotDamper;
    if (_grabbedHasJoint) {
        turnSpring = rotSpring * 0.15f;
        turnDamper = rotDamper * 0.3f;
    } else if (_rotationMode) {
        turnSpring = rotSpring;
        turnDamper = rotDamper;
    }
    joint.slerpDrive = MakeRotDrive(mass * turnSpring, mass * turnDamper);
}

void PhysTool::EnsureBeam() {
    // The beam lies in the world, so it lives beside the anchor: on the tool it would be drawn with the view model.
    SceneObject& holder = SceneObject::Create("PhysTool_Beam");
    LineRenderer& beam = holder.Add<LineRenderer>();
    beam.positions.assign(static_cast<size_t>(_beamPoints < 3 ? 2 : _beamPoints), Vec3());
    beam.useWorldSpace = true;
    beam.shadowCasting = ShadowCasting::Off;
    beam.receiveShadows = false;
    beam.widthMultiplier = _beamWidth;
    beam.widthCurve = {{{0.0f, 0.4f}, {0.5f, 1.0f}, {1.0f, 0.4f}}};
    beam.startColor = beam.endColor = _beamColor;
    _beam = &beam;
    if (_beamMaterial) {
        beam.SetMaterial(_beamMaterial);
    } else if (const ShaderPtr shader = FindBeamShader()) {
        // The colour rides on the vertices, so the material only passes it on.
        MaterialPtr material = std::make_shared<Material>(shader);
        material->SetColor("_Color", colors::white);
        material->SetColor("_TintColor", colors::white);
        beam.SetMaterial(std::move(material));
    } else {
        Log::Warning(
            "[PhysTool] Beam shader not found (stripped in build) — beam disabled. Assign 'Beam Material' in the "
            "inspector.");
        beam.SetEnabled(false);
        _beam = nullptr;
        return;
    }
    beam.SetEnabled(false);
}

void PhysTool::OnAfterUpdate() {
    TickBeam();
}

void PhysTool::TickBeam() {
    LineRenderer* const beam = _beam;
    if (!beam) return;
    const float frame = Time::Delta();
    _beamT = MoveTowards(_beamT, _isGrabbing && _rb.Get() ? 1.0f : 0.0f, _beamExtendSpeed * frame);
    beam->SetEnabled(_beamT > 0.001f);
    if (!beam->IsEnabled()) return;
    const Vec3 start = BeamStart();
    if (!_isGrabbing) {
        std::ranges::fill(beam->positions, start);
        return;
    }
    const Rigidbody* const anchor = _anchorRb;
    const Rigidbody* const body = _rb.Get();
    const Vec3 end = anchor ? anchor->Position() : body ? body->WorldCenterOfMass() : start;
    _beamEndSmoothed += (end - _beamEndSmoothed) * Approach(_beamEndLerp, frame);
    const Vec3 tip = start + (_beamEndSmoothed - start) * Clamp01(_beamT);
    StepBeamMid((start + tip) * 0.5f, frame);
    const size_t count = beam->positions.size();
    for (size_t i = 0; i < count; ++i) {
        const float u = static_cast<float>(i) / static_cast<float>(count - 1);
        beam->positions[i] = (1 - u) * (1 - u) * start + 2 * u * (1 - u) * _beamMid + u * u * tip;
    }
}

void PhysTool::StepBeamMid(const Vec3& goal, float seconds) {
    seconds = std::min(seconds, beamLongestFrame);
    const int steps = std::max(1, static_cast<int>(std::ceil(seconds / beamSubStep)));
    const float h = seconds / static_cast<float>(steps);
    for (int i = 0; i < steps; ++i) {
        _beamMidVel += (_beamMidSpring * (goal - _beamMid) - _beamMidDamp * _beamMidVel) * h;
        _beamMid += _beamMidVel * h;
    }
}

Vec3 PhysTool::BeamStart() const {
    const SceneObject* const origin = _beamOrigin;
    return origin ? origin->Position() : GetRayOrigin();
}

}  // namespace rf
