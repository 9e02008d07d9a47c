#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/canvas/CanvasTexture.h"

namespace rf {

/// One glyph rasterised at one pixel size, in pixels with y up from the baseline.
struct Glyph {
    Vec2 offset;  ///< Of the bitmap's bottom left from the pen.
    Vec2 size;
    float advance = 0.0f;
    Rect uv;
    int page = -1;  ///< Into Font::Pages(); -1 for a glyph with no pixels, such as a space.
};

/// A typeface from the assets' fonts folder, rasterised on demand into alpha pages that the renderer uploads.
/// Loaded fonts are shared, by name, while anyone holds them.
class Font {
public:
    ~Font();
    Font(const Font&) = delete;

    /// "Inter-Regular" reads "fonts/Inter-Regular.otf". Throws AssetError when the file is missing or unreadable.
    static std::shared_ptr<Font> LoadAsset(std::string_view name);

    /// Inter at its regular weight.
    static std::shared_ptr<Font> Default();

    const std::string& Name() const { return _name; }

    /// The glyph of a code point, rasterised the first time it is asked for at this size.
    const Glyph& GetGlyph(char32_t code, int pixelSize);
    bool HasGlyph(char32_t code) const;
    float Kerning(char32_t left, char32_t right, int pixelSize);

    /// In pixels at that size: from baseline to baseline, and the parts above and below it (descender negative).
    float LineHeight(int pixelSize);
    float Ascender(int pixelSize);
    float Descender(int pixelSize);

    const std::vector<CanvasTexturePtr>& Pages() const { return _pages; }

    /// The side of each square page.
    static constexpr int pageSize = 1024;

private:
    struct Face;
    Font(std::string name, std::unique_ptr<Face> face);

    void SelectSize(int pixelSize);
    Glyph Rasterise(char32_t code);
    Rect Pack(Int2 size, int& page);

    std::string _name;
    std::unique_ptr<Face> _face;
    std::vector<CanvasTexturePtr> _pages;
    Int2 _shelf{0, 0};  ///< Where the next glyph goes on the last page.
    int _shelfHeight = 0;
    int _selectedSize = 0;
};

}  // namespace rf
