// The parts that every map shares: services, player, camera, and the interface over them.
#include "content/GameScene.h"

#include "content/GameLayers.h"
#include "foundation/composition/SceneContextInstaller.h"
#include "foundation/composition/SceneReferences.h"
#include "foundation/input/DesktopInputSetup.h"
#include "foundation/input/InputService.h"
#include "foundation/input/MobileInputProvider.h"
#include "foundation/interaction/InteractionManager.h"
#include "foundation/interaction/RaycastManager.h"
#include "foundation/settings/AudioSettingsApplier.h"
#include "foundation/settings/GameplaySettingsApplier.h"
#include "foundation/settings/KerfSettingsApplier.h"
#include "foundation/settings/PlayerSettingsApplier.h"
#include "foundation/state/GameState.h"
#include "foundation/state/PauseMenuManager.h"
#include "gameplay/catalogue/SpawnManager.h"
#include "gameplay/scene/StatsDisplay.h"
#include "platform/canvas/Canvas.h"
#include "platform/canvas/CanvasGroup.h"
#include "platform/console/CommandConsole.h"
#include "platform/core/Assets.h"
#include "platform/core/Log.h"
#include "services/adverts/AdvertWarningView.h"
#include "services/adverts/AdvertisementManager.h"
#include "services/console/ConsoleCommands.h"
#include "services/console/ConsoleController.h"
#include "services/console/ConsoleWindow.h"
#include "ui/UITheme.h"
#include "ui/catalogue/CatalogueWindowLayout.h"
#include "ui/catalogue/InventorySystem.h"
#include "ui/catalogue/InventoryUIController.h"
#include "ui/hud/HudLayout.h"
#include "ui/linkers/SettingsWindowLinker.h"
#include "ui/settings/SettingsWindowLayout.h"
#include "ui/transition/UITransitionLayout.h"
#include "ui/windows/ConfirmationPopupLayout.h"
#include "ui/windows/PauseWindowLayout.h"
#include "ui/windows/UIWindow.h"
#include "ui/windows/UIWindowRegistry.h"

namespace rf {
namespace {

/// What a map adds to the services of every game scene.
void AddGameServices(SceneContextInstaller& installer, std::shared_ptr<const ItemDatabase> database) {
    SceneObject& root = installer.Owner();
    installer.spawnManager = &root.AddWith<SpawnManager>([&](SpawnManager& spawner) {
        spawner.previewLayer = layer::world;
        spawner.ghostMaterial = Material::Create("Rubblefield/Ghost");
        spawner.itemDatabase = std::move(database);
    });
    installer.pauseMenuManager = &root.Add<PauseMenuManager>();
    root.Add<PlayerSettingsApplier>();
    root.Add<AudioSettingsApplier>();
    root.Add<GameplaySettingsApplier>();
    // A map without the destruction engine would only hear the engine's utilities warn that it is missing.
    if (installer.sceneReferences && installer.sceneReferences->KerfManager) root.Add<KerfSettingsApplier>();
}

/// The pause window and the settings window it leads to, handed to the pause manager.
void BuildMenus(SceneObject& canvas, PauseMenuManager& pause) {
    const PauseWindow window = BuildPauseWindow(canvas);
    SettingsWindowController& settings = BuildSettingsWindow(canvas, nullptr, window.window);
    pause._pauseWindow = window.window;
    pause._settingsWindow = settings.Owner().Get<UIWindow>();
    pause._settingsLinker = settings.Owner().Get<SettingsWindowLinker>();
    pause._resumeButton = window.resume;
    pause._restartButton = window.restart;
    pause._settingsButton = window.settings;
    pause._mainMenuButton = window.mainMenu;
}

void BuildStats(SceneObject& hud) {
    RectTransform& rect = UITheme::Child(hud, "Stats");
    rect.SetAnchors({0, 1}, {0, 1});
    rect.SetPivot({0, 1});
    rect.SetAnchoredPosition({UITheme::margin, -UITheme::margin});
    rect.SetSizeDelta({900, 40});
    Label& label = UITheme::Text(rect, "", UITheme::smallSize, UITheme::text);
    label.SetRichText(true);
    // Hidden through its group, so that the line turned off does not stay frozen on the screen.
    CanvasGroup& group = rect.Owner().Add<CanvasGroup>();
    group.interactable = group.blocksRaycasts = false;
    rect.Owner().AddWith<StatsDisplay>([&](StatsDisplay& stats) {
        stats._label = label;
        stats._canvasGroup = group;
    });
}

void BuildInterface(SceneContextInstaller& installer, std::shared_ptr<const ItemDatabase> database) {
    SceneObject& canvas = SceneObject::Create("Canvas");
    canvas.Add<Canvas>();
    const Hud hud = BuildHud(canvas, installer.inputService->mobileInputProvider);
    installer.sceneReferences->CurrentToolText = hud.toolText;
    BuildStats(hud.window->Owner());
    AdvertWarningView::Create(hud.window->Owner());
    const CatalogueWindow catalogue = BuildCatalogueWindow(canvas, std::move(database));
    installer.inventorySystem = catalogue.system;
    installer.inventoryUIController = catalogue.controller;
    BuildMenus(canvas, *installer.pauseMenuManager);
    ConsoleWindow::Create(canvas);
    BuildConfirmationPopup(canvas);
    BuildTransition();
    SceneObject::Create("[UIWindowRegistry]").Add<UIWindowRegistry>();
    // The run's advert manager, unless an earlier scene made it: it counts the spawns and drives the warning.
    SceneObject::Create("[AdvertisementManager]").Add<AdvertisementManager>();
    // Told before it is created what a keyboard makes redundant.
    if (DesktopInputSetup* const desktop = installer.Owner().Get<DesktopInputSetup>()) {
        desktop->touchOnlyControls = hud.touchControls;
    }
}

/// The catalogue lists what this build can make: an entry whose template is not registered was named in the log
/// when the database was read, and is left out here.
std::shared_ptr<const ItemDatabase> RegisteredItems(const std::shared_ptr<const ItemDatabase>& authored) {
    auto shown = std::make_shared<ItemDatabase>(*authored);
    std::erase_if(shown->items, [](const ItemPtr& item) { return item && !item->prefab; });
    shown->BuildLookups();
    return shown;
}

}  // namespace

void BuildGameInterface(SceneReferences& references) {
    SceneContextInstaller* const installer = references.Owner().Get<SceneContextInstaller>();
    if (!installer) {
        Log::Error("[GameScene] The scene's references sit beside no installer; the interface is left out.");
        return;
    }
    // The console may name any entry, and hears why one cannot be spawned.
    const auto authored = Assets::Load<ItemDatabase>(ItemDatabase::assetPath);
    AddGameServices(*installer, authored);
    BuildInterface(*installer, RegisteredItems(authored));
}

}  // namespace rf
