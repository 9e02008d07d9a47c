/*
 * Wraps OpenAL: opens a system or loopback device, creates a fixed set of sources as voices, and
 * plays clips on them. Opening closes the former device first, so at most one is open. Sample data
 * is uploaded the first time a clip starts on a device and cached in the clip, marked with the
 * device's generation. Start and Update need an open device and a voice index below VoiceCount,
 * while Stop, SetListener and Render do nothing on a closed one.
 */
#include "platform/audio/SoundDevice.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

#include <memory>

#include "platform/core/Log.h"
#include "platform/core/Static.h"

namespace rf::SoundDevice {
namespace {

/// Tells buffers of a closed device from those of the open one, since the library reuses names.
uint64_t generation = 0;

struct Device {
    ALCdevice* device = nullptr;
    ALCcontext* context = nullptr;
    std::vector<ALuint> voices;
    LPALCRENDERSAMPLESSOFT render = nullptr;

    // The order matters: sources are deleted while their context is still current, the context is
    // detached before it is destroyed, and the device closes last. Members may be null or empty,
    // since this also cleans up after a failed start.
    ~Device() {
        if (!voices.empty()) alDeleteSources(static_cast<ALsizei>(voices.size()), voices.data());
        alcMakeContextCurrent(nullptr);
        if (context) alcDestroyContext(context);
        if (device) alcCloseDevice(device);
        // From here on, buffers cached in clips count as stale.
        ++generation;
    }
};

Static<std::unique_ptr<Device>> open;

/// An OpenAL buffer that dies with its clip, or with the device, whichever goes first.
struct ClipBuffer {
    uint64_t owner = generation;
    ALuint name = 0;

