// The revealer's animation of the progress, from Reveal or Hide to its callback.
#include <algorithm>
#include <cfloat>
#include <utility>

#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/scene/SceneObject.h"
#include "ui/reveal/CanvasGroupRevealer.h"

namespace rf {
namespace {

std::string AlphaText(const CanvasGroup* group) {
    return group ? fmt::format("{:.2f}", group->Alpha()) : std::string("null");
}

std::string MaterialText(const CanvasMaterialPtr& material) {
    return material ? material->name : std::string("null");
}

}  // namespace

// The progress is pushed as 0 before the group turns visible; the other way round, the panel could
// show uncovered for a moment before its tiles start.
void CanvasGroupRevealer::Reveal(std::function<void()> onComplete) {
    Group();
    BuildMask();
    _dbgFrames = 0;
    Log::Info("[CGR] Reveal '{}': matInstance={}, revealMaterial={}, cgAlpha={}", Owner().name,
              MaterialText(_matInstance), MaterialText(_revealMaterial), AlphaText(Group()));
    _progress = 0.0f;
    _lastProgress = -1.0f;
    PushProgress(0.0f);
    SetGroupVisible(true, "Reveal");
    AnimateTo(1.0f, std::move(onComplete));
}

// Starts from fully shown, even if a Reveal was still under way. The group stays visible while the
// tiles vanish; Finish hides it.
void CanvasGroupRevealer::Hide(std::function<void()> onComplete) {
    BuildMask();
    Log::Info("[CGR] Hide '{}': matInstance={}", Owner().name, MaterialText(_matInstance));
    _progress = 1.0f;
    _lastProgress = -1.0f;
    PushProgress(1.0f);
    AnimateTo(0.0f, std::move(onComplete));
}

void CanvasGroupRevealer::EditorReveal() {
    PushStaticParams();
    Reveal(nullptr);
}

void CanvasGroupRevealer::EditorHide() {
    PushStaticParams();
    Hide(nullptr);
}

// Pushes the progress itself and records it as the last one, so the next update has nothing to
// repeat. The pending callback is dropped uncalled.
void CanvasGroupRevealer::SnapTo(bool shown) {
    _animating = false;
    _onComplete = nullptr;
    _progress = shown ? 1.0f : 0.0f;
    _lastProgress = _progress;
    PushProgress(_progress);
    SetGroupVisible(shown, "SnapTo");
}

// A callback still pending from an earlier animation is replaced without being called.
void CanvasGroupRevealer::AnimateTo(float target, std::function<void()> onComplete) {
    Group();
    _onComplete = std::move(onComplete);
    _animT = 0.0f;
    _animFrom = _progress;
    _animTarget = target;
    // A duration of 0 gives a speed so large that the clamp in Advance ends the animation on the
    // first update with any frame time.
    _animSpeed = _duration > 0.0f ? 1.0f / _duration : FLT_MAX;
    _animating = true;
    // Without a mask nothing would ever advance the animation, and a window waiting on it would never open.
    if (!_matInstance) {
        _animT = 1.0f;
        Finish();
    }
}

void CanvasGroupRevealer::OnUpdate() {
    if (!_matInstance) return;
    if (_animating) {
        Advance();
        if (_animT >= 1.0f) {
            Finish();
            // The callback may have torn the mask down.
            if (!_matInstance) return;
        }
    }
    if (_progress != _lastProgress) {
        _lastProgress = _progress;
        PushProgress(_progress);
    }
}

void CanvasGroupRevealer::Advance() {
    if (_dbgFrames < 5) {
        ++_dbgFrames;
        Log::Info("[CGR] Update '{}': frame={}, animT={:.3f}, progress={:.3f}, cgAlpha={}, matInstance={}",
                  Owner().name, _dbgFrames, _animT, _progress, AlphaText(Group()), MaterialText(_matInstance));
    }
    // With a duration of 0.5 the speed is 2, so a stalled frame of 0.2 s counts as 0.05 and moves
    // the time by 0.1, not 0.4.
    _animT = std::clamp(_animT + _animSpeed * std::min(Time::Delta(), MAX_DELTA), 0.0f, 1.0f);
    // The curve 3t² - 2t³ starts and ends at rest: a quarter of the time gives about 0.16 of the
    // way, half gives 0.5.
    const float eased = _easing == EasingMode::Linear ? _animT : _animT * _animT * (3.0f - 2.0f * _animT);
    _progress = _animFrom + (_animTarget - _animFrom) * eased;
}

void CanvasGroupRevealer::Finish() {
    // Lands on the exact target, free of rounding from the steps.
    _progress = _animTarget;
    _animating = false;
    if (_animTarget < 0.001f) SetGroupVisible(false, "OnUpdate");
    // The member is emptied before the call, so a callback that starts another animation can store
    // its own callback without losing it.
    if (std::function<void()> done = std::exchange(_onComplete, nullptr)) done();
}

}  // namespace rf
