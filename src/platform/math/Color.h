/*
 * Defines a colour of four floats for calculation and a four-byte form for compact storage. Float
 * channels are not clamped by the arithmetic; the range is cut when Color32::From converts them.
 */
#pragma once

#include "platform/math/Vector.h"

namespace rf {

/// Authored colours are sRGB; channels may exceed 1.
struct Color {
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
    float a = 1.0f;

    /// From 0xRRGGBB.
    static constexpr Color Hex(uint32_t rgb, float alpha = 1.0f) {
        // 0xFF8000 gives 1, about 0.502 and 0.
        return {(rgb >> 16 & 255) / 255.0f, (rgb >> 8 & 255) / 255.0f, (rgb & 255) / 255.0f, alpha};
    }
    static Color FromHsv(float hue, float saturation, float value);

    constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
    constexpr Vec3 Rgb() const { return {r, g, b}; }
    constexpr Vec4 Rgba() const { return {r, g, b, a}; }

    /// From sRGB to linear light and back; alpha is left alone.
    Color Linear() const;
    // Undoes Linear up to float rounding.
    Color Srgb() const;

    // The operators treat alpha like the other channels, so adding two opaque colours gives an
    // alpha of 2.
    constexpr Color operator+(const Color& o) const { return {r + o.r, g + o.g, b + o.b, a + o.a}; }
    constexpr Color operator-(const Color& o) const { return {r - o.r, g - o.g, b - o.b, a - o.a}; }
    constexpr Color operator*(const Color& o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
    // Scales alpha too: white times 0.5 is half transparent. WithAlpha restores it.
    constexpr Color operator*(float factor) const { return {r * factor, g * factor, b * factor, a * factor}; }
    // Compares floats exactly, so a colour that went through a conversion may differ from its
    // source.
    bool operator==(const Color&) const = default;
};

struct Color32 {
    uint8_t r = 0;
    uint8_t g = 0;
    uint8_t b = 0;
    uint8_t a = 255;

    /// Clamps and rounds each channel.
    static Color32 From(const Color& color);
    // Maps 255 back to exactly 1 and leaves the colour space as it is.
    constexpr Color ToColor() const { return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f}; }

    bool operator==(const Color32&) const = default;
};

namespace colors {
inline constexpr Color clear{0, 0, 0, 0};
inline constexpr Color black{0, 0, 0};
inline constexpr Color grey{0.5f, 0.5f, 0.5f};
inline constexpr Color white{1, 1, 1};
inline constexpr Color red{1, 0, 0};
inline constexpr Color green{0, 1, 0};
inline constexpr Color blue{0, 0, 1};
inline constexpr Color yellow{1, 0.92f, 0.016f};
inline constexpr Color cyan{0, 1, 1};
inline constexpr Color magenta{1, 0, 1};
}  // namespace colors

}  // namespace rf
