/*
 * Lets the player pick up, hold and throw rigid bodies, and lets a thrown body cut what it hits. A
 * click either grabs or throws, depending on whether heldRb is set. The frame update places the
 * hold point and the beam, while the physics step pulls the grabbed spot towards that point, so
 * the two meet only through heldRb and holdPoint. Throw arms the KerfRb on the body, if it has
 * one, and the next suitable contact fires its caller. Guns register in a shared list, through
 * which a body can be released from outside.
 */
#include "Kerf/samples/GravityGun.h"

#include <cmath>

#include "Kerf/runtime/KerfCaller.h"
#include "platform/core/Static.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/physics/Physics.h"
#include "platform/scene/SceneObject.h"

namespace rf {
namespace {

/// Every gun made in the scene, so that a body on its way to the pool is let go without a search of the scene.
Static<std::vector<Ref<GravityGun>>> guns;

}  // namespace

void KerfRb::OnCreated() {
    rb = Owner().Get<Rigidbody>();
}

void KerfRb::OnPhysicsStep() {
    if (const Rigidbody* const body = rb) lastVelo = body->Velocity();
}

// The blast is shifted half its size along the direction of flight, so that it reaches into the
// struck object. In sphere mode with radius 2 and flight along +x, posOffset becomes (1, 0, 0);
// with no recorded motion it is zero. An early return leaves canCut set, so touching something
// that isn't a voxel object doesn't use up the throw.
void KerfRb::OnContactBegin(const Contact& contact) {
    if (!canCut) return;
    const Rigidbody* const body = rb;
    KerfCaller* const cut = caller;
    if (!body || !cut || Length(body->Velocity()) < 0.05f) return;
    BoxObj* struck = nullptr;
    const Collider* const other = contact.otherCollider.Get();
    if (!other || !KerfCaller::IsBoxObj(&other->Owner(), struck)) return;
    const Vec3 direction = Length(lastVelo) > 0.00001f ? Normalized(lastVelo) : Vec3(0.0f);
    const Vec3 size = cut->boxMode ? cut->boxBounds : Vec3(cut->radius);
    cut->posOffset = direction * size * 0.5f;
    cut->Explode();
    canCut = false;
}

void GravityGun::OnCreated() {
    // Drops entries whose gun is gone, so the list doesn't grow as scenes come and go.
    std::erase_if(*guns, [](const Ref<GravityGun>& gun) { return !gun; });
    guns->push_back(this);
    if (!beamOrigin) beamOrigin = &Owner();
    if (!beam) {
        LineRenderer& line = Owner().Add<LineRenderer>();
        line.SetEnabled(false);
        line.startWidth = line.endWidth = 0.04f;
        beam = &line;
    }
    beam->positions.assign(size_t(std::max(curveResolution, 2)), Owner().Position());
    beam->shadowCasting = ShadowCasting::Off;
}

void GravityGun::OnStart() {
    // The distance set up in the scene is measured once, before PlaceHoldPoint and OnUpdate begin
    // to move the point.
    if (const SceneObject* const point = holdPoint) baseHoldDistance = Distance(Owner().Position(), point->Position());
    hasBaseDistance = true;
}

void GravityGun::OnUpdate() {
    if (Input::MouseDown(MouseButton::Left)) {
        if (heldRb) {
            Throw();
        } else {
            TryGrab();
        }
    }
    UpdateBeam();
    if (heldRb) {
        PlaceHoldPoint();
    } else if (hasBaseDistance) {
        if (SceneObject* const point = holdPoint)
            point->SetPosition(Owner().Position() + Owner().Forward() * baseHoldDistance);
    }
    UpdateSpinner();
}

// A hit on a collider without a rigid body grabs nothing. The hit point and normal are kept in the
// body's own space, so they stay on the same spot of its surface as it moves and turns.
void GravityGun::TryGrab() {
    const Camera* const camera = Owner().Get<Camera>();
    if (!camera) return;
    const std::optional<RaycastHit> hit =
        Physics::Raycast(camera->ScreenPointToRay(Input::MousePosition()), maxPickupDistance, pickupMask);
    if (!hit || !hit->body) return;
    Rigidbody& body = *hit->body;
    hitPointLocal = body.Owner().InverseTransformPoint(hit->point);
    hitNormalLocal = body.Owner().InverseTransformDirection(hit->normal);
    heldRb = &body;
    // Must be read before the three setters below, or Release would give back the holding values.
    _restore = {body.UsesGravity(), body.LinearDamping(), body.AngularDamping()};
    body.SetUseGravity(false);
    body.SetLinearDamping(10);
    body.SetAngularDamping(10);
    if (LineRenderer* const line = beam) line->SetEnabled(true);
}

// The body leaves with fixed gravity and damping values; _restore is used by Release alone.
// Scaling the force by mass cancels the mass, so light and heavy bodies leave at the same speed,
// apart from throwForceMultiplier.
void GravityGun::Throw() {
    Rigidbody* const body = heldRb;
    heldRb = nullptr;
    if (LineRenderer* const line = beam) line->SetEnabled(false);
    if (!body) return;
    body->SetUseGravity(true);
    body->SetLinearDamping(0);
    body->SetAngularDamping(0.05f);
    float multiplier = 1;
    if (KerfRb* const armed = body->Owner().Get<KerfRb>()) {
        multiplier = armed->throwForceMultiplier;
        armed->canCut = true;
    }
    // A push over one physics step: 600 is 12 m/s. As an instant impulse it would be 600 m/s.
    body->AddForce(Owner().Forward() * throwForce * body->Mass() * multiplier, ForceMode::Force);
}

void GravityGun::Release() {
    Rigidbody* const body = heldRb;
    heldRb = nullptr;
    if (LineRenderer* const line = beam) line->SetEnabled(false);
    if (!body) return;
    body->SetUseGravity(_restore.gravity);
    body->SetLinearDamping(_restore.linearDamping);
    body->SetAngularDamping(_restore.angularDamping);
}

void GravityGun::ReleaseIfHolding(const Rigidbody& body) {
    // Compares against every gun, since more than one may hold the same body.
    for (GravityGun* const gun : *guns) {
        if (gun && gun->heldRb.Get() == &body) gun->Release();
    }
}

// Moves the hold point further out for bigger bodies, by the half-size of their bounds along the
// view. With extents (1, 0.5, 2), forward (0, 0, 1) and a multiplier of 1, it adds 2 to
// baseHoldDistance.
void GravityGun::PlaceHoldPoint() {
    const Rigidbody* const body = heldRb;
    SceneObject* const point = holdPoint;
    if (!body || !point) return;
    Bounds bounds = Bounds::Empty();
    for (const MeshRenderer* renderer : body->Owner().GetAllInChildren<MeshRenderer>()) {
        bounds.Encapsulate(renderer->WorldBounds());
    }
    float distance = baseHoldDistance;
    // Empty bounds have min above max, so a body without mesh renderers keeps the base distance.
    if (bounds.min.x <= bounds.max.x) {
        const KerfRb* const armed = body->Owner().Get<KerfRb>();
        const float multiplier = armed ? armed->gravityGunHoldDistMul : 1.0f;
        const Vec3 extents = bounds.Extents(), forward = glm::abs(Owner().Forward());
        distance += multiplier * (extents.x * forward.x + extents.y * forward.y + extents.z * forward.z);
    }
    point->SetPosition(Owner().Position() + Owner().Forward() * distance);
}

void GravityGun::OnPhysicsStep() {
    Rigidbody* const body = heldRb;
    const SceneObject* const point = holdPoint;
    if (!body || !point) return;
    const Vec3 grab = body->Owner().TransformPoint(hitPointLocal);
    // A damped spring acting at the grabbed spot. As an acceleration it feels the same for any
    // mass: at rest 1 m away, the default holdSpring gives 150 m/s².
    body->AddForceAtPosition((point->Position() - grab) * holdSpring - body->PointVelocity(grab) * holdDamping, grab,
                             ForceMode::Acceleration);
    const Vec3 normal = body->Owner().TransformDirection(hitNormalLocal);
    const Vec3 toGun = Normalized(Owner().Position() - grab);
    const Vec3 cross = Cross(normal, toGun);
    // When the face points straight at the gun or straight away from it, the cross product is near
    // zero and gives no axis to turn about.
    if (LengthSquared(cross) < 0.000001f) return;
    const float angle = Angle(normal, toGun) * degToRad;
    // The angle is in radians here: 90 degrees off gives about 1.57 times orientTorqueStrength,
    // less the damping.
    body->AddTorque(Normalized(cross) * angle * orientTorqueStrength - body->AngularVelocity() * orientTorqueDamping,
                    ForceMode::Acceleration);
}

// A cubic Bezier curve through start and end, with both control points shifted against gravity by
// sagFactor times the length: 1.5 m for a 10 m beam at 0.15. The ripple also grows with length,
// and fades as the beam nears the gun's up axis, where the cross product shrinks.
std::vector<Vec3> GravityGun::BeamPoints(const Vec3& start, const Vec3& end, float time) const {
    const Vec3 gravity = Physics::Gravity();
    const Vec3 down = LengthSquared(gravity) > 0.0f ? Normalized(gravity) : Owner().Up();
    const float length = Distance(start, end);
    const Vec3 bend = -down * sagFactor * length;
    const Vec3 middle = (start + end) * 0.5f;
    const Vec3 c1 = start + (middle - start) * 0.33f + bend, c2 = middle + (end - middle) * 0.66f + bend;
    const Vec3 side = Cross(length > 0.0f ? (end - start) / length : Vec3(0.0f), Owner().Up());
    // At least two points, so that the division by count - 1 below is never by zero.
    const int count = std::clamp(curveResolution, 2, 128);
    std::vector<Vec3> points(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        const float u = float(i) / float(count - 1), v = 1.0f - u;
        const Vec3 curve = v * v * v * start + 3 * v * v * u * c1 + 3 * v * u * u * c2 + u * u * u * end;
        points[size_t(i)] = curve + side * (length * (PerlinNoise(u * 2.0f, time) - 0.5f) * jitterAmplitude);
    }
    return points;
}

void GravityGun::UpdateBeam() {
    LineRenderer* const line = beam;
    const Rigidbody* const body = heldRb;
    if (!line) return;
    // Set each frame from heldRb, so the beam also goes out when the held body vanishes without
    // Throw or Release.
    line->SetEnabled(body != nullptr);
    if (!body) return;
    const Vec3 start = beamOrigin ? beamOrigin->Position() : Owner().Position();
    const Vec3 end =
        body->Owner().TransformPoint(hitPointLocal) + body->Owner().TransformDirection(hitNormalLocal) * beamEndOffset;
    line->SetPositions(BeamPoints(start, end, Time::Now()));
}

void GravityGun::UpdateSpinner() {
    SceneObject* const spin = spinner;
    if (!spin) return;
    const bool holding = heldRb;
    const float step = (holding ? spinUpSpeed : spinDownSpeed) * Time::Delta();
    // Speed ramps rather than jumps: by default 0 to 720 takes 4 seconds and the way back 2, so
    // the spinner coasts after a throw.
    currentSpinSpeed = MoveTowards(currentSpinSpeed, holding ? maxSpinSpeed : 0.0f, step);
    spin->SetLocalRotation(spin->LocalRotation() * Euler(0.0f, 0.0f, currentSpinSpeed * Time::Delta()));
}

}  // namespace rf
