/*
 * Blends the underwater settings of the volumes that reach a point and keeps the result per
 * camera. VolumeStacks::Update stores what Evaluate returns under the camera's id, and Of hands it
 * out, or evaluates at the camera's own position when nothing is stored. A stored result stays the
 * same until the next Update for that camera, even if the camera moves.
 */
#include "world/water/UnderwaterVolume.h"

#include <algorithm>
#include <map>

#include "platform/core/Static.h"
#include "platform/scene/SceneObject.h"

namespace rf {
namespace {

struct Stacks {
    std::map<uint64_t, UnderwaterVolume> ownByCamera;
    // One slot for all callers of Default: the next call overwrites what an earlier reference
    // shows.
    UnderwaterVolume fallback;
    int evaluations = 0;
};
Static<Stacks> stacks;

template <class T>
void BlendParameter(VolumeParameter<T>& into, const VolumeParameter<T>& from, float weight) {
    if (!from.overrideState) return;
    // From 0.2 towards 1.0 at weight 0.25 gives 0.4. The first volume to override a parameter
    // blends from its default value.
    into.value = into.value + (from.value - into.value) * weight;
    into.overrideState = true;
}

/// Every enabled volume that reaches `position`, lowest priority first, as ResolveVolumes blends them.
UnderwaterVolume Evaluate(const Vec3& position, LayerMask layers) {
    std::vector<Volume*> ordered(Volume::AllEnabled().begin(), Volume::AllEnabled().end());
    // Later volumes blend over earlier ones, so the highest priority has the last word; the stable
    // sort keeps list order among equals.
    std::ranges::stable_sort(ordered, {}, &Volume::priority);
    UnderwaterVolume blended;
    for (const Volume* volume : ordered) {
        if (!volume->sharedProfile || !layers.Contains(volume->Owner().Layer())) continue;
        const UnderwaterVolume* underwater = volume->sharedProfile->Get<UnderwaterVolume>();
        if (!underwater || !underwater->active) continue;
        const float weight = volume->WeightAt(position);
        if (weight > 0.0f) blended.Blend(*underwater, weight);
    }
    ++stacks->evaluations;
    return blended;
}

}  // namespace

bool UnderwaterVolume::IsActive() const {
    // An override and a value above 0 are both needed; tint colour or distortion speed alone does
    // not switch the effect on.
    return (tintStrength.overrideState && tintStrength.value > 0.0f) ||
           (distortionAmount.overrideState && distortionAmount.value > 0.0f);
}

void UnderwaterVolume::Blend(const UnderwaterVolume& other, float weight) {
    BlendParameter(tintColor, other.tintColor, weight);
    BlendParameter(tintStrength, other.tintStrength, weight);
    BlendParameter(distortionAmount, other.distortionAmount, weight);
    BlendParameter(distortionSpeed, other.distortionSpeed, weight);
}

namespace VolumeStacks {

const UnderwaterVolume* Find(const Camera& camera) {
    const auto found = stacks->ownByCamera.find(camera.Id());
    return found == stacks->ownByCamera.end() ? nullptr : &found->second;
}

void Update(const Camera& camera, const Vec3& position, LayerMask layers) {
    // An existing entry is assigned in place, so a pointer from Find stays valid and shows the new
    // values.
    stacks->ownByCamera.insert_or_assign(camera.Id(), Evaluate(position, layers));
}

const UnderwaterVolume& Default(const Vec3& position) {
    stacks->fallback = Evaluate(position, LayerMask::All());
    return stacks->fallback;
}

const UnderwaterVolume& Of(const Camera& camera) {
    const UnderwaterVolume* const own = Find(camera);
    // Without a stored result, each call evaluates all the volumes again.
    return own ? *own : Default(camera.Owner().Position());
}

bool Underwater(const Camera& camera) {
    return Of(camera).IsActive();
}

int Evaluations() {
    return stacks->evaluations;
}

}  // namespace VolumeStacks
}  // namespace rf
