#include "foundation/settings/SettingsService.h"
#include "platform/canvas/CanvasTweens.h"
#include "platform/scene/SceneObject.h"
#include "ui/settings/SettingsWindowController.h"
#include "ui/windows/UIWindow.h"

namespace rf {
namespace {

constexpr float peekAlpha = 0.05f;
constexpr float peekFade = 0.2f;

CanvasGroup* SliderGroup(UISlider* slider) {
    return slider ? slider->Owner().Get<CanvasGroup>() : nullptr;
}

void FadeWindow(CanvasGroup* group, float alpha, const SceneObject& owner) {
    if (!group) return;
    Tweens::Kill(*group);
    Tweens::Fade(*group, alpha, peekFade).SetUnscaled().LinkTo(owner);
}

}  // namespace

// While one distance slider is dragged, the rest of the window nearly vanishes and the slider stays over the live
// scene, so that the player sees what the distance does.
void SettingsWindowController::SetupDistancePeek(UISlider* slider) {
    if (!slider) return;
    slider->OnDragStarted.Subscribe(this, [this, target = Ref<UISlider>(slider)] { OnDistanceDragStarted(target); });
    slider->OnValueChanged.Subscribe(this, [this](float) { OnDistanceSliderPreview(); });
    slider->OnDragEnded.Subscribe(this, [this, target = Ref<UISlider>(slider)] { OnDistanceDragEnded(target); });
}

void SettingsWindowController::OnDistanceDragStarted(UISlider* slider) {
    if (CanvasGroup* const group = SliderGroup(slider)) group->SetIgnoreParentGroups(true);
    _isPeeking = true;
    FadeWindow(_windowCanvasGroup, peekAlpha, Owner());
}

void SettingsWindowController::OnDistanceSliderPreview() {
    SettingsService* const service = SettingsService::Instance();
    if (!_isPeeking || !service) return;
    ReadUIIntoPending();
    service->Preview();
}

// A drag that ends after the window has closed only lets the slider follow its parents again: fading the closed
// window back in would show it without taking the pointer.
void SettingsWindowController::OnDistanceDragEnded(UISlider* slider) {
    if (CanvasGroup* const group = SliderGroup(slider)) group->SetIgnoreParentGroups(false);
    if (!std::exchange(_isPeeking, false)) return;
    FadeWindow(_windowCanvasGroup, 1.0f, Owner());
}

void SettingsWindowController::EndPeek() {
    if (!std::exchange(_isPeeking, false)) return;
    for (UISlider* const slider : {_shadowDistance.Get(), _renderDistance.Get(), _grassDistance.Get()}) {
        if (CanvasGroup* const group = SliderGroup(slider)) group->SetIgnoreParentGroups(false);
    }
    CanvasGroup* const group = _windowCanvasGroup;
    if (!group) return;
    Tweens::Kill(*group);
    // The window's own group is the window's to show on the next opening; a group inside it is shown again now.
    const UIWindow* const window = _window;
    if (!window || &window->Owner() != &group->Owner()) group->SetAlpha(1.0f);
}

}  // namespace rf
