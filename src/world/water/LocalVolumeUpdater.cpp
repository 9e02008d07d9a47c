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
    // A local volume without a collider is bounded by its own box, which is what it blends by.
    bool inRange = true;
    const Collider* collider = _collider.Get();
    if (collider || !volume->isGlobal) {
        const Vec3 nearest =
            collider
                ? collider->ClosestPoint(position)
                : volume->Owner().TransformPoint(Bounds::FromCenter(volume->center, volume->size)
                                                     .ClosestPoint(volume->Owner().InverseTransformPoint(position)));
        const Vec3 gap = nearest - position;
        inRange = Dot(gap, gap) <= volume->blendDistance * volume->blendDistance;
    }
    if (inRange || _wasInRange) VolumeStacks::Update(*camera, position, LayerMask::All());
    _wasInRange = inRange;
}

}  // namespace rf
