#pragma once

#include "gameplay/characters/harness/InputListenerState.h"

namespace rf {

class RagdollController;

/// Steers an active ragdoll from the harness: the movement input becomes its move request, and its facing request
/// leads its heading towards the way that the camera looks, a little at a time, since the controller drops any
/// request further than its dead zone from where the body points.
class RagdollInputListener : public InputListenerState {
public:
    Ref<RagdollController> ragdoll;
    Ref<SceneObject> view;     ///< The camera whose heading the ragdoll turns to.
    float leadDegrees = 8.0f;  ///< Below the controller's dead zone of 12 degrees.

    void SetMovementAxis(const Vec2& value) override;

    void OnStart() override;
    void OnPhysicsStep() override;
};

}  // namespace rf
