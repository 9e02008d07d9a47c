#pragma once

#include <functional>

#include "platform/canvas/Image.h"
#include "platform/tween/Tween.h"

namespace rf {

/// A full-screen wipe of blocks, drawn by the "UI/VoxelTransition" shader on its image: it covers the screen as its
/// progress runs from 0 to 1 and uncovers it going back. It never takes the pointer. Animates on scaled time.
/// Without its shader it has no material: it logs once, its animations never call back, and its progress reads 0.
class VoxelTransition : public Component {
public:
    using Requires = RequiredComponents<RectTransform>;

    /// Where the blocks sweep from and to.
    enum class Direction : int {
        LeftToRight = 0,
        RightToLeft = 1,
        BottomToTop = 2,
        TopToBottom = 3,
        DiagonalTLBR = 4,
        DiagonalTRBL = 5,
    };

    int gridSize = 12;
    float gap = 0.07f;
    float waveWidth = 0.2f;
    Direction direction = Direction::LeftToRight;
    Color blockColor{0.08f, 0.08f, 0.1f, 1.0f};
    float colorVariation = 0.06f;

    static constexpr const char* shaderName = "UI/VoxelTransition";

    /// 0 leaves the screen clear, 1 covers it.
    float Progress() const;
    void SetProgress(float value);  ///< Also stops the animation, and shows the wipe only above 0.001.

    /// Shows the wipe and covers the screen.
    void TransitionIn(float duration, Ease ease, std::function<void()> onComplete);
    /// Uncovers the screen, hides the wipe, then calls back.
    void TransitionOut(float duration, Ease ease, std::function<void()> onComplete);
    /// Covers, calls `onMidpoint`, and uncovers, each half over `halfDuration`.
    void TransitionCycle(float halfDuration, std::function<void()> onMidpoint, Ease ease,
                         std::function<void()> onComplete);

    /// The sweep that a direction pushes as "_WaveVector"; (1, 0) for a value that names none.
    static Vec2 WaveVector(Direction direction);

    /// Pushes the authored fields again, after they were changed.
    void PushAll();

    const CanvasMaterialPtr& Material() const { return _mat; }

protected:
    void OnCreated() override;
    void OnDestroy() override;

private:
    void PushAspectRatio();
    void Animate(float target, float duration, Ease ease, std::function<void()> onComplete);

    Ref<Image> _image;
    CanvasMaterialPtr _mat;
    Tween _tween;
};

}  // namespace rf
