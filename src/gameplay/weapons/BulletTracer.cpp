/*
 * Moves a tracer in a straight line each frame until it reaches its end point, while a timer
 * started by Play removes the object.
 */
#include "gameplay/weapons/BulletTracer.h"

#include "platform/core/Time.h"
#include "platform/render/LineRenderer.h"
#include "platform/scene/SceneObject.h"

namespace rf {

void BulletTracer::Play(const Vec3& start, const Vec3& end) {
    Owner().SetPosition(start);
    _target = end;
    _moving = true;
    if (TrailRenderer* const trail = _trail) {
        // Cleared after the move, so no streak is drawn from the old position to the start.
        trail->Clear();
        trail->SetEnabled(true);
    }
    Owner().DestroyAfter(_lifetime);
}

void BulletTracer::OnUpdate() {
    if (!_moving) return;
    const Vec3 position = MoveTowards(Owner().Position(), _target, _speed * Time::Delta());
    Owner().SetPosition(position);
    // Arrival only stops the movement; the object stays until its lifetime ends.
    if (LengthSquared(position - _target) < 9.9999994e-11f) _moving = false;
}

}  // namespace rf
