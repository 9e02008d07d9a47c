/*
 * Works out how much sunlight survives its way through the air and stores it in a table over
 * viewer height and sun angle. BakeTransmittance walks the table and, for each texel whose ray
 * misses the ground, sums the extinction from At along the ray up to the top of the atmosphere.
 * Transmittance reads the table back with the inverse of the same mapping, so the two must change
 * together.
 */
#include "bake/sky/Atmosphere.h"

#include <cmath>

namespace rf::atmosphere {
namespace {

constexpr int transmittanceSteps = 40;

/// Where a texel of a table lies, from 0 to 1 across it.
float Coordinate(int index, int count) {
    // Dividing by count - 1 puts the first and last texels exactly on 0 and 1; count must be at
    // least 2.
    return static_cast<float>(index) / static_cast<float>(count - 1);
}

/// The optical depth from radius r along mu to the top of the atmosphere, or to the ground.
Vec3 OpticalDepth(float r, float mu) {
    // The ray is measured to the top only. BakeTransmittance tests for the ground first and
    // doesn't call this for a ray that meets it.
    const float toTop = DistanceToSphere(r, mu, topRadius);
    const float step = toTop / transmittanceSteps;
    Vec3 depth(0.0f);
    for (int i = 0; i < transmittanceSteps; ++i) {
        const float t = (static_cast<float>(i) + 0.5f) * step;
        // The law of cosines gives the sample's distance from the planet's centre without building
        // a point.
        const float radius = std::sqrt(r * r + t * t + 2.0f * r * mu * t);
        depth += At(radius - groundRadius).extinction * step;
    }
    return depth;
}

}  // namespace

Medium At(float height) {
    const float rayleighDensity = std::exp(-height / rayleighScaleHeight);
    const float mieDensity = std::exp(-height / mieScaleHeight);
    // A tent: 1 at a height of 0.025, 0.5 at 0.0175, and 0 from 0.010 down and from 0.040 up.
    const float ozoneDensity = std::fmax(0.0f, 1.0f - std::fabs(height - ozoneCentre) / ozoneHalfWidth);
    Medium medium;
    medium.rayleigh = rayleighScattering * rayleighDensity;
    medium.mie = mieScattering * mieDensity;
    medium.extinction =
        medium.rayleigh + Vec3((mieScattering + mieAbsorption) * mieDensity) + ozoneAbsorption * ozoneDensity;
    return medium;
}

float DistanceToSphere(float r, float mu, float radius) {
    const float b = r * mu;
    const float discriminant = b * b - r * r + radius * radius;
    if (discriminant < 0.0f) return -1.0f;
    const float root = std::sqrt(discriminant);
    const float far = -b + root;
    const float near = -b - root;
    // From outside, the nearer crossing is the hit. From inside, it lies behind the start and the
    // farther one counts: straight up from the ground to the top gives 6.46 - 6.36 = 0.1. A sphere
    // wholly behind the ray gives a negative distance, like a miss.
    return near > 0.0f ? near : far;
}

SkyTable BakeTransmittance(int width, int height) {
    std::vector<Vec4> texels;
    texels.reserve(static_cast<size_t>(width) * height);
    for (int y = 0; y < height; ++y) {
        const float r = groundRadius + Coordinate(y, height) * (topRadius - groundRadius);
        for (int x = 0; x < width; ++x) {
            const float mu = Coordinate(x, width) * 2.0f - 1.0f;
            // A sun below the horizon of the planet is hidden by it.
            const bool blocked = mu < 0.0f && DistanceToSphere(r, mu, groundRadius) > 0.0f;
            texels.emplace_back(blocked ? Vec3(0.0f) : glm::exp(-OpticalDepth(r, mu)), 1.0f);
        }
    }
    return SkyTable(width, height, std::move(texels));
}

Vec3 Transmittance(const SkyTable& table, float r, float mu) {
    // Undoes the mapping of BakeTransmittance: in a table 256 wide, mu = 0 lands on 127.5, halfway
    // between columns 127 and 128.
    const float u = Clamp01(mu * 0.5f + 0.5f) * static_cast<float>(table.Width() - 1);
    const float v = Clamp01((r - groundRadius) / (topRadius - groundRadius)) * static_cast<float>(table.Height() - 1);
    const int x = FloorToInt(u), y = FloorToInt(v);
    const float fx = u - static_cast<float>(x), fy = v - static_cast<float>(y);
    const auto texel = [&](int dx, int dy) { return Vec3(table.Texel(x + dx, y + dy)); };
    return glm::mix(glm::mix(texel(0, 0), texel(1, 0), fx), glm::mix(texel(0, 1), texel(1, 1), fx), fy);
}

}  // namespace rf::atmosphere
