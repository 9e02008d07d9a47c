#include "world/water/LocalVolumeUpdater.h"

#include "platform/scene/SceneObject.h"
#include "world/water/UnderwaterVolume.h"

namespace rf {

void LocalVolumeUpdater::OnCreated() {
    _volume = Owner().Get<Volume>();
    _collider = Owner().Get<Collider>();
    if (!_camera) _camera = Camera::Main();
}

void LocalVolumeUpdater::OnUpdate() {
    // A camera made after this updater is found when it first exists.
    if (!_camera) _camera = Camera::Main();
    const Camera* camera = _camera.Get();
    const Volume* volume = _volume.Get();
    if (!camera || !volume) return;
    const Vec3 position = camera->Owner().Position();
    bool inRange = true;
    if (const Collider* collider = _collider.Get()) {
        const float reach = volume->blendDistance;
        const Vec3 gap = collider->ClosestPoint(position) - position;
        inRange = Dot(gap, gap) <= reach * reach;
    }
    if (inRange || _wasInRange) VolumeStacks::Update(*camera, position, LayerMask::All());
    _wasInRange = inRange;
}

}  // namespace rf
