#pragma once

#include "foundation/interaction/IInteractable.h"
#include "platform/scene/Component.h"

namespace rf {

class IInteractionControl;
class SceneReferences;
class VehicleController;

/// Makes a vehicle something to interact with: the interact press enters it and, while inside, leaves it. While
/// driven, the vehicle is the interaction context, so the press reaches it though the look ray is off.
class VehicleInteractable : public Component, public IInteractable {
public:
    /// When empty at creation, the nearest controller on the object or above it.
    Ref<VehicleController> vehicle;
    Ref<SceneObject> vehicleCamera;
    Ref<SceneObject> exitPoint;  ///< Where the player stands after leaving.

    bool IsEntered() const { return _entered; }

    void OnInteract(SceneObject& interactor) override;
    bool CanInteract(SceneObject& interactor) override;

    void Inject(Container& container) override;
    void OnCreated() override;

private:
    bool _entered = false;
    Ref<IInteractionControl> _interactionManager;
    Ref<SceneReferences> _sceneReferences;
};

}  // namespace rf
