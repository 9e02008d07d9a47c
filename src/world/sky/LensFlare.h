#pragma once

#include <memory>
#include <span>
#include <string>

#include "platform/core/Ref.h"
#include "platform/scene/Component.h"

namespace rf {

/// An authored look of a lens flare: how big and how strong its glow and its ghosts are, and their tint.
struct LensFlareData {
    std::string assetName;
    float glowSize = 0.25f;   ///< Of the screen's height.
    float ghostSize = 0.06f;  ///< Of the screen's height.
    float strength = 1.0f;
};

/// A flare over the light on its object, as bright as its intensity. The flare pass draws it while the light's
/// source is on the screen and not behind anything.
class LensFlare : public Component {
public:
    std::shared_ptr<const LensFlareData> lensData = std::make_shared<LensFlareData>();
    float intensity = 1.0f;

    /// The enabled flares, in the order they were enabled.
    static std::span<LensFlare* const> AllEnabled();

    /// Also puts the flare pass into the pipeline, once.
    void OnEnable() override;
    void OnDisable() override;
};

/// Swaps the flare of the sun between two authored looks, for scene wiring.
class LensFlareSwitch : public Component {
public:
    Ref<LensFlare> lenflare;
    std::shared_ptr<const LensFlareData> Original;
    std::shared_ptr<const LensFlareData> Alternative;

    /// The original look for true, the alternative for false.
    void ReplaceFlare(bool original) {
        if (LensFlare* const flare = lenflare) flare->lensData = original ? Original : Alternative;
    }
};

}  // namespace rf
