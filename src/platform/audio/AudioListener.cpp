/*
 * Keeps the global volume and a list of the enabled listeners, the last of which hears. When that
 * one is disabled, hearing falls back to the one enabled before it.
 */
#include "platform/audio/AudioListener.h"

#include <cmath>
#include <vector>

#include "platform/core/Log.h"
#include "platform/core/Static.h"

namespace rf {
namespace {

struct Listeners {
    float volume = 1.0f;
    std::vector<Ref<AudioListener>> enabled;  ///< In order of enabling: the last one hears.
};
Static<Listeners> listeners;

}  // namespace

void AudioListener::SetVolume(float volume) {
    // A refused volume leaves the former one in force.
    if (!std::isfinite(volume) || volume < 0.0f) {
        Log::Error("[AudioListener] Refused a volume of {}.", volume);
        return;
    }
    listeners->volume = volume;
}

float AudioListener::Volume() {
    return listeners->volume;
}

AudioListener* AudioListener::Current() {
    // Drops references whose listener is gone, so the last entry can be used as it stands.
    std::erase_if(listeners->enabled, [](const Ref<AudioListener>& listener) { return !listener; });
    return listeners->enabled.empty() ? nullptr : listeners->enabled.back().Get();
}

void AudioListener::OnEnable() {
    listeners->enabled.emplace_back(this);
}

void AudioListener::OnDisable() {
    std::erase(listeners->enabled, Ref<AudioListener>(this));
}

}  // namespace rf
