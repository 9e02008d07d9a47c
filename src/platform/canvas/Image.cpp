/*
 * Draws a sprite as one quad, as nine pieces with fixed borders, or cut to a fill amount along an
 * axis or around the centre. Populate takes the area from DrawnArea and hands it to the routine
 * for the image's type. Each routine cuts the rectangle and the texture coordinates together, so
 * that a partial image is cropped rather than squeezed.
 */
#include "platform/canvas/Image.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace rf {
namespace {

// Maps a share of the rectangle to a point: (0, 0) is its minimum corner and (1, 1) its maximum.
// It serves areas and texture coordinates alike.
Vec2 Corner(const Rect& rect, const Vec2& share) {
    return rect.min + rect.Size() * share;
}

/// The point where a ray from the centre at `degrees` leaves the square [-1, 1]².
Vec2 OnSquare(float degrees) {
    const Vec2 direction(std::cos(degrees * degToRad), std::sin(degrees * degToRad));
    // Dividing by the larger component brings that one to 1 or -1: 0° gives (1, 0) and 45° gives
    // (1, 1).
    return direction / std::max(std::abs(direction.x), std::abs(direction.y));
}

Rect Fitted(const Rect& area, const Vec2& spriteSize) {
    if (spriteSize.x <= 0.0f || spriteSize.y <= 0.0f || area.IsEmpty()) return area;
    // The smaller ratio lets both sides fit: a 200 by 100 sprite in a 100 by 100 area is scaled by
    // 0.5 to 100 by 50 and centred.
    const float scale = std::min(area.Width() / spriteSize.x, area.Height() / spriteSize.y);
    const Vec2 size = spriteSize * scale;
    return Rect::FromCorner(area.Center() - size * 0.5f, size);
}

}  // namespace

void Image::SetSprite(Sprite sprite) {
    // Compared before the old sprite is overwritten. The size feeds Layout, so a change of it
    // needs a new layout and not just a redraw.
    const bool resized = sprite.Size() != _sprite.Size();
    _sprite = std::move(sprite);
    resized ? MarkLayoutStale() : MarkDrawingStale();
}

void Image::SetTexture(CanvasTexturePtr texture, const Rect& uv) {
    SetSprite({std::move(texture), uv});
}

void Image::SetType(ImageType type) {
    if (type == _type) return;
    _type = type;
    MarkDrawingStale();
}

void Image::SetFillAmount(float amount) {
    // Clamped before the comparison, so 1.5 on an already full image asks for no redraw.
    amount = Clamp01(amount);
    if (amount == _fillAmount) return;
    _fillAmount = amount;
    MarkDrawingStale();
}

void Image::SetFillMethod(FillMethod method, FillOrigin origin, bool clockwise) {
    _fillMethod = method;
    _fillOrigin = origin;
    _fillClockwise = clockwise;
    MarkDrawingStale();
}

void Image::SetBorderScale(float scale) {
    _borderScale = scale;
    MarkDrawingStale();
}

void Image::SetPreserveAspect(bool preserve) {
    _preserveAspect = preserve;
    MarkDrawingStale();
}

std::optional<LayoutSizes> Image::Layout(int axis) const {
    // Without a texture the image asks nothing of a layout; with one, it prefers the sprite's own
    // size.
    if (!_sprite.texture) return std::nullopt;
    return LayoutSizes{0.0f, _sprite.Size()[axis], 0.0f};
}

Rect Image::DrawnArea() const {
    const Rect area = Frame().LocalRect();
    // Sliced images ignore the aspect setting and fill the whole rectangle.
    return _preserveAspect && _type != ImageType::Sliced ? Fitted(area, _sprite.Size()) : area;
}

void Image::Populate(std::vector<CanvasQuad>& quads) const {
    const Rect area = DrawnArea();
    if (area.IsEmpty()) return;
    switch (_type) {
        case ImageType::Simple: quads.push_back(CanvasQuad::Box(area, _sprite.uv, Colour())); break;
        case ImageType::Sliced: PopulateSliced(quads, area, Colour()); break;
        case ImageType::Filled: PopulateFilled(quads, area, Colour()); break;
    }
}

