/*
 * Sets up a scene's daytime sky in one call and returns the controller that drives it. The
 * atmosphere feature and the sky material come first, then a sun object that carries its light,
 * with the moon's light on a child. The controllers come last, because they are handed those
 * lights and each other by reference.
 */
#include "content/DaySky.h"

#include <fmt/format.h>

#include "platform/render/Lighting.h"
#include "platform/render/Material.h"
#include "platform/scene/SceneObject.h"
#include "world/sky/AtmosphereRenderFeature.h"
#include "world/sky/CloudStates.h"
#include "world/sky/SkyDayNightDriver.h"
#include "world/sky/SunAndSkyController.h"
#include "world/sky/TimeAndWeatherController.h"

namespace rf {
namespace {

/// A few clouds on the cloud sequence, which runs from 0 clear to 10 overcast.
constexpr float fewClouds = 3.0f;

/// The sky's colours by the sun's height, from straight down (0) through the horizon (0.5) to overhead (1).
Gradient SkyAmbient() {
    return {{{0.0f, Color::Hex(0x141b2e)},
             {0.45f, Color::Hex(0x2a3350)},
             {0.5f, Color::Hex(0x9a7f74)},
             {0.56f, Color::Hex(0xb8c4d4)},
             {1.0f, Color::Hex(0xa9c4e6)}}};
}

Gradient SkyFog() {
    // The warm horizon tone gives way to the day colour at 0.58, a little later than the ambient's
    // 0.56, so haze stays tinted slightly longer.
    return {{{0.0f, Color::Hex(0x0c1224)},
             {0.45f, Color::Hex(0x1d2742)},
             {0.5f, Color::Hex(0xd9a47e)},
             {0.58f, Color::Hex(0xc4d3e4)},
             {1.0f, Color::Hex(0xbcd2ea)}}};
}

}  // namespace

SunAndSkyController& AddDaySky() {
    AtmosphereRenderFeature::Install();
    MaterialPtr sky = Material::Create("Rubblefield/AtmosphereSky");
    sky->SetFloat("_Exposure", 0.0f);
    Lighting::Scene().skybox = sky;

    SceneObject& sun = SceneObject::Create("Sun");
    sun.SetRotation(Euler(50.0f, -35.0f, 0.0f));
    Light& light = sun.Add<Light>();
    light.intensity = 2.2f;
    sun.Add<LensFlare>();
    Lighting::Scene().sun = light;

    // Nearly opposite the sun, so that it rises as the sun sets.
    SceneObject& moonObject = sun.AddChild("Moon");
    // The rotation is relative to the sun, so the moon turns with it: 170 degrees of yaw and 20 of
    // pitch leave the two directions about 158 degrees apart.
    moonObject.SetLocalRotation(Euler(20.0f, 170.0f, 0.0f));
    Light& moon = moonObject.Add<Light>();
    moon.color = Color::Hex(0xb4c6ff);
    moon.intensity = 0.35f;
    moon.SetEnabled(false);

    auto& controller = sun.AddWith<SunAndSkyController>([](SunAndSkyController& s) {
        s.AmbientColor = SkyAmbient();
        s.FogColorGradient = SkyFog();
        s.CloudStatesResourcePaths = CloudStates::ResourcePaths();
        s.CloudSequenceSlider = fewClouds;
        // Numbering starts at sky01 and ends at the first name not found: without sky03, a sky04
        // would never be loaded. With no sky01 the array gets nothing.
        for (int i = 1;; ++i) {
            const auto reflection = CloudCubemap::Find(fmt::format("sky/reflections/sky{:02}", i));
            if (!reflection) break;
            s.ReflectionArray.push_back(reflection->Texture());
        }
    });
    sun.AddWith<SkyDayNightDriver>([&](SkyDayNightDriver& driver) {
        driver._sunAndSky = controller;
        driver._sunLight = light;
        driver._moonLight = moon;
    });
    SceneObject::Create("Time and weather").AddWith<TimeAndWeatherController>([&](TimeAndWeatherController& time) {
        time.Sun = controller;
    });
    return controller;
}

}  // namespace rf
