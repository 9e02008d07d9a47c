/*
 * Works out the post-processing values for one point in the world. Volumes list themselves while
 * enabled; ResolveVolumes sorts them by priority, asks each for its weight at the point, and lets
 * the active components of its profile move the values by that weight. Each blend starts from the
 * result of the one before, so order matters.
 */
#include "platform/render/Volume.h"

#include <algorithm>

#include "platform/core/Static.h"
#include "platform/scene/SceneObject.h"

namespace rf {
namespace {

// Holds plain pointers without owning them: OnEnable adds and OnDisable must remove, or
// ResolveVolumes would read a dead volume.
Static<std::vector<Volume*>> volumes;

float Mix(float from, float to, float weight) {
    return from + (to - from) * weight;
}

Color Mix(const Color& from, const Color& to, float weight) {
    return from + (to - from) * weight;
}

}  // namespace

void Bloom::BlendInto(PostProcessValues& values, float weight) const {
    values.bloomIntensity = Mix(values.bloomIntensity, intensity, weight);
    values.bloomThreshold = Mix(values.bloomThreshold, threshold, weight);
    values.bloomScatter = Mix(values.bloomScatter, scatter, weight);
    values.bloomTint = Mix(values.bloomTint, tint, weight);
}

void Vignette::BlendInto(PostProcessValues& values, float weight) const {
    values.vignetteIntensity = Mix(values.vignetteIntensity, intensity, weight);
    values.vignetteSmoothness = Mix(values.vignetteSmoothness, smoothness, weight);
    values.vignetteColor = Mix(values.vignetteColor, color, weight);
}

// A curve cannot be half of one and half of another: the stronger volume's wins.
void Tonemapping::BlendInto(PostProcessValues& values, float weight) const {
    if (weight >= 0.5f) values.tonemap = mode;
}

void ColorAdjustments::BlendInto(PostProcessValues& values, float weight) const {
    values.postExposure = Mix(values.postExposure, postExposure, weight);
    values.contrast = Mix(values.contrast, contrast, weight);
    values.saturation = Mix(values.saturation, saturation, weight);
    values.colorFilter = Mix(values.colorFilter, colorFilter, weight);
}

void DepthOfField::BlendInto(PostProcessValues& values, float weight) const {
    // Can only switch the effect on: no volume of higher priority can switch it off again.
    if (weight >= 0.5f) values.depthOfField = true;
}

void FullScreenFog::BlendInto(PostProcessValues& values, float weight) const {
    values.fogIntensity = Mix(values.fogIntensity, intensity, weight);
    values.fogStart = Mix(values.fogStart, startDistance, weight);
}

float Volume::WeightAt(const Vec3& position) const {
    const float scaled = glm::clamp(weight, 0.0f, 1.0f);
    if (isGlobal) return scaled;
    // The distance to the box, measured in the world, so that a scaled object keeps its blend in metres.
    const Vec3 local = Owner().InverseTransformPoint(position);
    const Bounds box = Bounds::FromCenter(center, size);
    const Vec3 nearest = Owner().TransformPoint(box.ClosestPoint(local));
    const float outside = Distance(nearest, position);
    if (outside <= 0.0f) return scaled;
    // A box without a blend distance ends sharply; returning here also keeps the division below
    // from dividing by zero.
    if (blendDistance <= 0.0f) return 0.0f;
    // With weight 0.8 and a blend distance of 4, a point 1 metre outside gets 0.8 * 0.75 = 0.6.
    return scaled * glm::clamp(1.0f - outside / blendDistance, 0.0f, 1.0f);
}

std::span<Volume* const> Volume::AllEnabled() {
    // A view of the live list, so enabling or disabling a volume while walking it invalidates the
    // iteration.
    return *volumes;
}

void Volume::OnEnable() {
    volumes->push_back(this);
}

void Volume::OnDisable() {
    std::erase(*volumes, this);
}

PostProcessValues ResolveVolumes(const Vec3& position) {
    std::vector<Volume*> ordered(volumes->begin(), volumes->end());
    // Sorts a copy, which leaves the list in order of enabling. The sort is stable, so of equal
    // priorities the one enabled last blends last.
    std::ranges::stable_sort(ordered, {}, &Volume::priority);
    PostProcessValues values;
    for (const Volume* volume : ordered) {
        if (!volume->sharedProfile) continue;
        const float weight = volume->WeightAt(position);
        if (weight <= 0.0f) continue;
        for (const auto& component : volume->sharedProfile->Components()) {
            // Two volumes at weight 0.5 with bloom intensities 1 and 2 take it from 0 to 0.5, then
            // to 1.25.
            if (component->active) component->BlendInto(values, weight);
        }
    }
    return values;
}

}  // namespace rf
