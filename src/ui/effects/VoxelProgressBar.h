#pragma once

#include <functional>

#include "platform/canvas/Image.h"
#include "platform/tween/Tween.h"

namespace rf {

/// A segmented bar with a moving wave, glow and pulse, drawn by the "UI/VoxelProgressBar" shader on its image, that
/// shows a value from 0 to 1. Animates on scaled time; the value reads an animation's target at once.
class VoxelProgressBar : public Component {
public:
    using Requires = RequiredComponents<RectTransform>;

    int _segmentCount = 20;
    float _gap = 0.07f;
    float _waveWidth = 0.25f;
    Color _colorA{0.15f, 0.85f, 1.0f, 1.0f};
    Color _colorB{0.05f, 0.25f, 0.9f, 1.0f};
    Color _trackColor{0.07f, 0.07f, 0.1f, 0.9f};
    Color _glowColor{1.0f, 1.0f, 1.0f, 1.0f};
    float _glowWidth = 0.14f;
    float _glowIntensity = 0.85f;
    float _pulseSpeed = 1.5f;
    float _pulseStrength = 0.12f;

    static constexpr const char* shaderName = "UI/VoxelProgressBar";

    float Value() const { return _value; }
    /// Clamped to 0 to 1 and drawn at once, also over a running animation.
    void SetValueImmediate(float value);
    /// Stops the animation, then sets the value.
    void SetValue(float value);
    void AnimateTo(float target, float duration, Ease ease, std::function<void()> onComplete);

    /// Pushes the authored fields again, after they were changed.
    void PushAll();

    const CanvasMaterialPtr& Material() const { return _mat; }

protected:
    void OnCreated() override;
    void OnDestroy() override;

private:
    float _value = 0.0f;
    Ref<Image> _image;
    CanvasMaterialPtr _mat;
    Tween _tween;
};

}  // namespace rf
