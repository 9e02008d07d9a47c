/*
 * Breaks styled text into lines and places a glyph quad for each character that has an image.
 * LineBreaker splits at newlines, then wraps each paragraph greedily; LayOutText measures the
 * resulting lines, derives the block's size from them and walks them again to set the glyphs. Both
 * passes take their advances from LineBreaker::Advance, so the measured and the drawn widths
 * agree. Lines are index ranges into the caller's text, which must stay alive during the call.
 */
#include <algorithm>

#include "platform/canvas/TextLayout.h"

namespace rf {
namespace {

// Slack in pixels, so that rounding does not wrap a line that just fits: with a wrapWidth of 100,
// a line may reach 100.5.
constexpr float fitTolerance = 0.5f;

// A half-open range of indices into the text. The newline that ends a paragraph belongs to no
// line.
struct Line {
    size_t begin;
    size_t end;
};

bool IsSpace(char32_t code) {
    return code == U' ' || code == U'\t';
}

class LineBreaker {
public:
    LineBreaker(std::span<const StyledChar> text, const TextStyle& style) : _text(text), _style(style) {}

    float Advance(size_t index) {
        const char32_t code = _text[index].code;
        float advance = _style.font->GetGlyph(code, _style.pixelSize).advance;
        if (index > 0) advance += _style.font->Kerning(_text[index - 1].code, code, _style.pixelSize);
        return advance;
    }

    /// Without the spaces at its end.
    float Width(const Line& line) {
        size_t end = line.end;
        while (end > line.begin && IsSpace(_text[end - 1].code)) --end;
        float width = 0.0f;
        for (size_t i = line.begin; i < end; ++i) width += Advance(i);
        return width;
    }

    std::vector<Line> Break() {
        std::vector<Line> lines;
        size_t start = 0;
        // The extra pass at `i == size` closes the last paragraph. Empty text therefore gives one
        // empty line, and "a\n" gives two lines.
        for (size_t i = 0; i <= _text.size(); ++i) {
            if (i == _text.size() || _text[i].code == U'\n') {
                BreakParagraph(start, i, lines);
                start = i + 1;
            }
        }
        return lines;
    }

private:
    void BreakParagraph(size_t begin, size_t end, std::vector<Line>& lines) {
        size_t lineStart = begin;
        size_t breakAt = begin;  ///< Just after the latest space of the line; `lineStart` when there is none.
        float pen = 0.0f;
        for (size_t i = begin; i < end; ++i) {
            const float advance = Advance(i);
            const bool overflows = pen + advance > _style.wrapWidth + fitTolerance;
            // Spaces never start a new line but hang over the edge, where Width ignores them. `i >
            // lineStart` keeps at least one character on each wrapped line, even if that character
            // alone is too wide.
            if (!IsSpace(_text[i].code) && overflows && i > lineStart) {
                // With advances of 10 and a wrapWidth of 50, "ab cdef" overflows at 'e'. The cut
                // falls at 3, after the space, and `pen` restarts at 20 for the "cd" that moves
                // down. Without a space the cut is at `i`, inside the word.
                const size_t cut = breakAt > lineStart ? breakAt : i;
                lines.push_back({lineStart, cut});
                lineStart = cut;
                breakAt = cut;
                pen = Width({lineStart, i});
            }
            pen += advance;
            if (IsSpace(_text[i].code)) breakAt = i + 1;
        }
        lines.push_back({lineStart, end});
    }

    std::span<const StyledChar> _text;
    const TextStyle& _style;
};

}  // namespace

TextBlock LayOutText(std::span<const StyledChar> text, const TextStyle& style) {
    TextBlock block;
    if (!style.font) return block;
    LineBreaker breaker(text, style);
    const std::vector<Line> lines = breaker.Break();
    Font& font = *style.font;
    const float ascender = font.Ascender(style.pixelSize);
    const float lineHeight = font.LineHeight(style.pixelSize) * style.lineSpacing;
    for (const Line& line : lines) block.lineWidths.push_back(breaker.Width(line));
    // Break returns at least one line, so there is a maximum to dereference.
    block.size.x = *std::ranges::max_element(block.lineWidths);
    // Only the gaps between baselines count as line heights: ascender 12, descender -4, line
    // height 20 and three lines give 16 + 40 = 56.
    block.size.y = ascender - font.Descender(style.pixelSize) + lineHeight * static_cast<float>(lines.size() - 1);
    const float alignWidth = std::max(style.alignWidth, block.size.x);
    // The part of the free width that goes to the left of a line: 120 pixels within 200 start at
    // 0, 40 or 80.
    const float share = style.align == TextAlign::Left ? 0.0f : style.align == TextAlign::Center ? 0.5f : 1.0f;
    for (size_t row = 0; row < lines.size(); ++row) {
        const float baseline = -std::round(ascender + lineHeight * static_cast<float>(row));
        float pen = std::round((alignWidth - block.lineWidths[row]) * share);
        for (size_t i = lines[row].begin; i < lines[row].end; ++i) {
            const Glyph& glyph = font.GetGlyph(text[i].code, style.pixelSize);
            const float advance = breaker.Advance(i);
            // A glyph without a page draws nothing but still moves the pen.
            if (glyph.page >= 0) {
                // `advance - glyph.advance` is the kerning, which shifts this glyph too. Only the
                // drawn position is rounded; `pen` keeps its fraction, so rounding errors do not
                // add up along the line.
                const Vec2 corner(std::round(pen + advance - glyph.advance) + glyph.offset.x,
                                  baseline + glyph.offset.y);
                block.glyphs.push_back({Rect::FromCorner(corner, glyph.size), glyph.uv, glyph.page, text[i].color});
            }
            pen += advance;
        }
    }
    return block;
}

}  // namespace rf
