#pragma once

#include <string>
#include <vector>

#include "platform/canvas/CanvasGroup.h"
#include "platform/canvas/PointerEvents.h"
#include "platform/canvas/RectTransform.h"
#include "platform/scene/Template.h"

namespace rf {

class NewsCarouselDot;

/// One authored news item.
struct NewsCarouselEntry {
    TemplatePtr contentPrefab;  ///< The panel; an entry without one is skipped.
    std::string editorLabel = "News Item";
    float overrideDuration = 0.0f;  ///< Display time; 0 or less takes the carousel's.
};

/// The main menu's news: one panel at a time, cross-fading to the next after its display time, a progress dot for
/// each, and a horizontal swipe to step either way.
class NewsCarousel : public Component, public IBeginDragHandler, public IEndDragHandler {
public:
    using Requires = RequiredComponents<RectTransform>;

    Ref<RectTransform> _contentRoot;
    Ref<RectTransform> _dotsRoot;
    TemplatePtr _dotPrefab;  ///< Its root carries a NewsCarouselDot.
    float _globalDuration = 5.0f;
    float _fadeDuration = 0.25f;
    float _swipeThreshold = 60.0f;  ///< Screen pixels.
    std::vector<NewsCarouselEntry> _entries;

    /// Shows the panel at `index`, clamped; the advance and the swipes use it too.
    void GoTo(int index);

    int Current() const { return _current; }
    const std::vector<Ref<CanvasGroup>>& Panels() const { return _panels; }
    const std::vector<Ref<NewsCarouselDot>>& Dots() const { return _dots; }
    bool IsTransitioning() const { return _transitioning; }

    void OnBeginDrag(PointerEventData& event) override;
    void OnEndDrag(PointerEventData& event) override;

protected:
    void OnCreated() override;
    void OnUpdate() override;

private:
    void Build();
    float DisplayTime(int index) const;
    NewsCarouselDot* Dot(int index) const;
    int Count() const { return static_cast<int>(_panels.size()); }

    std::vector<Ref<CanvasGroup>> _panels;
    std::vector<Ref<NewsCarouselDot>> _dots;
    int _current = 0;
    float _timer = 0.0f;
    bool _transitioning = false;
    bool _swiping = false;
    Vec2 _dragStartPos{0.0f};
};

}  // namespace rf
