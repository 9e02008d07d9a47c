/*
 * Shows a dot's state in two images: SetState colours the background and switches the fill on or
 * off, and SetFill then moves the fill.
 */
#include "ui/widgets/NewsCarouselDot.h"

#include <algorithm>

#include "platform/canvas/CanvasTweens.h"
#include "platform/scene/SceneObject.h"

namespace rf {

void NewsCarouselDot::SetState(bool active, bool instant) {
    // A colour tween still running would overwrite the colour set below.
    _colorTween.Kill();
    const Color target = active ? _activeColor : _inactiveColor;
    if (Image* const dot = _bgImage) {
        if (instant) {
            dot->SetColour(target);
        } else {
            _colorTween = Tweens::Colour(*dot, target, _transitionDuration)
                              .SetEase(Ease::OutQuad)
                              .SetUnscaled()
                              .LinkTo(dot->Owner());
        }
    }
    if (Image* const fill = _fillImage) {
        fill->SetEnabled(active);
        // Each turn starts empty, not at the last turn's fill.
        if (active) fill->SetFillAmount(0.0f);
    }
}

void NewsCarouselDot::SetFill(float t) {
    if (Image* const fill = _fillImage) fill->SetFillAmount(std::clamp(t, 0.0f, 1.0f));
}

}  // namespace rf
