/*
 * Turns a string and its style into glyph quads and tells layouts how large the text would like to
 * be. Measuring and drawing both go through Block, which works in screen pixels and keeps its last
 * result; callers divide by Scale to get back to canvas units. Setters mark the layout or only the
 * drawing as stale, and the text is laid out on the next read.
 */
#include "platform/canvas/Label.h"

#include "platform/canvas/Canvas.h"
#include "platform/canvas/Layout.h"
#include "platform/scene/SceneObject.h"

namespace rf {

Label::Label() : _font(Font::Default()) {}

void Label::Changed() {
    // Only a layout reads the text's size; a label that none drives just draws again.
    const SceneObject* parent = Owner().Parent();
    // The label's own object counts too, since a size fitter there reads the text just as a group
    // on the parent does.
    const bool sized = Owner().Get<LayoutController>() || (parent && parent->Get<LayoutController>());
    sized ? MarkLayoutStale() : MarkDrawingStale();
}

void Label::SetText(std::string text) {
    if (text == _text) return;
    _text = std::move(text);
    Changed();
}

void Label::SetFontSize(float size) {
    if (size == _fontSize) return;
    _fontSize = size;
    Changed();
}

void Label::SetFont(std::shared_ptr<Font> font) {
    if (font == _font) return;
    _font = std::move(font);
    Changed();
}

// Alignment is taken to leave the preferred size alone, so even under a layout only the drawing
// goes stale.
void Label::SetAlign(TextAlign align, TextVerticalAlign vertical) {
    if (align == _align && vertical == _verticalAlign) return;
    _align = align;
    _verticalAlign = vertical;
    MarkDrawingStale();
}

void Label::SetWrap(bool wrap) {
    if (wrap == _wrap) return;
    _wrap = wrap;
    Changed();
}

void Label::SetRichText(bool rich) {
    if (rich == _richText) return;
    _richText = rich;
    Changed();
}

void Label::SetLineSpacing(float spacing) {
    if (spacing == _lineSpacing) return;
    _lineSpacing = spacing;
    Changed();
}

float Label::Scale() const {
    const Canvas* canvas = Frame().GetCanvas();
    return canvas ? canvas->ScaleFactor() : 1.0f;
}

// Never below 1: size 32 at scale 1.5 gives 48, and size 0.2 at scale 1 would round to 0.
int Label::PixelSize() const {
    return std::max(1, RoundToInt(_fontSize * Scale()));
}

// Both widths are in pixels. The reference points into the single cache entry, so a call with
// other inputs overwrites what it shows.
const TextBlock& Label::Block(float wrapWidth) const {
    const float alignWidth = Frame().Size().x * Scale();
    Cache& cache = _cache;
    // Vertical alignment is not compared because Populate applies it to the finished block.
    const bool same = cache.text == _text && cache.color == Colour() && cache.pixelSize == PixelSize() &&
                      cache.wrapWidth == wrapWidth && cache.alignWidth == alignWidth && cache.rich == _richText &&
                      cache.lineSpacing == _lineSpacing && cache.align == _align;
    if (same) return cache.block;
    cache = {_text, Colour(), PixelSize(), wrapWidth, alignWidth, _richText, _lineSpacing, _align, {}};
    if (!_font) return cache.block;
    const std::vector<StyledChar> styled = ParseStyledText(_text, Colour(), _richText);
    const TextStyle style{_font.get(), cache.pixelSize, wrapWidth, alignWidth, _lineSpacing, _align};
    cache.block = LayOutText(styled, style);
    return cache.block;
}

float Label::PreferredWidth() const {
    return Block(infinity).size.x / Scale();
}

// A wrapped text is measured at the rectangle's present width, so the width must be settled before
// the height is read.
float Label::PreferredHeight() const {
    return Block(_wrap ? Frame().Size().x * Scale() : infinity).size.y / Scale();
}

std::optional<LayoutSizes> Label::Layout(int axis) const {
    const float preferred = axis == 0 ? PreferredWidth() : PreferredHeight();
    return LayoutSizes{0.0f, preferred, 0.0f};
}

CanvasTexturePtr Label::Texture(int page) const {
    if (!_font || page < 0 || page >= static_cast<int>(_font->Pages().size())) return nullptr;
    return _font->Pages()[static_cast<size_t>(page)];
}

void Label::Populate(std::vector<CanvasQuad>& quads) const {
    if (_text.empty()) return;
    const float scale = Scale();
    const Rect area = Frame().LocalRect();
    const TextBlock& block = Block(_wrap ? area.Width() * scale : infinity);
    const float height = block.size.y / scale;
    float top = area.max.y;
    // Y grows upwards: for a text 40 high in a rectangle from -50 to 50, the top lies at 50, 20 or
    // -10 for top, middle and bottom.
    if (_verticalAlign == TextVerticalAlign::Middle) top = area.Center().y + height * 0.5f;
    if (_verticalAlign == TextVerticalAlign::Bottom) top = area.min.y + height;
    // Glyphs are rasterised for whole pixels, so the text starts on one.
    const CanvasPlacement& placement = Frame().Placement();
    const Vec2 origin = placement.ToLocal(glm::round(placement.ToScreen({area.min.x, top})));
    for (const PlacedGlyph& glyph : block.glyphs) {
        const Rect placed{origin + glyph.area.min / scale, origin + glyph.area.max / scale};
        CanvasQuad quad = CanvasQuad::Box(placed, glyph.uv, glyph.color);
        quad.page = glyph.page;
        quads.push_back(quad);
    }
}

}  // namespace rf
