/*
 * Turns the authored entries into panels and dots, shows one panel and steps round the rest. Build
 * fills two parallel lists, so one index reaches a panel and its dot. OnUpdate runs the display
 * timer and OnEndDrag judges a swipe; both change panels through GoTo, which starts the fades and
 * restarts the timer. The timer stands still while `_transitioning` or `_swiping` is set.
 */
#include "ui/widgets/NewsCarousel.h"

#include <algorithm>
#include <utility>

#include "platform/canvas/CanvasTweens.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/scene/SceneObject.h"
#include "ui/widgets/NewsCarouselDot.h"

namespace rf {
namespace {

// Walks a copy of the child list, so that destroying a child cannot disturb the loop.
void DestroyChildren(RectTransform* root) {
    if (!root) return;
    for (SceneObject* child : std::vector(root->Owner().Children())) child->Destroy();
}

void SetPanelShown(CanvasGroup& panel, bool shown) {
    panel.SetAlpha(shown ? 1.0f : 0.0f);
    panel.blocksRaycasts = shown;
}

}  // namespace

void NewsCarousel::OnCreated() {
    Build();
}

void NewsCarousel::Build() {
    DestroyChildren(_contentRoot);
    DestroyChildren(_dotsRoot);
    _panels.clear();
    _dots.clear();
    for (const NewsCarouselEntry& entry : _entries) {
        if (!entry.contentPrefab) {
            Log::Warning("[NewsCarousel] Entry '{}' has no prefab — skipped.", entry.editorLabel);
            continue;
        }
        // Taken from the panels built so far, not from the entry's position: if the first entry is
        // skipped, the second one starts out visible.
        const bool first = _panels.empty();
        SceneObject& panel =
            entry.contentPrefab->Instantiate({.parent = _contentRoot ? &_contentRoot->Owner() : nullptr});
        CanvasGroup& group = panel.GetOrAdd<CanvasGroup>();
        SetPanelShown(group, first);
        _panels.emplace_back(group);
        NewsCarouselDot* dot = nullptr;
        if (_dotPrefab) {
            dot = _dotPrefab->Instantiate({.parent = _dotsRoot ? &_dotsRoot->Owner() : nullptr}).Get<NewsCarouselDot>();
        }
        if (dot) dot->SetState(first, true);
        // Added even when null, which keeps the dots in step with the panels.
        _dots.emplace_back(dot);
    }
    _transitioning = false;
    _swiping = false;
    _current = 0;
    _timer = 0.0f;
}

float NewsCarousel::DisplayTime(int index) const {
    if (index >= 0 && index < static_cast<int>(_entries.size())) {
        const float own = _entries[static_cast<size_t>(index)].overrideDuration;
        if (own > 0.0f) return own;
    }
    return _globalDuration;
}

NewsCarouselDot* NewsCarousel::Dot(int index) const {
    if (index < 0 || index >= static_cast<int>(_dots.size())) return nullptr;
    return _dots[static_cast<size_t>(index)];
}

void NewsCarousel::OnUpdate() {
    if (Count() < 2 || _transitioning || _swiping) return;
    _timer += Time::Delta();
    const float shown = DisplayTime(_current);
    // After 2 s of 5 the fill is 0.4. A display time of 0 or less gives a full dot instead of a
    // division by zero.
    if (NewsCarouselDot* const dot = Dot(_current)) dot->SetFill(shown > 0.0f ? _timer / shown : 1.0f);
    if (_timer >= shown) GoTo((_current + 1) % Count());
}

void NewsCarousel::GoTo(int index) {
    if (_panels.empty()) return;
    index = std::clamp(index, 0, Count() - 1);
    if (index == _current) return;
    const int previous = std::exchange(_current, index);
    _timer = 0.0f;
    // Set before the fade starts, since the fade's completion clears it; without an old panel to
    // fade, the else branch below must do so.
    _transitioning = true;

    if (NewsCarouselDot* const dot = Dot(previous)) dot->SetState(false, false);
    // A quick swipe back finds this panel still fading out; its old fade must not end by hiding it again.
    if (CanvasGroup* const old = _panels[static_cast<size_t>(previous)]) {
        Tweens::Kill(*old);
        const Ref<CanvasGroup> handle = old;
        const Ref<NewsCarousel> self = this;
        Tweens::Fade(*old, 0.0f, _fadeDuration).SetUnscaled().LinkTo(old->Owner()).OnComplete([handle, self] {
            if (CanvasGroup* const faded = handle) faded->blocksRaycasts = false;
            if (self) self->_transitioning = false;
        });
    } else {
        _transitioning = false;
    }
    if (CanvasGroup* const next = _panels[static_cast<size_t>(index)]) {
        Tweens::Kill(*next);
        // The new panel takes the pointer at once, while the old one gives it up only when its
        // fade completes.
        next->blocksRaycasts = true;
        Tweens::Fade(*next, 1.0f, _fadeDuration).SetUnscaled().LinkTo(next->Owner());
    }
    if (NewsCarouselDot* const dot = Dot(index)) dot->SetState(true, false);
}

void NewsCarousel::OnBeginDrag(PointerEventData& event) {
    _swiping = true;
    _dragStartPos = event.position;
}

void NewsCarousel::OnEndDrag(PointerEventData& event) {
    _swiping = false;
    const float distance = event.position.x - _dragStartPos.x;
    // Without panels there is nothing to step through, and the wrap below would divide by zero.
    if (_panels.empty() || std::abs(distance) < _swipeThreshold) return;
    const int count = Count();
    // A swipe to the left goes forward. Adding `count` keeps the step back from going negative:
    // from panel 0 of 3, (0 + 3 - 1) % 3 is 2.
    GoTo(distance < 0.0f ? (_current + 1) % count : (_current + count - 1) % count);
}

}  // namespace rf
