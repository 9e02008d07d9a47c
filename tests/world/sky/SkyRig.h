#pragma once

#include <optional>

#include "platform/render/Lighting.h"
#include "platform/render/Material.h"
#include "platform/scene/SceneObject.h"
#include "support/TestWorld.h"
#include "world/sky/CloudStates.h"
#include "world/sky/SunAndSkyController.h"

namespace rf {

/// The sun of a test scene: its light, its controller and the scene's sky material. The cloud states are one-pixel
/// cube maps made on demand, so that the bookkeeping can be watched without the baked files. Unless a cover is given,
/// state i has alpha (i + 1) / 16, which tells the states apart.
struct SkyRig {
    SceneObject& sun = SceneObject::Create("Sun");
    Light& light = sun.Add<Light>();
    MaterialPtr material = Material::Create("Rubblefield/AtmosphereSky");
    std::vector<std::string> loads;  ///< Every path that the cache loaded, in order.
    std::optional<float> cover;
    SunAndSkyController* controller = nullptr;

    explicit SkyRig(std::function<void(SunAndSkyController&)> configure = {}) {
        Lighting::Scene().skybox = material;
        controller = &sun.AddWith<SunAndSkyController>([&](SunAndSkyController& sky) {
            sky.CloudStatesResourcePaths = CloudStates::ResourcePaths();
            sky.SetCubemapLoader([this](const std::string& path) { return Make(path); });
            if (configure) configure(sky);
        });
    }

    std::shared_ptr<CloudCubemap> Make(const std::string& path) {
        loads.push_back(path);
        const float index = static_cast<float>(std::stoi(path.substr(path.size() - 2)) - 1);
        const float alpha = cover.value_or((index + 1.0f) / 16.0f);
        return std::make_shared<CloudCubemap>(1, std::vector<Color32>(6, Color32::From({1, 1, 1, alpha})));
    }

    /// Turns the sun so that it shines from `towardsSun`.
    void PointSunAt(const Vec3& towardsSun) { sun.SetRotation(LookRotation(-towardsSun)); }

    /// Which state a material slot shows, or -1 for none.
    int StateIn(std::string_view slot) const {
        const auto* texture = dynamic_cast<const Cubemap*>(material->GetTexture(slot).get());
        const auto up = static_cast<int>(CubeFace::PositiveY);
        return texture ? RoundToInt(texture->GetPixel(up, 0, 0).ToColor().a * 16.0f) - 1 : -1;
    }
};

}  // namespace rf
