/*
 * Turns cached noise texels into a whole-number slider position for the cloud sequence.
 * RebuildNoiseCache fills the pixels and their sizes, and sampling reads nothing else, so a
 * changed texture shows only after a rebuild. SampleDynamicCloudiness sums octaves of
 * nearest-texel reads and shapes the sum, and DriveSequenceFromNoise scales the result into the
 * slider.
 */
#include "platform/core/Time.h"
#include "world/sky/CloudSequence.h"
#include "world/sky/SunAndSkyController.h"

// Weather from noise: a 3D noise texture, scrolled with game time and sampled where the sun stands, picks the target
// of the cloud sequence.
namespace rf {
namespace {

Vec3 Frac(const Vec3& v) {
    // Flooring wraps negatives as well: -0.25 becomes 0.75.
    return v - glm::floor(v);
}

}  // namespace

void SunAndSkyController::SanitizeNoiseParams() {
    if (NoiseRemapLow > NoiseRemapHigh) std::swap(NoiseRemapLow, NoiseRemapHigh);
    NoiseOctaves = std::max(NoiseOctaves, 1);
    // fmax also turns a NaN contrast into 1e-4.
    NoiseContrast = std::fmax(NoiseContrast, 1e-4f);
    NoiseOctaveWeight = Clamp01(NoiseOctaveWeight);
}

void SunAndSkyController::RebuildNoiseCache() {
    // Cleared first, so that a missing or refused texture leaves no old pixels behind;
    // SampleNoiseNearest then answers 0.5.
    _noisePixels = {};
    _nx = _ny = _nz = 0;
    if (!CloudNoiseTex) return;
    const NoiseVolume& noise = *CloudNoiseTex;
    const size_t count = static_cast<size_t>(std::max(noise.width, 0)) *
                         static_cast<size_t>(std::max(noise.height, 0)) * static_cast<size_t>(std::max(noise.depth, 0));
    // The size match keeps every index that SampleNoiseNearest computes inside the pixels.
    if (!noise.readable || noise.red.size() != count) {
        if (!_noiseReadableWarned) {
            Log::Warning("[SunAndSkyController] CloudNoiseTex must be Read/Write enabled for CPU sampling.");
            _noiseReadableWarned = true;
        }
        return;
    }
    _noisePixels = noise.red;
    _nx = noise.width;
    _ny = noise.height;
    _nz = noise.depth;
}

float SunAndSkyController::SampleNoiseNearest(const Vec3& uvw) const {
    if (_noisePixels.empty()) return 0.5f;
    const auto index = [](float coordinate, int size) {
        // Scaled by size - 1, so 0 and 1 hit the first and last texel: with size 5, 0.6 gives 2.4
        // and reads texel 2.
        return static_cast<size_t>(Clamp(RoundToInt(static_cast<float>(size - 1) * coordinate), 0, size - 1));
    };
    const size_t x = index(uvw.x, _nx), y = index(uvw.y, _ny), z = index(uvw.z, _nz);
    return _noisePixels[x + static_cast<size_t>(_nx) * (y + static_cast<size_t>(_ny) * z)];
}

float SunAndSkyController::SampleDynamicCloudiness(const Vec3& position) const {
    // A negative result means that noise does not drive the clouds; DriveSequenceFromNoise then
    // leaves the slider alone.
    if (!NoiseDrives()) return -1.0f;
    const int octaves = std::max(NoiseOctaves, 1);
    const Vec3 scrolled = position * NoiseFrequency + NoiseScrollSpeed * Time::Now();
    float amplitude = 1.0f, scale = 1.0f, sum = 0.0f, total = 0.0f;
    for (int octave = 0; octave < octaves; ++octave) {
        // The inner Frac keeps the product small as time grows. It changes no result because scale
        // is a whole number: 3.3 at scale 2 gives 0.6 with or without it.
        sum += amplitude * SampleNoiseNearest(Frac(Frac(scrolled) * scale));
        total += amplitude;
        amplitude *= Clamp01(NoiseOctaveWeight);
        scale *= 2.0f;
    }
    const float low = std::fmin(NoiseRemapLow, NoiseRemapHigh), high = std::fmax(NoiseRemapLow, NoiseRemapHigh);
    float remapped = 0.0f;
    // Equal limits leave 0 and avoid a division by zero. With limits 0.4 and 0.8, a contrasted
    // value of 0.5 becomes 0.25, and an output gamma of 2 makes that 0.0625.
    if (low != high) {
        const float biased = Clamp01(Clamp01(sum / std::fmax(total, 1e-6f)) + NoiseBias);
        const float contrasted = std::pow(biased, std::fmax(NoiseContrast, 1e-4f));
        remapped = Clamp01((contrasted - low) / (high - low));
    }
    return std::pow(std::fmax(remapped, 0.0f), std::fmax(NoiseOutputGamma, 1e-4f));
}

void SunAndSkyController::DriveSequenceFromNoise(const Vec3& sunDirection) {
    if (!UseDynamicNoise) return;
    const float cloudiness = SampleDynamicCloudiness(sunDirection * 100.0f);
    if (cloudiness < 0.0f) return;
    const float low = std::fmin(NoiseDriveMin, NoiseDriveMax), high = std::fmax(NoiseDriveMin, NoiseDriveMax);
    // Floor picks whole steps: over a range of 0 to 10, 0.57 gives 5, and 10 needs a cloudiness of
    // 1.
    CloudSequenceSlider = Clamp(std::floor(low + Clamp01(cloudiness) * (high - low)), 0.0f, 10.0f);
}

}  // namespace rf
