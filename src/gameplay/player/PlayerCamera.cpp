/*
 * Turns the frame's look and strafe input into a clamped pitch and an eased roll, and writes both
 * as the camera handler's local rotation. Recoil takes a separate path: a kick goes to the recoil
 * handler, which this update steps, so verticalRotation never contains it.
 */
#include "gameplay/player/PlayerCamera.h"

#include "foundation/composition/SceneReferences.h"
#include "foundation/input/InputService.h"
#include "gameplay/player/PlayerSettings.h"
#include "platform/core/Time.h"
#include "platform/injection/Container.h"

namespace rf {

void PlayerCamera::Inject(Container& container) {
    _sceneReferences = container.TryResolve<SceneReferences>();
    _inputService = container.TryResolve<InputService>();
}

void PlayerCamera::AddCameraRecoil(const CameraRecoilSettings& settings) {
    if (CameraRecoilHandler* const handler = cameraRecoilHandler) handler->RecoilFire(settings);
}

void PlayerCamera::OnUpdate() {
    InputService* const input = _inputService;
    const SceneReferences* const references = _sceneReferences;
    if (!input || !references) return;
    if (CameraRecoilHandler* const handler = cameraRecoilHandler) handler->UpdateRecoil();

    const PlayerSettings* const settings = references->PlayerSettings;
    const float pitchLimit = settings ? settings->RotationYClamp : 80.0f;
    const float rollAngle = settings ? settings->RollAngle : 2.0f;
    const float rollRate = settings ? settings->RollSmoothSpeed : 15.0f;

    verticalRotation = Clamp(verticalRotation - input->Player().GetMouseDelta().y, -pitchLimit, pitchLimit);
    const float strafe = input->Player().GetMovementInput().x;
    // Moving right rolls toward -RollAngle, moving left toward +RollAngle, and without strafing
    // back to 0. At angle 2, rate 15 and a 0.02 s frame, the roll covers 0.3 of the gap, from 0 to
    // -0.6.
    const float rollTarget = strafe > 0.0f ? -rollAngle : (strafe < 0.0f ? rollAngle : 0.0f);
    rollRotation += (rollTarget - rollRotation) * Clamp01(Time::Delta() * rollRate);
    if (SceneObject* const handler = cameraHandler)
        handler->SetLocalRotation(Euler(verticalRotation, 0.0f, rollRotation));
}

}  // namespace rf
