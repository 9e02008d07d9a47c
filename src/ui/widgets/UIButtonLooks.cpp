// The button's looks: the entrance and the two looks of a selectable or tab button.
#include "platform/canvas/CanvasGroup.h"
#include "platform/canvas/CanvasTweens.h"
#include "platform/scene/SceneObject.h"
#include "ui/widgets/HapticFeedback.h"
#include "ui/widgets/UIButton.h"

namespace rf {

// Found or added on first use, so that SkipIntro, called from an enclosing button, does not depend
// on this button's OnCreated having run.
CanvasGroup& UIButton::SelfGroup() {
    if (!_selfGroup) _selfGroup = Owner().GetOrAdd<CanvasGroup>();
    return *_selfGroup;
}

void UIButton::PrepareLooks() {
    for (RectTransform* look : {_defaultState.Get(), _activatedState.Get()}) {
        if (!look) continue;
        look->Owner().GetOrAdd<CanvasGroup>();
        // A look that is itself a button must not play an entrance of its own inside this one.
        if (UIButton* const inner = look->Owner().Get<UIButton>()) inner->SkipIntro();
    }
    FindLookGroups();
    SetSelected(_isSelected, true);
}

// True only when both looks have a group. With just one look assigned, SetSelected still records
// the flag but draws nothing, not even the label colour.
bool UIButton::FindLookGroups() {
    if (!_defaultGroup && _defaultState) _defaultGroup = _defaultState->Owner().GetOrAdd<CanvasGroup>();
    if (!_activatedGroup && _activatedState) _activatedGroup = _activatedState->Owner().GetOrAdd<CanvasGroup>();
    return _defaultGroup && _activatedGroup;
}

void UIButton::SetSelected(bool selected, bool instant) {
    _isSelected = selected;
    if (!FindLookGroups()) return;
    // A second toggle can come while the last one still animates, so the tweens on the groups, the
    // scale and the label are ended before new values are written.
    Tweens::Kill(*_defaultGroup);
    Tweens::Kill(*_activatedGroup);
    Tweens::Kill(_activatedState->Owner());
    if (Label* const label = _label) Tweens::Kill(*label);
    if (instant) {
        ShowSelection(selected);
    } else {
        AnimateSelection(selected);
    }
}

void UIButton::AnimateSelection(bool selected) {
    const float duration = _transitionDuration;
    if (Label* const label = _label) {
        Tweens::Colour(*label, selected ? _activatedTextColor : _defaultTextColor, duration).SetUnscaled();
    }
    SceneObject& activated = _activatedState->Owner();
    if (selected) {
        HapticFeedback::Play(HapticType::Select);
        Tweens::Fade(*_defaultGroup, 0.0f, duration).SetUnscaled();
        // Jumps to the start scale, 1.15 by default, and settles to 1; OutBack carries it slightly
        // below 1 on the way.
        activated.SetLocalScale(Vec3(_activatedStartScale));
        Tweens::Fade(*_activatedGroup, 1.0f, duration).SetUnscaled();
        Tweens::Scale(activated, 1.0f, duration).SetEase(Ease::OutBack).SetUnscaled();
    } else {
        Tweens::Fade(*_defaultGroup, 1.0f, duration).SetUnscaled();
        Tweens::Fade(*_activatedGroup, 0.0f, duration).SetUnscaled();
        // The scale tween killed in SetSelected may have stopped partway, so the scale is put back
        // to 1 here while the look fades out.
        activated.SetLocalScale(Vec3(1.0f));
    }
}

void UIButton::ShowSelection(bool selected) {
    _defaultGroup->SetAlpha(selected ? 0.0f : 1.0f);
    _activatedGroup->SetAlpha(selected ? 1.0f : 0.0f);
    _activatedState->Owner().SetLocalScale(Vec3(1.0f));
    if (Label* const label = _label) label->SetColour(selected ? _activatedTextColor : _defaultTextColor);
}

// Once the entrance has begun, enabling the object again goes straight to its end state instead of
// replaying it. Before that nothing is done, and the button stays hidden for OnStart.
void UIButton::OnEnable() {
    if (_introPlayed) SetIntroShown();
}

void UIButton::OnStart() {
    if (_playIntroOnStart && !_introPlayed) PlayIntro(_introDelay, _introDuration);
}

void UIButton::SkipIntro() {
    _introPlayed = true;
    SetIntroShown();
}

// Only stores the timing, which OnStart reads, so a call after OnStart does not change an entrance
// under way.
void UIButton::ConfigureIntro(float delay, float duration) {
    _introDelay = delay;
    _introDuration = duration;
}

void UIButton::HideForIntro() {
    CanvasGroup& group = SelfGroup();
    group.SetAlpha(0.0f);
    group.blocksRaycasts = false;
    group.interactable = false;
    Owner().SetLocalScale(Vec3(_introStartScale));
}

// The tweens are killed first, or a running entrance would go on writing over the alpha and scale
// set below.
void UIButton::SetIntroShown() {
    CanvasGroup& group = SelfGroup();
    Tweens::Kill(group);
    Tweens::Kill(Owner());
    group.SetAlpha(1.0f);
    group.blocksRaycasts = true;
    group.interactable = true;
    Owner().SetLocalScale(Vec3(1.0f));
}

void UIButton::PlayIntro(float delay, float duration) {
    // Set at the start and not at the end, so that OnStart does not play a second entrance after
    // an explicit call.
    _introPlayed = true;
    HideForIntro();
    CanvasGroup& group = SelfGroup();
    Tweens::Kill(group);
    Tweens::Kill(Owner());
    const Ref<CanvasGroup> handle = group;
    // Fade and scale run together after the delay, and input comes back only when both are done: a
    // delay of 0.1 s and a duration of 0.35 s leave the button deaf for 0.45 s.
    Tweens::Sequence()
        .AppendInterval(delay)
        .Append(Tweens::Fade(group, 1.0f, duration).SetEase(Ease::OutCubic))
        .Join(Tweens::Scale(Owner(), 1.0f, duration).SetEase(Ease::OutBack))
        .SetUnscaled()
        .LinkTo(Owner())
        .OnComplete([handle] {
            if (CanvasGroup* const done = handle) {
                done->blocksRaycasts = true;
                done->interactable = true;
            }
        });
}

}  // namespace rf
