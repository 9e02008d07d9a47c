/*
 * Fills a square buffer with white pixels whose alpha depends on the distance of each pixel's
 * middle from the centre, then turns it into a texture.
 */
#include "ui/widgets/SoftDisc.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace rf {

CanvasTexturePtr MakeSoftDisc(std::string name, int size, float radius, float edge) {
    std::vector<Color32> pixels(static_cast<size_t>(size) * static_cast<size_t>(size));
    const float centre = static_cast<float>(size) * 0.5f;
    for (int row = 0; row < size; ++row) {
        for (int column = 0; column < size; ++column) {
            const float d =
                std::hypot(static_cast<float>(column) + 0.5f - centre, static_cast<float>(row) + 0.5f - centre);
            // `edge` must be above zero; with radius 63 and edge 4, distance 61 gives 0.5.
            const float alpha = std::clamp((radius - d) / edge, 0.0f, 1.0f);
            pixels[static_cast<size_t>(row) * size + column] = Color32::From(colors::white.WithAlpha(alpha));
        }
    }
    return CanvasTexture::FromPixels(std::move(name), {size, size}, pixels);
}

}  // namespace rf
