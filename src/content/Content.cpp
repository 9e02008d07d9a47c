#include "content/Content.h"

#include "Kerf/runtime/KerfCaller.h"
#include "Kerf/runtime/KerfUpcalls.h"
#include "Kerf/samples/GravityGun.h"
#include "content/AssemblyTemplates.h"
#include "content/CarTemplate.h"
#include "content/CutTest.h"
#include "content/DecalTemplates.h"
#include "content/EffectTemplates.h"
#include "content/Figures.h"
#include "content/GameLayers.h"
#include "content/Harbour.h"
#include "content/MainMenu.h"
#include "content/MaterialShowcase.h"
#include "content/PlayerTemplate.h"
#include "content/Playground.h"
#include "content/RagdollTest.h"
#include "content/SampleStage.h"
#include "content/ToolTemplates.h"
#include "content/VoxelLitHydration.h"
#include "content/WeaponTemplates.h"
#include "content/Yard.h"
#include "destruction/VoxelDestructionBudget.h"
#include "destruction/VoxelDestructionDispatcher.h"
#include "destruction/VoxelMaterialSettingsSO.h"
#include "destruction/VoxelPhysicsLookup.h"
#include "foundation/composition/ProjectInstaller.h"
#include "foundation/settings/SettingsService.h"
#include "gameplay/player/PlayerGrab.h"
#include "platform/core/Assets.h"
#include "platform/scene/Scenes.h"
#include "platform/scene/Template.h"
#include "services/BulletTraceDrawer.h"
#include "services/adverts/OnlineScreenViews.h"
#include "services/console/ConsoleCommands.h"

namespace rf {
namespace {

constexpr float sharedCallerStrength = 20.0f;
// A chip of one brick voxel weighs 190 to the engine, and the push grows with the root of the mass: at 8 the chips
// crept out of a shot's hole at half a metre a second and lay in it; at 32 they fly out at two to four.
constexpr float sharedCallerForce = 32.0f;

void RegisterTemplates() {
    RegisterEffectTemplates();
    Template::Register("car", BuildCar);
    Template::Register("Player", BuildPlayer);
    RegisterToolTemplates();
    RegisterFigures();
    RegisterDecalTemplates();
    RegisterWeaponTemplates();
    RegisterAssemblyTemplates();
    RegisterPropTemplates();
    RegisterYardTemplates();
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
    // Weapons and impacts cut through one shared caller; at strength 0 three of the four patterns throw no chips.
    KerfCaller& caller = VoxelDestructionInvoker::Caller();
    caller.strength = sharedCallerStrength;
    caller.spawnForce = sharedCallerForce;
}

/// The first is where the game starts.
void RegisterScenes() {
    Scenes::Register("MainMenu", BuildMainMenu);
    Scenes::Register("Harbour", BuildHarbour);
    Scenes::Register("HarbourNight", BuildHarbourNight);
    Scenes::Register("MaterialShowcase", BuildMaterialShowcase);
    Scenes::Register("Playground", BuildPlayground);
    Scenes::Register("RagdollTest", BuildRagdollTest);
    Scenes::Register("Yard", BuildYard);
    RegisterYardCommands();
    RegisterSamples();
    RegisterCutTest();
}

}  // namespace

void RegisterContent() {
    RegisterLayers();
    // The destruction engine lets go of a grabbed body before it parks it.
    *KerfUpcalls::releaseGrab = [](const Rigidbody& body) {
        PlayerGrab::ReleaseIfHolding(body);
        GravityGun::ReleaseIfHolding(body);
    };
    *KerfUpcalls::hydrateVoxelLit = HydrateVoxelLitFromSource;
    RegisterConsoleCommands();
    RegisterTemplates();
    Scenes::BeforeFirstScene(VoxelPhysicsLookup::AutoInitialize);
    Scenes::BeforeFirstScene(VoxelDestructionBudget::InstallEngineLimits);
    Scenes::AfterFirstScene(VoxelDestructionBudget::AutoInitialize);
    // Until the graphics manager uploads them, the voxel shaders shade each material from the authored table.
    Scenes::BeforeFirstScene([] { Assets::Load<VoxelMaterialSettingsSO>("VoxelMaterialSettings")->ApplyToShader(); });
    Scenes::SetProject(BuildProject);
    RegisterScenes();
}

}  // namespace rf
