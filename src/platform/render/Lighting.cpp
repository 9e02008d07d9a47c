/*
 * Holds the environment, the pipeline settings and the enabled lights as shared state, handed out
 * by reference so that changes reach later readers.
 */
#include "platform/render/Lighting.h"

#include "platform/core/Static.h"
#include "platform/render/RenderFeature.h"

namespace rf {
namespace {

Static<Environment> environment;
Static<PipelineSettings> pipeline;
Static<std::vector<Light*>> lights;

}  // namespace

Light* Light::Sun() {
    // A chosen sun that is disabled gives way to the light enabled earliest.
    if (Light* sun = environment->sun.Get(); sun && sun->IsActiveAndEnabled()) return sun;
    return lights->empty() ? nullptr : lights->front();
}

void Light::OnEnable() {
    lights->push_back(this);
}

void Light::OnDisable() {
    // The list holds plain pointers, so a light must leave it before it is destroyed.
    std::erase(*lights, this);
}

Environment& Lighting::Scene() {
    return environment;
}

PipelineSettings& Lighting::Pipeline() {
    return pipeline;
}

RenderFeature* Lighting::FindFeature(std::string_view typeName) {
    for (const auto& feature : pipeline->features) {
        if (feature && feature->TypeName() == typeName) return feature.get();
    }
    return nullptr;
}

}  // namespace rf
