#pragma once

#include <vector>

#include "platform/canvas/CanvasDrawList.h"
#include "platform/canvas/RectTransform.h"

namespace rf {

enum class CanvasScaling : uint8_t {
    ConstantPixelSize,    ///< One canvas unit is `scaleFactor` pixels.
    ScaleWithScreenSize,  ///< Scaled from the reference resolution, between its width and its height by `match`.
};

/// The root of a screen-space interface. It lays its rectangles out and rebuilds its draw list only when something
/// in it changed, so an idle frame does neither. Canvases draw in order of `sortOrder`, later siblings on top.
class Canvas final : public Component {
public:
    using Requires = RequiredComponents<RectTransform>;

    CanvasScaling scaling = CanvasScaling::ScaleWithScreenSize;
    Vec2 referenceResolution{1920.0f, 1080.0f};
    float match = 0.5f;  ///< 0 follows the width, 1 the height.
    float scaleFactor = 1.0f;
    int sortOrder = 0;

    /// Pixels per canvas unit at the present screen size.
    float ScaleFactor() const;

    /// The canvas's own size in its units.
    Vec2 Size() const;

    const CanvasDrawList& DrawList() const { return _drawList; }

    void MarkLayoutStale();
    void MarkDrawingStale() { _drawingStale = true; }

    /// Lays out what is stale, at once; so does Refresh, which then also rebuilds the drawing if it is stale.
    void LayOutIfStale();
    void Refresh();

    /// How often each has run, for tests and benchmarks.
    int LayoutPasses() const { return _layoutPasses; }
    int Rebuilds() const { return _rebuilds; }

    /// The enabled root canvases, in drawing order.
    static std::vector<Canvas*> All();

private:
    void OnEnable() override;
    void OnDisable() override;

    void LayOut();
    void Rebuild();

    CanvasDrawList _drawList;
    Int2 _laidOutFor{0, 0};
    float _laidOutScale = 0.0f;
    bool _layoutStale = true;
    bool _drawingStale = true;
    bool _inLayout = false;
    int _layoutPasses = 0;
    int _rebuilds = 0;
};

/// The canvases' part of the frame.
namespace CanvasSystem {

/// After input: lays out what is stale and routes this frame's pointer events.
void HandleInput();

/// Before drawing: lays out and rebuilds what is stale.
void PrepareDrawing();

/// Lays out every stale canvas at once, for code that must measure what it has just built.
void LayOutNow();

}  // namespace CanvasSystem

}  // namespace rf
