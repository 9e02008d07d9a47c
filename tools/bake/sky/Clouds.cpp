#include "bake/sky/Clouds.h"

#include <algorithm>
#include <cmath>

namespace rf::clouds {
namespace {

constexpr int octaves = 5;

float Hash(int x, int y, int z) {
    uint32_t h = static_cast<uint32_t>(x) * 0x8da6b343u ^ static_cast<uint32_t>(y) * 0xd8163841u ^
                 static_cast<uint32_t>(z) * 0xcb1ab31fu;
    h ^= h >> 13;
    h *= 0x5bd1e995u;
    h ^= h >> 15;
    return static_cast<float>(h & 0xffffffu) / 16777215.0f;
}

float Smooth(float t) {
    return t * t * t * (t * (t * 6.0f - 15.0f) + 10.0f);
}

/// Lattice values blended smoothly, in [0, 1].
float ValueNoise(const Vec3& p) {
    const Vec3 cell = glm::floor(p);
    const Int3 i(cell);
    const Vec3 f = p - cell;
    const Vec3 s(Smooth(f.x), Smooth(f.y), Smooth(f.z));
    const auto corner = [&](int dx, int dy, int dz) { return Hash(i.x + dx, i.y + dy, i.z + dz); };
    const float x00 = glm::mix(corner(0, 0, 0), corner(1, 0, 0), s.x),
                x10 = glm::mix(corner(0, 1, 0), corner(1, 1, 0), s.x);
    const float x01 = glm::mix(corner(0, 0, 1), corner(1, 0, 1), s.x),
                x11 = glm::mix(corner(0, 1, 1), corner(1, 1, 1), s.x);
    return glm::mix(glm::mix(x00, x10, s.y), glm::mix(x01, x11, s.y), s.z);
}

float Fbm(Vec3 p) {
    float sum = 0.0f, amplitude = 0.5f, total = 0.0f;
    for (int i = 0; i < octaves; ++i, p = p * 2.03f + Vec3(17.1f), amplitude *= 0.5f) {
        sum += ValueNoise(p) * amplitude;
        total += amplitude;
    }
    return sum / total;
}

/// The cloud field of a state in a direction, in [0, 1]; its stretch draws it out along the x axis, the wind's.
float Field(const CloudStates::State& state, const Vec3& direction) {
    // Project onto a dome, so that clouds shrink towards the horizon as a flat layer would.
    const float lift = std::fmax(direction.y, 0.0f) + 0.15f;
    const Vec3 onLayer(direction.x / lift / state.stretch, 0.0f, direction.z / lift);
    return Fbm(onLayer * (1.0f + state.scale * 0.15f) + Vec3(0.0f, 3.7f, 0.0f));
}

/// The field's value above which a share `cover` of the sky lies, from the field's own spread.
float Threshold(const CloudStates::State& state, float cover) {
    std::vector<float> samples;
    for (int i = 0; i < 4096; ++i) {
        const float y = static_cast<float>(i) / 4096.0f;
        const float angle = static_cast<float>(i) * 2.39996323f;
        const float ring = std::sqrt(1.0f - y * y);
        samples.push_back(Field(state, {ring * std::cos(angle), y, ring * std::sin(angle)}));
    }
    std::ranges::sort(samples);
    const auto index = static_cast<size_t>(Clamp01(1.0f - cover) * static_cast<float>(samples.size() - 1));
    return cover >= 1.0f ? -1.0f : samples[index];
}

}  // namespace

CloudCubemap BakeState(const CloudStates::State& state, int faceSize) {
    const float threshold = Threshold(state, state.cover);
    std::vector<Color32> pixels;
    pixels.reserve(6 * static_cast<size_t>(faceSize * faceSize));
    for (int face = 0; face < 6; ++face) {
        for (int y = 0; y < faceSize; ++y) {
            for (int x = 0; x < faceSize; ++x) {
                const Vec3 direction = CubemapFaceDirection(static_cast<CubeFace>(face), x, y, faceSize);
                const float field = Field(state, direction);
                const float cover = SmoothStep(0.0f, 1.0f, (field - threshold) / state.softness + 0.5f);
                // Below the horizon the layer is out of sight; keep a little of it so the edge is soft.
                const float visible = SmoothStep(0.0f, 1.0f, (direction.y + 0.08f) / 0.16f);
                const float thickness = Clamp01((field - threshold) / 0.25f);
                const float shade = 1.0f - state.darkness * thickness * 0.8f;
                pixels.push_back(Color32::From({shade * 0.97f, shade * 0.98f, shade, cover * visible}));
            }
        }
    }
    return CloudCubemap(faceSize, std::move(pixels));
}

}  // namespace rf::clouds
