#pragma once

#include "platform/math/Rotation.h"
#include "platform/scene/Component.h"

namespace rf {

/// The harness's camera: orbits its target by the look input, or follows it at a fixed offset.
class CameraController : public Component {
public:
    Ref<SceneObject> PlayerRoot;
    float distance = 15.0f;
    float smoothness = 0.15f;
    bool rotateCamera = true;
    float rotateSpeed = 5.0f;
    float minAngle = -35.0f, maxAngle = -15.0f;
    Ref<SceneObject> camera;  ///< The moved camera's object.
    float currentX = 0.0f, currentY = 0.0f;

    void OnCreated() override;
    void OnUpdate() override;
    void OnPhysicsStep() override;

private:
    Quat rotation;
    Vec3 dir{};
    Vec3 offset{};
};

}  // namespace rf
