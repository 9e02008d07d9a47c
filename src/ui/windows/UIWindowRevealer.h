#pragma once

#include <functional>

#include "platform/canvas/CanvasGroup.h"
#include "platform/tween/Ease.h"

namespace rf {

/// How a window without a tile revealer shows and hides itself: a strategy on the window's own object, working on
/// its canvas group. A new call stops the one under way, which then never calls back.
class UIWindowRevealer : public Component {
public:
    /// `onComplete` may be empty; an instant call makes it at once.
    virtual void Reveal(bool instant, std::function<void()> onComplete) = 0;
    virtual void Hide(bool instant, std::function<void()> onComplete) = 0;

protected:
    CanvasGroup& CG();

private:
    Ref<CanvasGroup> _cg;
};

/// A fade of the window's group, on real time.
class UIWindowFadeRevealer : public UIWindowRevealer {
public:
    float _duration = 0.22f;
    Ease _easeIn = Ease::OutQuad;
    Ease _easeOut = Ease::InQuad;

    void Reveal(bool instant, std::function<void()> onComplete) override;
    void Hide(bool instant, std::function<void()> onComplete) override;

private:
    void FadeTo(float alpha, Ease ease, bool instant, std::function<void()> onComplete);
};

/// A fade together with a scale from a little smaller, on real time.
class UIWindowScaleRevealer : public UIWindowRevealer {
public:
    float _duration = 0.28f;
    float _closedScale = 0.88f;
    Ease _easeIn = Ease::OutBack;
    Ease _easeOut = Ease::InCubic;

    /// Always grows from the closed scale.
    void Reveal(bool instant, std::function<void()> onComplete) override;
    /// Shrinks from whatever scale the window has.
    void Hide(bool instant, std::function<void()> onComplete) override;

private:
    void Stop();
};

}  // namespace rf
