/*
 * Holds the colour, tint and material that drawn elements share, and passes requests for redrawing
 * or layout on to the owner's rectangle. The setters return early when nothing changes, so setting
 * the same value every frame costs no redraw.
 */
#include "platform/canvas/Graphic.h"

#include "platform/scene/SceneObject.h"

namespace rf {

CanvasQuad CanvasQuad::Box(const Rect& area, const Rect& uv, const Color& color) {
    // The texture corners follow the same order as the area's, so each corner gets its own texture
    // point.
    return {{area.min, {area.min.x, area.max.y}, area.max, {area.max.x, area.min.y}},
            {uv.min, {uv.min.x, uv.max.y}, uv.max, {uv.max.x, uv.min.y}},
            color};
}

void Graphic::SetColour(const Color& color) {
    if (color == _color) return;
    _color = color;
    MarkDrawingStale();
}

void Graphic::SetTint(const Color& tint) {
    if (tint == _tint) return;
    _tint = tint;
    MarkDrawingStale();
}

void Graphic::SetMaterial(CanvasMaterialPtr material) {
    if (material == _material) return;
    _material = std::move(material);
    MarkDrawingStale();
}

CanvasTexturePtr Graphic::Texture(int) const {
    return nullptr;
}

std::optional<LayoutSizes> Graphic::Layout(int) const {
    return std::nullopt;
}

RectTransform& Graphic::Frame() const {
    // Dereferenced unchecked: it relies on the rectangle that Requires asks for.
    return *Owner().Get<RectTransform>();
}

void Graphic::MarkDrawingStale() const {
    if (const RectTransform* rect = Owner().Get<RectTransform>()) rect->MarkDrawingStale();
}

void Graphic::MarkLayoutStale() const {
    if (const RectTransform* rect = Owner().Get<RectTransform>()) rect->MarkLayoutStale();
}

}  // namespace rf
