/*
 * Makes clips of 16-bit samples, either from a WAV asset or from floats in memory. Both ways end
 * in the constructor, which checks the format and trims the samples to whole frames.
 */
#include "platform/audio/AudioClip.h"

#include <cmath>
#include <stdexcept>

#include "platform/audio/Wav.h"
#include "platform/core/Assets.h"
#include "platform/core/Files.h"

namespace rf {

std::shared_ptr<AudioClip> AudioClip::LoadAsset(std::string_view name) {
    const std::string file = std::string(name) + ".wav";
    if (!Assets::Exists(file)) throw AssetError(file + ": no such asset");
    WavData wav = ReadWav(Files::ReadBytes(Assets::Path(file)), file);
    // "sfx/door" gives "door". Without a slash, npos + 1 wraps to 0 and the whole name is kept.
    const std::string stem(name.substr(name.rfind('/') + 1));
    return std::make_shared<AudioClip>(stem, std::move(wav.samples), wav.channels, wav.sampleRate);
}

std::shared_ptr<AudioClip> AudioClip::FromSamples(std::string name, std::span<const float> samples, int channels,
                                                  int sampleRate) {
    std::vector<int16_t> converted(samples.size());
    for (size_t i = 0; i < samples.size(); ++i) {
        // NaN and infinities become silence. Full scale maps to 32767 and -32767.
        const float sample = std::isfinite(samples[i]) ? std::clamp(samples[i], -1.0f, 1.0f) : 0.0f;
        converted[i] = static_cast<int16_t>(std::lround(sample * 32767.0f));
    }
    return std::make_shared<AudioClip>(std::move(name), std::move(converted), channels, sampleRate);
}

AudioClip::AudioClip(std::string name, std::vector<int16_t> samples, int channels, int sampleRate)
    : _name(std::move(name)), _samples(std::move(samples)), _channels(channels), _sampleRate(sampleRate) {
    // Must come before FrameCount, which divides by the channels.
    if (channels < 1 || channels > 2 || sampleRate < 1) {
        throw std::invalid_argument(_name + ": a clip has one or two channels and a positive sample rate");
    }
    _samples.resize(FrameCount() * static_cast<size_t>(channels));  // drops a half frame
}

}  // namespace rf
