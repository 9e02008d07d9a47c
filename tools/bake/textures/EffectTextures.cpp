// The textures of effects, decals and the painted ground, drawn from a few lines of maths each, so that the repository
// holds no pictures.
#include <cmath>

#include "bake/BakeStep.h"
#include "platform/math/Random.h"
#include "platform/render/Picture.h"

namespace rf {
namespace {

/// Smooth noise in [0, 1] from a lattice of random values, tiling every `period` cells.
class ValueNoise {
public:
    // Needs a period above zero, since Cell divides by it; 8 gives a lattice of 64 values.
    ValueNoise(int period, uint64_t seed) : _period(period), _values(size_t(period * period)) {
        Random random(seed);
        for (float& value : _values) value = random.Value();
    }

    float At(float x, float y) const {
        // Rounding down, where a cast would round towards zero, keeps the fraction in 0 to 1 for
        // negatives too: x = -0.25 gives cell -1 and fraction 0.75.
        const int x0 = int(std::floor(x)), y0 = int(std::floor(y));
        const float fx = Smooth(x - float(x0)), fy = Smooth(y - float(y0));
        const float top = std::lerp(Cell(x0, y0), Cell(x0 + 1, y0), fx);
        const float bottom = std::lerp(Cell(x0, y0 + 1), Cell(x0 + 1, y0 + 1), fx);
        return std::lerp(top, bottom, fy);
    }

    /// Octaves that halve in size and weight.
    float Fractal(float x, float y, int octaves) const {
        float sum = 0.0f, weight = 0.5f, total = 0.0f;
        // Doubling the coordinates keeps the tiling, as a step of 8 becomes 16, still a multiple
        // of the period.
        for (int i = 0; i < octaves; ++i, x *= 2.0f, y *= 2.0f, weight *= 0.5f) {
            sum += At(x, y) * weight;
            total += weight;
        }
        // Dividing by the weights used keeps the result in [0, 1]; three octaves add up to 0.875.
        // Needs at least one octave, or this is 0 / 0.
        return sum / total;
    }

private:
    static float Smooth(float t) { return t * t * (3.0f - 2.0f * t); }
    float Cell(int x, int y) const {
        // In C++ % keeps the sign, so -1 % 8 is -1; adding 8 and taking the remainder again gives
        // 7.
        const int wx = ((x % _period) + _period) % _period, wy = ((y % _period) + _period) % _period;
        return _values[size_t(wy) * _period + wx];
    }

    int _period;
    std::vector<float> _values;
};

uint8_t Byte(float value) {
    // The clamp matters because a ground's shade may pass 1, which would not fit in 8 bits.
    return uint8_t(std::lround(std::clamp(value, 0.0f, 1.0f) * 255.0f));
}

/// Calls `shade(u, v)` with u and v from -1 to 1 across the picture.
Picture Draw(int size, const std::function<Color(float, float)>& shade) {
    Picture image({size, size});
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            // Sampled at pixel centres: at size 64, u runs from -0.984 to 0.984, so a repeated
            // picture carries on at an even step.
            const float u = (float(x) + 0.5f) / float(size) * 2.0f - 1.0f,
                        v = (float(y) + 0.5f) / float(size) * 2.0f - 1.0f;
            const Color c = shade(u, v);
            image.At(x, y) = {Byte(c.r), Byte(c.g), Byte(c.b), Byte(c.a)};
        }
    }
    return image;
}

// Full up to r = 1 - edge, then a straight fall to 0 at r = 1: with edge 0.6, r = 0.7 gives 0.5.
float Falloff(float r, float edge) {
    return std::clamp((1.0f - r) / edge, 0.0f, 1.0f);
}

