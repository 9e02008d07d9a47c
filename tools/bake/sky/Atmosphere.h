#pragma once

#include "platform/math/Vector.h"
#include "world/sky/SkyTable.h"

// A clear Earth atmosphere: Rayleigh scattering by air, Mie scattering and absorption by haze, and absorption by
// ozone. Lengths are in megametres, so the coefficients are per megametre, as the sky's shaders take them.
namespace rf::atmosphere {

inline constexpr float groundRadius = 6.36f;
inline constexpr float topRadius = 6.46f;
inline constexpr Vec3 rayleighScattering{5.802f, 13.558f, 33.1f};
inline constexpr float rayleighScaleHeight = 0.008f;
inline constexpr float mieScattering = 3.996f;
inline constexpr float mieAbsorption = 4.4f;
inline constexpr float mieScaleHeight = 0.0012f;
inline constexpr Vec3 ozoneAbsorption{0.650f, 1.881f, 0.085f};
inline constexpr float ozoneCentre = 0.025f;     ///< The height of most ozone.
inline constexpr float ozoneHalfWidth = 0.015f;  ///< Its tent falls to nothing this far above and below.
inline constexpr Vec3 groundAlbedo{0.3f};

/// What the air scatters and takes away at one height above the ground.
struct Medium {
    Vec3 rayleigh;  ///< Scattering.
    float mie = 0;  ///< Scattering.
    Vec3 extinction;
};
Medium At(float height);

/// Distance along a ray from radius r with the cosine mu of its zenith angle to a sphere; negative for a miss.
float DistanceToSphere(float r, float mu, float radius);

/// Texel (x, y) holds mu = x / (width - 1) × 2 - 1 and height coordinate y / (height - 1).
SkyTable BakeTransmittance(int width, int height);

/// Light scattered twice and more, per unit of sun light, as an isotropic source; the same axes as transmittance.
SkyTable BakeMultipleScattering(const SkyTable& transmittance, int width, int height);

/// Bilinear, in the coordinates of the table.
Vec3 Transmittance(const SkyTable& table, float r, float mu);

}  // namespace rf::atmosphere
