#pragma once

#include "platform/physics/Collider.h"
#include "platform/render/Camera.h"
#include "platform/render/Volume.h"
#include "platform/scene/Component.h"

namespace rf {

/// Beside a local volume: while the camera is within the volume's blend distance of its collider (of its box when it
/// has none), updates the camera's volume stack every frame, and once more on the frame it leaves, so that the volume
/// blends in and out.
class LocalVolumeUpdater final : public Component {
public:
    using Requires = RequiredComponents<Volume>;

    /// Leave empty to use the main camera.
    Ref<Camera> _camera;
    Ref<Volume> _volume;
    Ref<Collider> _collider;  ///< The volume's collider on the same object; may be absent.

    void OnCreated() override;
    void OnUpdate() override;

private:
    bool _wasInRange = false;
};

}  // namespace rf
