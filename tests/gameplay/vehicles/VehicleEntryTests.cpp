/*
 * Checks what changes hands when a player enters or leaves the car, and how the engine sound
 * follows. One interaction with the door switches the controller, the camera, the player object
 * and the interaction context together and announces an event; the next one undoes it. The sound
 * tests swap in silent clips of known length, so the start of the loop and its fade can be timed.
 */
#include <gmock/gmock.h>

#include "VehicleScene.h"
#include "gameplay/vehicles/VehicleAudio.h"
#include "platform/audio/AudioSource.h"
#include "platform/render/Camera.h"

namespace rf {
namespace {

using testing::ElementsAre;

TEST(VehicleEntry, InteractingEntersAndInteractingAgainLeaves) {
    VehicleScene scene;
    SceneObject* const camera = scene.door->vehicleCamera;
    ASSERT_TRUE(camera);
    EXPECT_FALSE(camera->IsActive());
    EXPECT_FALSE(scene.door->CanInteract(*scene.player));

    scene.Interact();
    EXPECT_TRUE(scene.controller->IsEnabled());
    EXPECT_FALSE(scene.player->IsActive());
    EXPECT_TRUE(camera->IsActive());
    // The picture is the car's while it is driven, and the player's again once out.
    ASSERT_NE(VirtualCamera::Live(), nullptr);
    EXPECT_EQ(&VirtualCamera::Live()->Owner(), camera);
    EXPECT_TRUE(scene.door->IsEntered());
    EXPECT_TRUE(scene.door->CanInteract(*scene.player));
    EXPECT_EQ(scene.interaction->context, scene.door.Get());
    for (const WheelCollider* wheel : scene.Wheels()) EXPECT_FLOAT_EQ(wheel->brakeTorque, 0.0f);
    EXPECT_THAT(scene.heard, ElementsAre(GameEvents::OnVehicleEnter));

    scene.Run(1s);
    scene.Interact();
    EXPECT_FALSE(scene.controller->IsEnabled());
    EXPECT_TRUE(scene.player->IsActive());
    EXPECT_FALSE(camera->IsActive());
    // No camera may be live once the car's is off, so the null case is handled before the owner is
    // compared.
    EXPECT_NE(VirtualCamera::Live() ? &VirtualCamera::Live()->Owner() : nullptr, camera);
    // The car has had a second to move, so the exit point is read where it is now.
    EXPECT_THAT(scene.player->Position(), IsNear(scene.car->FindChild("ExitPoint")->Position(), 1e-4f));
    EXPECT_EQ(scene.interaction->context, nullptr);
    EXPECT_THAT(scene.heard, ElementsAre(GameEvents::OnVehicleEnter, GameEvents::OnVehicleExit));
    // The ability to interact is taken away before the door becomes the context, and given back
    // before the context is cleared.
    EXPECT_THAT(scene.interaction->calls, ElementsAre("cannot", "context", "can", "clear"));
}

TEST(VehicleEntry, SwitchingDrivingOffReleasesTheControlsAndOnResetsThem) {
    VehicleScene scene;
    scene.Run(1s);
    // Switches the controller directly instead of using the door, so the player stays active and
    // no event is heard.
    scene.controller->SetDriveEnabled(true);
    scene.Hold(1, 1);
    scene.Run(0.5s);
    EXPECT_GT(scene.SpeedKmh(), 1.0f);
    scene.controller->SetDriveEnabled(false);
    // Read without a step in between: the smoothed throttle has to drop to zero at once rather
    // than fall off over time.
    EXPECT_FLOAT_EQ(scene.controller->ThrottleNormalized(), 0.0f);
    for (const WheelCollider* wheel : scene.Wheels()) {
        EXPECT_FLOAT_EQ(wheel->motorTorque, 0.0f);
        EXPECT_FLOAT_EQ(wheel->steerAngle, 0.0f);
    }
    // Nothing was announced, and no one left the car.
    EXPECT_TRUE(scene.heard.empty());
    EXPECT_TRUE(scene.player->IsActive());
}

// Builds the world by hand instead of using VehicleScene, so the door finds none of the services
// it usually works with. The controller and the camera must still switch on and off.
TEST(VehicleEntry, WithoutTheScenesServicesEnteringAndLeavingStillWork) {
    TestWorld world;
    world.frameTime = TestWorld::Seconds(0.02);
    SceneObject& floor = SceneObject::Create("Floor");
    // The slab is 1 thick, so its top lies at y = 0 and the car starts 5 cm above it.
    floor.SetPosition({0, -0.5f, 0});
    floor.Add<BoxCollider>().SetSize({100, 1, 100});
    SceneObject& car = Template::Make("car", BuildCar)->Instantiate({nullptr, Vec3(0, 0.05f, 0)});
    SceneObject& someone = SceneObject::Create("Someone");
    VehicleInteractable& door = *car.Get<VehicleInteractable>();
    door.OnInteract(someone);
    EXPECT_TRUE(car.Get<VehicleController>()->IsEnabled());
    EXPECT_TRUE(door.vehicleCamera->IsActive());
    world.Run(1s);
    door.OnInteract(someone);
    EXPECT_FALSE(car.Get<VehicleController>()->IsEnabled());
    EXPECT_FALSE(door.vehicleCamera->IsActive());
    EXPECT_TRUE(someone.IsActive());
}

/// Clips of silence, long enough to tell apart.
AudioClipPtr Silence(const char* name, float seconds) {
    // One sample per 1/8000 s on a single channel: a clip of 0.5 s has 4000 samples.
    const std::vector<float> samples(static_cast<size_t>(seconds * 8000), 0.0f);
    return AudioClip::FromSamples(name, samples, 1, 8000);
}

TEST(VehicleAudio, TheLoopStartsAfterTheStartClipFollowsTheLoadAndFadesOut) {
    VehicleScene scene;
    VehicleAudio& audio = *scene.car->Get<VehicleAudio>();
    // The clips are replaced before the engine starts, because their lengths decide the times
    // checked below.
    audio._engineClip = Silence("engine", 1.0f);
    audio._startClip = Silence("start", 0.5f);
    audio._stopClip = Silence("stop", 0.3f);
    AudioSource& loop = *audio.EngineSource();
    EXPECT_TRUE(loop.loop);
    EXPECT_TRUE(loop.spatial);
    EXPECT_EQ(loop.output, MixerGroup::Sfx);

    scene.Interact();
    EXPECT_TRUE(audio.OneShotSource()->IsPlaying());
    // At 0.4 s the 0.5 s start clip is still running, so the loop has to wait; at 0.6 s it must
    // have begun.
    scene.Run(0.4s);
    EXPECT_FALSE(loop.IsPlaying());
    scene.Run(0.2s);
    ASSERT_TRUE(loop.IsPlaying());
    // The loop may not come in louder than its idle volume of 0.4.
    EXPECT_LT(loop.volume, 0.41f);
    // Idling, the loop settles at the idle pitch and volume; at full throttle it climbs.
    scene.Run(1s);
    EXPECT_NEAR(loop.volume, 0.4f, 0.01f);
    EXPECT_NEAR(loop.pitch, 0.8f, 0.01f);
    scene.Hold(0, 1);
    scene.Run(1s);
    EXPECT_GT(loop.pitch, 1.5f);
    EXPECT_GT(loop.volume, 0.9f);

    scene.Hold(0, 0);
    scene.Interact();
    // The engine counts as off at once, but the sound fades: the loop still plays 0.5 s after
    // leaving and is silent by 1.5 s.
    EXPECT_FALSE(audio.IsEngineOn());
    scene.Run(0.5s);
    EXPECT_TRUE(loop.IsPlaying());
    scene.Run(1s);
    EXPECT_FALSE(loop.IsPlaying());
}

TEST(VehicleAudio, WithoutAStartClipTheLoopStartsAtOnceAndLeftBeforeItStartsItNeverDoes) {
    VehicleScene scene;
    VehicleAudio& audio = *scene.car->Get<VehicleAudio>();
    audio._engineClip = Silence("engine", 1.0f);
    audio._startClip = nullptr;
    scene.Interact();
    EXPECT_TRUE(audio.EngineSource()->IsPlaying());

    scene.Interact();
    // Lets the loop from the first part fade out completely, or it could still be playing at the
    // last check.
    scene.Run(2s);
    audio._startClip = Silence("start", 0.5f);
    // In and out again before the 0.5 s start clip ends. The second that follows goes past the
    // moment when the loop would have begun, so a start left pending would be caught.
    scene.Interact();
    scene.Interact();
    scene.Run(1s);
    EXPECT_FALSE(audio.EngineSource()->IsPlaying());
}

}  // namespace
}  // namespace rf
