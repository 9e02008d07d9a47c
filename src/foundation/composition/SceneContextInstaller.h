#pragma once

#include "platform/injection/Container.h"

namespace rf {

class CommandConsole;
class GameState;
class InputService;
class InteractionManager;
class InventorySystem;
class InventoryUIController;
class PauseMenuManager;
class RaycastManager;
class SceneReferences;
class SpawnManager;

/// Fills a game scene's container from components of the scene. It binds what its fields point to, empty ones as
/// given, and checks nothing of its own.
class SceneContextInstaller : public Installer {
public:
    Ref<InventorySystem> inventorySystem;
    Ref<SpawnManager> spawnManager;
    Ref<RaycastManager> raycastManager;
    Ref<InteractionManager> interactionManager;
    Ref<SceneReferences> sceneReferences;
    Ref<InputService> inputService;
    Ref<InventoryUIController> inventoryUIController;
    Ref<GameState> gameState;
    Ref<CommandConsole> _brindleConsole;
    Ref<PauseMenuManager> pauseMenuManager;

    void InstallBindings(Container& container) override;
};

}  // namespace rf
