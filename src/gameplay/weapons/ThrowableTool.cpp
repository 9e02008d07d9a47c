/*
 * Throws template copies from the camera's view, at a limited rate. Each press goes straight to
 * TryThrow, which either refuses without any effect or makes a copy, pushes it and spins it.
 */
#include "gameplay/weapons/ThrowableTool.h"

#include "foundation/composition/SceneReferences.h"
#include "platform/core/Time.h"
#include "platform/injection/Container.h"
#include "platform/math/Random.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/SceneObject.h"

namespace rf {

void ThrowableTool::Inject(Container& container) {
    // Copies are instantiated into the scene, whose container injects them as they are made.
    if (cameraTransform) return;
    if (const SceneReferences* const references = container.TryResolve<SceneReferences>())
        cameraTransform = references->ViewTransform();
}

void ThrowableTool::TryThrow() {
    const SceneObject* const camera = cameraTransform;
    if (!prefab || !camera || Time::Now() < nextUseTime) return;
    // The wait starts before the copy is made, so a template without a body uses up the cooldown
    // too. At 0.35, a throw at second 10 blocks presses until 10.35.
    nextUseTime = Time::Now() + cooldown;
    const Vec3 position = camera->Position() + camera->Forward() * spawnForwardOffset + camera->Up() * spawnUpOffset;
    SceneObject& copy = prefab->Instantiate({.position = position, .rotation = camera->Rotation()});
    _lastThrown = &copy;
    Rigidbody* const body = copy.Get<Rigidbody>();
    if (!body) return;
    body->AddForce(camera->Forward() * throwForce, ForceMode::Impulse);
    // The random vector lies inside the unit sphere, so both axis and rate vary, and 15 is the
    // upper limit, not the usual spin.
    if (maxAngularVelocity > 0.0f) body->SetAngularVelocity(Random::Shared().InsideUnitSphere() * maxAngularVelocity);
}

}  // namespace rf
