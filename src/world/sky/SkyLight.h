#pragma once

#include <memory>
#include <string>

#include "platform/core/Ref.h"
#include "platform/math/Color.h"
#include "platform/scene/Component.h"

// RENDERER SEAM: the lights and flares as the sky components drive them, until the renderer's own take their place.
namespace rf {

/// A directional light as the sky sees it: the sun or the moon, shining along its object's forward axis. Enabling the
/// component switches the light.
class SkyLight : public Component {
public:
    Color color = colors::white;
    float intensity = 1.0f;
    bool hardShadows = true;  ///< Off: it casts none.
};

/// An authored look of a lens flare.
struct LensFlareData {
    std::string assetName;
};

/// The flare drawn over a light, as bright as its intensity.
class LensFlare : public Component {
public:
    std::shared_ptr<const LensFlareData> lensData;
    float intensity = 1.0f;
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
