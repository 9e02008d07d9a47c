#pragma once

#include <string>
#include <vector>

#include "platform/canvas/Image.h"
#include "platform/canvas/Label.h"
#include "platform/canvas/Selectable.h"
#include "platform/core/Static.h"

namespace rf {

/// Steps through a list of option texts with two arrows, a label that slides and a row of dots. Animates on scaled
/// time.
class UISelector : public Component {
public:
    using Requires = RequiredComponents<RectTransform>;

    std::vector<std::string> _options{"Option A", "Option B", "Option C"};
    int _defaultIndex = 0;
    bool _loop = true;  ///< Stepping past an end wraps to the other end.
    Ref<Button> _prevButton;
    Ref<Button> _nextButton;
    Ref<Label> _label;
    Ref<RectTransform> _dotsContainer;
    float _dotSize = 7.0f;
    float _dotSizeActive = 10.0f;
    Color _dotColor{1.0f, 1.0f, 1.0f, 0.3f};
    Color _dotColorActive = colors::white;
    float _animDuration = 0.18f;
    float _slideDistance = 30.0f;

    Event<int> OnIndexChanged;
    Event<const std::string&> OnValueChanged;

    /// -1 before the first option is set.
    int CurrentIndex() const { return _currentIndex; }

    /// The empty string without options.
    std::string CurrentValue() const;

    void Next();
    void Previous();
    void SetOptions(std::vector<std::string> options, int startIndex);

    /// Clamped to the options. The current index again does nothing unless `instant`, which redraws.
    void SetIndex(int index, bool notify, bool instant);

    /// The dots, one for each option.
    const std::vector<Ref<Image>>& Dots() const { return _dots; }

protected:
    void OnCreated() override;
    void OnDestroy() override;

private:
    void Step(int direction);
    void RebuildDots();
    void RefreshLabel(bool instant);
    void RefreshDots(bool instant);
    void RefreshArrows();
    int Count() const { return static_cast<int>(_options.size()); }

    int _currentIndex = -1;
    int _lastDirection = 1;
    std::vector<Ref<Image>> _dots;

    static inline Static<CanvasTexturePtr> _dotTex;
};

}  // namespace rf
