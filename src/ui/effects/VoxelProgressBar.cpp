/*
 * Shows a value as a segmented bar by writing it and the look's settings to a material on the
 * object's image. The component keeps the value it was last given, while the material keeps the
 * progress drawn at the moment; during an animation the two differ. Setting a value writes both at
 * once, and AnimateTo moves the drawn one towards the kept one.
 */
#include "ui/effects/VoxelProgressBar.h"

#include <algorithm>

#include "platform/core/Log.h"
#include "platform/scene/SceneObject.h"
#include "ui/effects/UIShaders.h"

namespace rf {
namespace {

constexpr const char* progressName = "_Progress";

}  // namespace

void VoxelProgressBar::OnCreated() {
    Image& image = Owner().GetOrAdd<Image>();
    _image = image;
    image.SetColour(colors::white);
    image.raycastTarget = false;
    if (!UIShaders::Exists(shaderName)) {
        Log::Error("[VoxelProgressBar] Shader 'UI/VoxelProgressBar' not found.");
        return;
    }
    _mat = std::make_shared<CanvasMaterial>(shaderName, "VoxelProgressBar_Instance");
    image.SetMaterial(_mat);
    PushAll();
}

void VoxelProgressBar::OnDestroy() {
    _tween.Kill();
    if (Image* const image = _image; image && image->Material() == _mat) image->SetMaterial(nullptr);
    _mat.reset();
}

void VoxelProgressBar::PushAll() {
    if (!_mat) return;
    // During an animation the kept value is already the target: on the way from 0.2 to 0.8, a push
    // draws 0.8 until the tween writes again.
    _mat->SetFloat(progressName, _value);
    _mat->SetFloat("_SegmentCount", static_cast<float>(_segmentCount));
    _mat->SetFloat("_Gap", _gap);
    _mat->SetFloat("_WaveWidth", _waveWidth);
    _mat->SetColor("_ColorA", _colorA);
    _mat->SetColor("_ColorB", _colorB);
    _mat->SetColor("_TrackColor", _trackColor);
    _mat->SetColor("_GlowColor", _glowColor);
    _mat->SetFloat("_GlowWidth", _glowWidth);
    _mat->SetFloat("_GlowIntensity", _glowIntensity);
    _mat->SetFloat("_PulseSpeed", _pulseSpeed);
    _mat->SetFloat("_PulseStrength", _pulseStrength);
}

void VoxelProgressBar::SetValueImmediate(float value) {
    _value = std::clamp(value, 0.0f, 1.0f);
    if (_mat) _mat->SetFloat(progressName, _value);
}

void VoxelProgressBar::SetValue(float value) {
    _tween.Kill();
    SetValueImmediate(value);
}

void VoxelProgressBar::AnimateTo(float target, float duration, Ease ease, std::function<void()> onComplete) {
    // Without a material the kept value stays as it was and onComplete is not called, whereas
    // SetValue still stores its value.
    if (!_mat) return;
    _tween.Kill();
    _value = std::clamp(target, 0.0f, 1.0f);
    const CanvasMaterialPtr material = _mat;
    // Starts from the drawn progress and not from the kept value, so an animation that replaces
    // another goes on from where that one stopped.
    _tween = Tweens::To([material] { return material->GetFloat(progressName); },
                        [material](float value) { material->SetFloat(progressName, value); }, _value, duration)
                 .SetEase(ease)
                 .OnComplete(std::move(onComplete));
}

}  // namespace rf
