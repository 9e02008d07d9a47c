#pragma once

#include "platform/canvas/Image.h"
#include "platform/tween/Tween.h"

namespace rf {

/// One progress dot of the news carousel: bright while its panel shows, with a fill for the time left.
class NewsCarouselDot : public Component {
public:
    Ref<Image> _bgImage;
    Ref<Image> _fillImage;  ///< Shown only on the current dot.
    Color _activeColor = colors::white;
    Color _inactiveColor{1.0f, 1.0f, 1.0f, 0.3f};
    float _transitionDuration = 0.2f;

    void SetState(bool active, bool instant);

    /// Clamped to [0, 1].
    void SetFill(float t);

private:
    Tween _colorTween;
};

}  // namespace rf
