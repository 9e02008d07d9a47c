/*
 * Sets up and removes the stencil mask behind the tile effect and feeds its material. Enabling
 * builds the mask around a private copy of the template material, and disabling or destroying puts
 * the object back as it was. The copy doubles as the sign that a mask stands: the push methods do
 * nothing while it is null.
 */
#include "ui/reveal/CanvasGroupRevealer.h"

#include <cmath>
#include <numbers>

#include "platform/core/Log.h"
#include "platform/scene/SceneObject.h"

namespace rf {
namespace {

// The names that the mask shader reads.
constexpr const char* progressName = "_Progress";
constexpr const char* tileCountName = "_TileCount";
constexpr const char* gapName = "_Gap";
constexpr const char* softnessName = "_Softness";
constexpr const char* edgeScatterName = "_EdgeScatter";
constexpr const char* aspectName = "_AspectRatio";
constexpr const char* directionName = "_RevealDir";
constexpr const char* directionalKeyword = "DIRECTIONAL_REVEAL";

}  // namespace

// Looks the group up on first use and keeps it. The result is null on an object without a
// CanvasGroup, so callers have to test it.
CanvasGroup* CanvasGroupRevealer::Group() {
    if (!_group) _group = Owner().Get<CanvasGroup>();
    return _group;
}

void CanvasGroupRevealer::OnEnable() {
    _group = Owner().Get<CanvasGroup>();
    // Takes the starting state from the group: an alpha of 0.2 starts hidden at 0, while 0.5 and
    // above, or no group, starts shown at 1.
    _progress = _group && _group->Alpha() < 0.5f ? 0.0f : 1.0f;
    // No progress is ever -1, so the next update is sure to push the value.
    _lastProgress = -1.0f;
    BuildMask();
    Log::Info("[CGR] OnEnable '{}': matInstance={}, progress={:.3f}", Owner().name, _matInstance != nullptr, _progress);
}

void CanvasGroupRevealer::OnDisable() {
    TearDown();
}

void CanvasGroupRevealer::OnDestroy() {
    TearDown();
}

void CanvasGroupRevealer::BuildMask() {
    // Reveal and Hide call this too; a mask that already stands is kept.
    if (_matInstance) return;
    if (!_revealMaterial) {
        Log::Warning("[CanvasGroupRevealer] Назначь Reveal Material в инспекторе.");
        return;
    }
    Image* image = Owner().Get<Image>();
    // Remembers whether the image, and below it the mask, was added here, so that TearDown
    // destroys only those and leaves the object's own components.
    _addedImage = !image;
    if (!image) image = &Owner().Add<Image>();
    _maskImage = image;
    _savedMaterial = image->Material();
    _matInstance = std::make_shared<CanvasMaterial>(*_revealMaterial);
    _matInstance->name = _revealMaterial->name + " (Instance)";
    image->SetMaterial(_matInstance);

    StencilMask* mask = Owner().Get<StencilMask>();
    _addedMask = !mask;
    if (!mask) mask = &Owner().Add<StencilMask>();
    mask->SetShowGraphic(false);
    _mask = mask;

    PushStaticParams();
    PushAspectRatio();
    Owner().Get<RectTransform>()->OnResized.Subscribe(this, &CanvasGroupRevealer::PushAspectRatio);
    PushProgress(_progress);
}

// Runs on disable and again on destroy; the second run finds no instance and stops. The image gets
// its old material back before the added components go, mask first and then image.
void CanvasGroupRevealer::TearDown() {
    if (RectTransform* const rect = Owner().Get<RectTransform>()) rect->OnResized.UnsubscribeAll(this);
    if (!_matInstance) return;
    if (Image* const image = _maskImage) image->SetMaterial(_savedMaterial);
    _matInstance.reset();
    _savedMaterial.reset();
    if (StencilMask* const mask = _mask; mask && _addedMask) mask->Destroy();
    if (Image* const image = _maskImage; image && _addedImage) image->Destroy();
    _addedMask = _addedImage = false;
    _mask = nullptr;
    _maskImage = nullptr;
}

void CanvasGroupRevealer::PushStaticParams() {
    if (!_matInstance) return;
    CanvasMaterial& material = *_matInstance;
    material.SetFloat(tileCountName, _tileCount);
    material.SetFloat(gapName, _gap);
    material.SetFloat(softnessName, _softness);
    material.SetFloat(edgeScatterName, _edgeScatter);
    const bool directional = _revealMode == RevealMode::Directional;
    material.SetKeyword(directionalKeyword, directional);
    if (!directional) return;
    // At 135 degrees u is about -0.71 and v 0.71, so the sweep runs from -0.71 to 0.71 over the
    // unit square.
    const float angle = _revealAngle * std::numbers::pi_v<float> / 180.0f;
    const float u = std::cos(angle);
    const float v = std::sin(angle);
    // z and w bound u·x + v·y over the unit square, so that the shader can normalise the sweep.
    material.SetVector(directionName,
                       {u, v, std::min(u, 0.0f) + std::min(v, 0.0f), std::max(u, 0.0f) + std::max(v, 0.0f)});
}

void CanvasGroupRevealer::PushAspectRatio() {
    const RectTransform* const rect = Owner().Get<RectTransform>();
    // A rect without height would divide by zero; it keeps the last ratio until a resize brings a
    // usable one. A size of 1000 by 620 gives about 1.61.
    if (!_matInstance || !rect || rect->Size().y <= 0.0f) return;
    _matInstance->SetFloat(aspectName, rect->Size().x / rect->Size().y);
}

void CanvasGroupRevealer::PushProgress(float value) {
    if (!_matInstance) return;
    _matInstance->SetFloat(progressName, value);
    if (_dbgFrames == 1) {
        Log::Info("[CGR] ApplyProgress '{}': value={:.3f}, renderMat={}, sameAsInst={}, rmProgress={:.3f}",
                  Owner().name, value, _matInstance->name, true, _matInstance->GetFloat(progressName));
    }
}

// Alpha, interaction and raycasts change together, so that an invisible panel cannot catch clicks
// meant for what lies behind it.
void CanvasGroupRevealer::SetGroupVisible(bool visible, const char* caller) {
    CanvasGroup* const group = Group();
    if (!group) return;
    group->SetAlpha(visible ? 1.0f : 0.0f);
    group->interactable = visible;
    group->blocksRaycasts = visible;
    Log::Info("[CGR] SetGroupInteractable '{}' → alpha={}, caller={}", Owner().name, visible ? 1 : 0, caller);
}

}  // namespace rf
