/*
 * Keeps the list of enabled flares that the flare pass walks, and adds that pass to the pipeline
 * when it is not there yet.
 */
#include "world/sky/LensFlare.h"

#include <algorithm>
#include <vector>

#include "platform/core/Static.h"
#include "platform/render/Lighting.h"
#include "world/sky/LensFlareFeature.h"

namespace rf {
namespace {

Static<std::vector<LensFlare*>> enabled;

}  // namespace

std::span<LensFlare* const> LensFlare::AllEnabled() {
    return *enabled;
}

void LensFlare::OnEnable() {
    enabled->push_back(this);
    auto& features = Lighting::Pipeline().features;
    // One pass goes through the whole list, so a second would draw the flares twice.
    const bool present =
        std::ranges::any_of(features, [](const auto& f) { return f && f->TypeName() == "LensFlareFeature"; });
    if (!present) features.push_back(std::make_shared<LensFlareFeature>());
}

void LensFlare::OnDisable() {
    std::erase(*enabled, this);
}

}  // namespace rf
