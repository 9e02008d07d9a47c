#include <cmath>

#include "bake/sky/Atmosphere.h"

// Light scattered many times is nearly isotropic, so it is worked out once for each sun height and viewer height:
// second-order light L2 gathered from all directions, and the share f of light that one more bounce returns, give
// all orders together as L2 / (1 - f), a geometric series.
namespace rf::atmosphere {
namespace {

constexpr int directionCount = 64;
constexpr int steps = 20;

/// Evenly spread over the sphere, on a spiral.
Vec3 SphereDirection(int i) {
    const float y = 1.0f - 2.0f * (static_cast<float>(i) + 0.5f) / directionCount;
    const float ring = std::sqrt(std::fmax(0.0f, 1.0f - y * y));
    const float angle = static_cast<float>(i) * 2.39996323f;
    return {ring * std::cos(angle), y, ring * std::sin(angle)};
}

struct Gathered {
    Vec3 secondOrder{0.0f};
    Vec3 returned{0.0f};
};

/// Along one direction from `origin`: the sun light scattered once towards the origin, and the share of any
/// isotropic light that would be.
Gathered March(const SkyTable& transmittance, const Vec3& origin, const Vec3& direction, const Vec3& sun) {
    const float r = Length(origin);
    const float mu = Dot(origin, direction) / r;
    const float toGround = DistanceToSphere(r, mu, groundRadius);
    const bool hitsGround = mu < 0.0f && toGround > 0.0f;
    const float length = hitsGround ? toGround : DistanceToSphere(r, mu, topRadius);
    const float dt = length / steps;
    Gathered gathered;
    Vec3 throughput(1.0f);
    for (int i = 0; i < steps; ++i) {
        const Vec3 point = origin + direction * ((static_cast<float>(i) + 0.5f) * dt);
        const float radius = Length(point);
        const Medium medium = At(radius - groundRadius);
        const Vec3 scattering = medium.rayleigh + Vec3(medium.mie);
        const Vec3 segment = glm::exp(-medium.extinction * dt);
        // The light scattered over the segment, with the segment's own extinction accounted for.
        const Vec3 share = throughput * scattering * (Vec3(1.0f) - segment) / medium.extinction;
        gathered.secondOrder += share * Transmittance(transmittance, radius, Dot(point, sun) / radius);
        gathered.returned += share;
        throughput *= segment;
    }
    if (hitsGround) {
        const Vec3 ground = origin + direction * length;
        const float lit = std::fmax(0.0f, Dot(Normalized(ground), sun));
        const Vec3 sunAtGround = Transmittance(transmittance, groundRadius, Dot(Normalized(ground), sun));
        gathered.secondOrder += throughput * sunAtGround * lit * groundAlbedo / pi;
    }
    return gathered;
}

}  // namespace

SkyTable BakeMultipleScattering(const SkyTable& transmittance, int width, int height) {
    std::vector<Vec4> texels;
    texels.reserve(static_cast<size_t>(width) * height);
    for (int y = 0; y < height; ++y) {
        const float coordinate = static_cast<float>(y) / static_cast<float>(height - 1);
        // Just off the ground and just under the top, so that no ray starts on a boundary.
        const float r = groundRadius + 1e-5f + coordinate * (topRadius - groundRadius - 2e-5f);
        for (int x = 0; x < width; ++x) {
            const float sunMu = static_cast<float>(x) / static_cast<float>(width - 1) * 2.0f - 1.0f;
            const Vec3 sun(std::sqrt(std::fmax(0.0f, 1.0f - sunMu * sunMu)), sunMu, 0.0f);
            Gathered total;
            for (int i = 0; i < directionCount; ++i) {
                const Gathered one = March(transmittance, Vec3(0.0f, r, 0.0f), SphereDirection(i), sun);
                total.secondOrder += one.secondOrder / static_cast<float>(directionCount);
                total.returned += one.returned / static_cast<float>(directionCount);
            }
            const Vec3 allOrders = total.secondOrder / (Vec3(1.0f) - glm::min(total.returned, Vec3(0.999f)));
            texels.emplace_back(allOrders, 1.0f);
        }
    }
    return SkyTable(width, height, std::move(texels));
}

}  // namespace rf::atmosphere
