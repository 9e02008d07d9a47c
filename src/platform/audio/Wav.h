#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace rf {

/// The samples of a WAV file, interleaved, in 16 bits.
struct WavData {
    int channels = 1;
    int sampleRate = 44100;
    std::vector<int16_t> samples;
};

/// Reads PCM of 8, 16, 24 or 32 bits, or 32-bit float, in one or two channels. Throws AssetError naming `file` when
/// the data is not such a file; never reads past the end of `bytes`.
WavData ReadWav(std::span<const uint8_t> bytes, std::string_view file);

/// 16-bit PCM. Samples are in [-1, 1]; beyond that they are clipped.
std::vector<uint8_t> WriteWav(std::span<const float> samples, int channels, int sampleRate);

}  // namespace rf
