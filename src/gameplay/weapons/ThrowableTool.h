#pragma once

#include "gameplay/tools/IPlayerTool.h"
#include "platform/scene/Component.h"
#include "platform/scene/Template.h"

namespace rf {

/// Throws a fresh copy of its template from just before the camera on each press, with an impulse and a random
/// spin. What the copy then does is its own affair. No recoil, no event.
class ThrowableTool : public Component, public IPlayerTool {
public:
    TemplatePtr prefab;
    float throwForce = 15.0f;          ///< Impulse along the camera's forward axis.
    float spawnForwardOffset = 0.6f;   ///< Metres in front of the camera.
    float spawnUpOffset = -0.15f;      ///< Metres along the camera's up axis.
    float cooldown = 0.35f;            ///< Least seconds between throws.
    float maxAngularVelocity = 15.0f;  ///< Largest initial spin; 0 or less keeps the template's.
    Ref<SceneObject> cameraTransform;  ///< When empty at creation, the scene's view.

    void PrimaryDown() override { TryThrow(); }
    void PrimaryHeld() override {}
    void PrimaryUp() override {}
    void SecondaryDown() override {}
    void SecondaryHeld() override {}
    void SecondaryUp() override {}
    void Tick() override {}

    /// The copy made by the last throw, for tests; may be gone.
    SceneObject* LastThrown() const { return _lastThrown; }

    void Inject(Container& container) override;

private:
    void TryThrow();

    float nextUseTime = 0.0f;
    Ref<SceneObject> _lastThrown;
};

}  // namespace rf
