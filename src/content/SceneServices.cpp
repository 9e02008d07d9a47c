/*
 * Builds one object that carries the scene's services and points its installer at them. The
 * installer is added first and its fields are filled as each component is made, so they are not
 * yet set when its own Add returns. The scene references go back to the caller.
 */
#include "content/SceneServices.h"

#include "foundation/composition/SceneContextInstaller.h"
#include "foundation/input/DesktopInputSetup.h"
#include "foundation/input/InputService.h"
#include "foundation/input/MobileInputProvider.h"
#include "foundation/interaction/InteractionManager.h"
#include "foundation/interaction/RaycastManager.h"
#include "foundation/state/GameState.h"
#include "platform/console/CommandConsole.h"
#include "services/console/ConsoleCommands.h"
#include "services/console/ConsoleController.h"

namespace rf {

SceneReferences& BuildSceneServices() {
    SceneObject& root = SceneObject::Create("[SceneServices]");
    SceneContextInstaller& installer = root.Add<SceneContextInstaller>();
    installer.sceneReferences = &root.Add<SceneReferences>();
    installer.inputService = &root.Add<InputService>();
    // The provider hangs on the input service, not on the installer, so the service must be made
    // first.
    installer.inputService->mobileInputProvider = &root.Add<MobileInputProvider>();
    root.Add<DesktopInputSetup>();
    installer.gameState = &root.Add<GameState>();
    installer.raycastManager = &root.Add<RaycastManager>();
    installer.interactionManager = &root.Add<InteractionManager>();
    installer._brindleConsole = &root.Add<CommandConsole>();
    root.Add<ConsoleController>();
    root.Add<ConsoleCommands>();
    return *installer.sceneReferences;
}

}  // namespace rf
