/*
 * Keeps one index into a list of texts and draws the label, the dots and the arrows from it. An
 * arrow click goes to Step, which chooses the target and the slide direction, and then to
 * SetIndex, which stores the index and refreshes all three before it notifies. SetOptions rebuilds
 * the dots before it sets the index, because RefreshDots matches dots to options by position.
 */
#include "ui/widgets/UISelector.h"

#include <fmt/core.h>

#include <algorithm>

#include "platform/canvas/CanvasTweens.h"
#include "platform/scene/SceneObject.h"
#include "ui/widgets/HapticFeedback.h"
#include "ui/widgets/SoftDisc.h"

namespace rf {

void UISelector::OnCreated() {
    if (Button* const prev = _prevButton) prev->OnClick.Subscribe(this, &UISelector::Previous);
    if (Button* const next = _nextButton) next->OnClick.Subscribe(this, &UISelector::Next);
    // Shared by all selectors: the first one to be created makes it.
    if (!*_dotTex) _dotTex = MakeSoftDisc("UISelector.Dot", 64, 31.0f, 3.0f);
    RebuildDots();
    // Drawn at once and without events, so listeners do not hear of the default option.
    SetIndex(_defaultIndex, false, true);
}

void UISelector::OnDestroy() {
    if (Button* const prev = _prevButton) prev->OnClick.UnsubscribeAll(this);
    if (Button* const next = _nextButton) next->OnClick.UnsubscribeAll(this);
}

std::string UISelector::CurrentValue() const {
    if (_currentIndex < 0 || _currentIndex >= Count()) return {};
    return _options[static_cast<size_t>(_currentIndex)];
}

void UISelector::RebuildDots() {
    RectTransform* const container = _dotsContainer;
    if (!container) return;
    // Walks a copy of the child list, since destroying a child may change the list itself.
    for (SceneObject* child : std::vector(container->Owner().Children())) child->Destroy();
    _dots.clear();
    for (int i = 0; i < Count(); ++i) {
        SceneObject& dot = container->Owner().AddChild(fmt::format("Dot_{}", i));
        dot.Add<RectTransform>().SetSizeDelta({_dotSize, _dotSize});
        Image& image = dot.Add<Image>();
        image.SetTexture(_dotTex);
        image.SetColour(_dotColor);
        image.raycastTarget = false;
        _dots.emplace_back(image);
    }
}

void UISelector::SetIndex(int index, bool notify, bool instant) {
    if (_options.empty()) return;
    // With three options, 7 becomes 2 and -4 becomes 0. The list is known to be non-empty here,
    // which keeps the upper bound from falling below 0.
    index = std::clamp(index, 0, Count() - 1);
    if (index == _currentIndex && !instant) return;
    _currentIndex = index;
    RefreshLabel(instant);
    RefreshDots(instant);
    RefreshArrows();
    if (!notify) return;
    OnIndexChanged.Raise(_currentIndex);
    // Reads the value afresh, so if a listener of OnIndexChanged has set another index, this event
    // carries that option's text.
    OnValueChanged.Raise(CurrentValue());
}

void UISelector::RefreshLabel(bool instant) {
    Label* const label = _label;
    if (!label) return;
    RectTransform& rect = label->Frame();
    if (instant) {
        label->SetText(CurrentValue());
        rect.SetAnchoredPosition({0.0f, rect.AnchoredPosition().y});
        label->SetAlpha(1.0f);
        return;
    }
    // The sign makes the label follow the step. Going forward with a distance of 30, it slides out
    // to -30, jumps unseen to +30 with the new text, and slides in to 0; going back mirrors this.
    // Each half takes 0.09 s by default.
    const float s = _slideDistance * static_cast<float>(_lastDirection);
    const float h = 0.5f * _animDuration;
    Tweens::Kill(label->Owner());
    Tweens::Kill(*label);
    // The callback runs half an animation later, when the label or the selector may be gone, so it
    // holds references and tests both.
    const Ref<Label> handle = label;
    const Ref<UISelector> self = this;
    Tweens::Sequence()
        .Append(Tweens::MoveX(rect, -s, h).SetEase(Ease::InCubic))
        .Join(Tweens::Fade(*label, 0.0f, h).SetEase(Ease::InQuad))
        .AppendCallback([handle, self, s] {
            Label* const shown = handle;
            if (!shown || !self) return;
            shown->SetText(self->CurrentValue());
            shown->Frame().SetAnchoredPosition({s, shown->Frame().AnchoredPosition().y});
        })
        .Append(Tweens::MoveX(rect, 0.0f, h).SetEase(Ease::OutCubic))
        .Join(Tweens::Fade(*label, 1.0f, h).SetEase(Ease::OutQuad))
        .LinkTo(label->Owner());
}

void UISelector::RefreshDots(bool instant) {
    for (size_t i = 0; i < _dots.size(); ++i) {
        Image* const dot = _dots[i];
        if (!dot) continue;
        const bool current = static_cast<int>(i) == _currentIndex;
        const float size = current ? _dotSizeActive : _dotSize;
        const Color color = current ? _dotColorActive : _dotColor;
        Tweens::Kill(dot->Owner());
        Tweens::Kill(*dot);
        if (instant) {
            dot->Frame().SetSizeDelta({size, size});
            dot->SetColour(color);
            continue;
        }
        Tweens::Size(dot->Frame(), {size, size}, _animDuration).SetEase(Ease::OutBack).LinkTo(dot->Owner());
        Tweens::Colour(*dot, color, _animDuration).LinkTo(dot->Owner());
    }
}

void UISelector::RefreshArrows() {
    // A looping selector can step from either end, so its arrows are left as they are.
    if (_loop || _options.empty()) return;
    if (Button* const prev = _prevButton) prev->SetInteractable(_currentIndex > 0);
    if (Button* const next = _nextButton) next->SetInteractable(_currentIndex < Count() - 1);
}

void UISelector::Next() {
    Step(+1);
}

void UISelector::Previous() {
    Step(-1);
}

void UISelector::Step(int direction) {
    if (_options.empty()) return;
    // With three options, a step forward from index 2 gives 3, which wraps to 0 when looping.
    // Otherwise it is clamped back to 2 and the step ends without haptic or event, as it also does
    // for a single looping option.
    int target = _currentIndex + direction;
    if (target < 0 || target >= Count()) {
        const int wrapped = direction > 0 ? 0 : Count() - 1;
        target = _loop ? wrapped : std::clamp(target, 0, Count() - 1);
        if (target == _currentIndex) return;
    }
    // Must be set before SetIndex, since RefreshLabel takes the slide direction from it.
    _lastDirection = direction;
    HapticFeedback::Play(HapticType::Select);
    SetIndex(target, true, false);
}

void UISelector::SetOptions(std::vector<std::string> options, int startIndex) {
    _options = std::move(options);
    RebuildDots();
    // With an empty list SetIndex returns early, so this is what leaves the index at -1 and
    // CurrentValue empty.
    _currentIndex = -1;
    // The inner max keeps the clamp's bounds in order when there are no options.
    SetIndex(std::clamp(startIndex, 0, std::max(Count() - 1, 0)), false, true);
}

}  // namespace rf
