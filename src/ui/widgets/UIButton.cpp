/*
 * Handles the press and the click of a button, which arrive by separate paths. A pointer press
 * plays a haptic and spawns a ripple at once, while a click of the platform button goes through
 * HandleClick, where the cooldown may drop it. OnCreated finds the rectangle and builds the ripple
 * container, and ripples need both.
 */
#include "ui/widgets/UIButton.h"

#include <glm/geometric.hpp>

#include "platform/canvas/CanvasGroup.h"
#include "platform/canvas/CanvasTweens.h"
#include "platform/canvas/Image.h"
#include "platform/canvas/Layout.h"
#include "platform/canvas/Masks.h"
#include "platform/core/Time.h"
#include "platform/scene/SceneObject.h"
#include "ui/widgets/HapticFeedback.h"
#include "ui/widgets/SoftDisc.h"
#include "ui/widgets/UITabGroup.h"
#include "world/sound/SFXManager.h"

namespace rf {
namespace {

/// One listener for every button. It is added after HandleClick, so it also sounds for a click that the cooldown
/// swallows: a tap that does nothing still feels like a tap.
void PlayClickSound() {
    if (SFXManager* const global = SFXManager::Global()) global->Play(UIButton::CLICK_SOUND_KEY, 1.0f, 1.0f);
}

}  // namespace

CanvasTexturePtr UIButton::SharedCircleTexture() {
    if (!*_sharedCircleTex) _sharedCircleTex = MakeSoftDisc("UIButton.Ripple", 128, 63.0f, 4.0f);
    return _sharedCircleTex;
}

Button& UIButton::GetButton() const {
    if (!_button) _button = Owner().Get<Button>();
    return *_button;
}

bool UIButton::Interactable() const {
    return GetButton().Interactable();
}

void UIButton::SetInteractable(bool interactable) {
    GetButton().SetInteractable(interactable);
}

void UIButton::RegisterGroup(UITabGroup* group) {
    _tabGroup = group;
}

void UIButton::OnCreated() {
    _rect = Owner().Get<RectTransform>();
    SharedCircleTexture();
    MakeRippleContainer();
    if (_mode == ButtonMode::Selectable || _mode == ButtonMode::Tab) PrepareLooks();
    GetButton().OnClick.Subscribe(this, [this] { HandleClick(); });
    GetButton().OnClick.Subscribe(this, &PlayClickSound);
    // Stays hidden from here until OnStart plays the entrance. `_introPlayed` can already be true
    // here if an enclosing button has called SkipIntro on this one.
    if (_playIntroOnStart && !_introPlayed) HideForIntro();
}

void UIButton::OnDestroy() {
    // Reads the cached reference, because GetButton would look the component up again and
    // dereference the result unchecked.
    if (Button* const button = _button) button->OnClick.UnsubscribeAll(this);
}

void UIButton::MakeRippleContainer() {
    SceneObject& container = Owner().AddChild("RippleContainer");
    RectTransform& rect = container.Add<RectTransform>();
    container.SetSiblingIndex(static_cast<int>(Owner().Children().size()));
    rect.Stretch();
    container.Add<LayoutElement>().SetIgnoreLayout(true);
    // A ripple grows well past the button's edges, so it is clipped to the container, which is
    // stretched over the button.
    container.Add<RectClip>();
    _rippleContainer = rect;
}

void UIButton::HandleClick() {
    const double now = Time::RealNow();
    // With the default 0.35 s, a click 0.2 s after the last handled one is dropped. It leaves
    // `_lastClickTime` alone, so fast tapping can't prolong the wait.
    if (_clickCooldown > 0.0f && now - _lastClickTime < _clickCooldown) return;
    _lastClickTime = now;
    if (_mode == ButtonMode::Tab) {
        if (UITabGroup* const group = _tabGroup) group->Select(*this);
    } else if (_mode == ButtonMode::Selectable) {
        SetSelected(!_isSelected, false);
    }
    OnClick.Raise();
}

void UIButton::OnPointerDown(PointerEventData& event) {
    if (!GetButton().IsInteractable()) return;
    HapticFeedback::Play(HapticType::Medium);
    SpawnRipple(_rect->ScreenToLocal(event.pressPosition));
}

void UIButton::SpawnRipple(const Vec2& localPos) {
    RectTransform* const container = _rippleContainer;
    if (!container) return;
    SceneObject& ripple = container->Owner().AddChild("Ripple");
    RectTransform& rect = ripple.Add<RectTransform>();
    // Anchored at the button's pivot, which is where its own units start.
    rect.SetAnchors(_rect->Pivot(), _rect->Pivot());
    rect.SetSizeDelta({20.0f, 20.0f});
    rect.SetAnchoredPosition(localPos);
    ripple.SetLocalScale(Vec3(0.0f));
    Image& image = ripple.Add<Image>();
    image.SetTexture(SharedCircleTexture());
    image.SetColour(_rippleColor);
    image.raycastTarget = false;

    // The factor makes the disc reach the far corner from a press in any corner. A 100 by 50
    // button has a diagonal of about 112, so the scale is about 12.3 and the disc about 246 wide,
    // a radius of 123.
    const float grown = glm::length(_rect->Size()) * 2.2f / 20.0f;
    const Ref<SceneObject> handle = ripple;
    // By default the fade starts at 0.15 s and lasts 0.35 s, so it ends together with the 0.5 s
    // growth.
    Tweens::Sequence()
        .Append(Tweens::Scale(ripple, grown, _rippleDuration).SetEase(Ease::OutQuart))
        .Insert(_rippleFadeDelay, Tweens::Fade(image, 0.0f, _rippleDuration - _rippleFadeDelay))
        .SetUnscaled()
        .LinkTo(ripple)
        .OnComplete([handle] {
            if (SceneObject* const done = handle) done->Destroy();
        });
}

}  // namespace rf
