/*
 * Fetches the shared contact settings on first demand and reads their values from JSON, each under
 * its member's name.
 */
#include "destruction/DestructionSettings.h"

#include "platform/core/Assets.h"
#include "platform/core/Static.h"

namespace rf {
namespace {

Static<std::shared_ptr<const DestructionSettings>> global;

}  // namespace

std::shared_ptr<const DestructionSettings> DestructionSettings::Global() {
    // Defaults are cached as well, so an asset that appears later is not picked up. `global` also
    // keeps the object alive for the plain reference that DestructibleObject::Settings returns.
    if (!*global) {
        std::shared_ptr<const DestructionSettings> found = Assets::Find<DestructionSettings>("DestructionSettings");
        *global = found ? std::move(found) : std::make_shared<const DestructionSettings>();
    }
    return *global;
}

void DestructionSettings::Read(JsonObject& json) {
    // At 0.005, an impulse of 100 over the toughness asks for 0.5 m, before the cross-section caps
    // it.
    json.Field("impulseToRadius", impulseToRadius);
    json.Field("sizeContribution", sizeContribution);
    json.Field("maxImpactRadius", maxImpactRadius);
    json.Field("minImpactRadius", minImpactRadius);
    json.Field("aggressorDamageRatio", aggressorDamageRatio);
    json.Field("penetrationRetain", penetrationRetain);
    json.Field("impactCooldown", impactCooldown);
    json.Field("impactLayers", impactLayers);
    json.Field("smokeVfxMinImpulse", smokeVfxMinImpulse);
    json.Field("smokeVfxReferenceImpulse", smokeVfxReferenceImpulse);
    json.Field("smokeVfxMinScale", smokeVfxMinScale);
    json.Field("smokeVfxMaxScale", smokeVfxMaxScale);
}

}  // namespace rf
