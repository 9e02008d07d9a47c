#pragma once

#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/math/Vector.h"

namespace rf {

/// How one voice renders its sound. Positions are the game's, left-handed.
struct VoiceSettings {
    float gain = 1.0f;
    float pitch = 1.0f;
    bool loop = false;
    bool spatial = false;
    Vec3 position;
    float minDistance = 1.0f;
    float maxDistance = 500.0f;
};

/// The one open sound device and its voices, behind which the sound library stays. For the platform's own use.
namespace SoundDevice {

bool OpenDefault(int voices);
bool OpenLoopback(int sampleRate, int voices);
void Close();

bool IsOpen();
int VoiceCount();
std::vector<float> Render(int frames);

void SetListener(const Vec3& position, const Vec3& forward, const Vec3& up, float volume);

/// Starts `clip` on the voice, `offset` seconds in.
void Start(int voice, const AudioClip& clip, double offset, const VoiceSettings& settings);
void Update(int voice, const VoiceSettings& settings);
void Stop(int voice);

}  // namespace SoundDevice
}  // namespace rf
