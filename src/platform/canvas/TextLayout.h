#pragma once

#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/canvas/Font.h"
#include "platform/math/Color.h"

namespace rf {

enum class TextAlign : uint8_t { Left, Center, Right };
enum class TextVerticalAlign : uint8_t { Top, Middle, Bottom };

/// A code point with the colour that the tags around it give it.
struct StyledChar {
    char32_t code;
    Color color;
};

/// UTF-8 into code points; a malformed sequence becomes U+FFFD and the text goes on.
std::u32string DecodeUtf8(std::string_view text);
std::string EncodeUtf8(std::u32string_view text);

/// Reads `<color=#RRGGBB>`, `<color=#RRGGBBAA>` and `<color=name>` up to `</color>`; tags nest. Any other text in
/// angle brackets is shown as it stands. Without `rich` the tags are text too.
std::vector<StyledChar> ParseStyledText(std::string_view text, const Color& color, bool rich);

/// How to set a text, in pixels.
struct TextStyle {
    Font* font = nullptr;
    int pixelSize = 16;
    float wrapWidth = infinity;  ///< Lines break at spaces (inside a word when it must) to stay within it.
    float alignWidth = 0.0f;     ///< Lines are aligned within it, or within the widest line when that is wider.
    float lineSpacing = 1.0f;
    TextAlign align = TextAlign::Left;
};

/// A glyph placed in the text's block, in pixels from the block's top left (so y is at most 0).
struct PlacedGlyph {
    Rect area;
    Rect uv;
    int page = 0;
    Color color;
};

struct TextBlock {
    std::vector<PlacedGlyph> glyphs;
    std::vector<float> lineWidths;
    Vec2 size{0.0f};  ///< The widest line, and from the first line's top to the last line's bottom.
};

TextBlock LayOutText(std::span<const StyledChar> text, const TextStyle& style);

}  // namespace rf
