#pragma once

#include "platform/canvas/RectTransform.h"
#include "platform/tween/Tween.h"

namespace rf {

/// A bar whose width shows a share from 0 to 1, tweened towards each new value.
class CustomFill : public Component {
public:
    Ref<RectTransform> fillRect;
    float maxFillSize = 0.0f;  ///< The full width.
    float lastValue = 0.0f;    ///< The last target.

    /// Takes the present width as the full one, and empties the bar.
    void Init();

    /// Clamped to 0 to 1; a value nearly equal to the last target starts nothing, and 0 seconds jumps.
    void Fill(float newValue, float duration);
};

/// A world-space health bar that faces the camera: the health fill jumps, and a white fill behind it follows, so that
/// a loss shows as a white band that shrinks. Nothing in the game drives it yet; its owner calls these.
class HealthBar : public Component {
public:
    Ref<SceneObject> mainBar;  ///< The visible bar: this object or a child.
    Ref<CustomFill> customHpFill;
    Ref<CustomFill> customHpWhiteFill;
    Ref<SceneObject> camera;  ///< Faced while the bar shows; Init takes the object tagged "MainCamera".
    bool isEnableHpBar = false;

    void Init();
    void HpBarFill(float value);
    void EnableHpBar(bool value);

protected:
    void OnUpdate() override;

private:
    Tween _scaleTween;
};

}  // namespace rf
