#pragma once

#include "platform/physics/Joint.h"
#include "platform/scene/Layers.h"

namespace rf {

class InputService;
class SceneReferences;

/// Picks up the physics object under the view while grab is held, and carries it on a spring to an invisible
/// kinematic hand in front of the view, so that it collides and swings instead of being moved directly.
class PlayerGrab : public Component {
public:
    LayerMask grabbableLayers = LayerMask::All();

    Rigidbody* Held() const { return grabbedRb; }
    float HoldDistance() const { return holdDistance; }
    SceneObject* Hand() const { return handAnchor; }

    /// Lets go of `body` if this player holds it, and restores what the grab changed. The destruction runtime calls
    /// this before it parks a body's holder for reuse, so that the grab does not follow it to unrelated debris.
    static void ReleaseIfHolding(const Rigidbody& body);

    void Release();

    void Inject(Container& container) override;
    void OnCreated() override;
    void OnUpdate() override;
    void OnDestroy() override;

private:
    void TryGrab();
    void Hold(Rigidbody& body, const Vec3& point, float distance);
    void UpdateHoldDistance();
    void UpdateHand();

    Ref<Rigidbody> grabbedRb;
    Ref<ConfigurableJoint> grabJoint;
    Ref<SceneObject> handAnchor;
    Ref<Rigidbody> handRb;
    bool wasKinematic = false;
    float wasDrag = 0.0f;
    float wasAngularDrag = 0.0f;
    float holdDistance = 5.0f;
    Ref<InputService> _inputService;
    Ref<SceneReferences> _sceneReferences;
};

}  // namespace rf