// Lays four grid lines on each axis and draws the nine cells between them. The border's x, y, z
// and w are its left, bottom, right and top.
void Image::PopulateSliced(std::vector<CanvasQuad>& quads, const Rect& area, const Color& color) const {
    const Vec2 textureSize = _sprite.texture ? Vec2(_sprite.texture->size) : Vec2(1.0f);
    Vec4 border = _sprite.border * _borderScale;
    // Borders wider than the rectangle shrink together, so that the corners meet instead of overlapping.
    const Vec2 sum(border.x + border.z, border.y + border.w);
    for (int axis = 0; axis < 2; ++axis) {
        if (sum[axis] > area.Size()[axis] && sum[axis] > 0.0f) {
            // Borders of 30 and 30 in a width of 40 are scaled by 40 / 60 to 20 each; index axis +
            // 2 is the opposite side.
            const float shrink = area.Size()[axis] / sum[axis];
            border[axis] *= shrink;
            border[axis + 2] *= shrink;
        }
    }
    const std::array<float, 4> xs{area.min.x, area.min.x + border.x, area.max.x - border.z, area.max.x};
    const std::array<float, 4> ys{area.min.y, area.min.y + border.y, area.max.y - border.w, area.max.y};
    // Uses the sprite's unscaled border: scaling and shrinking change how large a corner is drawn,
    // not which part of the texture it shows.
    const Vec2 uvBorderMin = Vec2(_sprite.border.x, _sprite.border.y) / textureSize;
    const Vec2 uvBorderMax = Vec2(_sprite.border.z, _sprite.border.w) / textureSize;
    const Rect& uv = _sprite.uv;
    const std::array<float, 4> us{uv.min.x, uv.min.x + uvBorderMin.x, uv.max.x - uvBorderMax.x, uv.max.x};
    const std::array<float, 4> vs{uv.min.y, uv.min.y + uvBorderMin.y, uv.max.y - uvBorderMax.y, uv.max.y};
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            const Rect piece{{xs[column], ys[row]}, {xs[column + 1], ys[row + 1]}};
            // Drops cells without area, such as the middle column when the borders take up the
            // full width.
            if (piece.IsEmpty()) continue;
            quads.push_back(CanvasQuad::Box(piece, {{us[column], vs[row]}, {us[column + 1], vs[row + 1]}}, color));
        }
    }
}

void Image::PopulateFilled(std::vector<CanvasQuad>& quads, const Rect& area, const Color& color) const {
    if (_fillAmount <= 0.0f) return;
    if (_fillMethod == FillMethod::Radial360) return PopulateRadial(quads, area, color);
    const int axis = _fillMethod == FillMethod::Horizontal ? 0 : 1;
    // On a straight fill, any origin other than First means the far end. Horizontally, 0.25 from
    // there sets low.x to 0.75 and leaves high.x at 1: the right quarter.
    const bool fromEnd = _fillOrigin != FillOrigin::First;
    Vec2 low(0.0f), high(1.0f);
    (fromEnd ? low : high)[axis] = fromEnd ? 1.0f - _fillAmount : _fillAmount;
    const Rect part{Corner(area, low), Corner(area, high)};
    const Rect uv{Corner(_sprite.uv, low), Corner(_sprite.uv, high)};
    quads.push_back(CanvasQuad::Box(part, uv, color));
}

void Image::PopulateRadial(std::vector<CanvasQuad>& quads, const Rect& area, const Color& color) const {
    // Indexed by the value of the fill origin, so the order here must match the enum's.
    static constexpr std::array<float, 4> originAngles{-90.0f, 0.0f, 90.0f, 180.0f};
    const float start = originAngles[static_cast<size_t>(_fillOrigin)];
    // Angles grow counterclockwise with y up, so a clockwise fill sweeps through negative degrees.
    const float sweep = 360.0f * _fillAmount * (_fillClockwise ? -1.0f : 1.0f);
    const auto at = [&](float degrees) {
        const Vec2 share = OnSquare(degrees) * 0.5f + 0.5f;
        return std::pair(Corner(area, share), Corner(_sprite.uv, share));
    };
    const Vec2 middle = area.Center(), middleUv = _sprite.uv.Center();
    const bool down = sweep < 0.0f;
    const float end = start + sweep;
    // Each piece between two corner directions meets one straight edge, so one triangle covers it exactly.
    for (float from = start; down ? from > end : from < end;) {
        // Counts quarter turns from the corner at 45°, so whole numbers are corners. Half a turn
        // from -90° starts at -1.5, goes to -45° and 45°, and would go on to 135° but is cut to
        // the end at 90°: three triangles. Stepping by one before rounding moves a start that lies
        // on a corner to the next, so the loop advances.
        const float corners = (from - 45.0f) / 90.0f;
        float to = 45.0f + 90.0f * (down ? std::ceil(corners - 1.0f) : std::floor(corners + 1.0f));
        to = down ? std::max(to, end) : std::min(to, end);
        const auto [a, aUv] = at(from);
        const auto [b, bUv] = at(to);
        // The last corner is repeated, which folds the quad into a triangle.
        quads.push_back({{middle, a, b, b}, {middleUv, aUv, bUv, bUv}, color});
        from = to;
    }
}

}  // namespace rf
