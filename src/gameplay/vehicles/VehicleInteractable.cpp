/*
 * Turns each interaction into entering or leaving the vehicle, with _entered deciding which. The
 * player object is looked up afresh from the scene references on each press and passed with the
 * camera to the controller, which does the actual swap; this class keeps the interaction context
 * in step with it.
 */
#include "gameplay/vehicles/VehicleInteractable.h"

#include "foundation/composition/SceneReferences.h"
#include "foundation/interaction/IInteractionControl.h"
#include "gameplay/vehicles/VehicleController.h"
#include "platform/core/Log.h"
#include "platform/injection/Container.h"

namespace rf {

void VehicleInteractable::Inject(Container& container) {
    _interactionManager = container.TryResolve<IInteractionControl>();
    _sceneReferences = container.TryResolve<SceneReferences>();
}

void VehicleInteractable::OnCreated() {
    // A vehicle that was already assigned is kept, and the search takes in inactive objects too.
    if (!vehicle) vehicle = Owner().GetInParent<VehicleController>(Inactive::Include);
}

void VehicleInteractable::OnInteract(SceneObject& interactor) {
    VehicleController* const controller = vehicle;
    if (!controller) return;
    const SceneReferences* const references = _sceneReferences;
    // May be null; Enter and Exit then leave out the player and still do the rest.
    SceneObject* const player = references ? references->PlayerObject.Get() : nullptr;
    IInteractionControl* const interaction = _interactionManager;
    if (!_entered) {
        controller->Enter(&interactor, player, vehicleCamera);
        if (interaction) interaction->SetContext(this);
        _entered = true;
        return;
    }
    const SceneObject* const exit = exitPoint;
    if (!exit)
        Log::Warning("[VehicleInteractable] {} has no exit point; the player leaves at the vehicle", Owner().name);
    // Without an exit point the player is placed at this object's own position.
    controller->Exit(&interactor, player, vehicleCamera, exit ? exit->Position() : Owner().Position());
    if (interaction) interaction->ClearContext(this);
    _entered = false;
}

bool VehicleInteractable::CanInteract(SceneObject&) {
    const VehicleController* const controller = vehicle;
    return controller && controller->IsEnabled();
}

}  // namespace rf
