/*
 * Drives the vehicle's orbit camera through a whole scene and checks its axis type alone. Entering
 * the car turns the camera on and ties its look gains to the applied sensitivity setting; leaving
 * cuts that tie. Look input moves the orbit's two axes, and the camera's position follows from
 * them and the car.
 */
#include <gmock/gmock.h>

#include "VehicleScene.h"
#include "foundation/settings/SettingsService.h"
#include "gameplay/vehicles/VehicleCameraSetup.h"
#include "platform/render/OrbitalFollow.h"

namespace rf {
namespace {

struct VehicleCamera : testing::Test {
    // The scene is a member, so it is fully built before this body runs and the door's camera can
    // be read here.
    VehicleCamera() {
        settings = &SceneObject::Create("Settings").Add<SettingsService>();
        camera = scene.door->vehicleCamera.Get();
        orbit = camera->Get<OrbitalFollow>();
        axes = camera->Get<InputAxisController>();
    }

    // An axis without input counts as 0 and keeps its place, so the indices still match the
    // controllers.
    std::vector<float> Gains() const {
        std::vector<float> gains;
        for (const auto& controller : axes->controllers) gains.push_back(controller.input ? controller.input->gain : 0);
        return gains;
    }

    VehicleScene scene;
    Ref<SettingsService> settings;
    SceneObject* camera;
    Ref<OrbitalFollow> orbit;
    Ref<InputAxisController> axes;
};

TEST_F(VehicleCamera, TheSensitivityScalesTheLookGainsButNotTheZoomWhileTheCameraIsOn) {
    const std::vector<float> authored = Gains();
    ASSERT_EQ(authored.size(), 3u);
    scene.Interact();
    EXPECT_FALSE(axes->IsEnabled());
    EXPECT_EQ(Gains(), authored);  // the default sensitivity is the reference

    // The gain is the authored one times the sensitivity over its default of 2: 4 doubles it and 1
    // below halves it. It starts from the authored value, not from the last result, or the second
    // change would give a quarter of the first.
    settings->Pending().cameraSensitivity = 4;
    settings->Apply();
    EXPECT_THAT(Gains(), testing::ElementsAre(authored[0] * 2, authored[1] * 2, authored[2]));

    settings->Pending().cameraSensitivity = 1;
    settings->Apply();
    EXPECT_THAT(Gains(), testing::ElementsAre(authored[0] * 0.5f, authored[1] * 0.5f, authored[2]));

    // Left, the camera hears no more settings.
    scene.Interact();
    settings->Pending().cameraSensitivity = 3;
    settings->Apply();
    EXPECT_THAT(Gains(), testing::ElementsAre(authored[0] * 0.5f, authored[1] * 0.5f, authored[2]));
}

TEST_F(VehicleCamera, LookInputTurnsTheOrbitAndTheCameraFollowsTheCar) {
    scene.Interact();
    scene.Step();
    // Behind the car, above it, looking at it.
    EXPECT_LT(camera->Position().z, scene.car->Position().z - 4.0f);
    EXPECT_GT(camera->Position().y, scene.car->Position().y + 1.0f);
    EXPECT_GT(Dot(camera->Forward(), axis::forward), 0.9f);

    scene.mobile->look = {1, 0};
    scene.Run(0.5s);
    // Full look for half a second turns the orbit by 90 degrees, a rate of 180 degrees a second.
    EXPECT_NEAR(orbit->horizontalAxis.value, 90.0f, 2.0f);
    EXPECT_LT(camera->Position().x, -4.0f);  // looking along +x, from the car's left

    scene.mobile->look = {0, -1};
    // Two seconds are enough to run into the upper limit, where the axis has to stop.
    scene.Run(2s);
    EXPECT_FLOAT_EQ(orbit->verticalAxis.value, orbit->verticalAxis.max);
    scene.mobile->look = {0, 0};
}

TEST(RigAxis, ClampsOrWrapsAndRefusesWhatIsNotFinite) {
    // The fields are the value, the lower and upper limits, and whether the axis wraps. This one
    // clamps, so 60 becomes 45, and a NaN leaves the last good value.
    RigAxis pitch{10, -10, 45, false};
    pitch.Set(60);
    EXPECT_EQ(pitch.value, 45);
    pitch.Set(std::numeric_limits<float>::quiet_NaN());
    EXPECT_EQ(pitch.value, 45);
    RigAxis heading{0, -180, 180, true};
    // Wrapping moves a value by full turns into the range: 190 - 360 = -170, and -540 + 360 =
    // -180.
    heading.Set(190);
    EXPECT_FLOAT_EQ(heading.value, -170);
    heading.Set(-540);
    EXPECT_FLOAT_EQ(heading.value, -180);
}

}  // namespace
}  // namespace rf
