#pragma once

#include <vector>

namespace rf {

/// The sound device. The engine opens the system's device for a window, and none offscreen or in tests; without a
/// device the game is silent and sources still play out their time. Main thread only.
namespace Audio {

inline constexpr int defaultVoices = 32;

/// Warns, and leaves the game silent, when the system has no sound device.
void OpenDevice(int voices = defaultVoices);

/// A device that renders only on request, into memory: for tests. Stereo, 32-bit float.
void OpenLoopback(int sampleRate = 48000, int voices = defaultVoices);

/// The next `frames` frames of the loopback device's mix, interleaved left and right. Empty without one.
std::vector<float> RenderLoopback(int frames);

void CloseDevice();
bool IsSilent();

/// Sounds that can be heard at once; 0 when silent.
int VoiceCount();

/// For the frame loop: moves the listener, runs every sound's time and hands the voices to the loudest.
void Update();

}  // namespace Audio
}  // namespace rf
