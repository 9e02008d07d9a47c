#pragma once

#include "platform/canvas/Image.h"
#include "platform/tween/Tween.h"

namespace rf {

/// A small grid of pulsing coloured blocks, drawn by the "UI/VoxelLoader" shader on its image, that fades in and out
/// on scaled time. Without its shader it logs once and its operations only show and hide it.
class VoxelLoadingIndicator : public Component {
public:
    using Requires = RequiredComponents<RectTransform>;

    int gridSize = 3;
    float gap = 0.08f;
    float minScale = 0.22f;
    float maxScale = 0.88f;
    float speed = 3.0f;
    float diagSpread = 1.2f;
    Color color0{0.95f, 0.6f, 0.35f, 1.0f};
    Color color1{0.85f, 0.4f, 0.38f, 1.0f};
    Color color2{0.55f, 0.68f, 0.48f, 1.0f};
    Color color3{0.42f, 0.58f, 0.52f, 1.0f};
    Color bgColor{0.0f, 0.0f, 0.0f, 0.0f};

    static constexpr const char* shaderName = "UI/VoxelLoader";

    void Show(float fadeDuration);
    void Hide(float fadeDuration);
    void ShowInstant();
    void HideInstant();

    /// The overall opacity; 0 without a material.
    float Alpha() const;

    /// Pushes the authored fields again, after they were changed.
    void PushAll();

    const CanvasMaterialPtr& Material() const { return _mat; }

protected:
    void OnCreated() override;
    void OnDestroy() override;

private:
    void Fade(float target, float duration, bool deactivateAtEnd);

    Ref<Image> _image;
    CanvasMaterialPtr _mat;
    Tween _fadeTween;
};

}  // namespace rf
