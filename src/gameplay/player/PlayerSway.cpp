/*
 * Eases the tool holder's local rotation and position toward a pose derived from the frame's look
 * and movement input. Both targets are built on the local pose saved at creation, so the holder
 * returns there once input stops and the offsets do not pile up.
 */
#include "gameplay/player/PlayerSway.h"

#include "foundation/composition/SceneReferences.h"
#include "foundation/input/InputService.h"
#include "gameplay/player/PlayerSettings.h"
#include "platform/core/Time.h"
#include "platform/injection/Container.h"

namespace rf {

void PlayerSway::Inject(Container& container) {
    _inputService = container.TryResolve<InputService>();
    _sceneReferences = container.TryResolve<SceneReferences>();
}

void PlayerSway::OnCreated() {
    if (!swayHolder) swayHolder = &Owner();
    baseLocalPos = swayHolder->LocalPosition();
    baseLocalRot = swayHolder->LocalRotation();
}

void PlayerSway::OnUpdate() {
    const SceneReferences* const references = _sceneReferences;
    const PlayerSettings* const settings = references ? references->PlayerSettings.Get() : nullptr;
    InputService* const input = _inputService;
    SceneObject* const holder = swayHolder;
    if (!settings || !input || !holder) return;
    const float dt = Time::Delta();

    // Rebuilt from this frame's look, not accumulated, so a flick swings at most RotationAmount per axis.
    const Vec2 look = glm::clamp(input->Player().GetMouseDelta(), Vec2(-1.0f), Vec2(1.0f));
    // For a look of 1, a 0.02 s frame and rates of 5 and 6, the target is 0.9 and currentRot goes
    // from 0 to 0.108, or 0.216 degrees at a RotationAmount of 2.
    targetRot = look - look * Clamp01(dt * settings->SwayResetSpeed);
    currentRot += (targetRot - currentRot) * Clamp01(dt * settings->RotationSmooth);
    const Quat target = baseLocalRot * AngleAxis(currentRot.x * settings->RotationAmount, axis::up) *
                        AngleAxis(-currentRot.y * settings->RotationAmount, axis::right);
    // A second easing, on top of the one in currentRot, which softens the start of a swing.
    holder->SetLocalRotation(Slerp(holder->LocalRotation(), target, dt * settings->RotationSmooth));

    const Vec2 move = input->Player().GetMovementInput();
    // Full forward input with a MoveAmount of 0.02 aims 0.02 behind the saved position.
    const Vec3 offset = baseLocalPos - Vec3(move.x, 0.0f, move.y) * settings->MoveAmount;
    const Vec3 position = holder->LocalPosition();
    holder->SetLocalPosition(position + (offset - position) * Clamp01(dt * settings->MoveSmooth));
}

}  // namespace rf
