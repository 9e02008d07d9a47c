/*
 * Draws text by painting it into a picture and showing that on one quad. The setters store a value
 * and raise `_dirty`; PrepareMesh calls Refresh, which lays the text out, copies glyphs from the
 * font's pages, and rebuilds texture and quad. Size and WorldBounds use the pixel size kept by the
 * last Refresh, so they are zero until the first one and follow a new text only after the next.
 */
#include "platform/render/TextMesh.h"

#include <cmath>

#include "platform/render/Picture.h"
#include "platform/render/Texture.h"
#include "platform/scene/SceneObject.h"

namespace rf {
namespace {

/// Sharp enough to read from a few metres away, small enough to paint on every change.
constexpr int pixelSize = 64;
constexpr int margin = 2;

/// Copies a placed glyph's alpha from its font page into the label's picture, tinted by the glyph's colour.
void Paint(Picture& picture, const PlacedGlyph& glyph, const CanvasTexture& page) {
    const int width = int(std::lround(glyph.area.Width()));
    const int height = int(std::lround(glyph.area.Height()));
    const int pageX = ToInt(glyph.uv.min.x * float(page.size.x));
    const int pageY = ToInt(glyph.uv.min.y * float(page.size.y));
    const int left = int(std::lround(glyph.area.min.x)) + margin;
    const int bottom = int(std::lround(-glyph.area.min.y)) + margin;  // The picture's rows run downwards.
    const Color32 tint = Color32::From(glyph.color);
    for (int y = 0; y < height; ++y) {
        // The page's rows run upwards from the glyph's foot: with `area.min.y` at -50, `bottom` is
        // 52 and y = 0 lands on row 51.
        const int row = bottom - 1 - y;
        if (row < 0 || row >= picture.size.y || pageY + y >= page.size.y) continue;
        for (int x = 0; x < width; ++x) {
            const int column = left + x;
            if (column < 0 || column >= picture.size.x || pageX + x >= page.size.x) continue;
            const uint8_t alpha = page.pixels[size_t(pageY + y) * size_t(page.size.x) + size_t(pageX + x)];
            Color32& pixel = picture.At(column, row);
            // The stronger coverage stays where glyph boxes overlap, and empty texels never erase
            // a neighbour.
            if (alpha <= pixel.a) continue;
            pixel = {tint.r, tint.g, tint.b, uint8_t(alpha * tint.a / 255)};
        }
    }
}

}  // namespace

TextMesh::TextMesh() {
    shadowCasting = ShadowCasting::Off;
    receiveShadows = false;
    SetMaterial(Material::Create("Rubblefield/WorldText"));
    _mesh = std::make_shared<Mesh>();
    _mesh->name = "Text";
}

void TextMesh::SetText(std::string text) {
    if (text == _text) return;
    _text = std::move(text);
    _dirty = true;
}

void TextMesh::SetColor(const Color& color) {
    if (color == _color) return;
    _color = color;
    _dirty = true;
}

void TextMesh::SetCharacterSize(float metres) {
    // Unlike the text and colour, an equal value is not filtered out here, so each call costs a
    // repaint.
    _characterSize = metres;
    _dirty = true;
}

void TextMesh::SetAlign(TextAlign align) {
    _align = align;
    _dirty = true;
}

Vec2 TextMesh::Size() const {
    const std::shared_ptr<Font> font = Font::Default();
    return _pixels * (_characterSize / font->LineHeight(pixelSize));
}

Bounds TextMesh::WorldBounds() const {
    const Vec2 half = Size() * 0.5f;
    return Bounds{Vec3(-half, 0.0f), Vec3(half, 0.0f)}.Transformed(Owner().LocalToWorld());
}

const Mesh* TextMesh::PrepareMesh(const CameraView&, Mat4& localToWorld) {
    Refresh();
    // Tested after Refresh, which empties the mesh when there are no glyphs.
    if (_mesh->TriangleCount() == 0) return nullptr;
    localToWorld = Owner().LocalToWorld();
    return _mesh.get();
}

void TextMesh::Refresh() {
    if (!_dirty) return;
    _dirty = false;
    const std::shared_ptr<Font> font = Font::Default();
    const std::vector<StyledChar> styled = ParseStyledText(_text, _color, true);
    TextStyle style;
    style.font = font.get();
    style.pixelSize = pixelSize;
    style.align = _align;
    const TextBlock block = LayOutText(styled, style);
    _pixels = block.size;
    if (block.glyphs.empty()) {
        _mesh->Clear();
        return;
    }
    // Empty texels carry the text's colour at zero alpha, so filtering at a glyph's edge fades
    // without darkening it.
    Picture picture(Int2(ToInt(std::ceil(block.size.x)) + 2 * margin, ToInt(std::ceil(block.size.y)) + 2 * margin),
                    Color32::From(_color.WithAlpha(0.0f)));
    for (const PlacedGlyph& glyph : block.glyphs) Paint(picture, glyph, *font->Pages().at(size_t(glyph.page)));
    // Read before the picture is moved into the texture.
    const Vec2 paintedSize(picture.size);
    _texture = std::make_shared<Texture2D>(std::move(picture));
    _texture->wrap = WrapMode::Clamp;
    GetMaterial()->SetTexture("_MainTex", _texture);

    // Includes the margins and rounding, so glyphs keep their scale and the quad is slightly
    // larger than Size().
    const Vec2 half = paintedSize * (_characterSize / font->LineHeight(pixelSize)) * 0.5f;
    // The quad faces -z, so that it reads left to right for a viewer looking along +z.
    std::vector<StandardVertex> vertices(4);
    const Vec2 corners[4] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
    for (size_t i = 0; i < 4; ++i) {
        vertices[i].position = Vec3(corners[i] * half, 0.0f);
        vertices[i].normal = axis::back;
        vertices[i].uv = corners[i] * 0.5f + 0.5f;
    }
    // Bottom left, top right, bottom right: clockwise for that viewer.
    _mesh->Set(std::move(vertices), {0, 2, 1, 0, 3, 2});
}

}  // namespace rf
