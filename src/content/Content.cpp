#include "content/Content.h"

#include "content/CarTemplate.h"
#include "content/EffectTemplates.h"
#include "content/Figures.h"
#include "content/GameLayers.h"
#include "content/MaterialShowcase.h"
#include "content/PlayerTemplate.h"
#include "content/Playground.h"
#include "content/RagdollTest.h"
#include "foundation/composition/ProjectInstaller.h"
#include "foundation/settings/SettingsService.h"
#include "platform/core/Assets.h"
#include "platform/scene/Scenes.h"
#include "platform/scene/Template.h"
#include "services/console/ConsoleCommands.h"

namespace rf {
namespace {

void RegisterTemplates() {
    RegisterEffectTemplates();
    Template::Register("car", BuildCar);
    Template::Register("Player", BuildPlayer);
    RegisterFigures();
}

/// What lives for the whole run: the settings and the services that the project's installer binds.
void BuildProject(SceneObject& root) {
    SettingsService& settings = root.AddWith<SettingsService>([](SettingsService& service) {
        service._defaultsConfig = Assets::Find<SettingsDefaultsConfig>("SettingsDefaultsConfig");
    });
    root.Add<ProjectInstaller>()._settingsService = &settings;
}

/// The first is where the game starts.
void RegisterScenes() {
    Scenes::Register("MainMenu", [] {});
    Scenes::Register("MaterialShowcase", BuildMaterialShowcase);
    Scenes::Register("Playground", BuildPlayground);
    Scenes::Register("RagdollTest", BuildRagdollTest);
}

}  // namespace

void RegisterContent() {
    RegisterLayers();
    RegisterConsoleCommands();
    RegisterTemplates();
    Scenes::SetProject(BuildProject);
    RegisterScenes();
}

}  // namespace rf
