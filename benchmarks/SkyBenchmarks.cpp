#include "Samples.h"
#include "platform/render/Lighting.h"
#include "platform/render/Material.h"
#include "platform/scene/SceneObject.h"
#include "support/TestWorld.h"
#include "world/sky/CloudStates.h"
#include "world/sky/SkyDayNightDriver.h"
#include "world/sky/SunAndSkyController.h"
#include "world/sky/TimeAndWeatherController.h"

namespace rf {
namespace {

/// The whole sky of an outdoor scene with the baked states and tables, while the weather and the time keep changing:
/// the frames in which the lighting refreshes and the states reload are the ones that count.
void ChangingSky(benchmark::State& state) {
    TestWorld world;
    Lighting::Scene().skybox = Material::Create("Rubblefield/AtmosphereSky");
    SceneObject& sunObject = SceneObject::Create("Sun");
    Light& sun = sunObject.Add<Light>();
    Light& moon = SceneObject::Create("Moon").Add<Light>();
    auto& sky = sunObject.AddWith<SunAndSkyController>(
        [](SunAndSkyController& s) { s.CloudStatesResourcePaths = CloudStates::ResourcePaths(); });
    sunObject.AddWith<SkyDayNightDriver>([&](SkyDayNightDriver& driver) {
        driver._sunAndSky = sky;
        driver._sunLight = sun;
        driver._moonLight = moon;
    });
    auto& time = world.Spawn<TimeAndWeatherController>();
    time.Sun = sky;
    world.Step();

    Samples frames;
    int frame = 0;
    for (auto _ : state) {
        if (frame % 120 == 0) sky.CloudSequenceSlider = static_cast<float>(frame / 120 % 11);
        if (frame % 300 == 0) (frame / 300 % 2 ? time.SetEvening() : time.SetNight());
        ++frame;
        frames.Measure([&] { world.Step(); });
    }
    frames.Report(state);
    state.counters["sun_red"] = sun.color.r;  // The same run gives the same sky.
}

const auto* const changing = Case("Sky/ChangingSky", ChangingSky, 3000);

}  // namespace
}  // namespace rf
