#pragma once

#include "platform/audio/AudioSource.h"

namespace rf {

/// Keeps the playing sources, and gives the device's voices to the loudest of their sounds once a frame.
/// For the platform's own use.
struct AudioVoices {
    static void Enlist(AudioSource& source);
    static void Dismiss(AudioSource& source);

    /// Gives the playback's voice back, silencing it.
    static void Release(SoundPlayback& playback);

    /// After the device changed, no sound holds a voice.
    static void ForgetVoices();

    static void Update();
};

}  // namespace rf
