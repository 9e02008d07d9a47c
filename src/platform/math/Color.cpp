/*
 * Converts colours between HSV, sRGB, linear light and bytes, working channel by channel.
 */
#include "platform/math/Color.h"

namespace rf {
namespace {

float Decode(float c) {
    return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f);
}
float Encode(float c) {
    return c <= 0.0031308f ? c * 12.92f : 1.055f * std::pow(c, 1.0f / 2.4f) - 0.055f;
}
uint8_t ToByte(float channel) {
    // Clamping comes first, since a channel of 1.2 would give 306 and not fit a byte.
    return static_cast<uint8_t>(RoundToInt(Clamp01(channel) * 255.0f));
}

}  // namespace

Color Color::FromHsv(float hue, float saturation, float value) {
    const auto channel = [&](float offset) {
        // Hue runs from 0 to 1 and wraps. For 1/3 the three offsets give 0, 1 and 0: green.
        const float pure = Clamp01(std::abs(Repeat(hue * 6.0f + offset, 6.0f) - 3.0f) - 1.0f);
        return value * Lerp(1.0f, pure, saturation);
    };
    return {channel(0), channel(4), channel(2)};
}

Color Color::Linear() const {
    return {Decode(r), Decode(g), Decode(b), a};
}
Color Color::Srgb() const {
    return {Encode(r), Encode(g), Encode(b), a};
}

Color32 Color32::From(const Color& color) {
    return {ToByte(color.r), ToByte(color.g), ToByte(color.b), ToByte(color.a)};
}

}  // namespace rf
