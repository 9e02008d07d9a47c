#pragma once

#include <array>
#include <optional>
#include <vector>

#include "platform/canvas/CanvasDrawList.h"
#include "platform/canvas/RectTransform.h"

namespace rf {

/// A quad in an element's own units, corners in the order bottom left, top left, top right, bottom right.
struct CanvasQuad {
    std::array<Vec2, 4> corners;
    std::array<Vec2, 4> uvs;
    Color color;
    int page = 0;  ///< Which of the graphic's textures.

    static CanvasQuad Box(const Rect& area, const Rect& uv, const Color& color);
};

/// The sizes that a layout asks of an element on one axis.
struct LayoutSizes {
    float min = 0.0f;
    float preferred = 0.0f;
    float flexible = 0.0f;
};

/// Something on the canvas that draws quads and can be hit by the pointer.
class Graphic : public Component {
public:
    using Requires = RequiredComponents<RectTransform>;

    Color Colour() const { return _color; }
    void SetColour(const Color& color);
    void SetAlpha(float alpha) { SetColour(_color.WithAlpha(alpha)); }

    /// Multiplies the colour: the pressed and disabled looks of a control set it.
    Color Tint() const { return _tint; }
    void SetTint(const Color& tint);

    const CanvasMaterialPtr& Material() const { return _material; }
    void SetMaterial(CanvasMaterialPtr material);

    /// False lets the pointer through to what lies below.
    bool raycastTarget = true;

    /// The texture of the quads that name this page; null draws plain white.
    virtual CanvasTexturePtr Texture(int page) const;

    /// Appends the quads in the element's own units and in its own colours; the canvas adds the tint and the
    /// groups' alpha.
    virtual void Populate(std::vector<CanvasQuad>& quads) const = 0;

    /// What a layout group or a size fitter makes of it; nothing by default.
    virtual std::optional<LayoutSizes> Layout(int axis) const;

    RectTransform& Frame() const;

    /// Both ask the canvas for work before the next drawing.
    void MarkDrawingStale() const;
    void MarkLayoutStale() const;

protected:
    void OnEnable() override { MarkLayoutStale(); }
    void OnDisable() override { MarkLayoutStale(); }

private:
    Color _color = colors::white;
    Color _tint = colors::white;
    CanvasMaterialPtr _material;
};

}  // namespace rf
