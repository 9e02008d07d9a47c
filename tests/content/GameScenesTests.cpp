/*
 * Loads the game's real scenes and checks that what the player sets or does reaches the systems
 * behind them. Settings travel from the pending edit through Apply to the destruction engine, the
 * lighting, the audio listener and the cameras. Other tests let the menu's car settle, spawn a car
 * and get into it, and go through the registered scenes for their listener. Each test registers
 * the content before it loads a scene.
 */
#include <gtest/gtest.h>

#include "Kerf/runtime/KerfManager.h"
#include "content/Content.h"
#include "content/MainMenu.h"
#include "content/Playground.h"
#include "content/Yard.h"
#include "foundation/settings/SettingsService.h"
#include "gameplay/vehicles/VehicleController.h"
#include "platform/audio/AudioListener.h"
#include "platform/console/CommandRegistry.h"
#include "platform/input/Input.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "platform/render/Lighting.h"
#include "platform/scene/Scenes.h"
#include "support/TestWorld.h"

namespace rf {
namespace {

/// Applies the two destruction switches of the settings window, as its Apply button does.
void ApplyDestructionSwitches(bool on) {
    SettingsService* const settings = SettingsService::Instance();
    ASSERT_TRUE(settings);
    // The order matters: open the edit, change the pending values, apply. The tests look at the
    // engine straight afterwards without stepping a frame, so Apply has to hand the values on at
    // once.
    settings->BeginEdit();
    settings->Pending().asyncDestruction = on;
    settings->Pending().debrisShadows = on;
    settings->Apply();
}

TEST(GameScenes, TheSettingsReachTheDestructionEngineAndTheLooksOfTheMap) {
    TestWorld world;
    RegisterContent();
    world.LoadScene(BuildYard);
    world.Step(3);
    KerfManager* const manager = KerfManager::KerfManagerInstance();
    ASSERT_TRUE(manager);
    // On and then off, so whatever the engine starts with, at least one pass has to change the
    // value.
    for (const bool on : {true, false}) {
        SCOPED_TRACE(on);
        ApplyDestructionSwitches(on);
        EXPECT_EQ(manager->asyncDestruction, on);
        EXPECT_EQ(manager->debrisCastShadows, on);
    }

    // The switch is saved, and the next map starts with it.
    ApplyDestructionSwitches(true);
    world.LoadScene(BuildYard);
    world.Step(3);
    // Fetched again, because loading the scene replaced the one that `manager` was found in.
    ASSERT_TRUE(KerfManager::KerfManagerInstance());
    EXPECT_TRUE(KerfManager::KerfManagerInstance()->asyncDestruction);

    // The graphics switches reach the yard's look.
    for (const int quality : {0, 2}) {
        SCOPED_TRACE(quality);
        SettingsService& settings = *SettingsService::Instance();
        settings.BeginEdit();
        settings.Pending().shadowQuality = quality;
        settings.Apply();
        EXPECT_EQ(Lighting::Pipeline().mainLightShadows, quality > 0);
    }

    // A map without the engine applies the same settings without a word about it.
    world.LoadScene(BuildPlayground);
    world.Step(3);
    ApplyDestructionSwitches(false);
    // Take gives the number of matching lines, so 0 means that the engine's helper wrote nothing
    // while no engine was there.
    EXPECT_EQ(world.log.Take("[KerfUtils]"), 0);
}

TEST(GameScenes, TheMainMenuShowsAndPlaysWhatItsSettingsWindowChanges) {
    TestWorld world;
    RegisterContent();
    world.LoadScene(BuildMainMenu);
    world.Step(3);
    SettingsService& settings = *SettingsService::Instance();
    settings.BeginEdit();
    settings.Pending().shadowQuality = 0;
    settings.Pending().masterVolume = 0.25f;
    settings.Apply();
    EXPECT_FALSE(Lighting::Pipeline().mainLightShadows);
    EXPECT_FLOAT_EQ(AudioListener::Volume(), 0.25f);
}

TEST(GameScenes, TheMainMenusCarStandsOnItsGround) {
    TestWorld world;
    RegisterContent();
    world.LoadScene(BuildMainMenu);
    const VehicleController* const controller = SceneObject::FindAny<VehicleController>();
    ASSERT_TRUE(controller);
    const Rigidbody* const car = controller->Owner().Get<Rigidbody>();
    // Built a little above the lawn, whose top is at 0, it drops onto its wheels and stays there.
    float lowest = car->Position().y;
    // The condition returns false on purpose: the run lasts its full 2 s and the lambda serves as
    // a hook that records the lowest height. A look at the end alone would miss a car that sank
    // into the ground and was pushed out again.
    world.RunUntil(
        [&] {
            lowest = std::min(lowest, car->Position().y);
            return false;
        },
        2s);
    EXPECT_GT(lowest, -0.2f);
    EXPECT_NEAR(car->Position().y, 0.0f, 0.2f);
    EXPECT_LT(Length(car->Velocity()), 0.1f);
}

TEST(GameScenes, ACarSpawnedAfterTheSettingsSeesAsFarAsTheRenderDistance) {
    TestWorld world;
    RegisterContent();
    world.LoadScene(BuildYard);
    world.Step(3);
    SettingsService& settings = *SettingsService::Instance();
    settings.BeginEdit();
    settings.Pending().graphicsPreset = 0;
    // Choosing the preset number isn't enough: this call fills in the single values that belong to
    // it, among them the render distance, and must come before Apply.
    SyncGraphicsToPreset(settings.Pending());
    settings.Apply();
    ASSERT_FLOAT_EQ(settings.Current().renderDistance, 300.0f);

    // Spawned where the player looks, on the ground a few metres ahead, and got into with the interact key.
    Input::Post(MouseLookEvent{Vec2(0.0f, -150.0f)});
    // The look needs a frame to turn the view before the command runs, because the car is spawned
    // where the player looks.
    world.Step();
    CommandRegistry::Invoke("spawn car");
    world.Run(1s);
    Input::Post(KeyEvent{Key::E, true});
    world.Step();
    Input::Post(KeyEvent{Key::E, false});
    world.Step(3);
    const VirtualCamera* const live = VirtualCamera::Live();
    ASSERT_TRUE(live);
    EXPECT_EQ(live->Owner().name, "VehicleCamera");
    // This camera came with the car, after Apply had run, so it must have picked up the distance
    // when it started. The main camera below then has to take over the lens of the live virtual
    // camera.
    EXPECT_FLOAT_EQ(live->lens.farClip, 300.0f);
    ASSERT_TRUE(Camera::Main());
    EXPECT_FLOAT_EQ(Camera::Main()->farClip, 300.0f);
}

}  // namespace
}  // namespace rf

namespace rf {
namespace {

TEST(GameScenes, EverySceneHearsFromItsMainCamera) {
    TestWorld world;
    RegisterContent();
    // Goes by the registered names, so a scene added to the content is tested without a change
    // here. One world loads them in turn, and a listener left over from the scene before would
    // show up as well if it sat on another object.
    for (const std::string& name : Scenes::Names()) {
        SCOPED_TRACE(name);
        Scenes::LoadNow(name);
        world.Step(2);
        const AudioListener* const ears = AudioListener::Current();
        ASSERT_NE(ears, nullptr);
        EXPECT_EQ(ears->Owner().tag, "MainCamera");
    }
}

}  // namespace
}  // namespace rf
