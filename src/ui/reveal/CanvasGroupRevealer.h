#pragma once

#include <functional>

#include "platform/canvas/CanvasGroup.h"
#include "platform/canvas/CanvasTexture.h"
#include "platform/canvas/Image.h"
#include "platform/canvas/Masks.h"

namespace rf {

/// Shows and hides a panel through a stencil mask whose material draws a grid of tiles that appear or vanish as
/// "_Progress" runs between 0 (hidden) and 1 (shown), in random order or as a sweep. Animates on scaled time.
/// Without its material it has no mask: an animation then jumps to its end and calls back at once.
class CanvasGroupRevealer : public Component {
public:
    using Requires = RequiredComponents<RectTransform>;

    enum class RevealMode : int { Random = 0, Directional = 1 };
    enum class EasingMode : int { Linear = 0, EaseInOut = 1 };

    CanvasMaterialPtr _revealMaterial;  ///< The template of the mask's material; copied, never changed.
    float _tileCount = 9.0f;
    float _gap = 0.08f;
    float _softness = 0.06f;
    RevealMode _revealMode = RevealMode::Random;
    float _revealAngle = 0.0f;  ///< Degrees; the direction of a sweep.
    float _edgeScatter = 0.3f;
    float _duration = 0.5f;
    EasingMode _easing = EasingMode::EaseInOut;

    /// The largest frame time taken in one step, so that a stalled frame does not skip the animation.
    static constexpr float MAX_DELTA = 0.05f;

    float Progress() const { return _progress; }

    /// The private copy of the material that the mask draws with; null without a mask.
    const CanvasMaterialPtr& MaterialInstance() const { return _matInstance; }

    /// Shows the group at once and uncovers it; `onComplete` may be empty.
    void Reveal(std::function<void()> onComplete);
    /// Covers it, and hides the group at the end.
    void Hide(std::function<void()> onComplete);

    /// Ends a running animation without its callback and stands shown or hidden, for an instant open or close.
    void SnapTo(bool shown);

    /// The same as Reveal and Hide, after pushing every parameter.
    void EditorReveal();
    void EditorHide();

    /// Pushes the authored parameters again, after they were changed.
    void PushStaticParams();

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnUpdate() override;

private:
    void BuildMask();
    void TearDown();
    void PushAspectRatio();
    void PushProgress(float value);
    void AnimateTo(float target, std::function<void()> onComplete);
    void Advance();
    void Finish();
    void SetGroupVisible(bool visible, const char* caller);
    CanvasGroup* Group();

    Ref<CanvasGroup> _group;
    Ref<Image> _maskImage;
    Ref<StencilMask> _mask;
    CanvasMaterialPtr _matInstance;
    CanvasMaterialPtr _savedMaterial;
    bool _addedImage = false;
    bool _addedMask = false;
    float _progress = 1.0f;
    float _lastProgress = -1.0f;
    int _dbgFrames = 0;
    bool _animating = false;
    float _animFrom = 0.0f;
    float _animTarget = 0.0f;
    float _animT = 0.0f;
    float _animSpeed = 0.0f;
    std::function<void()> _onComplete;
};

}  // namespace rf