    // A stale name may by now belong to another clip's buffer on the new device, so it is deleted
    // only within its own generation.
    ~ClipBuffer() {
        if (owner == generation && name != 0) alDeleteBuffers(1, &name);
    }
};

// Uploads the clip at most once per device. A stale buffer is replaced, and its destructor then
// leaves OpenAL alone.
ALuint BufferOf(const AudioClip& clip) {
    if (auto* const buffer = static_cast<ClipBuffer*>(clip.deviceBuffer.get()); buffer && buffer->owner == generation) {
        return buffer->name;
    }
    auto buffer = std::make_shared<ClipBuffer>();
    alGenBuffers(1, &buffer->name);
    const ALenum format = clip.Channels() == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16;
    const auto samples = clip.Samples();
    alBufferData(buffer->name, format, samples.data(), static_cast<ALsizei>(samples.size_bytes()), clip.SampleRate());
    clip.deviceBuffer = buffer;
    return buffer->name;
}

/// The library's space is right-handed, with the listener looking down -z: the game's z is turned round.
void PutVector(ALuint voice, ALenum parameter, const Vec3& vector) {
    alSource3f(voice, parameter, vector.x, vector.y, -vector.z);
}

// Owns the device from the call on: returning false destroys it, which closes whatever was opened.
bool Begin(std::unique_ptr<Device> device, const ALCint* attributes, int voices) {
    device->context = alcCreateContext(device->device, attributes);
    if (!device->context || !alcMakeContextCurrent(device->context)) return false;
    // With OpenAL's default roll-off this gives minDistance / distance between the two limits, the
    // formula that Loudness ranks by; a change here needs the same change there.
    alDistanceModel(AL_INVERSE_DISTANCE_CLAMPED);
    alDopplerFactor(0.0f);
    // A library that runs out of sources ends the loop early, so VoiceCount may be lower than
    // asked for.
    while (static_cast<int>(device->voices.size()) < voices) {
        ALuint voice = 0;
        // Clears any older error, so the check below speaks of alGenSources alone.
        alGetError();
        alGenSources(1, &voice);
        if (alGetError() != AL_NO_ERROR) break;
        // OpenAL's default limit is 1, which would cut off sounds that the mixer boosts: +20 dB is
        // a factor of 10.
        alSourcef(voice, AL_MAX_GAIN, 100.0f);
        device->voices.push_back(voice);
    }
    *open = std::move(device);
    return true;
}

}  // namespace

bool OpenDefault(int voices) {
    Close();
    auto device = std::make_unique<Device>();
    device->device = alcOpenDevice(nullptr);
    if (!device->device) {
        Log::Warning("[Audio] There is no sound device: the game is silent.");
        return false;
    }
    if (!Begin(std::move(device), nullptr, voices)) {
        Log::Warning("[Audio] The sound device would not start: the game is silent.");
        return false;
    }
    return true;
}

bool OpenLoopback(int sampleRate, int voices) {
    Close();
    const auto openLoopback =
        reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
    auto device = std::make_unique<Device>();
    device->render = reinterpret_cast<LPALCRENDERSAMPLESSOFT>(alcGetProcAddress(nullptr, "alcRenderSamplesSOFT"));
    // Both extension functions are needed; without either one the device stays null and the
    // failure is reported below.
    device->device = openLoopback && device->render ? openLoopback(nullptr) : nullptr;
    if (!device->device) {
        Log::Warning("[Audio] The sound library cannot render into memory.");
        return false;
    }
    // Plain panning, and no limiter that would bend the levels that tests measure.
    const ALCint attributes[] = {ALC_FORMAT_CHANNELS_SOFT,
                                 ALC_STEREO_SOFT,
                                 ALC_FORMAT_TYPE_SOFT,
                                 ALC_FLOAT_SOFT,
                                 ALC_FREQUENCY,
                                 sampleRate,
                                 ALC_HRTF_SOFT,
                                 ALC_FALSE,
                                 ALC_OUTPUT_LIMITER_SOFT,
                                 ALC_FALSE,
                                 0};
    return Begin(std::move(device), attributes, voices);
}

void Close() {
    open->reset();
}

bool IsOpen() {
    return *open != nullptr;
}

int VoiceCount() {
    return IsOpen() ? static_cast<int>((*open)->voices.size()) : 0;
}

std::vector<float> Render(int frames) {
    // A device opened by OpenDefault has no render function, so it gives an empty result here.
    if (!IsOpen() || !(*open)->render || frames <= 0) return {};
    // Two floats per frame: 480 frames make 960 values.
    std::vector<float> mix(static_cast<size_t>(frames) * 2);
    (*open)->render((*open)->device, mix.data(), frames);
    return mix;
}

void SetListener(const Vec3& position, const Vec3& forward, const Vec3& up, float volume) {
    if (!IsOpen()) return;
    alListener3f(AL_POSITION, position.x, position.y, -position.z);
    const ALfloat orientation[] = {forward.x, forward.y, -forward.z, up.x, up.y, -up.z};
    alListenerfv(AL_ORIENTATION, orientation);
    alListenerf(AL_GAIN, volume);
}

void Start(int voice, const AudioClip& clip, double offset, const VoiceSettings& settings) {
    const ALuint name = (*open)->voices.at(static_cast<size_t>(voice));
    // OpenAL refuses to change the buffer of a source that is playing.
    alSourceStop(name);
    alSourcei(name, AL_BUFFER, static_cast<ALint>(BufferOf(clip)));
    // Settings go in before the sound starts, so its first moment already has the right gain and
    // place.
    Update(voice, settings);
    // The offset counts within the attached buffer, so it follows AL_BUFFER; on a stopped source
    // it takes effect with the play call.
    alSourcef(name, AL_SEC_OFFSET, static_cast<float>(offset));
    alSourcePlay(name);
}

void Update(int voice, const VoiceSettings& settings) {
    const ALuint name = (*open)->voices.at(static_cast<size_t>(voice));
    alSourcef(name, AL_GAIN, settings.gain);
    alSourcef(name, AL_PITCH, settings.pitch);
    alSourcei(name, AL_LOOPING, settings.loop ? AL_TRUE : AL_FALSE);
    // A flat sound is fixed to the listener at distance zero, so it neither pans nor fades as the
    // listener moves.
    alSourcei(name, AL_SOURCE_RELATIVE, settings.spatial ? AL_FALSE : AL_TRUE);
    PutVector(name, AL_POSITION, settings.spatial ? settings.position : Vec3());
    alSourcef(name, AL_REFERENCE_DISTANCE, settings.minDistance);
    alSourcef(name, AL_MAX_DISTANCE, settings.maxDistance);
}

void Stop(int voice) {
    if (!IsOpen()) return;
    const ALuint name = (*open)->voices.at(static_cast<size_t>(voice));
    alSourceStop(name);
    // A buffer that a voice still holds cannot be deleted with its clip.
    alSourcei(name, AL_BUFFER, 0);
}

}  // namespace rf::SoundDevice
