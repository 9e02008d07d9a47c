/*
 * Reads a font file through FreeType and turns glyphs into pixels on shared alpha pages when they
 * are first asked for. GetGlyph looks in the cache, and on a miss selects the size, renders the
 * glyph, finds room for it with Pack and copies it to the page. A FreeType face has one current
 * size, so whatever depends on the size goes through SelectSize first.
 */
#include "platform/canvas/Font.h"

#include <fmt/core.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <unordered_map>

#include "platform/core/Assets.h"
#include "platform/core/Files.h"
#include "platform/core/Json.h"

namespace rf {

namespace {

// Empty pixels between neighbours, so that filtered sampling at a glyph's edge does not pick up
// the next one.
constexpr int glyphPadding = 1;

// The size fills the upper 32 bits and the code point the lower: 'A' (0x41) at 16 pixels gives
// 0x1000000041.
uint64_t GlyphKey(char32_t code, int pixelSize) {
    return static_cast<uint64_t>(pixelSize) << 32 | code;
}

}  // namespace

struct Font::Face {
    FT_Library library = nullptr;
    FT_Face face = nullptr;
    std::string bytes;  ///< FreeType reads the file from here for as long as the face lives.
    // Rehashing an unordered_map leaves its elements in place, so references returned by GetGlyph
    // survive later insertions.
    std::unordered_map<uint64_t, Glyph> glyphs;

