/*
 * Covers and uncovers the screen by tweening one progress number in a material on the object's
 * image. TransitionIn and TransitionOut both go through Animate, which replaces the running tween,
 * and TransitionCycle chains them with a callback between. The object is active while the wipe is
 * in use and is deactivated once it has cleared. The material holds the progress; the fields hold
 * the look and reach the shader through PushAll, and the proportions are pushed again at each
 * resize.
 */
#include "ui/effects/VoxelTransition.h"

#include <algorithm>

#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/scene/SceneObject.h"
#include "ui/effects/UIShaders.h"

namespace rf {
namespace {

// The names that the wipe's shader reads.
constexpr const char* progressName = "_Progress";
constexpr const char* gridSizeName = "_GridSize";
constexpr const char* gapName = "_Gap";
constexpr const char* waveWidthName = "_WaveWidth";
constexpr const char* waveVectorName = "_WaveVector";
constexpr const char* blockColorName = "_BlockColor";
constexpr const char* colorVariationName = "_ColorVariation";
constexpr const char* aspectName = "_AspectRatio";

}  // namespace

Vec2 VoxelTransition::WaveVector(Direction direction) {
    // One over the square root of 2, so that a diagonal sweep has length 1 like the straight ones:
    // 0.5 + 0.5 = 1.
    constexpr float diagonal = 0.70710678f;
    switch (direction) {
        case Direction::RightToLeft: return {-1.0f, 0.0f};
        case Direction::BottomToTop: return {0.0f, 1.0f};
        case Direction::TopToBottom: return {0.0f, -1.0f};
        // Y points up, as BottomToTop shows with (0, 1), so going down to the right is +x and -y.
        case Direction::DiagonalTLBR: return {diagonal, -diagonal};
        case Direction::DiagonalTRBL: return {-diagonal, -diagonal};
        default: return {1.0f, 0.0f};
    }
}

void VoxelTransition::OnCreated() {
    Image& image = Owner().GetOrAdd<Image>();
    _image = image;
    image.SetColour(colors::white);
    image.raycastTarget = false;
    if (!UIShaders::Exists(shaderName)) {
        Log::Error("[VoxelTransition] Shader 'UI/VoxelTransition' not found.");
        return;
    }
    _mat = std::make_shared<CanvasMaterial>(shaderName, "VoxelTransition_Instance");
    image.SetMaterial(_mat);
    PushAll();
    // Progress is no authored field and PushAll leaves it out, so the clear start is set here, and
    // later pushes do not move a running wipe.
    _mat->SetFloat(progressName, 0.0f);
    Owner().Get<RectTransform>()->OnResized.Subscribe(this, &VoxelTransition::PushAspectRatio);
}

void VoxelTransition::OnDestroy() {
    _tween.Kill();
    if (RectTransform* const rect = Owner().Get<RectTransform>()) rect->OnResized.UnsubscribeAll(this);
    if (Image* const image = _image; image && image->Material() == _mat) image->SetMaterial(nullptr);
    _mat.reset();
}

void VoxelTransition::PushAll() {
    if (!_mat) return;
    const Vec2 wave = WaveVector(direction);
    _mat->SetFloat(gridSizeName, static_cast<float>(gridSize));
    _mat->SetFloat(gapName, gap);
    _mat->SetFloat(waveWidthName, waveWidth);
    _mat->SetVector(waveVectorName, {wave.x, wave.y, 0.0f, 0.0f});
    _mat->SetColor(blockColorName, blockColor);
    _mat->SetFloat(colorVariationName, colorVariation);
    PushAspectRatio();
}

// A rectangle not yet laid out has no height: the screen's proportions serve until it has one.
void VoxelTransition::PushAspectRatio() {
    if (!_mat) return;
    const Vec2 size = Owner().Get<RectTransform>()->Size();
    const Vec2 screen(Screen::Size());
    // A rectangle of 1920 by 1080 gives 1.78. A height of 0.001 or less turns to the screen, and a
    // screen without height gives 1, so nothing is divided by zero.
    const float aspect = size.y > 0.001f ? size.x / size.y : screen.y > 0.0f ? screen.x / screen.y : 1.0f;
    _mat->SetFloat(aspectName, aspect);
}

float VoxelTransition::Progress() const {
    return _mat ? _mat->GetFloat(progressName) : 0.0f;
}

void VoxelTransition::SetProgress(float value) {
    _tween.Kill();
    if (_mat) _mat->SetFloat(progressName, std::clamp(value, 0.0f, 1.0f));
    // Tests the value as given, before clamping: 1.5 draws as 1 and shows the wipe, -1 draws as 0
    // and hides it.
    Owner().SetActive(value > 0.001f);
}

void VoxelTransition::TransitionIn(float duration, Ease ease, std::function<void()> onComplete) {
    // Leaves before activating the object: without a material, its plain white image would cover
    // the screen.
    if (!_mat) return;
    Owner().SetActive(true);
    Animate(1.0f, duration, ease, std::move(onComplete));
}

void VoxelTransition::TransitionOut(float duration, Ease ease, std::function<void()> onComplete) {
    const Ref<SceneObject> owner = Owner();
    Animate(0.0f, duration, ease, [owner, onComplete = std::move(onComplete)] {
        // Hides before calling back, so that a callback which starts the wipe again does not have
        // it hidden straight after.
        if (SceneObject* const object = owner) object->SetActive(false);
        if (onComplete) onComplete();
    });
}

void VoxelTransition::TransitionCycle(float halfDuration, std::function<void()> onMidpoint, Ease ease,
                                      std::function<void()> onComplete) {
    // The midpoint callback may destroy the wipe, so the second half goes through a Ref that is
    // tested after the callback. If the wipe is gone, onComplete is not called.
    const Ref<VoxelTransition> self = this;
    TransitionIn(
        halfDuration, ease,
        [self, halfDuration, ease, onMidpoint = std::move(onMidpoint), onComplete = std::move(onComplete)]() mutable {
            if (onMidpoint) onMidpoint();
            if (VoxelTransition* const wipe = self) wipe->TransitionOut(halfDuration, ease, std::move(onComplete));
        });
}

// Bound to no object: the material outlives what draws it, and destroying the wipe kills the tween.
void VoxelTransition::Animate(float target, float duration, Ease ease, std::function<void()> onComplete) {
    if (!_mat) return;
    _tween.Kill();
    // The closures share ownership of the material, so they do not depend on this component's own
    // pointer.
    const CanvasMaterialPtr material = _mat;
    _tween = Tweens::To([material] { return material->GetFloat(progressName); },
                        [material](float value) { material->SetFloat(progressName, value); }, target, duration)
                 .SetEase(ease)
                 .OnComplete(std::move(onComplete));
}

}  // namespace rf
