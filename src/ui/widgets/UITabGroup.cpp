/*
 * Keeps one tab marked and its panel in view, with _currentIndex as the state that buttons and
 * panels are set from. Creation links the buttons to the group and makes the panels active but
 * transparent; the start then selects the default tab unless one was already chosen. Later changes
 * take either the animated path, which slides the old panel out and the new one in, or the instant
 * path, which writes the final state to the whole set. Both call StopPanel on a panel before
 * changing it, so that a newer choice replaces the motion of an older one.
 */
#include "ui/widgets/UITabGroup.h"

#include <algorithm>

#include "platform/canvas/CanvasGroup.h"
#include "platform/canvas/CanvasTweens.h"
#include "platform/scene/SceneObject.h"
#include "ui/widgets/UIButton.h"

namespace rf {
namespace {

/// The panel's group shows at once whether it takes the pointer; its alpha follows.
Tween FadePanel(RectTransform& panel, float to, float duration) {
    CanvasGroup& group = panel.Owner().GetOrAdd<CanvasGroup>();
    // Set while the tween is being built, so the delay that SlideIn puts on its sequence does not
    // hold it back.
    group.blocksRaycasts = to > 0.0f;
    return Tweens::Fade(group, to, duration).LinkTo(panel.Owner());
}

// The slide belongs to the object and the fade to its CanvasGroup, so each needs its own kill. A
// panel without a group has no fade to stop, and none is added here.
void StopPanel(RectTransform& panel) {
    Tweens::Kill(panel.Owner());
    if (CanvasGroup* const group = panel.Owner().Get<CanvasGroup>()) Tweens::Kill(*group);
}

}  // namespace

void UITabGroup::OnCreated() {
    if (autoDiscoverChildren) {
        // Authored entries are dropped. The order in which the search finds the buttons becomes
        // their index, and so decides which entry of contents each one shows.
        tabs.clear();
        for (UIButton* button : Owner().GetAllInChildren<UIButton>(Inactive::Include)) {
            if (button->Mode() == ButtonMode::Tab) tabs.emplace_back(button);
        }
    }
    for (const Ref<UIButton>& tab : tabs) {
        if (UIButton* const button = tab) button->RegisterGroup(this);
    }
    for (const Ref<RectTransform>& content : contents) {
        if (RectTransform* const panel = content) {
            panel->Owner().SetActive(true);
            SetHidden(*panel);
        }
    }
}

void UITabGroup::OnStart() {
    if (tabs.empty()) return;
    if (_currentIndex < 0) {
        // The check for an empty list must come first, since clamp needs an upper bound that is
        // not below 0. With three tabs a defaultIndex of 7 selects 2, and -4 selects 0. This first
        // selection is silent: no listener hears of it.
        SelectIndex(std::clamp(defaultIndex, 0, static_cast<int>(tabs.size()) - 1), true);
        return;
    }
    ShowTabsAtOnce();
    ShowContentAtOnce();
}

UIButton* UITabGroup::CurrentTab() const {
    if (_currentIndex < 0 || _currentIndex >= static_cast<int>(tabs.size())) return nullptr;
    return tabs[static_cast<size_t>(_currentIndex)];
}

void UITabGroup::Select(const UIButton& tab) {
    const auto found = std::ranges::find_if(tabs, [&](const Ref<UIButton>& each) { return each.Get() == &tab; });
    if (found != tabs.end()) SelectIndex(static_cast<int>(found - tabs.begin()), false);
}

void UITabGroup::SelectIndex(int index, bool silent) {
    if (index < 0 || index >= static_cast<int>(tabs.size()) || index == _currentIndex) return;
    const int previous = _currentIndex;
    // Stored before the events are raised, so a listener that asks for the current index already
    // gets the new one.
    _currentIndex = index;
    for (size_t i = 0; i < tabs.size(); ++i) {
        if (UIButton* const tab = tabs[i]) tab->SetSelected(static_cast<int>(i) == index, false);
    }
    if (!contents.empty()) {
        // From tab 0 to 2 the direction is 1: on a horizontal bar with a distance of 80 the old
        // panel leaves to -80 and the new one comes from 80. From 2 to 0 both signs flip. The
        // first selection has no old panel and counts as forward.
        const float direction = previous < 0 || index >= previous ? 1.0f : -1.0f;
        if (RectTransform* const old = Panel(previous)) SlideOut(*old, direction);
        if (RectTransform* const next = Panel(index)) SlideIn(*next, direction);
    }
    if (!silent) Notify(index);
}

void UITabGroup::SelectInstant(int index) {
    if (index < 0 || index >= static_cast<int>(tabs.size())) return;
    _currentIndex = index;
    ShowTabsAtOnce();
    ShowContentAtOnce();
    Notify(index);
}

void UITabGroup::Notify(int index) {
    OnTabChanged.Raise(index);
    OnTabChangedEvent.Raise(index);
}

void UITabGroup::ShowTabsAtOnce() {
    for (size_t i = 0; i < tabs.size(); ++i) {
        if (UIButton* const tab = tabs[i]) tab->SetSelected(static_cast<int>(i) == _currentIndex, true);
    }
}

void UITabGroup::ShowContentAtOnce() {
    // Runs over the panels, not the tabs, so a panel without a matching tab is switched off too.
    for (size_t i = 0; i < contents.size(); ++i) {
        RectTransform* const panel = contents[i];
        if (!panel) continue;
        const bool selected = static_cast<int>(i) == _currentIndex;
        StopPanel(*panel);
        panel->Owner().SetActive(selected);
        ResetSlideAxis(*panel);
        CanvasGroup& group = panel->Owner().GetOrAdd<CanvasGroup>();
        group.SetAlpha(selected ? 1.0f : 0.0f);
        group.blocksRaycasts = selected;
    }
}

RectTransform* UITabGroup::Panel(int index) const {
    if (index < 0 || index >= static_cast<int>(contents.size())) return nullptr;
    return contents[static_cast<size_t>(index)];
}

void UITabGroup::SetHidden(RectTransform& panel) {
    CanvasGroup& group = panel.Owner().GetOrAdd<CanvasGroup>();
    group.SetAlpha(0.0f);
    group.blocksRaycasts = false;
}

void UITabGroup::ResetSlideAxis(RectTransform& panel) const {
    Vec2 position = panel.AnchoredPosition();
    position[Axis()] = 0.0f;
    panel.SetAnchoredPosition(position);
}

void UITabGroup::SlideOut(RectTransform& panel, float direction) {
    StopPanel(panel);
    // With _animDuration at 0.28 the old panel moves for 0.154 s and fades within 0.131 s. The new
    // one waits 0.042 s, then moves for 0.21 s, so the two overlap and finish after 0.252 s.
    const float duration = 0.55f * _animDuration;
    // Out to the left along x, or up along y, when moving to a higher index.
    const float offset = Axis() == 0 ? -_slideDistance * direction : _slideDistance * direction;
    Tween move = Axis() == 0 ? Tweens::MoveX(panel, offset, duration) : Tweens::MoveY(panel, offset, duration);
    const Ref<RectTransform> handle = panel;
    Tweens::Sequence()
        .Append(move.SetEase(Ease::InCubic))
        .Join(FadePanel(panel, 0.0f, duration * 0.85f))
        .LinkTo(panel.Owner())
        .OnComplete([this, handle, self = Ref<UITabGroup>(this)] {
            RectTransform* const done = handle;
            // The panel or the group may be gone by the time the slide ends, so both are checked
            // through their Refs before use.
            if (!done || !self) return;
            done->Owner().SetActive(false);
            ResetSlideAxis(*done);
        });
}

void UITabGroup::SlideIn(RectTransform& panel, float direction) {
    StopPanel(panel);
    Vec2 start = panel.AnchoredPosition();
    start[Axis()] = Axis() == 0 ? _slideDistance * direction : -_slideDistance * direction;
    panel.SetAnchoredPosition(start);
    // Made transparent before it is activated, so the panel does not flash at full alpha at its
    // starting offset.
    SetHidden(panel);
    panel.Owner().SetActive(true);
    const float duration = 0.75f * _animDuration;
    Tween move = Axis() == 0 ? Tweens::MoveX(panel, 0.0f, duration) : Tweens::MoveY(panel, 0.0f, duration);
    Tweens::Sequence()
        .Append(move.SetEase(Ease::OutCubic))
        .Join(FadePanel(panel, 1.0f, duration * 0.8f))
        .SetDelay(0.15f * _animDuration)
        .LinkTo(panel.Owner());
}

void UITabGroup::AddTab(UIButton* tab, RectTransform* content) {
    if (tab) {
        tabs.emplace_back(tab);
        tab->RegisterGroup(this);
    }
    // A null panel is added too; skipping it would shift the panels of later tabs by one.
    contents.emplace_back(content);
    if (content) {
        content->Owner().SetActive(true);
        SetHidden(*content);
    }
}

void UITabGroup::ClearTabs() {
    for (const Ref<UIButton>& tab : tabs) {
        if (UIButton* const button = tab) button->RegisterGroup(nullptr);
    }
    tabs.clear();
    contents.clear();
    // Back to none, so the next selection slides no old panel out and index 0 is not taken for the
    // current one.
    _currentIndex = -1;
}

}  // namespace rf
