/*
 * Applies the stored input to the body once per physics step, flying or walking. Walking keeps a
 * fixed order: the ground probe comes first because knockback, grip and jump depend on it, and
 * knockback precedes grip and horizontal motion because a throw suspends both. Each mode sets
 * gravity and the collider itself, so a toggle takes effect at the next step.
 */
#include "gameplay/player/PlayerMovement.h"
#include "gameplay/player/PlayerSettings.h"
#include "platform/core/Time.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"

namespace rf {
namespace {

Vec3 Horizontal(const Vec3& v) {
    return {v.x, 0.0f, v.z};
}

}  // namespace

void PlayerMovement::OnPhysicsStep() {
    if (!CanRun()) return;
    if (flyMode) {
        StepFlying();
    } else {
        StepWalking();
    }
}

void PlayerMovement::StepFlying() {
    rb->SetUseGravity(false);
    if (Collider* const collider = col) collider->SetEnabled(false);
    rb->SetVelocity(desiredVelocity);
}

void PlayerMovement::StepWalking() {
    rb->SetUseGravity(true);
    if (Collider* const collider = col) collider->SetEnabled(true);
    grounded = ProbeGround();
    if (grounded) lastGroundedTime = Time::Now();
    UpdateKnockback();
    UpdateGrip();
    if (!_inKnockback) ApplyHorizontal();
    TryJump();
}

bool PlayerMovement::ProbeGround() const {
    const Collider* const collider = col;
    if (!collider) return false;
    const Bounds bounds = collider->WorldBounds();
    const Vec3 center = bounds.Center();
    const Vec3 extents = (bounds.max - bounds.min) * 0.5f;
    // Slightly narrower than the collider, so a wall touching its side is not taken for ground: a
    // half-width of 0.5 gives 0.475.
    const float radius = glm::max(0.95f * glm::min(extents.x, extents.z), 0.02f);
    // The sphere's lowest point starts 0.01 above the collider's bottom, so a reach of 0.2 finds
    // ground down to 0.19 below it.
    const Vec3 origin(center.x, center.y - extents.y + radius + 0.01f, center.z);
    const float reach = glm::max(settings->GroundCheckDistance, 0.02f);
    return Physics::SphereCast({origin, axis::down}, radius, reach, groundMask, QueryTriggers::Ignore).has_value();
}

void PlayerMovement::UpdateKnockback() {
    const Vec3 velocity = rb->Velocity();
    if (!_inKnockback) {
        // A throw is recognised by speed alone. With sprint 8 and jump 5 the limits are 12
        // sideways and 6.25 upward, which the player's own sprint and jump stay under.
        const bool thrown =
            Length(Horizontal(velocity)) > 1.5f * settings->SprintSpeed || velocity.y > 1.25f * settings->JumpForce;
        if (!thrown) return;
        _knockbackTimer = 0.0f;
        _inKnockback = true;
        ClampKnockback();
        return;
    }

    // Capped again in each step, since another push may arrive during the throw.
    ClampKnockback();
    _knockbackTimer += Time::Delta();
    const float deceleration = grounded ? knockbackGroundDecel : knockbackAirDecel;
    if (deceleration > 0.0f) {
        const Vec3 current = rb->Velocity();
        // At 18 m/s² and a 0.02 s step, 0.36 m/s is lost per step, so 8 m/s falls below a
        // WalkSpeed of 5 after nine. Vertical speed is left to gravity.
        const Vec3 slowed = MoveTowards(Horizontal(current), Vec3(), deceleration * Time::Delta());
        rb->SetVelocity({slowed.x, current.y, slowed.z});
    }
    // A throw lasts as long as the flight, however long that is.
    const bool settled = Length(Horizontal(rb->Velocity())) < settings->WalkSpeed;
    if (grounded && (settled || _knockbackTimer >= knockbackMaxTime)) {
        _inKnockback = false;
        velocitySmoothRef = Vec3();
    }
}

void PlayerMovement::ClampKnockback() const {
    Vec3 velocity = rb->Velocity();
    const Vec3 horizontal = Horizontal(velocity);
    const float speed = Length(horizontal);
    if (speed > knockbackMaxSpeed) {
        const Vec3 capped = Normalized(horizontal) * knockbackMaxSpeed;
        velocity.x = capped.x;
        velocity.z = capped.z;
    }
    velocity.y = glm::min(velocity.y, knockbackMaxRise);
    rb->SetVelocity(velocity);
}

void PlayerMovement::UpdateGrip() {
    Collider* const collider = col;
    if (!collider) return;
    // Standing still on a slope must not slide; any movement input lets go again.
    const bool wanted = grounded && !_inKnockback && LengthSquared(desiredVelocity) <= 1e-4f;
    // Swaps the material only on a change. A throw that began in this step has already cleared the
    // wish for grip.
    if (wanted == _gripActive) return;
    _gripActive = wanted;
    collider->SetMaterial(wanted ? _gripMaterial : _moveMaterial);
}

void PlayerMovement::ApplyHorizontal() {
    const Vec3 current = rb->Velocity();
    if (settings->SmoothTime <= 1e-4f) {
        rb->SetVelocity({desiredVelocity.x, current.y, desiredVelocity.z});
        return;
    }
    // The target repeats the current vertical speed and the result's y is discarded, so smoothing
    // never alters a fall or a jump.
    const Vec3 target(desiredVelocity.x, current.y, desiredVelocity.z);
    const Vec3 smoothed = SmoothDamp(current, target, velocitySmoothRef, settings->SmoothTime, Time::Delta());
    rb->SetVelocity({smoothed.x, current.y, smoothed.z});
}

void PlayerMovement::TryJump() {
    const float now = Time::Now();
    if (now - lastJumpPressedTime > jumpBufferTime || now - lastGroundedTime > coyoteTime) return;
    // Clearing both times makes one press give one jump, and stops the grace period from allowing
    // a second in the air.
    lastJumpPressedTime = lastGroundedTime = never;
    const Vec3 velocity = rb->Velocity();
    // Sets the upward speed instead of adding to it, so a late jump while falling at 2 m/s rises
    // as fast as one from standing.
    rb->SetVelocity({velocity.x, settings->JumpForce, velocity.z});
}

}  // namespace rf
