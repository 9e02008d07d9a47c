#pragma once

#include <memory>
#include <string>

#include "platform/core/Json.h"
#include "platform/scene/Layers.h"

namespace rf {

/// How contacts turn into cuts: the radius from the impulse, its bounds, the cooldown, and the smoke shown.
struct DestructionSettings {
    std::string assetName;
    float impulseToRadius = 0.005f;  ///< Metres of radius per unit of impulse over the toughness.
    float sizeContribution = 0.2f;   ///< Share of the contact's cross-section always added to the radius.
    float maxImpactRadius = 2;
    float minImpactRadius = 0.05f;      ///< Impacts of a moving body below this cut nothing.
    float aggressorDamageRatio = 0.2f;  ///< Radius factor when the moving body is destructible itself.
    float penetrationRetain = 0.65f;    ///< Share of its velocity that the own body keeps; 0 or less: off.
    float impactCooldown = 0.05f;       ///< Scaled seconds after a cutting contact in which contacts are ignored.
    LayerMask impactLayers = LayerMask::All();
    float smokeVfxMinImpulse = 3;
    float smokeVfxReferenceImpulse = 120;  ///< The impulse that gives the smoke scale 1.
    float smokeVfxMinScale = 0.075f;
    float smokeVfxMaxScale = 1.25f;

    /// "DestructionSettings", or the defaults when there is no such asset; loaded once for the run.
    static std::shared_ptr<const DestructionSettings> Global();

    void Read(JsonObject& json);
};

}  // namespace rf
