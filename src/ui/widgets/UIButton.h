#pragma once

#include <cfloat>
#include <string_view>

#include "platform/canvas/CanvasTexture.h"
#include "platform/canvas/Label.h"
#include "platform/canvas/Selectable.h"
#include "platform/core/Static.h"

namespace rf {

class CanvasGroup;
class UITabGroup;

enum class ButtonMode : int { Default = 0, Selectable = 1, Tab = 2 };

/// The game's button: beside the platform's Button on the same object, it adds a press ripple and haptic, the click
/// sound, a click cooldown on real time, an entrance, and two looks for a selectable or tab button.
/// The authored fields are set before the object first becomes active.
class UIButton : public Component, public IPointerDownHandler {
public:
    using Requires = RequiredComponents<Button>;

    ButtonMode _mode = ButtonMode::Default;
    Ref<RectTransform> _defaultState;    ///< Shown when not selected.
    Ref<RectTransform> _activatedState;  ///< Shown when selected.
    float _transitionDuration = 0.25f;
    float _activatedStartScale = 1.15f;
    Ref<Label> _label;  ///< Its colour follows the selection.
    Color _defaultTextColor = colors::white;
    Color _activatedTextColor = colors::white;
    Color _rippleColor{1.0f, 1.0f, 1.0f, 0.15f};
    float _rippleDuration = 0.5f;
    float _rippleFadeDelay = 0.15f;
    float _clickCooldown = 0.35f;  ///< Real seconds between handled clicks; 0 handles all.
    bool _playIntroOnStart = true;
    float _introDelay = 0.0f;
    float _introDuration = 0.35f;
    float _introStartScale = 1.15f;

    static constexpr std::string_view CLICK_SOUND_KEY = "ui_click";

    ButtonMode Mode() const { return _mode; }

    /// Raised by a handled click, in every mode.
    Event<> OnClick;

    bool Interactable() const;
    void SetInteractable(bool interactable);
    bool IsSelected() const { return _isSelected; }

    /// Done by the tab group that lists the button.
    void RegisterGroup(UITabGroup* group);
    UITabGroup* TabGroup() const { return _tabGroup; }

    /// Marks the entrance as played and shows the button at once.
    void SkipIntro();
    void ConfigureIntro(float delay, float duration);
    void PlayIntro(float delay, float duration);

    void SetSelected(bool selected, bool instant);

    /// One ripple at a point of the button's own units (from its pivot).
    void SpawnRipple(const Vec2& localPos);

    void OnPointerDown(PointerEventData& event) override;

    /// The disc that every ripple shows: 128 pixels, radius 63, a soft edge of 4.
    static CanvasTexturePtr SharedCircleTexture();

protected:
    void OnCreated() override;
    void OnEnable() override;
    void OnStart() override;
    void OnDestroy() override;

    /// Called by the platform button's click.
    virtual void HandleClick();

    Button& GetButton() const;

private:
    void MakeRippleContainer();
    void PrepareLooks();
    bool FindLookGroups();
    void AnimateSelection(bool selected);
    void ShowSelection(bool selected);
    void HideForIntro();
    void SetIntroShown();
    CanvasGroup& SelfGroup();

    bool _isSelected = false;
    double _lastClickTime = -DBL_MAX;
    mutable Ref<Button> _button;
    Ref<RectTransform> _rect;
    Ref<RectTransform> _rippleContainer;
    Ref<CanvasGroup> _defaultGroup;
    Ref<CanvasGroup> _activatedGroup;
    Ref<CanvasGroup> _selfGroup;
    Ref<UITabGroup> _tabGroup;
    bool _introPlayed = false;

    static inline Static<CanvasTexturePtr> _sharedCircleTex;
};

}  // namespace rf
