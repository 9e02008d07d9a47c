/*
 * Decides once a frame which playing sounds the device renders. AudioVoices::Update takes the
 * listener's place, runs the time of every playback held by the enlisted sources, drops those that
 * are over, and scores the rest by loudness. Assign then hands the device's voices to the loudest
 * and takes them from the others. A playback carries its own voice index, so the two sides agree
 * only while the same device stays open; that is why opening or closing a device first makes all
 * playbacks forget their voices.
 */
#include "platform/audio/Audio.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioVoices.h"
#include "platform/audio/SoundDevice.h"
#include "platform/core/Static.h"
#include "platform/core/Time.h"
#include "platform/scene/SceneObject.h"

namespace rf {
namespace {

Static<std::vector<Ref<AudioSource>>> sources;

/// Where the sounds are heard from.
struct Ears {
    Vec3 position;
    Vec3 forward = axis::forward;
    Vec3 up = axis::up;
    float volume = 1.0f;
};

/// A sound in the running for a voice.
struct Candidate {
    SoundPlayback* playback;
    VoiceSettings settings;
    float loudness;
};

// Without a listener the place and axes keep their defaults, while the global volume still
// applies.
Ears Listen() {
    Ears ears{.volume = AudioListener::Volume()};
    if (const AudioListener* listener = AudioListener::Current()) {
        const SceneObject& head = listener->Owner();
        ears.position = head.Position();
        ears.forward = head.Forward();
        ears.up = head.Up();
    }
    return ears;
}

/// What was set in a field, made safe to hand to the device.
float Sane(float value, float min, float max, float fallback) {
    // An infinite value takes the fallback too, not the nearest limit.
    return std::isfinite(value) ? std::clamp(value, min, max) : fallback;
}

VoiceSettings SettingsOf(const AudioSource& source, const SoundPlayback& playback) {
    // At least 0.01, so the division in Loudness never meets zero. It is also the lower limit of
    // maxDistance below, which keeps min <= max as std::clamp requires.
    const float minDistance = Sane(source.minDistance, 0.01f, 1e6f, 1.0f);
    return {
        .gain = Sane(source.volume * playback.volumeScale, 0.0f, 100.0f, 0.0f) * AudioMixer::Main().Gain(source.output),
        .pitch = Sane(source.pitch, 0.0f, 10.0f, 1.0f),
        .loop = playback.loop,
        .spatial = source.spatial,
        .position = source.Owner().Position(),
        .minDistance = minDistance,
        .maxDistance = Sane(source.maxDistance, minDistance, 1e6f, minDistance),
    };
}

/// As loud as the listener would hear it, by the same fall-off that the device applies.
float Loudness(const VoiceSettings& settings, const Ears& ears) {
    // With gain 0.5, a volume of 1, minDistance 1 and a distance of 4, the result is 0.5 * 1 / 4 =
    // 0.125. Nearer than minDistance the factor stays 1.
    float loudness = settings.gain * ears.volume;
    if (settings.spatial) {
        const float distance = glm::length(settings.position - ears.position);
        loudness *= settings.minDistance / std::clamp(distance, settings.minDistance, settings.maxDistance);
    }
    return loudness;
}

/// Runs the playback's time; false once it is over.
bool Advance(SoundPlayback& playback, double seconds) {
    const double length = playback.clip->Length();
    // The first call after Play only clears the flag, so a sound begins at 0 and not one frame in.
    if (playback.fresh) {
        playback.fresh = false;
    } else {
        playback.time += seconds;
    }
    if (playback.time < length) return true;
    if (!playback.loop || length <= 0.0) return false;
    // Keeps the overshoot, so the loop stays in rhythm: 1.9 s plus 0.3 s in a clip of 2 s goes on
    // at 0.2 s. An empty clip was ended above, since it has no length to wrap by.
    playback.time = std::fmod(playback.time, length);
    return true;
}

bool Louder(const Candidate& a, const Candidate& b) {
    if (a.loudness != b.loudness) return a.loudness > b.loudness;
    return a.playback->voice >= 0 && b.playback->voice < 0;  // no voice changes hands over a tie
}

/// The loudest get a voice, keeping the one that they have; the rest give theirs up.
void Assign(std::vector<Candidate>& candidates) {
    const size_t voices = static_cast<size_t>(SoundDevice::VoiceCount());
    std::ranges::stable_sort(candidates, Louder);
    const auto audible = std::ranges::count_if(candidates, [](const Candidate& c) { return c.loudness > 0.0f; });
    // The sort put audible sounds first, so this is also the index of the first one to go without.
    // A sound of zero loudness gets no voice even when some are free.
    const size_t heard = std::min(voices, static_cast<size_t>(audible));
    std::vector<bool> taken(voices);
    // Every release and every kept voice must be known before new voices are handed out. With two
    // voices, let A (0.9) have none, B (0.5) hold 0 and C (0.1) hold 1: C gives up 1, B keeps 0,
    // and A then starts on 1.
    for (size_t i = 0; i < candidates.size(); ++i) {
        SoundPlayback& playback = *candidates[i].playback;
        if (i >= heard) AudioVoices::Release(playback);
        if (playback.voice >= 0) taken[static_cast<size_t>(playback.voice)] = true;
    }
    size_t free = 0;
    // The search for a free voice cannot run past the end, because heard is at most the number of
    // voices.
    for (size_t i = 0; i < heard; ++i) {
        auto& [playback, settings, loudness] = candidates[i];
        if (playback->voice >= 0) {
            SoundDevice::Update(playback->voice, settings);
            continue;
        }
        while (taken[free]) ++free;
        taken[free] = true;
        playback->voice = static_cast<int>(free);
        // Starts at the playback's running time, so a sound that was unheard for a while joins in
        // midway.
        SoundDevice::Start(playback->voice, *playback->clip, playback->time, settings);
    }
}

}  // namespace

void AudioVoices::Enlist(AudioSource& source) {
    sources->emplace_back(&source);
}

void AudioVoices::Dismiss(AudioSource& source) {
    std::erase(*sources, Ref<AudioSource>(&source));
}

void AudioVoices::Release(SoundPlayback& playback) {
    if (playback.voice >= 0) SoundDevice::Stop(playback.voice);
    playback.voice = -1;
}

// Clears the indices without stopping anything on the device, which is about to be closed or
// replaced. The next Update hands out voices afresh.
void AudioVoices::ForgetVoices() {
    for (const Ref<AudioSource>& source : *sources) {
        if (!source) continue;
        if (source->_main) source->_main->voice = -1;
        for (SoundPlayback& oneShot : source->_oneShots) oneShot.voice = -1;
    }
}

void AudioVoices::Update() {
    const Ears ears = Listen();
    SoundDevice::SetListener(ears.position, ears.forward, ears.up, ears.volume);
    const double seconds = Time::UnscaledDelta();
    std::vector<Candidate> candidates;
    for (const Ref<AudioSource>& handle : *sources) {
        AudioSource* const source = handle.Get();
        if (!source) continue;
        // The same limits as in SettingsOf, so the clock runs at the pace that the device plays. A
        // pitch of 0 holds the sound where it is.
        const double run = seconds * Sane(source->pitch, 0.0f, 10.0f, 1.0f);
        if (source->_main) {
            // Copied each frame, so a change of the source's loop field reaches a clip that is
            // already playing.
            source->_main->loop = source->loop;
            if (!Advance(*source->_main, run)) {
                Release(*source->_main);
                source->_main.reset();
            }
        }
        // Finished one-shots go before any candidate is entered: candidates point into this
        // vector, and erasing moves its elements.
        std::erase_if(source->_oneShots, [run](SoundPlayback& oneShot) {
            const bool over = !Advance(oneShot, run);
            if (over) Release(oneShot);
            return over;
        });
        const auto enter = [&](SoundPlayback& playback) {
            const VoiceSettings settings = SettingsOf(*source, playback);
            candidates.push_back({&playback, settings, Loudness(settings, ears)});
        };
        if (source->_main) enter(*source->_main);
        for (SoundPlayback& oneShot : source->_oneShots) enter(oneShot);
    }
    Assign(candidates);
}

void Audio::OpenDevice(int voices) {
    AudioVoices::ForgetVoices();
    SoundDevice::OpenDefault(voices);
}

void Audio::OpenLoopback(int sampleRate, int voices) {
    AudioVoices::ForgetVoices();
    SoundDevice::OpenLoopback(sampleRate, voices);
}

std::vector<float> Audio::RenderLoopback(int frames) {
    return SoundDevice::Render(frames);
}

void Audio::CloseDevice() {
    AudioVoices::ForgetVoices();
    SoundDevice::Close();
}

bool Audio::IsSilent() {
    return !SoundDevice::IsOpen();
}

int Audio::VoiceCount() {
    return SoundDevice::VoiceCount();
}

void Audio::Update() {
    AudioVoices::Update();
}

}  // namespace rf
