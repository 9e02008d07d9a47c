#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace rf {

/// Sound samples in 16 bits, one or two channels interleaved. Only mono clips are placed in the world; a stereo one
/// plays flat wherever its source is. Shared through AudioClipPtr, and immutable once made.
class AudioClip {
public:
    /// From "<name>.wav" in the assets. Throws AssetError when it is missing or malformed.
    static std::shared_ptr<AudioClip> LoadAsset(std::string_view name);

    /// From samples in [-1, 1].
    static std::shared_ptr<AudioClip> FromSamples(std::string name, std::span<const float> samples, int channels,
                                                  int sampleRate);

    AudioClip(std::string name, std::vector<int16_t> samples, int channels, int sampleRate);

    const std::string& Name() const { return _name; }
    int Channels() const { return _channels; }
    int SampleRate() const { return _sampleRate; }
    size_t FrameCount() const { return _samples.size() / static_cast<size_t>(_channels); }

    /// In seconds.
    float Length() const { return static_cast<float>(FrameCount()) / static_cast<float>(_sampleRate); }
    std::span<const int16_t> Samples() const { return _samples; }

    /// What the sound device made of the clip: for the platform's own use.
    mutable std::shared_ptr<void> deviceBuffer;

private:
    std::string _name;
    std::vector<int16_t> _samples;
    int _channels;
    int _sampleRate;
};

using AudioClipPtr = std::shared_ptr<const AudioClip>;

}  // namespace rf
