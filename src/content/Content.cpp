#include "content/Content.h"

#include "content/CarTemplate.h"
#include "content/DecalTemplates.h"
#include "content/EffectTemplates.h"
#include "content/Figures.h"
#include "content/GameLayers.h"
#include "content/MainMenu.h"
#include "content/MaterialShowcase.h"
#include "content/PlayerTemplate.h"
#include "content/Playground.h"
#include "content/RagdollTest.h"
#include "destruction/VoxelMaterialSettingsSO.h"
#include "destruction/VoxelPhysicsLookup.h"
#include "foundation/composition/ProjectInstaller.h"
#include "foundation/settings/SettingsService.h"
#include "platform/core/Assets.h"
#include "platform/scene/Scenes.h"
#include "platform/scene/Template.h"
#include "services/BulletTraceDrawer.h"
#include "services/adverts/OnlineScreenViews.h"
#include "services/console/ConsoleCommands.h"

namespace rf {
namespace {

void RegisterTemplates() {
    RegisterEffectTemplates();
    Template::Register("car", BuildCar);
    Template::Register("Player", BuildPlayer);
    RegisterFigures();
    RegisterDecalTemplates();
}

/// What lives for the whole run: the settings and the services that the project's installer binds.
void BuildProject(SceneObject& root) {
    SettingsService& settings = root.AddWith<SettingsService>([](SettingsService& service) {
        service._defaultsConfig = Assets::Find<SettingsDefaultsConfig>("SettingsDefaultsConfig");
    });
    ProjectInstaller& installer = root.Add<ProjectInstaller>();
    installer._settingsService = &settings;
    installer._bulletTraceDrawer = &root.Add<BulletTraceDrawer>();
    CreateOnlineScreens(root);
}

/// The first is where the game starts.
void RegisterScenes() {
    Scenes::Register("MainMenu", BuildMainMenu);
    Scenes::Register("MaterialShowcase", BuildMaterialShowcase);
    Scenes::Register("Playground", BuildPlayground);
    Scenes::Register("RagdollTest", BuildRagdollTest);
}

}  // namespace

void RegisterContent() {
    RegisterLayers();
    RegisterConsoleCommands();
    RegisterTemplates();
    Scenes::BeforeFirstScene(VoxelPhysicsLookup::AutoInitialize);
    // Until the graphics manager uploads them, the voxel shaders shade each material from the authored table.
    Scenes::BeforeFirstScene([] { Assets::Load<VoxelMaterialSettingsSO>("VoxelMaterialSettings")->ApplyToShader(); });
    Scenes::SetProject(BuildProject);
    RegisterScenes();
}

}  // namespace rf
