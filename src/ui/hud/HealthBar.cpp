#include "ui/hud/HealthBar.h"

#include <algorithm>

#include "platform/canvas/CanvasTweens.h"
#include "platform/math/Scalar.h"
#include "platform/scene/SceneObject.h"

namespace rf {
namespace {

constexpr float whiteFillDelay = 0.35f;
constexpr float popDuration = 0.02f;

}  // namespace

void CustomFill::Init() {
    RectTransform* const rect = fillRect;
    if (!rect) return;
    maxFillSize = rect->Size().x;
    rect->SetSizeOnAxis(0, 0.0f);
}

// Not bound to the object, and an earlier fill is not stopped: the later one simply wins each frame it runs.
void CustomFill::Fill(float newValue, float duration) {
    if (Approximately(newValue, lastValue)) return;
    const float target = std::clamp(newValue, 0.0f, 1.0f);
    const Ref<RectTransform> rect = fillRect;
    const float full = maxFillSize;
    auto setWidth = [rect, full](float share) {
        if (RectTransform* const shown = rect) shown->SetSizeOnAxis(0, full * share);
    };
    if (duration <= 0.0f) {
        setWidth(target);
    } else {
        Tweens::Value(lastValue, target, duration, setWidth);
    }
    lastValue = target;
}

void HealthBar::Init() {
    if (CustomFill* const fill = customHpFill) fill->Init();
    if (CustomFill* const fill = customHpWhiteFill) fill->Init();
    Owner().SetActive(false);
    camera = SceneObject::FindWithTag("MainCamera");
}

void HealthBar::OnUpdate() {
    if (SceneObject* const target = camera) Owner().LookAt(target->Position());
}

void HealthBar::HpBarFill(float value) {
    if (CustomFill* const fill = customHpFill) fill->Fill(value, 0.0f);
    if (CustomFill* const fill = customHpWhiteFill) fill->Fill(value, whiteFillDelay);
}

// Hiding deactivates the bar once it has shrunk, so showing activates it again: else a bar hidden once never shows.
void HealthBar::EnableHpBar(bool value) {
    if (value == isEnableHpBar) return;
    isEnableHpBar = value;
    _scaleTween.Kill();
    SceneObject* const bar = mainBar;
    if (value) {
        Owner().SetActive(true);
        if (!bar) return;
        bar->SetActive(true);
        bar->SetLocalScale(Vec3(0.0f));
        _scaleTween = Tweens::Scale(*bar, 1.0f, popDuration);
        return;
    }
    if (!bar) return;
    const Ref<SceneObject> hidden = bar;
    _scaleTween = Tweens::Scale(*bar, 0.0f, popDuration).OnComplete([hidden] {
        if (SceneObject* const object = hidden) object->SetActive(false);
    });
}

}  // namespace rf
