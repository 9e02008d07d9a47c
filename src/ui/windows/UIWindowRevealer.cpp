/*
 * Shows and hides a window by tweening its canvas group's alpha, alone or together with its
 * owner's local scale. Each request first kills the tweens under way on the same targets, then
 * either sets the end state and calls back within the call, or starts a tween that calls back on
 * completion. The canvas group is fetched on first use and shared by the later steps.
 */
#include "ui/windows/UIWindowRevealer.h"

#include "platform/canvas/CanvasTweens.h"
#include "platform/scene/SceneObject.h"

namespace rf {

CanvasGroup& UIWindowRevealer::CG() {
    if (!_cg) _cg = Owner().GetOrAdd<CanvasGroup>();
    return *_cg;
}

void UIWindowFadeRevealer::Reveal(bool instant, std::function<void()> onComplete) {
    FadeTo(1.0f, _easeIn, instant, std::move(onComplete));
}

void UIWindowFadeRevealer::Hide(bool instant, std::function<void()> onComplete) {
    FadeTo(0.0f, _easeOut, instant, std::move(onComplete));
}

void UIWindowFadeRevealer::FadeTo(float alpha, Ease ease, bool instant, std::function<void()> onComplete) {
    // Goes before the instant branch too: a fade still running would overwrite the alpha set
    // there.
    Tweens::Kill(CG());
    if (instant) {
        CG().SetAlpha(alpha);
        if (onComplete) onComplete();
        return;
    }
    Tween fade = Tweens::Fade(CG(), alpha, _duration).SetEase(ease).SetUnscaled().LinkTo(Owner());
    if (onComplete) fade.OnComplete(std::move(onComplete));
}

// The sequence drives two targets, alpha on the group and scale on the owner, so both have to be
// killed.
void UIWindowScaleRevealer::Stop() {
    Tweens::Kill(CG());
    Tweens::Kill(Owner());
}

void UIWindowScaleRevealer::Reveal(bool instant, std::function<void()> onComplete) {
    Stop();
    if (instant) {
        CG().SetAlpha(1.0f);
        Owner().SetLocalScale(Vec3(1.0f));
        if (onComplete) onComplete();
        return;
    }
    // The scale jumps to the closed value even when a hide was cut short, while the alpha carries
    // on from where it stands. With the defaults the scale runs from 0.88 to 1, passing 1 briefly
    // because of OutBack.
    Owner().SetLocalScale(Vec3(_closedScale));
    Tween sequence = Tweens::Sequence()
                         .Append(Tweens::Fade(CG(), 1.0f, _duration).SetEase(Ease::OutQuad))
                         .Join(Tweens::Scale(Owner(), 1.0f, _duration).SetEase(_easeIn))
                         .SetUnscaled()
                         .LinkTo(Owner());
    if (onComplete) sequence.OnComplete(std::move(onComplete));
}

void UIWindowScaleRevealer::Hide(bool instant, std::function<void()> onComplete) {
    Stop();
    if (instant) {
        CG().SetAlpha(0.0f);
        Owner().SetLocalScale(Vec3(_closedScale));
        if (onComplete) onComplete();
        return;
    }
    Tween sequence = Tweens::Sequence()
                         .Append(Tweens::Fade(CG(), 0.0f, _duration).SetEase(Ease::InQuad))
                         .Join(Tweens::Scale(Owner(), _closedScale, _duration).SetEase(_easeOut))
                         .SetUnscaled()
                         .LinkTo(Owner());
    if (onComplete) sequence.OnComplete(std::move(onComplete));
}

}  // namespace rf
