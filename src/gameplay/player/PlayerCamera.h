#pragma once

#include "gameplay/player/CameraRecoilHandler.h"

namespace rf {

class InputService;
class SceneReferences;

/// Pitches the view from the look input and rolls it while strafing. The body's yaw is the movement's.
class PlayerCamera : public Component, public ICameraRecoilReceiver {
public:
    Ref<SceneObject> cameraHandler;  ///< Gets the pitch and roll.
    Ref<CameraRecoilHandler> cameraRecoilHandler;

    /// Subscribed to the active tool's recoil by the tool slots.
    void AddCameraRecoil(const CameraRecoilSettings& settings) override;

    /// Degrees; positive looks down.
    float VerticalRotation() const { return verticalRotation; }
    float RollRotation() const { return rollRotation; }

    void Inject(Container& container) override;
    void OnUpdate() override;

private:
    Ref<SceneReferences> _sceneReferences;
    Ref<InputService> _inputService;
    float verticalRotation = 0.0f;
    float rollRotation = 0.0f;
};

}  // namespace rf
