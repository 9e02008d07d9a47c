#include "gameplay/player/CameraRecoilHandler.h"

#include "platform/core/Time.h"
#include "platform/math/Random.h"
#include "platform/scene/SceneObject.h"

namespace rf {

void CameraRecoilHandler::RecoilFire(const CameraRecoilSettings& settings) {
    curRecoilSettings = settings;
    Random& random = Random::Shared();
    const float yaw = random.Range(-settings.RecoilY, settings.RecoilY);
    const float roll = random.Range(-settings.RecoilZ, settings.RecoilZ);
    targetRotation += Vec3(settings.RecoilX, yaw, roll);
}

void CameraRecoilHandler::UpdateRecoil() {
    if (!curRecoilSettings) return;
    const CameraRecoilSettings& settings = *curRecoilSettings;
    targetRotation = Lerp(targetRotation, Vec3(), settings.ReturnSpeed * Time::Delta());
    // The follow rate is per physics step, not per frame: so the game has always tuned it.
    currentRotation = Slerp(currentRotation, targetRotation, settings.Snappiness * Time::physicsStep);
    if (SceneObject* const target = recoilTransform) target->SetLocalRotation(Euler(currentRotation));
}

}  // namespace rf