void Bake(const std::filesystem::path& assets) {
    const std::filesystem::path folder = assets / "textures";
    const ValueNoise noise(8, 7);
    Draw(64, [&](float u, float v) {
        const float n = noise.Fractal(u * 2.0f + 4.0f, v * 2.0f + 4.0f, 4);
        // The noise moves the radius by up to 0.25 either way, which frays the outline.
        const float alpha = Falloff(std::hypot(u, v) + (n - 0.5f) * 0.5f, 0.6f);
        return Color{0.9f + n * 0.1f, 0.9f + n * 0.1f, 0.9f + n * 0.1f, alpha * (0.6f + 0.4f * n)};
    }).SavePng(folder / "smoke.png");
    Draw(32, [](float u, float v) {
        const float r = std::hypot(u, v);
        const float core = std::exp(-r * r * 18.0f), glow = std::exp(-r * r * 4.0f) * 0.5f;
        return Color{1.0f, 0.85f + core * 0.15f, 0.45f + core * 0.55f, std::clamp(core + glow, 0.0f, 1.0f)};
    }).SavePng(folder / "spark.png");
    Draw(64, [&](float u, float v) {
        const float r = std::hypot(u, v), angle = std::atan2(v, u);
        // The absolute sine of seven times the angle gives 14 rays, and the power of 12 thins
        // them. The seven must stay whole, or a seam would show where atan2 jumps from pi to -pi.
        const float cracks = std::pow(std::abs(std::sin(angle * 7.0f + noise.At(u * 3 + 9, v * 3 + 9) * 4.0f)), 12.0f);
        // The hole is opaque to r = 0.21 and gone at 0.28; the rim reaches 0.55 and the cracks
        // 0.9.
        const float hole = Falloff(r / 0.28f, 0.25f), rim = Falloff(r / 0.55f, 0.4f) * 0.7f;
        const float crack = cracks * Falloff(r / 0.9f, 0.5f) * 0.6f;
        const float alpha = std::clamp(std::max({hole, rim, crack}), 0.0f, 1.0f);
        const float shade = 0.06f + 0.2f * (1.0f - hole);
        return Color{shade, shade * 0.95f, shade * 0.9f, alpha};
    }).SavePng(folder / "bullet_hole.png");
    Draw(64, [&](float u, float v) {
        const float n = noise.Fractal(u * 3.0f + 1.0f, v * 3.0f + 1.0f, 3);
        // Scaling the radius leaves the middle solid and moves only the edge: alpha ends at r =
        // 0.91 for n = 0.5, and at 0.71 for n = 1.
        const float alpha = Falloff(std::hypot(u, v) * (0.8f + n * 0.6f), 0.15f);
        return Color{0.45f + n * 0.15f, 0.02f, 0.03f, alpha};
    }).SavePng(folder / "blood.png");
    Draw(128, [&](float u, float v) {
        // Covers 0 to 8, exactly one period of the lattice, so the picture tiles.
        const float n = noise.Fractal((u + 1.0f) * 4.0f, (v + 1.0f) * 4.0f, 5);
        return Color{n, n, n, 1.0f};
    }).SavePng(folder / "noise.png");
}

/// Ground that tiles: a base colour whose shade wanders by broad noise, with finer grains and a few spots.
Picture Ground(const ValueNoise& noise, Color base, Color grain, float grainShare, float spread) {
    return Draw(128, [&](float u, float v) {
        const float x = (u + 1.0f) * 4.0f, y = (v + 1.0f) * 4.0f;
        // Tiles with the picture, and so does the bend it gives the grains below.
        const float broad = noise.Fractal(x, y, 3);
        // The grains' lattice is bent by the broad noise, or they would line up in rows.
        const float fine = noise.Fractal(x * 4.0f + broad * 5.0f, y * 4.0f - broad * 5.0f, 2);
        const float shade = 1.0f + (broad - 0.5f) * spread;
        // With a share of 0.35, grains begin where `fine` passes 0.65 and are full from about
        // 0.82.
        const float grainy = std::clamp((fine - (1.0f - grainShare)) * 6.0f, 0.0f, 1.0f);
        return Color{std::lerp(base.r, grain.r, grainy) * shade, std::lerp(base.g, grain.g, grainy) * shade,
                     std::lerp(base.b, grain.b, grainy) * shade, 1.0f};
    });
}

void BakeGround(const std::filesystem::path& assets) {
    const std::filesystem::path folder = assets / "textures";
    // One lattice serves all four grounds, so their light and dark patches fall in the same
    // places.
    const ValueNoise noise(8, 21);
    Ground(noise, Color::Hex(0x4f7a30), Color::Hex(0x3d6325), 0.35f, 0.45f).SavePng(folder / "ground_grass.png");
    Ground(noise, Color::Hex(0xdcc99a), Color::Hex(0xb9a27a), 0.3f, 0.25f).SavePng(folder / "ground_sand.png");
    Ground(noise, Color::Hex(0x4b4c50), Color::Hex(0x6a6b70), 0.2f, 0.2f).SavePng(folder / "ground_road.png");
    Ground(noise, Color::Hex(0x8a6d4e), Color::Hex(0x6b523a), 0.4f, 0.4f).SavePng(folder / "ground_earth.png");
}

const BakeStep step("textures", Bake);
const BakeStep groundStep("textures", BakeGround);

}  // namespace
}  // namespace rf
