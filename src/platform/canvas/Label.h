#pragma once

#include <memory>
#include <string>

#include "platform/canvas/Graphic.h"
#include "platform/canvas/TextLayout.h"

namespace rf {

/// A text on the canvas: UTF-8, wrapped at its rectangle's width, with colour tags. It is set at the canvas's
/// pixel size, so it stays sharp at every resolution.
class Label final : public Graphic {
public:
    Label();

    const std::string& Text() const { return _text; }
    void SetText(std::string text);

    /// In canvas units.
    float FontSize() const { return _fontSize; }
    void SetFontSize(float size);

    const std::shared_ptr<Font>& GetFont() const { return _font; }
    void SetFont(std::shared_ptr<Font> font);

    TextAlign Align() const { return _align; }
    TextVerticalAlign VerticalAlign() const { return _verticalAlign; }
    void SetAlign(TextAlign align, TextVerticalAlign vertical = TextVerticalAlign::Middle);

    bool Wraps() const { return _wrap; }
    void SetWrap(bool wrap);
    /// Reads colour tags; without it they are shown as text.
    void SetRichText(bool rich);

    /// In line heights of the font.
    void SetLineSpacing(float spacing);

    /// In canvas units: the unwrapped width, and the height at the present width.
    float PreferredWidth() const;
    float PreferredHeight() const;

    CanvasTexturePtr Texture(int page) const override;
    void Populate(std::vector<CanvasQuad>& quads) const override;
    std::optional<LayoutSizes> Layout(int axis) const override;

private:
    float Scale() const;
    int PixelSize() const;

    /// Laid out again only when the text, its style or the width changed.
    const TextBlock& Block(float wrapWidth) const;
    void Changed();

    std::string _text;
    std::shared_ptr<Font> _font;
    float _fontSize = 32.0f;
    TextAlign _align = TextAlign::Left;
    TextVerticalAlign _verticalAlign = TextVerticalAlign::Middle;
    bool _wrap = true;
    bool _richText = true;
    float _lineSpacing = 1.0f;

    struct Cache {
        std::string text;
        Color color;
        int pixelSize = 0;
        float wrapWidth = -1.0f;
        float alignWidth = -1.0f;
        bool rich = false;
        float lineSpacing = 0.0f;
        TextAlign align = TextAlign::Left;
        TextBlock block;
    };
    mutable Cache _cache;
};

}  // namespace rf
