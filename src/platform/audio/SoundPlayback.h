#pragma once

#include "platform/audio/AudioClip.h"

namespace rf {

/// One sound that a source is playing: its own clip, or a one-shot laid over it. Its time runs whether or not a
/// device voice renders it, so a game without sound keeps the same rhythm and a sound that wins a voice back goes on
/// where it would be.
struct SoundPlayback {
    AudioClipPtr clip;
    float volumeScale = 1.0f;
    double time = 0.0;  ///< Seconds into the clip.
    int voice = -1;     ///< The device voice that renders it; -1 while it is not heard.
    bool loop = false;
    bool fresh = true;  ///< Begun in this frame, so its time starts with the next.
};

}  // namespace rf