    // The face goes before the library that made it, and the bytes after both, as members die
    // after this body. The null checks serve a LoadAsset that threw halfway.
    ~Face() {
        if (face) FT_Done_Face(face);
        if (library) FT_Done_FreeType(library);
    }
};

Font::Font(std::string name, std::unique_ptr<Face> face) : _name(std::move(name)), _face(std::move(face)) {}
// Defined here because the unique_ptr needs the complete Face to destroy it.
Font::~Font() = default;

std::shared_ptr<Font> Font::LoadAsset(std::string_view name) {
    const std::string file = "fonts/" + std::string(name) + ".otf";
    auto face = std::make_unique<Face>();
    face->bytes = Assets::ReadText(file);
    if (FT_Init_FreeType(&face->library) != 0) throw AssetError(file + ": FreeType did not start");
    const auto* data = reinterpret_cast<const FT_Byte*>(face->bytes.data());
    if (FT_New_Memory_Face(face->library, data, static_cast<FT_Long>(face->bytes.size()), 0, &face->face) != 0) {
        throw AssetError(file + ": not a font that FreeType can read");
    }
    // Only the pointer to the Face moves, so the bytes that FreeType reads stay where they are.
    return std::shared_ptr<Font>(new Font(std::string(name), std::move(face)));
}

std::shared_ptr<Font> Font::Default() {
    return Assets::Load<Font>("Inter-Regular");
}

void Font::SelectSize(int pixelSize) {
    if (pixelSize == _selectedSize) return;
    // A width of 0 tells FreeType to use the height for both.
    FT_Set_Pixel_Sizes(_face->face, 0, static_cast<FT_UInt>(std::max(pixelSize, 1)));
    _selectedSize = pixelSize;
}

bool Font::HasGlyph(char32_t code) const {
    // Index 0 is FreeType's answer for a character that the font lacks.
    return FT_Get_Char_Index(_face->face, code) != 0;
}

const Glyph& Font::GetGlyph(char32_t code, int pixelSize) {
    const uint64_t key = GlyphKey(code, pixelSize);
    if (const auto found = _face->glyphs.find(key); found != _face->glyphs.end()) return found->second;
    SelectSize(pixelSize);
    // A glyph that failed to load is cached too, as an empty one, and is not tried again.
    return _face->glyphs.emplace(key, Rasterise(code)).first->second;
}

Glyph Font::Rasterise(char32_t code) {
    Glyph glyph;
    if (FT_Load_Char(_face->face, code, FT_LOAD_RENDER) != 0) return glyph;
    const FT_GlyphSlot slot = _face->face->glyph;
    const FT_Bitmap& bitmap = slot->bitmap;
    // FreeType counts in 64ths of a pixel: 640 is an advance of 10.
    glyph.advance = static_cast<float>(slot->advance.x) / 64.0f;
    const Int2 size(static_cast<int>(bitmap.width), static_cast<int>(bitmap.rows));
    // A glyph with no pixels, or too large for a page, keeps its advance but has page -1.
    if (size.x == 0 || size.y == 0 || size.x > pageSize || size.y > pageSize) return glyph;
    // bitmap_top is the height of the top edge above the baseline: 12 with 15 rows puts the bottom
    // at -3.
    glyph.offset = Vec2(static_cast<float>(slot->bitmap_left), static_cast<float>(slot->bitmap_top - size.y));
    glyph.size = Vec2(size);
    glyph.uv = Pack(size, glyph.page);
    CanvasTexture& page = *_pages[static_cast<size_t>(glyph.page)];
    const Int2 corner(ToInt(glyph.uv.min.x * pageSize), ToInt(glyph.uv.min.y * pageSize));
    // FreeType's rows run downwards and the page's upwards.
    for (int row = 0; row < size.y; ++row) {
        // Rows are stepped by the pitch, since it may differ from the width.
        const uint8_t* source = bitmap.buffer + static_cast<ptrdiff_t>(row) * bitmap.pitch;
        uint8_t* target = page.pixels.data() + static_cast<size_t>(corner.y + size.y - 1 - row) * pageSize + corner.x;
        std::copy_n(source, size.x, target);
    }
    ++page.version;
    return glyph;
}

// Fills the last page in shelves, left to right, each new shelf above the tallest glyph of the one
// before. At x = 1010 a glyph 14 wide needs 1010 + 14 + 1 = 1025 pixels, over 1024, so it opens a
// new shelf.
Rect Font::Pack(Int2 size, int& page) {
    if (_shelf.x + size.x + glyphPadding > pageSize) {
        _shelf = {0, _shelf.y + _shelfHeight + glyphPadding};
        _shelfHeight = 0;
    }
    // Checked after the shelf may have moved up. Earlier pages are not revisited, so the page
    // numbers and coordinates of cached glyphs stay valid.
    if (_pages.empty() || _shelf.y + size.y + glyphPadding > pageSize) {
        auto texture = CanvasTexture::Named(fmt::format("{} glyphs {}", _name, _pages.size()), {pageSize, pageSize});
        texture->format = PixelFormat::Alpha8;
        texture->pixels.assign(static_cast<size_t>(pageSize) * pageSize, 0);
        _pages.push_back(std::move(texture));
        _shelf = {0, 0};
        _shelfHeight = 0;
    }
    page = static_cast<int>(_pages.size()) - 1;
    const Vec2 corner(_shelf + glyphPadding);
    _shelf.x += size.x + glyphPadding;
    _shelfHeight = std::max(_shelfHeight, size.y + glyphPadding);
    return Rect::FromCorner(corner / float(pageSize), Vec2(size) / float(pageSize));
}

float Font::Kerning(char32_t left, char32_t right, int pixelSize) {
    if (!FT_HAS_KERNING(_face->face)) return 0.0f;
    SelectSize(pixelSize);
    FT_Vector delta{};
    FT_Get_Kerning(_face->face, FT_Get_Char_Index(_face->face, left), FT_Get_Char_Index(_face->face, right),
                   FT_KERNING_DEFAULT, &delta);
    return static_cast<float>(delta.x) / 64.0f;
}

float Font::LineHeight(int pixelSize) {
    SelectSize(pixelSize);
    return static_cast<float>(_face->face->size->metrics.height) / 64.0f;
}

float Font::Ascender(int pixelSize) {
    SelectSize(pixelSize);
    return static_cast<float>(_face->face->size->metrics.ascender) / 64.0f;
}

float Font::Descender(int pixelSize) {
    SelectSize(pixelSize);
    return static_cast<float>(_face->face->size->metrics.descender) / 64.0f;
}

}  // namespace rf
