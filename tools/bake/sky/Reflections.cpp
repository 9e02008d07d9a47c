/*
 * Renders small cubemaps of the clear sky and the ground for surfaces to reflect. For each pixel,
 * BakeReflection takes a view direction, SkyLight marches through the air along it, and RollOff
 * squeezes the result into displayable range. The march reads both baked tables, so these have to
 * be complete beforehand: transmittance for direct sunlight, multiple scattering for the rest.
 */
#include "bake/sky/Reflections.h"

#include <fmt/core.h>

#include <cmath>

#include "bake/sky/Atmosphere.h"

namespace rf::reflections {
namespace {

constexpr int steps = 16;
// In megametres, so 200 metres up; this also keeps the rays from starting on the ground sphere
// itself.
constexpr float viewHeight = 0.0002f;
constexpr float luminanceScale = 8.0f;
constexpr float miePhaseG = 0.8f;

// The constant makes the phase integrate to 1 over the sphere, so it redistributes light without
// adding any.
float RayleighPhase(float c) {
    return 3.0f / (16.0f * pi) * (1.0f + c * c);
}

// With g = 0.8 haze throws light strongly forward: the denominator is 0.04^1.5 = 0.008 towards the
// sun and 3.24^1.5 = 5.832 away from it, 729 times as much.
float MiePhase(float c) {
    const float g = miePhaseG, k = 3.0f / (8.0f * pi) * (1.0f - g * g) / (2.0f + g * g);
    return k * (1.0f + c * c) / std::pow(1.0f + g * g - 2.0f * g * c, 1.5f);
}

/// The sky's light along one direction, per unit of sun light.
Vec3 SkyLight(const SkyTable& transmittance, const SkyTable& multiple, const Vec3& view, const Vec3& sun) {
    using namespace atmosphere;
    const float r = groundRadius + viewHeight;
    const Vec3 origin(0.0f, r, 0.0f);
    // The origin lies on the y axis, so view.y is already the cosine of the zenith angle.
    const float toGround = DistanceToSphere(r, view.y, groundRadius);
    const bool hitsGround = view.y < 0.0f && toGround > 0.0f;
    const float length = hitsGround ? toGround : DistanceToSphere(r, view.y, topRadius);
    const float dt = length / steps, cosine = Dot(view, sun);
    Vec3 light(0.0f), throughput(1.0f);
    for (int i = 0; i < steps; ++i) {
        const Vec3 point = origin + view * ((static_cast<float>(i) + 0.5f) * dt);
        const float radius = Length(point);
        const Medium medium = At(radius - groundRadius);
        const float sunMu = Dot(point, sun) / radius;
        const Vec3 sunLight = Transmittance(transmittance, radius, sunMu);
        const Vec3 scattered = Transmittance(multiple, radius, sunMu);
        // Direct sunlight is weighted by the phase functions; the multiple-scattering table holds
        // an isotropic source and is added without one.
        const Vec3 in = medium.rayleigh * (sunLight * RayleighPhase(cosine) + scattered) +
                        medium.mie * (sunLight * MiePhase(cosine) + scattered);
        const Vec3 segment = glm::exp(-medium.extinction * dt);
        // Integrates over the segment with its own extinction included, which holds up better with
        // 16 steps than a plain product with dt. The floor keeps the division finite where the air
        // is almost empty.
        light += throughput * in * (Vec3(1.0f) - segment) / glm::max(medium.extinction, Vec3(1e-6f));
        throughput *= segment;
    }
    if (hitsGround) {
        const Vec3 ground = Normalized(origin + view * length);
        const float lit = std::fmax(0.0f, Dot(ground, sun));
        light += throughput * Transmittance(transmittance, groundRadius, Dot(ground, sun)) * lit * groundAlbedo / pi;
    }
    return light;
}

/// The sky shader's roll-off, so that a reflection matches the sky above it.
Vec3 RollOff(Vec3 light) {
    const float bright = Dot(light, Vec3(0.2126f, 0.7152f, 0.0722f));
    // Compresses by luminance: 1 becomes 1.6 * 1.0156 / 2 = 0.81.
    light *= 1.6f * (1.0f + bright / 64.0f) / (1.0f + bright);
    // Dividing all channels by the largest keeps the hue, where clamping each would shift it.
    return light / std::fmax(1.0f, MaxComponent(light));
}

}  // namespace

// The index counts from 0 and the file names from 1, so 0 gives sky01.
std::string ResourcePath(size_t index) {
    return fmt::format("sky/reflections/sky{:02}", index + 1);
}

CloudCubemap BakeReflection(const SkyTable& transmittance, const SkyTable& multipleScattering, float sunHeight,
                            int faceSize) {
    const Vec3 sun(std::sqrt(std::fmax(0.0f, 1.0f - sunHeight * sunHeight)), sunHeight, 0.0f);
    // Below the horizon the sky is the moon's: the same light, dimmed as the sky shader dims it.
    const float dim = sunHeight < -0.2f ? 0.018f : 1.0f;
    // The moon stands opposite the sun: a sun height of -0.6 lights the sky from 0.6. Of the
    // listed heights only that one is below -0.2; at -0.1 the sun itself still lights the air.
    const Vec3 lit = sunHeight < -0.2f ? -sun : sun;
    std::vector<Color32> pixels;
    pixels.reserve(6 * static_cast<size_t>(faceSize * faceSize));
    for (int face = 0; face < 6; ++face) {
        for (int y = 0; y < faceSize; ++y) {
            for (int x = 0; x < faceSize; ++x) {
                const Vec3 view = CubemapFaceDirection(static_cast<CubeFace>(face), x, y, faceSize);
                // The dimming comes after the roll-off, so it scales the finished picture and
                // leaves its contrast as by day.
                const Vec3 light =
                    RollOff(SkyLight(transmittance, multipleScattering, view, lit) * luminanceScale) * dim;
                pixels.push_back(Color32::From({light.x, light.y, light.z, 1.0f}));
            }
        }
    }
    return CloudCubemap(faceSize, std::move(pixels));
}

}  // namespace rf::reflections
