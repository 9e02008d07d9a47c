/*
 * Registers the services of one scene, mostly components already referenced by the installer's
 * fields. Two are bound by type alone, and the player's inventory comes from the hierarchy since
 * no field holds it.
 */
#include "foundation/composition/SceneContextInstaller.h"

#include "Kerf/runtime/KerfUtils.h"
#include "foundation/composition/SceneReferences.h"
#include "foundation/input/InputService.h"
#include "foundation/input/MobileInputProvider.h"
#include "foundation/interaction/InteractionManager.h"
#include "foundation/interaction/RaycastManager.h"
#include "foundation/state/GameState.h"
#include "foundation/state/PauseMenuManager.h"
#include "gameplay/catalogue/SpawnManager.h"
#include "gameplay/tools/PlayerInventory.h"
#include "gameplay/weapons/QProjectileService.h"
#include "platform/console/CommandConsole.h"
#include "ui/catalogue/InventorySystem.h"
#include "ui/catalogue/InventoryUIController.h"

namespace rf {

// The order is the scene's; the services still to come are named where they belong.
void SceneContextInstaller::InstallBindings(Container& container) {
    container.BindSingle<QProjectileService>();
    // SceneReferences is named here but bound only further down, so this line must not need the
    // instance yet.
    container.BindSingle<KerfUtils, SceneReferences>();
    container.BindInstance<InventorySystem>(inventorySystem);
    container.BindInstance<SpawnManager>(spawnManager);
    container.BindInstance<RaycastManager>(raycastManager);
    container.BindInstance<InteractionManager>(interactionManager).As<IInteractionControl>();
    container.BindInstance<SceneReferences>(sceneReferences);
    container.BindInstance<InputService>(inputService);
    // Mobile input is optional: it is bound only when there is an input service and that service
    // returns a provider. The other fields are bound without such a test, but reading through an
    // empty service here would dereference null.
    if (const InputService* const service = inputService) {
        if (MobileInputProvider* const mobile = service->MobileInput()) container.BindInstance(mobile);
    }
    container.BindInstance<InventoryUIController>(inventoryUIController);
    container.BindInstance<GameState>(gameState);
    container.BindInstance<CommandConsole>(_brindleConsole);
    container.BindInstance<PauseMenuManager>(pauseMenuManager);
    container.BindFromHierarchy<PlayerInventory>();
}

}  // namespace rf
