#pragma once

#include "platform/canvas/Graphic.h"

namespace rf {

enum class ImageType : uint8_t {
    Simple,  ///< The sprite stretched over the rectangle.
    Sliced,  ///< Nine-slice: the corners keep their size, the edges and the middle stretch.
    Filled,  ///< Only the share `fillAmount` of it, cut as `fillMethod` says.
};

enum class FillMethod : uint8_t { Horizontal, Vertical, Radial360 };

/// Where a fill starts. Horizontal: Left, Right. Vertical: Bottom, Top. Radial: Bottom, Right, Top, Left.
enum class FillOrigin : uint8_t { First, Second, Third, Fourth };

/// A sprite, a whole texture or a plain colour on a rectangle.
class Image final : public Graphic {
public:
    const Sprite& GetSprite() const { return _sprite; }
    void SetSprite(Sprite sprite);

    /// Shows the whole of a texture, or a part of it by its uv rectangle.
    void SetTexture(CanvasTexturePtr texture, const Rect& uv = {{0, 0}, {1, 1}});

    ImageType Type() const { return _type; }
    void SetType(ImageType type);

    float FillAmount() const { return _fillAmount; }
    void SetFillAmount(float amount);
    FillMethod GetFillMethod() const { return _fillMethod; }
    void SetFillMethod(FillMethod method, FillOrigin origin = FillOrigin::First, bool clockwise = true);

    /// Canvas units per texture pixel of a sliced image's borders.
    void SetBorderScale(float scale);

    /// Keeps the sprite's proportions inside the rectangle (simple and filled images).
    void SetPreserveAspect(bool preserve);

    CanvasTexturePtr Texture(int) const override { return _sprite.texture; }
    void Populate(std::vector<CanvasQuad>& quads) const override;

    /// The sprite's size in texture pixels; nothing without a sprite.
    std::optional<LayoutSizes> Layout(int axis) const override;

private:
    Rect DrawnArea() const;
    void PopulateSliced(std::vector<CanvasQuad>& quads, const Rect& area, const Color& color) const;
    void PopulateFilled(std::vector<CanvasQuad>& quads, const Rect& area, const Color& color) const;
    void PopulateRadial(std::vector<CanvasQuad>& quads, const Rect& area, const Color& color) const;

    Sprite _sprite;
    ImageType _type = ImageType::Simple;
    float _fillAmount = 1.0f;
    FillMethod _fillMethod = FillMethod::Horizontal;
    FillOrigin _fillOrigin = FillOrigin::First;
    bool _fillClockwise = true;
    float _borderScale = 1.0f;
    bool _preserveAspect = false;
};

}  // namespace rf
